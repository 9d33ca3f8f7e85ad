#pragma once
// The GLES 2 device's buffer for geometry built every frame: chunks are written into client memory
// that only grows, and drawn from it, so a frame allocates no GL buffers. Quads are drawn through
// one shared index buffer, made on the first quad draw. Owned by the device; GL context thread only.
#include <vector>

#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GLES/GLESIncludes.h"

class GfxDevice;
struct DeviceStateGLES20;

class DynamicGLES2VBO : public DynamicVBO
{
  public:
    DynamicGLES2VBO(GfxDevice& device, DeviceStateGLES20& state);
    ~DynamicGLES2VBO() override;

    bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                      void** outVertices, uint16_t** outIndices) override;
    void CommitChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawLastChunk(const VertexChannelBindings& channels) override;
    // The quad index buffer went with the context; the next quad draw makes it again.
    void RecreateChunkBuffers() override;

    // Immediate-mode drawing borrows the client memory: the vertex (GL_ARRAY_BUFFER) or index
    // (GL_ELEMENT_ARRAY_BUFFER) block grown to at least `bytes`, null for other targets. The data
    // is drawn from that pointer, so the buffer to bind is always 0. Overwrites the last chunk.
    uint8_t* GetDynamicScratchMemory(GLenum target, size_t bytes);
    GLuint FinishDynamicScratch() const { return 0; }

    GLuint GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }

  private:
    GLuint QuadIndexBuffer();

    GfxDevice& m_Device;
    DeviceStateGLES20& m_State;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    GLuint m_QuadIndexBuffer = 0;
};
