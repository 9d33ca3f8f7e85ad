/*
 * Carries a mesh from construction and load to release, and derives data from its vertices,
 * indices and skin on request. Loaded data is checked by ValidateLoadedData, which drops or trims
 * what does not fit, and awakening then uploads it and takes an id. Triangle queries expand the
 * submesh topologies into plain index triples. Skin variants, the largest bone index and bone
 * bounds are computed on first use and kept until ClearSkinCache. Release waits for the device,
 * tells the users, and only then frees what they shared.
 */
#include "Runtime/MeshRendering/Mesh.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/MeshRendering/MeshIdPool.h"
#include "Runtime/Objects/Geometry/TriangleStrips.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Mesh)

namespace
{
// No graphics device reports compressed vertex formats here, so meshes keep float channels.
const bool kDeviceAcceptsCompressedVertexFormats = false;
// Corner arrays for bone bounds of blend-shape meshes stay on the stack below this size.
const size_t kStackCornerBytes = 2000;
} // namespace

// A new mesh has one submesh, and both dirty flags are set so that the first upload sends vertices
// and indices.
Mesh::Mesh(MemLabel label)
    : NamedObject(label), m_MeshCompression(0), m_StreamCompression(0), m_IsReadable(true), m_KeepVertices(false),
      m_KeepIndices(false), m_InternalMeshID(0), m_MeshUsageFlags(0), m_SubMeshes(1), m_RootBoneNameHash(0),
      m_MaxBoneIndex(-1), m_LocalAABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)), m_VerticesDirty(true),
      m_IndicesDirty(true), m_CollisionDataDirty(false), m_IsDynamic(false), m_IndicesDropped(false), m_Owner(0),
      m_VBO(nullptr), m_BufferChannels(0)
{
    // An empty list is a head linked to itself; the destructor's loops end on that condition.
    m_ObjectUsers.InitAsHead();
    m_IntermediateUsers.InitAsHead();
}

Mesh::~Mesh()
{
    // Runs while the user lists are still linked, because it sends them the deletion notices.
    ReleaseResources();
    // The nodes belong to the users; they are only detached.
    while (m_ObjectUsers.GetNext() != &m_ObjectUsers)
        m_ObjectUsers.GetNext()->RemoveFromList();
    while (m_IntermediateUsers.GetNext() != &m_IntermediateUsers)
        m_IntermediateUsers.GetNext()->RemoveFromList();
}

int Mesh::ReleaseResources()
{
    // The device may still be reading the vertices, so the wait comes before anything is told or
    // freed.
    WaitOnCPUFence();
    SendUserMessage(Messages::kDidModifyMeshDelete);
    NotifyIntermediateUsers(kIntermediateMeshDeleted);
    // The colliders that shared the collision meshes dropped their shapes on the message above.
    ReleaseCollisionData();
    if (m_VBO)
    {
        if (GetMeshDeviceServices().deleteVBO)
            GetMeshDeviceServices().deleteVBO(m_VBO);
        // The buffer pointer and, below, the id are reset once given back, so the destructor does
        // not release them again after an explicit call.
        m_VBO = nullptr;
        m_BufferChannels = 0;
    }
    if (m_InternalMeshID != 0)
        MeshIdPool::Get().Release(m_InternalMeshID);
    m_InternalMeshID = 0;
    return 0;
}

void Mesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const bool hasCollision = m_Collision.streams[kCollisionTriangle] || m_Collision.streams[kCollisionConvex] ||
                              m_Collision.meshes[kCollisionTriangle] || m_Collision.meshes[kCollisionConvex];
    // Collision data already present on an awake that is not a disk load may predate the current
    // vertices, so it is marked for cooking again.
    if (hasCollision && !(mode & kDidLoadFromDisk))
        m_CollisionDataDirty = true;
    // A threaded load's streams become kit meshes now, on the main thread.
    const int kLoadedOnThreadBit = kDidLoadThreaded & ~kDidLoadFromDisk;
    // With the disk bit masked out, an ordinary disk load does not pass this test.
    if (mode & kLoadedOnThreadBit)
        for (int kind = 0; kind < 2; ++kind)
            if (m_Collision.streams[kind])
                GetSharedCollisionMesh(kind);
    UploadMeshData(!m_IsReadable);
    // A mesh that awakes again keeps the id it already has.
    if (m_InternalMeshID == 0)
        m_InternalMeshID = MeshIdPool::Get().Take();
}

void Mesh::WaitOnCPUFence()
{
    if (!m_CPUFenceValid)
        return;
    if (GetMeshDeviceServices().waitOnCPUFence)
        GetMeshDeviceServices().waitOnCPUFence(m_CPUFence);
    // Each recorded fence is waited on once; later calls return at once until SetCPUFence records
    // another.
    m_CPUFenceValid = false;
}

uint32_t Mesh::ResizeVertices(uint32_t count, uint32_t channelMask)
{
    // Skinned and blend-shape meshes share one choice of stream layout, so adding the first skin
    // or shape can force a new layout even when count and channels stay the same.
    const VertexStreamsLayout& streams = ChooseVertexStreamsLayout(!m_Skin.empty() || !m_Shapes.vertices.empty());
    const VertexChannelsLayout& channels =
        ChooseVertexChannelsLayout(m_StreamCompression, kDeviceAcceptsCompressedVertexFormats);
    const uint32_t before = m_VertexData.GetChannelMask();
    if (count == m_VertexData.GetVertexCount() && channelMask == before &&
        m_VertexData.ConformsToStreamsLayout(streams) && m_VertexData.ConformsToChannelsLayout(channels))
        return 0;
    // A failed resize also answers 0 and leaves the skin and the dirty flag as they were.
    if (!m_VertexData.Resize(count, channelMask, streams, channels))
        return 0;
    // The skin stays parallel to the vertices, one influence per vertex; an empty skin stays
    // empty.
    if (!m_Skin.empty())
        m_Skin.resize(count, BoneInfluence());
    m_VerticesDirty = true;
    // Keeps only bits that were clear before: a mask going from 0011 to 0111 answers 0100.
    return m_VertexData.GetChannelMask() & ~before;
}

const uint16_t* Mesh::GetSubMeshIndexData(int i) const
{
    if (i < 0 || i >= GetSubMeshCount() || m_IndexBuffer.empty() || m_SubMeshes[i].firstByte >= m_IndexBuffer.size())
        return nullptr;
    // firstByte is an offset in bytes, not indices: 600 is the 300th index counted from 0.
    return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + m_SubMeshes[i].firstByte);
}

int Mesh::GetPrimitiveCount() const
{
    int count = 0;
    for (const SubMesh& submesh : m_SubMeshes)
        count += ::GetPrimitiveCount(static_cast<int>(submesh.indexCount), submesh.topology);
    return count;
}

// Appends without clearing, so GetTriangles can join all submeshes into one array by calling it in
// turn.
void Mesh::AppendTriangles(IndexArray& triangles, int i) const
{
    if (i < 0 || i >= GetSubMeshCount())
    {
        NORVO_ERROR("Failed getting triangles. Submesh index is out of bounds.");
        return;
    }
    const SubMesh& submesh = m_SubMeshes[i];
    const uint16_t* indices = GetSubMeshIndexData(i);
    if (!indices)
        return;
    // Never past the buffer, whatever the submesh claims.
    const uint32_t count = GetClampedIndexCount(i);
    switch (submesh.topology)
    {
    case kTopologyTriangles:
        // A trailing partial triangle is left out: 8 indices give 6.
        triangles.insert(triangles.end(), indices, indices + count / 3 * 3);
        break;
    case kTopologyQuads:
        // Each quad is split along its 0-2 diagonal into two triangles with the same winding;
        // fewer than four leftover indices are ignored.
        for (uint32_t q = 0; q + 4 <= count; q += 4)
        {
            const uint16_t* quad = indices + q;
            const uint32_t pair[6] = {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]};
            triangles.insert(triangles.end(), pair, pair + 6);
        }
        break;
    case kTopologyTriangleStrip:
    {
        const size_t start = triangles.size();
        // The count sizes the array before the write, and the output pointer is taken after the
        // resize because growing may move the storage.
        triangles.resize(start + 3 * CountStripTriangles16(indices, static_cast<int>(count)));
        WriteStripTriangles16To32(indices, static_cast<int>(count), triangles.data() + start);
        break;
    }
    default:
        NORVO_ERROR("Failed getting triangles. Submesh topology is lines or points.");
        break;
    }
}

void Mesh::GetTriangles(IndexArray& triangles) const
{
    triangles.clear();
    for (int i = 0; i < GetSubMeshCount(); ++i)
        AppendTriangles(triangles, i);
}

void Mesh::GetTriangles(IndexArray& triangles, int submesh) const
{
    triangles.clear();
    AppendTriangles(triangles, submesh);
}

bool Mesh::GetTriangle(int i, uint32_t indices[3]) const
{
    // Expands the whole mesh on each call, so looping over many triangles is far cheaper with
    // GetTriangles. Numbering runs on across submeshes.
    IndexArray triangles;
    GetTriangles(triangles);
    // Triangle 2 needs 9 entries and is read from 6 to 8. The sum is done in size_t so the largest
    // int cannot overflow.
    if (i < 0 || triangles.size() < 3 * (static_cast<size_t>(i) + 1))
        return false;
    std::copy(triangles.begin() + 3 * i, triangles.begin() + 3 * i + 3, indices);
    return true;
}

void Mesh::ClearSkinCache()
{
    // GetSkin and GetBoneBounds judge their caches by size alone. Weights or bind poses edited in
    // place with an unchanged count go unnoticed until this is called.
    m_BoneBoundsCache.clear();
    m_TwoBoneSkinCache.clear();
    m_OneBoneSkinCache.clear();
    m_MaxBoneIndex = -1;
}

// The result points into this mesh's own vectors, so it holds only until the skin or its caches
// are resized or cleared.
const void* Mesh::GetSkin(int bonesPerVertex)
{
    if (m_Skin.empty())
        return nullptr;
    switch (bonesPerVertex)
    {
    case 4:
        return m_Skin.data();
    case 2:
        if (m_TwoBoneSkinCache.size() != m_Skin.size())
        {
            m_TwoBoneSkinCache.resize(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
            {
                const BoneInfluence& in = m_Skin[v];
                const float sum = in.weight[0] + in.weight[1];
                // A vertex whose weight lies only in slots 2 and 3 follows its first bone rather than
                // taking infinite weights.
                if (!(sum > 0.0f))
                {
                    m_TwoBoneSkinCache[v] = {{1.0f, 0.0f}, {in.boneIndex[0], in.boneIndex[1]}};
                    continue;
                }
                // Weights 0.5, 0.3, 0.1, 0.1 sum to 0.8 over the first two, so c is 1.25 and the
                // record gets 0.625 and 0.375.
                const float c = 1.0f / sum;
                m_TwoBoneSkinCache[v] = {{in.weight[0] * c, c * in.weight[1]}, {in.boneIndex[0], in.boneIndex[1]}};
            }
        }
        return m_TwoBoneSkinCache.data();
    case 1:
        if (m_OneBoneSkinCache.size() != m_Skin.size())
        {
            m_OneBoneSkinCache.resize(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
                m_OneBoneSkinCache[v] = m_Skin[v].boneIndex[0];
        }
        return m_OneBoneSkinCache.data();
    default:
        return nullptr;
    }
}

int Mesh::GetMaxBoneIndex()
{
    if (m_MaxBoneIndex == -1)
    {
        int largest = 0;
        // All four slots count, even those with zero weight, so the result covers every index a
        // reader of the skin may look up.
        for (const BoneInfluence& influence : m_Skin)
            for (int k = 0; k < 4; ++k)
                largest = std::max(largest, static_cast<int>(influence.boneIndex[k]));
        m_MaxBoneIndex = largest;
    }
    return m_MaxBoneIndex;
}

const std::vector<MinMaxAABB>& Mesh::GetBoneBounds()
{
    if (m_BoneBoundsCache.size() == m_BindPose.size())
        return m_BoneBoundsCache;
    m_BoneBoundsCache.assign(m_BindPose.size(), MinMaxAABB());
    StrideIterator<Vector3f> positions = m_VertexData.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    // Bounded by both arrays, since the loops below index positions and skin by the same v.
    const uint32_t count = std::min<uint32_t>(GetVertexCount(), static_cast<uint32_t>(m_Skin.size()));
    if (positions.IsNull() || count == 0)
        return m_BoneBoundsCache;
    const int bones = static_cast<int>(m_BindPose.size());
    // The bind pose takes the point from mesh space into the bone's space. Bones without a bind
    // pose have no box and are ignored.
    auto grow = [&](int bone, const Vector3f& point)
    {
        if (bone >= 0 && bone < bones)
            m_BoneBoundsCache[bone].Encapsulate(m_BindPose[bone].MultiplyPoint3(point));
    };

    if (m_Shapes.vertices.empty())
    {
        for (uint32_t v = 0; v < count; ++v)
            for (int k = 0; k < 4; ++k)
                if (m_Skin[v].weight[k] > 0.0f)
                    grow(m_Skin[v].boneIndex[k], positions[v]);
        return m_BoneBoundsCache;
    }

    const size_t bytes = 12 * static_cast<size_t>(count);
    Vector3f stackCorners[2 * kStackCornerBytes / 12 + 2];
    std::vector<Vector3f> heapCorners;
    Vector3f* corners = stackCorners;
    // At 12 bytes per corner, 82 vertices give 1968 + 15 = 1983 and stay on the stack, while 83
    // give 2007 and go to the heap.
    if (2 * bytes + 15 >= kStackCornerBytes)
    {
        heapCorners.resize(2 * static_cast<size_t>(count));
        corners = heapCorners.data();
    }
    // One block serves both arrays: the minimum corners fill the first half and the maximum
    // corners the second.
    Vector3f* minimum = corners;
    Vector3f* maximum = corners + count;
    for (uint32_t v = 0; v < count; ++v)
        minimum[v] = maximum[v] = positions[v];
    for (const BlendShapeVertex& offset : m_Shapes.vertices)
    {
        if (offset.index >= count)
            continue;
        // Each offset is measured alone from the base position, so a vertex's range spans its base
        // and its single offsets at full weight.
        Vector3f moved = positions[offset.index] + offset.vertex;
        minimum[offset.index] = Min(minimum[offset.index], moved);
        maximum[offset.index] = Max(maximum[offset.index], moved);
    }
    for (uint32_t v = 0; v < count; ++v)
        for (int k = 0; k < 4; ++k)
            if (m_Skin[v].weight[k] > 0.0f)
            {
                grow(m_Skin[v].boneIndex[k], minimum[v]);
                grow(m_Skin[v].boneIndex[k], maximum[v]);
            }
    return m_BoneBoundsCache;
}

// Bad data is logged and dropped or trimmed so the rest of the mesh stays usable. The index buffer
// is settled before the submeshes, which are measured against it.
void Mesh::ValidateLoadedData()
{
    const uint32_t vertexCount = GetVertexCount();
    if (!m_Skin.empty())
    {
        std::string problem;
        if (m_Skin.size() != vertexCount)
            problem = std::to_string(m_Skin.size()) + " bone weights for " + std::to_string(vertexCount) + " vertices";
        // The first problem found ends the scan, so one bad skin logs one error.
        for (size_t v = 0; v < m_Skin.size() && problem.empty(); ++v)
            for (int k = 0; k < 4; ++k)
            {
                int32_t bone = m_Skin[v].boneIndex[k];
                // Without bind poses there is no upper limit to test, so only negative indices are
                // refused.
                if (bone < 0 || (!m_BindPose.empty() && bone >= static_cast<int32_t>(m_BindPose.size())))
                {
                    problem = "vertex " + std::to_string(v) + " names bone " + std::to_string(bone) + " of " +
                              std::to_string(m_BindPose.size());
                    break;
                }
            }
        if (!problem.empty())
        {
            NORVO_ERROR_OBJECT("Mesh '" + std::string(GetName()) + "' has invalid bone weights (" + problem +
                                   "); its skin is dropped",
                               GetInstanceID());
            m_Skin.clear();
        }
    }
    std::string shapes = m_Shapes.Validate(vertexCount);
    if (!shapes.empty())
    {
        NORVO_ERROR_OBJECT("Mesh '" + std::string(GetName()) + "' has invalid blend shapes (" + shapes +
                               "); they are dropped",
                           GetInstanceID());
        m_Shapes.Clear();
    }
    // An odd size leaves half an index at the end, which is cut off before sizes are compared
    // below.
    if (m_IndexBuffer.size() % 2)
        m_IndexBuffer.pop_back();
    for (size_t i = 0; i < m_SubMeshes.size(); ++i)
    {
        SubMesh& submesh = m_SubMeshes[i];
        const std::string which = "Mesh '" + std::string(GetName()) + "' submesh " + std::to_string(i);
        // Indices are read as 16-bit values in place: an odd start would read them misaligned and
        // astride two indices.
        if (submesh.firstByte % 2)
        {
            NORVO_ERROR_OBJECT(which + " starts at odd byte " + std::to_string(submesh.firstByte) + "; it is emptied",
                               GetInstanceID());
            submesh.firstByte -= 1;
            submesh.indexCount = 0;
        }
        // Computed in 64 bits so a huge count cannot wrap and pass the check. With 100 bytes, a
        // start at 80 and 20 indices, the end is 120 and the count is cut to 10.
        const uint64_t end = uint64_t(submesh.firstByte) + 2 * uint64_t(submesh.indexCount);
        if (end > m_IndexBuffer.size())
        {
            NORVO_ERROR_OBJECT(which + " reaches past its index buffer", GetInstanceID());
            submesh.indexCount =
                submesh.firstByte < m_IndexBuffer.size() ? (m_IndexBuffer.size() - submesh.firstByte) / 2 : 0;
        }
        // Batching copies the submesh's vertex range out of the vertex data.
        if (uint64_t(submesh.firstVertex) + submesh.vertexCount > vertexCount)
        {
            NORVO_ERROR_OBJECT(which + " names vertices " + std::to_string(submesh.firstVertex) + " to " +
                                   std::to_string(uint64_t(submesh.firstVertex) + submesh.vertexCount) + " of " +
                                   std::to_string(vertexCount) + "; its range is taken from its indices",
                               GetInstanceID());
            // Comes after the index count was trimmed, so the range is derived from the corrected
            // submesh.
            UpdateSubMeshVertexRange(static_cast<int>(i));
            // The indices themselves may name vertices the mesh lacks; the range is then emptied.
            if (uint64_t(submesh.firstVertex) + submesh.vertexCount > vertexCount)
                submesh.firstVertex = submesh.vertexCount = 0;
        }
    }
    // Anything cached from the skin before this point could describe data that was just dropped.
    ClearSkinCache();
}
