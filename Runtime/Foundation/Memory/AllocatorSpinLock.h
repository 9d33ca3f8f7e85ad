#pragma once
// The lock of an allocator's bookkeeping sections, which are a few dozen instructions long and take no
// other lock: a waiting thread spins instead of sleeping in the kernel, and yields its core after a
// while so that a holder that was preempted can finish. Not recursive.
#include <atomic>
#include <sched.h>

class AllocatorSpinLock
{
  public:
    void Lock()
    {
        while (m_Held.exchange(true, std::memory_order_acquire))
            WaitUntilFree();
    }
    void Unlock() { m_Held.store(false, std::memory_order_release); }

  private:
    void WaitUntilFree()
    {
        for (int spins = 0; m_Held.load(std::memory_order_relaxed); ++spins)
        {
            if (spins < 64)
                Pause();
            else
                sched_yield();
        }
    }
    static void Pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    std::atomic<bool> m_Held{false};
};
