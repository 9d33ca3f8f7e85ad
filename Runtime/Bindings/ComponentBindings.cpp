// The native side of NorvoEngine.Component: the component's game object and its transform, the shortcut
// properties, component searches, activation, tags and messages by name. Everything but the game-object
// getter needs the component to be attached.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/GameObjectBindingHelpers.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"

namespace
{
using Norvo::Component;
using Norvo::GameObject;

// The game object of the component behind `self`; raises (and answers null) for a dead component or one
// without game object.
GameObject* AttachedGameObject(ScriptingObject* self)
{
    // Both failures come back as the same null: the cast helper raises for a dead component, and
    // the code below raises for a missing game object. An exception is then already pending, so
    // callers only test for null and leave without raising a second one.
    Component* component = ScriptingObjectToObjectOrThrow<Component>(self);
    if (!component)
        return nullptr;
    GameObject* gameObject = component->GetGameObject();
    // Raising comes back to this function like an ordinary call, so the null still has to travel
    // to the caller through the return below.
    if (!gameObject)
        Scripting::RaiseNorvoException("The component is not attached to any game object!");
    return gameObject;
}

// The transform is asked from the game object, not from the component, which is why even this
// getter fails for a detached component.
ScriptingObject* Component_InternalGetTransform(ScriptingObject* self)
{
    GameObject* gameObject = AttachedGameObject(self);
    return gameObject ? Scripting::GetOrCreateManagedWrapper(gameObject->GetTransform()) : nullptr;
}

// One body serves all the shortcut properties. The managed getter passes nothing but the object,
// so the kind of component has to be fixed at compile time, and each instantiation gives the table
// a function of its own: get_camera, for example, is Component_GetShortcut<kShortcutCamera>.
template <ComponentShortcut Shortcut> ScriptingObject* Component_GetShortcut(ScriptingObject* self)
{
    GameObject* gameObject = AttachedGameObject(self);
    return gameObject ? FindShortcutComponent(*gameObject, Shortcut) : nullptr;
}

// Null without game object, not an exception.
ScriptingObject* Component_InternalGetGameObject(ScriptingObject* self)
{
    // AttachedGameObject is avoided here because it would raise for a detached component. A dead
    // component still raises through the cast.
    Component* component = ScriptingObjectToObjectOrThrow<Component>(self);
    // The game object goes to the wrapper helper untested, so the null answer for a detached
    // component relies on that helper turning null into null.
    return component ? Scripting::GetOrCreateManagedWrapper(component->GetGameObject()) : nullptr;
}

// The search runs over the whole game object, so the answer can be a sibling component or the very
// component that was asked.
ScriptingObject* Component_GetComponent(ScriptingObject* self, ScriptingObject* type)
{
    GameObject* gameObject = AttachedGameObject(self);
    return gameObject ? Scripting::GetComponentByType(*gameObject, type) : nullptr;
}

ScriptingArray* Component_GetComponents(ScriptingObject* self, ScriptingObject* type)
{
    GameObject* gameObject = AttachedGameObject(self);
    // The flags are positional and easy to mix up. The third is the only difference from
    // Component_GetComponentsWithCorrectReturnType, which passes true there, so a change to any
    // other flag belongs in both functions.
    return gameObject ? GetComponentsArray(*gameObject, type, false, false, true, false) : nullptr;
}

ScriptingArray* Component_GetComponentsWithCorrectReturnType(ScriptingObject* self, ScriptingObject* type)
{
    GameObject* gameObject = AttachedGameObject(self);
    return gameObject ? GetComponentsArray(*gameObject, type, true, false, true, false) : nullptr;
}

// The results go into the list that the managed caller supplies, and nothing is returned. Without
// a game object the list stays as it was and the exception tells the caller why. The two switches
// arrive as ints, and any nonzero value counts as true.
void Component_GetComponentsForListInternal(ScriptingObject* self, ScriptingObject* searchType,
                                            ScriptingObject* resultListType, int recursive, int includeInactive,
                                            ScriptingObject* resultList)
{
    if (GameObject* gameObject = AttachedGameObject(self))
        GetComponentsForList(*gameObject, searchType, resultListType, recursive != 0, includeInactive != 0, false,
                             resultList);
}

// False without game object, not an exception.
int Component_get_active(ScriptingObject* self)
{
    // Here too the cast is used directly, so that a detached component gives a quiet 0. For a dead
    // component the 0 comes with the exception the cast has raised.
    Component* component = ScriptingObjectToObjectOrThrow<Component>(self);
    GameObject* gameObject = component ? component->GetGameObject() : nullptr;
    return gameObject && gameObject->IsActive() ? 1 : 0;
}

// Unlike the getter, this raises for a detached component, since there would be nothing to switch
// on or off. Any nonzero value activates.
void Component_set_active(ScriptingObject* self, int value)
{
    if (GameObject* gameObject = AttachedGameObject(self))
        gameObject->SetActive(value != 0);
}

ScriptingString* Component_get_tag(ScriptingObject* self)
{
    GameObject* gameObject = AttachedGameObject(self);
    return gameObject ? ManagedTagName(*gameObject) : nullptr;
}

// The order of the two tests matters: the name is looked up only once a game object is known, so
// one call does not go on to a second failure. When the lookup fails, SetTag is not reached and
// the object keeps its former tag.
void Component_set_tag(ScriptingObject* self, ScriptingString* tagName)
{
    GameObject* gameObject = AttachedGameObject(self);
    int tag = 0;
    if (gameObject && TagFromManagedString(tagName, tag))
        gameObject->SetTag(tag);
}

// Tags are compared as numbers: the name is translated once and then held against the game
// object's own tag number.
int Component_CompareTag(ScriptingObject* self, ScriptingString* tagName)
{
    GameObject* gameObject = AttachedGameObject(self);
    int tag = 0;
    // The lookup's answer must be tested before the numbers are. The local tag starts at 0, so for
    // an object whose tag is 0 a failed lookup that left it alone would otherwise count as a
    // match; the false stops the expression first and the result is 0.
    return gameObject && TagFromManagedString(tagName, tag) && gameObject->GetTag() == tag ? 1 : 0;
}

// The direction is a template argument for the same reason as in Component_GetShortcut: three
// managed methods share this body and pass nothing that tells them apart. The unnamed last
// parameter keeps the native signature in step with the managed call.
template <MessageDirection Direction>
void Component_SendMessage(ScriptingObject* self, ScriptingString* methodName, ScriptingObject* value, int /*options*/)
{
    if (GameObject* gameObject = AttachedGameObject(self))
        SendManagedMessage(*gameObject, Direction, methodName, value);
}

// Each row ties a managed method's full name to its native function. The name carries no parameter
// types, so the number, order and width of the native parameters must be kept equal to the managed
// declaration by hand.
const InternalCall kComponentCalls[] = {
    {"NorvoEngine.Component::InternalGetTransform", NORVO_BINDING(Component_InternalGetTransform)},
    {"NorvoEngine.Component::get_rigidbody", NORVO_BINDING(Component_GetShortcut<kShortcutRigidbody>)},
    {"NorvoEngine.Component::get_rigidbody2D", NORVO_BINDING(Component_GetShortcut<kShortcutRigidbody2D>)},
    {"NorvoEngine.Component::get_camera", NORVO_BINDING(Component_GetShortcut<kShortcutCamera>)},
    {"NorvoEngine.Component::get_light", NORVO_BINDING(Component_GetShortcut<kShortcutLight>)},
    {"NorvoEngine.Component::get_animation", NORVO_BINDING(Component_GetShortcut<kShortcutAnimation>)},
    {"NorvoEngine.Component::get_constantForce", NORVO_BINDING(Component_GetShortcut<kShortcutConstantForce>)},
    {"NorvoEngine.Component::get_renderer", NORVO_BINDING(Component_GetShortcut<kShortcutRenderer>)},
    {"NorvoEngine.Component::get_audio", NORVO_BINDING(Component_GetShortcut<kShortcutAudio>)},
    {"NorvoEngine.Component::get_guiText", NORVO_BINDING(Component_GetShortcut<kShortcutGUIText>)},
    {"NorvoEngine.Component::get_networkView", NORVO_BINDING(Component_GetShortcut<kShortcutNetworkView>)},
    {"NorvoEngine.Component::get_guiElement", NORVO_BINDING(Component_GetShortcut<kShortcutGUIElement>)},
    {"NorvoEngine.Component::get_guiTexture", NORVO_BINDING(Component_GetShortcut<kShortcutGUITexture>)},
    {"NorvoEngine.Component::get_collider", NORVO_BINDING(Component_GetShortcut<kShortcutCollider>)},
    {"NorvoEngine.Component::get_collider2D", NORVO_BINDING(Component_GetShortcut<kShortcutCollider2D>)},
    {"NorvoEngine.Component::get_hingeJoint", NORVO_BINDING(Component_GetShortcut<kShortcutHingeJoint>)},
    {"NorvoEngine.Component::get_particleEmitter", NORVO_BINDING(Component_GetShortcut<kShortcutParticleEmitter>)},
    {"NorvoEngine.Component::get_particleSystem", NORVO_BINDING(Component_GetShortcut<kShortcutParticleSystem>)},
    {"NorvoEngine.Component::InternalGetGameObject", NORVO_BINDING(Component_InternalGetGameObject)},
    {"NorvoEngine.Component::GetComponent", NORVO_BINDING(Component_GetComponent)},
    {"NorvoEngine.Component::GetComponents", NORVO_BINDING(Component_GetComponents)},
    {"NorvoEngine.Component::GetComponentsWithCorrectReturnType",
     NORVO_BINDING(Component_GetComponentsWithCorrectReturnType)},
    {"NorvoEngine.Component::GetComponentsForListInternal", NORVO_BINDING(Component_GetComponentsForListInternal)},
    {"NorvoEngine.Component::get_active", NORVO_BINDING(Component_get_active)},
    {"NorvoEngine.Component::set_active", NORVO_BINDING(Component_set_active)},
    {"NorvoEngine.Component::get_tag", NORVO_BINDING(Component_get_tag)},
    {"NorvoEngine.Component::set_tag", NORVO_BINDING(Component_set_tag)},
    {"NorvoEngine.Component::CompareTag", NORVO_BINDING(Component_CompareTag)},
    {"NorvoEngine.Component::SendMessageUpwards", NORVO_BINDING(Component_SendMessage<kMessageUpwards>)},
    {"NorvoEngine.Component::SendMessage", NORVO_BINDING(Component_SendMessage<kMessageToObject>)},
    {"NorvoEngine.Component::BroadcastMessage", NORVO_BINDING(Component_SendMessage<kMessageBroadcast>)},
};
} // namespace

// The table and its functions are private to this file, so this is the way in for the rest of the
// program. It has to run before scripts first call any of these methods.
void RegisterComponentBindings()
{
    RegisterInternalCalls(kComponentCalls);
}
