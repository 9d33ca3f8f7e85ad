#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CrowdTestMeshes.h"
#include "Runtime/Navigation/Crowd/PathMerge.h"
#include "Runtime/Navigation/Crowd/PolyCorridor.h"

namespace
{
typedef int (*MergeFn)(PolyRef*, int, int, const PolyRef*, int);

struct MergeCase
{
    const char* name;
    MergeFn merge;
    std::vector<PolyRef> path;
    int capacity;
    std::vector<PolyRef> visited;
    std::vector<PolyRef> expected;
};

TEST(PathMergeTest, MergesFollowTheirTables)
{
    const MergeCase cases[] = {
        // Moved from 1 through 5 onto 2: the walked polygons, reversed, replace up to 2.
        {"start moved", MergePathStartMoved, {1, 2, 3, 4}, 8, {1, 5, 2}, {2, 3, 4}},
        {"start moved, shared late", MergePathStartMoved, {1, 2, 3, 4}, 8, {1, 2, 3}, {3, 4}},
        {"start moved off the path", MergePathStartMoved, {1, 2, 3}, 8, {1, 7}, {7, 1, 2, 3}},
        {"start moved, nothing shared", MergePathStartMoved, {1, 2, 3}, 8, {7, 8}, {1, 2, 3}},
        {"start moved, capacity cuts the tail", MergePathStartMoved, {1, 2, 3, 4}, 4, {1, 8, 9}, {9, 8, 1, 2}},
        {"end moved", MergePathEndMoved, {1, 2, 3}, 8, {3, 6, 7}, {1, 2, 3, 6, 7}},
        {"end moved, first shared from the start", MergePathEndMoved, {1, 2, 3}, 8, {2, 6}, {1, 2, 6}},
        {"end moved, nothing shared", MergePathEndMoved, {1, 2, 3}, 8, {6}, {1, 2, 3}},
        {"end moved, room", MergePathEndMoved, {1, 2, 3}, 4, {3, 6, 7}, {1, 2, 3, 6}},
        {"shortcut", MergePathStartShortcut, {1, 5, 6, 2, 3}, 8, {1, 2}, {1, 2, 3}},
        {"shortcut from the first visited", MergePathStartShortcut, {1, 2, 3}, 8, {2, 9}, {1, 2, 3}},
        {"shortcut, nothing shared", MergePathStartShortcut, {1, 2, 3}, 8, {8, 9}, {1, 2, 3}},
        {"shortcut, room", MergePathStartShortcut, {1, 5, 6, 2, 3, 4}, 3, {1, 9, 2}, {1, 9, 2}},
    };
    for (const MergeCase& c : cases)
    {
        // Room for the whole given path even where it is longer than the capacity the merge keeps to.
        std::vector<PolyRef> path(std::max(static_cast<size_t>(c.capacity), c.path.size()), 0);
        std::copy(c.path.begin(), c.path.end(), path.begin());
        const int n = c.merge(path.data(), static_cast<int>(c.path.size()), c.capacity, c.visited.data(),
                              static_cast<int>(c.visited.size()));
        path.resize(static_cast<size_t>(n));
        EXPECT_EQ(path, c.expected) << c.name;
    }
}

class PolyCorridorTest : public CrowdMeshTest
{
  protected:
    void setPath(const float* pos, const float* target, const std::vector<PolyRef>& path)
    {
        corridor.ResetCorridor(path[0], pos);
        corridor.SetCorridor(target, m_Query, path.data(), static_cast<int>(path.size()), false);
    }
    std::vector<PolyRef> path() const
    {
        return std::vector<PolyRef>(corridor.path(), corridor.path() + corridor.pathCount());
    }
    // A mesh must exist before the corridor; build first, then init again against it.
    void buildRows(int cells, int rows)
    {
        build({CrowdRows(cells, rows)});
        ASSERT_TRUE(corridor.InitCorridor(&mesh(), 16));
    }
    dtPolyCorridor corridor;
};

TEST_F(PolyCorridorTest, VisibilityShortensOnlyPastNinetyNinePercent)
{
    buildRows(3, 2); // cells 0..2 on row 0, 3..5 above; the wall x = 3 ends row 0
    const float pos[] = {1.5f, 0, 0.5f};
    const float target[] = {2.5f, 0, 0.5f};
    struct
    {
        float t;
        bool shortened;
    } cases[] = {{0.99f, false}, {0.991f, true}};
    for (const auto& c : cases)
    {
        setPath(pos, target, polys({1, 4, 5, 2}));
        const float next[] = {1.5f + 1.5f / c.t, 0, 0.5f};
        float t = 0, hit[3], normal[3];
        PolyRef visited[8];
        int count = 0;
        m_Query->castRay(poly(1), pos, next, &filter, &t, hit, normal, visited, &count, 8);
        ASSERT_EQ(count, 2);
        ASSERT_EQ(t > 0.99f, c.shortened) << "the fixture's ray must land on the chosen side, t " << t;
        corridor.OptimizeVisibility(next, m_Query, &filter);
        EXPECT_EQ(path(), c.shortened ? polys({1, 2}) : polys({1, 4, 5, 2})) << c.t;
    }
}

TEST_F(PolyCorridorTest, TopologyGivesUpOnSearchesLongerThanEightIterations)
{
    buildRows(10, 2); // row 0 is 0..9, row 1 is 10..19
    const float pos[] = {0.5f, 0, 0.5f};
    bool sawKept = false, sawChanged = false;
    for (int last = 3; last < 10; ++last)
    {
        const float target[] = {last + 0.5f, 0, 0.5f};
        // How many iterations a search from 0 to last needs.
        dtNavMeshQuery* probe = createNavMeshQuery(&mesh(), 512);
        probe->beginPathSearch(poly(0), poly(last), pos, target, &filter);
        int used = 0;
        probe->continuePathSearch(1000, &used);
        destroyNavMeshQuery(probe);

        // A detour through row 1 that the search would straighten.
        std::vector<PolyRef> detour = polys({0, 10, 11, 1});
        for (int c = 2; c <= last; ++c)
            detour.push_back(poly(c));
        setPath(pos, target, detour);
        const bool changed = corridor.OptimizeTopology(m_Query, &filter);
        EXPECT_EQ(changed, used <= 8) << "last " << last << ", iterations " << used;
        EXPECT_EQ(path().size(), changed ? static_cast<size_t>(last + 1) : detour.size()) << last;
        sawKept |= !changed;
        sawChanged |= changed;
    }
    EXPECT_TRUE(sawKept && sawChanged);
}

TEST_F(PolyCorridorTest, MovesMergeWhatTheyWalk)
{
    buildRows(4, 1);
    const float pos[] = {0.5f, 0, 0.5f};
    const float target[] = {2.5f, 0, 0.5f};
    setPath(pos, target, polys({0, 1, 2}));

    // Only the height differs: nothing moves, the path stays.
    const float up[] = {0.5f, 3.0f, 0.5f};
    corridor.MovePosition(up, m_Query, &filter);
    EXPECT_FLOAT_EQ(corridor.position()[1], 0.0f);
    EXPECT_EQ(path(), polys({0, 1, 2}));

    const float ahead[] = {1.5f, 0, 0.5f};
    corridor.MovePosition(ahead, m_Query, &filter);
    EXPECT_EQ(path(), polys({1, 2}));
    EXPECT_FLOAT_EQ(corridor.position()[0], 1.5f);

    const float further[] = {3.5f, 0, 0.5f};
    corridor.MoveTargetPosition(further, m_Query, &filter);
    EXPECT_EQ(path(), polys({1, 2, 3}));
    EXPECT_FLOAT_EQ(corridor.target()[0], 3.5f);
    EXPECT_TRUE(corridor.isValid());

    corridor.CollapseToTarget();
    EXPECT_EQ(path(), polys({3}));
    EXPECT_FLOAT_EQ(corridor.position()[0], 3.5f);
}

// Along the border of two cell rows, across a tile border where the corridor changes rows: the point
// past the tile border lies on both rows, and the walk reaches it in the row off the corridor first.
TEST_F(PolyCorridorTest, APointOnACorridorPolygonAheadKeepsTheCorridor)
{
    build({CrowdGrid(10, 0, 0), CrowdGrid(10, 1, 0)});
    ASSERT_TRUE(corridor.InitCorridor(&mesh(), 16));
    const PolyRef a = poly(39), b = poly(49), c = poly(40, 1, 0), d = poly(41, 1, 0), offRow = poly(30, 1, 0);
    const float pos[] = {9.9f, 0, 4.0f};
    const float target[] = {11.5f, 0, 4.5f};
    const float onBorder[] = {10.05f, 0, 4.0f};
    PolyRef visited[16];
    int count = 0;
    float reached[3];
    m_Query->walkAlongSurface(a, pos, onBorder, &filter, reached, visited, &count, 16);
    ASSERT_EQ(visited[count - 1], offRow) << "the fixture's walk must end off the corridor";

    setPath(pos, target, {a, b, c, d});
    corridor.MovePosition(onBorder, m_Query, &filter);
    EXPECT_EQ(path(), std::vector<PolyRef>({c, d}));
    EXPECT_FLOAT_EQ(corridor.position()[0], 10.05f);

    // Off every corridor polygon the walked ones are merged in front, as before.
    setPath(pos, target, {a, b, c, d});
    const float offCorridor[] = {10.05f, 0, 3.5f};
    corridor.MovePosition(offCorridor, m_Query, &filter);
    EXPECT_EQ(path(), std::vector<PolyRef>({offRow, a, b, c, d}));
}

TEST_F(PolyCorridorTest, StaleWhenTheStampIsZeroOrTheMeshChanged)
{
    buildRows(2, 1);
    const float pos[] = {0.5f, 0, 0.5f};
    corridor.ResetCorridor(poly(0), pos);
    EXPECT_FALSE(corridor.IsCorridorStale());
    corridor.MarkStale(true);
    EXPECT_TRUE(corridor.IsCorridorStale());
    corridor.MarkStale(false);
    mesh().setChangeStampForTesting(mesh().changeStamp() + 1);
    EXPECT_TRUE(corridor.IsCorridorStale());
}

// Two islands, x < 1 and x > 2 on a 3 x 3 tile, joined by a stored connection (polygon 6).
class CorridorConnectionTest : public PolyCorridorTest
{
  protected:
    void SetUp() override
    {
        GridTileSpec spec = CrowdGrid(3);
        spec.holes = {1, 4, 7};
        TileBuildConnection con;
        const float ends[] = {0.5f, 0, 1.5f, 2.5f, 0, 1.5f};
        std::copy(ends, ends + 6, con.pos);
        spec.connections.push_back(con);
        build({spec});
        ASSERT_TRUE(corridor.InitCorridor(&mesh(), 16));
    }
    const float a[3] = {0.5f, 0, 0.5f};
    const float b[3] = {2.5f, 0, 2.5f};
};

TEST_F(CorridorConnectionTest, CornersSkipThePositionAndEndAtTheConnection)
{
    // Cells 0, 3 (polygons 0, 2) on the left, the connection, then cells 5, 8 (polygons 3, 5). The straight
    // path starts at the position: that point is no corner.
    setPath(a, b, polys({0, 2, 6, 3, 5}));
    float pts[12];
    uint8_t flags[4];
    PolyRef refs[4];
    int n = 0;
    EXPECT_EQ(corridor.FindCorners(pts, flags, refs, &n, 4, m_Query), kNavSuccess);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(flags[0], kStraightPathOffMeshConnection);
    EXPECT_EQ(refs[0], poly(6));
    EXPECT_FLOAT_EQ(pts[2], 1.5f);
}

TEST_F(CorridorConnectionTest, MovingOverTheConnectionDropsWhatLiesBefore)
{
    float start[3], end[3];
    setPath(a, b, polys({0, 2, 6, 3, 5}));
    ASSERT_TRUE(corridor.MoveOverConnection(poly(6), start, end, m_Query));
    EXPECT_EQ(path(), polys({3, 5}));
    EXPECT_FLOAT_EQ(start[0], 0.5f);
    EXPECT_FLOAT_EQ(end[0], 2.5f);
    EXPECT_FLOAT_EQ(corridor.position()[0], 2.5f);

    // As the first polygon: the path stays and the ends are asked for with no previous polygon.
    setPath(a, b, polys({6, 3, 5}));
    ASSERT_TRUE(corridor.MoveOverConnection(poly(6), start, end, m_Query));
    EXPECT_EQ(path(), polys({6, 3, 5}));
    float expectedStart[3], expectedEnd[3];
    ASSERT_EQ(mesh().offMeshConnectionEnds(0, poly(6), expectedStart, expectedEnd), kNavSuccess);
    EXPECT_FLOAT_EQ(start[0], expectedStart[0]);
    EXPECT_FLOAT_EQ(end[0], expectedEnd[0]);

    EXPECT_FALSE(corridor.MoveOverConnection(poly(3), start, end, m_Query)); // ground, not a connection
    setPath(a, b, polys({0, 2}));
    EXPECT_FALSE(corridor.MoveOverConnection(poly(6), start, end, m_Query));
}
} // namespace
