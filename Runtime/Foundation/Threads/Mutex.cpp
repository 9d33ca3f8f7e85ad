/*
 * Wraps a pthread mutex whose attributes make it recursive.
 */
#include "Runtime/Foundation/Threads/Mutex.h"

Mutex::Mutex()
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_Handle, &attr);
    // The initialised mutex no longer depends on the attribute object.
    pthread_mutexattr_destroy(&attr);
}

Mutex::~Mutex()
{
    pthread_mutex_destroy(&m_Handle);
}
void Mutex::Lock()
{
    pthread_mutex_lock(&m_Handle);
}
void Mutex::Unlock()
{
    pthread_mutex_unlock(&m_Handle);
}
bool Mutex::TryLock()
{
    return pthread_mutex_trylock(&m_Handle) == 0;
}

bool Mutex::IsLocked()
{
    // Probes by taking the mutex. For the owner this only raises the recursion count, which Unlock
    // lowers again. The answer may be out of date as soon as it is returned.
    if (!TryLock())
        return true;
    Unlock();
    return false;
}
