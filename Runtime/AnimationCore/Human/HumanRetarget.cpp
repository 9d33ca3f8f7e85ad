/*
 * Turns a muscle-space pose into a skeleton's local pose. The source is copied into a work pose
 * whose root and goals are moved into avatar space, and its muscles are applied over the human's
 * stored skeleton pose after those of missing bones have been folded into neighbours. A global
 * pass then yields the body's centre and frame, from which the hips are rewritten so that node 0
 * can carry the root. An optional second pose replaces the muscles afterwards but leaves that
 * placement based on the first.
 */
#include "Runtime/AnimationCore/Human/HumanRetarget.h"

#include "Runtime/AnimationCore/Human/Hand.h"
#include "Runtime/AnimationCore/Human/Human.h"
#include "Runtime/AnimationCore/Human/HumanPoseOps.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Runtime/AnimationCore/Math/Float4Ops.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"

namespace kinemo
{
namespace
{
bool IsBoneMapped(const Human& human, int bone)
{
    return human.m_HumanBoneIndex[bone] >= 0;
}

void FoldInto(float* muscles, int from, int to, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Adding keeps the receiver's own value, and clearing the origin makes a repeated fold add
        // nothing.
        muscles[to + i] += muscles[from + i];
        muscles[from + i] = 0;
    }
}

// Shoulder muscles: down-up, front-back; they reach the arm's down-up and front-back in part.
void FoldShoulder(float* muscles, int shoulder, int arm)
{
    // A shoulder at 0.4 on both muscles adds 0.06 to the arm's first and 0.1125 to its second.
    muscles[arm] += 0.15f * muscles[shoulder];
    muscles[arm + 1] += 0.28125f * muscles[shoulder + 1];
    muscles[shoulder] = 0;
    muscles[shoulder + 1] = 0;
}

xform GoalInAvatar(const xform& avatarX, const xform& goal, float scale)
{
    xform scaled = goal;
    scaled.t = ops::Scale4(goal.t, scale);
    return xformMul(avatarX, scaled);
}

void ApplyMuscles(const Human& human, HumanPose& pose, SkeletonPose& localPose)
{
    FoldMissingBoneMuscles(human, pose);
    ApplyHumanMuscles(human, pose, localPose);
}
} // namespace

// Edits the pose in place, so callers pass a working copy. It has to run before ApplyHumanMuscles,
// which skips unmapped bones and would lose their motion.
void FoldMissingBoneMuscles(const Human& human, HumanPose& pose)
{
    float* m = pose.m_DoFArray;
    if (!IsBoneMapped(human, kNeck))
        FoldInto(m, 6, 9, 3);
    if (!IsBoneMapped(human, kChest))
        FoldInto(m, 3, 0, 3);
    if (!IsBoneMapped(human, kLeftShoulder))
        FoldShoulder(m, 34, 36);
    if (!IsBoneMapped(human, kRightShoulder))
        FoldShoulder(m, 43, 45);
}

void ApplyBoneMuscles(const Human& human, const HumanPose& pose, SkeletonPose& localPose, uint32_t bone)
{
    int32_t node = human.m_HumanBoneIndex[bone];
    if (node < 0)
        return;
    float values[3];
    for (uint32_t axis = 0; axis < 3; ++axis)
    {
        int32_t muscle = MuscleOfBoneAxis(bone, axis);
        // An axis without a muscle is set to 0.
        values[axis] = muscle >= 0 ? pose.m_DoFArray[muscle] : 0.0f;
    }
    SkeletonSetDoF(*human.m_Skeleton, localPose, float4(values[0], values[1], values[2], 0.0f), node);
}

void ApplyHumanMuscles(const Human& human, const HumanPose& pose, SkeletonPose& localPose)
{
    for (uint32_t bone = 1; bone < kHumanBoneCount; ++bone)
        ApplyBoneMuscles(human, pose, localPose, bone);
    if (human.m_HasLeftHand && !human.m_LeftHand.IsNull())
        HandApplyMuscles(*human.m_LeftHand, *human.m_Skeleton, pose.m_LeftHandPose, localPose);
    if (human.m_HasRightHand && !human.m_RightHand.IsNull())
        HandApplyMuscles(*human.m_RightHand, *human.m_Skeleton, pose.m_RightHandPose, localPose);
}

void SkeletonPoseFromHumanPose(const Human& human, const HumanPose& source, const HumanPose* muscleSource,
                               const xform& avatarX, HumanPose& work, SkeletonPose& localPose, SkeletonPose& globalPose)
{
    CopyHumanPose(work, source, false);
    work.m_RootX.t = ops::Scale4(source.m_RootX.t, human.m_Scale);
    work.m_RootX = xformMul(avatarX, work.m_RootX);

    // Goals follow the pose that supplies the final muscles, while the root stays with source.
    const HumanPose& goals = muscleSource ? *muscleSource : source;
    for (int goal = 0; goal < kHumanGoalCount; ++goal)
    {
        xform& x = work.m_GoalArray[goal].m_X;
        x = GoalInAvatar(avatarX, goals.m_GoalArray[goal].m_X, human.m_Scale);
        if (goal == kLeftFootGoal || goal == kRightFootGoal)
        {
            float height = HumanFootHeight(human, goal == kLeftFootGoal);
            // Moves the foot goal along its own negative x axis: height 0.1 under avatar scale 2
            // shifts it by 0.2.
            x.t = ops::Add4(x.t, ops::QuatRotate(x.q, float4(-height * avatarX.s.x, 0, 0, 0)));
        }
    }

    SkeletonPoseCopy(*human.m_SkeletonPose, localPose);
    ApplyMuscles(human, work, localPose);
    const Skeleton& skeleton = *human.m_Skeleton;
    SkeletonPoseComputeGlobal(skeleton, localPose, globalPose);

    float4 centre = HumanCenterOfMass(human, globalPose);
    float4 frame = HumanBodyFrame(human, globalPose);
    int32_t hips = human.m_HumanBoneIndex[kHips];
    const xform& hipsGlobal = globalPose.m_X[hips];
    float4 inverseFrame = quatConj(frame);
    // Expresses the hips relative to the body's centre and frame, so that centre lands on the root
    // set below. With an identity frame, hips at height 0.9 and centre at 1.0 give a local height
    // of -0.1. The hips must be mapped.
    localPose.m_X[hips].t = ops::QuatRotate(inverseFrame, ops::Sub4(hipsGlobal.t, centre));
    localPose.m_X[hips].q = quatNormalize(quatMul(inverseFrame, hipsGlobal.q));
    localPose.m_X[0] = work.m_RootX;

    if (muscleSource)
    {
        // The muscles are refreshed because folding altered them; the root and goals already
        // placed in work are kept. globalPose is not recomputed, so it no longer matches localPose
        // on return.
        CopyHumanPose(work, *muscleSource, true);
        ApplyMuscles(human, work, localPose);
    }
}
} // namespace kinemo
