#pragma once
// Recursive mutex: the same thread may lock it again. Every engine mutex is recursive.
#include <pthread.h>

class Mutex
{
  public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    bool TryLock();
    // True when another thread holds it; the owning thread gets false (it can take it again).
    bool IsLocked();

    class AutoLock
    {
      public:
        explicit AutoLock(Mutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
        ~AutoLock() { m_Mutex.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

      private:
        Mutex& m_Mutex;
    };

  private:
    [[maybe_unused]] int m_Unused = 0; // leading word of the original layout; nothing reads it
    pthread_mutex_t m_Handle;
};
