/*
 * Checks the two box helpers for segment batches: one encloses the start and end points of a run
 * of records, the other tests a box against a list of boxes. Both take a count, and zero is a
 * valid one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Objects/Managers/SegmentBatchBounds.h"

namespace
{
TEST(ManagersSegmentBatch, BoundsHoldEveryStartAndEndPoint)
{
    // The extremes are spread over both records and both ends: x -4 and y 5 come from the first
    // end point, z 9 from the second start point.
    const SegmentCastRecord records[] = {
        {0xFFFFFFFFu, {1.0f, -2.0f, 3.0f}, {-4.0f, 5.0f, 0.5f}},
        {7u, {0.0f, 0.0f, 9.0f}, {2.0f, -6.0f, 1.0f}},
    };
    const MinMaxAABB box = ComputeSegmentBatchBounds(records, 2);
    EXPECT_EQ(box.m_Min, Vector3f(-4.0f, -6.0f, 0.5f));
    EXPECT_EQ(box.m_Max, Vector3f(2.0f, 5.0f, 9.0f));

    // With no points the box stays inverted, from plus to minus infinity, so it contains nothing.
    const MinMaxAABB empty = ComputeSegmentBatchBounds(records, 0);
    EXPECT_TRUE(std::isinf(empty.m_Min.x) && empty.m_Min.x > 0.0f);
    EXPECT_TRUE(std::isinf(empty.m_Max.z) && empty.m_Max.z < 0.0f);
}

TEST(ManagersSegmentBatch, OverlapCountsTouchingBoxes)
{
    // The box spans 0..2 on every axis: centre 1, extent 1.
    const MinMaxAABB box(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f));
    // On x the second box spans 2 to 4 and shares the face at 2, which counts; the third starts at
    // 2.5 and misses.
    const struct
    {
        AABB other;
        bool overlaps;
    } cases[] = {
        {AABB(Vector3f(1.0f, 1.0f, 1.0f), Vector3f(0.1f, 0.1f, 0.1f)), true},
        {AABB(Vector3f(3.0f, 1.0f, 1.0f), Vector3f(1.0f, 1.0f, 1.0f)), true}, // faces touch
        {AABB(Vector3f(3.5f, 1.0f, 1.0f), Vector3f(1.0f, 1.0f, 1.0f)), false},
        {AABB(Vector3f(1.0f, 1.0f, -2.5f), Vector3f(1.0f, 1.0f, 1.0f)), false}, // apart on z only
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoundsIntersectAny(box, &c.other, 1), c.overlaps) << c.other.m_Center.x << " " << c.other.m_Center.z;

    // The one overlapping box is last, so a count of 3 must search past two misses and a count of
    // 2 must not reach it.
    const AABB boxes[] = {cases[2].other, cases[3].other, cases[1].other};
    EXPECT_TRUE(BoundsIntersectAny(box, boxes, 3));
    EXPECT_FALSE(BoundsIntersectAny(box, boxes, 2));
    EXPECT_FALSE(BoundsIntersectAny(box, boxes, 0));
}
} // namespace
