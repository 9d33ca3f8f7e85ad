#include "Runtime/Foundation/Threads/Thread.h"

#include "Runtime/Foundation/Memory/MemoryManager.h"

#include <cstring>

Thread::Thread() = default;
Thread::~Thread() = default;

// pthread names hold at most 15 characters.
static void SetSystemThreadName(pthread_t handle, const char* name)
{
    char shortName[16];
    strncpy(shortName, name, sizeof(shortName) - 1);
    shortName[sizeof(shortName) - 1] = '\0';
    pthread_setname_np(handle, shortName);
}

void Thread::Run(EntryFunction entry, void* userData, size_t stackSize, int processor)
{
    m_QuitRequested.store(false, std::memory_order_release);
    m_Entry = entry;
    m_UserData = userData;
    m_Running.store(true, std::memory_order_seq_cst);
    if (!m_Platform.Create(this, stackSize, processor))
        m_Running.store(false, std::memory_order_seq_cst);
}

void Thread::WaitForExit(bool signalQuit)
{
    if (IsRunning() && signalQuit)
        m_QuitRequested.store(true, std::memory_order_seq_cst);
    m_Platform.Join(GetName());
    m_Running.store(false, std::memory_order_seq_cst);
}

void Thread::SetPriority(ThreadPriority priority)
{
    if (priority == m_Priority)
        return;
    m_Priority = priority;
    if (IsRunning())
        m_Platform.UpdatePriority(priority);
}

void Thread::SetName(const char* name)
{
    m_Name.store(name, std::memory_order_release);
    // A running thread is renamed at once; a new one names itself in ThreadEntry.
    if (name && IsRunning() && m_Platform.HasHandle())
        SetSystemThreadName(m_Platform.GetHandle(), name);
}

void Thread::Sleep(double seconds)
{
    timespec interval = PlatformThread::SleepInterval(seconds);
    nanosleep(&interval, nullptr);
}

pthread_t Thread::GetCurrentThreadID()
{
    return pthread_self();
}

void* Thread::ThreadEntry(void* arg)
{
    Thread* thread = static_cast<Thread*>(arg);
    GetMemoryManager().ThreadInitialize(0);
    if (const char* name = thread->GetName())
        SetSystemThreadName(pthread_self(), name);
    // Processor affinity and the second start-up step have nothing to do on this platform.

    void* result = thread->m_Entry(thread->m_UserData);

    // Nothing of the Thread is touched after this: its owner may destroy it once it sees the flag.
    thread->m_Running.store(false, std::memory_order_seq_cst);
    GetMemoryManager().ThreadCleanup();
    return result;
}
