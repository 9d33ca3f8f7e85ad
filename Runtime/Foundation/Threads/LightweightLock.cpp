/*
 * Counts the holder and the waiters, so the semaphore is used only under contention.
 */
#include "Runtime/Foundation/Threads/LightweightLock.h"

#include "Runtime/Foundation/Threads/AtomicOps.h"

void LightweightLock::Lock()
{
    if (OSAtomicAdd32Barrier(1, &m_Counter) != 1)
        m_Semaphore.WaitForSignal();
}

void LightweightLock::Unlock()
{
    // From 2 the result is 1: a waiter remains, and the post wakes it as the new holder.
    if (OSAtomicAdd32Barrier(-1, &m_Counter) != 0)
        m_Semaphore.Signal();
}
