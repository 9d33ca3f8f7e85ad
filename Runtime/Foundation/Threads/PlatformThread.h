#pragma once
// The pthread side of an engine Thread: creation with a stack size, priority mapping and join.
// Used only by Thread.
#include <cstddef>
#include <ctime>
#include <pthread.h>

class Thread;

enum ThreadPriority : int
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighPriority = 4,
};

class PlatformThread
{
  public:
    // Starts Thread::ThreadEntry on a new pthread; false (reported) when the system refuses.
    bool Create(Thread* thread, size_t stackSize, int processor);
    // Joins and clears the handle. Joining from the thread itself is reported; the thread is then
    // detached so its resources are still given back when it ends.
    void Join(const char* name);
    void UpdatePriority(ThreadPriority priority);
    bool HasHandle() const { return m_Thread != 0; }
    pthread_t GetHandle() const { return m_Thread; }

    // The scheduling priority a ThreadPriority maps to within a policy's range: high → max,
    // normal → the thread's default, below normal → half way from min to the default, others → min.
    static int ComputeTargetPriority(int priority, int defaultPriority, int minPriority, int maxPriority);
    // Whole seconds (of the value in single precision, rounded down) plus the fraction in whole
    // microseconds.
    static timespec SleepInterval(double seconds);

  private:
    pthread_t m_Thread = 0;
    int m_DefaultPriority = 0;
    int m_Processor = -1;
};
