// A mesh's bounds, its submeshes' bounds and vertex ranges, and recalculated normals.
#include <algorithm>

#include "Runtime/Foundation/Math/MinMaxAABB.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"

namespace
{
// Centre and extent of the box; zero for a box that took no point.
AABB BoundsOf(const MinMaxAABB& box, bool empty)
{
    if (empty)
        return AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    // Corners at 1 and 5 on an axis give centre 3 and extent 2: the extent is half the size.
    return AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}
} // namespace

// Replaces the whole-mesh box only; the submesh boxes keep their values. SetVertices with a
// different count recalculates and overwrites what is set here.
void Mesh::SetBounds(const AABB& box)
{
    m_LocalAABB = box;
    SendUserMessage(Messages::kDidModifyMeshBounds);
    NotifyIntermediateUsers(kIntermediateBoundsChanged);
}

// The mesh box takes in every vertex, whether an index names it or not. Users are told once, after
// the submesh boxes are final too.
void Mesh::RecalculateBounds()
{
    const uint32_t count = GetVertexCount();
    StrideIterator<Vector3f> positions = m_VertexData.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    MinMaxAABB box;
    const bool empty = count == 0 || positions.IsNull();
    for (uint32_t v = 0; !empty && v < count; ++v)
        box.Encapsulate(positions[v]);
    // Each blend shape offset is added in full to its base vertex, so a vertex at x = 1 with an
    // offset of 2 stretches the box to 3. Offsets for vertices past the last one are skipped.
    for (const BlendShapeVertex& offset : m_Shapes.vertices)
        if (!empty && offset.index < count)
            box.Encapsulate(positions[offset.index] + offset.vertex);
    m_LocalAABB = BoundsOf(box, empty);
    for (int i = 0; i < GetSubMeshCount(); ++i)
        RecalculateSubmeshBounds(i);
    SendUserMessage(Messages::kDidModifyMeshBounds);
    NotifyIntermediateUsers(kIntermediateBoundsChanged);
}

// Tells no user; RecalculateBounds does so after its loop. A submesh without index data, or whose
// indices all lie past the last vertex, gets the zero box.
void Mesh::RecalculateSubmeshBounds(int i)
{
    const uint16_t* indices = GetSubMeshIndexData(i);
    const uint32_t indexCount = indices ? GetClampedIndexCount(i) : 0;
    StrideIterator<Vector3f> positions = m_VertexData.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    MinMaxAABB box;
    bool empty = true;
    for (uint32_t k = 0; k < indexCount && !positions.IsNull(); ++k)
        if (indices[k] < GetVertexCount())
        {
            box.Encapsulate(positions[indices[k]]);
            empty = false;
        }
    m_SubMeshes[i].localAABB = BoundsOf(box, empty);
}

// Records the inclusive span from the lowest to the highest index: 4, 9 and 6 give first vertex 4
// and count 6. DrawVBOSubMesh passes this span on.
void Mesh::UpdateSubMeshVertexRange(int i)
{
    const uint16_t* indices = GetSubMeshIndexData(i);
    const uint32_t indexCount = indices ? GetClampedIndexCount(i) : 0;
    SubMesh& submesh = m_SubMeshes[i];
    // For an empty range minmax_element returns the end pointer, which must not be read.
    if (indexCount == 0)
    {
        submesh.firstVertex = 0;
        submesh.vertexCount = 0;
        return;
    }
    const auto range = std::minmax_element(indices, indices + indexCount);
    submesh.firstVertex = *range.first;
    submesh.vertexCount = *range.second - *range.first + 1u;
}

// Adds each triangle's cross product to its three corners, then scales the sums to length one.
// Triangles that share a vertex are smoothed together, while separate vertices at one position
// keep separate normals.
void Mesh::RecalculateNormals()
{
    WaitOnCPUFence();
    if (m_StreamCompression != 0 || !HasVertexMemory())
        return;
    const uint32_t count = GetVertexCount();
    if (count != 0)
    {
        if (!m_VertexData.HasChannel(kVertexChannelNormal))
            ResizeVertices(count, GetAvailableChannels() | kVertexChannelMaskNormal);
        // A layout too large to hold the normals is refused and leaves the mesh without them.
        if (!m_VertexData.HasChannel(kVertexChannelNormal) || !m_VertexData.GetDataPtr())
            return;
        StrideIterator<Vector3f> positions = m_VertexData.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
        StrideIterator<Vector3f> normals = m_VertexData.MakeStrideIterator<Vector3f>(kVertexChannelNormal);
        IndexArray triangles;
        GetTriangles(triangles);
        for (uint32_t v = 0; v < count; ++v)
            normals[v] = Vector3f(0, 0, 0);
        // Leftover indices that form no whole triangle are ignored: 7 indices give 2 triangles.
        for (size_t t = 0; t + 2 < triangles.size() && !positions.IsNull(); t += 3)
        {
            const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
            if (a >= count || b >= count || c >= count)
                continue;
            // Not normalised: larger triangles weigh more.
            const Vector3f face = Cross(positions[b] - positions[a], positions[c] - positions[a]);
            normals[a] = normals[a] + face;
            normals[b] = normals[b] + face;
            normals[c] = normals[c] + face;
        }
        // A vertex that no triangle uses, or whose faces cancel out, keeps a zero normal, since it
        // has no length to divide by.
        for (uint32_t v = 0; v < count; ++v)
            if (SqrMagnitude(normals[v]) != 0.0f)
                normals[v] = Normalize(normals[v]);
    }
    m_VerticesDirty = true;
    SendUserMessage(Messages::kDidModifyMesh);
}
