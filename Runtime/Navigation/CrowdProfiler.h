#pragma once
// The crowd's profiler as the navigation manager hands it over: timers are switched on, and cost
// nothing (the crowd asks before each timer call). Owned by the navigation manager.
#include "Runtime/Navigation/Crowd/CrowdTypes.h"

class CrowdProfiler : public dtContext
{
  public:
    bool timerEnabled() const override { return m_TimersEnabled; }
    void startTimer(int) override {}
    void stopTimer(int) override {}
    // -1: no timer keeps a time.
    int accumulatedTime(int) const { return -1; }

  private:
    bool m_LogEnabled = true; // never read by the navigation code
    bool m_TimersEnabled = true;
};
