#pragma once
// A mesh's vertex and index data on the GLES 2 device. Vertices go to one GL buffer, or a ring of
// three when a stream is rewritten often (so a buffer the GPU may still read is not overwritten);
// small dynamic meshes are drawn straight from the CPU copy instead. The buffer keeps its own copy
// of the indices, so the owner may free its index array after the upload, and quads (which GLES
// cannot draw) are turned into triangles from that copy at draw time.
//
// Created and destroyed by the device (GfxDeviceGLES20::CreateVBO / DeleteVBO), which outlives it;
// used on the GL context's thread only, with the context current.
#include <vector>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
#include "Runtime/Objects/Geometry/BufferedVBO.h"

class GfxDevice;
struct DeviceStateGLES20;

class GLES2VBO : public BufferedVBO
{
  public:
    GLES2VBO(GfxDevice& device, DeviceStateGLES20& state);
    ~GLES2VBO() override;

    void UploadVertices(const VertexBufferData& data) override;
    void UploadIndices(const IndexBufferData& data) override;
    void DrawRange(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                   GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                         GfxPrimitiveType topology, uint32_t rangeBegin, uint32_t rangeEnd,
                         uint32_t vertexCount) override;
    void RecreateBuffers() override;
    bool LockStream(StreamLock& out, int stream) override;
    void UnlockStream(int stream) override;
    bool IsBufferLost() const override;
    bool IsIndexBufferLost() const override;
    bool NeedsVertexSourceData() const override { return m_VertexBuffers[0] == 0; }
    // The indices are always copied, so the owner never has to keep them.
    bool NeedsIndexSourceData() const override { return false; }
    void ReleaseSourceData() override;
    void MarkBuffersLost() override;

    // Introspection for the device's tests and statistics.
    bool UsesVertexBuffer() const { return m_UseVertexBuffer; }
    bool UsesIndexBuffer() const { return m_UseIndexBuffer; }
    GLuint GetVertexBufferName(int i) const { return m_VertexBuffers[i]; }
    GLuint GetIndexBufferName() const { return m_IndexBuffer; }
    int GetCurrentVertexBuffer() const { return m_CurrentVertexBuffer; }

  private:
    void UpdateVertexBuffers(bool newStorage);
    void UpdateIndexBuffer();
    void DeleteBuffers();
    void DeleteVertexBuffers(int first, int count);
    void Draw(const VertexChannelBindings& channels, const uint16_t* indices, uintptr_t indexOffset,
              uint32_t indexCount, int topology, uint32_t vertexCount);

    GfxDevice& m_Device;
    DeviceStateGLES20& m_State;
    std::vector<uint16_t> m_Indices;
    std::vector<uint16_t> m_QuadScratch; // triangle indices of the last quad draw
    GLuint m_VertexBuffers[3] = {};
    int m_CurrentVertexBuffer = 0;
    GLuint m_IndexBuffer = 0;
    uint32_t m_IndexBufferSize = 0;
    GLenum m_VertexUsage = GL_STATIC_DRAW;
    GLenum m_IndexUsage = GL_STATIC_DRAW;
    bool m_UseVertexBuffer = true;
    bool m_UseIndexBuffer = true;
    bool m_MappedWithGL = false; // the locked stream is a GL mapping, not the CPU copy
};
