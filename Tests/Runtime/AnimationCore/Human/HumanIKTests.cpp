/*
 * Runs the human IK solver and the twist pass on a small posed humanoid and compares the joints
 * with targets or with rotations worked out by hand. A fixture poses the skeleton, keeps a
 * snapshot of its local pose, and each test then sets goals, a look-at target or a twist before
 * calling the code under test. Local and global poses are separate buffers that have to describe
 * the same skeleton, so several tests rebuild the globals from the locals after solving. Tests
 * that claim nothing moved compare bytes, the others use tolerances.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/AnimationCore/Human/Human.h"
#include "Runtime/AnimationCore/Human/HumanIK.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Runtime/AnimationCore/Math/Float4Ops.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Tests/Runtime/AnimationCore/Human/PosedHumanFixture.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"

namespace
{
using namespace kinemo;

// Compares bits, not values, so a joint that was recomputed to nearly the same rotation counts as
// changed. The counts are compared first, which keeps memcmp inside both arrays.
bool SamePose(const SkeletonPose& a, const SkeletonPose& b)
{
    return a.m_Count == b.m_Count && std::memcmp(a.m_X.Get(), b.m_X.Get(), sizeof(xform) * a.m_Count) == 0;
}

struct IKFixture : PosedHumanFixture
{
    // Snapshot of the local pose as placed, allocated from the fixture's chain. The twist test
    // overwrites it with a later state.
    SkeletonPose* before;
    explicit IKFixture(std::initializer_list<int> unmapped = {}) : PosedHumanFixture(unmapped)
    {
        pose.m_DoFArray[39] = 0.4f; // forearm stretch: elbows bent a little, so the arms have a bending plane
        pose.m_DoFArray[48] = 0.4f;
        pose.m_DoFArray[21] = 0.3f; // lower leg stretch
        pose.m_DoFArray[29] = 0.3f;
        // Has to follow the muscle settings, which it turns into joint rotations, and precede the
        // snapshot below.
        Place();
        before = CreateSkeletonPose(*skeleton, chain);
        SkeletonPoseCopy(*local, *before);
    }
    // Passes the pose itself, so goal positions and the look-at target reach the solver exactly as
    // a test wrote them. Both the local and the global buffer are updated in place.
    void Solve() { SolveHumanIK(*human, pose, *local, *posed); }
    // The look direction of the head (-Y of its joint frame).
    float4 HeadLook() const
    {
        // The joint's global rotation is first converted to its axes frame; the raw node rotation
        // may point elsewhere because each node has its own axes record.
        int32_t head = human->m_HumanBoneIndex[kHead];
        return ops::Scale4(ops::QuatRotate(ToAxesFrame(*human, head, posed->m_X[head].q), float4(0, 1, 0, 0)), -1.0f);
    }
    void ExpectGlobalsAgree() const
    {
        // The cast is needed because this method is const while creating a pose takes memory from
        // the chain. The fresh globals come from the locals alone, so a solver step that updated
        // just one of the two buffers shows up as a difference.
        SkeletonPose* fresh = CreateSkeletonPose(*skeleton, const_cast<memory::ChainedAllocator&>(chain));
        SkeletonPoseComputeGlobal(*skeleton, *local, *fresh);
        for (uint32_t i = 0; i < skeleton->m_Count; ++i)
            ExpectXformNear(fresh->m_X[i], posed->m_X[i], 2e-5f);
    }
};

// Sets a look-at target and a hand goal but no weight, so the solver has tempting input it must
// ignore. Equality is bitwise: even a harmless renormalisation of a quaternion would fail.
TEST(KinemoHumanIK, NoWeightsLeaveThePoseExactly)
{
    IKFixture f;
    f.pose.m_LookAtPosition = float4(1, 2, 3, 0);
    f.pose.m_GoalArray[kLeftHandGoal].m_X.t = float4(0, 0, 0, 0);
    f.Solve();
    EXPECT_TRUE(SamePose(*f.before, *f.local));
}

TEST(KinemoHumanIK, ReachableGoalsAreMetAtFullWeight)
{
    IKFixture f;
    const float4 targets[kHumanGoalCount] = {float4(-0.15f, 0.3f, 0.25f, 0), float4(0.2f, 0.25f, 0.1f, 0),
                                             float4(-0.45f, 1.2f, 0.3f, 0), float4(0.4f, 1.6f, 0.2f, 0)};
    // Goals are relative to the placed skeleton's space (node 0 is the root, at the centre of mass).
    const float4 root = f.local->m_X[0].t;
    // The targets are written for a body whose root is at height 1, so each is shifted by the real
    // root height less 1. With a root at 1.05, for example, the first target's height of 0.3
    // becomes 0.35.
    for (int goal = 0; goal < kHumanGoalCount; ++goal)
    {
        f.pose.m_GoalArray[goal].m_X.t = ops::Add4(targets[goal], float4(0, root.y - 1.0f, 0, 0));
        f.pose.m_GoalArray[goal].m_WeightT = 1.0f;
    }
    f.Solve();
    // Read after solving, when the end bones' global positions should coincide with the goals. The
    // tolerance is wider than for the rotation tests.
    for (int goal = 0; goal < kHumanGoalCount; ++goal)
        ExpectFloat4Near(f.pose.m_GoalArray[goal].m_X.t, f.Global(GoalBone(goal)).t, 3e-4f);
    f.ExpectGlobalsAgree();
}

TEST(KinemoHumanIK, AGoalRotationAtFullWeightIsTheEndBonesFrame)
{
    IKFixture f;
    // An arbitrary skew axis, so that mixing up axes or multiplication order cannot give the right
    // answer by chance.
    const float4 wanted = AxisAngle(0.3f, 1, 0.2f, 0.9f);
    f.pose.m_GoalArray[kRightHandGoal].m_X.q = wanted;
    f.pose.m_GoalArray[kRightHandGoal].m_WeightR = 1.0f;
    // Copied before the solve, since a goal with just a rotation weight must turn the hand without
    // moving it.
    const float4 handPosition = f.Global(kRightHand).t;
    f.Solve();
    int32_t hand = f.human->m_HumanBoneIndex[kRightHand];
    // A goal rotation is expressed in the axes frame, so the solved joint is converted before the
    // comparison.
    ExpectRotationNear(wanted, ToAxesFrame(*f.human, hand, f.Global(kRightHand).q), 1e-5f);
    ExpectFloat4Near(handPosition, f.Global(kRightHand).t, 1e-5f);
    f.ExpectGlobalsAgree();
}

TEST(KinemoHumanIK, APureTwistGoalTwistsTheLowerArmAndKeepsTheHandsSwing)
{
    IKFixture f;
    int32_t hand = f.human->m_HumanBoneIndex[kLeftHand];
    const float4 frame = ToAxesFrame(*f.human, hand, f.Global(kLeftHand).q);
    const float4 handLocal = f.Local(kLeftHand).q;
    const float4 lowerArmLocal = f.Local(kLeftLowerArm).q;
    // Multiplying on the right turns the hand about its own x axis, the bone axis, by 90 degrees.
    // Multiplying on the left would turn it about the global x axis and mix swing into the goal.
    f.pose.m_GoalArray[kLeftHandGoal].m_X.q = quatMul(frame, AxisAngle(1, 0, 0, 1.5707963f));
    f.pose.m_GoalArray[kLeftHandGoal].m_WeightR = 1.0f;
    f.Solve();
    // The hand's rotation relative to the lower arm is unchanged, so the lower arm must have
    // supplied the whole turn.
    ExpectRotationNear(handLocal, f.Local(kLeftHand).q, 1e-4f);
    // The lower arm's change is a 90 degree turn about its own bone axis.
    float4 change = quatMul(quatConj(lowerArmLocal), f.Local(kLeftLowerArm).q);
    // The w of a unit quaternion is the cosine of half the angle: 90 degrees gives cos(45 degrees)
    // = 0.707. The absolute value is taken because q and -q are the same rotation.
    EXPECT_NEAR(std::cos(0.7853982f), std::fabs(change.w), 1e-4f);
}

TEST(KinemoHumanIK, EyesAloneAimExactlyAndNothingElseMoves)
{
    IKFixture f;
    const float4 target(0.4f, 1.9f, 2.0f, 0);
    f.pose.m_LookAtPosition = target;
    // The four look-at weights are, in order, clamp, body, head and eyes.
    f.pose.m_LookAtWeight = float4(0, 0, 0, 1);
    f.Solve();
    for (int eye : {kLeftEye, kRightEye})
    {
        int32_t node = f.human->m_HumanBoneIndex[eye];
        float4 look = ops::QuatRotate(ToAxesFrame(*f.human, node, f.posed->m_X[node].q), float4(1, 0, 0, 0));
        // The wanted direction starts at each eye's own position, so the two eyes converge on the
        // target and do not look in parallel. An eye looks along +X of its axes frame, unlike the
        // head.
        float4 wanted = ops::Normalize3(ops::Sub4(target, f.posed->m_X[node].t));
        ExpectFloat4Near(wanted, look, 1e-5f);
    }
    // Compares the local transforms of the remaining nodes bit by bit, so a stage with zero weight
    // may not rewrite them even with equal values.
    for (uint32_t i = 0; i < f.skeleton->m_Count; ++i)
        if (static_cast<int32_t>(i) != f.human->m_HumanBoneIndex[kLeftEye] &&
            static_cast<int32_t>(i) != f.human->m_HumanBoneIndex[kRightEye])
        {
            EXPECT_EQ(0, std::memcmp(&f.before->m_X[i], &f.local->m_X[i], sizeof(xform))) << i;
        }
}

// Replays the head stage with LookRotation and the step weights given.
float4 HeadAfterSteps(std::initializer_list<std::pair<int, float>> steps, const float4& target)
{
    // Starts from a newly placed pose, so the replay shares no state with the solver run it is
    // compared with.
    IKFixture f;
    for (const auto& step : steps)
    {
        int32_t head = f.human->m_HumanBoneIndex[kHead], node = f.human->m_HumanBoneIndex[step.first];
        const xform* reference = f.human->m_SkeletonPose->m_X.Get();
        // The reference pose is local and both eyes are children of the head, so this average is
        // the midpoint between the eyes in head space. It is carried to global space below to
        // serve as the origin of the look.
        float4 eyes = ops::Scale4(ops::Add4(reference[f.human->m_HumanBoneIndex[kLeftEye]].t,
                                            reference[f.human->m_HumanBoneIndex[kRightEye]].t),
                                  0.5f);
        const xform& headX = f.posed->m_X[head];
        float4 origin = ops::Add4(headX.t, ops::QuatRotate(headX.q, eyes));
        // The look is measured from the head even when the neck is the joint being turned. The
        // result is a global rotation, hence the multiplication on the left of the node's global
        // rotation.
        float4 r = LookRotation(f.posed->m_X[node], origin, ToAxesFrame(*f.human, head, headX.q), float4(0, 1, 0, 0),
                                target, step.second);
        f.posed->m_X[node].q = quatNormalize(quatMul(r, f.posed->m_X[node].q));
        // First the turned node gets a local rotation that matches its new global one, then the
        // globals are rebuilt so its descendants follow. Without this the step after the neck
        // would aim from the head's old place.
        SkeletonPoseComputeLocalChain(*f.skeleton, *f.posed, *f.local, node, node);
        SkeletonPoseComputeGlobal(*f.skeleton, *f.local, *f.posed);
    }
    return f.Global(kHead).q;
}

TEST(KinemoHumanIK, HeadWeightsStepTheNeckOnceAndTheHeadThreeTimes)
{
    const float4 target(1.0f, 2.2f, 1.5f, 0);
    struct Case
    {
        float weight, neck, head;
    };
    // The neck step is half the weight and each head step is the weight squared. At 0.5 both come
    // to 0.25 and cannot be told apart; 0.8 separates them as 0.4 and 0.64.
    for (const Case& c : {Case{0.5f, 0.25f, 0.25f}, Case{0.8f, 0.4f, 0.64f}})
    {
        IKFixture f;
        f.pose.m_LookAtPosition = target;
        f.pose.m_LookAtWeight = float4(0, 0, c.weight, 0);
        f.Solve();
        // The order matters: the neck moves the head, so the three head steps must start from
        // where the neck step left it.
        float4 expected = HeadAfterSteps({{kNeck, c.neck}, {kHead, c.head}, {kHead, c.head}, {kHead, c.head}}, target);
        ExpectRotationNear(expected, f.Global(kHead).q, 2e-5f);
        f.ExpectGlobalsAgree();
    }
}

TEST(KinemoHumanIK, BodyWeightWithoutAChestTurnsTheSpineOnceAtFullWeight)
{
    IKFixture f({kChest});
    const float4 target(-1.5f, 1.4f, 1.0f, 0);
    f.pose.m_LookAtPosition = target;
    f.pose.m_LookAtWeight = float4(0, 1, 0, 0);
    // Taken before solving, because the look is read from the global pose that the solver changes.
    const float4 lookBefore = f.HeadLook();
    f.Solve();
    // Both dot products use the direction from the head's final position, so they differ just by
    // the look. The cosine must grow by more than 0.1.
    EXPECT_GT(ops::Dot3(f.HeadLook(), ops::Normalize3(ops::Sub4(target, f.Global(kHead).t))),
              ops::Dot3(lookBefore, ops::Normalize3(ops::Sub4(target, f.Global(kHead).t))) + 0.1f);
    // These joints keep their local rotations: the head turns because the spine below it carries
    // it along.
    for (int bone : {kNeck, kHead, kLeftUpperArm})
        ExpectRotationNear(f.before->m_X[f.human->m_HumanBoneIndex[bone]].q, f.Local(bone).q, 1e-6f);
}

TEST(KinemoHumanIK, AClampWeightOfZeroKeepsATargetBehindTheHead)
{
    const float4 behind(0.2f, 1.7f, -3.0f, 0);
    IKFixture clamped, free;
    clamped.pose.m_LookAtPosition = free.pose.m_LookAtPosition = behind;
    clamped.pose.m_LookAtWeight = float4(0, 0, 1, 0);
    free.pose.m_LookAtWeight = float4(-1, 0, 1, 0); // negative: the clamp stage is off
    clamped.Solve();
    free.Solve();
    EXPECT_TRUE(SamePose(*clamped.local, *free.local));

    // At clamp weight 1 the head turns less far toward the same target.
    IKFixture tight;
    tight.pose.m_LookAtPosition = behind;
    tight.pose.m_LookAtWeight = float4(1, 0, 1, 0);
    tight.Solve();
    float4 toTarget = ops::Normalize3(ops::Sub4(behind, tight.Global(kHead).t));
    // A smaller dot product means a larger angle left to the target. Both looks are measured
    // against the same direction, taken from the tight head's position.
    EXPECT_LT(ops::Dot3(tight.HeadLook(), toTarget), ops::Dot3(free.HeadLook(), toTarget));
}

TEST(KinemoHumanTwist, FactorsOfOneChangeNothingAndAHalfSplitsTheTwist)
{
    IKFixture f;
    // A factor is the share of the twist a bone keeps, so 1 leaves nothing to pass on and the pose
    // must come back bit for bit.
    f.human->m_ArmTwist = f.human->m_ForeArmTwist = f.human->m_UpperLegTwist = f.human->m_LegTwist = 1.0f;
    // A 45 degree twist of the lower arm about its bone axis.
    const int32_t lowerArm = f.human->m_HumanBoneIndex[kLeftLowerArm];
    const Axes& axes = f.skeleton->m_AxesArray[f.skeleton->m_Node[lowerArm].m_AxesId];
    // The bone axis is x in the axes frame, not in the joint's own frame. Wrapping the turn in the
    // post-rotation and its conjugate expresses it in the joint's frame, so it can be multiplied
    // onto the local rotation.
    float4 twist = quatMul(quatMul(axes.m_PostQ, AxisAngle(1, 0, 0, 0.7853982f)), quatConj(axes.m_PostQ));
    f.local->m_X[lowerArm].q = quatNormalize(quatMul(f.local->m_X[lowerArm].q, twist));
    SkeletonPoseComputeGlobal(*f.skeleton, *f.local, *f.posed);
    // Refreshes the snapshot after the twist went in; the one from the constructor would differ at
    // the lower arm.
    SkeletonPoseCopy(*f.local, *f.before);
    FixHumanTwist(*f.human, *f.local, *f.posed);
    EXPECT_TRUE(SamePose(*f.before, *f.local));

    const float4 handGlobal = f.Global(kLeftHand).q;
    // Must be computed before the twist is distributed, while the local rotation still holds the
    // full 45 degrees.
    const float4 untwisted = quatNormalize(quatMul(f.local->m_X[lowerArm].q, quatConj(twist)));
    // At 0.5 the lower arm keeps 22.5 of the 45 degrees (0.3926991 radians). The hand's global
    // rotation has to stay as it was, so its local rotation absorbs the other half.
    DistributeTwist(*f.human, *f.local, *f.posed, kLeftLowerArm, kLeftHand, 0.5f);
    float4 half = quatMul(quatMul(axes.m_PostQ, AxisAngle(1, 0, 0, 0.3926991f)), quatConj(axes.m_PostQ));
    ExpectRotationNear(quatNormalize(quatMul(untwisted, half)), f.Local(kLeftLowerArm).q, 1e-4f);
    ExpectRotationNear(handGlobal, f.Global(kLeftHand).q, 1e-6f);
    f.ExpectGlobalsAgree();
}
} // namespace
