/*
 * Turns one patch of a heightmap into vertex and index data and uploads both to the patch's
 * buffer. BuildPatchVertices samples a 17 x 17 grid at the spacing of the level and derives the
 * normals through HeightAcrossBorders, which steps into linked terrains so that shading continues
 * over a border. BuildPatchIndices uploads the cached strip for an edge mask and can run on its
 * own when only the mask has changed. Both record their counts in the draw parameters.
 */
#include "Runtime/TerrainSystem/PatchMeshBuilder.h"

#include <cmath>
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/MeshRendering/VertexChannels.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Runtime/TerrainSystem/PatchIndices.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainQuadTree.h"

namespace
{
struct PatchVertex
{
    Vector3f position;
    Vector3f normal;
    Vector2f uv;
};
// The offsets 0, 12 and 24 and the stride in PatchLayout count on this: three, three and two
// floats of four bytes, without padding.
static_assert(sizeof(PatchVertex) == 32, "patch vertices are packed floats");

const Heightmap* NeighbourHeightmap(const TerrainQuadTree* tree, TerrainQuadTree::Direction direction,
                                    const TerrainQuadTree*& next)
{
    // next is set even when the neighbour has no heightmap, so callers take it over only together
    // with a non-null result.
    next = tree ? tree->GetNeighbor(direction) : nullptr;
    TerrainData* data = next ? next->GetTerrainData() : nullptr;
    return data ? &data->GetHeightmap() : nullptr;
}

VertexBufferData PatchLayout()
{
    VertexBufferData layout = {};
    layout.channels[kVertexChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    layout.channels[kVertexChannelNormal] = {0, 12, kChannelFormatFloat, 3};
    layout.channels[kVertexChannelTexCoord0] = {0, 24, kChannelFormatFloat, 2};
    // The lightmap coordinates are the splat coordinates: the same bytes.
    layout.channels[kVertexChannelTexCoord1] = {0, 24, kChannelFormatFloat, 2};
    layout.streams[0].channelMask =
        kVertexChannelMaskVertex | kVertexChannelMaskNormal | kVertexChannelMaskTexCoord0 | kVertexChannelMaskTexCoord1;
    layout.streams[0].stride = sizeof(PatchVertex);
    layout.vertexCount = kPatchVertexCount;
    return layout;
}
} // namespace

float HeightAcrossBorders(const Heightmap& heightmap, int x, int z, const TerrainQuadTree& quadTree)
{
    const Heightmap* current = &heightmap;
    const TerrainQuadTree* tree = &quadTree;
    const TerrainQuadTree* next = nullptr;
    // Linked terrains share their border column, hence the width less one: with widths of 33, x =
    // -1 becomes 31 in the left terrain, whose column 32 is column 0 here. Without a neighbour x
    // goes on to GetHeight unchanged.
    if (x < 0)
        if (const Heightmap* left = NeighbourHeightmap(tree, TerrainQuadTree::kLeft, next))
            x += left->GetWidth() - 1, current = left, tree = next;
    // The shift uses the width of the terrain being left, so it has to happen before current
    // changes. With a width of 33, x = 33 becomes 1.
    if (x >= current->GetWidth())
        if (const Heightmap* right = NeighbourHeightmap(tree, TerrainQuadTree::kRight, next))
            x -= current->GetWidth() - 1, current = right, tree = next;
    // The z steps start from the terrain that the x steps reached, so a sample beyond a corner
    // goes sideways first and then on to the diagonal terrain.
    if (z < 0)
        if (const Heightmap* bottom = NeighbourHeightmap(tree, TerrainQuadTree::kBottom, next))
            z += bottom->GetDepth() - 1, current = bottom, tree = next;
    if (z >= current->GetDepth())
        if (const Heightmap* top = NeighbourHeightmap(tree, TerrainQuadTree::kTop, next))
            z -= current->GetDepth() - 1, current = top, tree = next;
    return current->GetHeight(x, z);
}

void BuildPatchVertices(const Heightmap& heightmap, VBO& buffer, PatchDrawParameters& drawParameters, int x, int y,
                        int level, const TerrainQuadTree& quadTree)
{
    const Vector3f scale = heightmap.GetScale();
    const float lastX = static_cast<float>(heightmap.GetWidth() - 1);
    const float lastZ = static_cast<float>(heightmap.GetDepth() - 1);
    auto h = [&](int sx, int sz) { return HeightAcrossBorders(heightmap, sx, sz, quadTree); };
    std::vector<PatchVertex> vertices(kPatchVertexCount);
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 16; ++j)
        {
            // Column 16 of a patch is column 0 of the next one: at level 1, x = 0 with i = 16 and
            // x = 1 with i = 0 both give sample 32.
            const int sx = (x * 16 + i) << level, sz = (y * 16 + j) << level;
            PatchVertex& v = vertices[static_cast<size_t>(i * 17 + j)];
            v.position = Vector3f(sx * scale.x, heightmap.GetHeight(sx, sz), sz * scale.z);
            v.uv = Vector2f(sx / lastX, sz / lastZ);
            // The heightmap's Sobel normal, its samples read across the linked borders.
            const float dx = (h(sx + 1, sz - 1) + 2 * h(sx + 1, sz) + h(sx + 1, sz + 1) - h(sx - 1, sz - 1) -
                              2 * h(sx - 1, sz) - h(sx - 1, sz + 1)) /
                             scale.x;
            // The offsets are one sample wide at every level, so a vertex shared by patches of
            // different levels gets the same normal in both.
            const float dz = (h(sx - 1, sz + 1) + 2 * h(sx, sz + 1) + h(sx + 1, sz + 1) - h(sx - 1, sz - 1) -
                              2 * h(sx, sz - 1) - h(sx + 1, sz - 1)) /
                             scale.z;
            // The 8 is the weight sum 4 of one side times the two samples between the sides. A
            // slope of 1 along X gives dx = 8 and so (-8, 8, 0), a normal tilted by 45 degrees.
            const Vector3f n(-dx, 8, -dz);
            const float length = Magnitude(n);
            v.normal = length != 0 ? n / length : n;
        }
    VertexBufferData layout = PatchLayout();
    layout.data = reinterpret_cast<const uint8_t*>(vertices.data());
    layout.dataSize = static_cast<int32_t>(vertices.size() * sizeof(PatchVertex));
    buffer.UploadVertices(layout);
    drawParameters.vertexCount = kPatchVertexCount;
}

void BuildPatchIndices(VBO& buffer, PatchDrawParameters& drawParameters, int edgeMask)
{
    int count = 0;
    // The indices belong to the strip cache and must not be freed here.
    const uint16_t* indices = GetPatchIndices(edgeMask & 15, count);
    IndexBufferData data = {indices, count, 0};
    buffer.UploadIndices(data);
    drawParameters.indexCount = static_cast<uint32_t>(count);
    drawParameters.topology = kPrimitiveTriangleStrip;
}
