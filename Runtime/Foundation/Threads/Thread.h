#pragma once
// Thin engine thread over pthreads. Every engine thread runs through Thread::ThreadEntry, which sets up
// and tears down the thread's memory (its temporary allocator) around the entry function.
#include <pthread.h>

enum ThreadPriority : int
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighPriority = 4,
};

class Thread
{
public:
    typedef void* (*EntryFunction)(void* userData);

    Thread();
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // stackSize 0 = system default; processor -1 = any.
    void Run(EntryFunction entry, void* userData, unsigned stackSize = 0, int processor = -1);
    // Joins; with signalQuit the quit flag is raised first so the entry function can notice it.
    void WaitForExit(bool signalQuit = true);
    bool IsRunning() const;
    bool IsQuitSignaled() const;
    void SetPriority(ThreadPriority priority);
    ThreadPriority GetPriority() const { return m_Priority; }
    // Not owned; must outlive the thread. Also becomes the system thread name (15 chars).
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    static void Sleep(double seconds);
    static pthread_t GetCurrentThreadID();

private:
    static void* ThreadEntry(void* thread);
    void UpdatePriority();

    pthread_t m_Handle = 0;
    int m_DefaultPriority = 0;
    int m_Processor = -1;
    void* m_UserData = nullptr;
    EntryFunction m_Entry = nullptr;
    volatile bool m_Running = false;
    volatile bool m_QuitRequested = false;
    ThreadPriority m_Priority = kNormalPriority;
    const char* m_Name = nullptr;
};
