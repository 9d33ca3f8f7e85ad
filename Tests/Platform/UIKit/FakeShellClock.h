#pragma once
// A clock that moves only when told: sleeping jumps to the deadline, and work "takes" the time a
// test adds. Records every sleep's deadline.
#include <vector>

#include "Platform/UIKit/ShellClock.h"

class FakeShellClock : public ShellClock
{
  public:
    double NowSeconds() override { return now; }
    void SleepUntil(double deadline) override
    {
        deadlines.push_back(deadline);
        if (deadline > now)
            now = deadline;
    }
    double now = 100.0;
    std::vector<double> deadlines;
};
