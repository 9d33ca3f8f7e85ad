// The particle attractor's frame on 1,000 live particles (read, pulled, written back) against a frame that
// only reads the same particles and writes them back, in a started engine. One item = one frame. The two
// run in turn, blocks swapped every iteration, so both see the same machine load. Prints the ratio (the
// goal: the pull takes at most 1.3 times the plain read and write) and the managed bytes of one pulling
// frame against the size of one array of the particles (the goal: at most one array a frame).
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kParticles = 1000;
const int kFramesPerBlock = 20;
const int kParticleRecordBytes = 84; // the engine's particle record, as the managed struct lays it out
const double kGoal = 1.3;

MonoMethod* g_Pull = nullptr;
MonoMethod* g_ReadWrite = nullptr;
double g_Ratio = 0.0;

void BM_PullFrames(benchmark::State& state)
{
    int frames = kFramesPerBlock;
    void* arguments[] = {&frames};
    RunManagedLoop(state, g_Pull, arguments, kFramesPerBlock);
}
BENCHMARK(BM_PullFrames)->Unit(benchmark::kMicrosecond);

void BM_ReadWriteFrames(benchmark::State& state)
{
    int frames = kFramesPerBlock;
    void* arguments[] = {&frames};
    RunManagedLoop(state, g_ReadWrite, arguments, kFramesPerBlock);
}
BENCHMARK(BM_ReadWriteFrames)->Unit(benchmark::kMicrosecond);

void BM_PullAndReadWriteInTurn(benchmark::State& state)
{
    g_Ratio = RunManagedLoopsInTurn(state, g_Pull, g_ReadWrite, kFramesPerBlock);
    state.counters["pull_over_read_write"] = g_Ratio;
}
BENCHMARK(BM_PullAndReadWriteInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_PARTICLE_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops =
        GetMonoManager().FindClass("ParticleAttractorBenchLoops.dll", "NorvoBench", "ParticleAttractorBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    MonoMethod* live = loops ? mono_class_get_method_from_name(loops, "LiveParticles", 0) : nullptr;
    g_Pull = loops ? mono_class_get_method_from_name(loops, "PullFrames", 1) : nullptr;
    g_ReadWrite = loops ? mono_class_get_method_from_name(loops, "ReadWriteFrames", 1) : nullptr;
    int particles = kParticles;
    void* arguments[] = {&particles};
    MonoObject* exception = nullptr;
    MonoObject* made = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_Pull || !g_ReadWrite || !live || !made || exception ||
        *static_cast<int*>(mono_object_unbox(made)) != kParticles)
    {
        std::fprintf(stderr, "the managed loops or their particles were not made from %s\n", data.c_str());
        return 1;
    }

    // Both loops once first, so the JIT's own allocations are behind us.
    ManagedBytesAllocated(g_Pull, 2);
    ManagedBytesAllocated(g_ReadWrite, 2);
    const size_t pullBytes = ManagedBytesAllocated(g_Pull, kFramesPerBlock);
    const size_t readWriteBytes = ManagedBytesAllocated(g_ReadWrite, kFramesPerBlock);
    const double arrays = double(pullBytes) / kFramesPerBlock / (double(kParticles) * kParticleRecordBytes);
    std::printf(
        "managed bytes of one pulling frame: %zu, %.2f arrays of %d particles (goal at most 1); of one read and "
        "write: %zu\n",
        pullBytes / kFramesPerBlock, arrays, kParticles, readWriteBytes / kFramesPerBlock);

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_Ratio > 0.0)
        std::printf("pulling %d particles / reading and writing them back, in turn: %.2f (goal <= %.1f: %s)\n",
                    kParticles, g_Ratio, kGoal, g_Ratio <= kGoal ? "met" : "missed");
    MonoObject* left = mono_runtime_invoke(live, nullptr, nullptr, &exception);
    std::printf("live particles after the runs: %d of %d\n",
                left && !exception ? *static_cast<int*>(mono_object_unbox(left)) : -1, kParticles);
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
