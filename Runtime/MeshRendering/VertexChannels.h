#pragma once
// The six vertex channels, their element formats and the records that say where each channel lives.
// Channel i is bit i of a channel mask.
#include <cstdint>

#include "Runtime/Objects/Geometry/VertexLayout.h"

enum VertexChannel
{
    kVertexChannelVertex = 0,
    kVertexChannelNormal = 1,
    kVertexChannelColor = 2,
    kVertexChannelTexCoord0 = 3,
    kVertexChannelTexCoord1 = 4,
    kVertexChannelTangent = 5,
    kVertexChannelCount = kMaxVertexChannels,
};

enum : uint32_t
{
    kVertexChannelMaskVertex = 1u << kVertexChannelVertex,
    kVertexChannelMaskNormal = 1u << kVertexChannelNormal,
    kVertexChannelMaskColor = 1u << kVertexChannelColor,
    kVertexChannelMaskTexCoord0 = 1u << kVertexChannelTexCoord0,
    kVertexChannelMaskTexCoord1 = 1u << kVertexChannelTexCoord1,
    kVertexChannelMaskTangent = 1u << kVertexChannelTangent,
    kVertexChannelMaskAll = 0x3F,
};

enum VertexChannelFormat : uint8_t
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    // Four 8-bit values r, g, b, a in one component.
    kChannelFormatColor = 2,
    kChannelFormatByte = 3,
    kChannelFormatCount = 4,
};

// Bytes of one component; 0 for a code outside the table.
int GetChannelFormatSize(int format);
// "vertices", "normals", "colors", "uv", "uv2", "tangents".
const char* GetVertexChannelName(int channel);

struct ChannelInfo
{
    uint8_t stream;
    uint8_t offset; // bytes from the start of one vertex of the stream
    uint8_t format;
    uint8_t dimension; // 0 = absent

    bool IsValid() const { return dimension != 0; }
    int GetElementSize() const { return GetChannelFormatSize(format) * dimension; }
    bool operator==(const ChannelInfo& o) const
    {
        return stream == o.stream && offset == o.offset && format == o.format && dimension == o.dimension;
    }
    static const char* GetTypeString() { return "ChannelInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(ChannelInfo) == sizeof(VertexChannelRecord), "the buffers take channel records as they are");

struct StreamInfo
{
    uint32_t channelMask;
    uint32_t offset; // bytes from the start of the data
    uint16_t frequency;
    uint8_t stride; // bytes per vertex
    uint8_t dividerOp;

    bool operator==(const StreamInfo& o) const
    {
        return channelMask == o.channelMask && offset == o.offset && frequency == o.frequency && stride == o.stride &&
               dividerOp == o.dividerOp;
    }
    static const char* GetTypeString() { return "StreamInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(StreamInfo) == sizeof(VertexStreamRecord), "the buffers take stream records as they are");

// The channels held by each of the four streams.
struct VertexStreamsLayout
{
    uint32_t channelMasks[kMaxVertexStreams];
};

// Format and dimension of each channel.
struct VertexChannelsLayout
{
    struct Channel
    {
        uint8_t format;
        uint8_t dimension;
    };
    Channel channels[kMaxVertexChannels];
};

extern const VertexStreamsLayout kVertexStreamsSingle;   // everything in stream 0
extern const VertexStreamsLayout kVertexStreamsSkinning; // position, normal, tangent | colour, uv, uv2
extern const VertexChannelsLayout kVertexChannelsFloat;  // floats
extern const VertexChannelsLayout kVertexChannelsHalf;   // half normals, tangents and coordinates
extern const VertexChannelsLayout kVertexChannelsByte;   // byte normals and tangents

// The layouts a mesh's vertex data takes: skinning streams for skinned or blend-shape meshes; the byte
// or half channels for stream compression 2 or 1 when the device accepts compressed formats.
const VertexStreamsLayout& ChooseVertexStreamsLayout(bool hasSkinOrBlendShapes);
const VertexChannelsLayout& ChooseVertexChannelsLayout(int streamCompression, bool deviceAcceptsCompressedFormats);
