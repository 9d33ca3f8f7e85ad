#pragma once
// The display's frame tick: fires its callback on a 60 Hz grid divided by the frame interval. Pacing
// is by deadline, never by a fixed sleep: tick k of an interval starts at anchor + k * interval / 60 s,
// so time spent inside a tick does not shift later ticks, and a tick that overruns its slot drops the
// slots it missed instead of pushing every later tick back.
//
//     DisplayLink link(clock, &Tick, controller);
//     link.SetFrameInterval(2); // 30 ticks a second
//     while (running) link.WaitAndFire();
//
// Main thread only. The clock is not owned and must outlive the link.
class ShellClock;

class DisplayLink
{
  public:
    typedef void (*Callback)(void* context);
    static constexpr double kRefreshRate = 60.0;

    DisplayLink(ShellClock& clock, Callback callback, void* context);

    // Values below 1 are taken as 1. The new period starts from the next deadline already due.
    void SetFrameInterval(int interval);
    int GetFrameInterval() const { return m_Interval; }
    double GetPeriodSeconds() const { return m_Interval / kRefreshRate; }

    // Waits for the next deadline, fires the callback once and plans the next deadline.
    void WaitAndFire();
    // The start time of the last tick (its deadline), in the clock's seconds.
    double GetLastTickDeadline() const { return m_LastDeadline; }

  private:
    ShellClock& m_Clock;
    Callback m_Callback;
    void* m_Context;
    int m_Interval = 1;
    double m_Anchor = 0.0;
    long long m_Index = 0; // of the next tick, counted from the anchor
    double m_LastDeadline = 0.0;
};
