/*
 * Checks the arithmetic on whole human poses: mirroring, weighted blending, masked layers, masked
 * copies, and adding and subtracting. The inputs come from a generator that fills root, goals,
 * muscles and fingers with values that differ from left to right, so a swapped or skipped channel
 * becomes visible. Operations that should merely move or copy data are compared exactly, while
 * computed mixes get a small tolerance. The last test runs the operations inside an allocation
 * counter and expects no heap use.
 */
#include <gtest/gtest.h>

#include "Runtime/AnimationCore/Human/HumanPoseOps.h"
#include "Tests/Runtime/AnimationCore/Support/AllocationCounter.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"
#include "Tests/Runtime/AnimationCore/Support/PoseExpect.h"

namespace
{
using namespace kinemo;

const float kTolerance = 1e-5f;

// The same seed gives the same pose, which lets tests build an expected value by calling this
// again. Scales are 1, as the add and subtract round trip needs.
HumanPose Asymmetric(float seed)
{
    HumanPose pose;
    pose.m_RootX = MakeXform(float4(seed, 1, 2, 0), AxisAngle(1, 2, 3, seed), float4(1, 1, 1, 1));
    for (int g = 0; g < kHumanGoalCount; ++g)
        pose.m_GoalArray[g].m_X =
            MakeXform(float4(g + seed, -g, 0.5f, 0), AxisAngle(g, 1, -1, 0.3f * (g + 1)), float4(1, 1, 1, 1));
    for (int i = 0; i < kHumanMuscleCount; ++i)
        pose.m_DoFArray[i] = 0.01f * i - seed;
    for (int i = 0; i < kHandFingerMuscleCount; ++i)
    {
        // The two hands get different slopes and signs: finger muscle 5 is 0.1 on the left and
        // -0.15 on the right, so a missed swap cannot pass.
        pose.m_LeftHandPose.m_DoFArray[i] = 0.02f * i;
        pose.m_RightHandPose.m_DoFArray[i] = -0.03f * i;
    }
    return pose;
}

HumanPoseMask Full()
{
    HumanPoseMask mask;
    SetFullHumanPoseMask(mask);
    return mask;
}

// Checks one or two samples of each kind of channel: centre muscles that stay, centre muscles that
// change sign, left-right pairs, fingers, goals and the root.
TEST(KinemoHumanPoseMirror, SwapsSidesAndNegatesSideChannels)
{
    const HumanPose before = Asymmetric(0.4f);
    HumanPose pose = before;
    MirrorHumanPose(pose);
    EXPECT_EQ(before.m_DoFArray[0], pose.m_DoFArray[0]);
    EXPECT_EQ(-before.m_DoFArray[1], pose.m_DoFArray[1]);
    EXPECT_EQ(-before.m_DoFArray[2], pose.m_DoFArray[2]);
    EXPECT_EQ(before.m_DoFArray[12], pose.m_DoFArray[12]);
    EXPECT_EQ(-before.m_DoFArray[13], pose.m_DoFArray[13]);
    // Paired muscles are a fixed distance apart: 8 for the legs (18 and 26) and 9 for the arms (34
    // and 43).
    EXPECT_EQ(before.m_DoFArray[26], pose.m_DoFArray[18]);
    EXPECT_EQ(before.m_DoFArray[34], pose.m_DoFArray[43]);
    EXPECT_EQ(before.m_RightHandPose.m_DoFArray[5], pose.m_LeftHandPose.m_DoFArray[5]);
    // Goals swap sides as well, and x is negated because the mirror plane is x = 0.
    EXPECT_EQ(-before.m_GoalArray[1].m_X.t.x, pose.m_GoalArray[0].m_X.t.x);
    EXPECT_EQ(-before.m_RootX.t.x, pose.m_RootX.t.x);
    // Mirroring in x reverses turns about y and z and keeps turns about x; y is the component
    // sampled here.
    EXPECT_EQ(-before.m_RootX.q.y, pose.m_RootX.q.y);
}

// Swaps and sign changes lose no bits, so two mirrorings must restore the pose exactly, without a
// tolerance.
TEST(KinemoHumanPoseMirror, MirroringTwiceIsExact)
{
    const HumanPose before = Asymmetric(0.7f);
    HumanPose pose = before;
    MirrorHumanPose(pose);
    MirrorHumanPose(pose);
    ExpectHumanPoseEq(before, pose);
}

TEST(KinemoHumanPoseBlend, QuarterWeightsPullTowardIdentityAndShrinkScales)
{
    HumanPose a = Asymmetric(0.2f), b = Asymmetric(0.2f), out;
    // Same rotation, opposite sign. Added without a flip, 0.25g and -0.25g would cancel and leave
    // just the identity part.
    b.m_GoalArray[0].m_X.q = float4(-a.m_GoalArray[0].m_X.q.x, -a.m_GoalArray[0].m_X.q.y, -a.m_GoalArray[0].m_X.q.z,
                                    -a.m_GoalArray[0].m_X.q.w);
    const HumanPose* sources[] = {&a, &b};
    const float weights[] = {0.25f, 0.25f};
    BlendHumanPoses(out, sources, weights, 2);
    const float4& q = a.m_RootX.q;
    // The weights sum to 0.5, and the missing 0.5 is filled with the identity rotation. That adds
    // 0.5 to w before normalising.
    ExpectFloat4Near(quatNormalize(float4(0.5f * q.x, 0.5f * q.y, 0.5f * q.z, 0.5f * q.w + 0.5f)), out.m_RootX.q,
                     kTolerance);
    // q and -q: the second is flipped before it is added.
    const float4& g = a.m_GoalArray[0].m_X.q;
    ExpectFloat4Near(quatNormalize(float4(0.5f * g.x, 0.5f * g.y, 0.5f * g.z, 0.5f * g.w + 0.5f)),
                     out.m_GoalArray[0].m_X.q, kTolerance);
    // Scales are not filled up to 1: 0.25 + 0.25 gives 0.5. Muscles shrink in the same way.
    ExpectFloat4Near(float4(0.5f, 0.5f, 0.5f, 0.5f), out.m_RootX.s, kTolerance);
    EXPECT_NEAR(0.5f * a.m_DoFArray[7], out.m_DoFArray[7], kTolerance);
}

TEST(KinemoHumanPoseLayer, ZeroWeightLeavesAndFullWeightCopiesTheMaskedParts)
{
    const HumanPose source = Asymmetric(0.9f), base = Asymmetric(-0.3f);
    HumanPose pose = base;
    // The mask is full here, so the weights alone, zero and negative, must stop both layer
    // functions from writing.
    BlendHumanPoseLayer(pose, source, 0, Full());
    AddHumanPoseLayer(pose, source, -1, Full());
    ExpectHumanPoseEq(base, pose);
    // A default mask has no bits set, so exactly the root and muscle 3 are selected. Muscle 4 and
    // the goals must keep the base values.
    HumanPoseMask rootAndMuscle3;
    rootAndMuscle3.Set(kMaskRootBit, true);
    rootAndMuscle3.Set(kMaskFirstMuscleBit + 3, true);
    BlendHumanPoseLayer(pose, source, 1, rootAndMuscle3);
    ExpectXformEq(source.m_RootX, pose.m_RootX);
    EXPECT_EQ(source.m_DoFArray[3], pose.m_DoFArray[3]);
    EXPECT_EQ(base.m_DoFArray[4], pose.m_DoFArray[4]);
    ExpectXformEq(base.m_GoalArray[2].m_X, pose.m_GoalArray[2].m_X);
}

TEST(KinemoHumanPoseLayer, PartialOverrideAndAdditiveMix)
{
    HumanPose base, layer;
    base.m_DoFArray[0] = 1;
    layer.m_DoFArray[0] = 3;
    layer.m_RootX.t = float4(4, 0, 0, 0);
    HumanPose over = base, add = base;
    BlendHumanPoseLayer(over, layer, 0.25f, Full());
    AddHumanPoseLayer(add, layer, 0.25f, Full());
    // Override moves toward the layer, 1 + 0.25 * (3 - 1) = 1.5, while additive puts the scaled
    // layer on top, 1 + 0.25 * 3 = 1.75. The root agrees in both because the base root is at the
    // origin.
    EXPECT_NEAR(1.5f, over.m_DoFArray[0], kTolerance);
    EXPECT_NEAR(1.0f, over.m_RootX.t.x, kTolerance);
    EXPECT_NEAR(1.75f, add.m_DoFArray[0], kTolerance);
    EXPECT_NEAR(1.0f, add.m_RootX.t.x, kTolerance);
}

TEST(KinemoHumanPoseCopy, AnEmptyMaskGivesIdentityAndZeros)
{
    HumanPose pose = Asymmetric(0.5f);
    // Parts outside the mask are reset to defaults and do not keep the destination's old values,
    // unlike in the layer functions.
    CopyHumanPoseMasked(pose, Asymmetric(0.1f), HumanPoseMask());
    ExpectHumanPoseEq(HumanPose(), pose);
    CopyHumanPoseMasked(pose, Asymmetric(0.1f), Full());
    ExpectHumanPoseEq(Asymmetric(0.1f), pose);
}

TEST(KinemoHumanPoseArithmetic, SubtractUndoesAddForUnitScales)
{
    const HumanPose a = Asymmetric(0.3f), b = Asymmetric(-0.6f);
    HumanPose sum, back;
    // The operand order matters for the root, where a is applied in the frame of b. Muscles simply
    // add: for muscle 9, 0.69 + -0.21 = 0.48, and subtracting 0.69 gives -0.21 back.
    AddHumanPose(sum, b, a);
    SubtractHumanPose(back, sum, b);
    // (b x a) - b in b's frame gives a back.
    ExpectXformNear(a.m_RootX, back.m_RootX, kTolerance);
    EXPECT_NEAR(a.m_DoFArray[9], back.m_DoFArray[9], kTolerance);
    HumanPose inPlace = b;
    AddHumanPose(inPlace, inPlace, a); // destination as first operand
    // Exact, because writing over the first operand must not feed half-finished results into the
    // computation.
    ExpectHumanPoseEq(sum, inPlace);
}

TEST(KinemoHumanPoseArithmetic, AllocatesNothing)
{
    HumanPose a = Asymmetric(0.3f), b = Asymmetric(-0.6f), out;
    const HumanPose* sources[] = {&a, &b};
    const float weights[] = {0.5f, 0.7f};
    // Opened after the inputs are built, so the count covers the pose operations and the masks
    // made for them.
    AllocationScope scope;
    BlendHumanPoses(out, sources, weights, 2);
    BlendHumanPoseLayer(out, a, 0.5f, Full());
    AddHumanPoseLayer(out, b, 0.5f, Full());
    MirrorHumanPose(out);
    SubtractHumanPose(out, out, a);
    ScaleHumanPose(out, out, 0.5f);
    EXPECT_EQ(0u, scope.Count());
}
} // namespace
