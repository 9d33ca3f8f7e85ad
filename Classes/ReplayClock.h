#pragma once
// The clock of a replay (--replay): time that passes only when the shell waits for it. A wait ends at
// once with the clock at its deadline, so the display link fires every tick without sleeping and each
// tick is exactly one period after the one before, however long a frame took to compute. The engine's
// time since start-up reads the same clock, so every frame's delta is one tick and unscaled time
// advances with it. A wait first lets the loading thread finish what it can do alone and the local
// cloud finish the calls it was given, so a load or a cloud sync takes the same frames on a busy machine
// as on an idle one. (The engine's capture frame rate would fix the delta too,
// but it holds unscaled time still, and the game animates its buttons and effects on unscaled time.) One replay clock
// per process; main thread only.
#include <cstdint>

#include "Platform/UIKit/ShellClock.h"

class ReplayClock : public ShellClock
{
  public:
    // The seed of the scripts' random generator.
    static constexpr uint32_t kRandomSeed = 20260101u;

    ReplayClock();
    ~ReplayClock() override;
    double NowSeconds() override { return m_Now; }
    void SleepUntil(double deadline) override;

    // Seeds the scripts' generator and makes the engine's time since start-up read this clock.
    void Install();

  private:
    static double EngineSeconds();
    double m_Now = 0.0;
};
