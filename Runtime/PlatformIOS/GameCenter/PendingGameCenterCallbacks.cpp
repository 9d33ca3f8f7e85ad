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
    // Nothing runs under the lock: the work and the oldest callback are taken out first, so scripts
    // they call may report, queue or hand over again, and completions on other threads never wait for
    // scripts. What is handed over or queued meanwhile waits for the next frame.
    std::vector<std::function<void()>> work;
    Pending oldest{nullptr, kNoArgument};
    bool hasOldest = false;
    {
        Mutex::AutoLock lock(m_Mutex);
        work.swap(m_HandedOver);
    }
    for (std::function<void()>& item : work)
        item();
    {
        Mutex::AutoLock lock(m_Mutex);
        if (!m_Queued.empty())
        {
            oldest = m_Queued.front();
            m_Queued.pop_front();
            hasOldest = true;
        }
    }
    if (!hasOldest || oldest.method == nullptr)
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
