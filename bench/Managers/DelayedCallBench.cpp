// A frame's delayed-call update with many calls scheduled far ahead and a few due now: the cost should
// follow the due calls, not the scheduled ones.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"

namespace
{
// The time source's lambdas read these two globals, so they need no captures. Neither is reset, so
// time keeps rising from one run to the next.
double s_Time = 0.0;
int s_Frame = 0;

void Noop(Object*, void* userData)
{
    benchmark::DoNotOptimize(userData);
}

void RegisterOnce()
{
    // The library enters a benchmark function several times, for each size and while it settles on
    // an iteration count; this flag keeps the host start to one.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterManagerClasses();
    };
    StartEngineHost(hostOptions);
}

void BM_DelayedCallUpdate(benchmark::State& state)
{
    RegisterOnce();
    DelayedCallTimeSource source;
    source.getCurTime = [] { return s_Time; };
    source.getFrameCount = [] { return s_Frame; };
    SetDelayedCallTimeSource(source);

    DelayedCallManager* manager = static_cast<DelayedCallManager*>(
        Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    const int target = manager->GetInstanceID();
    // The waiting calls get distinct delays: a range of 10 gives 1000 to 1009.
    for (int64_t i = 0; i < state.range(0); ++i)
        manager->CallDelayed(Noop, target, 1000.0f + static_cast<float>(i), nullptr, 0.0f, nullptr, 3);
    // Eight polling calls due every frame.
    for (int i = 0; i < 8; ++i)
        manager->CallDelayed(Noop, target, 0.0f, nullptr, -1.0f, nullptr, 10);

    for (auto _ : state)
    {
        // Clock and frame step before the update, so each Update sees a new frame, 0.016 later
        // than the last.
        ++s_Frame;
        s_Time += 0.016;
        manager->Update(2);
    }
    DestroySingleObject(manager);
    // The default source returns only after the manager is destroyed, so the manager has the
    // bench's clock for its whole life.
    SetDelayedCallTimeSource(DelayedCallTimeSource());
}
BENCHMARK(BM_DelayedCallUpdate)->Arg(10)->Arg(1000)->Arg(100000);
} // namespace

BENCHMARK_MAIN();
