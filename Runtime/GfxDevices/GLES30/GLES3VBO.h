#pragma once
// A mesh's vertex and index data on the OpenGL ES 3 device. Each vertex stream has a ring of up to
// three pooled buffers (the next one is taken when the GPU may still read the current one) and a
// full CPU copy; the indices live in one pooled buffer and a CPU copy, from which quads are turned
// into triangles at draw time. Every buffer comes from DataBufferPoolGLES30 and goes back to it.
//
// Created and destroyed by the device (GfxDeviceGLES30::CreateVBO / DeleteVBO), which outlives it;
// used on the GL context's thread only.
#include <vector>

#include "Runtime/GfxDevices/GLES30/GLES3Includes.h"
#include "Runtime/Objects/Geometry/VBO.h"

class GfxDevice;
class DataBufferGLES30;
struct DeviceStateGLES20;

class GLES3VBO : public VBO
{
  public:
    GLES3VBO(GfxDevice& device, DeviceStateGLES20& state);
    ~GLES3VBO() override;

    void UploadVertices(const VertexBufferData& data) override;
    void UploadIndices(const IndexBufferData& data) override;
    void DrawRange(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                   GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                         GfxPrimitiveType topology, uint32_t rangeBegin, uint32_t rangeEnd,
                         uint32_t vertexCount) override;
    void RecreateBuffers() override;
    // Maps the stream's current buffer (moving along the ring when the GPU may read it), or hands
    // out the CPU copy where mapping is off or fails; UnlockStream then uploads it.
    bool LockStream(StreamLock& out, int stream) override;
    void UnlockStream(int stream) override;
    bool IsBufferLost() const override { return false; }
    bool NeedsVertexSourceData() const override { return false; }
    bool NeedsIndexSourceData() const override { return false; }
    int GetMemoryFootprint() const override;

    // The buffer transform-feedback skinning writes stream 0 into: a skinning-output buffer of the
    // stream's size, one the GPU is not reading. Marked updated.
    GLuint GetStreamOutputBuffer();
    // Bytes of all pooled buffers.
    int GetRuntimeMemorySize() const;

    // Introspection for the device's tests.
    const DataBufferGLES30* GetStreamBuffer(int stream, int slot) const { return m_Streams[stream].buffers[slot]; }
    int GetCurrentSlot(int stream) const { return m_Streams[stream].current; }
    const DataBufferGLES30* GetIndexBuffer() const { return m_IndexBuffer; }

  private:
    struct Stream
    {
        uint32_t channelMask = 0;
        uint32_t stride = 0;
        int current = 0;
        DataBufferGLES30* buffers[3] = {};
        std::vector<uint8_t> cpuData;
        bool mappedWithGL = false;
    };

    uint32_t StreamKind(int stream) const;
    void DeleteBuffers();
    void Draw(DataBufferGLES30* indexBuffer, const VertexChannelBindings& channels, int topology, uint32_t indexCount,
              uintptr_t indexOffset, uint32_t vertexCount);
    void DrawTemporaryIndices(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                              int topology, uint32_t vertexCount);

    GfxDevice& m_Device;
    DeviceStateGLES20& m_State;
    Stream m_Streams[kMaxVertexStreams];
    VertexChannelRecord m_Channels[kMaxVertexChannels] = {};
    uint32_t m_VertexCount = 0;
    std::vector<uint16_t> m_IndexCopy;
    std::vector<uint16_t> m_QuadScratch;
    DataBufferGLES30* m_IndexBuffer = nullptr;
};
