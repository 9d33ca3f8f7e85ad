/*
 * Keeps an asynchronous operation alive by reference count and runs its single completion
 * callback. Releases made off the main thread go into a mutex-guarded queue that the main thread
 * drains. The callback's target is held by instance id, so it is looked up when the callback runs.
 */
#include "Runtime/Player/Async/AsyncOperation.h"

#include <vector>

#include "Runtime/Foundation/Threads/AtomicOps.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Objects/Core/PPtr.h"

namespace
{
Mutex& DeferredMutex()
{
    static Mutex mutex;
    return mutex;
}

std::vector<AsyncOperation*>& Deferred()
{
    static std::vector<AsyncOperation*> operations;
    return operations;
}
} // namespace

AsyncOperation::~AsyncOperation() {}

void AsyncOperation::Retain()
{
    OSAtomicAdd32Barrier(1, &m_RefCount);
}

void AsyncOperation::Release()
{
    // With two holders the first release leaves 1 and the second reaches 0 and deletes. Nothing
    // may touch the object after its own release.
    if (OSAtomicAdd32Barrier(-1, &m_RefCount) == 0)
        delete this;
}

void AsyncOperation::ReleaseOnMainThread()
{
    if (IsMainThread())
    {
        Release();
        return;
    }
    Mutex::AutoLock lock(DeferredMutex());
    // The queue takes over the caller's reference, which keeps the pointer valid until the drain.
    Deferred().push_back(this);
}

void ReleaseDeferredAsyncOperations()
{
    std::vector<AsyncOperation*> operations;
    {
        Mutex::AutoLock lock(DeferredMutex());
        // Taking the whole list first keeps the lock from being held while destructors run.
        operations.swap(Deferred());
    }
    for (AsyncOperation* operation : operations)
        operation->Release();
}

void AsyncOperation::SetObjectCallback(DelayedFunction callback, Object* object, void* userData,
                                       CleanupFunction cleanup)
{
    m_Callback = callback;
    m_CallbackObject = object ? object->GetInstanceID() : 0;
    m_CallbackData = userData;
    m_CleanupCallback = cleanup;
}

void AsyncOperation::InvokeObjectCallback()
{
    if (!m_Callback)
        return;
    // Cleared before the call and kept alive through it: the callback may set a new callback or drop
    // the last other reference to this operation.
    const DelayedFunction callback = m_Callback;
    const CleanupFunction cleanup = m_CleanupCallback;
    void* const userData = m_CallbackData;
    const int objectID = m_CallbackObject;
    SetObjectCallback(nullptr, nullptr, nullptr, nullptr);
    Retain();
    if (Object* object = PPtr<Object>::FromInstanceID(objectID).Get())
        callback(object, userData);
    // Runs even when the object is gone, so the user data is still cleaned up.
    if (cleanup)
        cleanup(userData);
    Release();
}

void AsyncOperation::CancelObjectCallback()
{
    if (!m_Callback)
        return;
    if (m_CleanupCallback)
        m_CleanupCallback(m_CallbackData);
    m_Callback = nullptr;
}
