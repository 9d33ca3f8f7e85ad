/*
 * Stores a mesh's streams and indices in Metal buffers and encodes its draws through the device.
 * An upload also records the strides and channels, from which PrepareBufferDraw obtains a vertex
 * descriptor at each draw. DrawRange uses the uploaded indices, while DrawWithIndices copies the
 * caller's into the shared scratch buffer. Scratch space is acquired, filled, drawn from and only
 * then advanced.
 */
#include "Runtime/GfxDevices/Metal/MetalVBO.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/GfxDevices/GfxDeviceStats.h"
#include "Runtime/GfxDevices/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevices/Metal/MetalBufferFunctions.h"

MTLPrimitiveType MetalPrimitiveFor(GfxPrimitiveType topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip:
        return MTLPrimitiveTypeTriangleStrip;
    case kPrimitiveLines:
        return MTLPrimitiveTypeLine;
    case kPrimitiveLineStrip:
        return MTLPrimitiveTypeLineStrip;
    case kPrimitivePoints:
        return MTLPrimitiveTypePoint;
    // Whatever is not listed above, quads included, is taken as a triangle list.
    default:
        return MTLPrimitiveTypeTriangle;
    }
}

MetalVBO::MetalVBO(GfxDeviceMetal& device) : m_Device(device) {}

MetalVBO::~MetalVBO() = default;

void MetalVBO::UploadVertices(const VertexBufferData& data)
{
    m_PackedStrides = 0;
    for (int i = 0; i < kMaxVertexStreams; ++i)
    {
        m_Streams[i] = data.streams[i];
        const uint32_t size = data.vertexCount * data.streams[i].stride;
        // Data that would read past the caller's block is not taken.
        const bool fits = data.data && (int64_t)data.streams[i].offset + size <= (int64_t)data.dataSize;
        if (size && fits)
        {
            m_VertexBuffers[i] =
                UpdateOrReplaceBuffer(m_VertexBuffers[i], data.data + data.streams[i].offset, size, nullptr);
            // One byte per stream: strides of 12 and 8 in streams 0 and 1 pack to 0x080C. A stream
            // without data leaves its byte zero and so gets no buffer layout in the descriptor.
            m_PackedStrides |= (uint32_t)data.streams[i].stride << (8 * i);
        }
        else
            m_VertexBuffers[i].reset();
    }
    memcpy(m_Channels, data.channels, sizeof(m_Channels));
    m_VertexCount = data.vertexCount;
}

void MetalVBO::UploadIndices(const IndexBufferData& data)
{
    if (data.indices && data.count > 0)
        m_IndexBuffer = UpdateOrReplaceBuffer(m_IndexBuffer, data.indices, 2u * (uint32_t)data.count, &m_IndexByteSize);
    else
        m_IndexBuffer.reset();
}

bool MetalVBO::LockStream(StreamLock& out, int stream)
{
    if (!IsValidStream(stream) || !m_VertexBuffers[stream])
    {
        ConsolePrintf("metal: attempt to map null vertex buffer\n");
        return false;
    }
    // The caller gets the buffer's own memory, not a copy, so its writes need no step in
    // UnlockStream.
    out.data = m_VertexBuffers[stream]->contents();
    out.channelMask = m_Streams[stream].channelMask;
    out.stride = m_Streams[stream].stride;
    out.vertexCount = m_VertexCount;
    return true;
}

int MetalVBO::GetMemoryFootprint() const
{
    uint32_t strides = 0;
    for (const VertexStreamRecord& stream : m_Streams)
        strides += stream.stride;
    return (int)(m_IndexByteSize + m_VertexCount * strides);
}

bool MetalVBO::PrepareBufferDraw(const VertexChannelBindings& channels)
{
    for (int i = 0; i < kMaxVertexStreams; ++i)
        if (m_VertexBuffers[i])
            m_Device.SetVertexBufferCached(m_VertexBuffers[i], 0, i);
    // The tex-gen masks are read from the device at each draw, so the same mesh can get another
    // descriptor without a new upload.
    const MetalVertexFormat& format = m_Device.GetVertexDescriptors().GetVertexDescriptor(
        m_Device, channels, m_Channels, m_PackedStrides, m_Device.GetTexGenPositionMask(),
        m_Device.GetTexGenNormalMask());
    if (format.usesDefaultAttributes)
        m_Device.BindDefaultAttributes();
    return m_Device.PrepareDraw(&format, channels);
}

void MetalVBO::DrawRange(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                         GfxPrimitiveType topology, uint32_t, uint32_t vertexCount)
{
    // Zero until an index upload has set it; such a mesh is skipped silently, ahead of the check
    // that logs.
    if (m_IndexByteSize == 0)
        return;
    if (!m_VertexBuffers[0] || !m_IndexBuffer)
    {
        ConsolePrintf("metal: VB or IB is null\n");
        return;
    }
    // A range past the indices uploaded is cut to what is there.
    firstIndexByte = std::min(firstIndexByte & ~1u, m_IndexBuffer->length());
    // The start is even and no greater than the length, so the subtraction cannot wrap. In a
    // 20-byte buffer a start of 7 becomes 6, which leaves at most 7 indices.
    indexCount = std::min(indexCount, (m_IndexBuffer->length() - firstIndexByte) / 2);
    if (!PrepareBufferDraw(channels))
        return;
    const uint32_t primitives = GetPrimitiveCount(topology, indexCount);
    if (topology != kPrimitiveQuads)
    {
        m_Device.EncodeDraw(MetalPrimitiveFor(topology), indexCount, m_IndexBuffer, firstIndexByte, primitives,
                            vertexCount);
        return;
    }
    // Indices that do not fill a quad are dropped: 10 indices make 2 quads and ask for 12 scratch
    // indices.
    const uint32_t quads = indexCount / 4;
    uint32_t reserved = 0;
    uint16_t* triangles = AcquireScratchIndices(quads * 6, &reserved);
    if (!triangles)
        return;
    const uint16_t* source = (const uint16_t*)(m_IndexBuffer->contents() + firstIndexByte);
    // A converted quad takes six 2-byte indices, so a grant of 30 bytes holds two whole quads and
    // the rest are not drawn.
    const uint32_t converted = std::min(quads, reserved / 12);
    for (uint32_t q = 0; q < converted; ++q, source += 4)
    {
        const uint16_t a = source[0], b = source[1], c = source[2], d = source[3];
        // Split along the a-c diagonal, keeping the winding: 0, 1, 2, 3 becomes 0, 1, 2 and 0, 2,
        // 3.
        const uint16_t out[6] = {a, b, c, a, c, d};
        memcpy(triangles + 6 * q, out, sizeof(out));
    }
    m_Device.EncodeDraw(MTLPrimitiveTypeTriangle, converted * 6, GetScratchIndexBuffer(), GetScratchIndexOffset(),
                        primitives, vertexCount);
    // Comes after the draw, which asks for the current scratch offset.
    AdvanceScratchIndices(reserved);
}

void MetalVBO::DrawWithIndices(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                               GfxPrimitiveType topology, uint32_t, uint32_t, uint32_t vertexCount)
{
    if (!m_VertexBuffers[0])
    {
        ConsolePrintf("metal: VB is null\n");
        return;
    }
    uint32_t reserved = 0;
    uint16_t* scratch = AcquireScratchIndices(indexCount, &reserved);
    if (!scratch || !indices)
        return;
    // Sized by the bytes granted rather than by indexCount, so the copy stays inside the scratch
    // space.
    memcpy(scratch, indices, reserved);
    // A failed preparation returns before the scratch position is advanced, so the copied indices
    // do not use up space.
    if (!PrepareBufferDraw(channels))
        return;
    // Only the indices copied are drawn: a longer request is cut at the scratch limit.
    const uint32_t drawn = reserved / 2;
    m_Device.EncodeDraw(MetalPrimitiveFor(topology), drawn, GetScratchIndexBuffer(), GetScratchIndexOffset(),
                        GetPrimitiveCount(topology, drawn), vertexCount);
    AdvanceScratchIndices(reserved);
}
