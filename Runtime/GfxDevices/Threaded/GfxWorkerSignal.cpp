/*
 * Counts signals under one mutex and lets waiters sleep until a count or a break arrives.
 */
#include "Runtime/GfxDevices/Threaded/GfxWorkerSignal.h"

void GfxWorkerSignal::Signal()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Count;
    m_Changed.notify_one();
}

bool GfxWorkerSignal::Wait()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Count > 0 || m_Broken; });
    // Counts left at a break are still handed out: with m_Count 2, two waits return true and the
    // third false.
    if (m_Count == 0)
        return false;
    --m_Count;
    return true;
}

void GfxWorkerSignal::Break()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Broken = true;
    m_Changed.notify_all();
}

bool GfxWorkerSignal::IsBroken() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Broken;
}
