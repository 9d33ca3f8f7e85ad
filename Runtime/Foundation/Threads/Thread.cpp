#include "Runtime/Foundation/Threads/Thread.h"

#include <atomic>
#include <cmath>
#include <ctime>

Thread::Thread() = default;
Thread::~Thread() = default;

void Thread::Run(EntryFunction entry, void* userData, unsigned stackSize, int processor)
{
    m_QuitRequested = false;
    m_Entry = entry;
    m_UserData = userData;
    m_Processor = processor;
    m_Running = true;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    if (stackSize)
        pthread_attr_setstacksize(&attr, stackSize);
    pthread_create(&m_Handle, &attr, &Thread::ThreadEntry, this);
    pthread_attr_destroy(&attr);
}

void Thread::WaitForExit(bool signalQuit)
{
    if (m_Running && signalQuit)
        m_QuitRequested = true;
    if (m_Handle)
        pthread_join(m_Handle, nullptr);
    m_Handle = 0;
    m_Running = false;
}

bool Thread::IsRunning() const { return m_Running; }
bool Thread::IsQuitSignaled() const { return m_QuitRequested; }
void Thread::SetPriority(ThreadPriority priority) { m_Priority = priority; }
void Thread::UpdatePriority() {}

void Thread::Sleep(double seconds)
{
    timespec ts;
    ts.tv_sec = (time_t)std::floor((float)seconds);
    ts.tv_nsec = (long)((seconds - ts.tv_sec) * 1000000.0) * 1000;
    nanosleep(&ts, nullptr);
}

pthread_t Thread::GetCurrentThreadID() { return pthread_self(); }

void* Thread::ThreadEntry(void* arg)
{
    Thread* thread = static_cast<Thread*>(arg);
    void* result = thread->m_Entry(thread->m_UserData);
    thread->m_Running = false;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return result;
}
