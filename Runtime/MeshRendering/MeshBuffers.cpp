// The mesh's device vertex buffer, rebuilt lazily from what changed, and the user lists it tells.
#include <cstring>

#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Runtime/Objects/Scene/MessageHandler.h"

// Uploads only when a wanted channel is not in the buffer yet or the mesh has changed. Returns
// null when there are no indices to draw or the device makes no buffer.
VBO* Mesh::GetSharedVBO(uint32_t wanted)
{
    // A mesh that dropped its CPU copy has nothing to upload again.
    if (!m_IsReadable && !m_KeepVertices && m_VBO)
        return m_VBO;
    if (m_IsDynamic && m_VBO && m_VBO->IsBufferLost())
        m_VerticesDirty = true;
    if (wanted == 0)
        wanted = kVertexChannelMaskVertex;
    if ((wanted & ~m_BufferChannels) || m_VerticesDirty || m_IndicesDirty)
        UpdateSharedVBO(wanted);
    return m_VBO;
}

// Works out, without touching the device, the channels GetSharedVBO would leave in the buffer for
// the same request. The early return in both must stay alike.
uint32_t Mesh::GetSharedVBOChannels(uint32_t wanted) const
{
    if (!m_IsReadable && !m_KeepVertices && m_VBO)
        return m_BufferChannels;
    return m_BufferChannels | (wanted == 0 ? uint32_t(kVertexChannelMaskVertex) : wanted);
}

// The dirty flags are cleared only at the end, so when no buffer can be made the changes stay
// pending for the next call.
void Mesh::UpdateSharedVBO(uint32_t wanted)
{
    const MeshDeviceServices& device = GetMeshDeviceServices();
    // Indices the buffer holds after the CPU copy was dropped still count.
    if (m_IndexBuffer.empty() && !(m_IndicesDropped && m_VBO))
    {
        if (m_VBO && device.deleteVBO)
            device.deleteVBO(m_VBO);
        m_VBO = nullptr;
        m_BufferChannels = 0;
        return;
    }
    if (!m_VBO)
    {
        m_VBO = device.createVBO ? device.createVBO() : nullptr;
        if (!m_VBO)
            return;
        // A fresh buffer holds nothing yet.
        m_BufferChannels = 0;
        m_VerticesDirty = m_IndicesDirty = true;
    }
    if (m_VerticesDirty || (wanted & ~m_BufferChannels))
    {
        if (m_IsDynamic)
            m_VBO->SetStreamMode(0, kStreamModeWriteDiscard);
        VertexBufferData vertices;
        // The mask decides only whether a colour channel is added; the rest of the layout goes up
        // as it is.
        FillVertexBufferData(vertices, wanted | m_BufferChannels);
        m_VBO->UploadVertices(vertices);
    }
    if (m_IndicesDirty && !m_IndicesDropped)
    {
        if (m_IsDynamic)
            m_VBO->SetIndicesDynamic(true);
        IndexBufferData indices;
        FillIndexBufferData(indices);
        m_VBO->UploadIndices(indices);
    }
    m_VerticesDirty = false;
    m_IndicesDirty = false;
    // A wanted channel the mesh lacks is recorded too; otherwise each later request for it would
    // upload the vertices again.
    m_BufferChannels |= wanted;
}

// Uploads now instead of at the next draw. Passing false does not make a mesh readable again. An
// unreadable mesh then loses its CPU copy, except what a keep flag or the buffer still needs.
void Mesh::UploadMeshData(bool markNoLongerReadable)
{
    WaitOnCPUFence();
    if (markNoLongerReadable)
        m_IsReadable = false;
    ClearSkinCache();
    RefreshVertexLayout();
    // The skinned renderer makes its own buffers.
    if (!m_Skin.empty())
        return;
    if (m_IsReadable)
    {
        UpdateSharedVBO(GetAvailableChannels());
        return;
    }
    // Colours cannot be added later once the CPU copy is gone.
    UpdateSharedVBO(GetAvailableChannels() | (m_KeepVertices ? 0u : kVertexChannelMaskColor));
    // Without a buffer the CPU copy is the only one left, so it stays.
    if (!m_VBO)
        return;
    if (!m_KeepVertices && !m_VBO->NeedsVertexSourceData())
    {
        m_VertexData.FreeData();
        m_VBO->ReleaseSourceData();
    }
    if (!m_KeepIndices && !m_VBO->NeedsIndexSourceData())
    {
        std::vector<uint8_t>().swap(m_IndexBuffer);
        // Tells indices dropped after an upload from a mesh that has none; UpdateSharedVBO would
        // otherwise delete the device buffer.
        m_IndicesDropped = true;
    }
}

// Fills a buffer of the caller's and leaves the dirty flags and m_BufferChannels alone, as they
// describe the shared one. Asking for colours can still add that channel to the mesh itself.
bool Mesh::CopyToVBO(uint32_t wanted, VBO& buffer)
{
    if (m_IndexBuffer.empty())
        return false;
    VertexBufferData vertices;
    FillVertexBufferData(vertices, wanted);
    buffer.UploadVertices(vertices);
    IndexBufferData indices;
    FillIndexBufferData(indices);
    buffer.UploadIndices(indices);
    return true;
}

// A mesh without colours gets opaque white in every vertex. Nothing is done when there is no CPU
// copy to extend.
void Mesh::EnsureColorChannel(uint32_t wanted)
{
    if (!m_VertexData.GetDataPtr() || !(wanted & kVertexChannelMaskColor) ||
        m_VertexData.HasChannel(kVertexChannelColor))
        return;
    ResizeVertices(GetVertexCount(), GetAvailableChannels() | kVertexChannelMaskColor);
    StrideIterator<uint32_t> colors = m_VertexData.MakeStrideIterator<uint32_t>(kVertexChannelColor);
    for (uint32_t v = 0; v < GetVertexCount(); ++v)
        colors[v] = 0xFFFFFFFFu;
}

void Mesh::FillVertexBufferData(VertexBufferData& data, uint32_t wanted)
{
    // Has to come first: it may lay the vertex memory out again, and the tables and pointer taken
    // below must match the result.
    EnsureColorChannel(wanted);
    // These are copies, so the uv2 entry made below never reaches the mesh's own layout.
    std::memcpy(data.channels, m_VertexData.GetChannels(), sizeof(data.channels));
    std::memcpy(data.streams, m_VertexData.GetStreams(), sizeof(data.streams));
    // Shaders reading uv2 of a mesh without one read its uv.
    const VertexChannelRecord& uv = data.channels[kVertexChannelTexCoord0];
    if (uv.dimension != 0 && data.channels[kVertexChannelTexCoord1].dimension == 0)
    {
        data.channels[kVertexChannelTexCoord1] = uv;
        data.streams[uv.stream].channelMask |= kVertexChannelMaskTexCoord1;
    }
    // Not a copy: the pointer is good only until the vertex memory is next laid out or freed.
    data.data = m_VertexData.GetDataPtr();
    data.dataSize = static_cast<int32_t>(m_VertexData.GetDataSize());
    data.vertexCount = m_VertexData.GetVertexCount();
}

void Mesh::FillIndexBufferData(IndexBufferData& data) const
{
    data.indices = m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    data.count = static_cast<int32_t>(m_IndexBuffer.size() / 2);
    uint32_t topologies = 0;
    // One bit per topology in use: 0 and 3 give binary 1001. The range check matters because
    // shifting a 32-bit value by 32 or more is undefined.
    for (const SubMesh& submesh : m_SubMeshes)
        if (submesh.topology >= 0 && submesh.topology < 32)
            topologies |= 1u << submesh.topology;
    data.carried = topologies;
}

// Unlinking first keeps a node in one place, so a user added twice is still told once.
void Mesh::AddObjectUser(MeshObjectUserNode& node)
{
    node.RemoveFromList();
    node.InsertBefore(&m_ObjectUsers);
}

void Mesh::AddIntermediateUser(MeshIntermediateUserNode& node)
{
    node.RemoveFromList();
    node.InsertBefore(&m_IntermediateUsers);
}

void Mesh::SendUserMessage(const MessageDescriptor& message, bool texCoordsOnly)
{
    // The next node is taken first: a user may unlink itself while it is told.
    for (ListElement *node = m_ObjectUsers.GetNext(), *next; node != &m_ObjectUsers; node = next)
    {
        next = node->GetNext();
        MeshObjectUserNode* user = static_cast<MeshObjectUserNode*>(node);
        if (texCoordsOnly && !user->WantsTexCoordNotices())
            continue;
        MessagePayload payload = MessagePayload::FromObject(this, kClassID);
        MessageDispatcher::HandleMessage(user->GetOwner(), message, payload);
    }
}

// Any event but the deletion is reported to the user as a bounds change.
void Mesh::NotifyIntermediateUsers(IntermediateUserEvent event)
{
    for (ListElement *node = m_IntermediateUsers.GetNext(), *next; node != &m_IntermediateUsers; node = next)
    {
        next = node->GetNext();
        MeshIntermediateUser* user = static_cast<MeshIntermediateUserNode*>(node)->GetOwner();
        if (event == kIntermediateMeshDeleted)
            user->OnMeshDeleted();
        else
            user->OnMeshBoundsChanged();
    }
}
