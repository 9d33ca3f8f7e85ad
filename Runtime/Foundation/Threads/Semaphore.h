#pragma once
// Counting semaphore, initial count 0. Failing system calls report
// "Failed to %s a semaphore (errno:%d)\n" and the operation carries on as if it had worked.
#include <semaphore.h>

class Semaphore
{
  public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void WaitForSignal();
    void Signal();

  private:
    sem_t m_Handle;
};
