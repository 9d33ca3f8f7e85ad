/*
 * These tests place one or two members so that a single part of the update decides the outcome:
 * neighbour choice, separation, braking, integration, corner queries or link crossing. Positions,
 * speeds and time steps are chosen so that the expected result can be worked out by hand. The link
 * tests use a mesh of two islands, where the connection is the sole way across and holds one
 * member at a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CrowdFixture.h"

namespace
{
class CrowdPhaseTest : public CrowdTest
{
  protected:
    void SetUp() override { buildCrowd({CrowdGrid(10)}); }
};

TEST_F(CrowdPhaseTest, ALowerPriorityNeighbourIsIgnoredByTheHigherOne)
{
    dtCrowdMemberParams high = Params(), low = Params();
    high.priority = 60;
    low.priority = 40;
    const int a = add(2.5f, 2.5f, high);
    // The centres are 0.5 apart and the radii add up to 0.8, so the two overlap by 0.3 from the
    // start.
    const int b = add(3.0f, 2.5f, low);
    step(1);
    EXPECT_EQ(member(a).neighbourCount, 0);
    ASSERT_EQ(member(b).neighbourCount, 1);
    EXPECT_EQ(member(b).neighbours[0].id, 0);      // a's place in the active list
    EXPECT_EQ(member(b).neighbours[0].time, 0.0f); // already touching
    // Only the lower one is pushed apart.
    EXPECT_FLOAT_EQ(member(a).position[0], 2.5f);
    EXPECT_GT(member(b).position[0], 3.0f);
}

TEST_F(CrowdPhaseTest, CoincidentMembersPartSidewaysBySlotOrder)
{
    const int a = add(2.5f, 5.5f);
    // Both members share one point, so their positions give no direction to push in. The slot
    // order has to break the tie, or they would move on as one.
    const int b = add(2.5f, 5.5f);
    ASSERT_TRUE(goal(a, 8.5f, 5.5f));
    ASSERT_TRUE(goal(b, 8.5f, 5.5f));
    step(2); // the first update finds the paths, the second steers
    const float za = member(a).position[2], zb = member(b).position[2];
    EXPECT_LT(za, 5.5f); // to the right of +x
    EXPECT_GT(zb, 5.5f);
}

TEST_F(CrowdPhaseTest, AutoBrakeSnapsOntoTheTargetAtZeroVelocity)
{
    const int h = add(2.5f, 2.5f);
    ASSERT_TRUE(goal(h, 5.5f, 2.5f));
    bool arrived = false;
    for (int i = 0; i < 60 && !arrived; ++i)
    {
        step(1);
        // Braking with a velocity of exactly zero marks the arrival. The position is then compared
        // exactly, because the member is set onto the target and not merely brought near it.
        arrived = member(h).braking && member(h).velocity[0] == 0.0f;
        if (arrived)
        {
            EXPECT_EQ(member(h).position[0], 5.5f);
            EXPECT_EQ(member(h).position[2], 2.5f);
            EXPECT_EQ(member(h).velocity[2], 0.0f);
            EXPECT_EQ(member(h).corridor.pathCount(), 1);
        }
    }
    // Without this the test would pass when the member never arrives, as the checks in the loop
    // would not run.
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(crowd.GetDistanceLeft(h), 0.0f, 1e-4f);
}

TEST_F(CrowdPhaseTest, AnIdleMemberSlowsDownByItsAcceleration)
{
    const int h = add(5.5f, 5.5f);
    const float v[] = {2.0f, 0, 0};
    crowd.SetMemberVelocity(h, v);
    step(1);
    // The speed drops by 8 * 0.1 = 0.8 to 1.2, yet the member still moves 2.0 * 0.1 = 0.2. The
    // step uses the velocity from before the slowdown, and the measured velocity is 0.2 / 0.1 = 2.
    EXPECT_FLOAT_EQ(member(h).velocity[0], 2.0f - 8.0f * 0.1f);
    EXPECT_NEAR(member(h).position[0], 5.5f + 0.2f, 1e-5f);
    EXPECT_NEAR(member(h).measuredVelocity[0], 2.0f, 1e-4f);
}

TEST_F(CrowdPhaseTest, ACornerQueryEndingPartialClearsTheValidFlag)
{
    // A path with a missing link: the straight path stops partial at the boundary of the first polygon.
    const int h = add(0.5f, 0.5f);
    // Cell 1 lies between these two polygons, so they share no edge. AssignPath still accepts the
    // list because it contains the member's polygon, and the gap shows up when corners are sought.
    const PolyRef broken[] = {poly(0), poly(2)};
    const float target[] = {2.5f, 0, 0.5f};
    crowd.AssignPath(h, target, target, broken, 2, false);
    ASSERT_TRUE(member(h).corridor.isValid());
    step(1);
    EXPECT_FALSE(member(h).corridor.isValid());
}

// Two islands, x < 1 and x > 2 on a 3 x 3 tile, joined by a stored connection from (0.5, 1.5) to (2.5, 1.5).
class CrowdLinkTest : public CrowdTest
{
  protected:
    void SetUp() override
    {
        GridTileSpec spec = CrowdGrid(3);
        // Removing the middle column leaves cells 0, 2, 3, 5, 6 and 8 as polygons 0 to 5. The
        // connection's polygon follows them as number 6.
        spec.holes = {1, 4, 7};
        TileBuildConnection con;
        const float ends[] = {0.5f, 0, 1.5f, 2.5f, 0, 1.5f};
        std::copy(ends, ends + 6, con.pos);
        con.rad = 0.2f;
        spec.connections.push_back(con);
        buildCrowd({spec});
    }
    PolyRef link() const { return poly(6); }
};

TEST_F(CrowdLinkTest, AMemberWaitsAtAnOccupiedLinkAndCrossesAfterItIsFreed)
{
    dtCrowdMemberParams slow = Params(kCrowdAutoTraverse);
    slow.radius = 0.2f;
    dtCrowdMemberParams manual = Params(0);
    manual.radius = 0.2f;
    // Both members start one unit from the link's near end at (0.5, 1.5), on opposite sides of it.
    const int first = add(0.5f, 0.5f, manual); // crosses only when told to finish
    const int second = add(0.5f, 2.5f, slow);
    ASSERT_TRUE(goal(first, 2.5f, 2.5f));
    ASSERT_TRUE(goal(second, 2.5f, 0.5f));
    int frame = 0;
    for (; frame < 40 && member(first).state != kMemberCrossing; ++frame)
        step(1, 0.05f);
    ASSERT_EQ(member(first).state, kMemberCrossing);
    EXPECT_TRUE(crowd.IsLinkOccupied(link()));
    EXPECT_EQ(crowd.GetLinkTraversal(first).linkRef, link());
    EXPECT_TRUE(std::isinf(crowd.GetDistanceLeft(first)));

    for (int i = 0; i < 40; ++i)
        step(1, 0.05f);
    EXPECT_EQ(member(first).state, kMemberCrossing); // no auto-traverse: it stays on the link
    ASSERT_EQ(member(second).state, kMemberWaiting);
    // The waiting member must be within 2.25 * 0.2 = 0.45 of the link's start and stand still
    // there.
    EXPECT_LT(distanceTo(second, 0.5f, 1.5f), 2.25f * slow.radius);
    EXPECT_EQ(member(second).desiredSpeed, 0.0f);

    // A new goal while crossing keeps the crossing.
    const float there[] = {2.5f, 0, 2.5f};
    // Polygon 5 is cell 8, the one that holds this point on the far island.
    ASSERT_TRUE(crowd.RequestGoal(first, poly(5), there));
    EXPECT_EQ(member(first).state, kMemberCrossing);

    // Finishing takes effect at once: the member stands at the far end and the link is free before
    // another update runs. One update is then enough for the waiting member to start crossing.
    crowd.FinishLinkTraversal(first);
    EXPECT_EQ(member(first).state, kMemberMoving);
    EXPECT_FLOAT_EQ(member(first).position[0], 2.5f);
    EXPECT_FALSE(crowd.IsLinkOccupied(link()));
    step(1, 0.05f);
    EXPECT_EQ(member(second).state, kMemberCrossing);
    for (int i = 0; i < 40 && member(second).state == kMemberCrossing; ++i)
        step(1, 0.05f);
    EXPECT_EQ(member(second).state, kMemberMoving);
    // The far island begins at x = 2, so this shows that the second member has landed there.
    EXPECT_GT(member(second).position[0], 2.0f);
}
} // namespace
