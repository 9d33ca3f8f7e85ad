// Physics2D.OverlapPointNonAlloc and RaycastNonAlloc from C# in a started engine, 10,000 calls per run
// over 1,000 box colliders, against the same queries made on the 2D manager from C++ with buffers of the
// same size, in the same run. One item = one query; the ratios are time per managed call over time per
// native query (goal: at most 1.3), and the managed heap must not grow across the calls.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/RaycastHit2D.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kCallsPerRun = 10000;
// The most results kept per query. The native overlap loop applies this limit itself, while the
// native ray cast passes it to the manager.
const int kBufferLength = 4;
const int kAllLayers = -5;
const float kMinDepth = -3.4028235e38f;
const float kMaxDepth = 3.4028235e38f;

// Both handles are looked up in main before the benchmarks run. If either lookup fails, main
// returns 1, so the benchmark functions use them without a check.
MonoMethod* g_OverlapPoints = nullptr;
MonoMethod* g_Raycasts = nullptr;

// As PointOf in Physics2DQueryLoops.cs.
Vector2f PointOf(int i)
{
    // The x values run from 0 to 39.9 and the y values from 0 to 24.9, in steps of 0.1. For i =
    // 11, 407 % 400 is 7 and 583 % 250 is 83, giving (0.7, 8.3). The x pattern repeats after 400
    // calls and the y pattern after 250, so a run of 10,000 goes through the same 2,000 points
    // five times. A change here without the same change in the C# loop would make the two sides
    // query different points.
    return Vector2f(float(i * 37 % 400) * 0.1f, float(i * 53 % 250) * 0.1f);
}

void BM_OverlapPointNonAllocFromCSharp(benchmark::State& state)
{
    int count = kCallsPerRun;
    // Mono takes a value-type argument as a pointer to the value, so count has to stay alive while
    // the loop runs.
    void* arguments[] = {&count};
    RunManagedLoop(state, g_OverlapPoints, arguments, kCallsPerRun);
}
BENCHMARK(BM_OverlapPointNonAllocFromCSharp)->Unit(benchmark::kMicrosecond);

// The managed NonAlloc form's native work: every collider under the point, the first few kept.
void BM_OverlapPointNative(benchmark::State& state)
{
    Physics2DManager& manager = *GetPhysics2DManager();
    // Declared outside the loops so that its storage can be reused from one query to the next.
    std::vector<Collider2D*> found;
    Collider2D* buffer[kBufferLength];
    for (auto _ : state)
    {
        int total = 0;
        for (int i = 0; i < kCallsPerRun; ++i)
        {
            const int count = manager.OverlapPointAll(PointOf(i), kAllLayers, kMinDepth, kMaxDepth, found);
            // OverlapPointAll may report more colliders than the buffer holds. With a count of 6,
            // four are copied and the total grows by 4, as it would for a call that can fill just
            // four slots.
            for (int k = 0; k < count && k < kBufferLength; ++k)
                buffer[k] = found[size_t(k)];
            total += count < kBufferLength ? count : kBufferLength;
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(buffer);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}
BENCHMARK(BM_OverlapPointNative)->Unit(benchmark::kMicrosecond);

void BM_RaycastNonAllocFromCSharp(benchmark::State& state)
{
    int count = kCallsPerRun;
    void* arguments[] = {&count};
    RunManagedLoop(state, g_Raycasts, arguments, kCallsPerRun);
}
BENCHMARK(BM_RaycastNonAllocFromCSharp)->Unit(benchmark::kMicrosecond);

void BM_RaycastNative(benchmark::State& state)
{
    Physics2DManager& manager = *GetPhysics2DManager();
    RaycastHit2D hits[kBufferLength];
    const Vector2f right(1.0f, 0.0f);
    for (auto _ : state)
    {
        int total = 0;
        // Rays go 5 units along positive x. The manager writes straight into the fixed buffer and
        // is told its length, so no copy or clamp is needed here as in the overlap loop.
        for (int i = 0; i < kCallsPerRun; ++i)
            total +=
                manager.RaycastNonAlloc(PointOf(i), right, 5.0f, kAllLayers, kMinDepth, kMaxDepth, hits, kBufferLength);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}
BENCHMARK(BM_RaycastNative)->Unit(benchmark::kMicrosecond);

long long ManagedBytesOfQueries(MonoClass* loops)
{
    MonoMethod* method = mono_class_get_method_from_name(loops, "ManagedBytesOfQueries", 1);
    int count = kCallsPerRun;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* result = method ? mono_runtime_invoke(method, nullptr, arguments, &exception) : nullptr;
    // The unboxed value is read as 64 bits, so the managed method has to return a long. A missing
    // method, an exception or a null result gives -1, which keeps a failed measurement apart from
    // a growth of 0.
    return result && !exception ? *static_cast<long long*>(mono_object_unbox(result)) : -1;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_PHYSICS2D_QUERY_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("Physics2DQueryLoops.dll", "NorvoBench", "Physics2DQueryLoops");
    // A missing class leaves made null, and the check below then reports it together with the
    // other setup failures.
    MonoObject* made = loops ? InvokeStatic(loops, "MakeColliders") : nullptr;
    if (loops)
    {
        g_OverlapPoints = mono_class_get_method_from_name(loops, "OverlapPoints", 1);
        g_Raycasts = mono_class_get_method_from_name(loops, "Raycasts", 1);
    }
    // The order matters: made is tested for null before it is unboxed. A collider count other than
    // 1,000 also stops the run, since the printed summary states that number.
    if (!made || *static_cast<int*>(mono_object_unbox(made)) != 1000 || !g_OverlapPoints || !g_Raycasts ||
        !GetPhysics2DManager())
    {
        std::fprintf(stderr, "the managed loops or their 1,000 colliders were not made from %s\n", data.c_str());
        return 1;
    }
    const long long managedBytes = ManagedBytesOfQueries(loops);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double overlapManaged = reporter.RateStartingWith("BM_OverlapPointNonAllocFromCSharp");
    const double overlapNative = reporter.RateStartingWith("BM_OverlapPointNative");
    const double rayManaged = reporter.RateStartingWith("BM_RaycastNonAllocFromCSharp");
    const double rayNative = reporter.RateStartingWith("BM_RaycastNative");
    // Rates are the inverse of time, so native rate over managed rate equals managed time over
    // native time. With 10 million native and 8 million managed queries per second the ratio is
    // 1.25, within the goal. Requiring positive rates also keeps the divisions away from zero.
    if (overlapManaged > 0 && overlapNative > 0 && rayManaged > 0 && rayNative > 0)
        std::printf("1,000 colliders: OverlapPointNonAlloc C#/C++ %.2f, RaycastNonAlloc C#/C++ %.2f (goal at most "
                    "1.3 each); managed heap growth over %d calls of each: %lld bytes (goal 0)\n",
                    overlapNative / overlapManaged, rayNative / rayManaged, kCallsPerRun, managedBytes);
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
