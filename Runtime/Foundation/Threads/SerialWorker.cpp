/*
 * Callers queue functions under the mutex, and one thread takes them from the front and runs each
 * with the mutex released, so that work may itself call Post. One condition wakes the thread, the
 * other tells Drain that the queue has run dry.
 */
#include "Runtime/Foundation/Threads/SerialWorker.h"

// m_Thread is declared last, so the mutex, conditions and flags exist before Run starts using
// them.
SerialWorker::SerialWorker() : m_Thread([this] { Run(); }) {}

SerialWorker::~SerialWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void SerialWorker::Post(std::function<void()> work)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Work.push_back(std::move(work));
    }
    m_Wake.notify_one();
}

void SerialWorker::Drain()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Work.empty() && !m_Running; });
}

void SerialWorker::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Wake.wait(lock, [this] { return m_Stopping || !m_Work.empty(); });
        // Stopping ends the loop only once the queue is empty.
        if (m_Work.empty())
            return;
        std::function<void()> work = std::move(m_Work.front());
        m_Work.pop_front();
        // Marks the item that has left the queue but not finished; without it Drain could return
        // while it still runs.
        m_Running = true;
        lock.unlock();
        work();
        lock.lock();
        m_Running = false;
        if (m_Work.empty())
            m_Idle.notify_all();
    }
}
