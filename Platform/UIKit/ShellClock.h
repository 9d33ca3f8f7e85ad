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

class MonotonicShellClock : public ShellClock
{
  public:
    double NowSeconds() override;
    void SleepUntil(double deadline) override;
};
