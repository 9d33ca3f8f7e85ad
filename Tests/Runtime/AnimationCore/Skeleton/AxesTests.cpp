/*
 * Verifies how joint values become a node's local rotation and are read back, and how a bone's
 * axes record is set up. SkeletonSetupAxes derives the record from defaults and the current pose;
 * SkeletonSetDoF writes a rotation through it and SkeletonGetDoF inverts that. Nodes without a
 * record take a simpler path based on the quaternion alone. The tests change the shared fixture's
 * single record and then look at node 1, or at node 2 for the path without a record.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"

namespace
{
using namespace kinemo;

// Root 0 and child 1 with axes record 0; node 2 without axes.
struct AxesFixture
{
    // Must be declared before the two pointers: members are initialized in declaration order, and
    // both objects are allocated from this chain.
    memory::ChainedAllocator chain{4096};
    Skeleton* skeleton = CreateSkeleton(3, 1, chain);
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, chain);

    AxesFixture()
    {
        skeleton->m_Node[1].m_ParentId = 0;
        skeleton->m_Node[1].m_AxesId = 0;
        skeleton->m_Node[2].m_ParentId = 1;
    }
    // The only axes record, which node 1 uses; changes made through this reference affect the next
    // get or set on that node.
    Axes& axes() { return skeleton->m_AxesArray[0]; }
};

// The allowance scales with the expected value: 0.2 permits an error of 2e-7 at 1e-6. An expected
// 0 would permit none, so the cases use nonzero lanes.
void ExpectRelativeNear(float expected, float actual, float relative)
{
    EXPECT_NEAR(expected, actual, std::fabs(expected) * relative) << "expected " << expected;
}

struct RoundTripCase
{
    uint32_t type;
    float4 values;
};

class KinemoAxesRoundTrip : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P(KinemoAxesRoundTrip, GetAfterSetReturnsTheValuesWithinTheLimits)
{
    AxesFixture fixture;
    Axes& axes = fixture.axes();
    axes.m_Type = GetParam().type;
    // Slanted pre- and post-rotations and mixed signs make sure the getter undoes each part of the
    // setter, in the right order.
    axes.m_PreQ = AxisAngle(1, 2, -1, 0.6f);
    axes.m_PostQ = AxisAngle(-2, 1, 1, 1.1f);
    axes.m_Sgn = float4(-1, 1, -1, 1);
    // The limits differ between the negative and the positive side. The values are not clamped to
    // them as radians: -0.9 on x must come back although the minimum is -0.5.
    axes.m_Limit.m_Min = float4(-0.5f, -1, -2, 0);
    axes.m_Limit.m_Max = float4(1, 0.5f, 2, 0);
    const float4 values = GetParam().values;
    SkeletonSetDoF(*fixture.skeleton, *fixture.pose, values, 1);
    float4 back;
    SkeletonGetDoF(back, *fixture.skeleton, *fixture.pose, 1);
    ExpectRelativeNear(values.x, back.x, 1e-6f);
    ExpectRelativeNear(values.y, back.y, 1e-6f);
    ExpectRelativeNear(values.z, back.z, 1e-6f);
    EXPECT_EQ(0.0f, back.w);
}

// The two vectors give each lane one negative and one positive value, so both sides of each limit
// are used by all three types. The Euler type is left out because it takes radians and has tests
// of its own below.
INSTANTIATE_TEST_SUITE_P(Types, KinemoAxesRoundTrip,
                         testing::Values(RoundTripCase{kAxesTangents, float4(0.3f, -0.6f, 0.8f, 0)},
                                         RoundTripCase{kAxesTangents, float4(-0.9f, 0.4f, -0.2f, 0)},
                                         RoundTripCase{kAxesSwingAfterTwist, float4(0.3f, -0.6f, 0.8f, 0)},
                                         RoundTripCase{kAxesSwingAfterTwist, float4(-0.9f, 0.4f, -0.2f, 0)},
                                         RoundTripCase{kAxesTwistAfterSwing, float4(0.3f, -0.6f, 0.8f, 0)},
                                         RoundTripCase{kAxesTwistAfterSwing, float4(-0.9f, 0.4f, -0.2f, 0)}));

TEST(KinemoAxes, EulerAtMinusNinetyAboutYIsExactlyThePole)
{
    AxesFixture fixture;
    fixture.axes().m_Type = kAxesEuler;
    fixture.axes().m_Limit.m_Min = float4(-1, -1, -1, 0);
    fixture.axes().m_Limit.m_Max = float4(1, 1, 1, 0);
    // At a quarter turn about y the x and z turns share one axis, so the split between them is
    // arbitrary; z must be exactly 0. The result, -1.57, also lies outside the limits of -1 to 1,
    // which shows that they are not applied.
    fixture.pose->m_X[1].q = AxisAngle(0, 1, 0, -1.5707963f);
    float4 values;
    SkeletonGetDoF(values, *fixture.skeleton, *fixture.pose, 1);
    EXPECT_NEAR(-1.5707963f, values.y, 1e-6f);
    EXPECT_EQ(0.0f, values.z);
}

TEST(KinemoAxes, EulerSetterTakesRadiansWithoutLimits)
{
    AxesFixture fixture;
    fixture.axes().m_Type = kAxesEuler;
    // 0.5 is taken directly as half a radian about z, with no scaling by a limit.
    SkeletonSetDoF(*fixture.skeleton, *fixture.pose, float4(0, 0, 0.5f, 0), 1);
    ExpectRotationNear(AxisAngle(0, 0, 1, 0.5f), fixture.pose->m_X[1].q, 1e-6f);
}

TEST(KinemoAxes, ANodeWithoutAxesUsesTheRotationDividedByW)
{
    AxesFixture fixture;
    fixture.pose->m_X[2].q = AxisAngle(1, 2, 3, 0.8f);
    const float4 q = fixture.pose->m_X[2].q;
    float4 values;
    SkeletonGetDoF(values, *fixture.skeleton, *fixture.pose, 2);
    // For a unit quaternion these quotients are the axis times the tangent of half the angle. Zero
    // values therefore mean the identity rotation, as the set below confirms.
    ExpectFloat4Near(float4(q.x / q.w, q.y / q.w, q.z / q.w, 0), values, 1e-6f);
    SkeletonSetDoF(*fixture.skeleton, *fixture.pose, float4(0, 0, 0, 0), 2);
    ExpectFloat4Near(float4(0, 0, 0, 1), fixture.pose->m_X[2].q, 0);

    // w exactly 0 divides by 1e-6 instead.
    fixture.pose->m_X[2].q = float4(1e-6f, 0, 0, 0);
    // x equals the substitute divisor, so the quotient is 1e-6 / 1e-6 = 1.
    SkeletonGetDoF(values, *fixture.skeleton, *fixture.pose, 2);
    EXPECT_NEAR(1.0f, values.x, 1e-5f);
}

TEST(KinemoAxes, OnlyTheSignOfTheSignsMatters)
{
    AxesFixture scaled, unit;
    for (AxesFixture* fixture : {&scaled, &unit})
    {
        fixture->axes().m_Type = kAxesSwingAfterTwist;
        fixture->axes().m_Limit.m_Min = float4(-1, -1, -1, 0);
        fixture->axes().m_Limit.m_Max = float4(1, 1, 1, 0);
    }
    // 2 and 1 share a sign, as do -0.5 and -1. A magnitude used as a factor would change the angle
    // and break the comparison with tolerance 0.
    scaled.axes().m_Sgn = float4(2, -0.5f, 1, 1);
    unit.axes().m_Sgn = float4(1, -1, 1, 1);
    const float4 values(0.2f, 0.3f, -0.4f, 0);
    SkeletonSetDoF(*scaled.skeleton, *scaled.pose, values, 1);
    SkeletonSetDoF(*unit.skeleton, *unit.pose, values, 1);
    ExpectFloat4Near(unit.pose->m_X[1].q, scaled.pose->m_X[1].q, 0);
}

// Limits are given in degrees here, while the axes record stores radians. The y range of -20 to 60
// is lopsided and its sign is -1, so a swapped or negated limit would show.
BoneDefaults MakeDefaults(int32_t directionMode, float4 secondaryAxis)
{
    BoneDefaults defaults;
    defaults.preRotation = float4(0, 0, 0, 1);
    defaults.secondaryAxis = secondaryAxis;
    defaults.minimum = float4(-40, -20, -90, 0);
    defaults.maximum = float4(40, 60, 90, 0);
    defaults.signs = float4(1, -1, 1, 1);
    defaults.type = kAxesSwingAfterTwist;
    defaults.directionMode = directionMode;
    return defaults;
}

TEST(KinemoAxes, SetupAlongYTurnsTheFrameOntoYByTheShortestArc)
{
    AxesFixture fixture;
    // No child node is passed (-1), so the direction comes from the direction mode and the length
    // from the factor 1.0.
    SkeletonSetupAxes(*fixture.skeleton, *fixture.pose, MakeDefaults(2, float4(0, 1, 0, 0)), 1, -1, true, 1.0f);
    const Axes& axes = fixture.axes();
    // The frame's x axis follows the bone, and the shortest turn from x to y is 90 degrees about
    // z.
    ExpectRotationNear(AxisAngle(0, 0, 1, 1.5707963f), axes.m_PostQ, 1e-6f);
    EXPECT_NEAR(-20 * 0.0174532924f, axes.m_Limit.m_Min.y, 1e-7f);
    EXPECT_NEAR(60 * 0.0174532924f, axes.m_Limit.m_Max.y, 1e-7f);
    EXPECT_EQ(-1.0f, axes.m_Sgn.y);
    EXPECT_EQ(1.0f, axes.m_Sgn.w);
    EXPECT_EQ(1.0f, axes.m_Length);
    // With every value 0 the node keeps its own rotation (no pre-rotation here).
    fixture.pose->m_X[1].q = AxisAngle(1, 0, 0, 0.7f);
    // The 0.7 rad turn was written after the set-up, so it is overwritten: the neutral rotation is
    // the one the node had during the set-up, the identity.
    SkeletonSetDoF(*fixture.skeleton, *fixture.pose, float4(0, 0, 0, 0), 1);
    ExpectRotationNear(float4(0, 0, 0, 1), fixture.pose->m_X[1].q, 1e-6f);
}

TEST(KinemoAxes, ANegativeLengthFactorPointsTheBoneAwayFromTheChild)
{
    AxesFixture toward, away;
    for (AxesFixture* fixture : {&toward, &away})
        fixture->pose->m_X[2].t = float4(0, 3, 4, 0);
    // The child sits at (0, 3, 4), so the length is 5 and the unit direction (0, 0.6, 0.8). The
    // factor -1 reverses the direction but leaves the stored length positive.
    SkeletonSetupAxes(*toward.skeleton, *toward.pose, MakeDefaults(0, float4(0, 0, 1, 0)), 1, 2, true, 1.0f);
    SkeletonSetupAxes(*away.skeleton, *away.pose, MakeDefaults(0, float4(0, 0, 1, 0)), 1, 2, true, -1.0f);
    EXPECT_FLOAT_EQ(5.0f, toward.axes().m_Length);
    EXPECT_FLOAT_EQ(5.0f, away.axes().m_Length);
    // First column of the quaternion's rotation matrix, that is, where the x axis ends up.
    auto xAxis = [](const float4& q)
    { return float4(1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y), 0); };
    ExpectFloat4Near(float4(0, 0.6f, 0.8f, 0), xAxis(toward.axes().m_PostQ), 1e-5f);
    ExpectFloat4Near(float4(0, -0.6f, -0.8f, 0), xAxis(away.axes().m_PostQ), 1e-5f);
}

TEST(KinemoAxes, ThePreRotationAppliesInTheParentFrame)
{
    AxesFixture fixture;
    BoneDefaults defaults = MakeDefaults(3, float4(0, 1, 0, 0));
    defaults.preRotation = AxisAngle(0, 1, 0, 0.5f);
    // The root, the pre-rotation and the node turn about x, y and z, so a wrong order in the
    // product gives a different rotation.
    fixture.pose->m_X[0].q = AxisAngle(1, 0, 0, 0.3f);
    fixture.pose->m_X[1].q = AxisAngle(0, 0, 1, 0.9f);
    SkeletonSetupAxes(*fixture.skeleton, *fixture.pose, defaults, 1, -1, true, 1.0f);
    // Under the root's rotation this equals the pre-rotation times the node's own rotation,
    // because the conjugate cancels the root. It has to be computed before SkeletonSetDoF
    // overwrites the node's rotation.
    const float4 expected =
        quatMul(quatMul(quatConj(fixture.pose->m_X[0].q), defaults.preRotation), fixture.pose->m_X[1].q);
    SkeletonSetDoF(*fixture.skeleton, *fixture.pose, float4(0, 0, 0, 0), 1);
    ExpectRotationNear(expected, fixture.pose->m_X[1].q, 1e-5f);
}

TEST(KinemoAxes, AlignXAxisMatchesTheReferenceAxis)
{
    AxesFixture fixture;
    fixture.axes().m_PostQ = AxisAngle(0, 1, 1, 0.4f);
    float4 reference = AxisAngle(1, 1, 0, 1.2f);
    float4 q = AxisAngle(0, 0, 1, -0.7f);
    // q is changed in place. Only the direction of the x axis is compared, so any remaining twist
    // about that axis is left open.
    SkeletonAlignXAxis(*fixture.skeleton, reference, q, 1);
    auto xAxis = [](const float4& r)
    { return float4(1 - 2 * (r.y * r.y + r.z * r.z), 2 * (r.x * r.y + r.w * r.z), 2 * (r.x * r.z - r.w * r.y), 0); };
    ExpectFloat4Near(xAxis(quatMul(reference, fixture.axes().m_PostQ)), xAxis(quatMul(q, fixture.axes().m_PostQ)),
                     1e-5f);
}
} // namespace
