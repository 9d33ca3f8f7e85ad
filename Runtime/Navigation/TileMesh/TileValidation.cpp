/*
 * Decides whether a byte block can be used in place as a tile. ValidateTileData works from the
 * outside in: pointer, size and alignment, then the header, then the exact length, and last the
 * contents of the sections. The order matters, since the section pointers are derived from the
 * header counts and the section checks index with values bounded earlier. TileDataSize gives the
 * length both here and in BuildTileData.
 */
#include "Runtime/Navigation/TileMesh/TileValidation.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "Runtime/Navigation/TileMesh/TileFormat.h"

int64_t TileDataSize(const TileHeader& h)
{
    const int32_t counts[] = {h.vertCount,       h.polyCount,      h.linkCapacity,  h.detailMeshCount,
                              h.detailVertCount, h.detailTriCount, h.treeNodeCount, h.offMeshCount};
    // Record sizes, paired by position with counts. One quad with 4 links, one detail mesh, two
    // triangles and one tree node takes 104 + 48 + 36 + 48 + 12 + 16 + 16 = 280 bytes. The 64-bit
    // sum holds even the largest counts.
    const int64_t sizes[] = {12, 36, 12, 12, 12, 8, 16, 40};
    int64_t total = sizeof(TileHeader);
    for (int i = 0; i < 8; ++i)
    {
        if (counts[i] < 0)
            return -1;
        total += sizes[i] * counts[i];
    }
    return total;
}

namespace
{
const NavStatus kBadLayout = kNavFailure | kNavInvalidParam;

bool ValidPolygons(const TileHeader& h, const NavPoly* polys)
{
    const int offMeshEnd = h.firstOffMeshPoly + h.offMeshCount;
    for (int i = 0; i < h.polyCount; ++i)
    {
        const NavPoly& p = polys[i];
        const bool connection = i >= h.firstOffMeshPoly && i < offMeshEnd;
        if (p.type() != (connection ? kPolyTypeOffMeshConnection : kPolyTypeGround))
            return false;
        // Bounds the loop below too, as verts and neighbours hold kMaxPolyVerts entries.
        if (connection ? p.vertCount != 2 : p.vertCount < 3 || p.vertCount > kMaxPolyVerts)
            return false;
        // A connection's two edges are walked like any polygon's, so their neighbours are held to the same
        // range: the walks make a reference of this tile from each internal one.
        for (int j = 0; j < p.vertCount; ++j)
        {
            if (p.verts[j] >= h.vertCount)
                return false;
            const uint16_t n = p.neighbours[j];
            if (n & kPolyExternalLink)
            {
                if ((n & 0xFF) > 7)
                    return false;
            }
            else if (n != 0 && n - 1 >= h.polyCount)
                return false;
        }
    }
    return true;
}

bool ValidDetail(const TileHeader& h, const NavPoly* polys, const DetailMeshInfo* meshes, const DetailTriangle* tris)
{
    // Meshes pair with polygons by index, so a surplus mesh would read past polys.
    if (h.detailMeshCount > h.polyCount)
        return false;
    for (int i = 0; i < h.detailMeshCount; ++i)
    {
        const DetailMeshInfo& m = meshes[i];
        // Widened first, because a large 32-bit start plus a count could wrap to a small number
        // and pass.
        if (static_cast<int64_t>(m.firstDetailVert) + m.vertCount > h.detailVertCount ||
            static_cast<int64_t>(m.firstDetailTri) + m.triCount > h.detailTriCount)
            return false;
        // With 4 polygon vertices and 2 detail vertices, the indices 0 to 5 are valid.
        const int polyVerts = polys[i].vertCount;
        for (int t = 0; t < m.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[m.firstDetailTri + t].v[k] >= polyVerts + m.vertCount)
                    return false;
    }
    return true;
}

bool ValidTree(const TileHeader& h, const BVNode* nodes)
{
    for (int i = 0; i < h.treeNodeCount; ++i)
    {
        const int32_t v = nodes[i].i;
        // A leaf must name a polygon. A negative value must skip to at most one past the last
        // node: among five nodes, -3 at index 2 lands on 5 and passes, but at index 3 it lands on
        // 6 and fails. INT32_MIN is refused because its negation does not fit in 32 bits.
        if (v >= 0)
        {
            if (v >= h.polyCount)
                return false;
        }
        else if (v == INT32_MIN || static_cast<int64_t>(i) - v > h.treeNodeCount)
            return false;
    }
    return true;
}

bool AllFinite(const float* values, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

// Every query measures, compares and interpolates these: one NaN or infinity makes a funnel or a ray
// walk that never settles, so a block must hold finite numbers only.
bool FiniteNumbers(const TileHeader& h, const float* verts, const float* detailVerts)
{
    const float agent[] = {h.agentHeight, h.agentRadius, h.agentClimb, h.quantScale};
    return AllFinite(h.bmin, 3) && AllFinite(h.bmax, 3) && AllFinite(agent, 4) &&
           AllFinite(verts, 3 * int64_t(h.vertCount)) && AllFinite(detailVerts, 3 * int64_t(h.detailVertCount));
}

bool ValidConnections(const TileHeader& h, const TileOffMeshConnection* cons)
{
    for (int i = 0; i < h.offMeshCount; ++i)
    {
        // Record i belongs to polygon firstOffMeshPoly + i, so neither gaps nor repeats get
        // through.
        if (cons[i].poly != h.firstOffMeshPoly + i)
            return false;
        if (!AllFinite(cons[i].pos, 6) || !std::isfinite(cons[i].rad) || !std::isfinite(cons[i].cost))
            return false;
        if (cons[i].side > 7 && cons[i].side != kLinkNoSide)
            return false;
    }
    return true;
}
} // namespace

NavStatus ValidateTileData(const unsigned char* data, int dataSize)
{
    if (!data || dataSize < static_cast<int>(sizeof(TileHeader)))
        return kBadLayout;
    if ((reinterpret_cast<uintptr_t>(data) & 3) != 0)
        return kBadLayout;
    const TileHeader& h = *reinterpret_cast<const TileHeader*>(data);
    if (h.magic != kTileMagic)
        return kNavFailure | kNavWrongMagic;
    if (h.version != kTileVersion)
        return kNavFailure | kNavWrongVersion;
    // Also turns away negative counts, whose size is -1, and keeps the int offsets below from
    // overflowing, as each stays within dataSize.
    if (TileDataSize(h) != dataSize)
        return kBadLayout;
    if (h.polyCount > 0xFFFF || h.vertCount > 0xFFFF)
        return kBadLayout;
    // Added in 64 bits, since both values come from the block and could overflow an int; once this
    // holds, ValidPolygons can add them as int.
    if (h.offMeshCount > 0 && (h.firstOffMeshPoly < 0 || int64_t(h.firstOffMeshPoly) + h.offMeshCount > h.polyCount))
        return kBadLayout;
    // BuildTileData stores polyCount here when there are no connections, so the end itself is
    // allowed.
    if (h.offMeshCount == 0 && (h.firstOffMeshPoly < 0 || h.firstOffMeshPoly > h.polyCount))
        return kBadLayout;

    const unsigned char* d = data + sizeof(TileHeader);
    const float* verts = reinterpret_cast<const float*>(d);
    d += 12 * h.vertCount;
    const NavPoly* polys = reinterpret_cast<const NavPoly*>(d);
    d += 36 * h.polyCount + 12 * h.linkCapacity;
    const DetailMeshInfo* meshes = reinterpret_cast<const DetailMeshInfo*>(d);
    d += 12 * h.detailMeshCount;
    const float* detailVerts = reinterpret_cast<const float*>(d);
    d += 12 * h.detailVertCount;
    const DetailTriangle* tris = reinterpret_cast<const DetailTriangle*>(d);
    d += 8 * h.detailTriCount;
    const BVNode* nodes = reinterpret_cast<const BVNode*>(d);
    d += 16 * h.treeNodeCount;
    const TileOffMeshConnection* cons = reinterpret_cast<const TileOffMeshConnection*>(d);

    // ValidPolygons has to run before ValidDetail, which relies on the polygons' vertCount.
    if (!FiniteNumbers(h, verts, detailVerts) || !ValidPolygons(h, polys) || !ValidDetail(h, polys, meshes, tris) ||
        !ValidTree(h, nodes) || !ValidConnections(h, cons))
        return kBadLayout;
    return kNavSuccess;
}
