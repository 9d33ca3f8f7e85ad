#pragma once
// The thread on which the local cloud runs its asynchronous calls, one after the other in the order
// they were posted. Drain waits until everything posted so far has run (tests). Post and Drain from
// any thread; never Drain from posted work.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CloudWorker
{
  public:
    CloudWorker();
    ~CloudWorker(); // runs what is still queued, then joins
    CloudWorker(const CloudWorker&) = delete;
    CloudWorker& operator=(const CloudWorker&) = delete;

    void Post(std::function<void()> work);
    void Drain();

  private:
    void Run();

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::function<void()>> m_Work;
    bool m_Running = false;
    bool m_Stopping = false;
    std::thread m_Thread;
};
