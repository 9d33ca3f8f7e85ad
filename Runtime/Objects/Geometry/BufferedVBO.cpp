/*
 * Keeps a copy of vertex data in one memory block, with the selected streams laid out one after
 * another, and hands out pointers into it by stream or by channel. FillBufferedData sets the
 * layout, the block and the counts that the lock and lookup methods read. It may replace the
 * block, so pointers obtained earlier must not be used after a refill.
 */
#include "Runtime/Objects/Geometry/BufferedVBO.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Geometry/VBOUtility.h"

#include <cstring>

namespace
{
// Rounds up to a multiple of 16: 20 becomes 35 and is masked to 32, while 32 stays 32.
uint32_t AlignTo16(uint32_t value)
{
    return (value + 15) & ~15u;
}
} // namespace

BufferedVBO::BufferedVBO()
    : m_Channels{}, m_Streams{}, m_Data(nullptr), m_DataSize(0), m_VertexCount(0), m_AllocatedSize(0)
{
}

BufferedVBO::~BufferedVBO()
{
    FreeBufferedData();
}

// A non-zero allocated size means the block is owned; resetting it makes a repeated call do
// nothing.
void BufferedVBO::FreeBufferedData()
{
    if (m_AllocatedSize != 0)
        NORVO_FREE(kMemVertexData, m_Data);
    m_AllocatedSize = 0;
    m_Data = nullptr;
}

void BufferedVBO::FillBufferedData(const VertexBufferData& data, uint32_t modeSelection)
{
    std::memcpy(m_Channels, data.channels, sizeof(m_Channels));

    uint32_t total = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const VertexStreamRecord& source = data.streams[s];
        // The selection has one bit per stream mode, at the position of the mode's number: a
        // selection of 5 takes streams of modes 0 and 2.
        bool selected = (modeSelection >> GetStreamMode(s)) & 1;
        if (selected && source.channelMask != 0)
        {
            m_Streams[s] = source;
            // Offsets are recomputed for this block. For 10 vertices with strides 12 and 8, the
            // first stream needs 120 bytes, rounded to 128, so the second starts at 128 and the
            // total is 208.
            m_Streams[s].offset = total;
            total += AlignTo16(source.stride * data.vertexCount);
        }
        else
            m_Streams[s] = VertexStreamRecord{};
    }

    // A block of the right size is reused. The 16 extra bytes keep the size above zero even when
    // no stream is selected, so an allocated size of 0 can stand for no block.
    if (total + 16 != m_AllocatedSize)
    {
        FreeBufferedData();
        m_Data = static_cast<uint8_t*>(NORVO_MALLOC_ALIGNED(kMemVertexData, total + 16, 32));
        m_AllocatedSize = m_Data ? total + 16 : 0;
    }
    m_DataSize = (int32_t)total;
    m_VertexCount = data.vertexCount;
    // Without source bytes the new layout and counts still stand, but the block is not written.
    if (!m_Data || !data.data)
        return;

    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        if (m_Streams[s].channelMask == 0)
            continue;
        CopyVertexStream(data, m_Data + m_Streams[s].offset, s);
    }
}

bool BufferedVBO::LockStream(StreamLock& mapping, int stream)
{
    if (!IsValidStream(stream) || GetStreamMode(stream) == kStreamModeNoAccess || !m_Data)
        return false;
    const VertexStreamRecord& record = m_Streams[stream];
    mapping.data = m_Data + record.offset;
    mapping.channelMask = record.channelMask;
    mapping.stride = record.stride;
    mapping.vertexCount = m_VertexCount;
    SetStreamLocked(stream, true);
    return true;
}

void BufferedVBO::UnlockStream(int stream)
{
    if (IsValidStream(stream))
        SetStreamLocked(stream, false);
}

// The index is not checked here, so callers must keep it within the channel array.
bool BufferedVBO::HasChannel(int channel) const
{
    // A stream index from outside names no stream when it is out of range.
    const VertexChannelRecord& record = m_Channels[channel];
    return record.dimension != 0 && record.stream < kMaxVertexStreams;
}

void* BufferedVBO::GetBufferedStream(int stream) const
{
    if (!IsValidStream(stream) || !m_Data)
        return nullptr;
    return m_Data + m_Streams[stream].offset;
}

void* BufferedVBO::GetChannelDataAndStride(int channel, int* outStride) const
{
    // The range tests come first because HasChannel indexes the array directly.
    if (channel < 0 || channel >= kMaxVertexChannels || !HasChannel(channel) || !m_Data)
    {
        *outStride = 0;
        return nullptr;
    }
    const VertexChannelRecord& record = m_Channels[channel];
    const VertexStreamRecord& stream = m_Streams[record.stream];
    *outStride = stream.stride;
    // Address of the channel in vertex 0; later vertices follow at the stride. With stream offset
    // 128, channel offset 12 and stride 32, vertex 2 lies at 128 + 12 + 64 = 204.
    return m_Data + stream.offset + record.offset;
}

void BufferedVBO::GetChannelDataAndStrides(void* outData[kMaxVertexChannels], int outStrides[kMaxVertexChannels]) const
{
    for (int c = 0; c < kMaxVertexChannels; ++c)
        outData[c] = GetChannelDataAndStride(c, &outStrides[c]);
}

void BufferedVBO::GetChannelOffsetsAndStrides(int outOffsets[kMaxVertexChannels],
                                              int outStrides[kMaxVertexChannels]) const
{
    for (int c = 0; c < kMaxVertexChannels; ++c)
    {
        // An offset of 0 is also a valid position, so by itself it does not mean the channel is
        // absent.
        outOffsets[c] = 0;
        outStrides[c] = 0;
        if (!HasChannel(c))
            continue;
        const VertexChannelRecord& record = m_Channels[c];
        const VertexStreamRecord& stream = m_Streams[record.stream];
        outOffsets[c] = (int)(stream.offset + record.offset);
        outStrides[c] = stream.stride;
    }
}

bool BufferedVBO::HasStreamWithMode(VBOStreamMode mode) const
{
    // A stream without channels does not count, whatever its mode.
    for (int s = 0; s < kMaxVertexStreams; ++s)
        if (GetStreamMode(s) == mode && m_Streams[s].channelMask != 0)
            return true;
    return false;
}
