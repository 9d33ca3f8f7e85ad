/*
 * Bakes two small test scenes from lists of boxes into tile-set bytes, and rebuilds such a set
 * through the Detour side's functions so that both libraries can work on the same polygons. The
 * copy needs the set's bytes for the grid parameters and the mesh already loaded from them for the
 * tiles. A failed bake prints its reason and yields an empty set, which callers must test for
 * before loading or copying.
 */
#include "DetourMeshes.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/TileFormat.h"
#include "tools/NavMeshBake/NavMeshBake.h"

namespace
{
std::vector<unsigned char> Bake(const char* what, const std::vector<WalkableBox>& boxes)
{
    std::vector<unsigned char> set;
    std::string error;
    if (!BakeNavMeshFromBoxes(boxes, NavMeshBakeSettings(), set, error))
    {
        std::printf("the %s did not bake: %s\n", what, error.c_str());
        set.clear();
    }
    return set;
}
} // namespace

std::vector<unsigned char> BakeCourtyard()
{
    // As the courtyard scene's navigation mesh: the yard's slab and the platform.
    return Bake("courtyard", {{{0, -0.5f, 0}, {12, 0, 12}}, {{8, 0, 4}, {12, 1.5f, 8}}});
}

std::vector<unsigned char> BakePillarYard()
{
    // Pillars of 1 x 1 m, 3 m high, every 6 m; their tops are too small to stand on.
    std::vector<WalkableBox> boxes = {{{0, -0.5f, 0}, {40, 0, 40}}};
    // 36 pillars, with rows and columns shifted so that they don't line up: i = 1, j = 1 starts at
    // x 5.5, z 5.0, while j = 2 starts at x 4.5, z 11.0. The farthest edge is at 36.5, inside the
    // 40 m slab.
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
        {
            const float x = i * 6.0f - 1.5f + (j % 2), z = j * 6.0f - 1.5f + (i % 3) * 0.5f;
            boxes.push_back({{x, 0, z}, {x + 1, 3, z + 1}});
        }
    return Bake("pillar yard", boxes);
}

void* CreateDetourCopy(const DetourSide& detour, const dtNavMesh& mesh, const unsigned char* tileSet, int maxNodes)
{
    TileSetHeader set;
    // Copied out rather than cast, since the bytes need not be aligned for the header; they must
    // hold at least a whole one.
    std::memcpy(&set, tileSet, sizeof(set));
    DetourSideMeshParams params = {};
    std::memcpy(params.orig, set.params.orig, sizeof(params.orig));
    params.tileWidth = set.params.tileWidth;
    params.tileHeight = set.params.tileHeight;
    params.maxTiles = set.params.maxTiles;
    params.maxPolys = set.params.maxPolys;

    struct Storage
    {
        std::vector<uint16_t> verts, neighbours, flags;
        std::vector<uint8_t> areas;
    };
    // The tiles keep raw pointers into these arrays and into the mesh's vertices, so both must
    // live until createMesh returns.
    std::vector<Storage> storage(mesh.slotCount());
    std::vector<DetourSideTile> tiles;
    for (int i = 0; i < mesh.slotCount(); ++i)
    {
        const dtMeshTile& tile = *mesh.tileSlot(i);
        const TileHeader* header = tile.header;
        if (!header)
            continue;
        // Polygons from the first off-mesh one on are left out of the copy.
        const int polyCount = header->offMeshCount > 0 ? header->firstOffMeshPoly : header->polyCount;
        Storage& s = storage[i];
        // Unused corners stay 0xffff, Detour's mark for none: a triangle fills three slots and
        // leaves the rest.
        s.verts.assign(size_t(polyCount) * kMaxPolyVerts, 0xffff);
        s.neighbours.assign(size_t(polyCount) * kMaxPolyVerts, 0);
        for (int p = 0; p < polyCount; ++p)
        {
            const NavPoly& poly = tile.polys[p];
            for (int k = 0; k < poly.vertCount; ++k)
            {
                s.verts[p * kMaxPolyVerts + k] = poly.verts[k];
                s.neighbours[p * kMaxPolyVerts + k] = poly.neighbours[k];
            }
            s.areas.push_back(poly.area());
            s.flags.push_back(static_cast<uint16_t>(poly.flags));
        }
        DetourSideTile t = {};
        t.x = header->x;
        t.y = header->y;
        t.layer = header->layer;
        std::memcpy(t.bmin, header->bmin, sizeof(t.bmin));
        std::memcpy(t.bmax, header->bmax, sizeof(t.bmax));
        // The bake's vertices lie on its voxel grid, the bounding-volume units; heights to a centimetre.
        t.cellSize = 1.0f / header->quantScale;
        t.cellHeight = 0.01f;
        t.agentHeight = header->agentHeight;
        t.agentRadius = header->agentRadius;
        t.agentClimb = header->agentClimb;
        t.verts = tile.verts;
        t.vertCount = header->vertCount;
        t.polyVerts = s.verts.data();
        t.polyNeighbours = s.neighbours.data();
        t.polyAreas = s.areas.data();
        t.polyFlags = s.flags.data();
        t.polyCount = polyCount;
        tiles.push_back(t);
    }
    return detour.createMesh(&params, tiles.data(), static_cast<int>(tiles.size()), maxNodes);
}
