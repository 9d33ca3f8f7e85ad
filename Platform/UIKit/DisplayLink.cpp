#include "Platform/UIKit/DisplayLink.h"

#include <cmath>

#include "Platform/UIKit/ShellClock.h"

DisplayLink::DisplayLink(ShellClock& clock, Callback callback, void* context)
    : m_Clock(clock), m_Callback(callback), m_Context(context), m_Anchor(clock.NowSeconds())
{
}

void DisplayLink::SetFrameInterval(int interval)
{
    if (interval < 1)
        interval = 1;
    if (interval == m_Interval)
        return;
    // Re-anchor at the deadline already planned, so the change keeps to the 60 Hz grid.
    m_Anchor += m_Index * GetPeriodSeconds();
    m_Index = 0;
    m_Interval = interval;
}

void DisplayLink::WaitAndFire()
{
    const double period = GetPeriodSeconds();
    double deadline = m_Anchor + m_Index * period;
    m_Clock.SleepUntil(deadline);
    m_LastDeadline = deadline;
    ++m_Index;
    m_Callback(m_Context);

    // A tick that ran past later slots skips them: the next one is the first slot still ahead.
    const double now = m_Clock.NowSeconds();
    deadline = m_Anchor + m_Index * period;
    if (now > deadline)
        m_Index = static_cast<long long>(std::floor((now - m_Anchor) / period)) + 1;
}
