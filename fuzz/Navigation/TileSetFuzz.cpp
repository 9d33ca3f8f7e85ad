// The navigation mesh over arbitrary tile sets and tile blocks. The first byte picks the entry: a whole
// tile set (initFromTileSet), one block inserted into a fixed mesh (insertTile), or a tile set loaded
// and then record n of it reloaded (reloadTileFromTileSet). A mesh that accepts the bytes is then
// searched and cast against from its first polygons, so a block that passes the checks must also be
// safe to link, walk and query.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"
#include "SeedTiles.h"

namespace
{
TiledMeshParams SeedParams()
{
    TiledMeshParams params = {};
    params.tileWidth = params.tileHeight = 2.0f;
    params.maxTiles = 16;
    params.maxPolys = 8;
    return params;
}

void WriteSeeds(const std::string& directory)
{
    // 4 tile bits and 3 polygon bits: slot i of salt 1 is (1 << 7) | (i << 3).
    const std::vector<unsigned char> set = BuildTileSet(
        SeedParams(), {{1u << 7, SeedTile(0, true)}, {0, {}}, {(1u << 7) | (2u << 3), SeedTile(1, false)}});
    for (uint8_t mode = 0; mode < 3; ++mode)
    {
        std::vector<unsigned char> seed(1, mode);
        const std::vector<unsigned char>& body = mode == 1 ? SeedTile(0, true) : set;
        seed.insert(seed.end(), body.begin(), body.end());
        FuzzSupport::WriteSeed(directory, "tiles-" + std::to_string(mode), seed);
    }
}

// Searches, straightens and casts between the first polygon and the last stored one.
void Exercise(dtNavMesh& mesh)
{
    dtNavMeshQuery* query = createNavMeshQuery(&mesh, 64);
    FuzzSupport::Require(query != nullptr);
    dtQueryFilter filter;
    PolyRef first = 0, last = 0;
    for (int s = 0; s < mesh.slotCount(); ++s)
    {
        const dtMeshTile* tile = mesh.tileSlot(s);
        if (!tile->header || tile->header->polyCount == 0)
            continue;
        if (!first)
            first = mesh.tileRefOf(tile);
        last = mesh.tileRefOf(tile) | static_cast<uint32_t>(tile->header->polyCount - 1);
    }
    if (first)
    {
        const float a[] = {0.5f, 0, 0.5f}, b[] = {3.5f, 0, 0.5f}, extents[] = {4, 4, 4};
        PolyRef nearest = 0;
        query->findNearestPoly(a, extents, &filter, &nearest, nullptr);
        PolyRef path[32];
        int count = 0;
        if (NavInProgress(query->beginPathSearch(first, last, a, b, &filter)))
            query->continuePathSearch(256, nullptr);
        query->finishPathSearch(path, &count, 32);
        float straight[16 * 3];
        int corners = 0;
        if (count > 0)
            query->buildStraightPath(a, b, path, count, straight, nullptr, nullptr, &corners, 16);
        float t, hit[3], normal[3], cost, height;
        uint32_t mask;
        query->castRay(first, a, b, &filter, &t, hit, normal, path, &count, 32);
        query->castRayWithCost(first, a, b, &filter, &t, normal, &mask, &cost, &height);
        query->findClosestEdge(first, a, &filter, &mask, normal, hit);
        float segments[16 * 6];
        query->collectWallSegments(last, &filter, segments, path, &count, 16);
        query->collectLocalNeighbourhood(first, a, 2.0f, &filter, path, nullptr, &count, 32);
        float result[3];
        query->walkAlongSurface(first, a, b, &filter, result, path, &count, 32);
        mesh.addRunTimeOffMeshConnection(a, b, 1, true, 0);
    }
    destroyNavMeshQuery(query);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const int mode = data[0] % 3;
    // The mesh reads blocks in place, so they get the alignment the engine's own copies have.
    std::vector<unsigned char> bytes(data + 1, data + size);
    const int length = static_cast<int>(bytes.size());
    dtNavMesh* mesh = createNavMesh();
    if (mode == 0)
    {
        if (NavSucceeded(mesh->initFromTileSet(bytes.data(), length)))
            Exercise(*mesh);
    }
    else if (mode == 1)
    {
        if (NavSucceeded(mesh->init(SeedParams(), 4)) &&
            NavSucceeded(mesh->insertTile(bytes.data(), length, 0, 0, nullptr)))
            Exercise(*mesh);
    }
    else if (NavSucceeded(mesh->initFromTileSet(bytes.data(), length)))
    {
        const int n = length > 0 ? bytes[static_cast<size_t>(length) - 1] % 4 : 0;
        mesh->reloadTileFromTileSet(bytes.data(), length, n);
        Exercise(*mesh);
    }
    destroyNavMesh(mesh);
    return 0;
}
