/*
 * Completes command buffers on one background thread, in the order they were enqueued. Enqueue
 * appends to a queue and wakes the loop in Run, which takes one buffer at a time, completes it
 * with the mutex released and then signals the waiters in Drain. One mutex guards the queue and
 * the held, busy and stopping flags, and the free functions at the end all reach a single instance
 * built on first use.
 */
#include "Platform/Metal/MetalCompletionThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "Platform/Metal/MetalCommands.h"

namespace
{
class CompletionThread
{
  public:
    ~CompletionThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stopping = true;
            m_Held = false;
        }
        m_Wake.notify_all();
        if (m_Thread.joinable())
            m_Thread.join();
    }

    void Enqueue(std::shared_ptr<MTLCommandBuffer> commands)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Queue.push_back(std::move(commands));
            if (!m_Thread.joinable())
                m_Thread = std::thread([this] { Run(); });
        }
        m_Wake.notify_all();
    }

    void SetHeld(bool held)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Held = held;
        }
        m_Wake.notify_all();
    }

    void Drain()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        // The queue is already empty while its last buffer is still completing, so the busy flag
        // is needed too. A handler must not call this, since it would wait for itself.
        m_Idle.wait(lock, [this] { return m_Queue.empty() && !m_Busy; });
    }

  private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;)
        {
            m_Wake.wait(lock, [this] { return m_Stopping || (!m_Held && !m_Queue.empty()); });
            // Stopping alone does not end the loop: with two buffers queued at exit, both complete
            // before the destructor's join returns.
            if (m_Queue.empty() && m_Stopping)
                return;
            std::shared_ptr<MTLCommandBuffer> next = std::move(m_Queue.front());
            m_Queue.pop_front();
            m_Busy = true;
            // Released so that Enqueue can run meanwhile, even when called from this thread by a
            // handler.
            lock.unlock();
            next->Complete();
            // Drops the queue's reference before Drain can see the thread as idle.
            next.reset();
            lock.lock();
            m_Busy = false;
            m_Idle.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::shared_ptr<MTLCommandBuffer>> m_Queue;
    std::thread m_Thread;
    bool m_Held = false;
    bool m_Busy = false;
    bool m_Stopping = false;
};

CompletionThread& Thread()
{
    static CompletionThread s_Thread;
    return s_Thread;
}
} // namespace

namespace MetalCompletionThread
{
void Enqueue(std::shared_ptr<MTLCommandBuffer> commands)
{
    Thread().Enqueue(std::move(commands));
}

void Hold()
{
    Thread().SetHeld(true);
}

void Release()
{
    Thread().SetHeld(false);
}

void Drain()
{
    Thread().Drain();
}
} // namespace MetalCompletionThread
