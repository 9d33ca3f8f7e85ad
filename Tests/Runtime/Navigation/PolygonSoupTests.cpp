// The carving soup: welding, cutting hulls out of polygons, merging the pieces, compaction and
// adjacency. Positions are relative to a tile centre; the tiles here are 8 units wide.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Navigation/CarvedPolygonMerge.h"
#include "Runtime/Navigation/PolygonSoup.h"

namespace
{
const float kWidth = 8.0f;

// The hull of the box [x0, x1] × [-10, 10] × [z0, z1].
Hull Box(float x0, float x1, float z0, float z1)
{
    // A point is inside where normal · p + distance is at most 0 for all six planes: with x0 = 3
    // the first plane gives -x + 3, which is -0.5 at x = 3.5. The y planes reach far enough to
    // take in quads at height 0.
    return {{Vector3f(-1, 0, 0), x0},    {Vector3f(1, 0, 0), -x1}, {Vector3f(0, -1, 0), -10.0f},
            {Vector3f(0, 1, 0), -10.0f}, {Vector3f(0, 0, -1), z0}, {Vector3f(0, 0, 1), -z1}};
}

// Shoelace sum over the x and z coordinates, ignoring height. It is positive for the winding that
// Quad uses: the unit square (0, 0), (0, 1), (1, 1), (1, 0) sums to 2 and returns 1.
float Area(const PolygonSoup& soup, const SoupPolygon& p)
{
    float twice = 0.0f;
    for (int k = 0; k < p.vertCount; ++k)
    {
        const Vector3f& a = soup.vertices()[p.verts[k]];
        const Vector3f& b = soup.vertices()[p.verts[(k + 1) % p.vertCount]];
        twice += a.z * b.x - a.x * b.z;
    }
    return 0.5f * twice;
}

// Overlapping pieces count twice and gaps do not count, so comparing this sum with the expected
// remainder checks that the pieces cover it once.
float TotalArea(const PolygonSoup& soup)
{
    float area = 0.0f;
    for (const SoupPolygon& p : soup.polygons())
        area += Area(soup, p);
    return area;
}

bool Convex(const PolygonSoup& soup, const SoupPolygon& p)
{
    for (int k = 0; k < p.vertCount; ++k)
    {
        const Vector3f& a = soup.vertices()[p.verts[(k + p.vertCount - 1) % p.vertCount]];
        const Vector3f& b = soup.vertices()[p.verts[k]];
        const Vector3f& c = soup.vertices()[p.verts[(k + 1) % p.vertCount]];
        // Each corner must turn strictly; a straight one gives 0 and fails. Writing the test as a
        // negated comparison also rejects NaN coordinates.
        if (!((b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z) > 0.0f))
            return false;
    }
    return true;
}

class PolygonSoupTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(soup.Create(kWidth)); }
    // A quad with the tile's winding (x, z): (x0, z0), (x0, z1), (x1, z1), (x1, z0).
    void Quad(float x0, float z0, float x1, float z1, int tag)
    {
        // The vertices are appended and not welded, so two quads along a common edge hold separate
        // copies of its ends until a cut welds them. The braced list is evaluated left to right,
        // which keeps the indices in winding order.
        const uint16_t v[] = {soup.AppendVertex(Vector3f(x0, 0, z0)), soup.AppendVertex(Vector3f(x0, 0, z1)),
                              soup.AppendVertex(Vector3f(x1, 0, z1)), soup.AppendVertex(Vector3f(x1, 0, z0))};
        soup.AddPolygon(v, 4, tag);
    }
    PolygonSoup soup;
};

TEST_F(PolygonSoupTest, TheQuantumFollowsTheTileWidth)
{
    // Both expected quanta are the tile width divided by 16384: 8 / 16384 = 1 / 2048, and 1 /
    // 16384 = 6.103515625e-05.
    EXPECT_EQ(soup.quantum(), 1.0f / 2048.0f);
    PolygonSoup other;
    ASSERT_TRUE(other.Create(1.0f));
    EXPECT_EQ(other.quantum(), 6.103515625e-05f);
    for (float bad : {0.0f, -1.0f, 16384.5f, NAN})
        EXPECT_FALSE(other.Create(bad)) << bad;
}

TEST_F(PolygonSoupTest, WeldingSharesVerticesOnTheGridOnly)
{
    const float q = soup.quantum();
    // a and b lie 0.8 q apart and both round to 1.0, while c is only 0.2 q from a but rounds to
    // 1.0 + q. The rounding decides, not the distance.
    const uint16_t a = soup.WeldVertex(Vector3f(1.0f + 0.4f * q, 0, 2.0f));
    const uint16_t b = soup.WeldVertex(Vector3f(1.0f - 0.4f * q, 0, 2.0f));
    const uint16_t c = soup.WeldVertex(Vector3f(1.0f + 0.6f * q, 0, 2.0f));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c) << "the neighbouring grid point stays apart however close";
    EXPECT_EQ(soup.vertices()[a].x, 1.0f) << "the stored position is the snapped one";
    EXPECT_NE(soup.AppendVertex(Vector3f(1, 0, 2)), a) << "appending never welds";
}

TEST_F(PolygonSoupTest, AHullThatMissesEverythingChangesNothing)
{
    Quad(0, 0, 2, 2, 0);
    EXPECT_FALSE(soup.CutHulls({Box(3, 4, 3, 4)}));
    ASSERT_EQ(soup.polygons().size(), 1u);
    EXPECT_EQ(soup.polygons()[0].carved, 0);
}

TEST_F(PolygonSoupTest, APolygonInsideTheHullDisappears)
{
    Quad(0, 0, 1, 1, 0);
    Quad(1.5f, 0, 2.5f, 1, 1);
    // The box ends exactly on the first quad's edge at x = 1 and still swallows that quad. The
    // second quad moves up to index 0, and its tag has to move with it.
    EXPECT_TRUE(soup.CutHulls({Box(-0.5f, 1.0f, -0.5f, 1.5f)}));
    ASSERT_EQ(soup.polygons().size(), 1u);
    EXPECT_EQ(soup.tags()[0], 1);
}

TEST_F(PolygonSoupTest, AHoleLeavesConvexPiecesCoveringTheRest)
{
    Quad(-2, -2, 2, 2, 7);
    EXPECT_TRUE(soup.CutHulls({Box(-0.5f, 0.5f, -0.5f, 0.5f)}));
    EXPECT_NEAR(TotalArea(soup), 16.0f - 1.0f, 1e-4f);
    for (size_t i = 0; i < soup.polygons().size(); ++i)
    {
        const SoupPolygon& p = soup.polygons()[i];
        EXPECT_EQ(p.carved, 1);
        EXPECT_EQ(soup.tags()[i], 7);
        EXPECT_LE(p.vertCount, 6);
        EXPECT_TRUE(Convex(soup, p)) << i;
    }
    EXPECT_LT(soup.polygons().size(), 8u) << "the triangles were merged back";
}

TEST_F(PolygonSoupTest, ATouchInOneVertexIsRebuiltAsAFan)
{
    Quad(0, 0, 2, 2, 0);
    // The hull's corner meets the quad's corner (0, 0) only.
    EXPECT_TRUE(soup.CutHulls({Box(-1, 0, -1, 0)}));
    // Nothing of the 2 x 2 quad is lost, yet CutHulls returns true, so a true result does not mean
    // that area was removed.
    EXPECT_NEAR(TotalArea(soup), 4.0f, 1e-5f);
}

TEST_F(PolygonSoupTest, APieceAcrossTwoQuadsIsLinkedToItsNeighbours)
{
    Quad(-2, -1, 0, 1, 0);
    Quad(0, -1, 2, 1, 1);
    // A bite out of the middle of both.
    EXPECT_TRUE(soup.CutHulls({Box(-0.5f, 0.5f, 0.0f, 2.0f)}));
    // The box runs on to z = 2 but the quads end at z = 1, so the bite is 1 x 1, half of it from
    // each quad.
    EXPECT_NEAR(TotalArea(soup), 8.0f - 1.0f, 1e-4f);
    soup.CompactVertices();
    soup.BuildAdjacency();
    int linked = 0;
    for (const SoupPolygon& p : soup.polygons())
        for (int k = 0; k < p.vertCount; ++k)
            linked += p.neighbours[k] != 0;
    // An edge shared by two pieces is counted once from each side, so a single shared edge already
    // gives 2.
    EXPECT_GE(linked, 2) << "pieces of the two cuts share welded vertices";
}

TEST_F(PolygonSoupTest, CompactionKeepsOnlyUsedVerticesInOrderOfUse)
{
    soup.AppendVertex(Vector3f(9, 0, 9)); // used by nobody
    Quad(0, 0, 1, 1, 0);
    soup.CompactVertices();
    ASSERT_EQ(soup.vertices().size(), 4u);
    EXPECT_EQ(soup.polygons()[0].verts[0], 0);
    EXPECT_EQ(soup.vertices()[0].x, 0.0f);
    soup.BuildAdjacency();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(soup.polygons()[0].neighbours[k], 0);
}
} // namespace

namespace
{
TEST_F(PolygonSoupTest, AFullSoupRefusesTheNextVertex)
{
    for (int i = 0; i < PolygonSoup::kMaxVertices; ++i)
        ASSERT_NE(soup.AppendVertex(Vector3f(static_cast<float>(i % 256) * 0.01f, 0, (i / 256) * 0.01f)),
                  PolygonSoup::kNoVertex);
    // Being full is not yet an overflow; the flag comes with the first refused request. That
    // request uses a position the soup does not hold, since welding to an existing vertex would
    // need no room.
    EXPECT_FALSE(soup.overflowed());
    EXPECT_EQ(soup.WeldVertex(Vector3f(3.0f, 1.0f, 3.0f)), PolygonSoup::kNoVertex);
    EXPECT_TRUE(soup.overflowed());
}
// Pieces are given as (x, z) corners at y 0. Joining across the diagonal from (0, 0) to (2, 1) a piece
// whose corner (1, 1 + d) bends the top edge by 2d: at most a turn of 0.01 is refused.
TEST(CarvePieceMergeTest, PiecesJoinOnlyIntoClearlyConvexPolygonsOfSixCornersAtMost)
{
    const auto piece = [](std::initializer_list<std::pair<float, float>> corners)
    {
        std::vector<Vector3f> out;
        for (const auto& c : corners)
            out.push_back(Vector3f(c.first, 0, c.second));
        return out;
    };
    // Two pieces joined along one edge have the sum of their corners less 2: 3 + 3 - 2 = 4 for the
    // square and 4 + 3 - 2 = 5 for the second row.
    const struct
    {
        const char* what;
        std::vector<Vector3f> a, b;
        int corners; // of the merged piece; 0 when refused
    } cases[] = {
        {"two triangles into a square", piece({{0, 0}, {0, 1}, {1, 1}}), piece({{0, 0}, {1, 1}, {1, 0}}), 4},
        {"a corner turning by 0.012", piece({{0, 0}, {0, 1}, {1, 1.006f}, {2, 1}}), piece({{0, 0}, {2, 1}, {2, 0}}), 5},
        {"a corner turning by 0.008", piece({{0, 0}, {0, 1}, {1, 1.004f}, {2, 1}}), piece({{0, 0}, {2, 1}, {2, 0}}), 0},
        {"a straight corner where the edge ends", piece({{0, 0}, {0, 1}, {1, 1}, {1, 0}}),
         piece({{1, 0}, {1, 1}, {2, 1}, {2, 0}}), 0},
        {"seven corners", piece({{0, 0}, {-1, 1}, {0, 2}, {1, 2.5f}, {2, 2}, {2, 0}}), piece({{0, 0}, {2, 0}, {1, -1}}),
         0},
        {"no shared edge", piece({{0, 0}, {0, 1}, {1, 1}}), piece({{5, 5}, {5, 6}, {6, 6}}), 0},
    };
    for (const auto& c : cases)
    {
        std::vector<Vector3f> merged;
        EXPECT_EQ(MergeCarvePieces(c.a, c.b, merged), c.corners != 0) << c.what;
        EXPECT_EQ(int(merged.size()), c.corners) << c.what;
    }
}
} // namespace
