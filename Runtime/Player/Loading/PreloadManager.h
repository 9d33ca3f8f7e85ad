#pragma once
// The one loading thread ("NorvoPreload") and its queue. Operations are queued from the main thread,
// performed one at a time on the loading thread, highest priority first (ties in queue order), and
// handed to the main thread for their integration step, which runs from UpdateFrame within a time
// budget set by the thread priority, or at once in the blocking waits.
//
//   PreloadLevelOperation* op = PreloadLevelOperation::Create(...); // queued, one reference for us
//   GetPreloadManager().WaitForAll();
//   op->Release();
//
// Threading: every member except the thread loop runs on the main thread. The loading thread takes the
// processing mutex before the queue mutex, never the other way round; the main thread takes either one
// alone. The queue holds one reference to every queued operation until its completion callback ran or it
// was cancelled. GetPreloadManager creates the manager; DestroyPreloadManager stops and deletes it.
#include <atomic>
#include <vector>

#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Foundation/Threads/Thread.h"

class PreloadManagerOperation;
class Semaphore;

class PreloadManager
{
  public:
    PreloadManager();
    // Stops the thread first (queued operations are cancelled).
    ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Takes a reference; the caller keeps its own.
    void QueueOperation(PreloadManagerOperation* operation);
    // Once per frame: a full wait when an operation must complete this frame, else one step.
    void UpdateFrame();
    // One main-thread step; force integrates a waiting operation even while its scene activation is
    // held back.
    void IntegrateStep(bool force);
    // Blocks until nothing is pending. An operation held back by scene activation would keep it from
    // finishing, as no frame runs meanwhile to allow it: the wait warns once and integrates it by force.
    void WaitForAll();
    bool HasPendingWork();
    // Blocks until the loading thread is idle, holds an operation for its integration step or waits inside
    // an operation's work for the main thread to integrate what it read (what it can do without the main
    // thread is done), at most `limitSeconds`. A repeatable run calls it between frames, so a load takes the
    // same frames however fast the machine is.
    void WaitForLoadingThreadToSettle(double limitSeconds);

    // While held, the loading thread starts and continues no operation.
    void LockLoading();
    void UnlockLoading();

    // Effective only while the thread runs; 0 low, 1 below normal, 2 normal, 4 high.
    void SetThreadPriority(int priority);
    int GetThreadPriority() const { return m_ThreadPriority; }

    // Ends the thread; what is still queued is cancelled (clean-up callbacks, no completion).
    void StopThread();

    // The integration budget of a thread priority, in milliseconds.
    static float IntegrationBudgetMilliseconds(int priority);
    // A repeatable run integrates everything the loading thread has handed over in each step, without a
    // time budget: a budget of wall-clock time would let a busy machine spread a load over more frames.
    static void SetRepeatableIntegration(bool repeatable);
    static bool IsRepeatableIntegration();
    // Whether a device generation pauses 1 ms before each main-thread step (the iPhone 3GS and 4).
    static bool PausesBeforeIntegrating(int deviceGeneration);

  private:
    static void* ThreadEntry(void* manager);
    void ThreadLoop();
    // Caller holds the queue mutex; the index of the operation to run next.
    size_t PickNextOperation() const;
    void DeliverCompletions();
    void ResetWorkSemaphore();
    void StartThreadIfNeeded();
    // Sleeps up to limitSeconds, less when the thread ends meanwhile.
    void WaitWhileThreadRuns(double limitSeconds);

    Thread m_Thread;
    Semaphore* m_IntegratedSemaphore;
    Semaphore* m_WorkSemaphore;
    Mutex m_QueueMutex;
    Mutex m_ProcessingMutex;
    std::vector<PreloadManagerOperation*> m_Queue;
    std::vector<PreloadManagerOperation*> m_Finished;
    PreloadManagerOperation* m_Current = nullptr;
    std::atomic<PreloadManagerOperation*> m_Waiting{nullptr};
    std::atomic<bool> m_QuitRequested{false};
    void* m_ScriptingDomain = nullptr;
    int m_ThreadPriority = 2;
};

// Created on first use.
PreloadManager& GetPreloadManager();
PreloadManager* GetPreloadManagerPtr();
// Stops the thread when the manager exists.
void StopPreloadManager();
void DestroyPreloadManager();
// UpdateFrame when the manager exists.
void UpdatePreloadManagerFrame();
