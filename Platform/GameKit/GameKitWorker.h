#pragma once
// The thread on which the local Game Center runs its completion handlers, one after the other in
// the order they were posted. Drain waits until everything posted so far has run (tests).
// Post and Drain from any thread; never Drain from a handler.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class GameKitWorker
{
  public:
    GameKitWorker();
    ~GameKitWorker(); // runs what is still queued, then joins
    GameKitWorker(const GameKitWorker&) = delete;
    GameKitWorker& operator=(const GameKitWorker&) = delete;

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
