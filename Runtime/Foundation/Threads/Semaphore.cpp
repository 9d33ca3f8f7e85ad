/*
 * Wraps an unnamed POSIX semaphore and logs failing calls; callers get no result back.
 */
#include "Runtime/Foundation/Threads/Semaphore.h"

#include <cerrno>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

// The error arrives as an argument, so errno is read before formatting or logging can overwrite
// it.
static void ReportSemaphoreError(const char* verb, int error)
{
    NORVO_ERROR(Format("Failed to %s a semaphore (errno:%d)\n", verb, error));
}

Semaphore::Semaphore()
{
    // The first 0 keeps the semaphore within this process, the second is the starting count.
    if (sem_init(&m_Handle, 0, 0) != 0)
        ReportSemaphoreError("open", errno);
}

Semaphore::~Semaphore()
{
    if (sem_destroy(&m_Handle) != 0)
        ReportSemaphoreError("close", errno);
}

void Semaphore::WaitForSignal()
{
    // A signal delivered to the thread interrupts the wait without a post; wait again.
    while (sem_wait(&m_Handle) != 0)
    {
        if (errno != EINTR)
        {
            ReportSemaphoreError("wait on", errno);
            return;
        }
    }
}

void Semaphore::Signal()
{
    // A post with nobody waiting is kept in the count, and the next wait returns at once.
    if (sem_post(&m_Handle) != 0)
        ReportSemaphoreError("post to", errno);
}
