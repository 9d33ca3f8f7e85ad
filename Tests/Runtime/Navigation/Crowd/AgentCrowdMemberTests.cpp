/*
 * These tests drive the crowd's handle-based calls one at a time and check slot bookkeeping,
 * corridor contents and refusal of bad input. Members and obstacles are named by slot index, so
 * many checks depend on the order of adds and removes. A goal or retarget is first a queued
 * request, and a later step works it into the member's corridor. That is why a test calls step
 * before it reads the end of a corridor. Cells are one unit wide and polygons count along x, so on
 * the 8 x 8 tile poly(2) covers x from 2 to 3 in the first row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CrowdFixture.h"
#include "Runtime/Navigation/Crowd/NeighbourGrid.h"

namespace
{
class CrowdMemberTest : public CrowdTest
{
  protected:
    void SetUp() override { buildCrowd({CrowdGrid(8)}); }
};

TEST_F(CrowdMemberTest, AnAddOffTheMeshKeepsTheFreeSlotAndCapacityDoublesFromFour)
{
    EXPECT_EQ(crowd.capacity(), 4);
    // The fixture initialises the crowd with four slots. This add takes slot 0, and the head read
    // next is the slot that the following successful add must return.
    const int first = add(0.5f, 0.5f);
    EXPECT_EQ(first, 0);
    const int head = crowd.freeHead();
    // The handle starts at 7 so that the -1 checked below can only have been written by the
    // refused add.
    int handle = 7;
    const float far[] = {100, 0, 100};
    EXPECT_FALSE(crowd.AddMember(far, Params(), handle));
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(crowd.freeHead(), head);
    EXPECT_EQ(add(1.5f, 0.5f), head);
    // Together with slot 0 and the saved head, these two adds fill the four slots. The crowd must
    // not grow until a fifth member arrives, which then gets slot 4 in a crowd of 8.
    add(2.5f, 0.5f);
    add(3.5f, 0.5f);
    EXPECT_EQ(crowd.capacity(), 4);
    EXPECT_EQ(add(4.5f, 0.5f), 4);
    EXPECT_EQ(crowd.capacity(), 8);
    // The grid has to grow with the crowd: at capacity 8 the test demands at least (8 + 4) * 4 =
    // 48 pool entries.
    EXPECT_GE(crowd.grid()->poolSize(), (8 + 4) * 4);

    // RemoveMember takes the handle by reference and overwrites it with -1. The freed slot goes to
    // the head of the free list, so the next add reuses 2 before any slot that was never used.
    int removed = 2;
    crowd.RemoveMember(removed);
    EXPECT_EQ(removed, -1);
    EXPECT_EQ(crowd.freeHead(), 2);
    EXPECT_EQ(add(5.5f, 0.5f), 2);
}

TEST_F(CrowdMemberTest, AMemberSnapsOntoTheMeshWithinTheQueryExtents)
{
    const float above[] = {2.5f, 3.0f, 0.5f}; // 3 above the floor: within the extents
    int h = -1;
    ASSERT_TRUE(crowd.AddMember(above, Params(), h));
    EXPECT_FLOAT_EQ(member(h).position[1], 0.0f);
    EXPECT_EQ(member(h).corridor.firstPoly(), poly(2));
    EXPECT_EQ(member(h).state, kMemberIdle);
    // Without a goal the remaining distance reads -1, which keeps it apart from 0 at the target.
    EXPECT_EQ(member(h).distanceLeft, -1.0f);
}

TEST_F(CrowdMemberTest, RetargetGoalBendsTheCorridorWithoutASearch)
{
    const int h = add(0.5f, 0.5f);
    ASSERT_TRUE(goal(h, 3.5f, 0.5f));
    // One update completes this short search, so the next retarget meets a finished corridor and
    // no pending request.
    step(1);
    ASSERT_EQ(crowd.moveRequestCount(), 0);
    ASSERT_EQ(member(h).corridor.lastPoly(), poly(3));

    // The reference passed is the corridor's last polygon, 3, while the position lies in cell 5.
    // The adjust request has to walk from 3 to 5 and extend the corridor to match.
    const float moved[] = {5.5f, 0, 0.5f};
    ASSERT_TRUE(crowd.RetargetGoal(h, poly(3), moved));
    EXPECT_EQ(crowd.moveRequest(0).state, kRequestAdjust);
    step(1);
    EXPECT_EQ(crowd.moveRequestCount(), 0);
    EXPECT_FLOAT_EQ(member(h).corridor.target()[0], 5.5f);
    EXPECT_EQ(member(h).corridor.lastPoly(), poly(5));
}

TEST_F(CrowdMemberTest, RetargetGoalDuringASearchWalksTheRequestTarget)
{
    const int h = add(0.5f, 0.5f);
    ASSERT_TRUE(goal(h, 3.5f, 0.5f));
    const float moved[] = {5.5f, 0, 0.5f};
    // No update has run since the goal was set, so the request is still pending and the retarget
    // must change its target instead of a corridor.
    ASSERT_TRUE(crowd.RetargetGoal(h, poly(3), moved));
    step(1);
    EXPECT_EQ(member(h).corridor.lastPoly(), poly(5)); // the walked polygons joined the found path
    EXPECT_FLOAT_EQ(member(h).corridor.target()[0], 5.5f);
}

TEST_F(CrowdMemberTest, AssignPathAdoptsAForeignPathOnlyWhenItsSourceLeadsToTheMember)
{
    const int h = add(0.5f, 0.5f);
    const PolyRef path[] = {poly(1), poly(2), poly(3)};
    const float target[] = {3.5f, 0, 0.5f};
    const float nearSource[] = {1.2f, 0, 0.5f};
    // The path starts at polygon 1 but the member stands in 0. The source point in cell 1 can be
    // reached from the member, so the corridor is accepted with polygon 0 joined in front.
    crowd.AssignPath(h, nearSource, target, path, 3, false);
    EXPECT_EQ(member(h).state, kMemberMoving);
    EXPECT_EQ(member(h).corridor.firstPoly(), poly(0));
    EXPECT_TRUE(member(h).corridor.isValid());

    // Containing the member's polygon: the path from it on is taken.
    const PolyRef through[] = {poly(8), poly(0), poly(1)};
    crowd.ClearGoal(h);
    crowd.AssignPath(h, nearSource, target, through, 3, true);
    EXPECT_EQ(member(h).state, kMemberMoving);
    // The member's polygon 0 is at index 1 of {8, 0, 1}, so 8 is dropped and 3 - 1 = 2 polygons
    // stay. The final argument, true here, comes back as the partial flag.
    EXPECT_EQ(member(h).corridor.pathCount(), 2);
    EXPECT_TRUE(member(h).corridor.isPartial());
}

// A row of cells with cell 3 left out: cells 4.. (polygons 3..) cannot be walked to from cell 0.
class CrowdGapTest : public CrowdTest
{
  protected:
    void SetUp() override
    {
        GridTileSpec spec = CrowdRows(8, 1);
        spec.holes.push_back(3);
        buildCrowd({spec});
    }
};

TEST_F(CrowdGapTest, AssignPathRejectsAPathWhoseSourceCannotReachTheMember)
{
    const int h = add(0.5f, 0.5f);
    // With the hole at cell 3, polygon 3 is cell 4 and polygon 4 is cell 5, which is where the
    // source and target points lie.
    const PolyRef far[] = {poly(3), poly(4)};
    const float source[] = {4.5f, 0, 0.5f}, target[] = {5.5f, 0, 0.5f};
    crowd.AssignPath(h, source, target, far, 2, false);
    EXPECT_EQ(member(h).state, kMemberIdle);
    // A refused path must not leave the member on foreign polygons. The corridor falls back to the
    // member's own polygon and position and is marked invalid.
    EXPECT_FALSE(member(h).corridor.isValid());
    EXPECT_EQ(member(h).corridor.pathCount(), 1);
    EXPECT_EQ(member(h).corridor.firstPoly(), poly(0));
    EXPECT_FLOAT_EQ(member(h).corridor.position()[0], 0.5f);
}

TEST_F(CrowdMemberTest, ReattachLeavesOneEndCornerOnAStalePartialCorridor)
{
    const int h = add(0.5f, 0.5f);
    ASSERT_TRUE(goal(h, 5.5f, 3.5f));
    // Two updates are needed: one to find the path and one to steer along it, which fills the
    // corners that the reattach then replaces.
    step(2);
    ASSERT_GT(member(h).cornerCount, 0);
    ASSERT_TRUE(crowd.ReattachMember(h));
    EXPECT_EQ(member(h).cornerCount, 1);
    EXPECT_EQ(member(h).cornerFlags[0], kStraightPathEnd);
    EXPECT_TRUE(crowd.IsCorridorStale(h));
    EXPECT_TRUE(member(h).corridor.isPartial());
}

TEST_F(CrowdMemberTest, AreaCostsForAllStaleLongCorridorsAndReachInactiveSlots)
{
    // The idle member's corridor is a single polygon with no route to reconsider, so it must not
    // go stale. Two of the four slots stay empty, and the loop below checks that their filters
    // also got the cost, ready for later members.
    const int moving = add(0.5f, 0.5f);
    const int idle = add(0.5f, 5.5f);
    ASSERT_TRUE(goal(moving, 6.5f, 0.5f));
    step(1);
    ASSERT_GT(member(moving).corridor.pathCount(), 1);
    crowd.SetAreaCostForAll(3, 5.0f);
    EXPECT_TRUE(crowd.IsCorridorStale(moving));
    EXPECT_FALSE(crowd.IsCorridorStale(idle));
    for (int slot = 0; slot < crowd.capacity(); ++slot)
        EXPECT_EQ(crowd.GetFilter(slot).areaCost[3], 5.0f) << slot;
    // The same cost again is no change.
    crowd.ClearGoal(moving);
    crowd.SetAreaCostForAll(3, 5.0f);
    EXPECT_FALSE(crowd.IsCorridorStale(moving));
}

TEST_F(CrowdMemberTest, FinishingWithoutALinkChangesNothing)
{
    const int h = add(1.5f, 1.5f);
    // State and position are saved first and compared exactly, since even a tiny shift would mean
    // that the call had acted on a member with no link.
    const uint8_t state = member(h).state;
    const float x = member(h).position[0], z = member(h).position[2];
    crowd.FinishLinkTraversal(h);
    EXPECT_EQ(member(h).state, state);
    EXPECT_EQ(member(h).position[0], x);
    EXPECT_EQ(member(h).position[2], z);
}

TEST_F(CrowdMemberTest, ObstaclesTakeTheLowestFreeSlotAndGrowByDoubling)
{
    int handles[5];
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(crowd.AddObstacle(handles[i]));
    // Five adds give slots 0 to 4 and push the capacity to 8. After slot 1 is freed, the next add
    // must return 1 and not the untouched slot 5.
    EXPECT_EQ(handles[4], 4);
    EXPECT_EQ(crowd.obstacleCapacity(), 8);
    int freed = handles[1];
    crowd.RemoveObstacle(freed);
    EXPECT_EQ(freed, -1);
    int again = -1;
    ASSERT_TRUE(crowd.AddObstacle(again));
    EXPECT_EQ(again, 1);
    EXPECT_EQ(crowd.obstacleCount(), 5);
}
} // namespace

namespace
{
bool FiniteMember(const dtCrowdMember& m)
{
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(m.position[k]) || !std::isfinite(m.velocity[k]))
            return false;
    return true;
}
} // namespace

// One caller's NaN or infinity is refused where it enters, so the member keeps what it had and its
// neighbours, walking through it, stay finite.
TEST_F(CrowdMemberTest, NonFiniteInputIsRefusedAndNeverReachesTheNeighbours)
{
    const float nan = std::nanf(""), inf = INFINITY;
    // Each row spoils a different axis with a different value, so a check of x alone or of NaN
    // alone would fail the test.
    const float bad[][3] = {{nan, 0, 0}, {0, inf, 0}, {0, 0, -inf}};
    struct Case
    {
        const char* what;
        // The pointer to member lets one loop spoil a single field of otherwise valid parameters,
        // so a refusal can be traced to that field.
        float dtCrowdMemberParams::*field;
        float value;
    };
    const Case params[] = {
        {"NaN speed", &dtCrowdMemberParams::maxSpeed, nan},
        {"infinite radius", &dtCrowdMemberParams::radius, inf},
        {"NaN height", &dtCrowdMemberParams::height, nan},
        {"infinite acceleration", &dtCrowdMemberParams::maxAcceleration, inf},
    };
    const float onMesh[] = {1.5f, 0, 1.5f};
    int handle = 9;
    for (const Case& c : params)
    {
        dtCrowdMemberParams p = Params();
        p.*c.field = c.value;
        EXPECT_FALSE(crowd.AddMember(onMesh, p, handle)) << c.what;
        EXPECT_EQ(handle, -1) << c.what;
    }
    for (const float* v : bad)
        EXPECT_FALSE(crowd.AddMember(v, Params(), handle));
    // Seven adds were refused, four for parameters and three for positions, and slot 0 is still
    // the first free one.
    EXPECT_EQ(crowd.freeHead(), 0) << "no slot taken";

    // A walker crosses the cell of the one given bad input, and a second passes the other way.
    const int target = add(4.5f, 0.5f);
    const int walker = add(0.5f, 0.5f), other = add(7.5f, 0.5f);
    ASSERT_TRUE(goal(walker, 7.5f, 0.5f));
    ASSERT_TRUE(goal(other, 0.5f, 0.5f));
    const dtCrowdMemberParams before = member(target).params;
    for (const Case& c : params)
    {
        dtCrowdMemberParams p = Params();
        p.*c.field = c.value;
        EXPECT_FALSE(crowd.SetMemberParams(target, p)) << c.what;
    }
    EXPECT_EQ(member(target).params.maxSpeed, before.maxSpeed);
    EXPECT_EQ(member(target).params.radius, before.radius);
    // The polygon reference is a real one, so the refused goals below can only be due to the
    // position.
    PolyRef ref = member(target).corridor.firstPoly();
    for (const float* v : bad)
    {
        EXPECT_FALSE(crowd.SetMemberVelocity(target, v));
        EXPECT_FALSE(crowd.PlaceMember(target, v));
        EXPECT_FALSE(crowd.MoveMember(target, v));
        EXPECT_FALSE(crowd.RequestGoal(target, ref, v));
        EXPECT_FALSE(crowd.RetargetGoal(target, ref, v));
    }
    EXPECT_TRUE(FiniteMember(member(target)));
    // Sixty updates of 0.1 are 6 seconds. At a top speed of 2 the walker could cover 12 units and
    // needs 7, which leaves time to get round the others.
    for (int frame = 0; frame < 60; ++frame)
    {
        crowd.SetMemberVelocity(target, bad[frame % 3]);
        step(1);
    }
    for (int h : {target, walker, other})
        EXPECT_TRUE(FiniteMember(member(h))) << h;
    EXPECT_LT(distanceTo(walker, 7.5f, 0.5f), 1.0f) << "the walker got past";

    int obstacle = -1;
    ASSERT_TRUE(crowd.AddObstacle(obstacle));
    EXPECT_FALSE(crowd.SetObstaclePosition(obstacle, bad[0]));
    EXPECT_FALSE(crowd.SetObstacleVelocity(obstacle, bad[1]));
    // The two shape values are spoiled in turn while the other stays valid, so both need their own
    // check.
    EXPECT_FALSE(crowd.SetObstacleShape(obstacle, inf, 2.0f));
    EXPECT_FALSE(crowd.SetObstacleShape(obstacle, 0.5f, nan));
}
