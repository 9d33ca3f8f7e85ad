/*
 * Keeps a mesh's vertex streams and indices in pooled buffers and draws from them. Each stream has
 * three buffer slots and a current one: locking or skinning moves to the next slot when the GPU
 * may still read the current, and Draw reads whichever is current. Uploaded data is also copied to
 * CPU memory, which backs refused mappings, quad conversion, range checks and rebuilding after a
 * context loss. Buffers are marked used after each draw, and the slot changes and the pool's
 * waiting depend on that mark.
 */
#include "Runtime/GfxDevices/GLES30/GLES3VBO.h"

#include <cstring>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/Timebase.h"
#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/QuadsToTrianglesGLES.h"
#include "Runtime/GfxDevices/GLES/VertexAttributesGLES2.h"
#include "Runtime/GfxDevices/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevices/GLES30/GraphicsCapsGLES30.h"
#include "Runtime/GfxDevices/GLES30/VertexAttributesGLES3.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"

namespace
{
// No explicit flush is asked for, so unmapping hands over the whole range. Invalidation drops the
// old contents, so whoever locks a stream has to write every vertex again.
const GLbitfield kMapStream = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_UNSYNCHRONIZED_BIT;

DataBufferPoolGLES30& Pool()
{
    return DataBufferPoolGLES30::GetPool();
}
} // namespace

GLES3VBO::GLES3VBO(GfxDevice& device, DeviceStateGLES20& state) : m_Device(device), m_State(state) {}

GLES3VBO::~GLES3VBO()
{
    DeleteBuffers();
}

// The pool recycles by kind, so a stream rewritten through locks does not share buffers with
// static ones.
uint32_t GLES3VBO::StreamKind(int stream) const
{
    return GetStreamMode(stream) == kStreamModeWriteDiscard ? kBufferDynamicVertices : kBufferStaticVertices;
}

void GLES3VBO::DeleteBuffers()
{
    Pool().Release(m_IndexBuffer);
    m_IndexBuffer = nullptr;
    for (Stream& stream : m_Streams)
    {
        for (DataBufferGLES30*& buffer : stream.buffers)
        {
            Pool().Release(buffer);
            buffer = nullptr;
        }
        stream.cpuData.clear();
        // Clearing alone would keep the memory allocated.
        stream.cpuData.shrink_to_fit();
    }
}

// Old buffers go back to the pool before new ones are taken, and streams without channels in the
// new data stay empty with stride 0. The other methods recognise an unused stream by that.
void GLES3VBO::UploadVertices(const VertexBufferData& data)
{
    for (Stream& stream : m_Streams)
    {
        for (DataBufferGLES30*& buffer : stream.buffers)
        {
            Pool().Release(buffer);
            buffer = nullptr;
        }
        stream.cpuData.clear();
        stream.channelMask = stream.stride = 0;
        stream.current = 0;
        stream.mappedWithGL = false;
    }
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const VertexStreamRecord& record = data.streams[s];
        if (record.channelMask == 0)
            continue;
        const int32_t bytes = int32_t(data.vertexCount * record.stride);
        const uint8_t* source = data.data != nullptr ? data.data + record.offset : nullptr;
        // The end is computed in 64 bits to avoid wrapping. With offset 1,200 and 100 vertices of
        // 12 bytes the data must reach 2,400; if it holds 2,000, the stream is logged and treated
        // as having no source.
        if (source != nullptr && int64_t(record.offset) + bytes > int64_t(data.dataSize))
        {
            NORVO_ERROR(Format("VBO: stream %d needs %d bytes past offset %u of %d uploaded", s, bytes,
                               unsigned(record.offset), data.dataSize));
            source = nullptr;
        }
        Stream& stream = m_Streams[s];
        DataBufferGLES30* buffer = Pool().Acquire(bytes, StreamKind(s));
        buffer->SetData(bytes, source);
        stream.buffers[stream.current] = buffer;
        stream.channelMask = record.channelMask;
        stream.stride = record.stride;
        // A stream without a source still gets a full-size, zeroed copy, because LockStream may
        // hand this memory out for writing.
        stream.cpuData.assign(size_t(bytes), 0);
        if (source != nullptr)
            std::memcpy(stream.cpuData.data(), source, size_t(bytes));
        m_Device.GetFrameStats().AddVertexUpload(size_t(bytes));
    }
    m_VertexCount = data.vertexCount;
    std::memcpy(m_Channels, data.channels, sizeof(m_Channels));
}

void GLES3VBO::UploadIndices(const IndexBufferData& data)
{
    const bool any = data.indices != nullptr && data.count > 0;
    const int32_t bytes = any ? int32_t(data.count * sizeof(uint16_t)) : 0;
    // An index buffer the GPU may still read is exchanged for another; an idle one is overwritten
    // in place.
    if (m_IndexBuffer != nullptr && m_IndexBuffer->IsInUseByGPU())
    {
        Pool().Release(m_IndexBuffer);
        m_IndexBuffer = nullptr;
    }
    if (m_IndexBuffer == nullptr)
        m_IndexBuffer = Pool().Acquire(bytes, AreIndicesDynamic() ? kBufferDynamicIndices : kBufferStaticIndices);
    m_IndexBuffer->SetData(bytes, any ? data.indices : nullptr);
    m_Device.GetFrameStats().AddIndexUpload(size_t(bytes));
    // DrawRange checks its range against this copy and converts quads from it, so its size has to
    // match the last upload.
    if (any)
        m_IndexCopy.assign(data.indices, data.indices + data.count);
    else
        m_IndexCopy.clear();
}

// Takes no quads: both public draws turn them into triangles first. `indexOffset` is in bytes from
// the start of the index buffer, while `vertexCount` serves only the statistics.
void GLES3VBO::Draw(DataBufferGLES30* indexBuffer, const VertexChannelBindings& channels, int topology,
                    uint32_t indexCount, uintptr_t indexOffset, uint32_t vertexCount)
{
    m_State.useVertexColor = channels.sourceForTarget[GetShaderInputOfLocationGLES3(1)] == kShaderChannelColor;
    SetCurrentPrimitiveType(m_State, topology);
    m_Device.BeforeDrawCall(false);

    VertexStreamRecord streams[kMaxVertexStreams] = {};
    StreamBuffersGLES3 buffers;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const Stream& stream = m_Streams[s];
        const DataBufferGLES30* buffer = stream.buffers[stream.current];
        if (buffer == nullptr)
            continue;
        // The stream offset stays 0, since UploadVertices gave each stream its own buffer starting
        // at its first vertex.
        streams[s].channelMask = stream.channelMask;
        streams[s].stride = uint8_t(stream.stride);
        buffers.buffers[s] = buffer->GetName();
    }
    VertexAttributeRecordGLES3 record;
    BuildVertexAttributesGLES3(m_Device, channels, m_Channels, streams, buffers, record);
    ApplyVertexAttributesGLES3(m_State, record);

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer->GetName());
    const uint64_t start = GetAbsoluteTimeTicks();
    glDrawElements(GetGLESPrimitiveMode(topology), GLsizei(indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(indexOffset));
    const uint64_t ticks = GetAbsoluteTimeTicks() - start;
    m_Device.GetFrameStats().AddDraw(GetPrimitiveCount(GfxPrimitiveType(topology), indexCount), vertexCount,
                                     int64_t(ticks));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    // The marks make the next LockStream change slots and make the pool hold back a released
    // buffer, so they must not be skipped for a buffer that was drawn from.
    for (Stream& stream : m_Streams)
        if (DataBufferGLES30* buffer = stream.buffers[stream.current])
            buffer->MarkUsed();
    indexBuffer->MarkUsed();
}

void GLES3VBO::DrawTemporaryIndices(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                    int topology, uint32_t vertexCount)
{
    const int32_t bytes = int32_t(indexCount * sizeof(uint16_t));
    DataBufferGLES30* buffer = Pool().Acquire(bytes, kBufferDynamicIndices);
    buffer->SetData(bytes, indices);
    Draw(buffer, channels, topology, indexCount, 0, vertexCount);
    // Releasing right after the draw works because Draw has marked the buffer used, so the pool
    // keeps it waiting until the GPU is done with it.
    Pool().Release(buffer);
}

void GLES3VBO::DrawRange(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                         GfxPrimitiveType topology, uint32_t, uint32_t vertexCount)
{
    const size_t first = firstIndexByte / sizeof(uint16_t);
    // Indices are 16-bit, so an odd byte offset cannot start one. Byte 12 with 6 indices starts at
    // index 6 and needs at least 12 uploaded; anything beyond draws nothing.
    if ((firstIndexByte & 1) != 0 || first + indexCount > m_IndexCopy.size() || m_IndexBuffer == nullptr)
    {
        NORVO_ERROR(Format("VBO: index range %u+%u is outside the %u uploaded indices", unsigned(first),
                           unsigned(indexCount), unsigned(m_IndexCopy.size())));
        return;
    }
    if (topology == kPrimitiveQuads)
    {
        // Converts from the CPU copy and drops an incomplete last quad: 10 indices hold 2 quads,
        // which become 12 triangle indices in a temporary buffer.
        ConvertQuadsToTriangles(m_IndexCopy.data() + first, indexCount / 4, m_QuadScratch);
        DrawTemporaryIndices(channels, m_QuadScratch.data(), uint32_t(m_QuadScratch.size()), kPrimitiveTriangles,
                             vertexCount);
        return;
    }
    Draw(m_IndexBuffer, channels, topology, indexCount, firstIndexByte, vertexCount);
}

void GLES3VBO::DrawWithIndices(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                               GfxPrimitiveType topology, uint32_t rangeBegin, uint32_t rangeEnd, uint32_t)
{
    if (indices == nullptr || indexCount == 0)
        return;
    // The range only gives the vertex count for the statistics: 10 to 34 counts 24, and a reversed
    // range counts 0.
    const uint32_t vertexCount = rangeEnd > rangeBegin ? rangeEnd - rangeBegin : 0;
    // Quads are converted here too: GL has no quad mode, and drawing them as triangle lists would
    // join the wrong corners.
    if (topology == kPrimitiveQuads)
    {
        ConvertQuadsToTriangles(indices, indexCount / 4, m_QuadScratch);
        DrawTemporaryIndices(channels, m_QuadScratch.data(), uint32_t(m_QuadScratch.size()), kPrimitiveTriangles,
                             vertexCount);
        return;
    }
    DrawTemporaryIndices(channels, indices, indexCount, topology, vertexCount);
}

// Hands out either a GL mapping or the CPU copy, and `mappedWithGL` tells UnlockStream which it
// was. The current slot must not change between the two calls, because the unlock works on
// whichever slot is current then.
bool GLES3VBO::LockStream(StreamLock& out, int stream)
{
    if (!IsValidStream(stream) || m_Streams[stream].channelMask == 0)
        return false;
    Stream& s = m_Streams[stream];
    const int32_t bytes = int32_t(s.stride * m_VertexCount);
    DataBufferGLES30* current = s.buffers[s.current];
    if (current == nullptr || current->IsInUseByGPU())
    {
        // Slots are taken in the order 0, 1, 2, 0, and each is filled from the pool the first time
        // it is reached. With no current buffer the slot stays and is filled instead.
        if (current != nullptr)
            s.current = (s.current + 1) % 3;
        if (s.buffers[s.current] == nullptr)
            s.buffers[s.current] = Pool().Acquire(bytes, StreamKind(stream));
        current = s.buffers[s.current];
    }
    uint8_t* pointer = nullptr;
    s.mappedWithGL = false;
    if (GetGraphicsCapsGLES30().useMapBufferRange)
    {
        pointer = static_cast<uint8_t*>(current->MapRange(0, bytes, kMapStream));
        s.mappedWithGL = pointer != nullptr;
        // The refused mapping's error is dropped here so that a later error check does not report
        // it for another call.
        if (pointer == nullptr)
            DiscardGLErrors();
    }
    // A mapping the driver refused falls back to the CPU copy, uploaded at unlock.
    if (pointer == nullptr)
        pointer = s.cpuData.data();
    out.data = pointer;
    out.channelMask = s.channelMask;
    out.stride = s.stride;
    out.vertexCount = m_VertexCount;
    SetStreamLocked(stream, true);
    return pointer != nullptr;
}

void GLES3VBO::UnlockStream(int stream)
{
    if (!IsValidStream(stream) || !IsStreamLocked(stream))
        return;
    Stream& s = m_Streams[stream];
    DataBufferGLES30* current = s.buffers[s.current];
    if (current != nullptr)
    {
        if (s.mappedWithGL)
            current->Unmap();
        else
        {
            // A mapping the driver refused may have met one still open.
            glBindBuffer(current->GetTarget(), current->GetName());
            // GL itself is asked, because `mappedWithGL` says only that the last lock got no
            // mapping.
            GLint mapped = GL_FALSE;
            glGetBufferParameteriv(current->GetTarget(), GL_BUFFER_MAPPED, &mapped);
            if (mapped)
                glUnmapBuffer(current->GetTarget());
            glBindBuffer(current->GetTarget(), 0);
            current->SetData(int32_t(m_VertexCount * s.stride), s.cpuData.data());
            m_Device.GetFrameStats().AddVertexUpload(s.cpuData.size());
        }
    }
    s.mappedWithGL = false;
    SetStreamLocked(stream, false);
}

// Gives stream 0 a buffer for the GPU to write skinned vertices into. Since it becomes the current
// slot, the next Draw reads from it, so the skinning has to be issued before that draw. An
// ordinary vertex buffer in the slot goes back to the pool, while the CPU copy keeps the uploaded
// vertices.
GLuint GLES3VBO::GetStreamOutputBuffer()
{
    Stream& s = m_Streams[0];
    const int32_t bytes = int32_t(m_VertexCount * s.stride);
    DataBufferGLES30*& current = s.buffers[s.current];
    if (current == nullptr || current->GetKind() != kBufferSkinningOutput)
    {
        Pool().Release(current);
        current = Pool().Acquire(bytes, kBufferSkinningOutput);
        // New pool buffers come without storage, and no upload follows here that would create it.
        current->EnsureStorage(bytes);
    }
    // Output the GPU may still be drawing from is left alone and the next slot is used, after the
    // same check of its kind.
    if (s.buffers[s.current]->IsInUseByGPU())
    {
        s.current = (s.current + 1) % 3;
        DataBufferGLES30*& next = s.buffers[s.current];
        if (next == nullptr || next->GetKind() != kBufferSkinningOutput)
        {
            Pool().Release(next);
            next = Pool().Acquire(bytes, kBufferSkinningOutput);
            next->EnsureStorage(bytes);
        }
    }
    DataBufferGLES30* chosen = s.buffers[s.current];
    chosen->MarkUpdated();
    return chosen->GetName();
}

// Counts every filled slot, so a stream that has moved through all three counts three buffers.
int GLES3VBO::GetRuntimeMemorySize() const
{
    int total = m_IndexBuffer != nullptr ? m_IndexBuffer->GetSize() : 0;
    for (const Stream& stream : m_Streams)
        for (const DataBufferGLES30* buffer : stream.buffers)
            if (buffer != nullptr)
                total += buffer->GetSize();
    return total;
}

// Covers the CPU copies only; the buffers are counted by GetRuntimeMemorySize.
int GLES3VBO::GetMemoryFootprint() const
{
    size_t total = m_IndexCopy.size() * sizeof(uint16_t);
    for (const Stream& stream : m_Streams)
        total += stream.cpuData.size();
    return int(total);
}

// Old records are deleted, not released, because their names went with the context. The pool must
// have forgotten its own records before this runs, or Acquire could return one whose name is just
// as dead.
void GLES3VBO::RecreateBuffers()
{
    if (m_IndexBuffer != nullptr)
    {
        m_IndexBuffer->ForgetName();
        delete m_IndexBuffer;
        m_IndexBuffer = Pool().Acquire(int32_t(m_IndexCopy.size() * sizeof(uint16_t)),
                                       AreIndicesDynamic() ? kBufferDynamicIndices : kBufferStaticIndices);
        m_IndexBuffer->SetData(int32_t(m_IndexCopy.size() * sizeof(uint16_t)),
                               m_IndexCopy.empty() ? nullptr : m_IndexCopy.data());
    }
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        Stream& stream = m_Streams[s];
        for (DataBufferGLES30*& buffer : stream.buffers)
        {
            if (buffer != nullptr)
            {
                buffer->ForgetName();
                delete buffer;
            }
            buffer = nullptr;
        }
        stream.current = 0;
        stream.mappedWithGL = false;
        // An unused stream has stride 0 and gets no buffer. Others get only slot 0, filled from
        // the CPU copy; the remaining slots fill again as locks reach them, and
        // GetStreamOutputBuffer replaces slot 0 when skinning needs its own kind.
        const int32_t bytes = int32_t(m_VertexCount * stream.stride);
        if (bytes > 0)
        {
            stream.buffers[0] = Pool().Acquire(bytes, StreamKind(s));
            stream.buffers[0]->SetData(bytes, stream.cpuData.data());
        }
    }
}
