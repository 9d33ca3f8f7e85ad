/*
 * Turns a grid description into a tile block and keeps a mesh together with the blocks it reads.
 * MakeGridTile lays out vertices, numbers the cells that are not holes, joins them edge by edge
 * and passes the lot to BuildTileData. TestMesh stores each block before inserting it, since the
 * mesh goes on using memory it does not own, and destroys the mesh before the blocks go.
 */
#include "NavTestMeshes.h"

#include <algorithm>

std::vector<unsigned char> MakeGridTile(const GridTileSpec& spec)
{
    const int n = spec.cells;
    const float cell = spec.tileSize / static_cast<float>(n);
    const float x0 = spec.tx * spec.tileSize, z0 = spec.ty * spec.tileSize;
    // Cells share their corners: n = 2 gives 3 * 3 = 9 vertices, with (ix, iz) at index iz * (n +
    // 1) + ix.
    std::vector<float> verts;
    for (int iz = 0; iz <= n; ++iz)
        for (int ix = 0; ix <= n; ++ix)
        {
            verts.push_back(x0 + ix * cell);
            verts.push_back(spec.height);
            verts.push_back(z0 + iz * cell);
        }
    const auto isHole = [&](int c) { return std::find(spec.holes.begin(), spec.holes.end(), c) != spec.holes.end(); };
    // Polygon indices skip the holes.
    std::vector<int> polyOf(n * n, -1);
    // Numbered before any polygon is built, because a cell refers to neighbours that come later.
    // With n = 3 and holes 1, 4 and 7, cell 3 becomes polygon 2 and cell 5 polygon 3.
    int count = 0;
    for (int c = 0; c < n * n; ++c)
        if (!isHole(c))
            polyOf[c] = count++;
    const auto vi = [n](int ix, int iz) { return static_cast<uint16_t>(iz * (n + 1) + ix); };
    // Neighbours are stored plus one, as 0 means a wall; polygon 0 is therefore written as 1.
    const auto inner = [&](int c) -> uint16_t { return polyOf[c] < 0 ? 0 : static_cast<uint16_t>(polyOf[c] + 1); };
    std::vector<TileBuildPolygon> polys;
    for (int cz = 0; cz < n; ++cz)
        for (int cx = 0; cx < n; ++cx)
        {
            const int c = cz * n + cx;
            if (isHole(c))
                continue;
            TileBuildPolygon p;
            p.vertCount = 4;
            p.verts[0] = vi(cx, cz);
            p.verts[1] = vi(cx, cz + 1);
            p.verts[2] = vi(cx + 1, cz + 1);
            p.verts[3] = vi(cx + 1, cz);
            // Edge k runs from vertex k to the next, so the edges face -x, +z, +x and -z in turn,
            // matching border sides 4, 2, 0 and 6.
            p.neighbours[0] = cx > 0 ? inner(c - 1) : static_cast<uint16_t>(kPolyExternalLink | 4);
            p.neighbours[1] = cz < n - 1 ? inner(c + n) : static_cast<uint16_t>(kPolyExternalLink | 2);
            p.neighbours[2] = cx < n - 1 ? inner(c + 1) : static_cast<uint16_t>(kPolyExternalLink | 0);
            p.neighbours[3] = cz > 0 ? inner(c - n) : static_cast<uint16_t>(kPolyExternalLink | 6);
            // Indexed by cell, not polygon, so the list needs n * n entries, holes included.
            if (!spec.cellFlags.empty())
                p.flags = spec.cellFlags[c];
            if (!spec.cellAreas.empty())
                p.area = spec.cellAreas[c];
            polys.push_back(p);
        }
    TileBuildInput in;
    in.x = spec.tx;
    in.y = spec.ty;
    in.layer = spec.layer;
    in.bmin[0] = x0;
    in.bmin[1] = spec.height - 1.0f;
    in.bmin[2] = z0;
    in.bmax[0] = x0 + spec.tileSize;
    in.bmax[1] = spec.height + 1.0f;
    in.bmax[2] = z0 + spec.tileSize;
    // These point into the local vectors and the spec, which must not grow or go away before
    // BuildTileData has read them.
    in.verts = verts.data();
    in.vertCount = static_cast<int>(verts.size() / 3);
    in.polys = polys.data();
    in.polyCount = static_cast<int>(polys.size());
    in.connections = spec.connections.data();
    in.connectionCount = static_cast<int>(spec.connections.size());
    in.detailMeshes = spec.detail;
    in.heightMesh = spec.heightMesh;
    in.tree = spec.tree;
    return BuildTileData(in);
}

TiledMeshParams GridParams(float tileSize, int maxTiles, int maxPolys)
{
    TiledMeshParams params = {};
    params.tileWidth = tileSize;
    params.tileHeight = tileSize;
    params.maxTiles = maxTiles;
    params.maxPolys = maxPolys;
    return params;
}

TestMesh::TestMesh(const TiledMeshParams& params, int slots) : m_Mesh(createNavMesh())
{
    m_LastStatus = m_Mesh->init(params, slots);
}

TestMesh::~TestMesh()
{
    // The members are released after this body, so the blocks still exist while the mesh is
    // destroyed.
    destroyNavMesh(m_Mesh);
}

PolyRef TestMesh::add(const GridTileSpec& spec)
{
    return add(MakeGridTile(spec));
}

PolyRef TestMesh::add(std::vector<unsigned char> block)
{
    // Each block has its own heap object, so its address holds while m_Blocks grows. Refused
    // blocks are kept too.
    m_Blocks.push_back(std::make_unique<std::vector<unsigned char>>(std::move(block)));
    std::vector<unsigned char>& data = *m_Blocks.back();
    PolyRef ref = 0;
    m_LastStatus = m_Mesh->insertTile(data.data(), static_cast<int>(data.size()), 0, 0, &ref);
    return NavSucceeded(m_LastStatus) ? ref : 0;
}

PolyRef TestMesh::poly(int tx, int ty, int i, int layer) const
{
    const dtMeshTile* tile = m_Mesh->tileAt(tx, ty, layer);
    // The index is not checked against the tile, so tests can also form references past its last
    // polygon.
    return tile ? m_Mesh->tileRefOf(tile) | static_cast<uint32_t>(i) : 0;
}
