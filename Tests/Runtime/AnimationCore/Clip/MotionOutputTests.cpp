/*
 * Checks how motion outputs are combined, first as a weighted blend of several inputs and then as
 * layers applied to a base. SelectMotionGroups decides from two flags and a body mask which of the
 * groups delta, motion, feet and target take part. BlendMotionOutputs leaves the groups that are
 * not selected at identity, while the layer functions keep what the base already has. The inputs
 * come from one helper that gives the transforms different translations, so the expected numbers
 * can be followed by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Human/HumanPoseMask.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"
#include "Tests/Runtime/AnimationCore/Support/PoseExpect.h"

namespace
{
using namespace kinemo;

const float kTolerance = 1e-5f;

// A default mask has no bits set, so tests that want every group must fill it explicitly.
HumanPoseMask FullMask()
{
    HumanPoseMask mask;
    SetFullHumanPoseMask(mask);
    return mask;
}

// Each transform it sets moves along its own axis or by its own amount, so a group blended from
// the wrong field gives a wrong number. The delta is (dx, 1, 0), and the motion is 2 * dx along z.
// The feet stay as InitMotionOutput leaves them.
MotionOutput Sample(float dx, const float4& q, float gravity)
{
    MotionOutput m;
    InitMotionOutput(m);
    m.m_DX = MakeXform(float4(dx, 1, 0, 0), q, float4(1, 1, 1, 1));
    m.m_MotionX = MakeXform(float4(0, 0, 2 * dx, 0), q, float4(1, 1, 1, 1));
    m.m_PrevRootX.t = float4(0, 3, 0, 0);
    m.m_TargetX.t = float4(4, 0, 0, 0);
    m.m_GravityWeight = gravity;
    return m;
}

TEST(KinemoMotionOutputGroups, FollowTheFlagsAndTheMask)
{
    HumanPoseMask none, rootOnly, legs;
    rootOnly.Set(kMaskRootBit, true);
    // Bits 19 to 34 alone select the feet group, and the root bit alone selects delta and target
    // for a human. The motion group follows the root motion flag: a human with only the root bit
    // set does not get it.
    for (uint32_t bit = 19; bit <= 34; ++bit)
        legs.Set(bit, true);
    struct Case
    {
        bool rootMotion, human;
        HumanPoseMask mask;
        bool delta, motion, feet, target;
    } cases[] = {{true, false, none, true, true, false, false},
                 {false, true, rootOnly, true, false, false, true},
                 {false, true, legs, false, false, true, false},
                 {false, false, FullMask(), false, false, false, false},
                 {true, true, FullMask(), true, true, true, true}};
    for (const Case& c : cases)
    {
        MotionGroups g = SelectMotionGroups(c.rootMotion, c.human, c.mask);
        EXPECT_EQ(c.delta, g.delta);
        EXPECT_EQ(c.motion, g.motion);
        EXPECT_EQ(c.feet, g.feet);
        EXPECT_EQ(c.target, g.target);
    }
}

TEST(KinemoBlendMotionOutputs, OneInputAtHalfWeightPullsTowardIdentity)
{
    const float4 q = AxisAngle(0, 1, 0, 1.0f);
    MotionOutput in = Sample(2, q, 0.8f), out;
    const MotionOutput* inputs[] = {&in};
    const float weights[] = {0.5f};
    // The missing half of the weight counts as identity. The translation (2, 1, 0) becomes (1,
    // 0.5, 0), and 0.5 is added to the rotation's w before it is normalized. The gravity weight is
    // treated differently: 0.8 * 0.5 / 0.5 = 0.8.
    BlendMotionOutputs(out, inputs, weights, 1, true, true, FullMask());
    ExpectFloat4Near(float4(1, 0.5f, 0, 0), out.m_DX.t, kTolerance);
    ExpectFloat4Near(quatNormalize(float4(0.5f * q.x, 0.5f * q.y, 0.5f * q.z, 0.5f * q.w + 0.5f)), out.m_DX.q,
                     kTolerance);
    EXPECT_NEAR(0.8f, out.m_GravityWeight, kTolerance); // divided by the weight sum
    ExpectFloat4Near(float4(0, 1.5f, 0, 0), out.m_PrevRootX.t, kTolerance);
}

TEST(KinemoBlendMotionOutputs, OppositeSignsOfOneRotationDoNotCancel)
{
    const float4 q = AxisAngle(1, 0, 0, 0.6f);
    // q and -q are the same rotation, but their plain sum at equal weights is zero and cannot be
    // normalized. The blend has to bring both to the same sign before it adds them.
    MotionOutput a = Sample(0, q, 0), b = Sample(0, float4(-q.x, -q.y, -q.z, -q.w), 0), out;
    const MotionOutput* inputs[] = {&a, &b};
    const float weights[] = {0.5f, 0.5f};
    BlendMotionOutputs(out, inputs, weights, 2, true, false, FullMask());
    ExpectFloat4Near(q, out.m_DX.q, kTolerance);
}

TEST(KinemoBlendMotionOutputs, ZeroTotalWeightGivesIdentity)
{
    MotionOutput a = Sample(3, AxisAngle(0, 0, 1, 1), 0.5f), out;
    const MotionOutput* inputs[] = {&a};
    // With a weight sum of 0 there is nothing to divide by, so the gravity weight is expected to
    // be 0 and the transforms exact identities.
    const float weights[] = {0};
    BlendMotionOutputs(out, inputs, weights, 1, true, true, FullMask());
    ExpectXformNear(xform(), out.m_DX, 0);
    ExpectXformNear(xform(), out.m_MotionX, 0);
    EXPECT_EQ(0.0f, out.m_GravityWeight);
}

// A layer's record is later copied whole into the avatar's motion: groups the blend leaves out must hold
// identity transforms there, not cleared zero rotations.
TEST(KinemoBlendMotionOutputs, GroupsNotSelectedAreLeftAtIdentity)
{
    MotionOutput a = Sample(3, AxisAngle(0, 0, 1, 1), 0.5f), b = a, out;
    const MotionOutput* inputs[] = {&a, &b};
    const float weights[] = {0.5f, 0.5f};
    // Root motion is off and the mask is empty, so no group is selected even though the human flag
    // is on and both inputs have weight.
    BlendMotionOutputs(out, inputs, weights, 2, false, true, HumanPoseMask());
    ExpectXformNear(xform(), out.m_DX, 0);
    ExpectXformNear(xform(), out.m_TargetX, 0);
    ExpectXformNear(xform(), out.m_PrevLeftFootX, 0);
}

TEST(KinemoMotionOutputLayer, AnOverrideAtWeightOneCopiesBitForBit)
{
    MotionOutput base = Sample(1, AxisAngle(0, 1, 0, 0.3f), 0.1f);
    const MotionOutput layer = Sample(5, AxisAngle(1, 1, 0, 2.0f), 0.9f);
    // Interpolating at weight 1 and normalizing again could change the last bits of a rotation.
    // The comparison is exact, so a full override must give the layer's own values.
    BlendMotionOutputLayer(base, layer, 1.0f, true, true, FullMask());
    ExpectMotionOutputEq(layer, base);
}

TEST(KinemoMotionOutputLayer, AnOverrideAtAQuarterMovesAQuarterOfTheWay)
{
    MotionOutput base = Sample(1, float4(0, 0, 0, 1), 0);
    const MotionOutput layer = Sample(5, float4(0, 0, 0, 1), 1);
    BlendMotionOutputLayer(base, layer, 0.25f, true, false, FullMask());
    // The delta goes from 1 to 5, so 1 + 0.25 * 4 = 2. The motion goes from 2 to 10, so 2 + 0.25 *
    // 8 = 4.
    EXPECT_NEAR(2.0f, base.m_DX.t.x, kTolerance);
    EXPECT_NEAR(4.0f, base.m_MotionX.t.z, kTolerance);
    EXPECT_NEAR(0.25f, base.m_GravityWeight, kTolerance);
}

TEST(KinemoMotionOutputLayer, AdditiveLayersApplyTheWeightedLayerAfterTheBase)
{
    MotionOutput base = Sample(1, float4(0, 0, 0, 1), 0);
    const MotionOutput layer = Sample(2, AxisAngle(0, 1, 0, 1.0f), 0.5f);
    AddMotionOutputLayer(base, layer, 0.5f, true, false, FullMask());
    // Half of the layer's (2, 1, 0) is added to the base's (1, 1, 0), which gives (2, 1.5, 0). The
    // base has no rotation here, so the layer's step is not turned. The gravity weight is 0 + 0.5
    // * 0.5 = 0.25.
    ExpectFloat4Near(float4(2, 1.5f, 0, 0), base.m_DX.t, kTolerance);
    EXPECT_NEAR(0.25f, base.m_GravityWeight, kTolerance);
}

TEST(KinemoMotionOutputLayer, NoGroupSelectedLeavesTheBaseAlone)
{
    MotionOutput base = Sample(1, AxisAngle(0, 1, 0, 0.3f), 0.1f);
    const MotionOutput before = base;
    const MotionOutput layer = Sample(5, AxisAngle(1, 1, 0, 2.0f), 0.9f);
    // With both flags off even a full mask selects nothing. All three functions must then return
    // without resetting the base, because it holds the result of the layers below.
    CopyMotionOutput(base, layer, false, false, FullMask());
    BlendMotionOutputLayer(base, layer, 0.5f, false, false, FullMask());
    AddMotionOutputLayer(base, layer, 0.5f, false, false, FullMask());
    ExpectMotionOutputEq(before, base);
}
} // namespace
