// The native side of NorvoEngine.AsyncOperation and of the weak listeners' callback invocation.
#include <cstring>

#include "Runtime/Bindings/AsyncOperationWrapper.h"
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Player/Async/AsyncOperation.h"

namespace
{
AsyncOperation* OperationOrThrow(ScriptingObject* self)
{
    AsyncOperation* operation = ManagedAsyncOperationPtr(self);
    if (!operation)
        Scripting::RaiseNullException("GetRef");
    return operation;
}

// Called by the finaliser, and safe to call again: the pointer is cleared with the reference. The
// finaliser runs on the runtime's own thread after a collection, so the release waits for the main
// thread: an operation's destructor (a bundle request's stream, a level load's data) is main-thread work.
void AsyncOperation_InternalDestroy(ScriptingObject* self)
{
    if (AsyncOperation* operation = OperationOrThrow(self))
    {
        SetManagedAsyncOperationPtr(self, nullptr);
        if (ForgetManagedAsyncOperation(operation))
            operation->ReleaseOnMainThread();
    }
}

MonoBoolean AsyncOperation_get_isDone(ScriptingObject* self)
{
    AsyncOperation* operation = OperationOrThrow(self);
    return operation && operation->IsDone();
}

float AsyncOperation_get_progress(ScriptingObject* self)
{
    AsyncOperation* operation = OperationOrThrow(self);
    return operation ? operation->GetProgress() : 0.0f;
}

int AsyncOperation_get_priority(ScriptingObject* self)
{
    AsyncOperation* operation = OperationOrThrow(self);
    return operation ? operation->GetPriority() : 0;
}

void AsyncOperation_set_priority(ScriptingObject* self, int priority)
{
    if (priority < 0)
    {
        NORVO_ERROR("Priority can't be set to negative value");
        priority = 0;
    }
    if (AsyncOperation* operation = OperationOrThrow(self))
        operation->SetPriority(priority);
}

MonoBoolean AsyncOperation_get_allowSceneActivation(ScriptingObject* self)
{
    AsyncOperation* operation = OperationOrThrow(self);
    return operation && operation->GetAllowSceneActivation();
}

void AsyncOperation_set_allowSceneActivation(ScriptingObject* self, MonoBoolean allow)
{
    if (AsyncOperation* operation = OperationOrThrow(self))
        operation->SetAllowSceneActivation(allow != 0);
}

bool IsMethodHandleArray(ScriptingArray* array)
{
    if (!array)
        return false;
    ScriptingClass* klass = Scripting::GetObjectClass(reinterpret_cast<ScriptingObject*>(array));
    if (mono_class_get_rank(klass) != 1)
        return false;
    ScriptingClass* element = Scripting::GetArrayElementClass(klass);
    return element && std::strcmp(Scripting::GetClassName(element), "RuntimeMethodHandle") == 0 &&
           std::strcmp(Scripting::GetClassNamespace(element), "System") == 0 &&
           Scripting::GetArrayElementSize(klass) == int(sizeof(void*));
}

// The GC handle's target holds the listeners' method handles (RuntimeMethodHandle values). A listener
// that throws is logged and the next one still runs; a null handle, or a method of a class the target
// is not, is skipped with an error rather than invoked on the wrong object.
void WeakListenerBindings_InvokeCallbacks(ScriptingObject* target, uint32_t handle, ScriptingArray* parameters)
{
    if (!target)
        return;
    ScriptingArray* methods = reinterpret_cast<ScriptingArray*>(handle ? mono_gchandle_get_target(handle) : nullptr);
    if (!IsMethodHandleArray(methods))
    {
        NORVO_ERROR("Error Invoking NorvoEvent: the listener list is not a list of method handles");
        return;
    }
    ScriptingClass* targetClass = Scripting::GetObjectClass(target);
    const size_t count = Scripting::GetArrayLength(methods);
    for (size_t i = 0; i < count; ++i)
    {
        MonoMethod* method = *static_cast<MonoMethod**>(Scripting::GetArrayElementPtr(methods, i, sizeof(void*)));
        if (!method || (mono_signature_is_instance(mono_method_signature(method)) &&
                        !mono_class_is_subclass_of(targetClass, mono_method_get_class(method), true)))
        {
            NORVO_ERROR("Error Invoking NorvoEvent: the listener does not belong to the target");
            continue;
        }
        ScriptingObject* exception = nullptr;
        mono_runtime_invoke_array(method, target, parameters, &exception);
        if (exception)
            Scripting::LogException(exception, 0, "Error Invoking NorvoEvent");
    }
}

const InternalCall kAsyncOperationCalls[] = {
    {"NorvoEngine.AsyncOperation::InternalDestroy", NORVO_BINDING(AsyncOperation_InternalDestroy)},
    {"NorvoEngine.AsyncOperation::get_isDone", NORVO_BINDING(AsyncOperation_get_isDone)},
    {"NorvoEngine.AsyncOperation::get_progress", NORVO_BINDING(AsyncOperation_get_progress)},
    {"NorvoEngine.AsyncOperation::get_priority", NORVO_BINDING(AsyncOperation_get_priority)},
    {"NorvoEngine.AsyncOperation::set_priority", NORVO_BINDING(AsyncOperation_set_priority)},
    {"NorvoEngine.AsyncOperation::get_allowSceneActivation", NORVO_BINDING(AsyncOperation_get_allowSceneActivation)},
    {"NorvoEngine.AsyncOperation::set_allowSceneActivation", NORVO_BINDING(AsyncOperation_set_allowSceneActivation)},
    {"NorvoEngine.WeakListenerBindings::InvokeCallbacks", NORVO_BINDING(WeakListenerBindings_InvokeCallbacks)},
};
} // namespace

void RegisterAsyncOperationBindings()
{
    RegisterInternalCalls(kAsyncOperationCalls);
}
