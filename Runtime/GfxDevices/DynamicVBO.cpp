/*
 * Does the bookkeeping for the current chunk: opening it records layout and mode and zeroes the
 * counts, closing it stores what was written, and dropping it leaves an empty chunk.
 */
#include "Runtime/GfxDevices/DynamicVBO.h"

#include "Runtime/GfxDevices/VertexChannelDefaults.h"

namespace
{
const uint32_t kVerticesWhenUnsized = 8;
}

uint32_t DynamicVBO::BeginChunk(uint32_t channelMask, uint32_t maxVertices, int renderMode)
{
    m_Locked = true;
    m_ChannelMask = channelMask;
    m_RenderMode = renderMode;
    m_Stride = (uint32_t)GetDefaultVertexStride(channelMask);
    m_VertexCount = 0;
    m_IndexCount = 0;
    return maxVertices ? maxVertices : kVerticesWhenUnsized;
}

void DynamicVBO::EndChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_Locked = false;
    m_VertexCount = actualVertices;
    m_IndexCount = actualIndices;
    // A zero channel mask marks the chunk as empty; a missing index count matters only in modes
    // that use indices.
    if (actualVertices == 0 || (actualIndices == 0 && ModeUsesIndices(m_RenderMode)))
        m_ChannelMask = 0;
}

void DynamicVBO::DropChunk()
{
    m_Locked = false;
    m_ChannelMask = 0;
    m_VertexCount = 0;
    m_IndexCount = 0;
}
