/*
 * Tests path searches from the first slice to the finished corridor of polygons, and the
 * straightening of that corridor into corners. A search has to go through begin, continue while in
 * progress, and finish; its result lands in path, which straighten then reads, though some tests
 * fill path by hand. The base fixture holds the mesh, the query and the filter, and derived
 * fixtures add off-mesh connections to it. The last fixture runs a plain search beside the
 * engine's over random queries and demands the same paths and nodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "NavTestMeshes.h"
#include "PlainPathSearch.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"

namespace
{
// Searches and straight paths over meshes of one or two tiles of unit cells.
class PathSearchTest : public ::testing::Test
{
  protected:
    // The grid takes its tile size from the first tile, so the others must share it. A failed
    // ASSERT here leaves only this method, not the test that called it.
    void build(const std::vector<GridTileSpec>& tiles, int maxNodes = 256)
    {
        m_Mesh.reset(new TestMesh(GridParams(tiles[0].tileSize)));
        for (const GridTileSpec& t : tiles)
            ASSERT_NE(m_Mesh->add(t), 0u);
        m_Query = createNavMeshQuery(&m_Mesh->mesh(), maxNodes);
        ASSERT_NE(m_Query, nullptr);
    }
    // The query goes first, while the mesh it was created on still exists; m_Mesh is released
    // later, with the fixture.
    void TearDown() override { destroyNavMeshQuery(m_Query); }
    // Runs a whole search; the finishing status, the path in path.
    NavStatus search(PolyRef start, PolyRef end, const float* startPos, const float* endPos, int maxPath = 32)
    {
        // Holds maxPath zeros until a search finishes. If the search cannot even begin, it stays
        // that way, so check the status before reading path.
        path.assign(static_cast<size_t>(maxPath), 0);
        NavStatus status = m_Query->beginPathSearch(start, end, startPos, endPos, &filter);
        if (NavFailed(status))
            return status;
        while (NavInProgress(status))
            status = m_Query->continuePathSearch(1000, nullptr);
        int count = 0;
        // Called whatever state the loop ended in, so the partial, node and buffer bits in the
        // result come from here.
        status = m_Query->finishPathSearch(path.data(), &count, maxPath);
        path.resize(static_cast<size_t>(count));
        return status;
    }
    struct Corner
    {
        float pos[3];
        uint8_t flags;
        PolyRef ref;
    };
    // Works on the current path, be it from search or written by the test, and returns at most max
    // corners. Out is replaced, not added to.
    NavStatus straighten(const float* startPos, const float* endPos, std::vector<Corner>& out, int max = 16)
    {
        // Positions come back as three floats per corner, the flags and references one per corner.
        std::vector<float> pts(static_cast<size_t>(max) * 3);
        std::vector<uint8_t> flags(static_cast<size_t>(max));
        std::vector<PolyRef> refs(static_cast<size_t>(max));
        int count = 0;
        const NavStatus status =
            m_Query->buildStraightPath(startPos, endPos, path.data(), static_cast<int>(path.size()), pts.data(),
                                       flags.data(), refs.data(), &count, max);
        out.clear();
        for (int i = 0; i < count; ++i)
            out.push_back({{pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]}, flags[i], refs[i]});
        return status;
    }
    PolyRef poly(int i, int tx = 0) const { return m_Mesh->poly(tx, 0, i); }

    std::unique_ptr<TestMesh> m_Mesh;
    dtNavMeshQuery* m_Query = nullptr;
    dtQueryFilter filter;
    std::vector<PolyRef> path;
};

GridTileSpec Grid(int cells, int tx = 0)
{
    GridTileSpec spec;
    spec.cells = cells;
    // As many units as cells, so each cell is 1 x 1 and its coordinates can be read straight off a
    // position.
    spec.tileSize = static_cast<float>(cells);
    spec.tx = tx;
    return spec;
}

TEST_F(PathSearchTest, StartEqualToEndIsOnePolygon)
{
    build({Grid(2)});
    const float a[] = {0.2f, 0, 0.2f}, b[] = {0.8f, 0, 0.7f};
    // The search is already over when it begins, so finish can follow without any slice in
    // between.
    EXPECT_EQ(m_Query->beginPathSearch(poly(0), poly(0), a, b, &filter), kNavSuccess);
    int count = 0;
    PolyRef out[4];
    EXPECT_EQ(m_Query->finishPathSearch(out, &count, 4), kNavSuccess);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(out[0], poly(0));
}

TEST_F(PathSearchTest, ASlicedSearchCrossesTheTileBorder)
{
    build({Grid(2), Grid(2, 1)});
    // Polygon 3 of the second tile is its cell (1, 1), which is cell (3, 1) counted over both
    // tiles.
    const PolyRef start = poly(0), end = m_Mesh->poly(1, 0, 3);
    const float a[] = {0.5f, 0, 0.5f}, b[] = {3.5f, 0, 1.5f};
    ASSERT_EQ(m_Query->beginPathSearch(start, end, a, b, &filter), kNavInProgress);
    int done = 0;
    // One iteration cannot reach a goal four steps away, so the search must report that it is
    // still running, and done must count what was spent.
    EXPECT_EQ(m_Query->continuePathSearch(1, &done), kNavInProgress);
    EXPECT_EQ(done, 1);
    NavStatus status = kNavInProgress;
    while (NavInProgress(status))
        status = m_Query->continuePathSearch(1, &done);
    EXPECT_EQ(status, kNavSuccess);
    PolyRef out[8];
    int count = 0;
    EXPECT_EQ(m_Query->finishPathSearch(out, &count, 8), kNavSuccess);
    ASSERT_EQ(count, 5); // four steps between cells (0, 0) and (3, 1), one of them across the border
    EXPECT_EQ(out[0], start);
    EXPECT_EQ(out[4], end);
    // The middle polygon is left unchecked: the border may be crossed in either row, so out[2] can
    // be cell (1, 1) or (2, 0), in different tiles, both at the same length.
    EXPECT_EQ(m_Mesh->mesh().tileIndexOf(out[1]), m_Mesh->mesh().tileIndexOf(start));
    EXPECT_EQ(m_Mesh->mesh().tileIndexOf(out[3]), m_Mesh->mesh().tileIndexOf(end));
}

TEST_F(PathSearchTest, AnUnreachableGoalEndsPartialAtTheLowestHeuristic)
{
    GridTileSpec spec = Grid(3);
    spec.cellFlags = {1, 2, 1, 1, 2, 1, 1, 2, 1}; // the middle column is filtered out
    build({spec});
    // Cells flagged 2 share no bit with the mask, which cuts the column x = 0 off from the goal.
    filter.includeMask = 1;
    const float a[] = {0.5f, 0, 0.5f}, b[] = {2.5f, 0, 1.5f};
    // Not reaching the goal still counts as success, with the partial bit added. The nearest point
    // of cell (0, 1) is 1.5 from the goal, while cell (0, 0) is about 1.58 away at its corner (1,
    // 1).
    EXPECT_EQ(search(poly(0), poly(5), a, b), kNavSuccess | kNavPartialResult);
    // Of the reachable cells, (0, 1) comes nearest to the goal.
    EXPECT_EQ(path, (std::vector<PolyRef>{poly(0), poly(3)}));
}

// The estimate is the distance from the goal to the nearest point of the polygon, scaled by 0.999.
TEST_F(PathSearchTest, TheStartEstimateIsTheGoalDistanceScaledDown)
{
    build({Grid(4)});
    const float start[] = {0.5f, 0, 0.5f};
    const struct
    {
        float goal[3];
        int goalCell;
        // From goal (3.5, 0.5) the nearest point of cell 0 is (1, 0.5), 2.5 away. From (2.5, 2.5)
        // it is the corner (1, 1), 1.5 * sqrt(2) = 2.1213 away. Measured from the start position,
        // both distances would be longer.
        float total;
    } cases[] = {{{3.5f, 0, 0.5f}, 3, 2.5f * 0.999f}, {{2.5f, 0, 2.5f}, 10, 2.1213203f * 0.999f}};
    for (const auto& c : cases)
    {
        // The search is begun but not continued, so the start node's total is still the bare
        // estimate with no travel cost in it.
        ASSERT_TRUE(NavInProgress(m_Query->beginPathSearch(poly(0), poly(c.goalCell), start, c.goal, &filter)));
        const SearchNode* node = m_Query->searchNodes().lookupNode(poly(0));
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->total, c.total, 1e-5f) << c.goal[0] << " " << c.goal[2];
    }
}

TEST_F(PathSearchTest, BadStartsFailAsTheyShould)
{
    GridTileSpec spec = Grid(2);
    // Only cell 0 fails the filter, so the first call is refused for its start alone.
    spec.cellFlags = {2, 1, 1, 1};
    build({spec});
    filter.includeMask = 1;
    const float a[] = {0.5f, 0, 0.5f}, b[] = {1.5f, 0, 1.5f};
    EXPECT_EQ(m_Query->beginPathSearch(poly(0), poly(3), a, b, &filter), 0x80000000u); // filtered start
    EXPECT_EQ(m_Query->beginPathSearch(0, poly(3), a, b, &filter), 0x80000008u);
    // The tile has four polygons, so index 9 names none, and a bad goal is refused like a bad
    // start.
    EXPECT_EQ(m_Query->beginPathSearch(poly(1), poly(9), a, b, &filter), 0x80000008u);
    PolyRef out[2];
    // Set to something other than 0 to show that finishing without a search resets it.
    int count = 5;
    EXPECT_EQ(m_Query->finishPathSearch(out, &count, 2), 0x80000000u);
    EXPECT_EQ(count, 0);
}

TEST_F(PathSearchTest, APathOfExactlyMaxPathSetsTheBufferBit)
{
    build({Grid(3)});
    const float a[] = {0.5f, 0, 0.5f}, b[] = {2.5f, 0, 0.5f};
    // The path is complete with its three polygons, yet the bit is set because the buffer is full.
    // The bit alone does not tell a cut path from one that just fits; one spare entry does, as the
    // call with 4 shows.
    EXPECT_EQ(search(poly(0), poly(2), a, b, 3), kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(path, (std::vector<PolyRef>{poly(0), poly(1), poly(2)}));
    EXPECT_EQ(search(poly(0), poly(2), a, b, 2), kNavSuccess | kNavBufferTooSmall);
    // A path that does not fit keeps its beginning, so it can still be followed from the start.
    EXPECT_EQ(path, (std::vector<PolyRef>{poly(0), poly(1)}));
    EXPECT_EQ(search(poly(0), poly(2), a, b, 4), kNavSuccess);
}

TEST_F(PathSearchTest, RunningOutOfNodesGivesTheBestPartialPath)
{
    // From cell 0 to cell 8 a path needs at least five polygons, more than the three nodes of this
    // pool.
    build({Grid(3)}, 3);
    const float a[] = {0.5f, 0, 0.5f}, b[] = {2.5f, 0, 2.5f};
    const NavStatus status = search(poly(0), poly(8), a, b);
    EXPECT_EQ(status, kNavSuccess | kNavOutOfNodes | kNavPartialResult);
    // Only the start is checked; which cell the partial path ends in is left open.
    EXPECT_EQ(path.front(), poly(0));
}

TEST_F(PathSearchTest, ANodeEntersALongPortalAwayFromItsEnds)
{
    GridTileSpec left = Grid(1), right = Grid(1, 1);
    // One cell of two units per tile, so the portal between them is the whole side of the tile.
    left.tileSize = right.tileSize = 2.0f;
    build({left, right});
    // The start sits at z = 0.01, right beside the portal's end at z = 0, where the margin has to
    // show.
    const float a[] = {1.9f, 0, 0.01f}, b[] = {3.0f, 0, 1.0f};
    EXPECT_EQ(search(poly(0), poly(0, 1), a, b), kNavSuccess);
    // The nodes can still be read after the search has finished, until the next one begins.
    const SearchNode* entered = m_Query->searchNodes().lookupNode(poly(0, 1));
    ASSERT_NE(entered, nullptr);
    // The portal is x = 2, z from 0 to 2: 5% of it is 0.1.
    EXPECT_FLOAT_EQ(entered->pos[0], 2.0f);
    EXPECT_NEAR(entered->pos[2], 0.1f, 1e-6f);
}

// Across a border where one tile's cell meets two of its neighbour's, each portal is only the shared half.
TEST_F(PathSearchTest, APortalAcrossATileBorderIsTheSharedPartOfTheEdge)
{
    GridTileSpec coarse = Grid(1), fine = Grid(2, 1);
    coarse.tileSize = fine.tileSize = 2.0f;
    build({coarse, fine});
    struct Case
    {
        int finePoly;
        float zmin, zmax;
    } cases[] = {{0, 0.0f, 1.0f}, {2, 1.0f, 2.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.finePoly);
        float left[3], right[3];
        // Asked from the coarse cell, whose edge is twice as long as the portal, so the range
        // stored in the link has to be applied.
        ASSERT_TRUE(NavSucceeded(m_Query->portalPoints(poly(0), poly(c.finePoly, 1), left, right, nullptr, nullptr)));
        EXPECT_FLOAT_EQ(left[0], 2.0f);
        EXPECT_FLOAT_EQ(right[0], 2.0f);
        // The shared part is kept in 1/255 of the edge, 2 units long.
        EXPECT_NEAR(std::min(left[2], right[2]), c.zmin, 2.0f / 255.0f);
        EXPECT_NEAR(std::max(left[2], right[2]), c.zmax, 2.0f / 255.0f);
        // The search enters the fine cell through that half, its end margins 5% of the half's length.
        const float a[] = {0.5f, 0, 1.0f}, b[] = {2.5f, 0, c.zmin + 0.5f};
        EXPECT_EQ(search(poly(0), poly(c.finePoly, 1), a, b), kNavSuccess);
        const SearchNode* entered = m_Query->searchNodes().lookupNode(poly(c.finePoly, 1));
        ASSERT_NE(entered, nullptr);
        EXPECT_FLOAT_EQ(entered->pos[0], 2.0f);
        // The half is one unit long, so 5% keeps the entry 0.05 from each end, give or take one
        // step of the stored range.
        EXPECT_GE(entered->pos[2], c.zmin + 0.05f - 2.0f / 255.0f);
        EXPECT_LE(entered->pos[2], c.zmax - 0.05f + 2.0f / 255.0f);
    }
}

TEST_F(PathSearchTest, ARemovedTileBetweenSlicesFailsTheSearch)
{
    build({Grid(2), Grid(2, 1)});
    const float a[] = {0.5f, 0, 0.5f}, b[] = {3.5f, 0, 1.5f};
    ASSERT_EQ(m_Query->beginPathSearch(poly(0), poly(3, 1), a, b, &filter), kNavInProgress);
    // Polygon 0's reference equals the tile's own, which is what eraseTile takes. The goal lies in
    // this tile, so the next slice finds it gone and has to fail instead of going on with dead
    // references.
    ASSERT_EQ(m_Mesh->mesh().eraseTile(m_Mesh->poly(1, 0, 0), nullptr, nullptr), kNavSuccess);
    EXPECT_EQ(m_Query->continuePathSearch(10, nullptr), kNavFailure);
}

TEST_F(PathSearchTest, OnePolygonStraightensToItsTwoEnds)
{
    build({Grid(2)});
    // No search is needed, as straightening depends only on the polygons in path.
    path = {poly(0)};
    const float a[] = {0.2f, 0, 0.2f}, b[] = {0.8f, 0, 0.7f};
    std::vector<Corner> corners;
    EXPECT_EQ(straighten(a, b, corners), kNavSuccess);
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_EQ(corners[0].flags, kStraightPathStart);
    EXPECT_EQ(corners[0].ref, poly(0));
    EXPECT_FLOAT_EQ(corners[0].pos[0], 0.2f);
    EXPECT_EQ(corners[1].flags, kStraightPathEnd);
    // The end corner leads into no further polygon, so its reference is 0.
    EXPECT_EQ(corners[1].ref, 0u);
    EXPECT_FLOAT_EQ(corners[1].pos[2], 0.7f);

    // Start and end at the same point merge into one corner, which carries the end flag and not
    // the start flag.
    EXPECT_EQ(straighten(a, a, corners), kNavSuccess);
    ASSERT_EQ(corners.size(), 1u);
    EXPECT_EQ(corners[0].flags, kStraightPathEnd);
}

TEST_F(PathSearchTest, TheFunnelKeepsTheCornerOfATurn)
{
    GridTileSpec spec = Grid(2);
    // The direct line from a to b runs along x + z = 2.3 and would cross the missing cell, so the
    // path has to bend round the point (1, 1).
    spec.holes = {3}; // an L of three cells: (0,0), (1,0), (0,1)
    build({spec});
    const float a[] = {1.8f, 0, 0.5f}, b[] = {0.5f, 0, 1.8f};
    ASSERT_EQ(search(poly(1), poly(2), a, b), kNavSuccess);
    ASSERT_EQ(path.size(), 3u);
    std::vector<Corner> corners;
    EXPECT_EQ(straighten(a, b, corners), kNavSuccess);
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_FLOAT_EQ(corners[1].pos[0], 1.0f); // the inner corner of the L
    EXPECT_FLOAT_EQ(corners[1].pos[2], 1.0f);
    EXPECT_EQ(corners[1].flags, 0);
    // With room for two corners the start and the turn are kept and the end is dropped, which the
    // buffer bit reports.
    EXPECT_EQ(straighten(a, b, corners, 2), kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(corners.size(), 2u);
}

// A path of 128 cells winding over two tiles of 8 x 8, row by row: the funnel turns at the inner corner of
// every row's end, and its walks restart after each turn over portals more than 64 places on from the first.
TEST_F(PathSearchTest, ALongWindingPathTurnsAtEveryRowsEnd)
{
    // Each tile has 64 polygons, exactly what the default maxPolys of GridParams can address.
    build({Grid(8, 0), Grid(8, 1)});
    // Written by hand, since a search between these two points would go straight down the first
    // column.
    path.clear();
    for (int row = 0; row < 8; ++row)
        for (int k = 0; k < 16; ++k)
        {
            // Even rows run towards +x and odd ones back. Row 1 starts at x = 15, which is cell 1
            // * 8 + 7 = 15 of the second tile.
            const int x = row % 2 == 0 ? k : 15 - k;
            path.push_back(poly(row * 8 + x % 8, x / 8));
        }
    const float a[] = {0.5f, 0, 0.5f}, b[] = {0.5f, 0, 7.5f};
    std::vector<Corner> corners;
    ASSERT_EQ(straighten(a, b, corners), kNavSuccess);
    // Between rows 0 and 1 the portal spans x from 15 to 16 at z = 1, and its inner end is (15,
    // 1). The next turn is at x = 1, and so on, giving seven turns plus the two ends.
    const float expected[][2] = {{0.5f, 0.5f}, {15, 1}, {1, 2},  {15, 3},     {1, 4},
                                 {15, 5},      {1, 6},  {15, 7}, {0.5f, 7.5f}};
    ASSERT_EQ(corners.size(), sizeof(expected) / sizeof(expected[0]));
    for (size_t i = 0; i < corners.size(); ++i)
    {
        EXPECT_FLOAT_EQ(corners[i].pos[0], expected[i][0]) << "corner " << i;
        EXPECT_FLOAT_EQ(corners[i].pos[2], expected[i][1]) << "corner " << i;
    }
    EXPECT_EQ(corners.back().flags, kStraightPathEnd);
}

TEST_F(PathSearchTest, AMissingMiddlePortalEndsPartialAtTheBoundary)
{
    build({Grid(3)});
    path = {poly(0), poly(1), poly(8)}; // cell 1 does not touch cell 8
    const float a[] = {0.5f, 0, 0.5f}, b[] = {2.5f, 0, 2.5f};
    std::vector<Corner> corners;
    EXPECT_EQ(straighten(a, b, corners), kNavSuccess | kNavPartialResult);
    ASSERT_EQ(corners.size(), 2u);
    // The last corner is not the goal, so it must not carry the end flag; a caller can tell from
    // this that the walk stopped early.
    EXPECT_EQ(corners[1].flags, 0);
    EXPECT_EQ(corners[1].ref, poly(1));
    EXPECT_FLOAT_EQ(corners[1].pos[0], 2.0f); // the corner of cell 1 nearest to the goal
    EXPECT_FLOAT_EQ(corners[1].pos[2], 1.0f);
    path[0] = 0;
    // A dead first polygon is an error, unlike a broken link further on, which still gives the
    // part before it.
    EXPECT_EQ(straighten(a, b, corners), 0x80000008u);
}

// Two islands, the columns x < 1 and x > 2, joined by off-mesh connections.
class ConnectionPathTest : public PathSearchTest
{
  protected:
    // Leaves out the middle column, so nothing but a connection can join the two sides. With
    // stored set the connection is part of the tile's own data.
    void SetUp() override
    {
        GridTileSpec spec = Grid(3);
        spec.holes = {1, 4, 7};
        if (stored)
        {
            TileBuildConnection con;
            const float pos[] = {0.5f, 0, 1.5f, 2.5f, 0, 1.5f};
            std::copy(pos, pos + 6, con.pos);
            spec.connections.push_back(con);
        }
        build({spec});
    }
    // Read by SetUp, so a derived fixture has to change it before calling this one.
    bool stored = true;
    const float a[3] = {0.2f, 0, 1.2f};
    const float b[3] = {2.8f, 0, 1.8f};
};

TEST_F(ConnectionPathTest, AStoredConnectionIsTakenAndItsEntryFlagged)
{
    // Polygons skip the holes: cell 3 is polygon 2, cell 5 polygon 3; the connection is polygon 6.
    ASSERT_EQ(search(poly(2), poly(3), a, b), kNavSuccess);
    // The connection appears in the path as a polygon of its own, between the cells it joins.
    EXPECT_EQ(path, (std::vector<PolyRef>{poly(2), poly(6), poly(3)}));
    std::vector<Corner> corners;
    EXPECT_EQ(straighten(a, b, corners), kNavSuccess);
    const auto entry = std::find_if(corners.begin(), corners.end(),
                                    [](const Corner& c) { return c.flags == kStraightPathOffMeshConnection; });
    ASSERT_NE(entry, corners.end());
    // The flagged corner names the connection itself and lies at its start, so whoever follows the
    // path knows where to leave the ground and by which connection.
    EXPECT_EQ(entry->ref, poly(6));
    EXPECT_FLOAT_EQ(entry->pos[0], 0.5f);
    EXPECT_EQ(corners.back().flags, kStraightPathEnd);

    // Switched off, the islands are apart again.
    m_Mesh->mesh().setOffMeshConnectionActive(poly(6), 0);
    // Switching it off leaves the tile as it is, but the next search no longer crosses and ends
    // partial.
    EXPECT_EQ(search(poly(2), poly(3), a, b), kNavSuccess | kNavPartialResult);
}

TEST_F(ConnectionPathTest, ACostlyConnectionIsPricedIntoTheSearch)
{
    filter.areaCost[0] = 1.0f;
    ASSERT_EQ(m_Mesh->mesh().setOffMeshConnectionCost(poly(6), 1000.0f), kNavSuccess);
    EXPECT_FLOAT_EQ(m_Query->traversalCost(poly(6), &filter), 1000.0f);
    // A negative cost takes the connection's own price away again, so the filter's cost for area 0
    // applies: 3.
    m_Mesh->mesh().setOffMeshConnectionCost(poly(6), -1.0f);
    filter.areaCost[0] = 3.0f;
    EXPECT_FLOAT_EQ(m_Query->traversalCost(poly(6), &filter), 3.0f);
}

class RunTimeConnectionPathTest : public ConnectionPathTest
{
  protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, which builds the tile and reads the flag there.
        stored = false;
        ConnectionPathTest::SetUp();
    }
};

TEST_F(RunTimeConnectionPathTest, ARunTimeConnectionIsSearchedLikeAStoredOne)
{
    // Proves first that the islands are apart, so the later success can only come from the added
    // connection.
    EXPECT_EQ(search(poly(2), poly(3), a, b), kNavSuccess | kNavPartialResult);
    const float s[] = {0.5f, 0, 1.5f}, e[] = {2.5f, 0, 1.5f};
    const PolyRef con = m_Mesh->mesh().addRunTimeOffMeshConnection(s, e, 0, false, 0);
    ASSERT_NE(con, 0u);
    ASSERT_EQ(search(poly(2), poly(3), a, b), kNavSuccess);
    // The reference returned by the mesh is the one that shows up in the path, just like polygon 6
    // of the stored case.
    EXPECT_EQ(path, (std::vector<PolyRef>{poly(2), con, poly(3)}));
    std::vector<Corner> corners;
    EXPECT_EQ(straighten(a, b, corners), kNavSuccess);
    // Start, entry of the connection, its landing point at x = 2.5, and the end.
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[1].flags, kStraightPathOffMeshConnection);
    EXPECT_EQ(corners[1].ref, con);
    EXPECT_FLOAT_EQ(corners[2].pos[0], 2.5f);

    // One way only: from the far island there is no way back.
    EXPECT_EQ(search(poly(3), poly(2), b, a), kNavSuccess | kNavPartialResult);
    filter.includeMask = ~8u;
    m_Mesh->mesh().removeRunTimeOffMeshConnection(con);
    EXPECT_FALSE(m_Query->passesFilter(con, &filter));
}
} // namespace

// A finite tile whose coordinates span more than the float range: the funnel's areas overflow to NaN,
// the funnel's left side stays on the apex, and each restart came back to the same apex with nothing
// written. The walk now ends there with the corners it has.
TEST_F(PathSearchTest, ARestartThatCannotMoveOnEndsTheWalk)
{
    // Just below the largest float, about 3.4e38. Each coordinate is finite, but a difference such
    // as far - (-far) overflows to infinity, and infinity minus infinity gives NaN.
    const float far = 3e38f;
    std::vector<float> verts;
    // Two vertices per row, at x = 0 and x = far, so strip k uses 2k and 2k + 1 from its near row
    // and 2k + 2 and 2k + 3 from the far one.
    for (int z = 0; z <= 3; ++z)
        verts.insert(verts.end(), {0.0f, 0.0f, float(z), far, 0.0f, float(z)});
    std::vector<TileBuildPolygon> polys(3);
    for (int k = 0; k < 3; ++k)
    {
        TileBuildPolygon& p = polys[size_t(k)];
        p.vertCount = 4;
        // The same winding as the grid tiles: edge 1 faces +z and edge 3 faces -z.
        const uint16_t v[] = {uint16_t(2 * k), uint16_t(2 * k + 2), uint16_t(2 * k + 3), uint16_t(2 * k + 1)};
        std::memcpy(p.verts, v, sizeof(v));
        // Neighbours are stored plus one: strip k + 1 is written as k + 2 and strip k - 1 as k,
        // with 0 for the outer walls.
        p.neighbours[1] = k < 2 ? uint16_t(k + 2) : 0;
        p.neighbours[3] = k > 0 ? uint16_t(k) : 0;
    }
    TileBuildInput in;
    in.bmin[1] = -1;
    in.bmax[0] = far;
    in.bmax[1] = 1;
    in.bmax[2] = 3;
    in.verts = verts.data();
    in.vertCount = 8;
    in.polys = polys.data();
    in.polyCount = 3;
    in.tree = false;
    m_Mesh.reset(new TestMesh(GridParams(4.0f)));
    ASSERT_NE(m_Mesh->add(BuildTileData(in)), 0u) << "finite numbers: the tile is valid";
    m_Query = createNavMeshQuery(&m_Mesh->mesh(), 64);
    path = {poly(0), poly(1), poly(2)};
    const float start[] = {-far, 0, 0.5f}, end[] = {far, 0, 0.5f};
    std::vector<Corner> corners;
    EXPECT_EQ(straighten(start, end, corners), kNavSuccess | kNavPartialResult);
    ASSERT_GE(corners.size(), 1u);
    EXPECT_EQ(corners[0].flags, kStraightPathStart);
    // Fewer than the 16 that fit, so the walk stopped by itself and did not run until the buffer
    // was full.
    EXPECT_LT(corners.size(), 16u);
}

namespace
{
// Three by three tiles of 6 x 6 cells with pillars left out, one corner tile without detail meshes, some cells
// of every tile dearer to cross. Moved about, their inner vertices make no two polygons alike and the middle
// row's sloped (under sloped detail); left on the grid, many nodes tie on their totals.
class SearchAgreementTest : public PathSearchTest
{
  protected:
    void makeMesh(bool moved)
    {
        // The query is destroyed before its mesh is replaced. The pointer is cleared because a
        // failed ASSERT below returns early, and TearDown would otherwise destroy the same query
        // twice.
        destroyNavMeshQuery(m_Query);
        m_Query = nullptr;
        m_Mesh.reset(new TestMesh(GridParams(6.0f)));
        // A fixed seed, so a failing query comes up again in the next run.
        std::mt19937 random(5);
        // Grid vertices are one unit apart, so two neighbours in a row keep at least 0.4 between
        // them.
        std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
        // The inner vertices are moved in each block before it goes into the mesh, which keeps what it reads
        // of a tile's outlines from the block it was given.
        for (int ty = 0; ty < 3; ++ty)
            for (int tx = 0; tx < 3; ++tx)
            {
                GridTileSpec t = Grid(6, tx);
                t.ty = ty;
                t.tileSize = 6.0f;
                t.detail = !(tx == 2 && ty == 2);
                // The three ranges, 7 to 9, 21 to 23 and 25 to 27, do not overlap, so each tile
                // loses three different cells and keeps 33 polygons.
                t.holes = {7 + (tx + ty) % 3, 21 + tx, 27 - ty};
                t.cellAreas.assign(36, 0);
                // Every fifth cell gets area 1, which expectAgreement makes 2.5 times as dear to
                // cross.
                for (int c = 2; c < 36; c += 5)
                    t.cellAreas[size_t(c)] = 1;
                std::vector<unsigned char> block = MakeGridTile(t);
                // The vertices follow the header directly in the block, in the order MakeGridTile
                // wrote them.
                float* verts = reinterpret_cast<float*>(block.data() + sizeof(TileHeader));
                // Only rows and columns 1 to 5 are moved. Vertices on the outline stay put, or the
                // borders of neighbouring tiles would no longer meet.
                for (int iz = 1; iz < 6 && moved; ++iz)
                    for (int ix = 1; ix < 6; ++ix)
                    {
                        // Six cells give seven vertices per row: (1, 1) is vertex 8, whose x is
                        // float 24.
                        float* v = &verts[(iz * 7 + ix) * 3];
                        v[0] += jitter(random);
                        v[2] += jitter(random);
                        if (ty == 1)
                            v[1] += jitter(random);
                    }
                ASSERT_NE(m_Mesh->add(std::move(block)), 0u);
            }
        m_Query = createNavMeshQuery(&m_Mesh->mesh(), 2048);
        ASSERT_NE(m_Query, nullptr);
    }
    // A random polygon of the mesh and its centre, moved towards one of its corners.
    PolyRef randomPoint(std::mt19937& random, float* pos)
    {
        const int tx = static_cast<int>(random() % 3u), ty = static_cast<int>(random() % 3u);
        const dtMeshTile* tile = m_Mesh->mesh().tileAt(tx, ty, 0);
        // Drawn from the polygons the tile really has, since holes have no index.
        const int i = static_cast<int>(random() % static_cast<unsigned>(tile->header->polyCount));
        const NavPoly& p = tile->polys[i];
        navSet(pos, 0, 0, 0);
        for (int k = 0; k < p.vertCount; ++k)
            for (int a = 0; a < 3; ++a)
                pos[a] += tile->verts[p.verts[k] * 3 + a] / p.vertCount;
        const float* corner = &tile->verts[p.verts[random() % p.vertCount] * 3];
        // At most 0.8 of the way, so the point can come close to a corner without landing on it,
        // and two draws of the same polygon still differ.
        navLerp(pos, pos, corner, std::uniform_real_distribution<float>(0.0f, 0.8f)(random));
        return m_Mesh->mesh().tileRefOf(tile) | static_cast<uint32_t>(i);
    }
    // Runs both searches between many random pairs, the engine's in slices of 7 iterations.
    void expectAgreement(int maxNodes)
    {
        destroyNavMeshQuery(m_Query);
        m_Query = createNavMeshQuery(&m_Mesh->mesh(), maxNodes);
        ASSERT_NE(m_Query, nullptr);
        // Set before the plain search is built, so both searches price area 1 alike.
        filter.areaCost[1] = 2.5f;
        // Takes the same node limit, because partial paths can only agree if both searches run out
        // at the same moment.
        PlainSearch plain(m_Mesh->mesh(), *m_Query, filter, static_cast<size_t>(maxNodes));
        std::mt19937 random(11);
        int partial = 0;
        for (int q = 0; q < 400; ++q)
        {
            float a[3], b[3];
            // The start is drawn before the end, so the random sequence, and with it query q, is
            // the same in each run.
            const PolyRef start = randomPoint(random, a), end = randomPoint(random, b);
            const std::vector<PolyRef> expected = plain.run(start, end, a, b);
            NavStatus status = m_Query->beginPathSearch(start, end, a, b, &filter);
            // Small slices make the engine stop and resume in mid-search, which must not change
            // the result.
            while (NavInProgress(status))
                status = m_Query->continuePathSearch(7, nullptr);
            int count = 0;
            path.assign(256, 0);
            status = m_Query->finishPathSearch(path.data(), &count, 256);
            path.resize(static_cast<size_t>(count));
            partial += (status & kNavPartialResult) ? 1 : 0;
            ASSERT_EQ(path, expected) << "query " << q;
            // Such a query is over as soon as it begins, so there are no search nodes to compare.
            if (start == end)
                continue;
            ExpectSameNodes(*m_Query, plain, q);
        }
        // Guards the test itself: without any partial result the small pool would prove nothing
        // about running out of nodes.
        if (maxNodes < 100)
        {
            EXPECT_GT(partial, 0) << "the small pool should cut some searches short";
        }
    }
};

TEST_F(SearchAgreementTest, EveryNodeAndPathMatchesThePlainSearch)
{
    for (const bool moved : {true, false})
    {
        SCOPED_TRACE(moved ? "vertices moved" : "vertices on the grid");
        makeMesh(moved);
        // The mesh has 9 * 33 = 297 polygons, far fewer than the 2048 nodes.
        expectAgreement(2048);
    }
}

TEST_F(SearchAgreementTest, PartialPathsOutOfNodesMatchThePlainSearch)
{
    for (const bool moved : {true, false})
    {
        SCOPED_TRACE(moved ? "vertices moved" : "vertices on the grid");
        makeMesh(moved);
        // With 24 nodes, longer searches run dry and have to fall back on their best node, where
        // ties on the unmoved grid make the choice most delicate.
        expectAgreement(24);
    }
}
} // namespace
