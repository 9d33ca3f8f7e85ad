// The native side of NorvoEngine.AsyncOperation and of the weak listeners' callback invocation.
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

const InternalCall kAsyncOperationCalls[] = {
    {"NorvoEngine.AsyncOperation::InternalDestroy", NORVO_BINDING(AsyncOperation_InternalDestroy)},
    {"NorvoEngine.AsyncOperation::get_isDone", NORVO_BINDING(AsyncOperation_get_isDone)},
    {"NorvoEngine.AsyncOperation::get_progress", NORVO_BINDING(AsyncOperation_get_progress)},
    {"NorvoEngine.AsyncOperation::get_priority", NORVO_BINDING(AsyncOperation_get_priority)},
    {"NorvoEngine.AsyncOperation::set_priority", NORVO_BINDING(AsyncOperation_set_priority)},
    {"NorvoEngine.AsyncOperation::get_allowSceneActivation", NORVO_BINDING(AsyncOperation_get_allowSceneActivation)},
    {"NorvoEngine.AsyncOperation::set_allowSceneActivation", NORVO_BINDING(AsyncOperation_set_allowSceneActivation)},
};
} // namespace

void RegisterAsyncOperationBindings()
{
    RegisterInternalCalls(kAsyncOperationCalls);
}
