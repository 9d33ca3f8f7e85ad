// Fills the object model's table of runtime operations, so objects can hold managed wrappers.
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

namespace
{
int StringLength(ScriptingString* string)
{
    return string ? mono_string_length(string) : 0;
}

// The object model's method pointers are ScriptingMethod records {handle, isInstance}.
int MethodArgumentCount(ScriptingMethod* method)
{
    return method && method->method ? Scripting::GetMethodParameterCount(method->method) : 0;
}

ScriptingType* MethodParameterType(ScriptingMethod* method, int index)
{
    return method && method->method ? Scripting::GetMethodParameterType(method->method, index) : nullptr;
}

ScriptingClass* ClassFromReflectionType(ScriptingObject* type)
{
    if (!type)
        return nullptr;
    ScriptingType* handle = mono_reflection_type_get_type(reinterpret_cast<MonoReflectionType*>(type));
    return handle ? mono_class_from_mono_type(handle) : nullptr;
}

ScriptingThread* AttachThread()
{
    return Scripting::AttachCurrentThread(mono_get_root_domain());
}

void SetCachedPtr(ScriptingObject* wrapper, Object* object)
{
    if (wrapper)
        Scripting::SetCachedPtrInWrapper(wrapper, object);
}

Object* GetCachedPtr(ScriptingObject* wrapper)
{
    return wrapper ? static_cast<Object*>(Scripting::GetCachedPtrFromWrapper(wrapper)) : nullptr;
}
} // namespace

void InstallObjectScriptingInterface()
{
    ScriptingRuntimeInterface runtime;
    runtime.stringLength = &StringLength;
    runtime.stringToStdString = &Scripting::ManagedStringToStdString;
    runtime.methodArgumentCount = &MethodArgumentCount;
    runtime.objectGetClass = &Scripting::GetObjectClass;
    runtime.classFromReflectionType = &ClassFromReflectionType;
    runtime.methodParameterType = &MethodParameterType;
    runtime.attachThread = &AttachThread;
    runtime.detachThread = &Scripting::DetachThread;
    runtime.newGCHandle = &Scripting::NewGCHandle;
    runtime.freeGCHandle = &Scripting::FreeGCHandle;
    runtime.setCachedPtr = &SetCachedPtr;
    runtime.getCachedPtr = &GetCachedPtr;
    runtime.getInstanceID = &Scripting::GetManagedInstanceID;
    SetScriptingRuntimeInterface(runtime);
}

void RemoveObjectScriptingInterface()
{
    SetScriptingRuntimeInterface(ScriptingRuntimeInterface());
}
