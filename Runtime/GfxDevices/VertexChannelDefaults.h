#pragma once
#include <cstdint>

// The default layout of the six vertex channels (position, normal, colour, uv0, uv1, tangent):
// 32-bit floats, except the colour, one packed 32-bit value. Channel indices 0-5; any other index
// answers 0.
int GetDefaultChannelByteSize(int channel);
int GetDefaultChannelFormat(int channel);
int GetDefaultChannelDimension(int channel);
// Bytes of one vertex holding the channels of the mask in their default formats.
int GetDefaultVertexStride(uint32_t channelMask);
