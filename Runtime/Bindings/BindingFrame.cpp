/*
 * Holds the out-of-line half of the conversions between managed wrappers and engine values. The
 * inline templates first try a wrapper's cached pointer for an exact class match and come here
 * when that fails, for the derived-class test, the lookup by id or the pending null exception. The
 * array builders fill a new managed array in the order of the source vector.
 */
#include "Runtime/Bindings/BindingFrame.h"

#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/Object.h"

Object* ResolveWrapperObject(Object* cached, int instanceID, int classID)
{
    Object* object = cached ? cached : PPtrDereference(instanceID);
    // A cached pointer needs this test too: the inline path turns down derived classes as well as
    // wrong ones, and only here are the two told apart.
    if (!object || !Object::IsDerivedFromClassID(object->GetCachedClassID(), classID))
        return nullptr;
    return object;
}

void RaiseNullExceptionForWrapper(ScriptingObject* wrapper)
{
    Scripting::RaiseNullExceptionForObject(wrapper);
}

PPtr<Object> ScriptingObjectToPPtr(ScriptingObject* wrapper)
{
    return PPtr<Object>::FromInstanceID(wrapper ? Scripting::GetManagedInstanceID(wrapper) : 0);
}

bool ScriptingStringIsNull(ScriptingString* string)
{
    return string == nullptr;
}

ScriptingArray* ObjectVectorToScriptingArray(const std::vector<Object*>& objects, ScriptingClass* elementClass)
{
    ScriptingArray* array = Scripting::CreateArray(elementClass, sizeof(void*), objects.size());
    if (!array)
        return nullptr;
    for (size_t i = 0; i < objects.size(); ++i)
        Scripting::SetArrayObjectElement(array, i, Scripting::GetOrCreateManagedWrapper(objects[i]));
    return array;
}

ScriptingArray* StringVectorToScriptingStringArray(const std::vector<std::string>& strings)
{
    ScriptingArray* array =
        Scripting::CreateArray(GetMonoManager().GetWellKnown().System_String, sizeof(void*), strings.size());
    for (size_t i = 0; i < strings.size(); ++i)
        Scripting::SetArrayObjectElement(array, i,
                                         reinterpret_cast<ScriptingObject*>(Scripting::StringToManagedWithLength(
                                             strings[i].data(), strings[i].size())));
    return array;
}
