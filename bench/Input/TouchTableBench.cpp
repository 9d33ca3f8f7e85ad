// A frame of the touch table with every slot live: one batch of 128 moved fingers, then the frame
// step that ages the table and copies the snapshot. The goals: no allocation per frame, and a frame
// within 100 microseconds (under 1 % of a 60 Hz frame). It also runs one finger, so the ratio shows
// whether the cost per finger stays flat as the table fills.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Runtime/Player/Input/TouchInput.h"
#include "bench/Support/AllocationCounting.h"

namespace
{
const double kFrameGoalSeconds = 100e-6;
int g_BenchFingers[kMaxTouchCount];
double g_FrameSeconds[kMaxTouchCount + 1];

void BM_TouchFrame(benchmark::State& state)
{
    const int fingers = static_cast<int>(state.range(0));
    InitializeInput();
    const TouchScreenGeometry geometry{Vector2f(320, 480), 640, 960};
    std::vector<PlatformTouch> batch(fingers);
    std::vector<const void*> all(fingers);
    for (int i = 0; i < fingers; ++i)
    {
        PlatformTouch& t = batch[i];
        t.touch = all[i] = &g_BenchFingers[i];
        t.phase = kTouchBegan;
        t.viewBounds = Vector2f(320, 480);
        t.location = t.previousLocation = Vector2f(float(i), 10);
    }
    ProcessTouchEvents(batch.data(), batch.size(), all.data(), all.size(), geometry);
    InputFrameStep();
    for (PlatformTouch& t : batch)
        t.phase = kTouchMoved;

    double time = 0.0;
    const AllocationCounts before = GetProcessAllocationCounts();
    for (auto _ : state)
    {
        time += 1.0 / 60.0;
        for (int i = 0; i < fingers; ++i)
        {
            batch[i].previousLocation = batch[i].location;
            batch[i].location.y = 10.0f + float(static_cast<int>(time * 60.0) % 100);
            batch[i].timestamp = time;
        }
        ProcessTouchEvents(batch.data(), batch.size(), all.data(), all.size(), geometry);
        InputFrameStep();
        benchmark::DoNotOptimize(GetTouchCount());
    }
    const AllocationCounts during = Difference(GetProcessAllocationCounts(), before);
    const double frames = static_cast<double>(state.iterations());
    state.counters["heap_allocs_per_frame"] = frames > 0 ? double(during.heap + during.Engine()) / frames : 0.0;
    state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    ShutdownInput();
}
BENCHMARK(BM_TouchFrame)->Arg(1)->Arg(kMaxTouchCount)->Unit(benchmark::kMicrosecond);

class GoalReporter : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const int fingers = run.run_name.args.empty() ? 0 : std::atoi(run.run_name.args.c_str());
            if (fingers > 0 && fingers <= kMaxTouchCount && run.iterations > 0)
                g_FrameSeconds[fingers] = run.GetAdjustedRealTime() * 1e-6;
        }
    }
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double full = g_FrameSeconds[kMaxTouchCount], one = g_FrameSeconds[1];
    if (full > 0.0)
        std::printf("128 live touches: %.2f us per frame, %.3f of the 100 us goal\n", full * 1e6,
                    full / kFrameGoalSeconds);
    if (full > 0.0 && one > 0.0)
        std::printf("cost per finger, 128 against 1: %.2f (flat is 1)\n", full / (kMaxTouchCount * one));
    benchmark::Shutdown();
    return 0;
}
