/*
 * Lays out, allocates, resizes and serializes the interleaved vertex buffer of a mesh.
 * ComputeLayout derives the records and sizes from a channel mask, a count and two layout tables;
 * Resize and the binary read both call it before they allocate, so records and buffer have to be
 * brought back into step before either returns. Resize keeps or converts old contents, while
 * reading replaces them and rebuilds the layout instead of taking over stored offsets and strides.
 * Channel pointers are worked out from the records on request, so those obtained earlier must be
 * fetched again after a resize, swap, free or read.
 */
#include "Runtime/MeshRendering/VertexData.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

namespace
{
const size_t kBufferAlignment = 32;
// Extra bytes at the end of each allocation; m_DataSize does not include them.
const uint32_t kBufferPadding = 16;
// Must be a power of two, because offsets are rounded up with a bit mask.
const uint32_t kStreamAlignment = 16;
} // namespace

VertexData::VertexData()
{
    std::memset(m_Channels, 0, sizeof(m_Channels));
    std::memset(m_Streams, 0, sizeof(m_Streams));
    m_VertexSize = 0;
    m_Data = nullptr;
    m_CurrentChannels = 0;
    m_VertexCount = 0;
    m_DataSize = 0;
}

VertexData::~VertexData()
{
    FreeData();
}

// Packs the channels of each stream in channel order, then places the streams one after another.
// For 3 vertices with all channels, skinning streams and float formats, stream 0 holds position at
// 0, normal at 12 and tangent at 24, so its stride is 40 and it fills 120 bytes. Stream 1 starts
// at 128 with stride 20, which gives a data size of 188 and a vertex size of 60. The arithmetic is
// 32-bit, so Resize checks the size with RequiredDataSize first. The stream masks should not share
// a channel: its record would describe just the last stream that holds it.
void VertexData::ComputeLayout(uint32_t channelMask, uint32_t vertexCount, const VertexStreamsLayout& streams,
                               const VertexChannelsLayout& channels)
{
    m_CurrentChannels = 0;
    m_VertexCount = vertexCount;
    m_VertexSize = 0;
    uint32_t runningSize = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        StreamInfo& stream = m_Streams[s];
        // Clears the stride, which the loop below uses as a running offset, and leaves an unused
        // stream all zero.
        std::memset(&stream, 0, sizeof(stream));
        stream.channelMask = channelMask & streams.channelMasks[s] & kVertexChannelMaskAll;
        // A channel of no dimension takes no bytes and has no pointer: it is not part of the layout.
        for (int c = 0; c < kMaxVertexChannels; ++c)
            if (channels.channels[c].dimension == 0)
                stream.channelMask &= ~(1u << c);
        if (stream.channelMask == 0)
            continue;
        m_CurrentChannels |= stream.channelMask;
        for (int c = 0; c < kMaxVertexChannels; ++c)
        {
            if (!(stream.channelMask & (1u << c)))
                continue;
            ChannelInfo& channel = m_Channels[c];
            channel.stream = static_cast<uint8_t>(s);
            channel.offset = stream.stride;
            channel.format = channels.channels[c].format;
            channel.dimension = channels.channels[c].dimension;
            stream.stride = static_cast<uint8_t>(stream.stride + channel.GetElementSize());
        }
        // Rounds up before placing a stream, so the gap lies between streams and the last one has
        // no tail: 120 becomes 128.
        runningSize = (runningSize + kStreamAlignment - 1) & ~(kStreamAlignment - 1);
        stream.offset = runningSize;
        m_VertexSize += stream.stride;
        runningSize += vertexCount * stream.stride;
    }
    // Absent channels get all-zero records, so IsValid is false for them and Resize can compare
    // whole record arrays byte by byte.
    for (int c = 0; c < kMaxVertexChannels; ++c)
        if (!(m_CurrentChannels & (1u << c)))
            std::memset(&m_Channels[c], 0, sizeof(ChannelInfo));
    m_DataSize = runningSize;
}

// Overwrites m_Data without freeing it, so the caller must have released or saved the old buffer.
// The new bytes are not cleared here.
void VertexData::AllocateData(uint32_t bytes)
{
    m_Data = static_cast<uint8_t*>(NORVO_MALLOC_ALIGNED(kMemVertexData, bytes + kBufferPadding, kBufferAlignment));
}

// Follows the same packing as ComputeLayout without changing any object. For 100,000,000 vertices
// of 60 bytes it returns 6,000,000,000; in 32 bits that would wrap to 1,705,032,704 and pass the
// limit in Resize.
uint64_t VertexData::RequiredDataSize(uint32_t channelMask, uint32_t vertexCount, const VertexStreamsLayout& streams,
                                      const VertexChannelsLayout& channels)
{
    uint64_t size = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const uint32_t mask = channelMask & streams.channelMasks[s] & kVertexChannelMaskAll;
        if (mask == 0)
            continue;
        uint64_t stride = 0;
        for (int c = 0; c < kMaxVertexChannels; ++c)
            if (mask & (1u << c))
                stride += GetChannelFormatSize(channels.channels[c].format) * channels.channels[c].dimension;
        size = (size + kStreamAlignment - 1) & ~uint64_t(kStreamAlignment - 1);
        size += uint64_t(vertexCount) * stride;
    }
    return size;
}

bool VertexData::Resize(uint32_t vertexCount, uint32_t channelMask, const VertexStreamsLayout& streams,
                        const VertexChannelsLayout& channels)
{
    const uint64_t required = RequiredDataSize(channelMask, vertexCount, streams, channels);
    if (required > kMaxVertexDataSize)
    {
        ReportLogMessage("Vertex data of " + std::to_string(vertexCount) + " vertices would need " +
                             std::to_string(required) + " bytes; the mesh is left as it was",
                         0, "", __LINE__, kLogModeError);
        return false;
    }
    // ComputeLayout overwrites the records in place, so the old ones are saved first: they are
    // needed both for the comparison and to find the channels in the old buffer.
    ChannelInfo oldChannels[kMaxVertexChannels];
    StreamInfo oldStreams[kMaxVertexStreams];
    std::memcpy(oldChannels, m_Channels, sizeof(oldChannels));
    std::memcpy(oldStreams, m_Streams, sizeof(oldStreams));
    uint32_t oldChannelMask = m_CurrentChannels;
    uint32_t oldVertexCount = m_VertexCount;
    uint32_t oldDataSize = m_DataSize;
    uint8_t* oldData = m_Data;

    ComputeLayout(channelMask, vertexCount, streams, channels);

    // Bytes that no kept vertex fills read as zero: a reader that fills fewer vertices or channels
    // than it laid out (a short compressed channel) must not hand out what the allocator held.
    // Equal records mean equal offsets for every vertex kept, so the bytes stay where they are.
    if (oldData && std::memcmp(oldChannels, m_Channels, sizeof(oldChannels)) == 0 &&
        std::memcmp(oldStreams, m_Streams, sizeof(oldStreams)) == 0)
    {
        // With a single stream the offset is 0 for every count, so a change of count alone comes
        // through here. With skinning streams, going from 3 to 4 float vertices moves stream 1
        // from 128 to 160, so that case takes the copying path below.
        m_Data = static_cast<uint8_t*>(ReallocWithLabel(oldData, m_DataSize + kBufferPadding, kBufferAlignment,
                                                        kMemVertexData, kAllocateOptionNone, __FILE__, __LINE__));
        if (m_DataSize > oldDataSize)
            std::memset(m_Data + oldDataSize, 0, m_DataSize - oldDataSize);
        return true;
    }
    AllocateData(m_DataSize);
    std::memset(m_Data, 0, m_DataSize);
    if (oldData)
    {
        // Channels present in both layouts are carried over for the vertices both counts cover.
        // New channels and added vertices keep the zeros written above.
        CopyChannels(std::min(vertexCount, oldVertexCount), m_CurrentChannels & oldChannelMask, oldStreams, oldChannels,
                     oldData, m_Streams, m_Channels, m_Data);
        NORVO_FREE(kMemVertexData, oldData);
    }
    return true;
}

// Exchanges ownership of the buffers without copying vertices. The records, counts and sizes must
// move together with m_Data, since they describe that buffer.
void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

// Resetting the pointer makes a second call or the destructor harmless. GetChannelPointer then
// returns null although the count, records and m_DataSize still describe the vertices.
void VertexData::FreeData()
{
    if (m_Data)
        NORVO_FREE(kMemVertexData, m_Data);
    m_Data = nullptr;
}

// The masks list present channels alone, so handing this layout back with a wider channel mask
// adds nothing. GetChannelsLayout likewise gives an absent channel dimension 0, which
// ComputeLayout drops.
VertexStreamsLayout VertexData::GetStreamsLayout() const
{
    VertexStreamsLayout layout;
    for (int s = 0; s < kMaxVertexStreams; ++s)
        layout.channelMasks[s] = m_Streams[s].channelMask;
    return layout;
}

VertexChannelsLayout VertexData::GetChannelsLayout() const
{
    VertexChannelsLayout layout;
    for (int c = 0; c < kMaxVertexChannels; ++c)
        layout.channels[c] = {m_Channels[c].format, m_Channels[c].dimension};
    return layout;
}

// Each stream may hold a subset of what the layout allows. Position alone in stream 0 conforms to
// both the single and the skinning layout; position and uv together in stream 0 fail the skinning
// one.
bool VertexData::ConformsToStreamsLayout(const VertexStreamsLayout& layout) const
{
    for (int s = 0; s < kMaxVertexStreams; ++s)
        if (m_Streams[s].channelMask & ~layout.channelMasks[s])
            return false;
    return true;
}

// Absent channels are skipped, so data without channels conforms to any layout.
bool VertexData::ConformsToChannelsLayout(const VertexChannelsLayout& layout) const
{
    for (int c = 0; c < kMaxVertexChannels; ++c)
    {
        const ChannelInfo& channel = m_Channels[c];
        if (channel.dimension != 0 &&
            (channel.format != layout.channels[c].format || channel.dimension != layout.channels[c].dimension))
            return false;
    }
    return true;
}

// Adds the stream's start to the channel's offset within a vertex. In the 3-vertex skinning
// example at ComputeLayout, uv begins at 128 + 4 = 132.
void* VertexData::GetChannelPointer(int channel) const
{
    if (!m_Data || channel < 0 || channel >= kMaxVertexChannels || !m_Channels[channel].IsValid())
        return nullptr;
    return m_Data + m_Streams[m_Channels[channel].stream].offset + m_Channels[channel].offset;
}

// Names the fields in the same order as the binary write and read below; the three must be changed
// together. Empty lists and a zero size are passed because no vertex contents are involved.
void VertexData::Transfer(TypeTreeTransfer& transfer)
{
    transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
    transfer.Transfer(m_VertexCount, "m_VertexCount");
    std::vector<ChannelInfo> channels;
    std::vector<StreamInfo> streams;
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");
    uint32_t size = 0;
    transfer.TransferTypeless(&size, "m_DataSize");
}

void VertexData::Transfer(StreamedBinaryWrite& transfer)
{
    transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
    transfer.Transfer(m_VertexCount, "m_VertexCount");
    // The arrays are written at full length, absent entries included, because the reader ignores a
    // list whose length is not exactly 6 channels or 4 streams.
    std::vector<ChannelInfo> channels(m_Channels, m_Channels + kMaxVertexChannels);
    std::vector<StreamInfo> streams(m_Streams, m_Streams + kMaxVertexStreams);
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");
    // A buffer dropped after upload writes as no bytes rather than reading freed memory.
    uint32_t size = m_Data ? m_DataSize : 0;
    transfer.TransferTypeless(&size, "m_DataSize");
    transfer.TransferTypelessData(size, m_Data);
}

// Rebuilds the layout from the stored masks, formats and dimensions, then accepts the bytes if
// they cover it. Where the count or size does not fit, it logs an error and ends up with no
// vertices.
void VertexData::Transfer(StreamedBinaryRead& transfer)
{
    uint32_t storedChannels = 0, vertexCount = 0;
    transfer.Transfer(storedChannels, "m_CurrentChannels");
    transfer.Transfer(vertexCount, "m_VertexCount");
    std::vector<ChannelInfo> channels;
    std::vector<StreamInfo> streams;
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");

    // Float formats stand in when the stored channel list has another length.
    VertexChannelsLayout channelsLayout = kVertexChannelsFloat;
    if (channels.size() == kMaxVertexChannels)
        for (int c = 0; c < kMaxVertexChannels; ++c)
            channelsLayout.channels[c] = {channels[c].format, channels[c].dimension};
    VertexStreamsLayout streamsLayout = {{0, 0, 0, 0}};
    uint32_t streamUnion = 0;
    if (streams.size() == kMaxVertexStreams)
        for (int s = 0; s < kMaxVertexStreams; ++s)
        {
            streamsLayout.channelMasks[s] = streams[s].channelMask;
            streamUnion |= streams[s].channelMask;
        }

    // Unknown formats or dimensions above four would give channels of no size, or strides that do
    // not fit their byte.
    for (int c = 0; c < kMaxVertexChannels; ++c)
        if (GetChannelFormatSize(channelsLayout.channels[c].format) == 0 || channelsLayout.channels[c].dimension > 4)
        {
            ReportLogMessage("Vertex data has an invalid format " + std::to_string(channelsLayout.channels[c].format) +
                                 " or dimension " + std::to_string(channelsLayout.channels[c].dimension) + " for its " +
                                 GetVertexChannelName(c),
                             0, "", __LINE__, kLogModeError);
            // Falling back for this one channel lets the read go on. With at most four components
            // of at most 4 bytes, six channels need no more than 96 bytes, which fits the 8-bit
            // stride.
            channelsLayout.channels[c] = kVertexChannelsFloat.channels[c];
        }

    // Stream masks take precedence over the stored channel mask. When they are all empty, the
    // stored mask is laid out as floats in one stream.
    const uint32_t channelMask = streamUnion != 0 ? streamUnion : storedChannels;
    const VertexStreamsLayout& streamsToUse = streamUnion != 0 ? streamsLayout : kVertexStreamsSingle;
    const VertexChannelsLayout& channelsToUse = streamUnion != 0 ? channelsLayout : kVertexChannelsFloat;
    // A count that needs more bytes than the object has left is corrupt, whatever size is stored.
    ComputeLayout(channelMask, 1, streamsToUse, channelsToUse);
    // The layout for one vertex was computed just to obtain m_VertexSize. This product leaves out
    // the gaps between streams, so it is a lower bound; the exact size is compared further down,
    // once the final layout is known.
    const uint64_t needed = uint64_t(vertexCount) * m_VertexSize;
    // Vertices without a channel take no bytes here, but any channel added later would be laid out
    // for all of them.
    if (vertexCount != 0 && m_VertexSize == 0)
    {
        ReportLogMessage("Vertex data of " + std::to_string(vertexCount) + " vertices has no channels", 0, "", __LINE__,
                         kLogModeError);
        vertexCount = 0;
    }
    else if (needed > transfer.GetCachedReader().GetBytesLeftInRange())
    {
        ReportLogMessage("Vertex data of " + std::to_string(vertexCount) + " vertices needs " + std::to_string(needed) +
                             " bytes, more than the object holds",
                         0, "", __LINE__, kLogModeError);
        vertexCount = 0;
    }
    ComputeLayout(channelMask, vertexCount, streamsToUse, channelsToUse);

    uint32_t storedSize = 0;
    transfer.TransferTypeless(&storedSize, "m_DataSize");
    const size_t available = transfer.GetCachedReader().GetBytesLeftInRange();
    if (storedSize > available)
    {
        ReportLogMessage("Vertex data claims " + std::to_string(storedSize) + " bytes but only " +
                             std::to_string(available) + " remain",
                         0, "", __LINE__, kLogModeError);
        transfer.GetCachedReader().CheckReadRange(transfer.GetCachedReader().GetPosition(), storedSize);
        // A layout that needs bytes now fails the size comparison below and its vertices are
        // dropped.
        storedSize = 0;
    }
    // The old buffer goes before either outcome, so the early return leaves m_Data null and the
    // allocation below leaks nothing.
    FreeData();
    if (storedSize < m_DataSize)
    {
        ReportLogMessage("Vertex data holds " + std::to_string(storedSize) + " bytes but its layout needs " +
                             std::to_string(m_DataSize) + "; its vertices are dropped",
                         0, "", __LINE__, kLogModeError);
        transfer.TransferTypelessData(storedSize, nullptr);
        // Clears the count, mask and all records, so that no channel describes data that was not
        // loaded.
        ComputeLayout(0, 0, kVertexStreamsSingle, kVertexChannelsFloat);
        return;
    }
    // Extra stored bytes are kept but never reached through the channels.
    AllocateData(storedSize);
    // The next call is given the storedSize bytes before this tail, so just the padding is cleared
    // here. m_DataSize keeps the layout's size even when more bytes were stored.
    std::memset(m_Data + storedSize, 0, kBufferPadding);
    transfer.TransferTypelessData(storedSize, m_Data);
}
