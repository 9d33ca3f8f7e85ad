#pragma once
// Scoped hold of an allocator's lock (a Mutex or an AllocatorSpinLock) for its short bookkeeping
// sections. While the process has a single thread the lock is skipped: the C library's flag turns
// false inside pthread_create, before a second thread exists, so every section that can overlap
// another thread is locked. Sections must not start threads.
#include <sys/single_threaded.h>

template <class Lockable> class AllocatorLock
{
  public:
    explicit AllocatorLock(Lockable& lock) : m_Lock(__libc_single_threaded ? nullptr : &lock)
    {
        if (m_Lock)
            m_Lock->Lock();
    }
    ~AllocatorLock()
    {
        if (m_Lock)
            m_Lock->Unlock();
    }
    AllocatorLock(const AllocatorLock&) = delete;
    AllocatorLock& operator=(const AllocatorLock&) = delete;

  private:
    Lockable* m_Lock;
};
