#pragma once
// A vertex buffer that keeps a copy of its vertex data in main memory: what it uploads, what it hands
// out when a stream is mapped without a graphics-API mapping, and what it uploads again when its
// graphics-API objects are rebuilt. Abstract; the devices' buffers derive from it and release their
// own objects in their destructors before this one runs.
//
// The copy is one block (label VertexData, 32-byte aligned) of data size + 16 bytes, owned by the
// buffer; the used streams lie in it in stream order, each at a multiple of 16. The layout records,
// data size and vertex count describe the vertex data, not the block, so they survive dropping it.
#include "Runtime/Objects/Geometry/VBO.h"

class BufferedVBO : public VBO
{
  public:
    // Which stream modes a fill copies: bit m selects mode m.
    enum : uint32_t
    {
        kFillAllModes = 0x7,
        kFillMappableModes = 0x6,
    };

    BufferedVBO();
    ~BufferedVBO() override;

    bool LockStream(StreamLock& out, int stream) override;
    void UnlockStream(int stream) override;
    void ReleaseSourceData() override { FreeBufferedData(); }
    int GetMemoryFootprint() const override { return (int)m_AllocatedSize; }

    // Buffers every stream, whatever its mode.
    void BufferAllStreams(const VertexBufferData& data) { FillBufferedData(data, kFillAllModes); }
    // Buffers only the streams of modes 1 and 2.
    void BufferAccessibleStreams(const VertexBufferData& data) { FillBufferedData(data, kFillMappableModes); }
    // Start of a stream in the copy; null when no copy is held.
    void* GetBufferedStream(int stream) const;
    // First element of a channel in the copy and its stream's stride; null and 0 when the channel
    // is absent or no copy is held.
    void* GetChannelDataAndStride(int channel, int* outStride) const;
    void GetChannelDataAndStrides(void* outData[kMaxVertexChannels], int outStrides[kMaxVertexChannels]) const;
    // Channel offsets from the start of the copy and their streams' strides (0 for absent channels).
    void GetChannelOffsetsAndStrides(int outOffsets[kMaxVertexChannels], int outStrides[kMaxVertexChannels]) const;
    // One of the streams has this mode and carries channels.
    bool HasStreamWithMode(VBOStreamMode mode) const;

    // Frees the block; the layout records, data size and vertex count stay.
    void FreeBufferedData();

    const VertexChannelRecord& GetChannel(int channel) const { return m_Channels[channel]; }
    const VertexStreamRecord& GetStream(int stream) const { return m_Streams[stream]; }
    // Null when no copy is held.
    uint8_t* GetBufferedData() const { return m_Data; }
    int32_t GetDataSize() const { return m_DataSize; }
    uint32_t GetVertexCount() const { return m_VertexCount; }

  protected:
    // Takes the layout of `data` and copies the streams whose mode is selected by modeSelection and
    // that carry channels; every other stream record becomes zero.
    void FillBufferedData(const VertexBufferData& data, uint32_t modeSelection);

  private:
    bool HasChannel(int channel) const;

    VertexChannelRecord m_Channels[kMaxVertexChannels];
    VertexStreamRecord m_Streams[kMaxVertexStreams];
    uint8_t* m_Data;
    int32_t m_DataSize;
    uint32_t m_VertexCount;
    uint32_t m_AllocatedSize; // 0 = no block held
};
