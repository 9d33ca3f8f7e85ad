#pragma once
// Base of asynchronous work that scripts start and then poll or wait for. Shared between the working
// thread, the main thread, the managed wrapper and a waiting coroutine, and deleted by the last
// Release. The reference count changes atomically with full barriers on any thread; the callback is
// set, invoked and cleared on the main thread only. Subclasses store their results, then a barrier,
// then their done flag, so a reader that sees IsDone also sees the results.
#include <atomic>
#include <cstdint>

class Object;

class AsyncOperation
{
  public:
    typedef void (*DelayedFunction)(Object* object, void* userData);
    typedef void (*CleanupFunction)(void* userData);

    // Starts with one reference, owned by the creator.
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    virtual bool IsDone() = 0;
    // 0 to 1.
    virtual float GetProgress() = 0;
    virtual int GetPriority() { return 0; }
    virtual void SetPriority(int /*priority*/) {}
    virtual bool GetAllowSceneActivation() { return true; }
    virtual void SetAllowSceneActivation(bool /*allow*/) {}

    void Retain();
    // Deletes the operation when the count reaches 0.
    void Release();
    // For owners that may let go on another thread (a managed finaliser): there the release is only
    // queued, and ReleaseDeferredAsyncOperations does it on the main thread, so no operation is
    // destroyed beside the engine's own work on it.
    void ReleaseOnMainThread();
    int GetRefCount() const { return m_RefCount.load(); }

    // object may be null (instance id 0); all nulls clear the callback.
    void SetObjectCallback(DelayedFunction callback, Object* object, void* userData, CleanupFunction cleanup);
    bool HasObjectCallback() const { return m_Callback != nullptr; }
    // Clears the callback, then runs it on its object (when the object can still be had) and its
    // clean-up. Nothing when no callback is set.
    void InvokeObjectCallback();
    // Runs only the clean-up, and clears the callback.
    void CancelObjectCallback();

  protected:
    // Only Release deletes.
    virtual ~AsyncOperation();

  private:
    std::atomic<int32_t> m_RefCount{1};
    DelayedFunction m_Callback = nullptr;
    CleanupFunction m_CleanupCallback = nullptr;
    void* m_CallbackData = nullptr;
    int m_CallbackObject = 0;
};

// Main thread: does the releases queued by ReleaseOnMainThread. The preload manager calls it every frame.
void ReleaseDeferredAsyncOperations();
