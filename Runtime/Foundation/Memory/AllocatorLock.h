#pragma once
// Scoped hold of an allocator's mutex for its short bookkeeping sections. While the process has a
// single thread the lock is skipped: the C library's flag turns false inside pthread_create, before
// a second thread exists, so every section that can overlap another thread is locked. Sections
// must not start threads.
#include <sys/single_threaded.h>

#include "Runtime/Foundation/Threads/Mutex.h"

class AllocatorLock
{
  public:
    explicit AllocatorLock(Mutex& mutex) : m_Mutex(__libc_single_threaded ? nullptr : &mutex)
    {
        if (m_Mutex)
            m_Mutex->Lock();
    }
    ~AllocatorLock()
    {
        if (m_Mutex)
            m_Mutex->Unlock();
    }
    AllocatorLock(const AllocatorLock&) = delete;
    AllocatorLock& operator=(const AllocatorLock&) = delete;

  private:
    Mutex* m_Mutex;
};
