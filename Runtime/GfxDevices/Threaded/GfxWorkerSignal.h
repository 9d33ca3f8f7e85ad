#pragma once
// The counting semaphore the client waits on for the worker's replies and presents. Each Signal
// answers exactly one Wait. Once broken (the worker stopped for good) every wait returns at once,
// so a client never waits for a worker that will not answer.
#include <condition_variable>
#include <cstdint>
#include <mutex>

class GfxWorkerSignal
{
  public:
    void Signal();
    // False when the signal is broken.
    bool Wait();
    void Break();
    bool IsBroken() const;

  private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    uint32_t m_Count = 0;
    bool m_Broken = false;
};
