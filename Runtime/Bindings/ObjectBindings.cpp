// The native side of NorvoEngine.Object: equality with the engine's null semantics, cloning, destruction,
// searches by type, names and hide flags.
#include <string>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Mono/ScriptClasses/ScriptDestruction.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Transform/CloneObject.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Loading/PlayerLevelState.h"

namespace
{
// Which kinds of object FindAllObjectsOfType returns.
const int kFindEveryObject = 0;
const int kFindSceneObjects = 1;

// Both wrappers are passed on unresolved, with no throwing conversion, so comparing with null or
// with a destroyed object is an ordinary question here and not an error. The managed side receives
// an int, hence 1 or 0.
int Object_CompareBaseObjectsInternal(ScriptingObject* lhs, ScriptingObject* rhs)
{
    return Object::CompareBaseObjects(lhs, rhs) ? 1 : 0;
}

// A null or destroyed source raises in the conversion, which then yields null, so the test is what
// keeps the clone from dereferencing it. The script gets the clone's managed wrapper, not the
// source's.
ScriptingObject* Object_Internal_CloneSingle(ScriptingObject* data)
{
    Object* source = ScriptingObjectToObjectOrThrow<Object>(data);
    return source ? Scripting::GetOrCreateManagedWrapper(CloneObject(*source)) : nullptr;
}

// Position and rotation arrive by pointer because the managed method passes its structs by
// reference. Both must point at values, since they are read without a test.
ScriptingObject* Object_INTERNAL_CALL_Internal_InstantiateSingle(ScriptingObject* data, const Vector3f* position,
                                                                 const Quaternionf* rotation)
{
    Object* source = ScriptingObjectToObjectOrThrow<Object>(data);
    return source ? Scripting::GetOrCreateManagedWrapper(InstantiateObject(*source, *position, *rotation)) : nullptr;
}

void Object_Destroy(ScriptingObject* object, float delay)
{
    // The object is named by its instance ID and not by a pointer. That suits a delayed
    // destruction: if the object goes away earlier, a kept ID cannot dangle as a pointer would.
    Scripting::DestroyObjectFromScripting(ScriptingObjectToPPtr(object).GetInstanceID(), delay);
}

void Object_DestroyImmediate(ScriptingObject* object, int /*allowDestroyingAssets*/)
{
    // The second script argument stays in the signature to match the managed method, but its value
    // has no effect: false is passed on in every case. The conversion is the one that does not
    // raise, so a dead object arrives as null.
    DestroyObjectWithChecks(ScriptingObjectToObject<Object>(object), false);
}

ScriptingArray* Object_FindObjectsOfType(ScriptingObject* type)
{
    return FindAllObjectsOfType(type, kFindSceneObjects);
}

ScriptingString* Object_get_name(ScriptingObject* self)
{
    Object* object = ScriptingObjectToObjectOrThrow<Object>(self);
    return object ? Scripting::StringToManaged(object->GetName()) : nullptr;
}

void Object_set_name(ScriptingObject* self, ScriptingString* value)
{
    // The converted string is a temporary that lives until the end of this statement, so the
    // pointer from c_str() is good for the duration of SetName but not after it.
    if (Object* object = ScriptingObjectToObjectOrThrow<Object>(self))
        object->SetName(MonoStringToCpp(value).c_str());
}

// Tolerates a dead object: nothing is kept.
void Object_DontDestroyOnLoad(ScriptingObject* target)
{
    if (Object* object = ScriptingObjectToObject<Object>(target))
        DontDestroyOnLoad(object);
}

int Object_get_hideFlags(ScriptingObject* self)
{
    Object* object = ScriptingObjectToObjectOrThrow<Object>(self);
    // 0 is only a filler for the return value here, as the script sees the exception raised by the
    // conversion.
    return object ? object->GetHideFlags() : 0;
}

void Object_set_hideFlags(ScriptingObject* self, int value)
{
    // The value goes down whole, without being combined with the current flags. A script that
    // wants to add one flag has to read, combine and write back.
    if (Object* object = ScriptingObjectToObjectOrThrow<Object>(self))
        object->SetHideFlags(value);
}

ScriptingArray* Object_FindObjectsOfTypeIncludingAssets(ScriptingObject* type)
{
    return FindAllObjectsOfType(type, kFindEveryObject);
}

// Tolerates a dead object: "null".
ScriptingString* Object_ToString(ScriptingObject* self)
{
    Object* object = ScriptingObjectToObject<Object>(self);
    if (!object)
        return Scripting::StringToManaged("null");
    // The class ID is compared before the cast, since only a MonoBehaviour has a script class. An
    // object named Hero with the script class Walker reads "Hero (Walker)", while an engine object
    // named Eye with the class name Camera reads "Eye (NorvoEngine.Camera)".
    const std::string typeName = object->GetClassID() == MonoBehaviour::kClassID
                                     ? static_cast<MonoBehaviour*>(object)->GetScriptClassName()
                                     : "NorvoEngine." + object->GetClassName();
    const std::string text = std::string(object->GetName()) + " (" + typeName + ")";
    return Scripting::StringToManaged(text.c_str());
}

// Two functions are listed under two names: Object_Destroy also serves DestroyObject, and
// Object_FindObjectsOfType also serves FindSceneObjectsOfType. A change to either one alters both
// managed methods.
const InternalCall kObjectCalls[] = {
    {"NorvoEngine.Object::CompareBaseObjectsInternal", NORVO_BINDING(Object_CompareBaseObjectsInternal)},
    {"NorvoEngine.Object::Internal_CloneSingle", NORVO_BINDING(Object_Internal_CloneSingle)},
    {"NorvoEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle",
     NORVO_BINDING(Object_INTERNAL_CALL_Internal_InstantiateSingle)},
    {"NorvoEngine.Object::Destroy", NORVO_BINDING(Object_Destroy)},
    {"NorvoEngine.Object::DestroyImmediate", NORVO_BINDING(Object_DestroyImmediate)},
    {"NorvoEngine.Object::FindObjectsOfType", NORVO_BINDING(Object_FindObjectsOfType)},
    {"NorvoEngine.Object::get_name", NORVO_BINDING(Object_get_name)},
    {"NorvoEngine.Object::set_name", NORVO_BINDING(Object_set_name)},
    {"NorvoEngine.Object::DontDestroyOnLoad", NORVO_BINDING(Object_DontDestroyOnLoad)},
    {"NorvoEngine.Object::get_hideFlags", NORVO_BINDING(Object_get_hideFlags)},
    {"NorvoEngine.Object::set_hideFlags", NORVO_BINDING(Object_set_hideFlags)},
    {"NorvoEngine.Object::DestroyObject", NORVO_BINDING(Object_Destroy)},
    {"NorvoEngine.Object::FindSceneObjectsOfType", NORVO_BINDING(Object_FindObjectsOfType)},
    {"NorvoEngine.Object::FindObjectsOfTypeIncludingAssets", NORVO_BINDING(Object_FindObjectsOfTypeIncludingAssets)},
    {"NorvoEngine.Object::ToString", NORVO_BINDING(Object_ToString)},
};
} // namespace

void RegisterObjectBindings()
{
    RegisterInternalCalls(kObjectCalls);
}
