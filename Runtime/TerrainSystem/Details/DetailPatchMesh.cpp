// The detail database's patch meshes: per-cell counts thinned by ordered dithering, placed at
// reproducible random points of each cell (the generator reseeded per cell), stood on the heightmap,
// sized and tinted from a noise field, written into one mesh per patch and render mode.
#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/PerlinNoise.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/TerrainSystem/Details/DetailDatabase.h"
#include "Runtime/TerrainSystem/Heightmap.h"
#include "Runtime/TerrainSystem/TerrainData.h"

namespace
{
constexpr int kDetailMeshHideFlags = 13;
constexpr int kBillboardCorners = 4;

// The standard 8 x 8 Bayer ordered-dither matrix, row by row.
const uint8_t kBayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                              {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                              {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                              {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// Gives a value from 0.5/64 to 63.5/64, so never 0 and never 1, repeating every 8 cells in both
// directions. Cell (1, 0) holds 32 and gives 32.5/64, about 0.508.
float DitherThreshold(int x, int y)
{
    return (kBayer[y & 7][x & 7] + 0.5f) / 64;
}

// Instances of one cell: the count, capped by the vertices left, thinned by the density.
int CellInstances(int count, int verticesUsed, int prototypeVertices, float density, int x, int y)
{
    // Whole instances that still fit under the limit: with 49990 vertices used and 4 per instance,
    // room is 2. The division needs a prototype with vertices, which LayerPrototype guarantees.
    const int room = (kMaxDetailPatchVertices - verticesUsed) / prototypeVertices;
    // Adding the threshold before truncating spreads the fractions over neighbouring cells. A
    // count of 3 at density 0.5 is 1.5: cell (0, 0) adds 0.008 and keeps 1, cell (1, 0) adds 0.508
    // and keeps 2. The threshold stays below 1, so density 1 keeps the count exactly and a room of
    // 0 gives 0.
    return static_cast<int>(std::min(count, room) * density + DitherThreshold(x, y));
}

// NaN (a prototype colour read from a damaged file) gives 0.
uint8_t ColorByte(float value)
{
    if (!(value > 0))
        return 0;
    // Values above 1 saturate and the rest truncate, so 0.5 becomes 127. The clamp matters because
    // the noise weight used for tinting is not itself limited to 0..1.
    return value > 1 ? 255 : static_cast<uint8_t>(value * 255);
}

ColorRGBA32 ModulateColors32(const ColorRGBA32& a, const ColorRGBA32& b)
{
    // The + 1 turns 255 into a factor of 256, so white leaves the other colour unchanged: 200 *
    // 256 >> 8 is 200. A factor of 0 gives 0, since 255 * 1 >> 8 is 0.
    return ColorRGBA32(static_cast<uint8_t>((a.r * (b.r + 1)) >> 8), static_cast<uint8_t>((a.g * (b.g + 1)) >> 8),
                       static_cast<uint8_t>((a.b * (b.b + 1)) >> 8), static_cast<uint8_t>((a.a * (b.a + 1)) >> 8));
}
} // namespace

// The one filter that both the count pass and the fill pass apply to a layer. If the passes chose
// layers differently, the arrays sized by the first would not match what the second writes. Null
// means the layer adds nothing to this mode.
const DetailPrototype* DetailDatabase::LayerPrototype(const DetailPatch& patch, size_t layer, int renderMode) const
{
    const size_t index = patch.layerIndices[layer];
    // A layer left behind by a shorter prototype list names nothing and is skipped by both passes.
    if (index >= m_DetailPrototypes.size())
        return nullptr;
    const DetailPrototype& prototype = m_DetailPrototypes[index];
    const size_t vertices = prototype.vertices.size();
    // An empty prototype would make CellInstances divide by zero.
    if (prototype.renderMode != renderMode || vertices == 0 || vertices > kMaxDetailPatchVertices)
        return nullptr;
    // Billboards expand from the four corners of a quad; other shapes have no corners to give.
    if (renderMode == kDetailBillboard && vertices != kBillboardCorners)
        return nullptr;
    return &prototype;
}

// Sizes the arrays for FillPatchMesh without placing anything. The running vertexCount is also the
// input to the cap, so layers and cells that come first take the room and later ones get what is
// left. Both passes must therefore walk layers, rows and columns in the same order.
void DetailDatabase::CountPatchGeometry(const DetailPatch& patch, int renderMode, float density, int& vertexCount,
                                        int& indexCount) const
{
    // The same per-cell rule as the build pass, so the two always agree on what fits.
    const int s = m_PatchSamples;
    vertexCount = indexCount = 0;
    for (size_t l = 0; l < patch.layerIndices.size(); ++l)
    {
        const DetailPrototype* prototype = LayerPrototype(patch, l, renderMode);
        if (!prototype)
            continue;
        const int pv = static_cast<int>(prototype->vertices.size());
        const int pi = static_cast<int>(prototype->triangles.size());
        // Layers lie one after another, each with s * s counts: at 16 samples, layer 2 starts at
        // 512.
        const uint8_t* counts = &patch.numberOfObjects[l * s * s];
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                if (const int c = counts[y * s + x])
                {
                    const int n = CellInstances(c, vertexCount, pv, density, x, y);
                    vertexCount += n * pv;
                    indexCount += n * pi;
                }
    }
}

// Counts first, and creates a mesh only when there is something to put in it. The patch
// coordinates must lie inside the grid; they are not checked here. The caller owns the returned
// mesh.
Mesh* DetailDatabase::BuildPatchMesh(int patchX, int patchY, const Vector3f& terrainSize, int renderMode, float density)
{
    int vertexCount = 0, indexCount = 0;
    CountPatchGeometry(m_Patches[static_cast<size_t>(patchX + patchY * m_PatchCount)], renderMode, density, vertexCount,
                       indexCount);
    // Prototypes with vertices but no triangles give a vertex count without indices, and there is
    // nothing to draw then.
    if (vertexCount == 0 || indexCount == 0)
        return nullptr;
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->ResetToDefaults();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kDetailMeshHideFlags);
    FillPatchMesh(*mesh, patchX, patchY, terrainSize, renderMode, density, vertexCount, indexCount);
    return mesh;
}

// Places each instance into temporary arrays and hands them to the mesh in one go at the end.
// Positions are in the terrain's own space, so moving the terrain does not call for a rebuild. The
// two counts must come from CountPatchGeometry with the same patch, mode and density.
void DetailDatabase::FillPatchMesh(Mesh& mesh, int patchX, int patchY, const Vector3f& terrainSize, int renderMode,
                                   float density, int vertexCount, int indexCount)
{
    const DetailPatch& patch = m_Patches[static_cast<size_t>(patchX + patchY * m_PatchCount)];
    const Heightmap& heightmap = m_Owner.GetHeightmap();
    // r is the number of detail cells along one side of the whole terrain.
    const int s = m_PatchSamples, p = m_PatchCount, r = p * s;
    const bool billboards = renderMode == kDetailBillboard;
    std::vector<Vector3f> positions(static_cast<size_t>(vertexCount)), normals(static_cast<size_t>(vertexCount));
    std::vector<Vector2f> uv0(static_cast<size_t>(vertexCount)), uv1(static_cast<size_t>(vertexCount));
    std::vector<ColorRGBA32> colors(static_cast<size_t>(vertexCount));
    std::vector<Vector4f> tangents(billboards ? static_cast<size_t>(vertexCount) : 0);
    std::vector<uint16_t> indices(static_cast<size_t>(indexCount));
    int v = 0, i = 0;
    // Tallest height and widest half width among the billboards written, needed only to enlarge
    // the bounds at the end.
    float hb = 0, wb = 0;
    for (size_t l = 0; l < patch.layerIndices.size(); ++l)
    {
        const DetailPrototype* prototype = LayerPrototype(patch, l, renderMode);
        if (!prototype)
            continue;
        const DetailPrototype& proto = *prototype;
        const int pv = static_cast<int>(proto.vertices.size());
        const int pi = static_cast<int>(proto.triangles.size());
        const uint8_t* counts = &patch.numberOfObjects[l * s * s];
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
            {
                const int c = counts[y * s + x];
                if (c == 0)
                    continue;
                // Numbers the cells of a patch across all its layers: with s = 16, cell (3, 2) of
                // layer 1 is 3 + 16 * (2 + 16) = 291. Reseeding from it makes each cell
                // independent of the others, so another count or density only adds or removes
                // instances at the end of a cell's sequence and the remaining ones keep their
                // places.
                const uint32_t cellIndex = static_cast<uint32_t>(x + s * (y + s * static_cast<int>(l)));
                m_Random.SetSeed(cellIndex + 1013u * static_cast<uint32_t>(p * patchX + patchY));
                // v takes the part that vertexCount plays in the count pass, so both get the same
                // n.
                const int n = CellInstances(c, v, pv, density, x, y);
                for (int k = 0; k < n; ++k)
                {
                    // Never past what the count pass sized.
                    if (v + pv > vertexCount || i + pi > indexCount)
                        break;
                    // The order of draws is part of the result: two for the position, then one
                    // more for the angle when the instance is a mesh. An added or swapped draw
                    // would move existing details.
                    const float r1 = m_Random.GetPlacementFloat(), r2 = m_Random.GetPlacementFloat();
                    // Position as a fraction of the terrain: patch, then cell, then a random
                    // offset inside the cell. With p = 4, s = 8, patchX = 1, x = 2 and r1 = 0.5 it
                    // is 0.25 + 0.0625 + 0.015625 = 0.328125.
                    const float nx = static_cast<float>(patchX) / p + static_cast<float>(x) / r + r1 * (1.0f / r);
                    const float nz = static_cast<float>(patchY) / p + static_cast<float>(y) / r + r2 * (1.0f / r);
                    const Vector3f base(terrainSize.x * nx, heightmap.GetInterpolatedHeight(nx, nz),
                                        terrainSize.z * nz);
                    // Maps a noise value of -0.69 to 0 and 0.793 to 1. The same t drives colour
                    // and size, so at 1 an instance is both at its healthy colour and at its
                    // largest.
                    const float t =
                        (PerlinNoise(base.x * proto.noiseSpread, base.z * proto.noiseSpread) + 0.69f) / 1.483f;
                    const ColorRGBAf& h = proto.healthyColor;
                    const ColorRGBAf& d = proto.dryColor;
                    const ColorRGBA32 tint(ColorByte(h.r * t + d.r * (1 - t)), ColorByte(h.g * t + d.g * (1 - t)),
                                           ColorByte(h.b * t + d.b * (1 - t)), ColorByte(h.a * t + d.a * (1 - t)));
                    const Vector3f terrainNormal = heightmap.GetInterpolatedNormal(nx, nz);
                    if (billboards)
                    {
                        // With heights 1 to 2 and t = 0.25 the height is 1.25; the same widths
                        // give a half width of 0.625.
                        const float height = proto.minHeight + (proto.maxHeight - proto.minHeight) * t;
                        const float halfWidth = 0.5f * proto.minWidth + 0.5f * (proto.maxWidth - proto.minWidth) * t;
                        hb = std::max(hb, height);
                        wb = std::max(wb, halfWidth);
                        const float corners[kBillboardCorners][2] = {
                            {-halfWidth, 0}, {-halfWidth, height}, {halfWidth, height}, {halfWidth, 0}};
                        for (int q = 0; q < pv; ++q)
                        {
                            // All four vertices sit on the base point and the corner offset
                            // travels in the tangent, because the quad can only be turned to the
                            // camera at draw time.
                            positions[static_cast<size_t>(v + q)] = base;
                            normals[static_cast<size_t>(v + q)] = terrainNormal;
                            tangents[static_cast<size_t>(v + q)] = Vector4f(corners[q][0], corners[q][1], 0, 0);
                        }
                    }
                    else
                    {
                        // A random turn about the vertical axis; the quaternion takes half the
                        // angle, so a quarter turn gives y and w of about 0.707.
                        const float angle = m_Random.GetPlacementFloat() * 6.2831850f;
                        const Quaternionf rotation(0, std::sin(angle / 2), 0, std::cos(angle / 2));
                        const float width = proto.minWidth * (1 - t) + proto.maxWidth * t;
                        const float height = proto.minHeight * (1 - t) + proto.maxHeight * t;
                        const Vector3f scale(width, height, width);
                        for (int q = 0; q < pv; ++q)
                        {
                            const size_t at = static_cast<size_t>(v + q);
                            // Width scales both x and z, so the footprint keeps its proportions.
                            positions[at] = base + RotateVectorByQuat(rotation, Scale(proto.vertices[q], scale));
                            if (renderMode == kDetailWavingMesh)
                                normals[at] = terrainNormal;
                            else // a quad has no normals of its own: it faces up
                                normals[at] = RotateVectorByQuat(rotation, static_cast<size_t>(q) < proto.normals.size()
                                                                               ? proto.normals[q]
                                                                               : Vector3f(0, 1, 0));
                        }
                    }
                    for (int q = 0; q < pv; ++q)
                    {
                        const size_t at = static_cast<size_t>(v + q);
                        uv0[at] = proto.uvs[static_cast<size_t>(q)];
                        // All vertices of an instance share one terrain-wide coordinate, that of
                        // its base point.
                        uv1[at] = Vector2f(nx, nz);
                        colors[at] = ModulateColors32(proto.colors[static_cast<size_t>(q)], tint);
                    }
                    // Shifts the prototype's indices to this instance's first vertex: for the
                    // third instance of a quad v is 8, so index 2 becomes 10. The vertex limit of
                    // 50000 keeps the sum within 16 bits.
                    for (int q = 0; q < pi; ++q)
                        indices[static_cast<size_t>(i + q)] = static_cast<uint16_t>(proto.triangles[q] + v);
                    v += pv;
                    i += pi;
                }
            }
    }
    mesh.Clear(true);
    uint32_t channels = kVertexChannelMaskVertex | kVertexChannelMaskNormal | kVertexChannelMaskColor |
                        kVertexChannelMaskTexCoord0 | kVertexChannelMaskTexCoord1;
    if (billboards)
        channels |= kVertexChannelMaskTangent;
    // The written totals are used, not the requested ones, so a fill that stopped early leaves no
    // unused vertices in the mesh.
    const uint32_t written = static_cast<uint32_t>(v);
    mesh.ResizeVertices(written, channels);
    mesh.SetVertices(positions.data(), written);
    mesh.SetNormals(normals.data(), written);
    mesh.SetColors32(colors.data(), written);
    mesh.SetUv(0, uv0.data(), written);
    mesh.SetUv(1, uv1.data(), written);
    if (billboards)
        mesh.SetTangents(tangents.data(), written);
    mesh.SetTriangles(indices.data(), static_cast<uint32_t>(i), 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
    mesh.SetChannelsDirty(mesh.GetAvailableChannels(), true);
    mesh.RecalculateBounds();
    if (billboards)
    {
        // Every billboard expands upwards from its base point: the top rises by the tallest, both
        // sides widen by the widest.
        AABB bounds = mesh.GetLocalAABB();
        // The sideways margin is the larger of half width and height, since a quad whose up axis
        // tilts with the camera can reach sideways by its height. With hb = 2 and wb = 0.5 the
        // centre rises by 1 and the extents grow by (2, 1, 2). This must follow RecalculateBounds,
        // which sees only the base points.
        const float e = std::max(wb, hb);
        bounds.m_Center.y += hb / 2;
        bounds.m_Extent += Vector3f(e, hb / 2, e);
        mesh.SetBounds(bounds);
    }
}
