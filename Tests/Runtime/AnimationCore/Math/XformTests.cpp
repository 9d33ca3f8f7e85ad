/*
 * Checks the arithmetic that combines, inverts, blends and weights transforms, and the four-lane
 * helpers beneath it. The tests share no state: each builds its inputs from literals and compares
 * the result with hand-worked numbers or with an algebraic identity. Angles are in radians. Lanes
 * that come out exact are compared with tolerance 0, while rotations and reciprocals get a small
 * allowance.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "Runtime/AnimationCore/Math/Xform.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"

namespace
{
using namespace kinemo;

const float kEstimateTolerance = 1e-5f;

// Unequal scale lanes and a rotation about a slanted axis make a swapped lane or a reversed
// product visible.
xform SampleXform()
{
    return MakeXform(float4(1, -2, 3, 0), AxisAngle(1, 2, 3, 0.7f), float4(0.5f, 2, 1.5f, 1));
}

TEST(KinemoXform, IdentityIsNeutralOnBothSides)
{
    xform identity;
    xform b = SampleXform();
    ExpectXformNear(b, xformMul(identity, b), kEstimateTolerance);
    ExpectXformNear(b, xformMul(b, identity), kEstimateTolerance);
}

TEST(KinemoXform, ProductMatchesTheQuaternionFormulas)
{
    // Turns about z and x do not commute: the expected y lane is a.z * b.x, and swapping the
    // operands would flip its sign.
    float4 a = AxisAngle(0, 0, 1, 0.5f), b = AxisAngle(1, 0, 0, 0.25f);
    float4 expected(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                    a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
    ExpectFloat4Near(expected, quatMul(a, b), 1e-7f);
}

TEST(KinemoXform, ParentScaleDoublesTheChildTranslationBeforeRotating)
{
    // The child's offset (1, 0, 0) is scaled to (2, 0, 0) and then turned a quarter about z to (0,
    // 2, 0). Scales multiply lane by lane, so x gives 2 * 1.5 = 3.
    xform parent = MakeXform(float4(0, 0, 0, 0), AxisAngle(0, 0, 1, 1.5707963f), float4(2, 2, 2, 1));
    xform child = MakeXform(float4(1, 0, 0, 0), float4(0, 0, 0, 1), float4(1.5f, 1, 1, 1));
    xform global = xformMul(parent, child);
    ExpectFloat4Near(float4(0, 2, 0, 0), global.t, kEstimateTolerance);
    ExpectFloat4Near(float4(3, 2, 2, 1), global.s, 0);
}

TEST(KinemoXform, InverseProductUndoesTheProduct)
{
    xform a = SampleXform();
    xform b = MakeXform(float4(-4, 0.5f, 2, 0), AxisAngle(-1, 1, 0, 2.1f), float4(1, 3, 0.25f, 1));
    // xformInvMul(a, b) is b expressed relative to a, so multiplying by a on the left must give b
    // back.
    ExpectXformNear(b, xformMul(a, xformInvMul(a, b)), 1e-4f);
}

TEST(KinemoXform, AZeroScaleInverseGivesInfinityNeverNaN)
{
    // The sign of a zero scale decides the sign of the infinity: 1 / 0 is positive and 1 / -0
    // negative. The lanes with zero scale carry the nonzero offsets 2 and -3, so no product of 0
    // and infinity, which would be NaN, arises there.
    xform a = MakeXform(float4(0, 0, 0, 0), float4(0, 0, 0, 1), float4(0, 1, -0.0f, 1));
    xform b = MakeXform(float4(2, 1, -3, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1));
    xform r = xformInvMul(a, b);
    EXPECT_EQ(INFINITY, r.t.x);
    EXPECT_EQ(INFINITY, r.s.x);
    EXPECT_EQ(-INFINITY, r.s.z);
    EXPECT_EQ(INFINITY, r.t.z); // -3 / -0
    EXPECT_FALSE(std::isnan(r.t.y));
    EXPECT_NEAR(1.0f, r.t.y, kEstimateTolerance);

    float4 reciprocal = rcp(float4(0, -0.0f, 4, -0.5f));
    EXPECT_EQ(INFINITY, reciprocal.x);
    EXPECT_EQ(-INFINITY, reciprocal.y);
    EXPECT_NEAR(0.25f, reciprocal.z, 1e-7f);
    EXPECT_NEAR(-2.0f, reciprocal.w, 1e-6f);
}

TEST(KinemoXform, BlendTakesTheShortWayAcrossANegativeDot)
{
    xform a = MakeXform(float4(0, 0, 0, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1));
    float4 turn = AxisAngle(0, 1, 0, 1.0f);
    // -turn: the same rotation with a negative dot against a.q.
    xform b = MakeXform(float4(2, 4, 6, 0), float4(-turn.x, -turn.y, -turn.z, -turn.w), float4(3, 3, 3, 1));
    // Halfway, a normalized linear blend and a spherical one agree, so 0.5 rad holds for either.
    // Without the sign flip the blend would go the long way round.
    xform half = xformBlend(a, b, float4(0.5f, 0.5f, 0.5f, 0.5f));
    ExpectRotationNear(AxisAngle(0, 1, 0, 0.5f), half.q, kEstimateTolerance);
    EXPECT_GT(half.q.w, 0.0f);
    ExpectFloat4Near(float4(1, 2, 3, 0), half.t, 0);
    ExpectFloat4Near(float4(2, 2, 2, 1), half.s, 0);

    xform end = xformBlend(a, b, float4(1, 1, 1, 1));
    // The lanes are compared with turn, not with the -turn that was passed in, so the flip must
    // still show at full weight.
    ExpectFloat4Near(turn, end.q, kEstimateTolerance);
    xform start = xformBlend(a, b, float4(0, 0, 0, 0));
    ExpectFloat4Near(a.q, start.q, kEstimateTolerance);
}

TEST(KinemoXform, BlendFlipsOnADotOfNegativeZero)
{
    // Every lane product is -0, so the dot product is -0 and counts as negative.
    xform a = MakeXform(float4(0, 0, 0, 0), float4(1, 0, 0, 0), float4(1, 1, 1, 1));
    // A plain "dot < 0" test is false for -0, so the flip has to follow the sign bit. Full weight
    // then returns b.q negated.
    xform b = MakeXform(float4(0, 0, 0, 0), float4(-0.0f, -0.6f, -0.8f, -0.0f), float4(1, 1, 1, 1));
    xform r = xformBlend(a, b, float4(1, 1, 1, 1));
    ExpectFloat4Near(float4(0, 0.6f, 0.8f, 0), r.q, kEstimateTolerance);
}

TEST(KinemoXform, WeightZeroIsIdentityAndWeightOneDropsTheScale)
{
    xform x = SampleXform();
    xform zero = xformWeight(x, float4(0, 0, 0, 0));
    ExpectFloat4Near(float4(0, 0, 0, 0), zero.t, 0);
    ExpectFloat4Near(float4(0, 0, 0, 1), zero.q, kEstimateTolerance);
    ExpectFloat4Near(float4(1, 1, 1, 1), zero.s, 0);
    // The sample scale (0.5, 2, 1.5) comes back as 1 at full weight, while translation and
    // rotation survive unchanged.
    xform one = xformWeight(x, float4(1, 1, 1, 1));
    ExpectFloat4Near(x.t, one.t, 0);
    ExpectFloat4Near(x.q, one.q, kEstimateTolerance);
    ExpectFloat4Near(float4(1, 1, 1, 1), one.s, 0);
}

TEST(KinemoFloat4, LaneOperations)
{
    float4 a(1, 2, 3, 4), b(5, 6, 7, 8), c(0.5f, 0.5f, 2, 0), out;
    // Computes a + b * c per lane: 1 + 5 * 0.5 = 3.5 and 3 + 7 * 2 = 17.
    float4MulAdd(&out, &a, &b, &c);
    ExpectFloat4Near(float4(3.5f, 5, 17, 4), out, 0);
    float4Sub(&out, &b, &a);
    ExpectFloat4Near(float4(4, 4, 4, 4), out, 0);
    // Computes a + (b - a) * c, the same value as the lerp below. The factor 2 in the third lane
    // extrapolates to 3 + 4 * 2 = 11, so weights are not clamped.
    float4AddScaledDiff(&out, &a, &b, &a, &c);
    ExpectFloat4Near(float4(3, 4, 11, 4), out, 0);
    float4Lerp(&out, &a, &b, &c);
    ExpectFloat4Near(float4(3, 4, 11, 4), out, 0);
    float4Zero(&out);
    ExpectFloat4Near(float4(0, 0, 0, 0), out, 0);
}

TEST(KinemoFloat4, NormalizeReachesUnitLengthWithTheRefinedEstimate)
{
    float4 q = quatNormalize(float4(1, 2, 3, 4));
    float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    EXPECT_NEAR(1.0f, length, 1e-6f);
    EXPECT_NEAR(4.0f / std::sqrt(30.0f), q.w, 1e-6f);
}
} // namespace
