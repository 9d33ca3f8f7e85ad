/*
 * Starts, re-prioritises and joins the pthread behind a Thread. Create stores the handle and reads
 * the priority the system gave the thread; UpdatePriority later maps engine priorities around that
 * default, within the range of the policy in force. A zero handle means there is no thread, and
 * UpdatePriority and Join then return without effect.
 */
#include "Runtime/Foundation/Threads/PlatformThread.h"

#include <cerrno>
#include <cmath>
#include <sched.h>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/Thread.h"

bool PlatformThread::Create(Thread* thread, size_t stackSize, int processor)
{
    m_DefaultPriority = 0;
    m_Processor = processor;

    pthread_attr_t attr;
    pthread_attr_t* attrToUse = nullptr;
    // For size 0 the attribute object is never initialised and null is passed, which selects the
    // system defaults; that is also why it is destroyed only when it was used.
    if (stackSize != 0)
    {
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, stackSize);
        attrToUse = &attr;
    }
    pthread_t handle;
    int result = pthread_create(&handle, attrToUse, &Thread::ThreadEntry, thread);
    if (attrToUse)
        pthread_attr_destroy(attrToUse);
    if (result != 0)
    {
        // pthread_create returns its error code and does not set errno, so the result itself is
        // reported.
        const char* name = thread->GetName();
        ReportLogMessage(Format("Failed to create thread '%s' (errno:%d)", name ? name : "", result), 0, "", __LINE__,
                         kLogModeError);
        m_Thread = 0;
        return false;
    }
    m_Thread = handle;

    int policy;
    sched_param param;
    // If the query fails, the default priority stays at the 0 set above.
    if (pthread_getschedparam(m_Thread, &policy, &param) == 0)
        m_DefaultPriority = param.sched_priority;

    // Normal priority maps to the default the new thread already has, so only other values need a
    // call.
    if (thread->m_Priority != kNormalPriority)
        UpdatePriority(thread->m_Priority);
    return true;
}

int PlatformThread::ComputeTargetPriority(int priority, int defaultPriority, int minPriority, int maxPriority)
{
    switch (priority)
    {
    case kHighPriority:
        return maxPriority;
    case kNormalPriority:
        return defaultPriority;
    case kBelowNormalPriority:
        // With a range of 1 to 99 and a default of 50 this gives 1 + 49 / 2 = 25. Where minimum,
        // maximum and default are all 0, as under the usual Linux policy, every priority maps to 0
        // and UpdatePriority finds nothing to change.
        return minPriority + (defaultPriority - minPriority) / 2;
    default:
        return minPriority;
    }
}

void PlatformThread::UpdatePriority(ThreadPriority priority)
{
    if (!m_Thread)
        return;
    int policy;
    sched_param param;
    if (pthread_getschedparam(m_Thread, &policy, &param) != 0)
    {
        // Without the current policy there is nothing sound to set.
        NORVO_ERROR("pthread_getschedparam(m_Thread, &policy, &param)");
        return;
    }
    const int minPriority = sched_get_priority_min(policy);
    const int maxPriority = sched_get_priority_max(policy);
    const int target = ComputeTargetPriority(priority, m_DefaultPriority, minPriority, maxPriority);
    if (target != param.sched_priority)
    {
        param.sched_priority = target;
        if (pthread_setschedparam(m_Thread, policy, &param) != 0)
            NORVO_ERROR("pthread_setschedparam(m_Thread, policy, &param)");
    }
}

void PlatformThread::Join(const char* name)
{
    // The handle is tested first, so that a zero handle is not passed to pthread_equal.
    const bool joiningItself = m_Thread && pthread_equal(m_Thread, pthread_self());
    if (joiningItself)
        NORVO_ERROR(Format("***Thread '%s' tried to join itself!***", name ? name : ""));
    if (!m_Thread)
        return;
    // A self-join can only fail with EDEADLK; the thread is detached instead, so that its resources
    // are still given back when it ends.
    int result = joiningItself ? EDEADLK : pthread_join(m_Thread, nullptr);
    if (result != 0)
        NORVO_ERROR(Format("Error joining threads: %d", result));
    if (joiningItself)
        pthread_detach(m_Thread);
    // Cleared even when the join failed, so a second Join returns early and does not use the old
    // handle again.
    m_Thread = 0;
}

timespec PlatformThread::SleepInterval(double seconds)
{
    timespec interval;
    const double wholeSeconds = std::floor((float)seconds);
    // For 2.75 seconds the whole part is 2 and this is 750000, which becomes 750000000
    // nanoseconds.
    const long microseconds = (long)((seconds - wholeSeconds) * 1000000.0);
    interval.tv_sec = (time_t)wholeSeconds;
    interval.tv_nsec = microseconds * 1000;
    return interval;
}
