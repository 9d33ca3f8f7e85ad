#include "Runtime/Player/Loading/PreloadManager.h"

#include <chrono>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Foundation/Threads/Semaphore.h"
#include "Runtime/Foundation/Utility/CallIfSet.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Player/Async/AsyncOperation.h"
#include "Runtime/Player/Loading/PreloadManagerOperation.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Utility/PreloadWait.h"

namespace
{
PreloadManager* s_PreloadManager = nullptr;

const size_t kLoadingThreadStackSize = 524288;
const size_t kLoadingThreadTempBlockSize = 262144;
const char* const kLoadingThreadName = "NorvoPreload";
// StopThread polls every 10 ms while the thread works, looking in 0.5 ms slices whether it has left.
const double kStopPollSeconds = 0.01;
const double kStopPollSliceSeconds = 0.0005;
// How long a repeatable run waits for the thread to file an integrated operation: far longer than it takes.
const double kRepeatableSettleSeconds = 5.0;

bool IntegrationPending()
{
    PersistentManager* persistent = GetPersistentManagerPtr();
    return persistent && persistent->HasObjectsToIntegrate();
}
} // namespace

PreloadManager::PreloadManager() : m_IntegratedSemaphore(new Semaphore()), m_WorkSemaphore(new Semaphore())
{
    m_Thread.SetName(kLoadingThreadName);
}

PreloadManager::~PreloadManager()
{
    StopThread();
    delete m_WorkSemaphore;
    delete m_IntegratedSemaphore;
}

namespace
{
std::atomic<bool> s_RepeatableIntegration{false};
} // namespace

void PreloadManager::SetRepeatableIntegration(bool repeatable)
{
    s_RepeatableIntegration.store(repeatable);
}

bool PreloadManager::IsRepeatableIntegration()
{
    return s_RepeatableIntegration.load();
}

float PreloadManager::IntegrationBudgetMilliseconds(int priority)
{
    switch (priority)
    {
    case 0:
        return 2.0f;
    case 1:
        return 4.0f;
    case 2:
        return 10.0f;
    case 4:
        return 50.0f;
    default:
        return 4.0f;
    }
}

bool PreloadManager::PausesBeforeIntegrating(int deviceGeneration)
{
    return deviceGeneration == 3 || deviceGeneration == 8;
}

void PreloadManager::QueueOperation(PreloadManagerOperation* operation)
{
    if (!operation)
        return;
    Mutex::AutoLock lock(m_QueueMutex);
    operation->Retain();
    m_Queue.push_back(operation);
    m_WorkSemaphore->Signal();
}

size_t PreloadManager::PickNextOperation() const
{
    size_t best = 0;
    for (size_t i = 1; i < m_Queue.size(); ++i)
        if (m_Queue[i]->GetPriority() > m_Queue[best]->GetPriority())
            best = i;
    return best;
}

void PreloadManager::ResetWorkSemaphore()
{
    // Drops the posts of operations already taken, so an empty queue really waits.
    delete m_WorkSemaphore;
    m_WorkSemaphore = new Semaphore();
}

void* PreloadManager::ThreadEntry(void* manager)
{
    static_cast<PreloadManager*>(manager)->ThreadLoop();
    return nullptr;
}

void PreloadManager::ThreadLoop()
{
    GetMemoryManager().SetTempAllocatorSize(kLoadingThreadTempBlockSize);
    // Attached before any operation runs: reading script components transfers managed fields.
    void* scriptingThread = nullptr;
    if (m_ScriptingDomain && GetScriptingServices().attachCurrentThread)
        scriptingThread = GetScriptingServices().attachCurrentThread(m_ScriptingDomain);
    m_ScriptingDomain = nullptr;

    while (!m_QuitRequested.load(std::memory_order_acquire))
    {
        m_QueueMutex.Lock();
        if (m_Queue.empty())
        {
            ResetWorkSemaphore();
            Semaphore* work = m_WorkSemaphore;
            m_QueueMutex.Unlock();
            work->WaitForSignal();
            continue;
        }
        const size_t index = PickNextOperation();
        PreloadManagerOperation* operation = m_Queue[index];
        m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(index));
        m_Current = operation;
        m_QueueMutex.Unlock();

        m_ProcessingMutex.Lock();
        operation->Perform();
        if (operation->IsReadyToIntegrate())
        {
            m_Waiting.store(operation, std::memory_order_seq_cst);
            m_ProcessingMutex.Unlock();
            m_IntegratedSemaphore->WaitForSignal();
            m_ProcessingMutex.Lock();
        }
        m_QueueMutex.Lock();
        m_Finished.push_back(operation);
        m_Current = nullptr;
        m_QueueMutex.Unlock();
        m_ProcessingMutex.Unlock();
    }

    if (scriptingThread && GetScriptingServices().detachThread)
        GetScriptingServices().detachThread(scriptingThread);
}

void PreloadManager::StartThreadIfNeeded()
{
    if (m_Thread.IsRunning())
        return;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        if (m_Queue.empty())
            return;
    }
    // A thread that ended by itself is joined before it runs again.
    m_Thread.WaitForExit(false);
    m_QuitRequested.store(false, std::memory_order_release);
    m_ScriptingDomain = GetScriptingServices().getCurrentDomain ? GetScriptingServices().getCurrentDomain() : nullptr;
    m_Thread.Run(&PreloadManager::ThreadEntry, this, kLoadingThreadStackSize, 1);
}

void PreloadManager::IntegrateStep(bool force)
{
    // A repeatable run takes only an operation that was already waiting when the step began: the thread can
    // wake from its wait for integration while the main thread integrates below and file its operation at
    // once, and taking that one now would put the level's start on whichever frame the thread happened to
    // reach. While one waits, the thread is held and cannot file another.
    PreloadManagerOperation* const waitingAtStart = m_Waiting.load(std::memory_order_seq_cst);
    // These two generations give the loading thread a moment before the main thread takes its share.
    const ShellServices& shell = GetShellServices();
    if (shell.deviceGeneration && PausesBeforeIntegrating(shell.deviceGeneration()))
        Thread::Sleep(0.001);
    StartThreadIfNeeded();
    CallIfSet(GetRenderingServices().uploadQueuedTextures);
    CallIfSet(GetRenderingServices().proceduralIntegrateWhileLoading);
    if (PersistentManager* persistent = GetPersistentManagerPtr())
    {
        // An hour stands for no budget: everything queued is integrated.
        const float budget =
            IsRepeatableIntegration() ? 3600.0f : IntegrationBudgetMilliseconds(m_ThreadPriority) / 1000.0f;
        persistent->IntegrateThreadedObjects(budget);
    }

    PreloadManagerOperation* waiting =
        IsRepeatableIntegration() ? waitingAtStart : m_Waiting.load(std::memory_order_seq_cst);
    if (waiting && (force || waiting->GetAllowSceneActivation()))
    {
        m_Waiting.store(nullptr, std::memory_order_seq_cst);
        waiting->IntegrateMainThread();
        m_IntegratedSemaphore->Signal();
        // The thread files the operation as finished after the signal; a repeatable run waits for that, so
        // the completion is delivered this frame and not on whichever frame the thread happens to reach.
        if (IsRepeatableIntegration())
            WaitForLoadingThreadToSettle(kRepeatableSettleSeconds);
    }
    DeliverCompletions();
    ReleaseDeferredAsyncOperations();
}

void PreloadManager::DeliverCompletions()
{
    std::vector<PreloadManagerOperation*> finished;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        finished.swap(m_Finished);
    }
    for (PreloadManagerOperation* operation : finished)
    {
        operation->InvokeObjectCallback();
        operation->Release();
    }
}

void PreloadManager::UpdateFrame()
{
    bool mustComplete = false;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        for (PreloadManagerOperation* operation : m_Queue)
            mustComplete = mustComplete || operation->MustCompleteThisFrame();
        if (m_Current)
            mustComplete = mustComplete || m_Current->MustCompleteThisFrame();
    }
    if (mustComplete)
        WaitForAll();
    else
        IntegrateStep(false);
}

void PreloadManager::WaitForAll()
{
    bool reportedStall = false;
    while (HasPendingWork())
    {
        // A must-finish wait cannot wait for a script to allow the activation: it would never come, as
        // no frame runs meanwhile. The held-back operation is integrated anyway.
        PreloadManagerOperation* waiting = m_Waiting.load(std::memory_order_seq_cst);
        const bool stalled = waiting && !waiting->GetAllowSceneActivation();
        if (stalled && !reportedStall)
        {
            NORVO_WARNING("A load that must finish now waits on an operation whose scene activation is not "
                          "allowed; activating it.");
            reportedStall = true;
        }
        IntegrateStep(stalled);
        if (!IntegrationPending())
            SleepForPreloadWait();
    }
}

void PreloadManager::WaitForLoadingThreadToSettle(double limitSeconds)
{
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < limitSeconds)
    {
        if (!m_Thread.IsRunning() || m_Waiting.load(std::memory_order_seq_cst))
            return;
        // Inside its work an operation can wait for the main thread to integrate what it read.
        PersistentManager* persistent = GetPersistentManagerPtr();
        if (persistent && persistent->WaitsForIntegration())
            return;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            if (m_Queue.empty() && !m_Current)
                return;
        }
        SleepForPreloadWait();
    }
}

bool PreloadManager::HasPendingWork()
{
    if (!m_ProcessingMutex.TryLock())
        return true;
    m_ProcessingMutex.Unlock();
    Mutex::AutoLock lock(m_QueueMutex);
    return m_Current != nullptr || !m_Queue.empty();
}

void PreloadManager::LockLoading()
{
    while (!m_ProcessingMutex.TryLock())
    {
        IntegrateStep(false);
        Thread::Sleep(0.004);
    }
}

void PreloadManager::UnlockLoading()
{
    m_ProcessingMutex.Unlock();
}

void PreloadManager::SetThreadPriority(int priority)
{
    if (!m_Thread.IsRunning() || priority == m_ThreadPriority)
        return;
    m_ThreadPriority = priority;
    m_Thread.SetPriority(static_cast<ThreadPriority>(priority));
}

void PreloadManager::WaitWhileThreadRuns(double limitSeconds)
{
    // The poll keeps its period while the thread still works, but a thread that has left its loop
    // (the usual case once the work semaphore is posted) is joined at once.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (m_Thread.IsRunning() && std::chrono::steady_clock::now() < until)
        Thread::Sleep(kStopPollSliceSeconds);
}

void PreloadManager::StopThread()
{
    m_QuitRequested.store(true, std::memory_order_release);
    while (m_Thread.IsRunning())
    {
        IntegrateStep(true);
        {
            Mutex::AutoLock lock(m_QueueMutex);
            m_WorkSemaphore->Signal();
        }
        WaitWhileThreadRuns(kStopPollSeconds);
    }
    m_Thread.WaitForExit(false);
    DeliverCompletions();

    std::vector<PreloadManagerOperation*> cancelled;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        cancelled.swap(m_Queue);
        for (PreloadManagerOperation* operation : m_Finished)
            cancelled.push_back(operation);
        m_Finished.clear();
    }
    // Outside the lock: a clean-up callback may queue or query.
    for (PreloadManagerOperation* operation : cancelled)
    {
        operation->CancelObjectCallback();
        operation->Release();
    }
    ReleaseDeferredAsyncOperations();
    m_ScriptingDomain = nullptr;
}

PreloadManager& GetPreloadManager()
{
    if (!s_PreloadManager)
        s_PreloadManager = new PreloadManager();
    return *s_PreloadManager;
}

PreloadManager* GetPreloadManagerPtr()
{
    return s_PreloadManager;
}

void StopPreloadManager()
{
    if (s_PreloadManager)
        s_PreloadManager->StopThread();
}

void DestroyPreloadManager()
{
    delete s_PreloadManager;
    s_PreloadManager = nullptr;
}

void UpdatePreloadManagerFrame()
{
    if (s_PreloadManager)
        s_PreloadManager->UpdateFrame();
}
