/*
 * Hands out chunks from two vectors sized for each request, and logs draws instead of making them.
 * A chunk is acquired, committed with the counts really used, then drawn.
 */
#include "Tests/Support/GfxDevices/RecordingDynamicVBO.h"

#include <cstdio>

bool RecordingDynamicVBO::AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                                       void** outVertices, uint16_t** outIndices)
{
    if (refuseChunks)
    {
        DropChunk();
        return false;
    }
    const uint32_t vertices = BeginChunk(channelMask, maxVertices, renderMode);
    // The size follows the vertex count BeginChunk() returns, not maxVertices. The 0xCD fill makes
    // bytes the caller left unwritten stand out from zeros.
    m_Vertices.assign((size_t)vertices * GetStride(), 0xCD);
    m_Indices.assign(ModeUsesIndices(renderMode) ? maxIndices : 0, 0xCDCD);
    *outVertices = m_Vertices.data();
    *outIndices = m_Indices.empty() ? nullptr : m_Indices.data();
    return true;
}

void RecordingDynamicVBO::CommitChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    EndChunk(actualVertices, actualIndices);
}

void RecordingDynamicVBO::DrawLastChunk(const VertexChannelBindings&)
{
    if (GetChannelMask() == 0)
        return;
    char line[96];
    std::snprintf(line, sizeof(line), "DrawLastChunk(mode %d, %u vertices, %u indices)", GetRenderMode(),
                  GetVertexCount(), GetIndexCount());
    m_Calls.emplace_back(line);
}
