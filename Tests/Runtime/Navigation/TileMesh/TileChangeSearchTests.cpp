// A mesh whose tiles change after it has answered queries answers the next ones as a mesh built in the new
// state does: the same polygons, corners and search nodes, bit for bit. The search keeps what it reads of each
// tile's polygons beside the tile, so a tile replaced in its slot (as carving does) must bring its own.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NavTestMeshes.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"

namespace
{
// Polygons are named by their tile's grid cell and their index, since references carry slot salts.
struct PolyName
{
    int tx, ty, index;
    bool operator==(const PolyName& o) const { return tx == o.tx && ty == o.ty && index == o.index; }
};

struct NodeRecord
{
    PolyName poly;
    float pos[3], cost, total, heuristic;
};

struct Answer
{
    NavStatus status = 0;
    std::vector<PolyName> path;
    std::vector<float> corners;
    std::vector<NodeRecord> nodes;
};

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

PolyName NameOf(const dtNavMesh& mesh, PolyRef ref)
{
    const dtMeshTile* tile = mesh.tileByRef(ref);
    if (!tile || !tile->header)
        return {-1, -1, static_cast<int>(ref)};
    return {tile->header->x, tile->header->y, static_cast<int>(mesh.polyIndexOf(ref))};
}

Answer Ask(const dtNavMesh& mesh, const float* from, const float* to)
{
    Answer answer;
    dtNavMeshQuery* query = createNavMeshQuery(&mesh, 256);
    dtQueryFilter filter;
    const float extents[] = {0.5f, 1.0f, 0.5f};
    PolyRef start = 0, end = 0;
    float startPos[3], endPos[3];
    query->findNearestPoly(from, extents, &filter, &start, startPos);
    query->findNearestPoly(to, extents, &filter, &end, endPos);
    NavStatus status = query->beginPathSearch(start, end, startPos, endPos, &filter);
    while (NavInProgress(status))
        status = query->continuePathSearch(2, nullptr);
    const SearchNodePool& pool = query->searchNodes();
    for (int i = 0; i < pool.count(); ++i)
    {
        const SearchNode* n = pool.nodeAt(static_cast<uint32_t>(i));
        NodeRecord r = {NameOf(mesh, n->id), {n->pos[0], n->pos[1], n->pos[2]}, n->cost, n->total, n->heuristic};
        answer.nodes.push_back(r);
    }
    PolyRef path[64];
    int count = 0;
    answer.status = query->finishPathSearch(path, &count, 64);
    for (int i = 0; i < count; ++i)
        answer.path.push_back(NameOf(mesh, path[i]));
    float corners[16 * 3];
    int cornerCount = 0;
    query->buildStraightPath(startPos, endPos, path, count, corners, nullptr, nullptr, &cornerCount, 16);
    answer.corners.assign(corners, corners + cornerCount * 3);
    destroyNavMeshQuery(query);
    return answer;
}

void ExpectSame(const Answer& changed, const Answer& fresh)
{
    EXPECT_EQ(changed.status, fresh.status);
    ASSERT_EQ(changed.path.size(), fresh.path.size());
    for (size_t i = 0; i < fresh.path.size(); ++i)
        EXPECT_TRUE(changed.path[i] == fresh.path[i]) << "path polygon " << i;
    ASSERT_EQ(changed.corners.size(), fresh.corners.size());
    for (size_t i = 0; i < fresh.corners.size(); ++i)
        EXPECT_TRUE(SameBits(changed.corners[i], fresh.corners[i])) << "corner coordinate " << i;
    ASSERT_EQ(changed.nodes.size(), fresh.nodes.size());
    for (size_t i = 0; i < fresh.nodes.size(); ++i)
    {
        const NodeRecord &a = changed.nodes[i], &b = fresh.nodes[i];
        EXPECT_TRUE(a.poly == b.poly) << "node " << i;
        EXPECT_TRUE(SameBits(a.cost, b.cost) && SameBits(a.total, b.total) && SameBits(a.heuristic, b.heuristic))
            << "node " << i << ": " << a.cost << " " << a.total << " " << a.heuristic << " against " << b.cost << " "
            << b.total << " " << b.heuristic;
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(SameBits(a.pos[k], b.pos[k])) << "node " << i;
    }
}

GridTileSpec Tile(int tx, float height, std::vector<int> holes = {})
{
    GridTileSpec spec;
    spec.tx = tx;
    spec.cells = 4;
    spec.tileSize = 4.0f;
    spec.height = height;
    spec.holes = std::move(holes);
    return spec;
}

struct ChangeCase
{
    const char* name;
    std::vector<GridTileSpec> before, after;
    // Applied to the mesh built from before; a fresh mesh gets after and then the same extra step.
    std::function<void(dtNavMesh&)> extra;
};

void AddCrossing(dtNavMesh& mesh)
{
    const float a[] = {1.5f, 0.0f, 0.5f}, b[] = {6.5f, 0.1f, 3.5f};
    ASSERT_NE(mesh.addRunTimeOffMeshConnection(a, b, 7, true, 0), 0u);
}

TEST(TileChangeSearchTest, AChangedTileAnswersAsAFreshlyBuiltOne)
{
    const ChangeCase cases[] = {
        // A carved tile: cells cut out and the floor raised, in the slot the old tile left.
        {"carved", {Tile(0, 0.0f), Tile(1, 0.0f)}, {Tile(0, 0.0f), Tile(1, 0.1f, {5, 9, 10, 13})}, nullptr},
        // The start's tile replaced: the expanded polygons themselves are the new ones.
        {"start replaced", {Tile(0, 0.0f), Tile(1, 0.0f)}, {Tile(0, 0.1f, {2, 6}), Tile(1, 0.0f)}, nullptr},
        // Links changed only: a run-time connection across both tiles.
        {"connected", {Tile(0, 0.0f), Tile(1, 0.0f, {5, 9})}, {Tile(0, 0.0f), Tile(1, 0.0f, {5, 9})}, AddCrossing},
    };
    const float from[] = {0.5f, 0.0f, 0.5f}, to[] = {7.5f, 0.1f, 2.5f};
    for (const ChangeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestMesh changed(GridParams(4.0f));
        std::vector<PolyRef> tiles;
        for (const GridTileSpec& t : c.before)
            tiles.push_back(changed.add(t));
        Ask(changed.mesh(), from, to);
        for (size_t i = 0; i < c.before.size(); ++i)
        {
            if (c.before[i].height == c.after[i].height && c.before[i].holes == c.after[i].holes)
                continue;
            ASSERT_TRUE(NavSucceeded(changed.mesh().eraseTile(tiles[i], nullptr, nullptr)));
            ASSERT_NE(changed.add(c.after[i]), 0u);
        }
        if (c.extra)
            c.extra(changed.mesh());

        TestMesh fresh(GridParams(4.0f));
        for (const GridTileSpec& t : c.after)
            ASSERT_NE(fresh.add(t), 0u);
        if (c.extra)
            c.extra(fresh.mesh());

        const Answer want = Ask(fresh.mesh(), from, to);
        ASSERT_FALSE(want.nodes.empty());
        ExpectSame(Ask(changed.mesh(), from, to), want);
    }
}
} // namespace
