/*
 * Keeps one thread id in an atomic and compares the calling thread with it.
 */
#include "Runtime/Foundation/Threads/MainThread.h"

#include <atomic>

static std::atomic<pthread_t> s_MainThreadID{pthread_self()};

void SetMainThreadID()
{
    s_MainThreadID.store(pthread_self(), std::memory_order_release);
}
pthread_t GetMainThreadID()
{
    return s_MainThreadID.load(std::memory_order_acquire);
}
bool IsMainThread()
{
    return pthread_equal(pthread_self(), GetMainThreadID()) != 0;
}
