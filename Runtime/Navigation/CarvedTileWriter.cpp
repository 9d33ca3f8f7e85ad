/*
 * Packs a carved polygon soup, together with what is kept of the baked tile, into one newly
 * allocated block that the caller owns. All counts are settled first, because the block's size and
 * the place of each section follow from them. A cursor then walks the sections in order: header,
 * vertices, polygons, links, detail meshes, detail vertices, detail triangles, off-mesh
 * connections. Each soup polygon's tag is the index of the baked polygon that supplies its area
 * and, where still usable, its detail mesh.
 */
#include "Runtime/Navigation/CarvedTileWriter.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Navigation/PolygonSoup.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"

namespace
{
// How near a vertex must lie to the tile bound for its edge to be a tile border.
const float kBorderTolerance = 0.01f;
// Detail triangle edge flags of a fan: the middle edge on the boundary, the first and last one more.
const uint16_t kFanEdge = 4, kFanFirstEdge = 1, kFanLastEdge = 16;

// Both ends must lie on the same bound, and the first match wins in the order +x, +z, -x, -z,
// giving sides 0, 2, 4 and 6. The points must be in the same space as the header's bounds, so the
// caller adds the tile centre first.
uint16_t BorderMarker(const Vector3f& a, const Vector3f& b, const TileHeader& h)
{
    const auto on = [](float u, float v, float bound)
    { return std::fabs(u - bound) <= kBorderTolerance && std::fabs(v - bound) <= kBorderTolerance; };
    if (on(a.x, b.x, h.bmax[0]))
        return kPolyExternalLink | 0;
    if (on(a.z, b.z, h.bmax[2]))
        return kPolyExternalLink | 2;
    if (on(a.x, b.x, h.bmin[0]))
        return kPolyExternalLink | 4;
    if (on(a.z, b.z, h.bmin[2]))
        return kPolyExternalLink | 6;
    return 0;
}

struct DetailOut
{
    std::vector<DetailMeshInfo> meshes;
    std::vector<float> verts;
    std::vector<DetailTriangle> tris;
};

// Adds one record per soup polygon, even an empty one, so that detail mesh i belongs to polygon i.
// Baked detail is copied for uncarved polygons, and for carved ones too in a height mesh; other
// carved polygons get a plain fan.
void CollectDetail(const PolygonSoup& soup, const dtMeshTile& baked, DetailOut& out)
{
    const bool heightMesh = (baked.header->flags & kTileFlagNoDetailMesh) != 0;
    for (size_t i = 0; i < soup.polygons().size(); ++i)
    {
        const SoupPolygon& p = soup.polygons()[i];
        const int tag = soup.tags()[i];
        const bool hasSource = tag >= 0 && tag < baked.header->detailMeshCount;
        DetailMeshInfo dm = {};
        // The list is flat with three floats a vertex: 12 floats collected so far make the next
        // first vertex 4.
        dm.firstDetailVert = static_cast<uint32_t>(out.verts.size() / 3);
        dm.firstDetailTri = static_cast<uint32_t>(out.tris.size());
        if ((heightMesh || !p.carved) && hasSource)
        {
            const DetailMeshInfo& src = baked.detailMeshes[tag];
            // Detail indices count on from the polygon's own vertices. If a baked polygon of 4
            // vertices becomes one of 6, the shift is 2 and index 4, the first detail vertex,
            // becomes 6.
            const int shift = heightMesh ? p.vertCount - baked.polys[tag].vertCount : 0;
            out.verts.insert(out.verts.end(), baked.detailVerts + src.firstDetailVert * 3,
                             baked.detailVerts + (src.firstDetailVert + src.vertCount) * 3);
            for (int t = 0; t < src.triCount; ++t)
            {
                DetailTriangle tri = baked.detailTris[src.firstDetailTri + t];
                if (heightMesh)
                {
                    for (uint16_t& v : tri.v)
                        v = static_cast<uint16_t>(v + shift);
                    tri.edgeFlags = 0;
                }
                out.tris.push_back(tri);
            }
            dm.vertCount = src.vertCount;
            dm.triCount = src.triCount;
        }
        else if (!heightMesh && p.carved)
        {
            // Fans out from vertex 0 without extra vertices: 5 corners give (0,1,2), (0,2,3) and
            // (0,3,4).
            for (int j = 0; j + 2 < p.vertCount; ++j)
            {
                DetailTriangle tri = {};
                tri.v[0] = 0;
                tri.v[1] = static_cast<uint16_t>(j + 1);
                tri.v[2] = static_cast<uint16_t>(j + 2);
                // A quad's two triangles get 4 + 1 = 5 and 4 + 16 = 20; a lone triangle is both
                // first and last and gets 21.
                tri.edgeFlags = kFanEdge | (j == 0 ? kFanFirstEdge : 0) | (j + 3 == p.vertCount ? kFanLastEdge : 0);
                out.tris.push_back(tri);
            }
            dm.triCount = static_cast<uint16_t>(p.vertCount > 2 ? p.vertCount - 2 : 0);
        }
        out.meshes.push_back(dm);
    }
}
} // namespace

unsigned char* WriteCarvedTile(int* blockSize, const PolygonSoup& soup, const dtMeshTile& baked, const Vector3f& center)
{
    const int P = static_cast<int>(soup.polygons().size());
    const int V = static_cast<int>(soup.vertices().size());
    const TileHeader& bakedHeader = *baked.header;
    const int O = bakedHeader.offMeshCount;
    if (P > kMaxCarvedTilePolygons)
    {
        NORVO_ERROR(Format("NavMesh carving failed. Too many polygons created (%i where maximum is %i)", P,
                           kMaxCarvedTilePolygons));
        return nullptr;
    }
    int sigma = 0;
    for (const SoupPolygon& p : soup.polygons())
        sigma += p.vertCount;
    DetailOut detail;
    CollectDetail(soup, baked, detail);

    // Starting from the baked header keeps the bounds and flags; the counts below must describe
    // the new content before TileDataSize reads them.
    TileHeader h = bakedHeader;
    h.polyCount = P + O;
    h.vertCount = V + 2 * O;
    // One link for each polygon edge, plus 4 for each off-mesh connection.
    h.linkCapacity = sigma + 4 * O;
    h.detailMeshCount = P;
    h.detailVertCount = static_cast<int32_t>(detail.verts.size() / 3);
    h.detailTriCount = static_cast<int32_t>(detail.tris.size());
    // No tree is written, so the connections follow the detail triangles directly.
    h.treeNodeCount = 0;
    h.firstOffMeshPoly = P;
    const int64_t size = TileDataSize(h);
    unsigned char* block = static_cast<unsigned char*>(MallocWithLabel(
        static_cast<size_t>(size), 16, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (!block)
    {
        *blockSize = 0;
        return nullptr;
    }
    // The link section and any field not assigned below rely on this fill to read as zero.
    std::memset(block, 0, static_cast<size_t>(size));
    unsigned char* at = block;
    std::memcpy(at, &h, sizeof(h));
    at += sizeof(h);

    float* verts = reinterpret_cast<float*>(at);
    for (int k = 0; k < V; ++k)
    {
        const Vector3f& v = soup.vertices()[static_cast<size_t>(k)];
        verts[k * 3 + 0] = v.x + center.x;
        verts[k * 3 + 1] = v.y + center.y;
        verts[k * 3 + 2] = v.z + center.z;
    }
    // The connections' end points are the baked tile's last 2 O vertices.
    std::memcpy(verts + V * 3, baked.verts + (bakedHeader.vertCount - 2 * O) * 3, sizeof(float) * 6 * O);
    at += 12 * h.vertCount;

    NavPoly* polys = reinterpret_cast<NavPoly*>(at);
    for (int i = 0; i < P; ++i)
    {
        const SoupPolygon& s = soup.polygons()[static_cast<size_t>(i)];
        const int tag = soup.tags()[static_cast<size_t>(i)];
        NavPoly& p = polys[i];
        p.firstLink = 0;
        p.vertCount = s.vertCount;
        const uint8_t area = tag >= 0 && tag < bakedHeader.polyCount ? baked.polys[tag].area() : 0;
        p.areaAndType = area;
        // Area 3 gives flag 8. From 32 on the shift would be undefined for a 32-bit value, so the
        // polygon gets no flags.
        p.flags = area < 32 ? 1u << area : 0u;
        for (int k = 0; k < s.vertCount; ++k)
        {
            p.verts[k] = s.verts[k];
            // A neighbour already known is kept; only an edge without one is tested against the
            // tile's border.
            if (s.neighbours[k])
                p.neighbours[k] = s.neighbours[k];
            else
            {
                const Vector3f a = soup.vertices()[s.verts[k]], b = soup.vertices()[s.verts[(k + 1) % s.vertCount]];
                p.neighbours[k] = BorderMarker(Vector3f(a.x + center.x, a.y + center.y, a.z + center.z),
                                               Vector3f(b.x + center.x, b.y + center.y, b.z + center.z), h);
            }
        }
    }
    for (int i = 0; i < O; ++i)
    {
        // Connection polygons come after the P ground polygons, where firstOffMeshPoly points.
        // Their vertices are renumbered to the copied end points: with V = 10, connection 1 uses
        // 12 and 13.
        NavPoly& p = polys[P + i];
        p = baked.polys[bakedHeader.firstOffMeshPoly + i];
        p.firstLink = 0;
        p.verts[0] = static_cast<uint16_t>(V + 2 * i);
        p.verts[1] = static_cast<uint16_t>(V + 2 * i + 1);
    }
    // Steps over the links as well, which stay zero. These literal strides must agree with the
    // structures' sizes and with TileDataSize.
    at += 36 * h.polyCount + 12 * h.linkCapacity;

    // An empty list's data() may be null, which memcpy must not be given even for no bytes.
    auto copy = [](unsigned char* to, const void* from, size_t bytes)
    {
        if (bytes != 0)
            std::memcpy(to, from, bytes);
    };
    copy(at, detail.meshes.data(), sizeof(DetailMeshInfo) * detail.meshes.size());
    at += 12 * h.detailMeshCount;
    copy(at, detail.verts.data(), sizeof(float) * detail.verts.size());
    at += 12 * h.detailVertCount;
    copy(at, detail.tris.data(), sizeof(DetailTriangle) * detail.tris.size());
    at += 8 * h.detailTriCount;

    TileOffMeshConnection* cons = reinterpret_cast<TileOffMeshConnection*>(at);
    for (int i = 0; i < O; ++i)
    {
        cons[i] = baked.offMeshConnections[i];
        // The baked index no longer fits, since the number of ground polygons before the
        // connections is now P.
        cons[i].poly = static_cast<uint16_t>(P + i);
    }
    *blockSize = static_cast<int>(size);
    return block;
}
