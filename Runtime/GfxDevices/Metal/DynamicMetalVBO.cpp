/*
 * Streams geometry into one vertex and one index buffer and encodes the draws that read it. A
 * chunk takes three calls in order: AcquireChunk reserves room and hands out write pointers,
 * CommitChunk advances the offsets by what was written, and DrawLastChunk binds the chunk and
 * encodes it. DrawImmediate does all of this in one call from the caller's array. Both paths share
 * the vertex offset and the last chunk's offset, so a chunk has to be drawn before another chunk
 * or an immediate draw takes its place.
 */
#include "Runtime/GfxDevices/Metal/DynamicMetalVBO.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceStats.h"
#include "Runtime/GfxDevices/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevices/Metal/MetalBufferFunctions.h"

namespace
{
const uint32_t kImmediateStride = sizeof(MetalImmediateVertex);

// Next multiple of 64: 0 stays 0, 64 stays 64 and 65 becomes 128.
uint32_t RoundUp64(uint32_t value)
{
    return (value + 63u) & ~63u;
}
} // namespace

DynamicMetalVBO::DynamicMetalVBO(GfxDeviceMetal& device)
    : m_Device(device), m_VertexBuffer(NewMetalBuffer(nullptr, kDynamicMetalVertexCapacity)),
      m_IndexBuffer(NewMetalBuffer(nullptr, kDynamicMetalIndexCapacity))
{
}

// Aligns the offset, then replaces the buffer if it is missing or too short for the request. The
// offset is not moved past the request here; CommitChunk does that once the real count is known.
bool DynamicMetalVBO::ReserveVertices(uint32_t bytes)
{
    m_VertexOffset = RoundUp64(m_VertexOffset);
    if (!m_VertexBuffer || m_VertexOffset + bytes > m_VertexCapacity)
    {
        // Only a request larger than the whole buffer raises the capacity: 5,000,000 bytes against
        // 4,194,304 gives 10,000,000, and later replacements keep that size.
        if (bytes > m_VertexCapacity)
            m_VertexCapacity = 2 * bytes;
        m_VertexBuffer = NewMetalBuffer(nullptr, m_VertexCapacity);
        m_VertexOffset = 0;
    }
    m_ChunkVertexOffset = m_VertexOffset;
    return m_VertexBuffer != nullptr;
}

bool DynamicMetalVBO::AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                                   void** outVertices, uint16_t** outIndices)
{
    // The reservation below uses the count BeginChunk returns, not maxVertices.
    const uint32_t vertices = BeginChunk(channelMask, maxVertices, renderMode);
    *outVertices = nullptr;
    if (outIndices)
        *outIndices = nullptr;
    if (!ReserveVertices(GetStride() * vertices))
    {
        DropChunk();
        return false;
    }
    *outVertices = m_VertexBuffer->contents() + m_VertexOffset;
    if (maxIndices && ModeUsesIndices(renderMode))
    {
        const uint32_t need = 2 * maxIndices;
        if (!m_IndexBuffer || m_IndexOffset + need > m_IndexCapacity)
        {
            // Indices take two bytes, so this is twice the need: 40,000 indices need 80,000 bytes
            // and get a buffer of 160,000.
            if (need > m_IndexCapacity)
                m_IndexCapacity = 4 * maxIndices;
            m_IndexBuffer = NewMetalBuffer(nullptr, m_IndexCapacity);
            m_IndexOffset = 0;
        }
        if (!m_IndexBuffer)
        {
            // The vertex offset has not moved yet, so the reserved space is free again.
            // *outVertices is already set here, so callers must go by the return value.
            DropChunk();
            return false;
        }
        m_ChunkIndexOffset = m_IndexOffset;
        if (outIndices)
            *outIndices = (uint16_t*)(m_IndexBuffer->contents() + m_IndexOffset);
    }
    return true;
}

void DynamicMetalVBO::CommitChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    EndChunk(actualVertices, actualIndices);
    // With an empty channel mask the offsets stay put and the next chunk reuses the same space.
    if (GetChannelMask() == 0)
        return;
    // Counts what was written, not what was reserved: 10 vertices of 24 bytes move the offset by
    // 240, even if 1,000 were asked for.
    m_VertexOffset += GetStride() * actualVertices;
    m_IndexOffset += 2 * actualIndices;
}

void DynamicMetalVBO::DrawQuads(uint32_t vertices, uint32_t stride)
{
    if (!m_QuadIndices)
    {
        std::vector<uint16_t> indices(kMetalQuadIndexQuads * 6);
        for (uint32_t q = 0; q < kMetalQuadIndexQuads; ++q)
        {
            // Quad q becomes the triangles (1, 2, 0) and (2, 3, 0) over vertices 4q to 4q+3. The
            // last quad ends at index 65,519, which still fits 16 bits.
            const uint16_t v = (uint16_t)(4 * q);
            const uint16_t quad[6] = {(uint16_t)(v + 1), (uint16_t)(v + 2), v, (uint16_t)(v + 2), (uint16_t)(v + 3), v};
            memcpy(&indices[6 * q], quad, sizeof(quad));
        }
        m_QuadIndices = NewMetalBuffer(indices.data(), (uint32_t)(indices.size() * 2));
        if (!m_QuadIndices)
            return;
    }
    // The quad indices reach 65,520 vertices; longer runs are split, each run drawn from its own
    // binding offset so its indices start again at 0.
    for (uint32_t first = 0; first < vertices; first += kMetalQuadIndexQuads * 4)
    {
        // 70,000 vertices give runs of 65,520 and 4,480; the second draws 6,720 indices as 2,240
        // triangles. The division drops vertices left over from an incomplete quad.
        const uint32_t run = std::min(vertices - first, kMetalQuadIndexQuads * 4u);
        // The first run relies on the caller having bound the buffer at m_ChunkVertexOffset.
        if (first)
            m_Device.SetVertexBufferCached(m_VertexBuffer, m_ChunkVertexOffset + first * stride, 0);
        m_Device.EncodeDraw(MTLPrimitiveTypeTriangle, run / 4 * 6, m_QuadIndices, 0, run / 2, run);
    }
}

void DynamicMetalVBO::DrawLastChunk(const VertexChannelBindings& channels)
{
    if (GetChannelMask() == 0 || !m_VertexBuffer)
        return;
    m_Device.SetVertexBufferCached(m_VertexBuffer, m_ChunkVertexOffset, 0);
    const MetalVertexFormat& format = m_Device.GetVertexDescriptors().GetVertexDescriptorForChannelMask(
        m_Device, channels, GetChannelMask(), m_Device.GetTexGenPositionMask(), m_Device.GetTexGenNormalMask());
    if (format.usesDefaultAttributes)
        m_Device.BindDefaultAttributes();
    if (!m_Device.PrepareDraw(&format, channels))
        return;
    const uint32_t vertices = GetVertexCount(), indices = GetIndexCount();
    switch (GetRenderMode())
    {
    // Indexed quads are encoded as plain triangles, so their indices must already spell out two
    // triangles per quad.
    case kDrawIndexedTriangles:
    case kDrawIndexedQuads:
        m_Device.EncodeDraw(MTLPrimitiveTypeTriangle, indices, m_IndexBuffer, m_ChunkIndexOffset, indices / 3,
                            vertices);
        break;
    case kDrawTriangleStrip:
        m_Device.EncodeDraw(MTLPrimitiveTypeTriangleStrip, vertices, nullptr, 0,
                            GetPrimitiveCount(kPrimitiveTriangleStrip, vertices), vertices);
        break;
    case kDrawQuads:
        DrawQuads(vertices, GetStride());
        break;
    case kDrawIndexedTriangleStrip:
        m_Device.EncodeDraw(MTLPrimitiveTypeTriangleStrip, indices, m_IndexBuffer, m_ChunkIndexOffset,
                            GetPrimitiveCount(kPrimitiveTriangleStrip, indices), vertices);
        break;
    case kDrawIndexedLines:
        m_Device.EncodeDraw(MTLPrimitiveTypeLine, indices, m_IndexBuffer, m_ChunkIndexOffset, indices / 2, vertices);
        break;
    case kDrawIndexedPoints:
        m_Device.EncodeDraw(MTLPrimitiveTypePoint, indices, m_IndexBuffer, m_ChunkIndexOffset, indices, vertices);
        break;
    default:
        break;
    }
}

void DynamicMetalVBO::DrawImmediate(GfxPrimitiveType type, int texCoordCount, const VertexChannelBindings& channels,
                                    uint32_t vertexCount, const MetalImmediateVertex* vertices)
{
    m_VertexOffset = RoundUp64(m_VertexOffset);
    const uint32_t bytes = kImmediateStride * vertexCount;
    if (!m_VertexBuffer || m_VertexOffset + bytes > m_VertexCapacity)
    {
        if (bytes > m_VertexCapacity)
            m_VertexCapacity = 2 * bytes;
        m_VertexBuffer = NewMetalBuffer(nullptr, m_VertexCapacity);
        m_VertexOffset = 0;
    }
    if (!m_VertexBuffer)
        return;
    // The vertices are copied, so the caller may reuse its array as soon as this returns.
    memcpy(m_VertexBuffer->contents() + m_VertexOffset, vertices, bytes);
    m_ChunkVertexOffset = m_VertexOffset;
    m_VertexOffset += bytes;
    m_Device.SetVertexBufferCached(m_VertexBuffer, m_ChunkVertexOffset, 0);
    // Immediate vertices always carry position, normal, colour and coordinates.
    const MetalVertexFormat& format = m_Device.GetVertexDescriptors().GetImmediateVertexDescriptor(
        texCoordCount, 0x1F, m_Device.GetTexGenPositionMask(), m_Device.GetTexGenNormalMask());
    if (!m_Device.PrepareDraw(&format, channels))
        return;
    switch (type)
    {
    case kPrimitiveTriangles:
        m_Device.EncodeDraw(MTLPrimitiveTypeTriangle, vertexCount, nullptr, 0, vertexCount / 3, vertexCount);
        break;
    case kPrimitiveTriangleStrip:
        m_Device.EncodeDraw(MTLPrimitiveTypeTriangleStrip, vertexCount, nullptr, 0,
                            GetPrimitiveCount(kPrimitiveTriangleStrip, vertexCount), vertexCount);
        break;
    case kPrimitiveQuads:
        DrawQuads(vertexCount, kImmediateStride);
        break;
    case kPrimitiveLines:
        m_Device.EncodeDraw(MTLPrimitiveTypeLine, vertexCount, nullptr, 0, vertexCount / 2, vertexCount);
        break;
    // Other types encode nothing, but their vertices still go into the frame statistics.
    default:
        m_Device.GetFrameStats().AddDraw(0, vertexCount, 0);
        break;
    }
}
