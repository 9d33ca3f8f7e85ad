/*
 * Collects a chunk of dynamic geometry in scratch arrays and sends it through the client's command
 * stream. AcquireChunk sizes the arrays, CommitChunk sends what was filled, and DrawLastChunk
 * draws it, in that order. An empty commit clears m_HasChunk, which turns the draw into a no-op.
 */
#include "Runtime/GfxDevices/Threaded/ThreadedDynamicVBO.h"

#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"

bool ThreadedDynamicVBO::AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                                      void** outVertices, uint16_t** outIndices)
{
    // Uses the capacity BeginChunk returns, not maxVertices; CommitChunk clamps against the same
    // number.
    m_VertexCapacity = BeginChunk(channelMask, maxVertices, renderMode);
    m_IndexCapacity = ModeUsesIndices(renderMode) ? maxIndices : 0;
    m_Vertices.resize(static_cast<size_t>(m_VertexCapacity) * GetStride());
    m_Indices.resize(m_IndexCapacity);
    *outVertices = m_Vertices.data();
    if (outIndices)
        *outIndices = m_IndexCapacity ? m_Indices.data() : nullptr;
    return true;
}

void ThreadedDynamicVBO::CommitChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    // More than was handed out cannot have been written.
    if (actualVertices > m_VertexCapacity)
        actualVertices = m_VertexCapacity;
    if (actualIndices > m_IndexCapacity)
        actualIndices = m_IndexCapacity;
    EndChunk(actualVertices, actualIndices);
    // A chunk without index capacity needs just vertices; an indexed one needs both.
    m_HasChunk = actualVertices != 0 && (m_IndexCapacity == 0 || actualIndices != 0);
    if (!m_HasChunk)
        return;
    struct
    {
        uint32_t channelMask, stride, vertexCount, indexCount;
        int32_t renderMode;
    } chunk = {GetChannelMask(), GetStride(), actualVertices, actualIndices, GetRenderMode()};
    m_Client.WriteCommand(kDeviceCmd_DynVBO_Chunk);
    m_Client.Write(chunk);
    // Four vertices of stride 24 with six indices send 96 bytes, then 12. The header's counts and
    // stride give the reader these sizes.
    m_Client.WriteStreamedData(m_Vertices.data(), actualVertices * GetStride());
    if (actualIndices)
        m_Client.WriteStreamedData(m_Indices.data(), actualIndices * 2u);
    m_Client.Submit();
}

void ThreadedDynamicVBO::DrawLastChunk(const VertexChannelBindings& channels)
{
    if (!m_HasChunk)
        return;
    m_Client.BeforeDrawCall(false);
    m_Client.WriteCommand(kDeviceCmd_DynVBO_DrawChunk);
    m_Client.Write(channels);
    m_Client.Submit();
}
