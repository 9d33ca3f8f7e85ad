/*
 * Hands out room for one chunk of per-frame geometry, takes in what was written and draws it, in
 * the order AcquireChunk, CommitChunk, DrawLastChunk. Vertices and indices each settle on a pooled
 * buffer or CPU memory separately, and after the commit a null buffer pointer tells the draw to
 * read CPU memory. The next acquire gives the previous chunk's buffers back, so a chunk can be
 * drawn only until then.
 */
#include "Runtime/GfxDevices/GLES30/DynamicGLES3VBO.h"

#include <cstring>

#include "Runtime/Foundation/Utility/Timebase.h"
#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/VertexAttributesGLES2.h"
#include "Runtime/GfxDevices/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevices/GLES30/GraphicsCapsGLES30.h"
#include "Runtime/GfxDevices/GLES30/VertexAttributesGLES3.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/GfxDevices/VertexChannelDefaults.h"

namespace
{
// Below this a chunk stays in CPU memory: mapping costs more than the copy.
const uint32_t kSmallestPooledChunk = 1024;
// Explicit flushing lets a commit hand over just the bytes that were used; without the flush in
// FinishChunkBuffer, GL would treat the written data as undefined.
const GLbitfield kMapChunk =
    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
// Quad q's first index is 4q: a 16-bit index reaches no further.
const uint32_t kMaxQuads = 16384;

// Adds 63 and clears the low six bits: 100 becomes 163, then 128, while 0 and 64 stay as they are.
// The 64-bit sum cannot wrap for a product of two 32-bit numbers, and the cap is the largest
// multiple of 64 that fits the pool's int32_t sizes.
uint32_t RoundUpTo64(uint64_t bytes)
{
    const uint64_t rounded = (bytes + 63) & ~uint64_t(63);
    return rounded > 0x7FFFFFC0u ? 0x7FFFFFC0u : uint32_t(rounded);
}

DataBufferPoolGLES30& ChunkPool()
{
    return DataBufferPoolGLES30::GetPool();
}

// Quads come out as triangles because GL ES has no quad mode; so does each mode not listed.
int TopologyOfMode(int mode)
{
    switch (mode)
    {
    case kDrawTriangleStrip:
    case kDrawIndexedTriangleStrip:
        return kPrimitiveTriangleStrip;
    case kDrawIndexedLines:
        return kPrimitiveLines;
    case kDrawIndexedPoints:
        return kPrimitivePoints;
    }
    return kPrimitiveTriangles;
}
} // namespace

DynamicGLES3VBO::DynamicGLES3VBO(GfxDevice& device, DeviceStateGLES20& state) : m_Device(device), m_State(state) {}

DynamicGLES3VBO::~DynamicGLES3VBO()
{
    ReleaseChunkBuffers();
    ChunkPool().Release(m_QuadIndexBuffer);
}

// Leaves both pointers null and both flags false, the state MapChunkBuffer and FinishChunkBuffer
// start from. A flag is set only while its buffer exists, so Unmap is not reached through null.
void DynamicGLES3VBO::ReleaseChunkBuffers()
{
    // A chunk acquired and never committed may still be mapped.
    if (m_VerticesMapped)
        m_VertexBuffer->Unmap();
    if (m_IndicesMapped)
        m_IndexBuffer->Unmap();
    m_VerticesMapped = m_IndicesMapped = false;
    ChunkPool().Release(m_VertexBuffer);
    ChunkPool().Release(m_IndexBuffer);
    m_VertexBuffer = m_IndexBuffer = nullptr;
}

void* DynamicGLES3VBO::MapChunkBuffer(DataBufferGLES30*& buffer, uint32_t bytes, uint32_t kind, bool& mapped)
{
    if (!GetGraphicsCapsGLES30().useMapBufferRange || bytes < kSmallestPooledChunk)
        return nullptr;
    buffer = ChunkPool().Acquire(int32_t(bytes), kind);
    void* pointer = buffer->MapRange(0, int32_t(bytes), kMapChunk);
    if (pointer != nullptr)
    {
        mapped = true;
        return pointer;
    }
    // Refused: the chunk is written into CPU memory and uploaded at commit instead.
    DiscardGLErrors();
    // A pointer left here would make DrawLastChunk read this unfilled buffer whenever the
    // committed data is too small to be uploaded.
    ChunkPool().Release(buffer);
    buffer = nullptr;
    return nullptr;
}

bool DynamicGLES3VBO::AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                                   void** outVertices, uint16_t** outIndices)
{
    ReleaseChunkBuffers();
    const uint32_t vertices = BeginChunk(channelMask, maxVertices, renderMode);
    // Room follows the count BeginChunk returned, not maxVertices. A stride of 24 and 100 vertices
    // need 2,400 bytes, rounded up to 2,432.
    m_VertexBytes = RoundUpTo64(uint64_t(GetStride()) * vertices);
    m_IndexBytes = ModeUsesIndices(renderMode) ? RoundUpTo64(uint64_t(maxIndices) * 2) : 0;

    void* vertexPointer = MapChunkBuffer(m_VertexBuffer, m_VertexBytes, kBufferDynamicVertices, m_VerticesMapped);
    if (vertexPointer == nullptr)
    {
        // Grows and never shrinks, so later chunks reuse it. It has the rounded size because
        // FinishChunkBuffer uploads rounded sizes from it.
        if (m_CpuVertices.size() < m_VertexBytes)
            m_CpuVertices.resize(m_VertexBytes);
        vertexPointer = m_CpuVertices.data();
    }
    void* indexPointer = nullptr;
    if (m_IndexBytes != 0)
    {
        indexPointer = MapChunkBuffer(m_IndexBuffer, m_IndexBytes, kBufferDynamicIndices, m_IndicesMapped);
        if (indexPointer == nullptr)
        {
            if (m_CpuIndices.size() * 2 < m_IndexBytes)
                m_CpuIndices.resize(m_IndexBytes / 2);
            indexPointer = m_CpuIndices.data();
        }
    }
    *outVertices = vertexPointer;
    *outIndices = static_cast<uint16_t*>(indexPointer);
    return true;
}

// Ends with the data in a pooled buffer or, when `buffer` stays null, in CPU memory. A mapped
// chunk keeps its buffer however few bytes were used; an unmapped one is uploaded only from 1,024
// bytes up.
void DynamicGLES3VBO::FinishChunkBuffer(DataBufferGLES30*& buffer, bool& mapped, uint32_t bytes, const void* cpu,
                                        uint32_t kind)
{
    if (mapped)
    {
        buffer->FlushRange(0, int32_t(RoundUpTo64(bytes)));
        buffer->Unmap();
        mapped = false;
        return;
    }
    if (bytes < kSmallestPooledChunk)
        return;
    const uint32_t rounded = RoundUpTo64(bytes);
    // The rounded read stays inside the CPU memory, because the room is itself a multiple of 64
    // and the used bytes do not exceed it: 1,900 bytes upload as 1,920.
    buffer = ChunkPool().Acquire(int32_t(rounded), kind);
    buffer->Upload(0, int32_t(rounded), cpu);
}

void DynamicGLES3VBO::CommitChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    // Counts beyond the room handed out would read past it.
    const uint32_t stride = GetStride() ? GetStride() : 1;
    // A room of 2,432 bytes at stride 24 holds 101 vertices, so a count of 150 becomes 101. A
    // stride of 0 counts as 1 to keep the division valid.
    if (actualVertices > m_VertexBytes / stride)
        actualVertices = m_VertexBytes / stride;
    if (actualIndices > m_IndexBytes / 2)
        actualIndices = m_IndexBytes / 2;
    FinishChunkBuffer(m_VertexBuffer, m_VerticesMapped, GetStride() * actualVertices, m_CpuVertices.data(),
                      kBufferDynamicVertices);
    FinishChunkBuffer(m_IndexBuffer, m_IndicesMapped, actualIndices * 2, m_CpuIndices.data(), kBufferDynamicIndices);
    EndChunk(actualVertices, actualIndices);
}

// A quad takes six 16-bit indices, 12 bytes, and vertices past the last whole quad are left out:
// 10 vertices give 2 quads and 24 bytes. The contents depend only on the quad number, so a larger
// buffer serves smaller chunks unchanged.
DataBufferGLES30* DynamicGLES3VBO::QuadIndexBuffer(uint32_t vertexCount)
{
    const uint32_t quads = vertexCount / 4 < kMaxQuads ? vertexCount / 4 : kMaxQuads;
    const int32_t bytes = int32_t(quads * 12);
    if (m_QuadIndexBuffer != nullptr && m_QuadIndexBuffer->IsAllocated() && m_QuadIndexBuffer->GetSize() >= bytes)
        return m_QuadIndexBuffer;
    std::vector<uint16_t> indices;
    indices.reserve(size_t(quads) * 6);
    // Two triangles share corners 0 and 2. For the second quad v is 4 and the indices are 5, 6, 4,
    // 6, 7, 4.
    for (uint32_t v = 0; v < quads * 4; v += 4)
        for (uint32_t offset : {1u, 2u, 0u, 2u, 3u, 0u})
            indices.push_back(uint16_t(v + offset));
    // Indices the GPU may still be reading are not overwritten: that buffer waits in the pool and
    // another is filled. An idle one is refilled in place.
    if (m_QuadIndexBuffer != nullptr && m_QuadIndexBuffer->IsInUseByGPU())
    {
        ChunkPool().Release(m_QuadIndexBuffer);
        m_QuadIndexBuffer = nullptr;
    }
    if (m_QuadIndexBuffer == nullptr)
        m_QuadIndexBuffer = ChunkPool().Acquire(bytes, kBufferStaticIndices);
    m_QuadIndexBuffer->SetData(bytes, indices.data());
    return m_QuadIndexBuffer;
}

void DynamicGLES3VBO::DrawLastChunk(const VertexChannelBindings& channels)
{
    const uint32_t mask = GetChannelMask();
    const uint32_t vertexCount = GetVertexCount();
    if (mask == 0 || vertexCount == 0)
        return;

    VertexChannelRecord layout[kMaxVertexChannels] = {};
    uint32_t offset = 0;
    // Channels are interleaved in channel order, each starting where the last present one ended.
    // If channel 0 takes 12 bytes and channel 1 is absent, channel 2 starts at 12; whoever writes
    // the chunk must use the same order.
    for (int c = 0; c < kMaxVertexChannels; ++c)
    {
        if (!(mask & (1u << c)))
            continue;
        layout[c] = {0, uint8_t(offset), uint8_t(GetDefaultChannelFormat(c)), uint8_t(GetDefaultChannelDimension(c))};
        offset += uint32_t(GetDefaultChannelByteSize(c));
    }
    VertexStreamRecord streams[kMaxVertexStreams] = {};
    streams[0].channelMask = mask;
    streams[0].stride = uint8_t(GetStride());
    StreamBuffersGLES3 buffers;
    buffers.buffers[0] = m_VertexBuffer != nullptr ? m_VertexBuffer->GetName() : 0;
    VertexAttributeRecordGLES3 record;
    BuildVertexAttributesGLES3(m_Device, channels, layout, streams, buffers, record);
    // With buffer name 0, GL takes attribute pointers as CPU addresses, so the start of the CPU
    // vertices is added to each enabled offset.
    if (m_VertexBuffer == nullptr)
        for (int location = 0; location < kAttributeLocationsGLES3; ++location)
            if (record.enabledMask & (1u << location))
                record.attributes[location].pointerOrOffset += reinterpret_cast<uintptr_t>(m_CpuVertices.data());

    const int mode = GetRenderMode();
    const int topology = TopologyOfMode(mode);
    m_State.useVertexColor = (mask & (1u << kShaderChannelColor)) &&
                             channels.sourceForTarget[GetShaderInputOfLocationGLES3(1)] == kShaderChannelColor;
    SetCurrentPrimitiveType(m_State, topology);
    m_Device.BeforeDrawCall(false);
    ApplyVertexAttributesGLES3(m_State, record);

    const uint32_t indexCount = GetIndexCount();
    const void* indices = nullptr;
    // The last argument of glDrawElements is an offset into the bound element buffer or, with 0
    // bound, a CPU address. Null thus means the start of the pooled buffer.
    if (m_IndexBuffer != nullptr)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer->GetName());
    else
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        indices = m_CpuIndices.empty() ? nullptr : m_CpuIndices.data();
    }

    uint32_t primitives = 0;
    const uint64_t start = GetAbsoluteTimeTicks();
    switch (mode)
    {
    case kDrawTriangleStrip:
        glDrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(vertexCount));
        primitives = vertexCount >= 2 ? vertexCount - 2 : 0;
        break;
    case kDrawQuads:
    {
        DataBufferGLES30* quads = QuadIndexBuffer(vertexCount);
        // Uses the cap of QuadIndexBuffer, so no more indices are drawn than were made: 70,000
        // vertices hold 17,500 quads, of which 16,384 are drawn.
        const uint32_t quadCount = vertexCount / 4 < kMaxQuads ? vertexCount / 4 : kMaxQuads;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads->GetName());
        glDrawElements(GL_TRIANGLES, GLsizei(quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        quads->MarkUsed();
        primitives = quadCount * 2;
        break;
    }
    default:
        glDrawElements(GetGLESPrimitiveMode(topology), GLsizei(indexCount), GL_UNSIGNED_SHORT, indices);
        primitives = GetPrimitiveCount(GfxPrimitiveType(topology), indexCount);
        break;
    }
    if (m_VertexBuffer != nullptr)
        m_VertexBuffer->MarkUsed();
    if (m_IndexBuffer != nullptr)
        m_IndexBuffer->MarkUsed();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const uint64_t ticks = GetAbsoluteTimeTicks() - start;
    m_Device.GetFrameStats().AddDraw(primitives, vertexCount, int64_t(ticks));
}

// Records are deleted instead of released, since the pool would hand them out again with dead
// names. The flags must be cleared as well, or the next ReleaseChunkBuffers would unmap through a
// null pointer.
void DynamicGLES3VBO::RecreateChunkBuffers()
{
    for (DataBufferGLES30** buffer : {&m_VertexBuffer, &m_IndexBuffer, &m_QuadIndexBuffer})
    {
        if (*buffer != nullptr)
        {
            (*buffer)->ForgetName();
            delete *buffer;
        }
        *buffer = nullptr;
    }
    m_VerticesMapped = m_IndicesMapped = false;
}
