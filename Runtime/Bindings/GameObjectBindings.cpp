// The native side of NorvoEngine.GameObject: creation, component searches and additions, the shortcut
// properties, layers, activation, tags, messages through the hierarchy and searches by tag and path.
#include <string>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/GameObjectBindingHelpers.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCreation.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/AddComponent.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Components/Primitives.h"

namespace
{
using Norvo::GameObject;

// Resolves the managed `this`. For a destroyed object the conversion raises the managed exception
// but also returns null here, so the callers test the pointer and leave with a neutral value
// (null, 0 or nothing) while the exception is pending.
GameObject* SelfGameObject(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<GameObject>(self);
}

// Emptied at every search and never shrunk, so repeated searches allocate only the managed result.
std::vector<GameObject*>& TaggedResults()
{
    // One vector shared by the whole process, which relies on the bindings running on the main
    // thread. A reference to it is good only until the next search empties it.
    static std::vector<GameObject*> results;
    return results;
}

// An AddComponent failure is a plain log message with the game object as context.
void LogAddComponentFailure(const std::string& error, ScriptingObject* self)
{
    // An empty message means the failure has nothing to report, and the caller still returns its
    // result as usual.
    if (error.empty())
        return;
    // Uses the conversion that does not raise, so reporting a failure cannot add an exception of
    // its own. If the object no longer resolves, the message is logged with context id 0.
    GameObject* gameObject = ScriptingObjectToObject<GameObject>(self);
    ReportLogMessage(error.c_str(), 0, "", __LINE__, kLogModeLog, gameObject ? gameObject->GetInstanceID() : 0);
}

// The type number is passed on as the script gave it, without a range check at this level. It has
// no `this`, since the managed method is static.
ScriptingObject* GameObject_CreatePrimitive(int type)
{
    return Scripting::GetOrCreateManagedWrapper(Norvo::CreatePrimitive(type));
}

ScriptingObject* GameObject_GetComponent(ScriptingObject* self, ScriptingObject* type)
{
    GameObject* gameObject = SelfGameObject(self);
    return gameObject ? Scripting::GetComponentByType(*gameObject, type) : nullptr;
}

ScriptingObject* GameObject_GetComponentByName(ScriptingObject* self, ScriptingString* name)
{
    GameObject* gameObject = SelfGameObject(self);
    // The temporary std::string lives until the end of the full expression, so the c_str() pointer
    // holds for the whole lookup. Storing that pointer in a variable first would leave it
    // dangling.
    return gameObject ? Scripting::GetComponentByName(*gameObject, MonoStringToCpp(name).c_str()) : nullptr;
}

// Managed bools cross this boundary as int. Getters answer exactly 1 or 0, and setters compare
// with zero, so any nonzero value counts as true. A dead object reads as 0.
int GameObject_get_isStatic(ScriptingObject* self)
{
    GameObject* gameObject = SelfGameObject(self);
    return gameObject && gameObject->IsStatic() ? 1 : 0;
}

void GameObject_set_isStatic(ScriptingObject* self, int value)
{
    if (GameObject* gameObject = SelfGameObject(self))
        gameObject->SetIsStatic(value != 0);
}

int GameObject_get_isStaticBatchable(ScriptingObject* self)
{
    GameObject* gameObject = SelfGameObject(self);
    return gameObject && gameObject->IsStaticBatchable() ? 1 : 0;
}

// Hands over the caller's own list to be filled, so there is no return value. On a dead object the
// list is left as it was. searchType selects the components, while listElementType describes the
// elements of the list.
void GameObject_GetComponentsForListInternal(ScriptingObject* self, ScriptingObject* searchType,
                                             ScriptingObject* listElementType, int recursive, int includeInactive,
                                             int reverse, ScriptingObject* resultList)
{
    if (GameObject* gameObject = SelfGameObject(self))
        GetComponentsForList(*gameObject, searchType, listElementType, recursive != 0, includeInactive != 0,
                             reverse != 0, resultList);
}

// The counterpart of the list version that returns an array. The null returned for a dead object
// comes with a pending exception, so it does not mean that nothing was found.
ScriptingArray* GameObject_GetComponentsInternal(ScriptingObject* self, ScriptingObject* type,
                                                 int useSearchTypeAsArrayReturnType, int recursive, int includeInactive,
                                                 int reverse)
{
    GameObject* gameObject = SelfGameObject(self);
    return gameObject ? GetComponentsArray(*gameObject, type, useSearchTypeAsArrayReturnType != 0, recursive != 0,
                                           includeInactive != 0, reverse != 0)
                      : nullptr;
}

ScriptingObject* GameObject_get_transform(ScriptingObject* self)
{
    GameObject* gameObject = SelfGameObject(self);
    return gameObject ? Scripting::GetOrCreateManagedWrapper(gameObject->GetTransform()) : nullptr;
}

// The shortcut is a template argument because a managed property getter passes nothing but `this`.
// Each instantiation is a separate function with its own address, which lets the table below bind
// one per property while the lookup stays in FindShortcutComponent.
template <ComponentShortcut Shortcut> ScriptingObject* GameObject_GetShortcut(ScriptingObject* self)
{
    GameObject* gameObject = SelfGameObject(self);
    return gameObject ? FindShortcutComponent(*gameObject, Shortcut) : nullptr;
}

int GameObject_get_layer(ScriptingObject* self)
{
    GameObject* gameObject = SelfGameObject(self);
    return gameObject ? static_cast<int>(gameObject->GetLayer()) : 0;
}

void GameObject_set_layer(ScriptingObject* self, int layer)
{
    if (GameObject* gameObject = SelfGameObject(self))
        gameObject->SetLayer(layer);
}

// Bound to both `active` and `activeInHierarchy`, so it reports the state that includes the
// parents. A child switched on under a parent that is switched off reads 0 here, while activeSelf
// reads 1.
int GameObject_get_active(ScriptingObject* self)
{
    GameObject* gameObject = SelfGameObject(self);
    return gameObject && gameObject->IsActive() ? 1 : 0;
}

// Serves both `set_active` and `SetActive`. Writing `active` and reading it back can therefore
// differ, because the getter also takes the parents into account.
void GameObject_SetActive(ScriptingObject* self, int value)
{
    if (GameObject* gameObject = SelfGameObject(self))
        gameObject->SetActive(value != 0);
}

int GameObject_get_activeSelf(ScriptingObject* self)
{
    GameObject* gameObject = SelfGameObject(self);
    return gameObject && gameObject->IsSelfActive() ? 1 : 0;
}

// Passes the value to the recursive variant of the native object, a separate path from SetActive,
// so a change to one setter does not reach the other.
void GameObject_SetActiveRecursively(ScriptingObject* self, int value)
{
    if (GameObject* gameObject = SelfGameObject(self))
        gameObject->SetActiveRecursively(value != 0);
}

ScriptingString* GameObject_get_tag(ScriptingObject* self)
{
    GameObject* gameObject = SelfGameObject(self);
    return gameObject ? ManagedTagName(*gameObject) : nullptr;
}

void GameObject_set_tag(ScriptingObject* self, ScriptingString* tagName)
{
    GameObject* gameObject = SelfGameObject(self);
    int tag = 0;
    // The && order matters: for a dead object the tag name is never looked up, so one exception is
    // raised and not two. CompareTag resolves in the opposite order. On an unknown name the object
    // keeps its old tag.
    if (gameObject && TagFromManagedString(tagName, tag))
        gameObject->SetTag(tag);
}

// The tag is resolved before `this`, so an unknown name raises its own exception even on a dead object.
int GameObject_CompareTag(ScriptingObject* self, ScriptingString* tagName)
{
    int tag = 0;
    if (!TagFromManagedString(tagName, tag))
        return 0;
    GameObject* gameObject = SelfGameObject(self);
    // Compares integer ids, not strings, so both sides must come from the same tag table. On a
    // dead object the result is 0, with the exception already raised.
    return gameObject && gameObject->GetTag() == tag ? 1 : 0;
}

ScriptingObject* GameObject_FindGameObjectWithTag(ScriptingString* tagName)
{
    int tag = 0;
    // A null return for an unknown tag name comes with an exception. The native search is not run
    // in that case, since the id would be negative.
    if (!TagFromManagedString(tagName, tag))
        return nullptr;
    return Scripting::GetOrCreateManagedWrapper(Norvo::FindGameObjectWithTag(tag));
}

ScriptingArray* GameObject_FindGameObjectsWithTag(ScriptingString* tagName)
{
    int tag = 0;
    if (!TagFromManagedString(tagName, tag))
        return nullptr;
    std::vector<GameObject*>& results = TaggedResults();
    // Clearing first keeps hits of the previous search, whose objects may have been destroyed
    // since, out of this result. The capacity stays for the next search.
    results.clear();
    Norvo::FindGameObjectsWithTag(tag, results);
    // std::vector<GameObject*> does not convert to std::vector<Object*>, although the pointers
    // themselves do, so the hits are copied element by element into a vector of base pointers for
    // the array conversion.
    const std::vector<Object*> objects(results.begin(), results.end());
    return ObjectVectorToScriptingArray(objects, Scripting::GetClassForClassID(ClassID::kGameObject));
}

// One body serves SendMessage, SendMessageUpwards and BroadcastMessage; the template argument
// fixes the direction at registration. The fourth argument keeps the signature in step with the
// managed declaration and is not read.
template <MessageDirection Direction>
void GameObject_SendMessage(ScriptingObject* self, ScriptingString* methodName, ScriptingObject* value, int /*options*/)
{
    if (GameObject* gameObject = SelfGameObject(self))
        SendManagedMessage(*gameObject, Direction, methodName, value);
}

ScriptingObject* GameObject_AddComponent(ScriptingObject* self, ScriptingString* className)
{
    GameObject* gameObject = SelfGameObject(self);
    if (!gameObject)
        return nullptr;
    // Filled by the native call when it has a reason to give. Failure is judged by the null
    // component and not by this text, which may be empty.
    std::string error;
    Norvo::Component* added = Norvo::AddComponentByName(*gameObject, MonoStringToCpp(className).c_str(), &error);
    if (!added)
        LogAddComponentFailure(error, self);
    return Scripting::GetOrCreateManagedWrapper(added);
}

// A script class (MonoBehaviour or derived) becomes class 114 with its script asset, made when missing;
// any other class is the engine class of its name.
ScriptingObject* GameObject_Internal_AddComponentWithType(ScriptingObject* self, ScriptingObject* type)
{
    GameObject* gameObject = SelfGameObject(self);
    if (!gameObject)
        return nullptr;
    ScriptingClass* klass = ScriptingTypeToClass(type);
    if (!klass)
        return nullptr;
    MonoManager& manager = GetMonoManager();
    ScriptingClass* behaviourClass = manager.GetWellKnown().MonoBehaviour;
    int classID = -1;
    ScriptingClass* scriptClass = nullptr;
    // The equality test covers MonoBehaviour itself, so it does not depend on whether IsSubclassOf
    // counts a class as its own subclass. If MonoBehaviour was not found at startup, the lookup
    // goes by class name instead.
    if (behaviourClass && (klass == behaviourClass || Scripting::IsSubclassOf(klass, behaviourClass)))
    {
        classID = ClassID::kMonoBehaviour;
        scriptClass = klass;
        // The script asset has to exist before AddComponent runs below, because the new component
        // is tied to its class through it. The check avoids a second asset for a class that
        // already has one.
        if (!manager.FindScriptForClass(klass))
            CreateMonoScriptForClass(klass);
    }
    else
        classID = Object::GetClassIDByCName(Scripting::GetClassName(klass));
    std::string error;
    Norvo::Component* added = Norvo::AddComponent(*gameObject, classID, scriptClass, &error);
    if (!added)
        LogAddComponentFailure(error, self);
    return Scripting::GetOrCreateManagedWrapper(added);
}

// Called while the managed object is being constructed, so `self` has no native object yet and
// must not go through SelfGameObject, which would raise.
void GameObject_Internal_CreateGameObject(ScriptingObject* self, ScriptingString* name)
{
    const std::string text = ScriptingStringIsNull(name) ? std::string("New Game Object") : MonoStringToCpp(name);
    GameObject* gameObject = Norvo::CreateGameObject(text.c_str(), "Transform", nullptr);
    // Links the existing managed object to the native one. GetOrCreateManagedWrapper would be the
    // wrong tool here, as the script already holds `self` and would end up with an unconnected
    // object.
    if (gameObject)
        Scripting::ConnectManagedWrapper(self, gameObject);
}

void GameObject_PlayAnimation(ScriptingObject* self)
{
    if (SelfGameObject(self))
        NORVO_ERROR("gameObject.PlayAnimation(); is not supported anymore. Use animation.Stop();");
}

// Kept so that scripts still calling it get an explanation in the log. `this` is resolved first,
// so a dead object raises its exception instead of logging the message.
void GameObject_StopAnimation(ScriptingObject* self)
{
    if (SelfGameObject(self))
        NORVO_ERROR("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();");
}

ScriptingObject* GameObject_Find(ScriptingString* name)
{
    // The path search answers a transform, but scripts expect the game object, hence the extra
    // step. No match is passed on as a null game object.
    Transform* found = FindGameObjectTransformByPath(MonoStringToCpp(name).c_str());
    return Scripting::GetOrCreateManagedWrapper(found ? found->GetGameObject() : nullptr);
}

// The strings are the keys by which Mono finds an internal call, in the form
// Namespace.Class::Method. A misspelt key still compiles and shows up only when a script calls the
// method. Several names may share one function, as `get_active` and `get_activeInHierarchy` do,
// and the signature behind each must match the managed declaration.
const InternalCall kGameObjectCalls[] = {
    {"NorvoEngine.GameObject::CreatePrimitive", NORVO_BINDING(GameObject_CreatePrimitive)},
    {"NorvoEngine.GameObject::GetComponent", NORVO_BINDING(GameObject_GetComponent)},
    {"NorvoEngine.GameObject::GetComponentByName", NORVO_BINDING(GameObject_GetComponentByName)},
    {"NorvoEngine.GameObject::get_isStatic", NORVO_BINDING(GameObject_get_isStatic)},
    {"NorvoEngine.GameObject::set_isStatic", NORVO_BINDING(GameObject_set_isStatic)},
    {"NorvoEngine.GameObject::get_isStaticBatchable", NORVO_BINDING(GameObject_get_isStaticBatchable)},
    {"NorvoEngine.GameObject::GetComponentsForListInternal", NORVO_BINDING(GameObject_GetComponentsForListInternal)},
    {"NorvoEngine.GameObject::GetComponentsInternal", NORVO_BINDING(GameObject_GetComponentsInternal)},
    {"NorvoEngine.GameObject::get_transform", NORVO_BINDING(GameObject_get_transform)},
    {"NorvoEngine.GameObject::get_rigidbody", NORVO_BINDING(GameObject_GetShortcut<kShortcutRigidbody>)},
    {"NorvoEngine.GameObject::get_rigidbody2D", NORVO_BINDING(GameObject_GetShortcut<kShortcutRigidbody2D>)},
    {"NorvoEngine.GameObject::get_camera", NORVO_BINDING(GameObject_GetShortcut<kShortcutCamera>)},
    {"NorvoEngine.GameObject::get_light", NORVO_BINDING(GameObject_GetShortcut<kShortcutLight>)},
    {"NorvoEngine.GameObject::get_animation", NORVO_BINDING(GameObject_GetShortcut<kShortcutAnimation>)},
    {"NorvoEngine.GameObject::get_constantForce", NORVO_BINDING(GameObject_GetShortcut<kShortcutConstantForce>)},
    {"NorvoEngine.GameObject::get_renderer", NORVO_BINDING(GameObject_GetShortcut<kShortcutRenderer>)},
    {"NorvoEngine.GameObject::get_audio", NORVO_BINDING(GameObject_GetShortcut<kShortcutAudio>)},
    {"NorvoEngine.GameObject::get_guiText", NORVO_BINDING(GameObject_GetShortcut<kShortcutGUIText>)},
    {"NorvoEngine.GameObject::get_networkView", NORVO_BINDING(GameObject_GetShortcut<kShortcutNetworkView>)},
    {"NorvoEngine.GameObject::get_guiElement", NORVO_BINDING(GameObject_GetShortcut<kShortcutGUIElement>)},
    {"NorvoEngine.GameObject::get_guiTexture", NORVO_BINDING(GameObject_GetShortcut<kShortcutGUITexture>)},
    {"NorvoEngine.GameObject::get_collider", NORVO_BINDING(GameObject_GetShortcut<kShortcutCollider>)},
    {"NorvoEngine.GameObject::get_collider2D", NORVO_BINDING(GameObject_GetShortcut<kShortcutCollider2D>)},
    {"NorvoEngine.GameObject::get_hingeJoint", NORVO_BINDING(GameObject_GetShortcut<kShortcutHingeJoint>)},
    {"NorvoEngine.GameObject::get_particleEmitter", NORVO_BINDING(GameObject_GetShortcut<kShortcutParticleEmitter>)},
    {"NorvoEngine.GameObject::get_particleSystem", NORVO_BINDING(GameObject_GetShortcut<kShortcutParticleSystem>)},
    {"NorvoEngine.GameObject::get_layer", NORVO_BINDING(GameObject_get_layer)},
    {"NorvoEngine.GameObject::set_layer", NORVO_BINDING(GameObject_set_layer)},
    {"NorvoEngine.GameObject::get_active", NORVO_BINDING(GameObject_get_active)},
    {"NorvoEngine.GameObject::set_active", NORVO_BINDING(GameObject_SetActive)},
    {"NorvoEngine.GameObject::SetActive", NORVO_BINDING(GameObject_SetActive)},
    {"NorvoEngine.GameObject::get_activeSelf", NORVO_BINDING(GameObject_get_activeSelf)},
    {"NorvoEngine.GameObject::get_activeInHierarchy", NORVO_BINDING(GameObject_get_active)},
    {"NorvoEngine.GameObject::SetActiveRecursively", NORVO_BINDING(GameObject_SetActiveRecursively)},
    {"NorvoEngine.GameObject::get_tag", NORVO_BINDING(GameObject_get_tag)},
    {"NorvoEngine.GameObject::set_tag", NORVO_BINDING(GameObject_set_tag)},
    {"NorvoEngine.GameObject::CompareTag", NORVO_BINDING(GameObject_CompareTag)},
    {"NorvoEngine.GameObject::FindGameObjectWithTag", NORVO_BINDING(GameObject_FindGameObjectWithTag)},
    {"NorvoEngine.GameObject::FindGameObjectsWithTag", NORVO_BINDING(GameObject_FindGameObjectsWithTag)},
    {"NorvoEngine.GameObject::SendMessageUpwards", NORVO_BINDING(GameObject_SendMessage<kMessageUpwards>)},
    {"NorvoEngine.GameObject::SendMessage", NORVO_BINDING(GameObject_SendMessage<kMessageToObject>)},
    {"NorvoEngine.GameObject::BroadcastMessage", NORVO_BINDING(GameObject_SendMessage<kMessageBroadcast>)},
    {"NorvoEngine.GameObject::AddComponent", NORVO_BINDING(GameObject_AddComponent)},
    {"NorvoEngine.GameObject::Internal_AddComponentWithType", NORVO_BINDING(GameObject_Internal_AddComponentWithType)},
    {"NorvoEngine.GameObject::Internal_CreateGameObject", NORVO_BINDING(GameObject_Internal_CreateGameObject)},
    {"NorvoEngine.GameObject::PlayAnimation", NORVO_BINDING(GameObject_PlayAnimation)},
    {"NorvoEngine.GameObject::StopAnimation", NORVO_BINDING(GameObject_StopAnimation)},
    {"NorvoEngine.GameObject::Find", NORVO_BINDING(GameObject_Find)},
};
} // namespace

// Has to run before the first script calls one of these methods, since Mono resolves them by the
// registered name.
void RegisterGameObjectBindings()
{
    RegisterInternalCalls(kGameObjectCalls);
}
