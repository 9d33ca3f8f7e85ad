#pragma once
// One thread that runs posted work one item after the other, in the order posted (the platform
// stand-ins answer their asynchronous calls on one). Drain waits until everything posted so far has
// run (tests). Post and Drain from any thread; never Drain from posted work.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class SerialWorker
{
  public:
    SerialWorker();
    ~SerialWorker(); // runs what is still queued, then joins
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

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
