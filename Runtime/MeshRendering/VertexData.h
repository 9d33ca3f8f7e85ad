#pragma once
// The per-vertex arrays of a mesh in one owned buffer, with the records that say which channels are
// present, in which of the four streams each lives, at which offset and in which format.
//
//   VertexData data;
//   data.Resize(count, kVertexChannelMaskVertex | kVertexChannelMaskNormal, kVertexStreamsSingle,
//               kVertexChannelsFloat);
//   StrideIterator<Vector3f> normals = data.MakeStrideIterator<Vector3f>(kVertexChannelNormal);
//
// The buffer is 32-byte aligned and 16 bytes longer than the data; stream offsets are multiples of
// 16. Not thread-safe: one owner (the mesh) changes it, on the loading thread before anyone else sees it.
#include <cstddef>
#include <cstdint>

#include "Runtime/MeshRendering/VertexChannels.h"

class TypeTreeTransfer;
class StreamedBinaryRead;
class StreamedBinaryWrite;
class RemapPPtrTransfer;

// Walks one channel: an address and the byte step to the next vertex. A null address means absent.
template <class T> class StrideIterator
{
  public:
    StrideIterator() : m_Data(nullptr), m_Stride(0) {}
    StrideIterator(void* data, int stride) : m_Data(static_cast<uint8_t*>(data)), m_Stride(stride) {}

    T& operator*() const { return *reinterpret_cast<T*>(m_Data); }
    T* operator->() const { return reinterpret_cast<T*>(m_Data); }
    T& operator[](int i) const { return *reinterpret_cast<T*>(m_Data + static_cast<ptrdiff_t>(i) * m_Stride); }
    StrideIterator& operator++()
    {
        m_Data += m_Stride;
        return *this;
    }
    bool IsNull() const { return m_Data == nullptr; }
    uint8_t* GetPointer() const { return m_Data; }
    int GetStride() const { return m_Stride; }

  private:
    uint8_t* m_Data;
    int m_Stride;
};

class VertexData
{
  public:
    static const uint64_t kMaxVertexDataSize = 0x7fffffffu;

    VertexData();
    ~VertexData();
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // Rewrites every record, the vertex size, the present channels and the data size; the buffer is
    // not touched.
    void ComputeLayout(uint32_t channelMask, uint32_t vertexCount, const VertexStreamsLayout& streams,
                       const VertexChannelsLayout& channels);
    // Bytes the layout needs for the count, counted in 64 bits so that no count can wrap it.
    static uint64_t RequiredDataSize(uint32_t channelMask, uint32_t vertexCount, const VertexStreamsLayout& streams,
                                     const VertexChannelsLayout& channels);
    // A new layout and count. Keeps the buffer when the records stay equal (new vertices are then not
    // initialised); otherwise copies the channels both layouts hold into a new buffer. A layout larger
    // than kMaxVertexDataSize is refused with an error and nothing changes.
    bool Resize(uint32_t vertexCount, uint32_t channelMask, const VertexStreamsLayout& streams,
                const VertexChannelsLayout& channels);
    void Swap(VertexData& other);
    // Drops the buffer; the description stays.
    void FreeData();

    VertexStreamsLayout GetStreamsLayout() const;
    VertexChannelsLayout GetChannelsLayout() const;
    bool ConformsToStreamsLayout(const VertexStreamsLayout& layout) const;
    bool ConformsToChannelsLayout(const VertexChannelsLayout& layout) const;

    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const ChannelInfo* GetChannels() const { return m_Channels; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    const StreamInfo* GetStreams() const { return m_Streams; }
    bool HasChannel(int channel) const { return (m_CurrentChannels >> channel) & 1u; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetVertexSize() const { return m_VertexSize; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetDataPtr() const { return m_Data; }

    // The first element of the channel (null when absent or without a buffer).
    void* GetChannelPointer(int channel) const;
    int GetChannelStride(int channel) const { return m_Streams[m_Channels[channel].stream].stride; }
    template <class T> StrideIterator<T> MakeStrideIterator(int channel) const
    {
        return StrideIterator<T>(GetChannelPointer(channel), GetChannelStride(channel));
    }

    static const char* GetTypeString() { return "VertexData"; }
    void Transfer(TypeTreeTransfer& transfer);
    void Transfer(StreamedBinaryRead& transfer);
    void Transfer(StreamedBinaryWrite& transfer);
    // Holds no references.
    void Transfer(RemapPPtrTransfer&) {}

  private:
    void AllocateData(uint32_t bytes);

    ChannelInfo m_Channels[kMaxVertexChannels];
    StreamInfo m_Streams[kMaxVertexStreams];
    uint32_t m_VertexSize;
    uint8_t* m_Data; // owned; data size + 16 bytes, 32-byte aligned
    uint32_t m_CurrentChannels;
    uint32_t m_VertexCount;
    uint32_t m_DataSize;
};

// Copies (or converts between formats) the masked channels of the first vertexCount vertices. Pairs
// that cannot be converted are reported and their destination channel zero-filled.
void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const StreamInfo* srcStreams,
                  const ChannelInfo* srcChannels, const uint8_t* srcData, const StreamInfo* dstStreams,
                  const ChannelInfo* dstChannels, uint8_t* dstData);
void CopyVertexDataChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source,
                            VertexData& destination);
