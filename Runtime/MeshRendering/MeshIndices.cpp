// A mesh's index buffer and submeshes: setting one submesh's indices, the submesh count, reading
// indices back, and clearing the mesh.
#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"

// Counts the whole 16-bit indices that lie inside the buffer, at most indexCount. With 10 bytes,
// firstByte 4 and indexCount 5, the answer is (10 - 4) / 2 = 3. The early return keeps the
// unsigned subtraction from wrapping.
uint32_t Mesh::GetClampedIndexCount(int i) const
{
    const SubMesh& submesh = m_SubMeshes[i];
    if (submesh.firstByte >= m_IndexBuffer.size())
        return 0;
    return std::min<uint32_t>(submesh.indexCount,
                              static_cast<uint32_t>((m_IndexBuffer.size() - submesh.firstByte) / 2));
}

// The checks all run before the first write, so a rejected call leaves the index buffer and the
// submeshes unchanged.
bool Mesh::SetTriangles(const void* indices, uint32_t count, int submesh, int topology, uint32_t flags)
{
    WaitOnCPUFence();
    const bool onlySize = (flags & kOnlySizeIndices) != 0;
    const bool sixteenBit = (flags & kIndices16Bit) != 0;
    if (!indices && count != 0 && !onlySize)
    {
        NORVO_ERROR("failed setting triangles. triangles is NULL");
        return false;
    }
    if (submesh < 0 || submesh >= GetSubMeshCount())
    {
        NORVO_ERROR("Failed setting triangles. Submesh index is out of bounds.");
        return false;
    }
    if (topology == kTopologyTriangles && count % 3 != 0)
    {
        NORVO_ERROR("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    // The flag describes only the caller's array; the mesh stores 16-bit indices either way.
    auto indexAt = [&](uint32_t i) -> uint32_t
    { return sixteenBit ? static_cast<const uint16_t*>(indices)[i] : static_cast<const uint32_t*>(indices)[i]; };
    if (!onlySize)
        for (uint32_t i = 0; i < count; ++i)
            if (indexAt(i) >= GetVertexCount())
            {
                NORVO_ERROR("Failed setting triangles. Some indices are referencing out of bounds vertices.");
                return false;
            }

    // The submesh's range grows or shrinks in place; what lies behind it moves.
    SubMesh& target = m_SubMeshes[submesh];
    // Clamped so that the iterators built from it stay inside the buffer, even when firstByte lies
    // past the end.
    const size_t first = std::min<size_t>(target.firstByte, m_IndexBuffer.size());
    // Read before indexCount is overwritten below, because the old length decides what moves.
    // Going from 6 indices to 3 gives 12 old and 6 new bytes, so 6 bytes are erased and later
    // submeshes slide down.
    const size_t oldBytes = 2 * size_t(GetClampedIndexCount(submesh));
    const size_t newBytes = 2 * size_t(count);
    if (newBytes > oldBytes)
        m_IndexBuffer.insert(m_IndexBuffer.begin() + first + oldBytes, newBytes - oldBytes, 0);
    else
        m_IndexBuffer.erase(m_IndexBuffer.begin() + first + newBytes, m_IndexBuffer.begin() + first + oldBytes);
    target.firstByte = static_cast<uint32_t>(first);
    target.indexCount = count;
    target.topology = topology;
    // Each later submesh starts where the one before it ends, so the loop must run in ascending
    // order. A submesh at byte 0 with 3 indices puts the next one at byte 6.
    for (int i = submesh + 1; i < GetSubMeshCount(); ++i)
        m_SubMeshes[i].firstByte = m_SubMeshes[i - 1].firstByte + 2 * m_SubMeshes[i - 1].indexCount;
    if (!onlySize)
    {
        // Taken only after the insert or erase, since an insert can reallocate the buffer.
        uint16_t* destination = reinterpret_cast<uint16_t*>(m_IndexBuffer.data() + first);
        for (uint32_t i = 0; i < count; ++i)
            destination[i] = static_cast<uint16_t>(indexAt(i));
    }

    // Without a scan the submesh claims the mesh's whole vertex range and its current bounds,
    // which is wider than needed but requires no look at the indices.
    if (flags & kDontScanIndices)
    {
        target.firstVertex = 0;
        target.vertexCount = GetVertexCount();
        target.localAABB = m_LocalAABB;
    }
    else
    {
        UpdateSubMeshVertexRange(submesh);
        if (!(flags & kDontRecalculateBounds))
        {
            RecalculateSubmeshBounds(submesh);
            // Sent after the recalculation, so a user that reads the submesh bounds in response
            // finds the new ones.
            SendUserMessage(Messages::kDidModifyMeshBounds);
            NotifyIntermediateUsers(kIntermediateBoundsChanged);
        }
    }
    if (flags & kMarkCollisionDirty)
        m_CollisionDataDirty = true;
    SetChannelsDirty(0, true);
    return true;
}

void Mesh::SetSubMeshCount(int count, bool recompute)
{
    WaitOnCPUFence();
    if (count < 0)
    {
        NORVO_ERROR("subMeshCount can't be set to negative value");
        return;
    }
    if (count == 0)
    {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
        return;
    }
    if (count < GetSubMeshCount())
    {
        // Cuts the buffer where the first dropped submesh begins, which relies on submeshes lying
        // in ascending order. The min keeps resize from growing the buffer.
        m_IndexBuffer.resize(std::min<size_t>(m_SubMeshes[count].firstByte, m_IndexBuffer.size()));
        m_SubMeshes.resize(count);
        return;
    }
    if (count == GetSubMeshCount())
        return;
    // New submeshes are empty and start at the end of the buffer, so filling one later inserts its
    // indices behind the existing ones.
    SubMesh appended;
    appended.firstByte = static_cast<uint32_t>(m_IndexBuffer.size());
    m_SubMeshes.resize(count, appended);
    if (recompute)
        RecalculateBounds();
}

void Mesh::GetIndices(IndexArray& indices, int submesh) const
{
    // Cleared first, so a bad submesh index leaves the caller with an empty array rather than old
    // contents.
    indices.clear();
    if (submesh < 0 || submesh >= GetSubMeshCount())
    {
        NORVO_ERROR("Failed getting indices. Submesh index is out of bounds.");
        return;
    }
    const uint16_t* data = GetSubMeshIndexData(submesh);
    if (data)
        indices.assign(data, data + GetClampedIndexCount(submesh));
}

// Leaves one empty submesh, not none, so submesh 0 can be set again straight away.
void Mesh::Clear(bool keepLayout)
{
    WaitOnCPUFence();
    // Read before the vertex data is emptied, because the channels that held data are the ones
    // marked dirty at the end.
    const uint32_t oldChannels = GetAvailableChannels();
    m_SubMeshes.assign(1, SubMesh());
    m_Shapes.Clear();
    m_IndexBuffer.clear();
    if (GetVertexCount() != 0)
    {
        if (keepLayout)
            ResizeVertices(0, oldChannels);
        else
        {
            VertexData empty;
            m_VertexData.Swap(empty);
        }
    }
    m_Skin.clear();
    ClearSkinCache();
    SetChannelsDirty(oldChannels, true);
}
