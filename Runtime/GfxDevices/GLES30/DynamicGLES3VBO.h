#pragma once
// The OpenGL ES 3 device's buffer for geometry built every frame. A chunk of 1,024 bytes or more is
// written straight into a pooled buffer mapped unsynchronised (the pool keeps a buffer the GPU may
// still read out of reach for two frames); a smaller one is written into CPU memory and drawn from
// it. Where mapping is off or refused, the CPU memory takes the data and a large chunk is uploaded
// into a pooled buffer when it is committed. Quads draw through one pooled index buffer that grows
// to the largest quad chunk seen.
//
// Owned by the device (GfxDeviceGLES30::GetDynamicVBO); the pooled buffers it holds go back to the
// pool when it is destroyed. GL context thread only.
#include <vector>

#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GLES30/GLES3Includes.h"

class DataBufferGLES30;
class GfxDevice;
struct DeviceStateGLES20;

class DynamicGLES3VBO : public DynamicVBO
{
  public:
    DynamicGLES3VBO(GfxDevice& device, DeviceStateGLES20& state);
    ~DynamicGLES3VBO() override;

    bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                      void** outVertices, uint16_t** outIndices) override;
    void CommitChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawLastChunk(const VertexChannelBindings& channels) override;
    // The context went with every buffer it held: their names are forgotten, nothing goes back
    // to the pool, and the next chunk starts afresh.
    void RecreateChunkBuffers() override;

    // For the device's tests: the pooled buffers of the last chunk (null while it is in CPU memory)
    // and the quad index buffer.
    const DataBufferGLES30* GetVertexBuffer() const { return m_VertexBuffer; }
    const DataBufferGLES30* GetIndexBuffer() const { return m_IndexBuffer; }
    const DataBufferGLES30* GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }

  private:
    void ReleaseChunkBuffers();
    // Null when the driver refused the mapping.
    void* MapChunkBuffer(DataBufferGLES30*& buffer, uint32_t bytes, uint32_t kind, bool& mapped);
    void FinishChunkBuffer(DataBufferGLES30*& buffer, bool& mapped, uint32_t bytes, const void* cpu, uint32_t kind);
    // Holds indices for the quads of vertexCount vertices.
    DataBufferGLES30* QuadIndexBuffer(uint32_t vertexCount);

    GfxDevice& m_Device;
    DeviceStateGLES20& m_State;
    std::vector<uint8_t> m_CpuVertices;
    std::vector<uint16_t> m_CpuIndices;
    DataBufferGLES30* m_VertexBuffer = nullptr;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    DataBufferGLES30* m_QuadIndexBuffer = nullptr;
    uint32_t m_VertexBytes = 0; // room handed out for this chunk
    uint32_t m_IndexBytes = 0;
    bool m_VerticesMapped = false;
    bool m_IndicesMapped = false;
};
