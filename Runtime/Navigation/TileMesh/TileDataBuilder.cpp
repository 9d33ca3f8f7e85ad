/*
 * Packs polygons, off-mesh connections and optional extras into one contiguous tile block, and
 * strings finished blocks together into a tile set. BuildTileData collects the sections in
 * vectors, fills the header counts from them, and only then sizes and writes the block, because
 * TileDataSize works from the counts. The sections go out in the order in which ValidateTileData
 * walks them, so the two must change together.
 */
#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"

#include <algorithm>
#include <cstring>

namespace
{
struct TreeItem
{
    uint16_t bmin[3];
    uint16_t bmax[3];
    int i;
};

uint16_t QuantizeCoord(float v)
{
    // Written as a negation so that NaN also gives 0. The clamp comes before the cast because
    // converting an out-of-range float to an integer is undefined.
    if (!(v > 0.0f))
        return 0;
    return v < 65535.0f ? static_cast<uint16_t>(v) : 65535;
}

// Appends the subtree for items [imin, imax) in depth-first order, reordering that range. The
// range must not be empty: zero items would recurse without end. Three items give five nodes: the
// root with i = -5, a leaf, an inner node with i = -3 and its two leaves.
void SubdivideTree(std::vector<TreeItem>& items, int imin, int imax, std::vector<BVNode>& nodes)
{
    const int inum = imax - imin;
    const size_t icur = nodes.size();
    nodes.push_back(BVNode());
    BVNode& first = nodes[icur];
    if (inum == 1)
    {
        std::memcpy(first.bmin, items[imin].bmin, sizeof(first.bmin));
        std::memcpy(first.bmax, items[imin].bmax, sizeof(first.bmax));
        first.i = items[imin].i;
        return;
    }
    uint16_t bmin[3] = {65535, 65535, 65535}, bmax[3] = {0, 0, 0};
    for (int i = imin; i < imax; ++i)
        for (int k = 0; k < 3; ++k)
        {
            bmin[k] = std::min(bmin[k], items[i].bmin[k]);
            bmax[k] = std::max(bmax[k], items[i].bmax[k]);
        }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (bmax[k] - bmin[k] > bmax[axis] - bmin[axis])
            axis = k;
    std::sort(items.begin() + imin, items.begin() + imax,
              [axis](const TreeItem& a, const TreeItem& b) { return a.bmin[axis] < b.bmin[axis]; });
    const int split = imin + inum / 2;
    SubdivideTree(items, imin, split, nodes);
    SubdivideTree(items, split, imax, nodes);
    // Looked up again by index, since the push_backs in the recursion may have reallocated the
    // vector and left first dangling.
    BVNode& node = nodes[icur];
    std::memcpy(node.bmin, bmin, sizeof(bmin));
    std::memcpy(node.bmax, bmax, sizeof(bmax));
    node.i = -static_cast<int>(nodes.size() - icur);
}

template <class T> unsigned char* Put(unsigned char* at, const T* items, int count)
{
    // An empty vector may return a null data(), which memcpy must not be given even for zero
    // bytes.
    if (count > 0)
        std::memcpy(at, items, sizeof(T) * static_cast<size_t>(count));
    return at + sizeof(T) * static_cast<size_t>(count);
}
} // namespace

std::vector<unsigned char> BuildTileData(const TileBuildInput& in)
{
    TileHeader h = {};
    h.magic = kTileMagic;
    h.version = kTileVersion;
    h.x = in.x;
    h.y = in.y;
    h.layer = in.layer;
    h.userId = in.userId;
    h.agentHeight = in.agentHeight;
    h.agentRadius = in.agentRadius;
    h.agentClimb = in.agentClimb;
    std::memcpy(h.bmin, in.bmin, sizeof(h.bmin));
    std::memcpy(h.bmax, in.bmax, sizeof(h.bmax));
    h.quantScale = in.quantScale;
    h.flags = in.detailMeshes && !in.heightMesh ? 0u : kTileFlagNoDetailMesh;

    std::vector<float> verts(in.verts, in.verts + 3 * in.vertCount);
    std::vector<NavPoly> polys;
    int edges = 0, portals = 0;
    for (int i = 0; i < in.polyCount; ++i)
    {
        const TileBuildPolygon& src = in.polys[i];
        NavPoly p = {};
        p.firstLink = kNullLink;
        std::memcpy(p.verts, src.verts, sizeof(p.verts));
        std::memcpy(p.neighbours, src.neighbours, sizeof(p.neighbours));
        p.flags = src.flags;
        p.vertCount = src.vertCount;
        p.setArea(src.area);
        p.setType(kPolyTypeGround);
        polys.push_back(p);
        edges += src.vertCount;
        for (int j = 0; j < src.vertCount; ++j)
            portals += (src.neighbours[j] & kPolyExternalLink) ? 1 : 0;
    }
    h.firstOffMeshPoly = in.polyCount;
    std::vector<TileOffMeshConnection> cons;
    for (int i = 0; i < in.connectionCount; ++i)
    {
        const TileBuildConnection& src = in.connections[i];
        NavPoly p = {};
        p.firstLink = kNullLink;
        // Taken before the insert: with 10 vertices so far, the connection gets 10 and 11.
        p.verts[0] = static_cast<uint16_t>(verts.size() / 3);
        p.verts[1] = static_cast<uint16_t>(p.verts[0] + 1);
        // With vertCount 2 the last vertex slot names no vertex, so it carries the link type.
        p.verts[5] = src.linkType;
        verts.insert(verts.end(), src.pos, src.pos + 6);
        p.flags = src.polyFlags;
        p.vertCount = 2;
        p.setArea(src.area);
        p.setType(kPolyTypeOffMeshConnection);
        polys.push_back(p);
        TileOffMeshConnection c = {};
        std::memcpy(c.pos, src.pos, sizeof(c.pos));
        c.rad = src.rad;
        c.cost = src.cost;
        c.poly = static_cast<uint16_t>(in.polyCount + i);
        c.flags = src.bidirectional ? kOffMeshConnectionBidirectional : 0;
        c.side = src.side;
        c.userId = src.userId;
        cons.push_back(c);
    }

    std::vector<DetailMeshInfo> detailMeshes;
    std::vector<DetailTriangle> detailTris;
    if (in.detailMeshes || in.heightMesh)
        for (int i = 0; i < in.polyCount; ++i)
        {
            const int n = in.polys[i].vertCount;
            // The fan uses polygon vertices only, so the detail vertex fields stay 0. Five
            // vertices give the triangles 0-1-2, 0-2-3 and 0-3-4.
            DetailMeshInfo dm = {};
            dm.firstDetailTri = static_cast<uint32_t>(detailTris.size());
            dm.triCount = static_cast<uint16_t>(n > 2 ? n - 2 : 0);
            for (int j = 0; j + 2 < n; ++j)
            {
                DetailTriangle t = {};
                t.v[0] = 0;
                t.v[1] = static_cast<uint16_t>(j + 1);
                t.v[2] = static_cast<uint16_t>(j + 2);
                // The middle edge always lies on the boundary; the first and last triangles add one more each.
                t.edgeFlags = 4;
                // The three edges use bits 0-1, 2-3 and 4-5 in turn, so a polygon that is a single
                // triangle ends with 1 + 4 + 16 = 21.
                if (j == 0)
                    t.edgeFlags |= 1;
                if (j + 3 == n)
                    t.edgeFlags |= 16;
                detailTris.push_back(t);
            }
            detailMeshes.push_back(dm);
        }

    std::vector<BVNode> tree;
    if (in.tree && in.polyCount > 0)
    {
        std::vector<TreeItem> items;
        for (int i = 0; i < in.polyCount; ++i)
        {
            const TileBuildPolygon& p = in.polys[i];
            TreeItem item = {{65535, 65535, 65535}, {0, 0, 0}, i};
            for (int j = 0; j < p.vertCount; ++j)
                for (int k = 0; k < 3; ++k)
                {
                    const float v = (in.verts[p.verts[j] * 3 + k] - in.bmin[k]) * in.quantScale;
                    // The lower corner is truncated and the upper one is raised by 0.999 first:
                    // 3.2 gives 3 and 4, while an exact 3 gives 3 for both.
                    item.bmin[k] = std::min(item.bmin[k], QuantizeCoord(v));
                    item.bmax[k] = std::max(item.bmax[k], QuantizeCoord(v + 0.999f));
                }
            items.push_back(item);
        }
        SubdivideTree(items, 0, static_cast<int>(items.size()), tree);
    }

    h.polyCount = static_cast<int32_t>(polys.size());
    h.vertCount = static_cast<int32_t>(verts.size() / 3);
    // A negative request asks for an estimate: one link per polygon edge plus four per portal and
    // four per connection. Two quads with one portal each and one connection give 8 + 8 + 4 = 20.
    // A request of 0 is kept.
    h.linkCapacity = in.linkCapacity >= 0 ? in.linkCapacity : edges + portals * 4 + in.connectionCount * 4;
    h.detailMeshCount = static_cast<int32_t>(detailMeshes.size());
    h.detailVertCount = 0;
    h.detailTriCount = static_cast<int32_t>(detailTris.size());
    h.treeNodeCount = static_cast<int32_t>(tree.size());
    h.offMeshCount = static_cast<int32_t>(cons.size());

    std::vector<unsigned char> block(static_cast<size_t>(TileDataSize(h)), 0);
    unsigned char* at = Put(block.data(), &h, 1);
    at = Put(at, verts.data(), h.vertCount * 3);
    at = Put(at, polys.data(), h.polyCount);
    std::vector<NavLink> links(static_cast<size_t>(h.linkCapacity), NavLink{0, kNullLink, 0, 0, 0, 0});
    at = Put(at, links.data(), h.linkCapacity);
    at = Put(at, detailMeshes.data(), h.detailMeshCount);
    // The detail vertex section belongs between the meshes and the triangles; its count is 0, so
    // nothing is written for it.
    at = Put(at, detailTris.data(), h.detailTriCount);
    at = Put(at, tree.data(), h.treeNodeCount);
    Put(at, cons.data(), h.offMeshCount);
    return block;
}

std::vector<unsigned char> BuildTileSet(const TiledMeshParams& params, const std::vector<TileSetRecord>& records)
{
    TileSetHeader header = {};
    header.magic = kTileSetMagic;
    header.version = kTileSetVersion;
    header.tileCount = static_cast<int32_t>(records.size());
    header.params = params;
    std::vector<unsigned char> out(sizeof(header));
    std::memcpy(out.data(), &header, sizeof(header));
    for (const TileSetRecord& r : records)
    {
        TileSetRecordHeader rh = {r.tileRef, static_cast<int32_t>(r.data.size())};
        // An offset rather than a pointer, since resize may move the buffer. The first record
        // starts at 40, right after the header, and its data at 48; a record without data adds
        // only its own 8 bytes.
        const size_t at = out.size();
        out.resize(at + sizeof(rh) + r.data.size());
        std::memcpy(out.data() + at, &rh, sizeof(rh));
        if (!r.data.empty())
            std::memcpy(out.data() + at + sizeof(rh), r.data.data(), r.data.size());
    }
    return out;
}
