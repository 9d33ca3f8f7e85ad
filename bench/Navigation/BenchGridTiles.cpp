/*
 * Builds the bytes of one flat tile at y = 0 from a shared vertex grid and a list of quads, then
 * hands both to BuildTileData. Edges inside the tile name the neighbouring polygon, and edges on
 * the rim carry a link flag with a side code. The cell count must be above zero, since the tile
 * size is divided by it.
 */
#include "BenchGridTiles.h"

#include <cstdint>

#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"

std::vector<unsigned char> MakeBenchGridTile(int tx, int ty, int cells, float tileSize, int hole)
{
    const float cell = tileSize / static_cast<float>(cells);
    std::vector<float> verts;
    for (int iz = 0; iz <= cells; ++iz)
        for (int ix = 0; ix <= cells; ++ix)
        {
            verts.push_back(tx * tileSize + ix * cell);
            verts.push_back(0.0f);
            verts.push_back(ty * tileSize + iz * cell);
        }
    const auto v = [cells](int ix, int iz) { return static_cast<uint16_t>(iz * (cells + 1) + ix); };
    // Polygon numbers skip the hole; 0 is a wall.
    const auto inner = [hole](int other) -> uint16_t
    {
        if (other == hole)
            return 0;
        // Numbers are one-based because 0 is taken. With hole 1, cell 0 becomes 1 and cell 2, now
        // the second polygon, becomes 2.
        return static_cast<uint16_t>((hole >= 0 && other > hole ? other - 1 : other) + 1);
    };
    std::vector<TileBuildPolygon> polys;
    for (int cz = 0; cz < cells; ++cz)
        for (int cx = 0; cx < cells; ++cx)
        {
            const int c = cz * cells + cx;
            if (c == hole)
                continue;
            TileBuildPolygon p;
            p.vertCount = 4;
            // Edge i runs from corner i to the next, so this order makes the edges face -x, +z, +x
            // and -z. The neighbours below must keep that order, with side codes 4, 2, 0 and 6.
            p.verts[0] = v(cx, cz);
            p.verts[1] = v(cx, cz + 1);
            p.verts[2] = v(cx + 1, cz + 1);
            p.verts[3] = v(cx + 1, cz);
            p.neighbours[0] = cx > 0 ? inner(c - 1) : static_cast<uint16_t>(kPolyExternalLink | 4);
            p.neighbours[1] = cz < cells - 1 ? inner(c + cells) : static_cast<uint16_t>(kPolyExternalLink | 2);
            p.neighbours[2] = cx < cells - 1 ? inner(c + 1) : static_cast<uint16_t>(kPolyExternalLink | 0);
            p.neighbours[3] = cz > 0 ? inner(c - cells) : static_cast<uint16_t>(kPolyExternalLink | 6);
            polys.push_back(p);
        }
    TileBuildInput in;
    in.x = tx;
    in.y = ty;
    in.bmin[0] = tx * tileSize;
    in.bmin[1] = -1.0f;
    in.bmin[2] = ty * tileSize;
    in.bmax[0] = (tx + 1) * tileSize;
    in.bmax[1] = 1.0f;
    in.bmax[2] = (ty + 1) * tileSize;
    // The input only points into the local vectors, so they must stay alive and unresized until
    // BuildTileData returns.
    in.verts = verts.data();
    in.vertCount = static_cast<int>(verts.size() / 3);
    in.polys = polys.data();
    in.polyCount = static_cast<int>(polys.size());
    return BuildTileData(in);
}
