#pragma once
// The Metal device's per-frame geometry buffer: chunks are sub-allocated from one vertex buffer
// (4 MiB, chunks on 64-byte boundaries) and one index buffer (64 KiB); reaching a buffer's end
// replaces the buffer, so chunks already drawn this frame are never overwritten. Quads draw
// through a shared quad index buffer; immediate-mode vertices go through the same vertex buffer.
// Owned by the device; main thread only.
#include "Platform/Metal/MetalResources.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class GfxDeviceMetal;
struct MetalImmediateVertex;

enum : uint32_t
{
    kDynamicMetalVertexCapacity = 4194304,
    kDynamicMetalIndexCapacity = 65536,
    kMetalQuadIndexQuads = 16380, // 65,520 vertices
};

class DynamicMetalVBO : public DynamicVBO
{
  public:
    explicit DynamicMetalVBO(GfxDeviceMetal& device);
    bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                      void** outVertices, uint16_t** outIndices) override;
    void CommitChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawLastChunk(const VertexChannelBindings& channels) override;
    void DrawImmediate(GfxPrimitiveType type, int texCoordCount, const VertexChannelBindings& channels,
                       uint32_t vertexCount, const MetalImmediateVertex* vertices);

    uint32_t GetVertexOffset() const { return m_VertexOffset; }
    uint32_t GetChunkVertexOffset() const { return m_ChunkVertexOffset; }
    const MTLBufferRef& GetVertexBuffer() const { return m_VertexBuffer; }

  private:
    bool ReserveVertices(uint32_t bytes);
    // Draws quads of `vertices` vertices from the quad index buffer, in runs that stay within it.
    void DrawQuads(uint32_t vertices, uint32_t stride);

    GfxDeviceMetal& m_Device;
    uint32_t m_VertexCapacity = kDynamicMetalVertexCapacity;
    uint32_t m_IndexCapacity = kDynamicMetalIndexCapacity;
    uint32_t m_VertexOffset = 0;
    uint32_t m_IndexOffset = 0;
    uint32_t m_ChunkVertexOffset = 0;
    uint32_t m_ChunkIndexOffset = 0;
    MTLBufferRef m_VertexBuffer;
    MTLBufferRef m_IndexBuffer;
    MTLBufferRef m_QuadIndices;
};
