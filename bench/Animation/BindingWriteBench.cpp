// The Animator's write-back of one binding set of 50 transforms (position, rotation and scale each)
// against storing the same values into the same transforms by hand: both write raw local values from one
// value array, normalise the rotations, and send the changes once from the root. Goal: the binding set
// takes at most 1.2 times the hand-written loop.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/Generic/AnimationSetBindings.h"
#include "Runtime/Animation/Generic/BindingSet.h"
#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "bench/Support/RateReporter.h"

namespace
{
// Must equal the five chains of ten that the Rig constructor builds, since BM_StoringByHand
// indexes the bones and the value arrays up to this count.
const int kTransformCount = 50;
// Several prepared frames let the timed loops switch values without computing them.
const int kFrameCount = 8;

// Declared ahead because the Rig constructor calls it.
void FillValues(kinemo::ValueArray& values, int frame);

// A root with 50 transforms below it, five chains of ten, each bound for position, rotation and scale.
struct Rig
{
    Transform* root = nullptr;
    std::vector<Transform*> bones;
    // The layer and controller constants are built in this chain; the animation set, the binding
    // set and the value arrays come from the heap below. Both are members, so they live as long as
    // the rig that points into them.
    kinemo::memory::ChainedAllocator chain{1 << 14};
    kinemo::memory::KinemoAllocator heap{kMemAnimation};
    AnimationSetBindings bindings;
    BindingSet* set = nullptr;
    std::vector<kinemo::ValueArray*> frames; // the values of a few frames, used in turn

    // Makes an active game object with a transform, hung under the parent before it awakes. A null
    // parent makes a root.
    static Transform* NewTransform(const std::string& name, Transform* parent)
    {
        auto* gameObject = static_cast<Norvo::GameObject*>(
            Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName(name.c_str());
        auto* transform =
            static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        transform->ResetToDefaults();
        gameObject->AddComponentInternal(transform);
        if (parent)
            transform->SetParent(parent);
        gameObject->AwakeFromLoad(kDefaultAwakeFromLoad);
        gameObject->Activate();
        return transform;
    }

    Rig()
    {
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        hostOptions.managerContext = false;
        hostOptions.registerClasses = [&]
        {
            RegisterSceneClasses();
            RegisterTransformClasses();
            InstallTransformHierarchyServices();
            RegisterLegacyAnimationClasses();
        };
        StartEngineHost(hostOptions);
        root = NewTransform("Root", nullptr);
        std::vector<std::string> paths;
        for (int c = 0; c < 5; ++c)
        {
            Transform* parent = root;
            std::string path;
            for (int i = 0; i < 10; ++i)
            {
                const std::string name = "b" + std::to_string(c) + "_" + std::to_string(i);
                // The path grows with the chain and leaves out the root: for c = 2, the first bone
                // is "b2_0" and the second "b2_0/b2_1".
                path = path.empty() ? name : path + "/" + name;
                // The new transform becomes the parent of the next, which turns the inner loop
                // into a chain ten deep; the outer loop starts again at the root.
                parent = NewTransform(name, parent);
                bones.push_back(parent);
                paths.push_back(path);
            }
        }
        // The set bindings as a controller would build them: positions, then rotations, then scales.
        std::vector<uint32_t> kinds;
        // Each attribute goes through the whole path list before the next begins, in the same
        // order as the bones. That is why value i of each kind belongs to bone i, which the
        // hand-written loop relies on.
        for (uint32_t attribute = kBindTransformPosition; attribute <= kBindTransformScale; ++attribute)
            for (const std::string& path : paths)
            {
                TransformBinding binding;
                // The binding names its transform only by the CRC of its path, so the path must be
                // spelled exactly as the hierarchy spells it, with slashes and without the root.
                binding.path = CrcFinish(CrcUpdate(CrcInit(), path.data(), path.size()));
                binding.attribute = attribute;
                bindings.transformBindings.push_back(binding);
                // Kept in step with transformBindings: entry n of both describes the same value.
                kinds.push_back(attribute == kBindTransformPosition   ? kinemo::kPositionValue
                                : attribute == kBindTransformRotation ? kinemo::kQuaternionValue
                                                                      : kinemo::kScaleValue);
            }
        // Counts bindings, not transforms: three attributes over 50 paths give 150.
        bindings.animatedTransformCount = static_cast<uint32_t>(bindings.transformBindings.size());
        // One layer without a state machine is enough of a controller here, as the values come
        // from FillValues and no state is evaluated.
        kinemo::LayerConstant* layer = kinemo::CreateLayerConstant(kinemo::kNoStateMachine, 0, chain);
        kinemo::ControllerConstant* controller =
            kinemo::CreateControllerConstant(1, &layer, 0, nullptr, nullptr, nullptr, chain);
        bindings.animationSet = kinemo::CreateAnimationSet(*controller, 0, heap);
        // The value layout has to be in the animation set before BuildBindingSet is given the
        // bindings.
        bindings.animationSet->m_GenericValues =
            kinemo::CreateValueArrayConstantFromKinds(kinds.data(), static_cast<uint32_t>(kinds.size()), heap);
        set = BuildBindingSet(bindings, *root, nullptr, *controller, false, heap);
        for (int f = 0; f < kFrameCount; ++f)
        {
            // Created from the binding set's own value layout, so the set must exist first and the
            // arrays fit what WriteTransformValues reads.
            frames.push_back(kinemo::CreateValueArray(*set->valueConstant, heap));
            FillValues(*frames.back(), f);
        }
    }
};

// This frame's values, different every frame so every store is a change.
void FillValues(kinemo::ValueArray& values, int frame)
{
    // The position count serves for rotations and scales too, because each transform is bound once
    // for each of the three.
    for (uint32_t i = 0; i < values.m_PositionCount; ++i)
    {
        const float a = 0.01f * static_cast<float>(frame) + 0.1f * static_cast<float>(i);
        values.m_PositionValues[i] = kinemo::float4(0, 0.2f + 0.01f * std::sin(a), 0, 0);
        // A turn about y by the angle a, already of unit length. For frame 3 and i = 10, a is 0.03
        // + 1.0 = 1.03, giving y of about 0.492 and w of about 0.870.
        values.m_QuaternionValues[i] = kinemo::float4(0, std::sin(a * 0.5f), 0, std::cos(a * 0.5f));
        values.m_ScaleValues[i] = kinemo::float4(1, 1, 1 + 0.01f * std::sin(a), 0);
    }
}

Rig& GetRig()
{
    // Built on the first call, which both benchmarks make before their timed loop, so the set-up
    // is not measured and both write into the same transforms.
    static Rig rig;
    return rig;
}

void BM_BindingSetWriteBack(benchmark::State& run)
{
    Rig& rig = GetRig();
    int frame = 0;
    for (auto _ : run)
    {
        // The index moves on before it is used: the first iteration takes frame 1, the eighth
        // wraps round to frame 0, and two iterations in a row never store the same frame.
        const kinemo::ValueArray& values = *rig.frames[static_cast<size_t>(++frame % kFrameCount)];
        // The values are written first and the hierarchy is told afterwards, once from the root,
        // as the hand-written loop does with its flush.
        WriteTransformValues(*rig.set, values, nullptr);
        NotifyTransforms(*rig.root, rig.set);
    }
    benchmark::DoNotOptimize(rig.bones.back()->GetLocalPosition());
    run.SetItemsProcessed(run.iterations() * kTransformCount);
}
BENCHMARK(BM_BindingSetWriteBack);

void BM_StoringByHand(benchmark::State& run)
{
    Rig& rig = GetRig();
    int frame = 0;
    for (auto _ : run)
    {
        const kinemo::ValueArray& values = *rig.frames[static_cast<size_t>(++frame % kFrameCount)];
        for (int i = 0; i < kTransformCount; ++i)
        {
            Transform& bone = *rig.bones[static_cast<size_t>(i)];
            const kinemo::float4& p = values.m_PositionValues[i];
            const kinemo::float4& q = values.m_QuaternionValues[i];
            const kinemo::float4& s = values.m_ScaleValues[i];
            // The prepared rotations have unit length already, so this hardly changes them. It is
            // here so that the loop pays for the same normalising as the binding set, and the
            // length is never zero for these values.
            const float inverse = 1.0f / std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
            bone.SetLocalPositionUnchecked(Vector3f(p.x, p.y, p.z));
            bone.SetLocalRotationUnchecked(Quaternionf(q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse));
            bone.SetLocalScaleUnchecked(Vector3f(s.x, s.y, s.z));
        }
        // Flushed once after the last bone; a flush inside the loop would walk the hierarchy 50
        // times a frame and make the comparison unequal.
        rig.root->FlushDeferredChanges();
    }
    benchmark::DoNotOptimize(rig.bones.back()->GetLocalPosition());
    run.SetItemsProcessed(run.iterations() * kTransformCount);
}
BENCHMARK(BM_StoringByHand);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double set = reporter.RateStartingWith("BM_BindingSetWriteBack");
    const double hand = reporter.RateStartingWith("BM_StoringByHand");
    // Rates turn into a time ratio by swapping them: 50 million items a second by hand against 40
    // million for the set gives 1.25, over the goal.
    if (set > 0 && hand > 0)
        std::printf("write-back of 50 transforms, binding set vs by hand: time ratio %.3f (goal at most 1.2)\n",
                    hand / set);
    benchmark::Shutdown();
    return 0;
}
