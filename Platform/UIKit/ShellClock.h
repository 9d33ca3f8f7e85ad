#pragma once
// The clock the display link paces frames on: seconds on a monotonic time line, and a wait until a
// point of it. The real one reads CLOCK_MONOTONIC; tests pass a fake that advances when it sleeps.
class ShellClock
{
  public:
    virtual ~ShellClock() = default;
    virtual double NowSeconds() = 0;
    // Returns at or after `deadline`; at once when it has passed.
    virtual void SleepUntil(double deadline) = 0;
};

// CLOCK_MONOTONIC. A wait sleeps to shortly before its deadline and spins from there until the
// deadline: the kernel wakes a sleeper late by a delay of the machine's, which the margin absorbs. The
// margin follows the lateness of recent wake-ups, at most kMaxSpinSeconds, so the spinning costs under
// 3% of a core at 60 waits a second. One clock belongs to one thread: its first wait asks the kernel to
// wake that thread at its deadlines without slack and to let it preempt busy threads on a wake-up.
class MonotonicShellClock : public ShellClock
{
  public:
    static constexpr double kMinSpinSeconds = 0.00005;
    static constexpr double kMaxSpinSeconds = 0.0004;

    double NowSeconds() override;
    void SleepUntil(double deadline) override;
    double GetSpinSeconds() const { return m_SpinSeconds; }

  private:
    double m_SpinSeconds = kMinSpinSeconds;
    bool m_ThreadPrepared = false;
    // Running mean of how late the sleeping part of a wait woke up, in seconds.
    double m_WakeLateness = 0.0;
};

// A plain absolute sleep on CLOCK_MONOTONIC, resumed after signals; no yielding.
void SleepUntilMonotonicSeconds(double deadline);
