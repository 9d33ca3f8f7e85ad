/*
 * Tests limb stretching and the two-bone solver on a limb of total length 2 whose start lies at
 * the origin. Both functions read the global pose and change local transforms, so a test calls
 * Refresh before it measures global positions. The cases cover goals within and beyond reach, a
 * weight of zero, a straight limb and degenerate lengths.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationCore/Math/Float4Ops.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Skeleton/Limb.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"

namespace
{
using namespace kinemo;

// Root, then start, middle and end of a limb of two unit bones; the middle joint bent by `bend` about z.
struct LimbFixture
{
    memory::ChainedAllocator chain{1 << 14};
    Skeleton* skeleton;
    SkeletonPose* local;
    SkeletonPose* global;

    // The end lands at (1 + cos(bend), sin(bend), 0); bend 0 gives a straight limb along x and a
    // negative bend folds it the other way.
    explicit LimbFixture(float bend)
    {
        skeleton = CreateSkeleton(4, 0, chain);
        for (int i = 1; i < 4; ++i)
            skeleton->m_Node[i].m_ParentId = i - 1;
        local = CreateSkeletonPose(*skeleton, chain);
        global = CreateSkeletonPose(*skeleton, chain);
        local->m_X[2].t = float4(1, 0, 0, 0);
        local->m_X[2].q = AxisAngle(0, 0, 1, bend);
        local->m_X[3].t = float4(1, 0, 0, 0);
        Refresh();
    }
    // Has to run after each change to a local transform, since the global pose does not follow by
    // itself.
    void Refresh() { SkeletonPoseComputeGlobal(*skeleton, *local, *global); }
    float EndDistanceTo(const float4& p) const { return ops::Length3(ops::Sub4(global->m_X[3].t, p)); }
};

TEST(KinemoLimbStretch, LengthensQuadraticallyPastTheStartOfTheAllowance)
{
    struct Case
    {
        float ratio, factor;
    };
    // With k = 0.1 the factor is 1 + 2.5 * u * u, where u is the ratio minus 0.9. Ratio 0.95 gives
    // 1 + 2.5 * 0.0025 = 1.00625 and ratio 1.0 gives 1.025. At 1.1 the factor equals the ratio,
    // and it stays at 1.1 beyond that.
    const Case cases[] = {{0.9f, 1.0f}, {0.85f, 1.0f}, {0.95f, 1.00625f}, {1.0f, 1.025f}, {1.1f, 1.1f}, {1.5f, 1.1f}};
    for (const Case& c : cases)
    {
        LimbFixture f(0.0f);
        const float k = 0.1f;
        // The start is at the origin and the limb is 2 long, so a goal at x = 2 * ratio lies at
        // exactly that ratio of the limb's length.
        SkeletonLimbStretch(*f.skeleton, 1, 2, 3, float4(2 * c.ratio, 0, 0, 0), float4(k, k, k, k), *f.local,
                            *f.global);
        EXPECT_NEAR(c.factor, f.local->m_X[2].t.x, 1e-5f) << c.ratio;
        EXPECT_NEAR(c.factor, f.local->m_X[3].t.x, 1e-5f) << c.ratio;
        EXPECT_EQ(0.0f, f.local->m_X[1].t.x) << "the start node never moves";
    }
}

TEST(KinemoTwoBoneSolve, AGoalBeyondReachStraightensTheLimbTowardIt)
{
    LimbFixture f(1.0f);
    const float4 goal = ops::Scale4(ops::Normalize3(float4(1, 2, 2, 0)), 3.0f);
    SkeletonTwoBoneSolve(*f.skeleton, 1, 2, 3, goal, 1.0f, *f.local, *f.global);
    f.Refresh();
    // Distance 2 from the start and 1 from a goal 3 away can both hold only on the straight line
    // to the goal, so the two checks fix the end's position.
    EXPECT_NEAR(2.0f, ops::Length3(f.global->m_X[3].t), 1e-4f);
    EXPECT_NEAR(1.0f, f.EndDistanceTo(goal), 1e-4f);
}

TEST(KinemoTwoBoneSolve, WeightZeroRestoresTheRotationsExactly)
{
    LimbFixture f(0.7f);
    const float4 start = f.local->m_X[1].q, middle = f.local->m_X[2].q;
    SkeletonTwoBoneSolve(*f.skeleton, 1, 2, 3, float4(0.3f, 1.2f, 0.4f, 0), 0.0f, *f.local, *f.global);
    for (int lane = 0; lane < 4; ++lane)
    {
        // Equality without tolerance: a blend that merely came close to the old rotation would
        // fail. The four lanes are read as consecutive floats starting at x.
        EXPECT_EQ((&start.x)[lane], (&f.local->m_X[1].q.x)[lane]);
        EXPECT_EQ((&middle.x)[lane], (&f.local->m_X[2].q.x)[lane]);
    }
}

TEST(KinemoTwoBoneSolve, AReachableGoalAtFullWeightIsMetFromAnyBend)
{
    // The goal distances run from about 1.14 to 1.90, all below the reach of 2.
    const float4 goals[] = {float4(1.2f, 0.8f, 0, 0), float4(0.2f, 1.1f, 0.5f, 0), float4(-0.5f, -0.5f, 0.9f, 0),
                            float4(1.9f, 0.1f, 0, 0)};
    for (float bend : {0.2f, 1.0f, 2.5f, -1.3f})
        for (const float4& goal : goals)
        {
            LimbFixture f(bend);
            SkeletonTwoBoneSolve(*f.skeleton, 1, 2, 3, goal, 1.0f, *f.local, *f.global);
            f.Refresh();
            EXPECT_NEAR(0.0f, f.EndDistanceTo(goal), 2e-4f) << "bend " << bend << " goal " << goal.x;
            // The solver may only rotate, so the first bone must keep its length of 1.
            EXPECT_NEAR(1.0f, ops::Length3(ops::Sub4(f.global->m_X[2].t, f.global->m_X[1].t)), 1e-5f) << "no stretch";
        }
}

TEST(KinemoTwoBoneSolve, AStraightLimbBendsAboutItsFallbackAxis)
{
    // Parallel bones span no plane, so their cross product gives no bend axis. The goal is the
    // square root of 2 away, which needs a right angle at the middle joint.
    LimbFixture f(0.0f);
    const float4 goal(1.0f, 1.0f, 0, 0);
    SkeletonTwoBoneSolve(*f.skeleton, 1, 2, 3, goal, 1.0f, *f.local, *f.global);
    f.Refresh();
    // acos of a straight limb's -1 is ill-conditioned in single precision.
    EXPECT_NEAR(0.0f, f.EndDistanceTo(goal), 5e-4f);
}

TEST(KinemoTwoBoneSolveDegenerate, ZeroLengthBonesAndAGoalOnTheStartStayFinite)
{
    LimbFixture f(0.5f);
    // Puts the middle joint on the start, so the first bone has no direction to normalize.
    f.local->m_X[2].t = float4(0, 0, 0, 0);
    f.Refresh();
    SkeletonTwoBoneSolve(*f.skeleton, 1, 2, 3, float4(0.5f, 0.5f, 0, 0), 1.0f, *f.local, *f.global);
    LimbFixture g(0.5f);
    // The goal coincides with the start, so the direction to it has length zero. Only finite
    // rotations are required here, not a particular pose.
    SkeletonTwoBoneSolve(*g.skeleton, 1, 2, 3, float4(0, 0, 0, 0), 1.0f, *g.local, *g.global);
    for (const LimbFixture* fixture : {&f, &g})
        for (int node = 1; node < 4; ++node)
        {
            const float4& q = fixture->local->m_X[node].q;
            EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) << node;
        }
}
} // namespace
