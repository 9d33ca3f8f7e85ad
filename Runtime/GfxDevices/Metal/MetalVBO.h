#pragma once
// A mesh's vertex and index data in Metal buffers: one buffer per stream that has data and one of
// 16-bit indices. An upload of the same size rewrites the buffers in place. Quads are turned into
// triangles through the scratch index buffer at draw time. Created and destroyed by the Metal
// device, which outlives it; main thread only.
#include "Platform/Metal/MetalResources.h"
#include "Runtime/Objects/Geometry/VBO.h"

class GfxDeviceMetal;

class MetalVBO : public VBO
{
  public:
    explicit MetalVBO(GfxDeviceMetal& device);
    ~MetalVBO() override;

    void UploadVertices(const VertexBufferData& data) override;
    void UploadIndices(const IndexBufferData& data) override;
    void DrawRange(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                   GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                         GfxPrimitiveType topology, uint32_t rangeBegin, uint32_t rangeEnd,
                         uint32_t vertexCount) override;
    bool LockStream(StreamLock& out, int stream) override;
    void UnlockStream(int) override {}
    bool IsBufferLost() const override { return false; }
    int GetMemoryFootprint() const override;

    const MTLBufferRef& GetVertexBuffer(int stream) const { return m_VertexBuffers[stream]; }
    const MTLBufferRef& GetIndexBuffer() const { return m_IndexBuffer; }
    uint32_t GetPackedStrides() const { return m_PackedStrides; }

  private:
    bool PrepareBufferDraw(const VertexChannelBindings& channels);

    GfxDeviceMetal& m_Device;
    MTLBufferRef m_VertexBuffers[kMaxVertexStreams];
    MTLBufferRef m_IndexBuffer;
    VertexStreamRecord m_Streams[kMaxVertexStreams] = {};
    VertexChannelRecord m_Channels[kMaxVertexChannels] = {};
    uint32_t m_IndexByteSize = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_PackedStrides = 0;
};

// The Metal primitive for an engine topology (quads draw as triangles after conversion).
MTLPrimitiveType MetalPrimitiveFor(GfxPrimitiveType topology);
