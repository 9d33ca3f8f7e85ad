// Fills the object model's table of runtime operations, so objects can hold managed wrappers.
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"

#include <atomic>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

namespace
{
// Set between the runtime's start and its stop; any thread may ask.
std::atomic<bool> s_Answering{false};

// The acquire load pairs with the release store in SetObjectScriptingInterfaceAnswering: a thread
// that reads true here also sees what the switching thread wrote before it.
bool Answering()
{
    return s_Answering.load(std::memory_order_acquire);
}

int StringLength(ScriptingString* string)
{
    // The length is in UTF-16 code units, so a character outside the basic plane counts as 2.
    return string && Answering() ? mono_string_length(string) : 0;
}

std::string StringToStdString(ScriptingString* string)
{
    return Answering() ? Scripting::ManagedStringToStdString(string) : std::string();
}

// The object model's method pointers are ScriptingMethod records {handle, isInstance}.
int MethodArgumentCount(ScriptingMethod* method)
{
    // The record is tested before the handle in it is read, and either may be null; both cases
    // count as 0 arguments.
    return method && method->method && Answering() ? Scripting::GetMethodParameterCount(method->method) : 0;
}

ScriptingType* MethodParameterType(ScriptingMethod* method, int index)
{
    return method && method->method && Answering() ? Scripting::GetMethodParameterType(method->method, index) : nullptr;
}

ScriptingClass* ClassFromReflectionType(ScriptingObject* type)
{
    // The argument is a managed System.Type object, not a type handle as MethodParameterType
    // returns, so it is unwrapped in two steps: object to handle, then handle to class.
    if (!type || !Answering())
        return nullptr;
    ScriptingType* handle = mono_reflection_type_get_type(reinterpret_cast<MonoReflectionType*>(type));
    return handle ? mono_class_from_mono_type(handle) : nullptr;
}

ScriptingClass* ObjectGetClass(ScriptingObject* object)
{
    return Answering() ? Scripting::GetObjectClass(object) : nullptr;
}

ScriptingThread* AttachThread()
{
    // The root domain is named outright because a thread that is not attached yet has no current
    // domain to ask for.
    return Answering() ? Scripting::AttachCurrentThread(mono_get_root_domain()) : nullptr;
}

void DetachThread(ScriptingThread* thread)
{
    if (Answering())
        Scripting::DetachThread(thread);
}

uint32_t NewGCHandle(ScriptingObject* object)
{
    // 0 stands for no handle, so callers can tell it from a handle the runtime gave.
    return Answering() ? Scripting::NewGCHandle(object) : 0;
}

void FreeGCHandle(uint32_t handle)
{
    // Once the answers are off, a handle still kept by an object is dropped without a call into
    // the runtime.
    if (Answering())
        Scripting::FreeGCHandle(handle);
}

void SetCachedPtr(ScriptingObject* wrapper, Object* object)
{
    if (wrapper && Answering())
        Scripting::SetCachedPtrInWrapper(wrapper, object);
}

Object* GetCachedPtr(ScriptingObject* wrapper)
{
    return wrapper && Answering() ? static_cast<Object*>(Scripting::GetCachedPtrFromWrapper(wrapper)) : nullptr;
}

int GetInstanceID(ScriptingObject* wrapper)
{
    return Answering() ? Scripting::GetManagedInstanceID(wrapper) : 0;
}
} // namespace

void InstallObjectScriptingInterface()
{
    // The table is filled on the stack and handed over in one call. This may come before the
    // runtime starts, since the functions test Answering before they call it. A new operation
    // needs that test as well as a line here.
    ScriptingRuntimeInterface runtime;
    runtime.stringLength = &StringLength;
    runtime.stringToStdString = &StringToStdString;
    runtime.methodArgumentCount = &MethodArgumentCount;
    runtime.objectGetClass = &ObjectGetClass;
    runtime.classFromReflectionType = &ClassFromReflectionType;
    runtime.methodParameterType = &MethodParameterType;
    runtime.attachThread = &AttachThread;
    runtime.detachThread = &DetachThread;
    runtime.newGCHandle = &NewGCHandle;
    runtime.freeGCHandle = &FreeGCHandle;
    runtime.setCachedPtr = &SetCachedPtr;
    runtime.getCachedPtr = &GetCachedPtr;
    runtime.getInstanceID = &GetInstanceID;
    SetScriptingRuntimeInterface(runtime);
}

void SetObjectScriptingInterfaceAnswering(bool answering)
{
    // Release order publishes the runtime's start-up work to the threads that then read true.
    s_Answering.store(answering, std::memory_order_release);
}
