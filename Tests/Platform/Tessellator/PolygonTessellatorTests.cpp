/*
 * Runs contours through the tessellator and judges the polygons that come back by area, corner
 * count and convexity, not by exact index lists. Tessellate makes the whole round trip: it creates
 * a tessellator, adds the contours, tessellates with a winding rule and a polygon size, and copies
 * vertices and elements into a Result that outlives the tessellator. The area and convexity
 * helpers read only that copy. The last test calls the API directly, because it needs refused
 * arguments and a null tessellator.
 */
#include "Platform/Tessellator/PolygonTessellator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Contours are handed over as a raw pointer with 2 coordinates per vertex and sizeof(Point) as the
// stride, so x and y must stay the first two members, in this order.
struct Point
{
    float x, y;
};

// Lets unique_ptr release through DeletePolygonTessellator, so the tessellator is freed on every
// way out of a test, a failed ASSERT included.
struct TessDeleter
{
    void operator()(PolygonTessellator* tess) const { DeletePolygonTessellator(tess); }
};
typedef std::unique_ptr<PolygonTessellator, TessDeleter> TessPtr;

struct Result
{
    bool ok = false;
    std::vector<Point> vertices;
    std::vector<std::vector<int>> polygons; // -1 slots dropped
};

// Polygon i owns the polygonSize slots starting at i * polygonSize, and a negative slot is unused.
// A square tessellated with size 8 thus fills four slots and leaves four to be dropped.
Result Tessellate(const std::vector<std::vector<Point>>& contours, int winding, int polygonSize)
{
    TessPtr tess(NewPolygonTessellator());
    for (const std::vector<Point>& contour : contours)
        AddPolygonContour(tess.get(), 2, contour.data(), sizeof(Point), int(contour.size()));
    Result result;
    // A failure is only recorded here, so a test that depends on success has to check ok itself.
    result.ok = TessellatePolygons(tess.get(), winding, kTessPolygons, polygonSize, 2, nullptr);
    // The vertices are copied before the elements because the index check below compares against
    // their number.
    const float* v = GetTessVertices(tess.get());
    for (int i = 0; i < GetTessVertexCount(tess.get()); ++i)
        result.vertices.push_back({v[2 * i], v[2 * i + 1]});
    const int* e = GetTessElements(tess.get());
    for (int i = 0; i < GetTessElementCount(tess.get()); ++i)
    {
        std::vector<int> polygon;
        for (int k = 0; k < polygonSize; ++k)
        {
            const int index = e[i * polygonSize + k];
            if (index >= 0)
            {
                // The size counts the indices kept so far, so it equals k only while no earlier
                // slot was unused: slots 4, -1, 7 would fail at k = 2 with a size of 1.
                EXPECT_EQ(polygon.size(), size_t(k)) << "unused slots only at the end";
                EXPECT_LT(index, int(result.vertices.size()));
                polygon.push_back(index);
            }
        }
        result.polygons.push_back(polygon);
    }
    return result;
}

// Shoelace formula: positive for counterclockwise corners with y up, negative for clockwise ones.
// For kSquare the terms are 0 + 100 + 100 + 0 = 200, halved to 100. An empty polygon gives 0, as
// the loop with its modulo never runs.
double SignedArea(const Result& r, const std::vector<int>& polygon)
{
    double area = 0;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point& a = r.vertices[size_t(polygon[i])];
        const Point& b = r.vertices[size_t(polygon[(i + 1) % polygon.size()])];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return area / 2;
}

double TotalArea(const Result& r)
{
    double total = 0;
    // The absolute value is taken per polygon, so polygons of opposite orientation cannot cancel
    // out. Overlapping polygons count twice and push the total above the area of the region.
    for (const std::vector<int>& polygon : r.polygons)
        total += std::fabs(SignedArea(r, polygon));
    return total;
}

// Every corner must turn the same way as the polygon as a whole. In kL the corner (10, 10) between
// (20, 10) and (10, 20) has a cross product of -100 against an orientation of 1, which fails.
// Three corners on one line give 0 and fail too, hence strictly.
bool IsStrictlyConvex(const Result& r, const std::vector<int>& polygon)
{
    const double orientation = SignedArea(r, polygon) > 0 ? 1 : -1;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point& a = r.vertices[size_t(polygon[i])];
        const Point& b = r.vertices[size_t(polygon[(i + 1) % polygon.size()])];
        const Point& c = r.vertices[size_t(polygon[(i + 2) % polygon.size()])];
        const double cross = (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
        if (cross * orientation <= 0)
            return false;
    }
    return true;
}

const std::vector<Point> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// The two inner squares cover the same 4 by 4 area and differ only in orientation, which is what
// the nonzero rule looks at.
const std::vector<Point> kInnerClockwise = {{3, 3}, {3, 7}, {7, 7}, {7, 3}};
const std::vector<Point> kInnerCounterClockwise = {{3, 3}, {7, 3}, {7, 7}, {3, 7}};
// An L of three unit-10 cells: concave at (10, 10).
const std::vector<Point> kL = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
} // namespace

TEST(PolygonTessellator, TrianglesCoverTheRegionByTheWindingRule)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<Point>> contours;
        int winding;
        double area;
    };
    // Windings add up inside the inner square. Opposite orientations give 1 - 1 = 0, a hole under
    // nonzero; equal ones give 1 + 1 = 2, filled under nonzero but a hole under odd. A hole takes
    // 16 from 100, leaving 84.
    const Case cases[] = {
        {"square", {kSquare}, kTessWindingNonzero, 100},
        {"hole by opposite orientation, nonzero", {kSquare, kInnerClockwise}, kTessWindingNonzero, 84},
        {"same orientation fills under nonzero", {kSquare, kInnerCounterClockwise}, kTessWindingNonzero, 100},
        {"same orientation is a hole under odd", {kSquare, kInnerCounterClockwise}, kTessWindingOdd, 84},
        {"concave L", {kL}, kTessWindingOdd, 300},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Result r = Tessellate(c.contours, c.winding, 3);
        ASSERT_TRUE(r.ok);
        EXPECT_NEAR(TotalArea(r), c.area, 1e-3);
        for (const std::vector<int>& triangle : r.polygons)
            EXPECT_EQ(triangle.size(), 3u);
    }
}

TEST(PolygonTessellator, SelfIntersectionAddsTheCrossingPoint)
{
    // A bow tie crossing at (5, 5).
    const Result r = Tessellate({{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, kTessWindingOdd, 3);
    ASSERT_TRUE(r.ok);
    // The edges cross at a point that is no input vertex, so the output needs a new one. Each half
    // is a triangle of base 10 and height 5, area 25, which makes 50.
    EXPECT_EQ(r.polygons.size(), 2u);
    EXPECT_NEAR(TotalArea(r), 50, 1e-3);
    bool crossing = false;
    for (const Point& p : r.vertices)
        crossing = crossing || (std::fabs(p.x - 5) < 1e-4f && std::fabs(p.y - 5) < 1e-4f);
    EXPECT_TRUE(crossing);
}

TEST(PolygonTessellator, TrianglesMergeIntoConvexPolygonsOfTheGivenSize)
{
    const Result square = Tessellate({kSquare}, kTessWindingOdd, 8);
    ASSERT_TRUE(square.ok);
    ASSERT_EQ(square.polygons.size(), 1u);
    EXPECT_EQ(square.polygons[0].size(), 4u);

    // An octagon-like 12-gon needs at least two polygons of 8.
    std::vector<Point> circle;
    for (int i = 0; i < 12; ++i)
        circle.push_back({float(10 * std::cos(i * M_PI / 6)), float(10 * std::sin(i * M_PI / 6))});
    for (int size : {4, 8})
    {
        SCOPED_TRACE(size);
        for (const auto& contours : {std::vector<std::vector<Point>>{kL}, std::vector<std::vector<Point>>{circle},
                                     std::vector<std::vector<Point>>{kSquare, kInnerClockwise}})
        {
            const Result r = Tessellate(contours, kTessWindingNonzero, size);
            ASSERT_TRUE(r.ok);
            // The triangles of the same contours are the reference: merging may lower the number
            // of polygons but must not change the area covered.
            Result triangles = Tessellate(contours, kTessWindingNonzero, 3);
            EXPECT_NEAR(TotalArea(r), TotalArea(triangles), 1e-3);
            EXPECT_LE(r.polygons.size(), triangles.polygons.size());
            for (const std::vector<int>& polygon : r.polygons)
            {
                EXPECT_LE(polygon.size(), size_t(size));
                // The corner list is built only on failure, since gtest evaluates the streamed
                // message only then.
                EXPECT_TRUE(IsStrictlyConvex(r, polygon)) << [&]
                {
                    std::string text;
                    for (int i : polygon)
                        text += "(" + std::to_string(r.vertices[size_t(i)].x) + "," +
                                std::to_string(r.vertices[size_t(i)].y) + ") ";
                    return text;
                }();
            }
        }
    }
    // The L cannot be one convex polygon; the 12-gon takes two of 8 corners at most.
    EXPECT_GE(Tessellate({kL}, kTessWindingOdd, 8).polygons.size(), 2u);
    // Two polygons sharing an edge join to the sum of their corners less 2, so 8 + 6 - 2 = 12
    // shows that two can suffice. The bound of 3 leaves room for a less even merge.
    EXPECT_LE(Tessellate({circle}, kTessWindingOdd, 8).polygons.size(), 3u);
    EXPECT_LT(Tessellate({circle}, kTessWindingOdd, 8).polygons.size(),
              Tessellate({circle}, kTessWindingOdd, 3).polygons.size());
}

TEST(PolygonTessellator, RefusesBadArgumentsWithNoElements)
{
    TessPtr tess(NewPolygonTessellator());
    AddPolygonContour(tess.get(), 2, kSquare.data(), sizeof(Point), 4);
    // Two corners make no polygon. The element count must read 0 after the refusal, so a loop over
    // the elements has nothing to visit.
    EXPECT_FALSE(TessellatePolygons(tess.get(), kTessWindingOdd, kTessPolygons, 2, 2, nullptr));
    EXPECT_EQ(GetTessElementCount(tess.get()), 0);
    EXPECT_FALSE(TessellatePolygons(tess.get(), 9, kTessPolygons, 3, 2, nullptr));
    EXPECT_FALSE(TessellatePolygons(nullptr, kTessWindingOdd, kTessPolygons, 3, 2, nullptr));

    // No contours: success with nothing.
    TessPtr empty(NewPolygonTessellator());
    // An empty input is told apart from a refused one by the return value alone, since both leave
    // an element count of 0.
    EXPECT_TRUE(TessellatePolygons(empty.get(), kTessWindingOdd, kTessPolygons, 3, 2, nullptr));
    EXPECT_EQ(GetTessElementCount(empty.get()), 0);
}
