#pragma once
// The seed tiles of the navigation fuzz targets: two cells of one tile, tile tx at x 2tx..2tx+2, linked
// across the tile border, with an off-mesh connection inside the first cell when asked.
#include <cstring>
#include <vector>

#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"

inline std::vector<unsigned char> SeedTile(int tx, bool withConnection)
{
    const float verts[] = {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 2, 0, 1, 2, 0, 0};
    std::vector<float> shifted(verts, verts + 18);
    for (size_t i = 0; i < shifted.size(); i += 3)
        shifted[i] += 2.0f * tx;
    TileBuildPolygon a, b;
    a.vertCount = b.vertCount = 4;
    const uint16_t av[] = {0, 1, 2, 3}, bv[] = {3, 2, 4, 5};
    std::memcpy(a.verts, av, sizeof(av));
    std::memcpy(b.verts, bv, sizeof(bv));
    a.neighbours[0] = kPolyExternalLink | 4;
    a.neighbours[2] = 2;
    b.neighbours[0] = 1;
    b.neighbours[2] = kPolyExternalLink | 0;
    const TileBuildPolygon polys[] = {a, b};
    TileBuildConnection con;
    const float pos[] = {0.5f + 2.0f * tx, 0, 0.5f, 1.5f + 2.0f * tx, 0, 0.5f};
    std::memcpy(con.pos, pos, sizeof(pos));
    con.bidirectional = true;
    TileBuildInput in;
    in.x = tx;
    in.bmin[0] = 2.0f * tx;
    in.bmin[1] = -1.0f;
    in.bmax[0] = 2.0f * tx + 2.0f;
    in.bmax[1] = 1.0f;
    in.bmax[2] = 1.0f;
    in.verts = shifted.data();
    in.vertCount = 6;
    in.polys = polys;
    in.polyCount = 2;
    in.connections = &con;
    in.connectionCount = withConnection ? 1 : 0;
    in.detailMeshes = tx == 0;
    return BuildTileData(in);
}
