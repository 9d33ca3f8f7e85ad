#include "Runtime/Foundation/Threads/Semaphore.h"

#include <cerrno>

Semaphore::Semaphore() { sem_init(&m_Handle, 0, 0); }
Semaphore::~Semaphore() { sem_destroy(&m_Handle); }

void Semaphore::WaitForSignal()
{
    while (sem_wait(&m_Handle) != 0 && errno == EINTR)
    {
    }
}

void Semaphore::Signal() { sem_post(&m_Handle); }
