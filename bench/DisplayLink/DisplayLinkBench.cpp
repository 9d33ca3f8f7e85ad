// The display link's pacing on the real clock: 600 ticks at 60 Hz whose work varies from 1 to 12 ms,
// against the same ticks paced by a sleep of one period after the work (the pacing the display link
// replaced). Reports the mean frame period (goal 16.67 ms +- 0.2), the worst start after its 60 Hz
// slot (goal: at most one period) and the ratio of the mean to its goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/UIKit/DisplayLink.h"
#include "Platform/UIKit/ShellClock.h"

namespace
{
const double kPeriod = 1.0 / 60.0;
const double kWorkSeconds[] = {0.001, 0.006, 0.012, 0.003, 0.009};

struct Ticks
{
    MonotonicShellClock* clock;
    std::vector<double> starts;
};

void Work(MonotonicShellClock& clock, double seconds)
{
    const double until = clock.NowSeconds() + seconds;
    while (clock.NowSeconds() < until)
    {
    }
}

void Tick(void* context)
{
    Ticks& ticks = *static_cast<Ticks*>(context);
    ticks.starts.push_back(ticks.clock->NowSeconds());
    Work(*ticks.clock, kWorkSeconds[ticks.starts.size() % 5]);
}

void Report(benchmark::State& state, const std::vector<double>& starts, double anchor)
{
    const double mean = (starts.back() - starts.front()) / (starts.size() - 1);
    double worst = 0.0;
    for (size_t i = 0; i < starts.size(); ++i)
        worst = std::max(worst, starts[i] - (anchor + i * kPeriod));
    state.counters["mean_period_ms"] = mean * 1000.0;
    state.counters["worst_late_ms"] = worst * 1000.0;
    state.counters["mean_to_goal"] = mean / kPeriod;
}

void BM_DisplayLinkDeadlinePacing(benchmark::State& state)
{
    MonotonicShellClock clock;
    for (auto _ : state)
    {
        Ticks ticks{&clock, {}};
        DisplayLink link(clock, &Tick, &ticks);
        const double anchor = clock.NowSeconds();
        for (int i = 0; i < 600; ++i)
            link.WaitAndFire();
        Report(state, ticks.starts, anchor);
    }
}

void BM_FixedSleepPacing(benchmark::State& state)
{
    MonotonicShellClock clock;
    for (auto _ : state)
    {
        Ticks ticks{&clock, {}};
        const double anchor = clock.NowSeconds();
        for (int i = 0; i < 600; ++i)
        {
            Tick(&ticks);
            clock.SleepUntil(clock.NowSeconds() + kPeriod);
        }
        Report(state, ticks.starts, anchor);
    }
}
} // namespace

BENCHMARK(BM_DisplayLinkDeadlinePacing)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixedSleepPacing)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
