/*
 * Holds the constant tables that describe vertex layouts and the small functions that look them
 * up. A streams layout says which channels share a stream, a channels layout gives each channel's
 * format and dimension, and the two are chosen independently and combined when vertex data is laid
 * out. The Transfer templates at the end pass the resulting channel and stream records through
 * serialization field by field.
 */
#include "Runtime/MeshRendering/VertexChannels.h"

#include "Runtime/Objects/Serialize/TransferImplement.h"

namespace
{
const int kFormatSizes[kChannelFormatCount] = {4, 2, 4, 1};
// Indexed by channel number, so the order must follow the VertexChannel enum, as must the entries
// of the channel layouts below.
const char* const kChannelNames[kVertexChannelCount] = {"vertices", "normals", "colors", "uv", "uv2", "tangents"};
} // namespace

const VertexStreamsLayout kVertexStreamsSingle = {{kVertexChannelMaskAll, 0, 0, 0}};
const VertexStreamsLayout kVertexStreamsSkinning = {
    {kVertexChannelMaskVertex | kVertexChannelMaskNormal | kVertexChannelMaskTangent,
     kVertexChannelMaskColor | kVertexChannelMaskTexCoord0 | kVertexChannelMaskTexCoord1, 0, 0}};

const VertexChannelsLayout kVertexChannelsFloat = {{{kChannelFormatFloat, 3},
                                                    {kChannelFormatFloat, 3},
                                                    {kChannelFormatColor, 1},
                                                    {kChannelFormatFloat, 2},
                                                    {kChannelFormatFloat, 2},
                                                    {kChannelFormatFloat, 4}}};
// A vertex with all six channels takes 12 + 8 + 4 + 4 + 4 + 8 = 40 bytes here, against 60 with
// floats. The normal has four components because three halves would take 6 bytes and leave the
// colour off a four-byte boundary.
const VertexChannelsLayout kVertexChannelsHalf = {{{kChannelFormatFloat, 3},
                                                   {kChannelFormatFloat16, 4},
                                                   {kChannelFormatColor, 1},
                                                   {kChannelFormatFloat16, 2},
                                                   {kChannelFormatFloat16, 2},
                                                   {kChannelFormatFloat16, 4}}};
// With all six channels a vertex takes 12 + 4 + 4 + 4 + 4 + 4 = 32 bytes. Positions stay full
// floats in all three layouts.
const VertexChannelsLayout kVertexChannelsByte = {{{kChannelFormatFloat, 3},
                                                   {kChannelFormatByte, 4},
                                                   {kChannelFormatColor, 1},
                                                   {kChannelFormatFloat16, 2},
                                                   {kChannelFormatFloat16, 2},
                                                   {kChannelFormatByte, 4}}};

int GetChannelFormatSize(int format)
{
    return format >= 0 && format < kChannelFormatCount ? kFormatSizes[format] : 0;
}

const char* GetVertexChannelName(int channel)
{
    return channel >= 0 && channel < kVertexChannelCount ? kChannelNames[channel] : "";
}

const VertexStreamsLayout& ChooseVertexStreamsLayout(bool hasSkinOrBlendShapes)
{
    return hasSkinOrBlendShapes ? kVertexStreamsSkinning : kVertexStreamsSingle;
}

// Any streamCompression other than 1 or 2 gives floats, as does a device that refuses the
// compressed formats.
const VertexChannelsLayout& ChooseVertexChannelsLayout(int streamCompression, bool deviceAcceptsCompressedFormats)
{
    if (deviceAcceptsCompressedFormats && streamCompression == 2)
        return kVertexChannelsByte;
    if (deviceAcceptsCompressedFormats && streamCompression == 1)
        return kVertexChannelsHalf;
    return kVertexChannelsFloat;
}

template <class TransferFunction> void ChannelInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(stream);
    TRANSFER(offset);
    TRANSFER(format);
    TRANSFER(dimension);
}

// The serialized order differs from the member order in memory: frequency goes last here but
// precedes stride in the struct.
template <class TransferFunction> void StreamInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(channelMask);
    TRANSFER(offset);
    TRANSFER(stride);
    TRANSFER(dividerOp);
    TRANSFER(frequency);
}

NORVO_INSTANTIATE_SERIALIZE(ChannelInfo)
NORVO_INSTANTIATE_SERIALIZE(StreamInfo)
