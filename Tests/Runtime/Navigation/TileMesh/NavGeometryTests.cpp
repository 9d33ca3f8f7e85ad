/*
 * Checks the navigation mesh's geometry helpers on shapes small enough to work out by hand. The
 * tests are independent of each other; several share the unit square, whose edges run from x = 0
 * (edge 0) through z = 1 and x = 1 to z = 0 (edge 3). Most cases sit on a border, on degenerate
 * input, or on an output that has to stay as it was.
 */
#include <gtest/gtest.h>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"

namespace
{
// A unit square in x/z, wound as the tiles store their polygons.
const float kSquare[] = {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0};

TEST(NavGeometry, HeightOnTriangleAcceptsItsEdgeAndRejectsJustOutside)
{
    // With s = r = 0.5 the height is 1 + 0.5 * (2 - 1) + 0.5 * (3 - 1) = 2.5.
    const float a[] = {0, 1, 0}, b[] = {1, 2, 0}, c[] = {0, 3, 1};
    float h = -7.0f;
    const float onEdge[] = {0.5f, 0, 0.5f}; // s + r = 1
    EXPECT_TRUE(heightOnTriangle(onEdge, a, b, c, h));
    EXPECT_NEAR(h, 2.5f, 1e-5f);
    // A value no triangle here could give, to show that a rejected point leaves h unwritten.
    h = -7.0f;
    const float outside[] = {0.5001f, 0, 0.5001f}; // s + r = 1.0002
    EXPECT_FALSE(heightOnTriangle(outside, a, b, c, h));
    EXPECT_EQ(h, -7.0f);
}

TEST(NavGeometry, SegmentDistanceOfADegenerateSegmentIsToItsPoint)
{
    const float pt[] = {3, 9, 4}, p[] = {0, 0, 0};
    float t = 0.5f;
    // The distance is taken in x/z only: 3 * 3 + 4 * 4 = 25, and the height of 9 plays no part.
    // With no length to divide by, t has to come out as 0.
    EXPECT_FLOAT_EQ(segmentDistanceSq2D(pt, p, p, t), 25.0f);
    EXPECT_EQ(t, 0.0f);
    const float q[] = {10, 0, 0};
    EXPECT_FLOAT_EQ(segmentDistanceSq2D(pt, p, q, t), 16.0f);
    EXPECT_FLOAT_EQ(t, 0.3f);
}

TEST(NavGeometry, ClipSegmentInsideHasNoExitAndCrossingReportsItsEdges)
{
    float tmin, tmax;
    int segMin, segMax;
    const float p0[] = {0.2f, 0, 0.5f}, p1[] = {0.8f, 0, 0.5f};
    EXPECT_TRUE(clipSegmentToPoly2D(p0, p1, kSquare, 4, tmin, tmax, segMin, segMax));
    EXPECT_EQ(tmin, 0.0f);
    EXPECT_EQ(tmax, 1.0f);
    EXPECT_EQ(segMax, -1);

    const float a[] = {-1, 0, 0.5f}, b[] = {3, 0, 0.5f};
    EXPECT_TRUE(clipSegmentToPoly2D(a, b, kSquare, 4, tmin, tmax, segMin, segMax));
    // The segment is 4 long in x, from -1 to 3, so it meets x = 0 at 1/4 and x = 1 at 2/4.
    EXPECT_FLOAT_EQ(tmin, 0.25f);
    EXPECT_FLOAT_EQ(tmax, 0.5f);
    EXPECT_EQ(segMin, 0); // enters through x = 0 (edge 0)
    EXPECT_EQ(segMax, 2); // leaves through x = 1 (edge 2)

    const float c[] = {2, 0, 0.5f}, d[] = {3, 0, 0.5f};
    EXPECT_FALSE(clipSegmentToPoly2D(c, d, kSquare, 4, tmin, tmax, segMin, segMax));
}

TEST(NavGeometry, PointInConvexPolygonCountsTheOutline)
{
    const float inside[] = {0.5f, 0, 0.5f}, onEdge[] = {1, 0, 0.3f}, outside[] = {1.01f, 0, 0.3f};
    EXPECT_TRUE(pointInConvexPolygon(inside, kSquare, 4));
    // A point exactly on the outline counts as inside.
    EXPECT_TRUE(pointInConvexPolygon(onEdge, kSquare, 4));
    EXPECT_FALSE(pointInConvexPolygon(outside, kSquare, 4));
}

TEST(NavGeometry, EdgeDistancesGiveInsideAndPerEdgeParameters)
{
    float ed[4], et[4];
    const float pt[] = {0.25f, 0, 0.5f};
    EXPECT_TRUE(polyEdgeDistancesSq2D(pt, kSquare, 4, ed, et));
    // Squared distances: 0.25 to the edge x = 0 gives 0.0625, and 0.75 to x = 1 gives 0.5625.
    EXPECT_FLOAT_EQ(ed[0], 0.0625f); // x = 0
    EXPECT_FLOAT_EQ(et[0], 0.5f);
    EXPECT_FLOAT_EQ(ed[2], 0.5625f); // x = 1
    const float out[] = {2, 0, 0.5f};
    EXPECT_FALSE(polyEdgeDistancesSq2D(out, kSquare, 4, ed, et));
}

TEST(NavGeometry, TouchingSquaresDoNotOverlap)
{
    float shifted[12];
    // Every third float is an x, so this moves the square by one unit until the two share only the
    // line x = 1.
    for (int i = 0; i < 12; ++i)
        shifted[i] = kSquare[i] + (i % 3 == 0 ? 1.0f : 0.0f);
    EXPECT_FALSE(polysOverlap2D(kSquare, 4, shifted, 4));
    for (int i = 0; i < 12; i += 3)
        shifted[i] -= 0.001f;
    EXPECT_TRUE(polysOverlap2D(kSquare, 4, shifted, 4));
}

TEST(NavGeometry, OutsideSideOfNamesTheEightNeighbours)
{
    const float bmin[] = {0, 0, 0}, bmax[] = {1, 0, 1};
    struct Case
    {
        float x, z;
        uint8_t side;
    };
    // Sides count in eighths of a turn from +x (0) through +z (2) and -x (4) to -z (6). The upper
    // bound is already outside, as x = 1 shows, while the lower corner (0, 0) is still inside and
    // gives 0xFF.
    const Case cases[] = {{1.0f, 0.5f, 0},    {1.5f, 1.5f, 1},   {0.5f, 1.5f, 2},  {-0.5f, 1.5f, 3},
                          {-0.5f, 0.5f, 4},   {-0.5f, -0.5f, 5}, {0.5f, -0.5f, 6}, {1.5f, -0.5f, 7},
                          {0.5f, 0.5f, 0xFF}, {0.0f, 0.0f, 0xFF}};
    for (const Case& c : cases)
    {
        const float pt[] = {c.x, 0, c.z};
        EXPECT_EQ(outsideSideOf(pt, bmin, bmax), c.side) << c.x << ", " << c.z;
    }
}

TEST(NavGeometry, ClosestPointOnTriangleByRegion)
{
    const float a[] = {0, 0, 0}, b[] = {2, 0, 0}, c[] = {0, 0, 2};
    struct Case
    {
        float p[3];
        float expected[3];
    };
    const Case cases[] = {
        {{-1, 0, -1}, {0, 0, 0}},           // vertex a
        {{3, 0, -1}, {2, 0, 0}},            // vertex b
        {{-1, 0, 3}, {0, 0, 2}},            // vertex c
        {{1, 0, -1}, {1, 0, 0}},            // edge ab
        {{-1, 0, 1}, {0, 0, 1}},            // edge ac
        {{2, 0, 2}, {1, 0, 1}},             // edge bc
        {{0.5f, 3, 0.5f}, {0.5f, 0, 0.5f}}, // face
    };
    for (const Case& k : cases)
    {
        float out[3];
        closestPointOnTriangle(out, k.p, a, b, c);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(out[i], k.expected[i], 1e-6f) << k.p[0] << ", " << k.p[2];
    }
}
} // namespace
