/*
 * Answers size, format and dimension queries for the default vertex layout from tables indexed by
 * channel, which must stay in the same order.
 */
#include "Runtime/GfxDevices/VertexChannelDefaults.h"

namespace
{
const int kChannelCount = 6;
const int kByteSizes[kChannelCount] = {12, 12, 4, 8, 8, 16};
const int kDimensions[kChannelCount] = {3, 3, 1, 2, 2, 4};
const int kColorChannel = 2;
const int kPackedColorFormat = 2;

bool IsChannel(int channel)
{
    return channel >= 0 && channel < kChannelCount;
}
} // namespace

int GetDefaultChannelByteSize(int channel)
{
    return IsChannel(channel) ? kByteSizes[channel] : 0;
}

int GetDefaultChannelFormat(int channel)
{
    return channel == kColorChannel ? kPackedColorFormat : 0;
}

int GetDefaultChannelDimension(int channel)
{
    return IsChannel(channel) ? kDimensions[channel] : 0;
}

// Bits from 6 up are ignored. Mask 0xB picks channels 0, 1 and 3: 12 + 12 + 8 = 32 bytes.
int GetDefaultVertexStride(uint32_t channelMask)
{
    int stride = 0;
    for (int c = 0; c < kChannelCount; ++c)
        if (channelMask & (1u << c))
            stride += kByteSizes[c];
    return stride;
}
