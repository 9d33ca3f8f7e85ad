#pragma once
// Thin engine thread over pthreads. Every engine thread runs through Thread::ThreadEntry, which sets up
// and tears down the thread's memory (its temporary allocator) around the entry function.
// A Thread must be joined (WaitForExit) before it is destroyed; it can be run again once joined.
#include <atomic>
#include <cstddef>
#include <pthread.h>

#include "Runtime/Foundation/Threads/PlatformThread.h"

class Thread
{
  public:
    typedef void* (*EntryFunction)(void* userData);

    Thread();
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // stackSize in bytes, 0 = system default; processor -1 = any (ignored on this platform).
    void Run(EntryFunction entry, void* userData, size_t stackSize = 0, int processor = -1);
    // Joins; with signalQuit the quit flag is raised first so the entry function can notice it.
    void WaitForExit(bool signalQuit = true);
    // True from Run until the entry function returns or the thread is joined.
    bool IsRunning() const { return m_Running.load(std::memory_order_acquire); }
    bool IsQuitSignaled() const { return m_QuitRequested.load(std::memory_order_acquire); }
    // Applied at once while running; otherwise kept for the next Run.
    void SetPriority(ThreadPriority priority);
    ThreadPriority GetPriority() const { return m_Priority; }
    // Not owned; must outlive the thread. Also becomes the system thread name (first 15 chars).
    void SetName(const char* name);
    const char* GetName() const { return m_Name.load(std::memory_order_acquire); }

    static void Sleep(double seconds);
    static pthread_t GetCurrentThreadID();

  private:
    friend class PlatformThread;
    static void* ThreadEntry(void* thread);

    PlatformThread m_Platform;
    void* m_UserData = nullptr;
    EntryFunction m_Entry = nullptr;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_QuitRequested{false};
    ThreadPriority m_Priority = kNormalPriority;
    std::atomic<const char*> m_Name{nullptr};
};
