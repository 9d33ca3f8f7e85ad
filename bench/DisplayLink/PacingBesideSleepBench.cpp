// The display link's frame starts against a plain sleep loop's, both at 60 Hz at the same time in two
// threads of one run, so both see the same load. The link's thread works 1 to 12 ms a tick as the
// player's frames do; the plain loop only sleeps to each deadline of its grid (clock_nanosleep) and
// takes the time. The argument is the number of extra threads that spin through the run (0: only the
// machine's own load; -1: one per core the process may use). Reports each side's 95th percentile of
// lateness after its deadline and their ratio (goal: the link's at most the plain loop's).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <sched.h>
#include <thread>
#include <vector>

#include "Platform/UIKit/DisplayLink.h"
#include "Platform/UIKit/ShellClock.h"

namespace
{
const int kTicks = 600;
const double kPeriod = 1.0 / 60.0;
const double kWorkSeconds[] = {0.001, 0.006, 0.012, 0.003, 0.009};

struct LinkTicks
{
    MonotonicShellClock clock;
    const DisplayLink* link = nullptr;
    std::vector<double> lateness;
};

void LinkTick(void* context)
{
    LinkTicks& ticks = *static_cast<LinkTicks*>(context);
    const double start = ticks.clock.NowSeconds();
    ticks.lateness.push_back(std::max(0.0, start - ticks.link->GetLastTickDeadline()));
    const double until = start + kWorkSeconds[ticks.lateness.size() % 5];
    while (ticks.clock.NowSeconds() < until)
    {
    }
}

std::vector<double> RunDisplayLink()
{
    LinkTicks ticks;
    DisplayLink link(ticks.clock, &LinkTick, &ticks);
    ticks.link = &link;
    for (int i = 0; i < kTicks; ++i)
        link.WaitAndFire();
    return ticks.lateness;
}

std::vector<double> RunPlainSleepLoop()
{
    MonotonicShellClock clock;
    std::vector<double> lateness;
    const double anchor = clock.NowSeconds();
    for (int i = 0; i < kTicks; ++i)
    {
        const double deadline = anchor + i * kPeriod;
        SleepUntilMonotonicSeconds(deadline);
        lateness.push_back(std::max(0.0, clock.NowSeconds() - deadline));
    }
    return lateness;
}

double P95Milliseconds(std::vector<double> lateness)
{
    std::sort(lateness.begin(), lateness.end());
    return lateness[lateness.size() * 95 / 100] * 1000.0;
}

int UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return static_cast<int>(std::thread::hardware_concurrency());
    return CPU_COUNT(&set);
}

void BM_DisplayLinkBesideSleepLoop(benchmark::State& state)
{
    const int loaders = state.range(0) < 0 ? UsableCores() : static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        std::atomic<bool> running{true};
        std::vector<std::thread> load;
        for (int i = 0; i < loaders; ++i)
            load.emplace_back(
                [&running]
                {
                    while (running.load(std::memory_order_relaxed))
                    {
                    }
                });
        std::vector<double> plain;
        std::thread sleeper([&plain] { plain = RunPlainSleepLoop(); });
        const std::vector<double> link = RunDisplayLink();
        sleeper.join();
        running = false;
        for (std::thread& thread : load)
            thread.join();
        const double linkP95 = P95Milliseconds(link);
        const double plainP95 = P95Milliseconds(plain);
        state.counters["link_p95_late_ms"] = linkP95;
        state.counters["plain_p95_late_ms"] = plainP95;
        state.counters["link_to_plain"] = plainP95 > 0.0 ? linkP95 / plainP95 : 0.0;
        state.counters["load_threads"] = loaders;
    }
}
} // namespace

BENCHMARK(BM_DisplayLinkBesideSleepLoop)->Arg(0)->Arg(-1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
