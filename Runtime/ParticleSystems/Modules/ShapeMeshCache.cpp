/*
 * Flattens the first submesh of a mesh into plain vertex and triangle arrays, then draws random
 * surface points from them in proportion to area. Rebuild turns a list or strip into index
 * triples, copies the vertices, and measures and sorts the triangles; SampleSurface walks the
 * running sum of areas and blends the three corners of the triangle it lands on. Sampling reads
 * the first triangle without a test, so IsUsable must hold before it is called.
 */
#include "Runtime/ParticleSystems/Modules/ShapeMeshCache.h"

#include <algorithm>

#include "Runtime/Foundation/Math/Rand.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Geometry/TriangleStrips.h"

namespace
{
// Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128. Values above 1 leave early because
// they would not fit the byte; negative ones and NaN come out of the max as 0.
uint8_t ChannelFromFloat(float c)
{
    if (c > 1.0f)
        return 255;
    return static_cast<uint8_t>(std::max(0.0f, c) * 255.0f + 0.5f);
}
} // namespace

void ShapeMeshCache::Clear()
{
    m_Vertices.clear();
    m_Triangles.clear();
    m_TotalArea = 0.0f;
}

bool ShapeMeshCache::Rebuild(const Mesh* mesh)
{
    if (!mesh || mesh->GetSubMeshCount() == 0)
    {
        Clear();
        // A mesh without submeshes counts as success with an empty cache, so the caller keeps its
        // pointer; a null mesh does not.
        return mesh != nullptr;
    }
    const SubMesh& submesh = mesh->GetSubMesh(0);
    if (submesh.topology != kTopologyTriangles && submesh.topology != kTopologyTriangleStrip)
        return false;
    const uint16_t* indices = mesh->GetSubMeshIndexData(0);
    std::vector<uint16_t> list;
    // Whole triangles only: 8 indices give 6, and the last two are dropped.
    if (indices && submesh.topology == kTopologyTriangles)
        list.assign(indices, indices + submesh.indexCount / 3 * 3);
    else if (indices)
    {
        // Counted first, because the writer fills a raw pointer and the list must already have its
        // final size.
        list.resize(size_t(3 * CountStripTriangles16(indices, int(submesh.indexCount))));
        WriteStripTriangles16(indices, int(submesh.indexCount), list.data());
    }

    const VertexData& data = mesh->GetVertexData();
    const uint32_t vertexCount = mesh->GetVertexCount();
    Clear();
    if (data.HasChannel(kVertexChannelVertex))
    {
        StrideIterator<Vector3f> positions = data.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
        StrideIterator<Vector3f> normals;
        StrideIterator<ColorRGBA32> colors;
        if (data.HasChannel(kVertexChannelNormal))
            normals = data.MakeStrideIterator<Vector3f>(kVertexChannelNormal);
        if (data.HasChannel(kVertexChannelColor))
            colors = data.MakeStrideIterator<ColorRGBA32>(kVertexChannelColor);
        m_Vertices.resize(vertexCount);
        for (uint32_t v = 0; v < vertexCount; ++v)
        {
            MeshShapeVertex& vertex = m_Vertices[v];
            vertex.position = positions[int(v)];
            vertex.normal = normals.IsNull() ? Vector3f(0.0f, 0.0f, 0.0f) : normals[int(v)];
            vertex.color = colors.IsNull() ? ColorRGBA32(255, 255, 255, 255) : colors[int(v)];
        }
    }
    // Without a position channel this is 0, so the loop below skips every triangle and the cache
    // ends up unusable.
    const uint32_t usable = static_cast<uint32_t>(m_Vertices.size());
    for (size_t i = 0; i + 2 < list.size(); i += 3)
    {
        // An index past the vertices would read beyond the cache.
        if (list[i] >= usable || list[i + 1] >= usable || list[i + 2] >= usable)
            continue;
        MeshShapeTriangle triangle;
        triangle.index[0] = list[i];
        triangle.index[1] = list[i + 1];
        triangle.index[2] = list[i + 2];
        const Vector3f& a = m_Vertices[triangle.index[0]].position;
        const Vector3f& b = m_Vertices[triangle.index[1]].position;
        const Vector3f& c = m_Vertices[triangle.index[2]].position;
        triangle.area = 0.5f * Magnitude(Cross(b - a, c - a));
        m_TotalArea += triangle.area;
        m_Triangles.push_back(triangle);
    }
    // Large triangles first lets the walk in SampleSurface stop early. Stable, so equal areas keep
    // mesh order and a given seed picks the same triangle.
    std::stable_sort(m_Triangles.begin(), m_Triangles.end(),
                     [](const MeshShapeTriangle& l, const MeshShapeTriangle& r) { return l.area > r.area; });
    return true;
}

void ShapeMeshCache::SampleSurface(Rand& random, bool onEdge, Vector3f& position, Vector3f& normal,
                                   ColorRGBA32& color) const
{
    // With areas 6, 3 and 1 and a draw of 0.25, the target is 7.5: the sum passes it at 9, on the
    // second triangle.
    const float target = (1.0f - random.GetFloat()) * m_TotalArea;
    // The fallback when the sum never reaches the target: the total was added up in mesh order,
    // the walk goes in sorted order, and the two can round differently.
    const MeshShapeTriangle* picked = &m_Triangles.front();
    float sum = 0.0f;
    for (const MeshShapeTriangle& triangle : m_Triangles)
    {
        sum += triangle.area;
        if (sum >= target)
        {
            picked = &triangle;
            break;
        }
    }
    const float u2 = random.GetFloat();
    const float u3 = random.GetFloat();
    float a = u3, b = u2;
    // Folds the far half of the unit square back onto the triangle, so no draw is rejected and the
    // count stays fixed: 0.7 and 0.6 become b = 0.3, a = 0.4, leaving 0.3 for the third corner.
    if (u2 + u3 > 1.0f)
    {
        a = 1.0f - u3;
        b = 1.0f - u2;
    }
    float weight[3] = {b, a, 1.0f - a - b};
    if (onEdge)
    {
        // Low bit 1: the edge of the first and third corners; 0: the second and third.
        const int opposite = (random.Get() & 1u) ? 1 : 0;
        const int other = opposite == 1 ? 0 : 1;
        // The dropped corner's weight is shared equally, so the sum stays 1: (0.3, 0.4, 0.3)
        // without the second corner becomes (0.5, 0, 0.5).
        weight[other] += 0.5f * weight[opposite];
        weight[2] += 0.5f * weight[opposite];
        weight[opposite] = 0.0f;
    }
    position = Vector3f(0.0f, 0.0f, 0.0f);
    normal = Vector3f(0.0f, 0.0f, 0.0f);
    float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 0; k < 3; ++k)
    {
        const MeshShapeVertex& vertex = m_Vertices[picked->index[k]];
        position += vertex.position * weight[k];
        // The blended normal is not of unit length; the shape module normalises it when it applies
        // the direction.
        normal += vertex.normal * weight[k];
        rgba[0] += weight[k] * (vertex.color.r / 255.0f);
        rgba[1] += weight[k] * (vertex.color.g / 255.0f);
        rgba[2] += weight[k] * (vertex.color.b / 255.0f);
        rgba[3] += weight[k] * (vertex.color.a / 255.0f);
    }
    color = ColorRGBA32(ChannelFromFloat(rgba[0]), ChannelFromFloat(rgba[1]), ChannelFromFloat(rgba[2]),
                        ChannelFromFloat(rgba[3]));
}
