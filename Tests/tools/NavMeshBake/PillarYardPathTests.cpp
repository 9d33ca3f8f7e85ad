// Paths across a baked yard of pillars, a mesh of many polygons whose detail follows the bake: for random pairs of
// points over the whole yard, the query's corridors, search nodes and corners are those of the search and the
// funnel written out plainly, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "Tests/Runtime/Navigation/TileMesh/PlainPathSearch.h"
#include "tools/NavMeshBake/NavMeshBake.h"

namespace
{
// A 40 x 40 m slab with pillars of 1 x 1 m, 3 m high, every 6 m, set off by rows; their tops are too small to
// stand on.
std::vector<WalkableBox> PillarYard()
{
    std::vector<WalkableBox> boxes = {{{0, -0.5f, 0}, {40, 0, 40}}};
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
        {
            const float x = i * 6.0f - 1.5f + (j % 2), z = j * 6.0f - 1.5f + (i % 3) * 0.5f;
            boxes.push_back({{x, 0, z}, {x + 1, 3, z + 1}});
        }
    return boxes;
}

TEST(PillarYardPathTest, CorridorsNodesAndCornersAreThoseOfThePlainSearch)
{
    std::vector<uint8_t> set;
    std::string error;
    ASSERT_TRUE(BakeNavMeshFromBoxes(PillarYard(), NavMeshBakeSettings(), set, error)) << error;
    dtNavMesh* mesh = createNavMesh();
    ASSERT_TRUE(NavSucceeded(mesh->initFromTileSet(set.data(), static_cast<int>(set.size()))));
    dtNavMeshQuery* query = createNavMeshQuery(mesh, 2048);
    ASSERT_NE(query, nullptr);
    dtQueryFilter filter;
    PlainSearch plain(*mesh, *query, filter, 2048);
    std::mt19937 random(23);
    std::uniform_real_distribution<float> coordinate(0.0f, 40.0f);
    const float extents[] = {2.0f, 4.0f, 2.0f};
    int queries = 0, turning = 0;
    while (queries < 300)
    {
        const float a[3] = {coordinate(random), 0.0f, coordinate(random)};
        const float b[3] = {coordinate(random), 0.0f, coordinate(random)};
        PolyRef start = 0, end = 0;
        float from[3], to[3];
        query->findNearestPoly(a, extents, &filter, &start, from);
        query->findNearestPoly(b, extents, &filter, &end, to);
        if (!start || !end)
            continue;
        ++queries;
        const std::vector<PolyRef> expected = plain.run(start, end, from, to);
        // Sliced as the crowd's queue slices its searches.
        NavStatus status = query->beginPathSearch(start, end, from, to, &filter);
        while (NavInProgress(status))
            status = query->continuePathSearch(16, nullptr);
        std::vector<PolyRef> path(512);
        int count = 0;
        query->finishPathSearch(path.data(), &count, 512);
        path.resize(static_cast<size_t>(count));
        ASSERT_EQ(path, expected) << "query " << queries;
        if (start != end)
            ExpectSameNodes(*query, plain, queries);
        const std::vector<PlainCorner> corners = PlainStraightPath(*query, from, to, path);
        std::vector<float> points(256 * 3);
        std::vector<uint8_t> flags(256);
        std::vector<PolyRef> refs(256);
        int pointCount = 0;
        query->buildStraightPath(from, to, path.data(), count, points.data(), flags.data(), refs.data(), &pointCount,
                                 256);
        ASSERT_EQ(pointCount, static_cast<int>(corners.size())) << "query " << queries;
        for (size_t i = 0; i < corners.size(); ++i)
        {
            EXPECT_EQ(std::memcmp(&points[i * 3], corners[i].pos, sizeof(corners[i].pos)), 0)
                << "query " << queries << " corner " << i;
            EXPECT_EQ(flags[i], corners[i].flags) << "query " << queries << " corner " << i;
            EXPECT_EQ(refs[i], corners[i].ref) << "query " << queries << " corner " << i;
        }
        turning += pointCount > 2 ? 1 : 0;
    }
    EXPECT_GT(turning, 60) << "many of the paths should turn around pillars";
    destroyNavMeshQuery(query);
    destroyNavMesh(mesh);
}
} // namespace
