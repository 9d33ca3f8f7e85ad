#pragma once
// A counter plus a semaphore: no system call while uncontended. Not recursive.
#include <atomic>
#include <cstdint>

#include "Runtime/Foundation/Threads/Semaphore.h"

class LightweightLock
{
  public:
    LightweightLock() = default;
    LightweightLock(const LightweightLock&) = delete;
    LightweightLock& operator=(const LightweightLock&) = delete;

    void Lock();
    void Unlock();

  private:
    std::atomic<int32_t> m_Counter{0}; // 0 when free; above 1 counts the waiters
    Semaphore m_Semaphore;
};
