// One humanoid with both hands' fingers (55 nodes) taken from a muscle pose to its global skeleton pose:
// muscles to the skeleton, look-at with body, head and eyes, four limb goals with position and rotation,
// the twist pass and the final globals (goal: at most 15 us, one core).
#include <cmath>
#include <cstdio>

#include <benchmark/benchmark.h>

#include "Runtime/AnimationCore/Human/Hand.h"
#include "Runtime/AnimationCore/Human/Human.h"
#include "Runtime/AnimationCore/Human/HumanIK.h"
#include "Runtime/AnimationCore/Human/HumanPoseOps.h"
#include "Runtime/AnimationCore/Human/HumanRetarget.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "bench/Support/RateReporter.h"

namespace
{
using namespace kinemo;

// Upright, arms out along x; node b + 1 plays body bone b, then 15 finger nodes per hand.
const float kBody[kHumanBoneCount][3] = {
    {0, 1, 0},          {-0.1f, 0.95f, 0},     {0.1f, 0.95f, 0},     {-0.1f, 0.5f, 0},  {0.1f, 0.5f, 0},
    {-0.1f, 0.1f, 0},   {0.1f, 0.1f, 0},       {0, 1.1f, 0},         {0, 1.3f, 0},      {0, 1.5f, 0},
    {0, 1.6f, 0},       {-0.05f, 1.45f, 0},    {0.05f, 1.45f, 0},    {-0.2f, 1.45f, 0}, {0.2f, 1.45f, 0},
    {-0.45f, 1.45f, 0}, {0.45f, 1.45f, 0},     {-0.7f, 1.45f, 0},    {0.7f, 1.45f, 0},  {-0.1f, 0, 0.1f},
    {0.1f, 0, 0.1f},    {-0.03f, 1.65f, 0.1f}, {0.03f, 1.65f, 0.1f}, {0, 1.55f, 0.05f}};
// Parents are bone indices and -1 is the top bone; the constructor adds 1 to turn them into nodes,
// which makes node 0 the parent of the top bone.
const int kBodyParent[kHumanBoneCount] = {-1, 0,  0,  1,  2,  3,  4,  0, 7, 8,  9,  8,
                                          8,  11, 12, 13, 14, 15, 16, 5, 6, 10, 10, 10};
// One extra root, 24 body bones and 15 finger bones for each hand: 1 + 24 + 30 = 55.
const uint32_t kNodeCount = 1 + kHumanBoneCount + 2 * kHandBoneCount;

// Holds the skeleton, the human and the poses the benchmark rewrites. They are all allocated from
// `chain`, so the pointers are valid only as long as the Rig.
struct Rig
{
    memory::ChainedAllocator chain{1 << 18};
    Skeleton* skeleton;
    SkeletonPose* reference;
    SkeletonPose* local;
    SkeletonPose* global;
    Human* human;

    Rig()
    {
        skeleton = CreateSkeleton(kNodeCount, kNodeCount, chain);
        // Body and finger positions are written here in global space; this pose is used only to
        // set up the human and the hands.
        SkeletonPose* setup = CreateSkeletonPose(*skeleton, chain);
        reference = CreateSkeletonPose(*skeleton, chain);
        local = CreateSkeletonPose(*skeleton, chain);
        global = CreateSkeletonPose(*skeleton, chain);
        for (int b = 0; b < kHumanBoneCount; ++b)
        {
            skeleton->m_Node[b + 1].m_ParentId = kBodyParent[b] + 1;
            skeleton->m_Node[b + 1].m_AxesId = b + 1;
            setup->m_X[b + 1].t = float4(kBody[b][0], kBody[b][1], kBody[b][2], 0);
        }
        human = BuildHuman(skeleton, reference, 0, kHumanBoneCount, chain);
        for (int b = 0; b < kHumanBoneCount; ++b)
            human->m_HumanBoneIndex[b] = b + 1;
        // Side 0 is the left hand, whose fingers extend towards negative x, and side 1 the right.
        for (int side = 0; side < 2; ++side)
        {
            Hand* hand = CreateHand(chain);
            const int handNode = side == 0 ? kLeftHand + 1 : kRightHand + 1;
            const float direction = side == 0 ? -1.0f : 1.0f;
            for (int f = 0; f < kHandFingerCount; ++f)
                for (int p = 0; p < kHandPhalanxCount; ++p)
                {
                    const int bone = 3 * f + p;
                    // Finger nodes follow the body, left hand first. For the right hand, finger 2,
                    // phalanx 1, the bone is 3 * 2 + 1 = 7 and the node 1 + 24 + 15 + 7 = 47.
                    const int node = 1 + kHumanBoneCount + side * kHandBoneCount + bone;
                    // The first phalanx hangs from the hand and the others from the node before,
                    // which works because a finger's nodes are consecutive.
                    skeleton->m_Node[node].m_ParentId = p == 0 ? handNode : node - 1;
                    skeleton->m_Node[node].m_AxesId = node;
                    setup->m_X[node].t =
                        float4(kBody[handNode - 1][0] + direction * (0.08f + 0.03f * p), 1.45f, 0.04f - 0.02f * f, 0);
                    hand->m_HandBoneIndex[bone] = node;
                }
            (side == 0 ? human->m_LeftHand : human->m_RightHand).Set(hand);
            (side == 0 ? human->m_HasLeftHand : human->m_HasRightHand) = true;
        }
        // Runs after both hands are attached and all setup positions are written, since the steps
        // from here on read them.
        FoldMissingBoneMasses(*human);
        InitHumanFromPose(*human, *setup);
        BuildHumanColliders(*human, *setup);
        HandSetupAxes(*human->m_LeftHand, *setup, *skeleton, true);
        HandSetupAxes(*human->m_RightHand, *setup, *skeleton, false);
    }
};

void BM_HumanPoseToGlobalWithIK(benchmark::State& state)
{
    Rig rig;
    HumanPose pose, work;
    ClearHumanPose(pose);
    // Sine and cosine give the muscles differing values within 0.3, and the fingers within 0.2, so
    // the rig is bent rather than at rest.
    for (int m = 0; m < kHumanMuscleCount; ++m)
        pose.m_DoFArray[m] = 0.3f * std::sin(0.7f * m);
    for (int m = 0; m < kHandFingerMuscleCount; ++m)
        pose.m_LeftHandPose.m_DoFArray[m] = pose.m_RightHandPose.m_DoFArray[m] = 0.2f * std::cos(0.5f * m);
    pose.m_RootX.t = float4(0, 1, 0, 0);
    pose.m_LookAtPosition = float4(0.5f, 1.7f, 2.0f, 0);
    pose.m_LookAtWeight = float4(0.5f, 0.3f, 0.8f, 1.0f);
    const float goals[kHumanGoalCount][3] = {
        {-0.15f, 0.1f, 0.2f}, {0.15f, 0.1f, -0.1f}, {-0.4f, 1.2f, 0.3f}, {0.4f, 1.3f, 0.25f}};
    for (int g = 0; g < kHumanGoalCount; ++g)
    {
        pose.m_GoalArray[g].m_X.t = float4(goals[g][0], goals[g][1] - 0.05f, goals[g][2], 0);
        // Normalised because the raw components are not of unit length: for g = 0 it is sqrt(0.04
        // + 1), about 1.02.
        pose.m_GoalArray[g].m_X.q = quatNormalize(float4(0.1f * g, 0.2f, 0, 1));
        pose.m_GoalArray[g].m_WeightT = 1.0f;
        pose.m_GoalArray[g].m_WeightR = 0.7f;
    }
    for (auto _ : state)
    {
        // `pose` is the unchanged input and `work` takes the result, so each iteration starts from
        // the same pose and IK corrections do not pile up.
        SkeletonPoseFromHumanPose(*rig.human, pose, nullptr, xform(), work, *rig.local, *rig.global);
        // Globals follow from the locals, so they are brought up to date before IK, which takes
        // both, and once more after the twist pass has adjusted the bones.
        SkeletonPoseComputeGlobal(*rig.skeleton, *rig.local, *rig.global);
        SolveHumanIK(*rig.human, work, *rig.local, *rig.global);
        FixHumanTwist(*rig.human, *rig.local, *rig.global);
        SkeletonPoseComputeGlobal(*rig.skeleton, *rig.local, *rig.global);
        benchmark::DoNotOptimize(rig.global->m_X.Get());
        benchmark::ClobberMemory();
    }
    // One item is the whole chain from muscles to final globals, so main can invert the rate into
    // the time per humanoid.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HumanPoseToGlobalWithIK);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double rate = reporter.RateStartingWith("BM_HumanPoseToGlobalWithIK");
    // Guards the divisions. A rate of 100000 per second prints 10.000 us and 0.67 of the goal.
    if (rate > 0)
        std::printf("humanoid with fingers, pose to global with look-at and four goals: %.3f us, %.2f of the 15 us "
                    "goal\n",
                    1e6 / rate, 1e6 / rate / 15.0);
    benchmark::Shutdown();
    return 0;
}
