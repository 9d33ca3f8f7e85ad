// An Animation sampling two cross-fading states over 30 transforms (a position and a rotation curve each)
// against evaluating the same curves and storing the same blend by hand (goal: at most 1.3 times the
// time). Both store straight into the transforms and tell each transform once.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Animation/State/WrapMode.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kTransformCount = 30;

void RegisterOnce()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    SetMainThreadID();
    Object::StaticInitialize();
    RegisterSceneClasses();
    RegisterManagerClasses();
    RegisterTransformClasses();
    InstallTransformHierarchyServices();
    NORVO_REGISTER_CLASS(TimeManager);
    RegisterAnimationClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeCallbacks();
    BuildMessageHandlerTables();
    ManagerContext::Initialize();
    auto* time =
        static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
}

Transform& NewTransform(const std::string& name, Transform* parent)
{
    auto* gameObject = static_cast<Norvo::GameObject*>(
        Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name.c_str());
    auto* transform =
        static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AddComponentInternal(transform);
    if (parent)
        transform->SetParent(parent);
    gameObject->AwakeFromLoad(kDefaultAwakeFromLoad);
    gameObject->Activate();
    return *transform;
}

// Position x and rotation about y of every bone, over `length` seconds, phase-shifted per clip.
AnimationClip& MakeClip(const char* name, float phase)
{
    auto* clip =
        static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    clip->SetName(name);
    for (int i = 0; i < kTransformCount; ++i)
    {
        const std::string path = "Bone" + std::to_string(i);
        AnimationCurve x, qy, qw;
        for (int k = 0; k <= 8; ++k)
        {
            const float t = 0.25f * static_cast<float>(k);
            const float angle = 0.5f * std::sin(t * 3.0f + phase + 0.1f * static_cast<float>(i));
            x.AddKey(Keyframe(t, std::cos(t + phase)));
            qy.AddKey(Keyframe(t, std::sin(angle)));
            qw.AddKey(Keyframe(t, std::cos(angle)));
        }
        clip->SetCurve(path, ClassID::kTransform, MonoScriptReference(), "m_LocalPosition.x", &x);
        clip->SetCurve(path, ClassID::kTransform, MonoScriptReference(), "m_LocalRotation.y", &qy);
        clip->SetCurve(path, ClassID::kTransform, MonoScriptReference(), "m_LocalRotation.w", &qw);
    }
    return *clip;
}

struct Rig
{
    Transform* root = nullptr;
    std::vector<Transform*> bones;
    Animation* animation = nullptr;
    AnimationState* walk = nullptr;
    AnimationState* run = nullptr;
};

Rig& SharedRig()
{
    static Rig rig;
    if (rig.root)
        return rig;
    RegisterOnce();
    rig.root = &NewTransform("Root", nullptr);
    for (int i = 0; i < kTransformCount; ++i)
        rig.bones.push_back(&NewTransform("Bone" + std::to_string(i), rig.root));
    AnimationClip& walk = MakeClip("walk", 0.0f);
    AnimationClip& run = MakeClip("run", 1.0f);
    rig.animation =
        static_cast<Animation*>(Object::Produce(Animation::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    rig.animation->SetClips({PPtr<AnimationClip>(&walk), PPtr<AnimationClip>(&run)});
    rig.root->GetGameObject()->AddComponentInternal(rig.animation);
    rig.animation->AwakeFromLoad(kDefaultAwakeFromLoad);
    rig.walk = rig.animation->GetState("walk");
    rig.run = rig.animation->GetState("run");
    // Halfway through a cross-fade from walk to run.
    for (AnimationState* state : {rig.walk, rig.run})
    {
        state->SetEnabled(true);
        state->SetWrapMode(kWrapLoop);
    }
    rig.walk->SetWeight(0.4f);
    rig.run->SetWeight(0.6f);
    rig.walk->SetTime(0.3f);
    rig.run->SetTime(1.1f);
    rig.animation->SampleNow();
    return rig;
}

void BM_SampleNowTwoCrossFadingStates(benchmark::State& run)
{
    Rig& rig = SharedRig();
    for (auto _ : run)
        rig.animation->SampleNow();
    benchmark::DoNotOptimize(rig.bones[0]->GetLocalPosition().x);
    run.SetItemsProcessed(run.iterations() * kTransformCount);
}
BENCHMARK(BM_SampleNowTwoCrossFadingStates);

void BM_HandBlendOfTheSameCurves(benchmark::State& run)
{
    Rig& rig = SharedRig();
    const AnimationClip& walk = *rig.walk->GetClip();
    const AnimationClip& runClip = *rig.run->GetClip();
    const float walkTime = rig.walk->GetWrappedTime(), runTime = rig.run->GetWrappedTime();
    const float walkWeight = 0.4f, runWeight = 0.6f;
    for (auto _ : run)
    {
        for (int i = 0; i < kTransformCount; ++i)
        {
            Transform& bone = *rig.bones[static_cast<size_t>(i)];
            const Vector3f p =
                walk.GetPositionCurves()[static_cast<size_t>(i)].curve.EvaluateClamp(walkTime) * walkWeight +
                runClip.GetPositionCurves()[static_cast<size_t>(i)].curve.EvaluateClamp(runTime) * runWeight;
            const Quaternionf a = walk.GetRotationCurves()[static_cast<size_t>(i)].curve.EvaluateClamp(walkTime);
            Quaternionf b = runClip.GetRotationCurves()[static_cast<size_t>(i)].curve.EvaluateClamp(runTime);
            if (Dot(a, b) < 0.0f)
                b = -b;
            const Quaternionf q = NormalizeSafe(a * walkWeight + b * runWeight);
            *const_cast<Vector3f*>(&bone.GetLocalPosition()) = p;
            *const_cast<Quaternionf*>(&bone.GetLocalRotation()) = q;
            bone.SendTransformChanged(kPositionChanged | kRotationChanged);
        }
    }
    benchmark::DoNotOptimize(rig.bones[0]->GetLocalPosition().x);
    run.SetItemsProcessed(run.iterations() * kTransformCount);
}
BENCHMARK(BM_HandBlendOfTheSameCurves);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double sampled = reporter.RateStartingWith("BM_SampleNowTwoCrossFadingStates");
    const double byHand = reporter.RateStartingWith("BM_HandBlendOfTheSameCurves");
    if (sampled > 0 && byHand > 0)
        std::printf(
            "SampleNow of two cross-fading states over 30 transforms vs by hand: time ratio %.3f (goal at most 1.3)\n",
            byHand / sampled);
    benchmark::Shutdown();
    return 0;
}
