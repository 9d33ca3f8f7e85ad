/*
 * Runs a FramePair's frames in blocks and turns them into a rate, a ratio or a byte count.
 * RunFrameBlock is the common core: the one-sided benchmark settles once and repeats it, while the
 * in-turn benchmark settles before each block, outside the timed span. Failures travel up as
 * false, a negative time or size_t(-1), and the benchmarks turn them into a skip. StartFrameBench
 * comes first, then RunFrameBenchmarks, and StopFrameBench last.
 */
#include "bench/Support/FrameBenchPair.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/RateReporter.h"

// The collector's count of every byte it has handed out in this process.
extern "C" size_t GC_get_total_bytes(void);

namespace
{
// Seconds one settled block of the side takes; negative when it could not be settled or a frame did not run.
double TimeBlock(const FramePair& pair, bool on)
{
    if (!pair.settle(on))
        return -1.0;
    const auto start = std::chrono::steady_clock::now();
    const bool ran = RunFrameBlock(pair, on);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return ran ? taken.count() : -1.0;
}
} // namespace

bool InvokeWithBool(MonoMethod* method, bool value)
{
    // Mono takes a value-type argument by address, so the bool is first copied into Mono's own
    // boolean type.
    MonoBoolean argument = value ? 1 : 0;
    void* arguments[] = {&argument};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, nullptr, arguments, &exception);
    return exception == nullptr;
}

int InvokeForInt(MonoMethod* method)
{
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, nullptr, &exception);
    // Unboxed only when nothing was thrown; a null result also answers -1. The cast relies on the
    // method returning a 32-bit int.
    return result && !exception ? *static_cast<int*>(mono_object_unbox(result)) : -1;
}

bool RunFrameBlock(const FramePair& pair, bool on)
{
    for (int i = 0; i < pair.framesPerBlock; ++i)
    {
        if (pair.beforeFrame)
            pair.beforeFrame(on);
        // Any other result ends the block at once, so a block counts only when all its frames ran.
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    }
    return true;
}

void RunFrameSide(benchmark::State& state, const FramePair& pair, bool on)
{
    // Settled once, ahead of the timed loop. beforeFrame runs inside the loop, so its cost is part
    // of the measured time.
    if (!pair.settle(on))
    {
        state.SkipWithError(pair.settleError);
        return;
    }
    for (auto _ : state)
        if (!RunFrameBlock(pair, on))
        {
            state.SkipWithError("the player did not run a frame");
            return;
        }
    state.SetItemsProcessed(state.iterations() * pair.framesPerBlock);
}

PairedFrames RunFramesInTurn(benchmark::State& state, const FramePair& pair)
{
    const bool median = pair.ratio == PairRatio::MedianOfPairs;
    double onTime = 0.0;
    double offTime = 0.0;
    std::vector<double> ratios;
    bool onFirst = true;
    for (auto _ : state)
    {
        const double first = TimeBlock(pair, onFirst);
        const double second = TimeBlock(pair, !onFirst);
        // A pair's ratio needs a time on both sides; a sum only needs none to have failed.
        if (median ? (first <= 0.0 || second <= 0.0) : (first < 0.0 || second < 0.0))
        {
            state.SkipWithError("the player did not run a frame");
            return {0.0, 0.0};
        }
        // Maps the times from running order back to sides: when onFirst is false, the second block
        // was the "on" one.
        const double on = onFirst ? first : second;
        const double off = onFirst ? second : first;
        onTime += on;
        offTime += off;
        if (median)
            ratios.push_back(on / off);
        onFirst = !onFirst;
    }
    state.SetItemsProcessed(state.iterations() * pair.framesPerBlock);
    // The mean over all "off" blocks, whichever ratio is asked for: 2 s over 10 iterations of 20
    // frames gives 0.01 s.
    PairedFrames result{0.0, offTime / (double(state.iterations()) * pair.framesPerBlock)};
    if (median)
    {
        std::sort(ratios.begin(), ratios.end());
        // An even count takes the upper of the two middle ratios: from 0.9, 1.0, 1.2 and 1.3,
        // index 2 gives 1.2.
        result.ratio = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    }
    else
        result.ratio = offTime > 0.0 ? onTime / offTime : 0.0;
    state.counters[pair.counter] = result.ratio;
    return result;
}

size_t FrameBlockManagedBytes(const FramePair& pair, bool on)
{
    if (!pair.settle(on))
        return size_t(-1);
    // Read after settling, so what settle allocates is not counted.
    const size_t before = GC_get_total_bytes();
    if (!RunFrameBlock(pair, on))
        return size_t(-1);
    return GC_get_total_bytes() - before;
}

bool StartFrameBench(int argc, char** argv, const std::string& data, bool (*start)(const std::string& data))
{
    SetupArgv(argc, argv);
    if (start(data))
        return true;
    std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
    return false;
}

void RunFrameBenchmarks(int* argc, char** argv)
{
    // Takes argc by pointer because it removes the flags it recognises and lowers the count.
    benchmark::Initialize(argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

void PrintPairedGoal(const std::string& label, double ratio, double goal)
{
    // A ratio of 0 marks an unfinished benchmark and prints nothing. The goal is compared with the
    // unrounded ratio, so 1.0501 against 1.05 prints as 1.050 and "missed".
    if (ratio > 0.0)
        std::printf("%s: %.3f (goal <= %.2f: %s)\n", label.c_str(), ratio, goal, ratio <= goal ? "met" : "missed");
}

int StopFrameBench()
{
    benchmark::Shutdown();
    // The engine is taken down in the reverse of its startup: the player first, then the services,
    // and the runtime statics last.
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
