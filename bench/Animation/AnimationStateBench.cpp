// 1,000 legacy animation states advancing one frame each, on a looping clip with 8 events that the
// frames never reach, against the same states on a clip without events (goal: at most 1.3 times the
// time). The events' cost is the sweep's check of the next event, not any call.
#include <cstdio>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Animation/State/WrapMode.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/Component.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kStateCount = 1000;
const int kEventCount = 8;

class BenchOwner : public Norvo::Component
{
  public:
    BenchOwner() : Norvo::Component(kMemBaseObject) {}
};

void RegisterOnce()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&] { RegisterLegacyAnimationClasses(); };
    StartEngineHost(hostOptions);
    Object::CallInitializeCallbacks();
}

// A 10 s looping clip; its events lie in its second half, which the benchmark's frames never reach.
AnimationClip* MakeClip(bool withEvents)
{
    auto* clip =
        static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, 0.0f));
    curve.AddKey(Keyframe(10.0f, 1.0f));
    clip->SetCurve("", 23, MonoScriptReference(), "m_Weight", &curve);
    for (int i = 0; withEvents && i < kEventCount; ++i)
    {
        AnimationEvent event;
        event.time = 5.0f + 0.5f * static_cast<float>(i);
        event.functionName = "OnStep";
        clip->AddEvent(event);
    }
    return clip;
}

void AdvanceStates(benchmark::State& run, bool withEvents)
{
    RegisterOnce();
    AnimationClip* clip = MakeClip(withEvents);
    BenchOwner owner;
    std::vector<std::unique_ptr<AnimationState>> states;
    for (int i = 0; i < kStateCount; ++i)
    {
        states.emplace_back(new AnimationState());
        states.back()->Init("Clip", clip, 0.0, kWrapLoop, false);
        states.back()->SetEnabled(true);
        // Spread over the clip's first second, so the states do not move in step.
        states.back()->SetTime(0.001f * static_cast<float>(i));
    }
    double now = 0.0;
    for (auto _ : run)
    {
        // A microsecond per frame: the states stay well before the events however long the run.
        now += 0.000001;
        for (auto& state : states)
            benchmark::DoNotOptimize(state->UpdateAnimationTime(now, owner));
    }
    run.SetItemsProcessed(run.iterations() * kStateCount);
    states.clear();
    DestroySingleObject(clip);
}

void BM_StatesWithUnreachedEvents(benchmark::State& run)
{
    AdvanceStates(run, true);
}
BENCHMARK(BM_StatesWithUnreachedEvents);

void BM_StatesWithoutEvents(benchmark::State& run)
{
    AdvanceStates(run, false);
}
BENCHMARK(BM_StatesWithoutEvents);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double withEvents = reporter.RateStartingWith("BM_StatesWithUnreachedEvents");
    const double without = reporter.RateStartingWith("BM_StatesWithoutEvents");
    if (withEvents > 0 && without > 0)
        std::printf("1,000 states, 8 unreached events vs none: time ratio %.3f (goal at most 1.3)\n",
                    without / withEvents);
    benchmark::Shutdown();
    return 0;
}
