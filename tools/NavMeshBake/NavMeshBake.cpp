/*
 * Runs the boxes through Recast's stages in their required order: triangles, height field, compact
 * field, regions, contours, polygon mesh. The mesh is then converted to the tile builder's input,
 * the links are added as connections, and the built tile is wrapped in a set. Each stage reads the
 * one before it, and any failure returns at once with a reason, the caller's tile set still
 * untouched. The polygon references handed back for links rest on the same tile reference that the
 * set is built with.
 */
#include "tools/NavMeshBake/NavMeshBake.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"

namespace
{
// One tile: 2 tile bits and 8 polygon bits, salt 1, slot 0.
const int kMaxTiles = 4;
const int kMaxPolys = 256;
// The salt sits above the 2 + 8 lower bits, so it starts at bit 10; the shift must follow if the
// tile or polygon limit changes. Polygon 5 of this tile is 1024 + 5 = 1029.
const uint32_t kTileRef = 1u << 10;
const int kVertsPerPoly = 6;

// Recast's objects come from its own allocators and must go back through the matching free
// function. These deleters let a unique_ptr do that on every early return of the bake.
struct HeightfieldDeleter
{
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter
{
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter
{
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter
{
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};

// The twelve triangles of each box, wound so that their normals point out (Recast's walkable test
// takes counter-clockwise seen from above as up).
void BoxTriangles(const std::vector<WalkableBox>& boxes, std::vector<float>& verts, std::vector<int>& tris)
{
    // Corner numbers follow the bit pattern used below, so 2, 3, 6 and 7 are the top corners. The
    // first two triangles are the top face; the order of the corners within a triangle decides
    // which way it faces and must be kept.
    static const int kFaces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                                      {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const WalkableBox& box : boxes)
    {
        // Corners are not shared between boxes: the second box's indices start at 8.
        const int base = static_cast<int>(verts.size() / 3);
        // Corner i: x from bit 0, y from bit 1, z from bit 2.
        for (int i = 0; i < 8; ++i)
        {
            verts.push_back((i & 1) ? box.max[0] : box.min[0]);
            verts.push_back((i & 2) ? box.max[1] : box.min[1]);
            verts.push_back((i & 4) ? box.max[2] : box.min[2]);
        }
        for (const int* face : kFaces)
            for (int k = 0; k < 3; ++k)
                tris.push_back(base + face[k]);
    }
}
} // namespace

bool BakeNavMeshFromBoxes(const std::vector<WalkableBox>& boxes, const NavMeshBakeSettings& settings,
                          std::vector<uint8_t>& tileSet, std::string& error, const std::vector<BakedLink>& links,
                          std::vector<uint32_t>* connectionRefs)
{
    // The bounds below are started from the first vertex, so there must be at least one box.
    if (boxes.empty())
        return (error = "no walkable boxes"), false;
    std::vector<float> verts;
    std::vector<int> tris;
    BoxTriangles(boxes, verts, tris);
    const int vertCount = static_cast<int>(verts.size() / 3);
    const int triCount = static_cast<int>(tris.size() / 3);

    rcConfig config = {};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlope;
    // Height and radius round up and climb rounds down, so the agent in voxels is never smaller or
    // more able than the one asked for. The default settings give 40 voxels of height, 8 of climb
    // and 5 of radius.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region areas are counted in cells: at 0.1 m a cell, 64 cells are 0.64 square metres and 400
    // are 4. Isolated regions below the first are dropped, and those below the second are merged
    // into a neighbour where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = kVertsPerPoly;
    config.detailSampleDist = 6.0f * config.cs;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(verts.data(), vertCount, config.bmin, config.bmax);
    // Room above the highest top for an agent standing on it.
    config.bmax[1] += settings.agentHeight;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    // False turns off Recast's logging and timers; failures are reported through `error` alone.
    rcContext context(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                       config.cs, config.ch))
        return (error = "Recast could not make the height field"), false;
    // Zero is Recast's unwalkable area. The marking call changes only triangles within the slope
    // limit, so the sides and undersides of the boxes stay at zero.
    std::vector<unsigned char> areas(triCount, 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, verts.data(), vertCount, tris.data(), triCount,
                            areas.data());
    if (!rcRasterizeTriangles(&context, verts.data(), vertCount, tris.data(), areas.data(), triCount, *solid,
                              config.walkableClimb))
        return (error = "Recast could not rasterise the boxes"), false;
    // The order matters: this filter can make a span walkable again when it lies within a climb of
    // a walkable one below, while the next two only take walkability away. Run later, it could
    // undo their work.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    // Erosion pulls the walkable area back by the agent's radius from walls and drops, so that a
    // path along a polygon's edge still leaves room for its body. It comes before the layers are
    // marked; marking skips unwalkable spans, so the eroded margin stays closed.
    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *compact))
        return (error = "Recast could not build the walkable regions"), false;
    // Layered tops as areas of their own, so that the regions and polygons keep to their outlines; up to
    // an agent's climb above the box, where its top's spans lie.
    for (const WalkableBox& box : boxes)
        if (box.layer > 0)
        {
            const float top[3] = {box.max[0], box.max[1] + settings.agentClimb, box.max[2]};
            // Where layered boxes overlap, the later one in the list sets the area.
            rcMarkBoxArea(&context, box.min, top, static_cast<unsigned char>(box.layer), *compact);
        }
    // The regions are grown from the distance field, so it has to be built first. The border size
    // is 0 because the one tile has no neighbours to match.
    if (!rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea))
        return (error = "Recast could not build the walkable regions"), false;
    std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
        return (error = "Recast could not trace the region outlines"), false;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *mesh))
        return (error = "Recast could not build the polygons"), false;
    // Recast can succeed with an empty mesh: a lone box 0.8 m wide disappears when 0.5 m is eroded
    // from each side.
    if (mesh->npolys == 0)
        return (error = "the boxes give no walkable polygon"), false;
    // Each link takes a polygon of its own, so both share the 8 index bits: 250 ground polygons
    // leave room for 6 links, and a seventh fails.
    if (mesh->npolys + static_cast<int>(links.size()) > kMaxPolys)
        return (error = "the boxes and links give more than 256 polygons"), false;

    // Recast's voxel coordinates back to world units; its neighbour 0xffff is a wall, an index inside.
    std::vector<float> tileVerts(size_t(mesh->nverts) * 3);
    for (int i = 0; i < mesh->nverts; ++i)
    {
        const unsigned short* v = &mesh->verts[i * 3];
        // Across and up have different voxel sizes: with the default settings, 10 voxels are 1 m
        // along x or z but 0.5 m along y.
        tileVerts[i * 3 + 0] = mesh->bmin[0] + v[0] * mesh->cs;
        tileVerts[i * 3 + 1] = mesh->bmin[1] + v[1] * mesh->ch;
        tileVerts[i * 3 + 2] = mesh->bmin[2] + v[2] * mesh->cs;
    }
    std::vector<TileBuildPolygon> polys(mesh->npolys);
    for (int i = 0; i < mesh->npolys; ++i)
    {
        // A polygon's record is two runs of `nvp` entries, first its vertex indices, padded with
        // the null index, then the neighbour across each edge.
        const unsigned short* p = &mesh->polys[i * mesh->nvp * 2];
        TileBuildPolygon& poly = polys[i];
        for (int k = 0; k < mesh->nvp && k < kMaxPolyVerts && p[k] != RC_MESH_NULL_IDX; ++k)
        {
            poly.verts[k] = p[k];
            const unsigned short neighbour = p[mesh->nvp + k];
            // Neighbours are stored one higher than their index so that 0 can mean none: polygon 3
            // becomes 4, and 0xffff, which has the top bit set, becomes 0.
            poly.neighbours[k] = (neighbour & 0x8000) ? 0 : static_cast<uint16_t>(neighbour + 1);
            poly.vertCount = static_cast<uint8_t>(k + 1);
        }
        // Recast's plain walkable area is the default layer; a marked box's area is its layer.
        poly.area = mesh->areas[i] == RC_WALKABLE_AREA ? 0 : mesh->areas[i];
    }

    // The connections' polygons follow the ground polygons in the tile.
    std::vector<TileBuildConnection> connections(links.size());
    if (connectionRefs)
        connectionRefs->clear();
    for (size_t i = 0; i < links.size(); ++i)
    {
        TileBuildConnection& con = connections[i];
        std::copy(links[i].start, links[i].start + 3, con.pos);
        std::copy(links[i].end, links[i].end + 3, con.pos + 3);
        con.rad = settings.agentRadius;
        // Any negative cost is stored as exactly -1.
        con.cost = links[i].cost < 0.0f ? -1.0f : links[i].cost;
        con.bidirectional = links[i].biDirectional;
        con.area = links[i].area;
        if (connectionRefs)
            connectionRefs->push_back(kTileRef | static_cast<uint32_t>(mesh->npolys + i));
    }

    // The input points into `tileVerts`, `polys` and `connections` without owning them, so these
    // must neither be resized nor go away before the tile data is built.
    TileBuildInput input;
    input.agentHeight = settings.agentHeight;
    input.agentRadius = settings.agentRadius;
    input.agentClimb = settings.agentClimb;
    std::copy(mesh->bmin, mesh->bmin + 3, input.bmin);
    std::copy(mesh->bmax, mesh->bmax + 3, input.bmax);
    input.quantScale = 1.0f / mesh->cs;
    input.verts = tileVerts.data();
    input.vertCount = mesh->nverts;
    input.polys = polys.data();
    input.polyCount = mesh->npolys;
    input.connections = connections.data();
    input.connectionCount = static_cast<int>(connections.size());
    TiledMeshParams params = {};
    // The tile grid starts at the mesh's lower corner and one tile spans its full x and z extent,
    // so all the polygons fall in a single tile.
    std::copy(mesh->bmin, mesh->bmin + 3, params.orig);
    params.tileWidth = mesh->bmax[0] - mesh->bmin[0];
    params.tileHeight = mesh->bmax[2] - mesh->bmin[2];
    params.maxTiles = kMaxTiles;
    params.maxPolys = kMaxPolys;
    const std::vector<unsigned char> set = BuildTileSet(params, {{kTileRef, BuildTileData(input)}});
    tileSet.assign(set.begin(), set.end());
    return true;
}
