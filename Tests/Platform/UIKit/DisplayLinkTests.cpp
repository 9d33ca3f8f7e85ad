#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/UIKit/DisplayLink.h"
#include "Tests/Platform/UIKit/FakeShellClock.h"

namespace
{
// Each tick records when it started and then spends the time its table gives it.
struct TickRecorder
{
    FakeShellClock* clock = nullptr;
    std::vector<double> starts;
    std::vector<double> workSeconds; // per tick, repeating; empty: no work
    static void Tick(void* context)
    {
        TickRecorder& self = *static_cast<TickRecorder*>(context);
        self.starts.push_back(self.clock->now);
        if (!self.workSeconds.empty())
            self.clock->now += self.workSeconds[(self.starts.size() - 1) % self.workSeconds.size()];
    }
};

struct Pacing
{
    double meanPeriod;
    double worstLateness; // start after the 60 Hz grid slot the tick belongs to
};

Pacing Measure(const std::vector<double>& starts, double anchor, double period)
{
    double worst = 0.0;
    for (double start : starts)
    {
        const double slot = anchor + std::floor((start - anchor) / period + 1e-9) * period;
        worst = std::max(worst, start - slot);
    }
    return {(starts.back() - starts.front()) / (starts.size() - 1), worst};
}
} // namespace

TEST(DisplayLink, SixHundredFramesAtSixtyKeepTheGridWithUnevenWork)
{
    FakeShellClock clock;
    TickRecorder recorder;
    recorder.clock = &clock;
    // Work from nothing up to a whole period and beyond: a sleep-after-work pacer would drift here.
    recorder.workSeconds = {0.004, 0.012, 0.0166, 0.001, 0.009};
    const double anchor = clock.now;
    DisplayLink link(clock, &TickRecorder::Tick, &recorder);
    for (int i = 0; i < 600; ++i)
        link.WaitAndFire();

    const Pacing pacing = Measure(recorder.starts, anchor, 1.0 / 60.0);
    EXPECT_NEAR(pacing.meanPeriod * 1000.0, 16.667, 0.2);
    EXPECT_LE(pacing.worstLateness, 1.0 / 60.0);
    EXPECT_NEAR(recorder.starts.back() - anchor, 599.0 / 60.0, 1e-6) << "frame starts drifted off the grid";
}

TEST(DisplayLink, ASlowFrameDropsTheSlotsItMissedWithoutShiftingLaterFrames)
{
    FakeShellClock clock;
    TickRecorder recorder;
    recorder.clock = &clock;
    recorder.workSeconds = {0.001, 0.045, 0.001, 0.001};
    const double anchor = clock.now;
    DisplayLink link(clock, &TickRecorder::Tick, &recorder);
    for (int i = 0; i < 4; ++i)
        link.WaitAndFire();

    // Tick 1 runs from slot 1 to 1/60 + 45 ms, past slots 2 and 3; the next starts at slot 4.
    const double period = 1.0 / 60.0;
    ASSERT_EQ(recorder.starts.size(), 4u);
    EXPECT_NEAR(recorder.starts[0], anchor, 1e-9);
    EXPECT_NEAR(recorder.starts[1], anchor + period, 1e-9);
    EXPECT_NEAR(recorder.starts[2], anchor + 4 * period, 1e-9);
    EXPECT_NEAR(recorder.starts[3], anchor + 5 * period, 1e-9);
}

TEST(DisplayLink, IntervalChangesKeepToTheSixtyHertzGrid)
{
    FakeShellClock clock;
    TickRecorder recorder;
    recorder.clock = &clock;
    const double anchor = clock.now;
    DisplayLink link(clock, &TickRecorder::Tick, &recorder);
    link.WaitAndFire();
    link.WaitAndFire();
    link.SetFrameInterval(2);
    EXPECT_NEAR(link.GetPeriodSeconds(), 2.0 / 60.0, 1e-12);
    link.WaitAndFire();
    link.WaitAndFire();
    link.SetFrameInterval(0); // taken as 1
    EXPECT_EQ(link.GetFrameInterval(), 1);
    link.WaitAndFire();

    const double period = 1.0 / 60.0;
    const double expected[] = {0, 1, 2, 4, 6};
    ASSERT_EQ(recorder.starts.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(recorder.starts[i], anchor + expected[i] * period, 1e-9) << "tick " << i;
}
