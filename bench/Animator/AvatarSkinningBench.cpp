// 50 characters of 40 bones, each frame posed from the same local pose and turned into skin matrices
// (base x bone x bind pose): optimised characters through the animation module (local to global on the
// avatar skeleton, then the module's skin-matrices job) against the same characters with bone transforms
// (local rotations written to the transforms, world matrices read back, then the same products).
// Goal: the avatar path takes at most the time of the transform path (ratio <= 1.0).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/Animator/KinemoAnimation.h"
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
// The summary line printed in main spells out 50 and 40 as text, so a change to either count has
// to be repeated there.
const int kCharacterCount = 50;
const int kBoneCount = 40;

// A tree: bone i hangs below bone (i - 1) / 2, so both paths walk the same parents.
int ParentOf(int bone)
{
    // The root needs its own case because (0 - 1) / 2 truncates to 0 and would make bone 0 its own
    // parent. For the rest, the parent index is always lower than the child's, for example 39 ->
    // 19 -> 9 -> 4 -> 1 -> 0, so creating bones in index order guarantees that a parent exists
    // before its children.
    return bone == 0 ? -1 : (bone - 1) / 2;
}

// The pose the animation left this frame, the same for every character and both paths.
kinemo::xform LocalPose(int bone, int frame)
{
    // The swing stays within 0.3 radians either way and is shifted by 0.2 radians of phase per
    // bone, so neighbouring bones differ and the pose changes from frame to frame.
    const float angle = 0.3f * std::sin(0.1f * static_cast<float>(frame) + 0.2f * static_cast<float>(bone));
    kinemo::xform x;
    // The root gets no offset here; each path places its own root at x = character index.
    x.t = kinemo::float4(0, bone == 0 ? 0.0f : 0.2f, 0, 0);
    // Half-angle form of a rotation about Y, which is unit length by construction and needs no
    // normalising.
    x.q = kinemo::float4(0, std::sin(angle * 0.5f), 0, std::cos(angle * 0.5f));
    return x;
}

std::vector<Matrix4x4f> BindPoses()
{
    std::vector<Matrix4x4f> binds(kBoneCount);
    for (int i = 0; i < kBoneCount; ++i)
        binds[static_cast<size_t>(i)].SetTranslate(Vector3f(0, -0.2f * static_cast<float>(i), 0));
    return binds;
}

// The job records hold raw pointers into the vectors and poses of this struct, so these buffers
// must not be resized, and the struct must not be copied, once the constructor has run.
struct AvatarCharacters
{
    kinemo::memory::KinemoAllocator allocator{kMemAnimation};
    kinemo::Skeleton* skeleton = nullptr;
    std::vector<kinemo::SkeletonPose*> local, global;
    std::vector<uint16_t> indices;
    std::vector<Matrix4x4f> binds = BindPoses();
    std::vector<std::vector<Matrix4x4f>> output;
    std::vector<SkinMatricesJobRecord> records;
    KinemoAnimation module;

    AvatarCharacters()
    {
        skeleton = kinemo::CreateSkeleton(kBoneCount, 0, allocator);
        for (int i = 0; i < kBoneCount; ++i)
        {
            skeleton->m_Node[i].m_ParentId = ParentOf(i);
            skeleton->m_ID[i] = static_cast<uint32_t>(1000 + i);
            // The mapping is the identity, bone i to skeleton node i. The list is filled
            // completely before its data pointer is taken below, since a later push_back could
            // move it.
            indices.push_back(static_cast<uint16_t>(i));
        }
        output.assign(kCharacterCount, std::vector<Matrix4x4f>(kBoneCount));
        for (int c = 0; c < kCharacterCount; ++c)
        {
            local.push_back(kinemo::CreateSkeletonPose(*skeleton, allocator));
            global.push_back(kinemo::CreateSkeletonPose(*skeleton, allocator));
            SkinMatricesJobRecord record;
            record.pose = global.back();
            record.boneIndices = indices.data();
            // Cancels the root position set each frame: character 7 stands at x = 7 and its base
            // moves it by -7, leaving the matrices relative to the character.
            record.baseMatrix.SetTranslate(Vector3f(-static_cast<float>(c), 0, 0));
            record.count = kBoneCount;
            record.bindPoses = binds.data();
            record.output = output.back().data();
            records.push_back(record);
        }
    }
};

struct TransformCharacters
{
    std::vector<std::vector<Transform*>> bones;
    std::vector<Matrix4x4f> binds = BindPoses();
    std::vector<std::vector<Matrix4x4f>> output;

    TransformCharacters()
    {
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        hostOptions.managerContext = false;
        hostOptions.registerClasses = [&]
        {
            RegisterSceneClasses();
            RegisterTransformClasses();
            InstallTransformHierarchyServices();
        };
        // The host has to be running, with the scene and transform classes registered, before the
        // loop below produces objects by class ID.
        StartEngineHost(hostOptions);
        output.assign(kCharacterCount, std::vector<Matrix4x4f>(kBoneCount));
        for (int c = 0; c < kCharacterCount; ++c)
        {
            std::vector<Transform*> character;
            for (int i = 0; i < kBoneCount; ++i)
            {
                auto* gameObject = static_cast<Norvo::GameObject*>(
                    Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
                auto* transform = static_cast<Transform*>(
                    Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
                transform->ResetToDefaults();
                gameObject->AddComponentInternal(transform);
                // The parent is already in the list because its index is lower: bone 5 hangs below
                // character[2]. Linking comes before awake and activation, so the object wakes
                // with its place in the hierarchy set.
                if (ParentOf(i) >= 0)
                    transform->SetParent(character[static_cast<size_t>(ParentOf(i))]);
                gameObject->AwakeFromLoad(kDefaultAwakeFromLoad);
                gameObject->Activate();
                character.push_back(transform);
            }
            // Set once, as the benchmark loop rotates the root but never moves it.
            character[0]->SetLocalPosition(Vector3f(static_cast<float>(c), 0, 0));
            bones.push_back(character);
        }
    }
};

void BM_AvatarPoseSkinning(benchmark::State& run)
{
    // Static, so the setup happens once even though the library may call this function several
    // times while it settles on an iteration count, and it stays outside the timed loop.
    static AvatarCharacters characters;
    JobFunc job = characters.module.GetSkinMatricesJob();
    int frame = 0;
    for (auto _ : run)
    {
        ++frame;
        for (int c = 0; c < kCharacterCount; ++c)
        {
            kinemo::SkeletonPose& local = *characters.local[static_cast<size_t>(c)];
            for (int i = 0; i < kBoneCount; ++i)
                local.m_X[i] = LocalPose(i, frame);
            // Has to follow the loop above, which resets the root translation to zero every frame.
            // Only the translation is replaced; the root keeps its rotation.
            local.m_X[0].t = kinemo::float4(static_cast<float>(c), 0, 0, 0);
            // Fills the global pose that this character's record points to, so it must run before
            // the job, which is called directly on this thread.
            kinemo::SkeletonPoseComputeGlobal(*characters.skeleton, local, *characters.global[static_cast<size_t>(c)]);
            job(&characters.records[static_cast<size_t>(c)]);
        }
        benchmark::DoNotOptimize(characters.output[0][kBoneCount - 1].m_Data[12]);
    }
    // One iteration counts 50 x 40 = 2000 bones. The other benchmark counts the same way, which is
    // what makes the two rates comparable.
    run.SetItemsProcessed(run.iterations() * kCharacterCount * kBoneCount);
}
BENCHMARK(BM_AvatarPoseSkinning);

void BM_BoneTransformSkinning(benchmark::State& run)
{
    static TransformCharacters characters;
    int frame = 0;
    for (auto _ : run)
    {
        ++frame;
        for (int c = 0; c < kCharacterCount; ++c)
        {
            std::vector<Transform*>& bones = characters.bones[static_cast<size_t>(c)];
            for (int i = 0; i < kBoneCount; ++i)
            {
                const kinemo::xform x = LocalPose(i, frame);
                bones[static_cast<size_t>(i)]->SetLocalRotation(Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w));
                // The root is skipped to keep the position given at construction; writing the zero
                // from LocalPose would pull every character to the origin while the base matrix
                // still shifts it by -c.
                if (i > 0)
                    bones[static_cast<size_t>(i)]->SetLocalPosition(Vector3f(x.t.x, x.t.y, x.t.z));
            }
            Matrix4x4f base;
            base.SetTranslate(Vector3f(-static_cast<float>(c), 0, 0));
            // A second pass, so world matrices are read only after the whole pose has been
            // written.
            for (int i = 0; i < kBoneCount; ++i)
            {
                const Matrix4x4f world = bones[static_cast<size_t>(i)]->GetLocalToWorldMatrix();
                Matrix4x4f rooted;
                // The product is built left to right, base x world and then x bind pose, with a
                // temporary holding the first half.
                MultiplyMatrices4x4(&base, &world, &rooted);
                MultiplyMatrices4x4(&rooted, &characters.binds[static_cast<size_t>(i)],
                                    &characters.output[static_cast<size_t>(c)][static_cast<size_t>(i)]);
            }
        }
        benchmark::DoNotOptimize(characters.output[0][kBoneCount - 1].m_Data[12]);
    }
    run.SetItemsProcessed(run.iterations() * kCharacterCount * kBoneCount);
}
BENCHMARK(BM_BoneTransformSkinning);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double avatar = reporter.RateStartingWith("BM_AvatarPoseSkinning");
    const double transforms = reporter.RateStartingWith("BM_BoneTransformSkinning");
    // Rates are the inverse of time, so avatar time over transform time is the transform rate
    // divided by the avatar rate: 200 million against 100 million bones per second gives 0.5.
    // Requiring both to be positive also rules out a division by zero.
    if (avatar > 0 && transforms > 0)
        std::printf("50 characters of 40 bones, avatar pose vs bone transforms: time ratio %.3f (goal at most 1.0)\n",
                    transforms / avatar);
    benchmark::Shutdown();
    // The exit code does not depend on the ratio; missing the goal shows only in the printed line.
    return 0;
}
