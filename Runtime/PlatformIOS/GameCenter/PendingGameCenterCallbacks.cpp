#include "Runtime/PlatformIOS/GameCenter/PendingGameCenterCallbacks.h"

#include "Runtime/PlatformIOS/GameCenter/GameCenterManagedCalls.h"

void PendingGameCenterCallbacks::QueueGameCenterCallback(const char* method, int value)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Queued.push_back(Pending{method, value});
}

void PendingGameCenterCallbacks::QueueGameCenterCallbackNoArgument(const char* method)
{
    QueueGameCenterCallback(method, kNoArgument);
}

void PendingGameCenterCallbacks::HandOver(std::function<void()> work)
{
    Mutex::AutoLock lock(m_Mutex);
    m_HandedOver.push_back(std::move(work));
}

void PendingGameCenterCallbacks::Deliver(GameCenterManagedCalls& managed)
{
    // Handed-over work runs without the lock, so completions on other threads never wait for scripts;
    // work handed over meanwhile waits for the next frame.
    std::vector<std::function<void()>> work;
    {
        Mutex::AutoLock lock(m_Mutex);
        work.swap(m_HandedOver);
    }
    for (std::function<void()>& item : work)
        item();

    Mutex::AutoLock lock(m_Mutex);
    if (m_Queued.empty())
        return;
    Pending oldest = m_Queued.front();
    m_Queued.pop_front();
    if (oldest.method == nullptr)
        return;
    if (oldest.value == kNoArgument)
        managed.Call(oldest.method);
    else
        managed.Call(oldest.method, oldest.value);
}

size_t PendingGameCenterCallbacks::QueuedCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Queued.size();
}

void PendingGameCenterCallbacks::Clear()
{
    Mutex::AutoLock lock(m_Mutex);
    m_Queued.clear();
    m_HandedOver.clear();
}
