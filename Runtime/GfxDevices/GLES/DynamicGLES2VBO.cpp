/*
 * Hands out client memory for per-frame geometry and draws from it through DrawBuffersGLES2. A
 * chunk passes through AcquireChunk, the caller's writes, CommitChunk and DrawLastChunk in that
 * order, with mask, stride, mode and counts read back through the base class. The two vectors hold
 * one chunk at a time and also serve GetDynamicScratchMemory, so data has to be drawn before the
 * next acquire or borrow. Chunks of kDrawQuads take their indices from a GL buffer instead, which
 * QuadIndexBuffer builds on demand.
 */
#include "Runtime/GfxDevices/GLES/DynamicGLES2VBO.h"

#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GLES/GLBufferAllocationKey.h"
#include "Runtime/GfxDevices/GLES/VertexAttributesGLES2.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/VertexChannelDefaults.h"

namespace
{
// 16380 quads: every quad a 16-bit index can reach.
const uint32_t kMaxQuads = 16380;

// The mask works because 1024 is a power of two: 1 gives 1024, 1024 stays as it is, 1025 gives
// 2048, and 0 stays 0.
size_t RoundUpTo1024(size_t bytes)
{
    return (bytes + 1023) & ~size_t(1023);
}
} // namespace

DynamicGLES2VBO::DynamicGLES2VBO(GfxDevice& device, DeviceStateGLES20& state) : m_Device(device), m_State(state)
{
    m_Vertices.resize(8096);
    m_Indices.resize(2048);
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    // The name is 0 until a quad chunk has been drawn, and again after RecreateChunkBuffers.
    if (m_QuadIndexBuffer != 0)
    {
        UnregisterExternalAllocation(GLBufferAllocationKey(m_QuadIndexBuffer));
        glDeleteBuffers(1, &m_QuadIndexBuffer);
    }
}

bool DynamicGLES2VBO::AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                                   void** outVertices, uint16_t** outIndices)
{
    // BeginChunk has to come first: it takes the mask the stride follows from, and its result, not
    // maxVertices, sizes the block.
    const uint32_t vertices = BeginChunk(channelMask, maxVertices, renderMode);
    const size_t vertexBytes = RoundUpTo1024(size_t(GetStride()) * vertices);
    if (m_Vertices.size() < vertexBytes)
        m_Vertices.resize(vertexBytes);
    *outVertices = m_Vertices.data();
    *outIndices = nullptr;
    // A mode without indices, or a maxIndices of 0, leaves the caller with a null index pointer.
    if (ModeUsesIndices(renderMode) && maxIndices != 0)
    {
        // Rounds in bytes, then converts back: 100 indices are 200 bytes, rounded to 1024, so the
        // vector grows to 512 entries.
        const size_t indexCount = RoundUpTo1024(size_t(maxIndices) * 2) / 2;
        if (m_Indices.size() < indexCount)
            m_Indices.resize(indexCount);
        *outIndices = m_Indices.data();
    }
    return true;
}

void DynamicGLES2VBO::CommitChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    // Counts beyond the memory handed out would draw from past its end.
    const uint32_t stride = GetStride() ? GetStride() : 1;
    // Whole vertices that fit: 8192 bytes at a stride of 24 hold 341, and a larger count is cut to
    // that.
    const uint32_t vertexRoom = uint32_t(m_Vertices.size() / stride);
    EndChunk(actualVertices < vertexRoom ? actualVertices : vertexRoom,
             actualIndices < m_Indices.size() ? actualIndices : uint32_t(m_Indices.size()));
}

uint8_t* DynamicGLES2VBO::GetDynamicScratchMemory(GLenum target, size_t bytes)
{
    if (target == GL_ARRAY_BUFFER)
    {
        // Growing can move the block, so pointers from earlier calls here or to AcquireChunk are
        // then invalid.
        if (m_Vertices.size() < bytes)
            m_Vertices.resize(bytes);
        return m_Vertices.data();
    }
    if (target == GL_ELEMENT_ARRAY_BUFFER)
    {
        // Rounds an odd byte count up to whole 16-bit entries: 5 bytes need 3.
        const size_t count = (bytes + 1) / 2;
        if (m_Indices.size() < count)
            m_Indices.resize(count);
        return reinterpret_cast<uint8_t*>(m_Indices.data());
    }
    return nullptr;
}

void DynamicGLES2VBO::RecreateChunkBuffers()
{
    // There is no glDeleteBuffers here: the name belonged to the lost context and could denote
    // another buffer in the new one.
    if (m_QuadIndexBuffer != 0)
        UnregisterExternalAllocation(GLBufferAllocationKey(m_QuadIndexBuffer));
    m_QuadIndexBuffer = 0;
}

GLuint DynamicGLES2VBO::QuadIndexBuffer()
{
    if (m_QuadIndexBuffer != 0)
        return m_QuadIndexBuffer;
    std::vector<uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    // Quad 0 gives 1, 2, 0, 2, 3, 0 and quad 1 gives 5, 6, 4, 6, 7, 4: two triangles sharing the
    // edge between corners 0 and 2.
    for (uint32_t v = 0; v < kMaxQuads * 4; v += 4)
        for (uint32_t offset : {1u, 2u, 0u, 2u, 3u, 0u})
            indices.push_back(uint16_t(v + offset));
    glGenBuffers(1, &m_QuadIndexBuffer);
    // The buffer stays bound on this path but is not bound on the early return, so callers can't
    // rely on the binding.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
    const size_t bytes = indices.size() * sizeof(uint16_t);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(bytes), indices.data(), GL_STATIC_DRAW);
    RegisterExternalAllocation(GLBufferAllocationKey(m_QuadIndexBuffer), bytes, this, __FILE__, __LINE__);
    return m_QuadIndexBuffer;
}

void DynamicGLES2VBO::DrawLastChunk(const VertexChannelBindings& channels)
{
    const uint32_t mask = GetChannelMask();
    if (mask == 0)
        return;
    VertexBufferData vertices{};
    uint32_t offset = 0;
    // Rebuilds the interleaved layout: channels lie in stream 0 in ascending order, each directly
    // after the one before. Whoever fills the chunk must write the same order and default formats.
    for (int c = 0; c < kMaxVertexChannels; ++c)
    {
        if (!(mask & (1u << c)))
            continue;
        vertices.channels[c] = {0, uint8_t(offset), uint8_t(GetDefaultChannelFormat(c)),
                                uint8_t(GetDefaultChannelDimension(c))};
        offset += uint32_t(GetDefaultChannelByteSize(c));
    }
    vertices.streams[0].channelMask = mask;
    vertices.streams[0].stride = uint8_t(GetStride());
    vertices.data = m_Vertices.data();
    vertices.vertexCount = GetVertexCount();

    const uint32_t vertexCount = GetVertexCount();
    switch (GetRenderMode())
    {
    case kDrawQuads:
    {
        // An incomplete quad is dropped: 10 vertices make 2 quads, so 12 indices. The cap keeps
        // the draw inside the shared index buffer.
        const uint32_t quads = vertexCount / 4 < kMaxQuads ? vertexCount / 4 : kMaxQuads;
        DrawBuffersGLES2(m_Device, m_State, vertices, 0, QuadIndexBuffer(), channels, nullptr, quads * 6,
                         kPrimitiveTriangles, vertexCount);
        return;
    }
    case kDrawTriangleStrip:
    {
        // An unindexed strip, drawn with the indices 0 … n-1.
        if (m_Indices.size() < vertexCount)
            m_Indices.resize(vertexCount);
        for (uint32_t i = 0; i < vertexCount; ++i)
            m_Indices[i] = uint16_t(i);
        DrawBuffersGLES2(m_Device, m_State, vertices, 0, 0, channels, m_Indices.data(), vertexCount,
                         kPrimitiveTriangleStrip, vertexCount);
        return;
    }
    }
    // Indexed by the render mode's value, so the order here must follow that enum. A value outside
    // the table draws as triangles.
    static const int kTopology[] = {kPrimitiveTriangles,     kPrimitiveTriangleStrip, kPrimitiveTriangles,
                                    kPrimitiveTriangleStrip, kPrimitiveLines,         kPrimitivePoints,
                                    kPrimitiveTriangles};
    const int mode = GetRenderMode();
    const int topology = mode >= 0 && mode <= kDrawIndexedQuads ? kTopology[mode] : kPrimitiveTriangles;
    DrawBuffersGLES2(m_Device, m_State, vertices, 0, 0, channels, m_Indices.data(), GetIndexCount(), topology,
                     vertexCount);
}
