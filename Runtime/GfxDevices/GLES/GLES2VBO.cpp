/*
 * Holds a mesh's vertices and indices in GL buffers, or draws small dynamic ones straight from
 * client memory. Uploads go into a CPU copy first and from there into the buffers; locks write
 * into a mapped buffer or, failing that, into the CPU copy, which UnlockStream then uploads.
 * DrawRange and DrawWithIndices both end in Draw, which picks buffer or client memory for each
 * kind of data. A buffer name of 0 means that no buffer exists, and after a context loss the
 * buffers can be rebuilt only from the CPU copies still held.
 */
#include "Runtime/GfxDevices/GLES/GLES2VBO.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GLES/GLBufferAllocationKey.h"
#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/QuadsToTrianglesGLES.h"
#include "Runtime/GfxDevices/GLES/VertexAttributesGLES2.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

namespace
{
// Dynamic meshes at most this large are drawn from client memory.
const int32_t kClientVertexBytes = 1024;
// 512 indices of 16 bits are 1024 bytes, the same limit as for the vertices.
const int32_t kClientIndexCount = 512;

// The buffer must already be bound to target. The old registration goes first because the tracker
// key depends only on the name, which stays the same when the storage is replaced.
void SpecifyStorage(GLenum target, GLuint name, size_t size, const void* data, GLenum usage, const void* owner)
{
    UnregisterExternalAllocation(GLBufferAllocationKey(name));
    glBufferData(target, GLsizeiptr(size), data, usage);
    RegisterExternalAllocation(GLBufferAllocationKey(name), size, owner, __FILE__, __LINE__);
}
} // namespace

GLES2VBO::GLES2VBO(GfxDevice& device, DeviceStateGLES20& state) : m_Device(device), m_State(state) {}

// Makes GL calls, so the context has to be current.
GLES2VBO::~GLES2VBO()
{
    DeleteBuffers();
}

// The range must lie within the three slots. Empty slots are skipped, so names holds only live
// buffers and n may be less than count.
void GLES2VBO::DeleteVertexBuffers(int first, int count)
{
    GLuint names[3] = {};
    int n = 0;
    for (int i = first; i < first + count; ++i)
    {
        if (m_VertexBuffers[i] == 0)
            continue;
        UnregisterExternalAllocation(GLBufferAllocationKey(m_VertexBuffers[i]));
        names[n++] = m_VertexBuffers[i];
        m_VertexBuffers[i] = 0;
    }
    if (n > 0)
        glDeleteBuffers(n, names);
}

void GLES2VBO::DeleteBuffers()
{
    DeleteVertexBuffers(0, 3);
    if (m_IndexBuffer != 0)
    {
        UnregisterExternalAllocation(GLBufferAllocationKey(m_IndexBuffer));
        glDeleteBuffers(1, &m_IndexBuffer);
        m_IndexBuffer = 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GLES2VBO::UploadVertices(const VertexBufferData& data)
{
    // Read before BufferAllStreams replaces the copy. With no copy held it counts as 0, which
    // forces new storage. Going from 4096 to 2048 bytes reuses the storage; going from 2048 to
    // 4096 makes it anew.
    const int32_t oldSize = GetBufferedData() ? GetDataSize() : 0;
    BufferAllStreams(data);
    UpdateVertexBuffers(oldSize < GetDataSize());
}

void GLES2VBO::UpdateVertexBuffers(bool newStorage)
{
    // Write-discard streams get three buffers that LockStream goes through in turn, so new data
    // need not go into the buffer the last draw used. Other meshes need one.
    const bool dynamic = HasStreamWithMode(kStreamModeWriteDiscard);
    const int count = dynamic ? 3 : 1;
    int firstNew = 3, newCount = 0;
    // Three changes are possible: no buffers yet, a single one that becomes three, or three that
    // shrink to one. Names are only counted here and generated further down, so a mesh drawn from
    // client memory creates none.
    if (m_VertexBuffers[0] == 0)
    {
        firstNew = 0;
        newCount = count;
    }
    else if (dynamic && m_VertexBuffers[1] == 0)
    {
        firstNew = 1;
        newCount = 2;
    }
    else if (!dynamic && m_VertexBuffers[1] != 0)
        DeleteVertexBuffers(1, 2);
    m_VertexUsage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;

    m_UseVertexBuffer = !(dynamic && GetDataSize() <= kClientVertexBytes);
    if (m_UseVertexBuffer && GetBufferedData() != nullptr)
    {
        if (newCount > 0)
        {
            // A fresh name has no storage yet, whatever the sizes say.
            glGenBuffers(newCount, m_VertexBuffers + firstNew);
            newStorage = true;
        }
        const size_t size = size_t(GetDataSize());
        // Every buffer gets the full data, so whichever one is current later starts with valid
        // contents.
        for (int i = 0; i < count; ++i)
        {
            glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[i]);
            if (newStorage)
                SpecifyStorage(GL_ARRAY_BUFFER, m_VertexBuffers[i], size, GetBufferedData(), m_VertexUsage, this);
            else
                glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(size), GetBufferedData());
            m_Device.GetFrameStats().AddVertexUpload(size);
        }
        // A mesh that is neither write-discard nor write-persist gives up its CPU copy once GL has
        // the data. RecreateBuffers can then not restore its vertices, and IsBufferLost goes on
        // reporting the loss until a new upload.
        if (!HasStreamWithMode(kStreamModeWriteDiscard) && !HasStreamWithMode(kStreamModeWritePersist))
            FreeBufferedData();
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_CurrentVertexBuffer = 0;
}

// The CPU copy of the indices stays for good: quad conversion, client-memory draws and
// RecreateBuffers all read it.
void GLES2VBO::UploadIndices(const IndexBufferData& data)
{
    if (data.indices != nullptr && data.count > 0)
        m_Indices.assign(data.indices, data.indices + data.count);
    else
        m_Indices.clear();
    UpdateIndexBuffer();
}

void GLES2VBO::UpdateIndexBuffer()
{
    m_IndexUsage = AreIndicesDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    m_UseIndexBuffer = !(AreIndicesDynamic() && m_Indices.size() <= size_t(kClientIndexCount));
    if (!m_UseIndexBuffer)
    {
        // DrawRange chooses its source by whether m_IndexBuffer is 0, so an old buffer left here
        // would be drawn with outdated indices.
        if (m_IndexBuffer != 0)
        {
            UnregisterExternalAllocation(GLBufferAllocationKey(m_IndexBuffer));
            glDeleteBuffers(1, &m_IndexBuffer);
            m_IndexBuffer = 0;
        }
        m_IndexBufferSize = 0;
        return;
    }
    const size_t size = m_Indices.size() * sizeof(uint16_t);
    if (m_IndexBuffer == 0)
        glGenBuffers(1, &m_IndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    SpecifyStorage(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer, size, m_Indices.data(), m_IndexUsage, this);
    m_Device.GetFrameStats().AddIndexUpload(size);
    m_IndexBufferSize = uint32_t(size);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Non-null indices are read from client memory and indexOffset is ignored. With null indices,
// indexOffset is a byte offset into m_IndexBuffer, passed on in the form of a pointer.
void GLES2VBO::Draw(const VertexChannelBindings& channels, const uint16_t* indices, uintptr_t indexOffset,
                    uint32_t indexCount, int topology, uint32_t vertexCount)
{
    const GLuint vertexBuffer = m_UseVertexBuffer ? m_VertexBuffers[m_CurrentVertexBuffer] : 0;
    if (vertexBuffer == 0 && GetBufferedData() == nullptr)
        return; // lost, or never uploaded: nothing to point the arrays at
    VertexBufferData vertices{};
    for (int c = 0; c < kMaxVertexChannels; ++c)
        vertices.channels[c] = GetChannel(c);
    for (int s = 0; s < kMaxVertexStreams; ++s)
        vertices.streams[s] = GetStream(s);
    // The client pointer is handed over only when no vertex buffer is used.
    vertices.data = vertexBuffer != 0 ? nullptr : GetBufferedData();
    vertices.dataSize = GetDataSize();
    vertices.vertexCount = GetVertexCount();

    const GLuint indexBuffer = indices == nullptr ? m_IndexBuffer : 0;
    const void* source =
        indices != nullptr ? static_cast<const void*>(indices) : reinterpret_cast<const void*>(indexOffset);
    DrawBuffersGLES2(m_Device, m_State, vertices, vertexBuffer, indexBuffer, channels, source, indexCount, topology,
                     vertexCount);
}

void GLES2VBO::DrawRange(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                         GfxPrimitiveType topology, uint32_t, uint32_t vertexCount)
{
    // The start is given in bytes but checked in indices. Byte 180 is index 90, so with 100
    // indices uploaded a count of 10 passes and 12 is refused.
    const size_t first = firstIndexByte / sizeof(uint16_t);
    if ((firstIndexByte & 1) != 0 || first + indexCount > m_Indices.size())
    {
        NORVO_ERROR(Format("VBO: index range %u+%u is outside the %u uploaded indices", unsigned(first),
                           unsigned(indexCount), unsigned(m_Indices.size())));
        return;
    }
    // GL ES has no quad primitive. The converted list lives in client memory, so it is drawn from
    // there even when an index buffer exists. Leftover indices that do not fill a quad are
    // dropped: 10 give 2 quads.
    if (topology == kPrimitiveQuads)
    {
        ConvertQuadsToTriangles(m_Indices.data() + first, indexCount / 4, m_QuadScratch);
        Draw(channels, m_QuadScratch.data(), 0, uint32_t(m_QuadScratch.size()), kPrimitiveTriangles, vertexCount);
        return;
    }
    // Without an index buffer, whether by choice or after a loss, the CPU copy is drawn instead.
    if (m_IndexBuffer != 0)
        Draw(channels, nullptr, firstIndexByte, indexCount, topology, vertexCount);
    else
        Draw(channels, m_Indices.data() + first, 0, indexCount, topology, vertexCount);
}

void GLES2VBO::DrawWithIndices(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                               GfxPrimitiveType topology, uint32_t, uint32_t, uint32_t vertexCount)
{
    // Null has to stop here, because Draw would take it as a request for the mesh's own index
    // buffer.
    if (indices == nullptr || indexCount == 0)
        return;
    if (topology == kPrimitiveQuads)
    {
        ConvertQuadsToTriangles(indices, indexCount / 4, m_QuadScratch);
        Draw(channels, m_QuadScratch.data(), 0, uint32_t(m_QuadScratch.size()), kPrimitiveTriangles, vertexCount);
        return;
    }
    Draw(channels, indices, 0, indexCount, topology, vertexCount);
}

bool GLES2VBO::LockStream(StreamLock& out, int stream)
{
    if (!IsValidStream(stream))
        return false;
    // Moves on to the next buffer, 0, 1, 2 and back to 0. Draws use the same index, so they follow
    // the buffer locked last.
    m_CurrentVertexBuffer = HasStreamWithMode(kStreamModeWriteDiscard) ? (m_CurrentVertexBuffer + 1) % 3 : 0;
    const VertexStreamRecord& record = GetStream(stream);
    const size_t size = size_t(record.stride) * GetVertexCount();
    // True when the stream fills the entire buffer, for example 100 vertices of stride 32 at
    // offset 0 in 3200 bytes of data.
    const bool whole = record.offset == 0 && size == size_t(GetDataSize());
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const GlesExtensionEntryPoints& gl = GetGlesEntryPoints();
    const bool range = caps.canMapBufferRange && gl.glMapBufferRange != nullptr && gl.glUnmapBuffer != nullptr;
    // glMapBufferOES has no range and maps the entire buffer, so it is used only when the stream
    // covers all of it.
    const bool wholeMap = whole && caps.canMapBuffer && gl.glMapBufferOES != nullptr && gl.glUnmapBuffer != nullptr;
    const GLuint buffer = m_VertexBuffers[m_CurrentVertexBuffer];
    // With no buffer or no usable mapping call, the base class hands out the CPU copy, and
    // UnlockStream uploads it if there is a buffer.
    if (!m_UseVertexBuffer || buffer == 0 || (!range && !wholeMap))
    {
        m_MappedWithGL = false;
        return BufferedVBO::LockStream(out, stream);
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    uint8_t* mapped = nullptr;
    // Discarding the entire buffer is allowed only when the stream fills it. Otherwise just the
    // stream's own range is invalidated, so the other streams keep their contents.
    if (range)
        mapped = static_cast<uint8_t*>(
            gl.glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(record.offset), GLsizeiptr(size),
                                whole ? (GL_MAP_WRITE_BIT_EXT | GL_MAP_INVALIDATE_BUFFER_BIT_EXT)
                                      : (GL_MAP_WRITE_BIT_EXT | GL_MAP_INVALIDATE_RANGE_BIT_EXT)));
    else if (uint8_t* base = static_cast<uint8_t*>(gl.glMapBufferOES(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES)))
        mapped = base + record.offset;
    if (mapped == nullptr)
    {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return false;
    }
    out.data = mapped;
    out.channelMask = record.channelMask;
    out.stride = record.stride;
    out.vertexCount = GetVertexCount();
    // The mapping now holds the newest data; a stale copy must not be uploaded over it later.
    FreeBufferedData();
    SetStreamLocked(stream, true);
    m_MappedWithGL = true;
    return true;
}

void GLES2VBO::UnlockStream(int stream)
{
    if (!IsValidStream(stream) || !IsStreamLocked(stream))
        return;
    SetStreamLocked(stream, false);
    const GLuint buffer = m_VertexBuffers[m_CurrentVertexBuffer];
    // Client-memory draws read the CPU copy directly, so there is nothing to upload.
    if (!m_UseVertexBuffer || buffer == 0)
    {
        m_MappedWithGL = false;
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (m_MappedWithGL)
        GetGlesEntryPoints().glUnmapBuffer(GL_ARRAY_BUFFER);
    else if (GetBufferedData() != nullptr)
    {
        // Sends the full copy and not just the stream, as the current buffer may hold older data
        // for the other streams.
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(GetDataSize()), GetBufferedData());
        m_Device.GetFrameStats().AddVertexUpload(size_t(GetDataSize()));
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_MappedWithGL = false;
}

bool GLES2VBO::IsBufferLost() const
{
    return m_UseVertexBuffer && m_VertexBuffers[m_CurrentVertexBuffer] == 0;
}

bool GLES2VBO::IsIndexBufferLost() const
{
    return m_UseIndexBuffer && m_IndexBuffer == 0;
}

void GLES2VBO::ReleaseSourceData()
{
    // Client-array draws read the copy itself.
    if (m_UseVertexBuffer && m_VertexBuffers[0] != 0)
        FreeBufferedData();
}

// The names died with their context, so they are dropped without glDeleteBuffers; in a new context
// the same numbers could belong to other buffers. The tracker still has to be told.
void GLES2VBO::MarkBuffersLost()
{
    for (GLuint& name : m_VertexBuffers)
    {
        if (name != 0)
            UnregisterExternalAllocation(GLBufferAllocationKey(name));
        name = 0;
    }
    if (m_IndexBuffer != 0)
        UnregisterExternalAllocation(GLBufferAllocationKey(m_IndexBuffer));
    m_IndexBuffer = 0;
    if (!m_UseVertexBuffer)
    {
        FreeBufferedData();
        m_UseVertexBuffer = true;
    }
    m_UseIndexBuffer = true;
    m_CurrentVertexBuffer = 0;
}

// Forgetting the old names first makes both updates generate new ones. Each part is rebuilt only
// if its CPU copy still has data.
void GLES2VBO::RecreateBuffers()
{
    MarkBuffersLost();
    if (GetBufferedData() != nullptr && GetDataSize() >= 1)
        UpdateVertexBuffers(true);
    if (!m_Indices.empty())
        UpdateIndexBuffer();
}
