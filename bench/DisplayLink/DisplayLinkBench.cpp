// The display link's pacing on the real clock: 600 ticks at 60 Hz whose work varies from 1 to 12 ms,
// against the same ticks paced by a sleep of one period after the work (the pacing the display link
// replaced), and a bare loop that only sleeps to each deadline: the machine's own wake-up delay, the
// floor under any pacing. Reports the mean frame period (goal 16.67 ms +- 0.2), the worst start after
// its 60 Hz slot (goal: at most one period), the 95th percentile of each start's lateness after the
// deadline it was due at (goal 0.2 ms where the bare loop's allows it) and the ratio of the mean to its
// goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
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
    // The deadline each start was due at, where the pacing has one.
    std::vector<double> deadlines;
    const DisplayLink* link = nullptr;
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
    if (ticks.link)
        ticks.deadlines.push_back(ticks.link->GetLastTickDeadline());
    Work(*ticks.clock, kWorkSeconds[ticks.starts.size() % 5]);
}

void Report(benchmark::State& state, const std::vector<double>& starts, const std::vector<double>& deadlines,
            double anchor)
{
    const double mean = (starts.back() - starts.front()) / (starts.size() - 1);
    double worst = 0.0;
    for (size_t i = 0; i < starts.size(); ++i)
        worst = std::max(worst, starts[i] - (anchor + i * kPeriod));
    state.counters["mean_period_ms"] = mean * 1000.0;
    state.counters["worst_late_ms"] = worst * 1000.0;
    if (deadlines.size() != starts.size())
        return;
    std::vector<double> lateness(starts.size());
    for (size_t i = 0; i < starts.size(); ++i)
        lateness[i] = std::max(0.0, starts[i] - deadlines[i]);
    std::sort(lateness.begin(), lateness.end());
    state.counters["p95_late_ms"] = lateness[lateness.size() * 95 / 100] * 1000.0;
    state.counters["mean_to_goal"] = mean / kPeriod;
}

void BM_DisplayLinkDeadlinePacing(benchmark::State& state)
{
    MonotonicShellClock clock;
    for (auto _ : state)
    {
        Ticks ticks{&clock, {}, {}};
        DisplayLink link(clock, &Tick, &ticks);
        ticks.link = &link;
        const double anchor = clock.NowSeconds();
        for (int i = 0; i < 600; ++i)
            link.WaitAndFire();
        Report(state, ticks.starts, ticks.deadlines, anchor);
    }
}

void BM_FixedSleepPacing(benchmark::State& state)
{
    MonotonicShellClock clock;
    for (auto _ : state)
    {
        Ticks ticks{&clock, {}, {}};
        const double anchor = clock.NowSeconds();
        for (int i = 0; i < 600; ++i)
        {
            Tick(&ticks);
            clock.SleepUntil(clock.NowSeconds() + kPeriod);
        }
        Report(state, ticks.starts, ticks.deadlines, anchor);
    }
}
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// No work and no display link: a wait to each deadline of the grid, then the start is taken. With the
// plain kernel sleep it is the machine's own wake-up delay; with the shell clock's wait, what its
// yielding buys and costs (cpu_percent: this thread's CPU time over the wall time).
template <class Wait> void WaitToEachDeadline(benchmark::State& state, MonotonicShellClock& clock, Wait wait)
{
    for (auto _ : state)
    {
        std::vector<double> starts, deadlines;
        const double anchor = clock.NowSeconds();
        const double cpuAtStart = ThreadCpuSeconds();
        for (int i = 0; i < 600; ++i)
        {
            deadlines.push_back(anchor + i * kPeriod);
            wait(deadlines.back());
            starts.push_back(clock.NowSeconds());
        }
        state.counters["cpu_percent"] = 100.0 * (ThreadCpuSeconds() - cpuAtStart) / (clock.NowSeconds() - anchor);
        Report(state, starts, deadlines, anchor);
    }
}

void BM_BareSleepToDeadline(benchmark::State& state)
{
    MonotonicShellClock clock;
    WaitToEachDeadline(state, clock, [](double deadline) { SleepUntilMonotonicSeconds(deadline); });
}

void BM_ShellClockWaitToDeadline(benchmark::State& state)
{
    MonotonicShellClock clock;
    WaitToEachDeadline(state, clock, [&](double deadline) { clock.SleepUntil(deadline); });
}
} // namespace

BENCHMARK(BM_DisplayLinkDeadlinePacing)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixedSleepPacing)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSleepToDeadline)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShellClockWaitToDeadline)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
