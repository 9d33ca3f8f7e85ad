// An Animation sampling two cross-fading states over 30 transforms (a position and a rotation curve each)
// against evaluating the same curves and storing the same blend by hand (goal: at most 1.3 times the
// time). Both store straight into the transforms and tell each transform once, and must leave the same
// pose. The goal is read from the run that takes blocks of each in turn; the two runs apart are for scale.
#include <chrono>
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
#include "Runtime/Objects/Host/EngineHost.h"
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
// The timing loops, the item counts and the hand blend use this count, while PosesAgree walks the
// bones vector itself. SharedRig and MakeClip both loop up to it, so each bone made has curves in
// both clips.
const int kTransformCount = 30;
// Only compared and printed at the end of main; a missed goal does not change the exit code.
const double kGoal = 1.3;
// Halfway through a cross-fade from walk to run.
const float kWalkWeight = 0.4f;
// The two weights add up to 1, which lets HandBlend sum the weighted positions without dividing by
// a total. A pair such as 0.4 and 0.4 would need that division.
const float kRunWeight = 0.6f;

// Starts the engine host once per process, because SharedRig needs the classes below registered
// before its first Object::Produce.
void RegisterOnce()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.registerClasses = [&]
    {
        RegisterSceneClasses();
        RegisterManagerClasses();
        RegisterTransformClasses();
        InstallTransformHierarchyServices();
        NORVO_REGISTER_CLASS(TimeManager);
        RegisterLegacyAnimationClasses();
    };
    StartEngineHost(hostOptions);
    // Made after the host has started, since Produce needs the class that the lambda above
    // registers, and then put into the manager context by hand.
    auto* time =
        static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
}

// Builds a game object with one transform. The parent is set before the object awakes and is
// activated, so it enters the scene already in its place; a null parent leaves the transform a
// root.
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
        // The clip finds its targets by path from the Animation's object, so these names must
        // match the children that SharedRig makes under the root.
        const std::string path = "Bone" + std::to_string(i);
        AnimationCurve x, qy, qw;
        for (int k = 0; k <= 8; ++k)
        {
            // Nine keys a quarter of a second apart: k = 0 gives 0 s and k = 8 gives 2 s, so the
            // clip is 2 s long.
            const float t = 0.25f * static_cast<float>(k);
            // The angle stays within 0.5 either way. Its sine and cosine, stored as y and w, form
            // a unit quaternion at each key, and the bone index shifts the phase so that
            // neighbouring bones differ.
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

// What the benchmarks share: the transforms, the Animation on the root and its two states. The
// pointers are null until SharedRig fills them in.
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
    // A set root doubles as the mark that the rig is built, so later callers get the same
    // transforms and states back.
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
    // The clips go in before the component is added and awakes, and the states are then fetched by
    // clip name. A changed name in MakeClip has to be changed in the GetState calls too.
    rig.animation->SetClips({PPtr<AnimationClip>(&walk), PPtr<AnimationClip>(&run)});
    rig.root->GetGameObject()->AddComponentInternal(rig.animation);
    rig.animation->AwakeFromLoad(kDefaultAwakeFromLoad);
    rig.walk = rig.animation->GetState("walk");
    rig.run = rig.animation->GetState("run");
    for (AnimationState* state : {rig.walk, rig.run})
    {
        state->SetEnabled(true);
        state->SetWrapMode(kWrapLoop);
    }
    rig.walk->SetWeight(kWalkWeight);
    rig.run->SetWeight(kRunWeight);
    // Both times lie inside the 2 s clip and differ, so the two states read different parts of
    // their curves. Nothing in this benchmark sets them again.
    rig.walk->SetTime(0.3f);
    rig.run->SetTime(1.1f);
    // One sample up front keeps any work that only the first sample does out of the timed loops.
    rig.animation->SampleNow();
    return rig;
}

void BM_SampleNowTwoCrossFadingStates(benchmark::State& run)
{
    Rig& rig = SharedRig();
    for (auto _ : run)
        rig.animation->SampleNow();
    benchmark::DoNotOptimize(rig.bones[0]->GetLocalPosition().x);
    // One item is one transform, so an iteration counts 30 and the rates of the two separate
    // benchmarks compare directly.
    run.SetItemsProcessed(run.iterations() * kTransformCount);
}
BENCHMARK(BM_SampleNowTwoCrossFadingStates);

// The same curves at the same times and weights, blended and stored by hand.
struct HandBlend
{
    // Reads the wrapped times once, from the states themselves, so the curves are evaluated where
    // the states stand. It must be built after SharedRig has set those times, and would not notice
    // a later change.
    explicit HandBlend(const Rig& rig)
        : walk(*rig.walk->GetClip()), run(*rig.run->GetClip()), walkTime(rig.walk->GetWrappedTime()),
          runTime(rig.run->GetWrappedTime()), bones(rig.bones)
    {
    }

    void operator()() const
    {
        for (int i = 0; i < kTransformCount; ++i)
        {
            // One index picks the bone and its curves in both clips. This relies on the curves
            // lying in the order MakeClip added them, Bone0 to Bone29, which is also the order of
            // the bones vector; PosesAgree would show a mismatch.
            const size_t index = static_cast<size_t>(i);
            Transform& bone = *bones[index];
            const Vector3f p = walk.GetPositionCurves()[index].curve.EvaluateClamp(walkTime) * kWalkWeight +
                               run.GetPositionCurves()[index].curve.EvaluateClamp(runTime) * kRunWeight;
            const Quaternionf a = walk.GetRotationCurves()[index].curve.EvaluateClamp(walkTime);
            Quaternionf b = run.GetRotationCurves()[index].curve.EvaluateClamp(runTime);
            // q and -q are the same rotation, but adding quaternions from opposite halves would
            // nearly cancel them. Flipping one when the dot product is negative blends along the
            // shorter way.
            if (Dot(a, b) < 0.0f)
                b = -b;
            // The weighted sum of two unit quaternions is in general shorter than 1, so it is
            // brought back to unit length before it is stored.
            const Quaternionf q = NormalizeSafe(a * kWalkWeight + b * kRunWeight);
            *const_cast<Vector3f*>(&bone.GetLocalPosition()) = p;
            *const_cast<Quaternionf*>(&bone.GetLocalRotation()) = q;
            // The two stores above write the values directly, so the change is told here, once for
            // both and after both are in place.
            bone.SendTransformChanged(kPositionChanged | kRotationChanged);
        }
    }

    // References into the rig and its clips, not copies: a HandBlend must not outlive them. The
    // shared rig is static, so the local ones here do not.
    const AnimationClip& walk;
    const AnimationClip& run;
    const float walkTime, runTime;
    const std::vector<Transform*>& bones;
};

void BM_HandBlendOfTheSameCurves(benchmark::State& run)
{
    Rig& rig = SharedRig();
    const HandBlend blend(rig);
    for (auto _ : run)
        blend();
    benchmark::DoNotOptimize(rig.bones[0]->GetLocalPosition().x);
    run.SetItemsProcessed(run.iterations() * kTransformCount);
}
BENCHMARK(BM_HandBlendOfTheSameCurves);

// Blocks of each in turn, so both see the same load on a busy machine; the ratio of their summed times.
double g_PairedRatio = 0.0;

void BM_SampleNowAndHandBlendInTurn(benchmark::State& run)
{
    // The clock is read twice per block, not per call, so its cost is spread over 64 calls.
    const int kBlock = 64;
    Rig& rig = SharedRig();
    const HandBlend blend(rig);
    double sampledTime = 0.0, byHandTime = 0.0;
    bool sampledFirst = true;
    for (auto _ : run)
    {
        for (int side = 0; side < 2; ++side)
        {
            // With sampledFirst true, side 0 samples and side 1 blends by hand; with it false, the
            // order is reversed. The flag flips after each iteration, so neither side always runs
            // first.
            const bool sampling = (side == 0) == sampledFirst;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kBlock; ++i)
            {
                if (sampling)
                    rig.animation->SampleNow();
                else
                    blend();
            }
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            (sampling ? sampledTime : byHandTime) += took.count();
        }
        sampledFirst = !sampledFirst;
    }
    benchmark::DoNotOptimize(rig.bones[0]->GetLocalPosition().x);
    // The library may call this function several times with growing iteration counts. Each call
    // overwrites the ratio, so main prints the one from the last call.
    g_PairedRatio = byHandTime > 0.0 ? sampledTime / byHandTime : 0.0;
    run.counters["sampled_over_by_hand"] = g_PairedRatio;
    run.SetItemsProcessed(run.iterations() * kBlock * kTransformCount);
}
BENCHMARK(BM_SampleNowAndHandBlendInTurn);

// Both sides must leave the same pose, or the ratio compares different work.
bool PosesAgree()
{
    Rig& rig = SharedRig();
    rig.animation->SampleNow();
    // The sampled pose has to be copied out before the hand blend runs, because both write into
    // the same transforms.
    std::vector<Vector3f> positions;
    std::vector<Quaternionf> rotations;
    for (const Transform* bone : rig.bones)
    {
        positions.push_back(bone->GetLocalPosition());
        rotations.push_back(bone->GetLocalRotation());
    }
    const HandBlend blend(rig);
    blend();
    for (size_t i = 0; i < rig.bones.size(); ++i)
    {
        const Vector3f& p = rig.bones[i]->GetLocalPosition();
        const Quaternionf& q = rig.bones[i]->GetLocalRotation();
        const float kTolerance = 1e-5f;
        // Rotations are compared component by component, so q against -q would count as a
        // difference even though both turn the bone alike.
        if (std::fabs(p.x - positions[i].x) > kTolerance || std::fabs(p.y - positions[i].y) > kTolerance ||
            std::fabs(p.z - positions[i].z) > kTolerance || std::fabs(q.x - rotations[i].x) > kTolerance ||
            std::fabs(q.y - rotations[i].y) > kTolerance || std::fabs(q.z - rotations[i].z) > kTolerance ||
            std::fabs(q.w - rotations[i].w) > kTolerance)
        {
            std::fprintf(stderr, "bone %zu: SampleNow and the hand blend disagree\n", i);
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Checked before any timing; on a mismatch the program ends with exit code 1 and no ratio is
    // printed.
    if (!PosesAgree())
        return 1;
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double sampled = reporter.RateStartingWith("BM_SampleNowTwoCrossFadingStates");
    const double byHand = reporter.RateStartingWith("BM_HandBlendOfTheSameCurves");
    // The rates are items per second, so the time ratio is the inverse of the rate ratio: 120
    // million by hand against 100 million sampled gives 1.2.
    if (sampled > 0 && byHand > 0)
        std::printf("SampleNow of two cross-fading states over 30 transforms vs by hand, run apart: time ratio %.3f\n",
                    byHand / sampled);
    // The ratio is still 0 if the paired benchmark did not run, for example when a filter left it
    // out, and then no verdict is printed.
    if (g_PairedRatio > 0.0)
        std::printf("SampleNow of two cross-fading states over 30 transforms vs by hand, in turn: time ratio %.3f "
                    "(goal at most %.1f: %s)\n",
                    g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
