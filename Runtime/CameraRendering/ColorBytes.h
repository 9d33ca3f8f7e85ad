#pragma once
// The colour bytes of built-in geometry (flares, halos): each channel clamped to [0, 1], x 255,
// + 0.5, truncated.
#include <algorithm>
#include <cstdint>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"

inline uint8_t ClampedColorByte(float c)
{
    return uint8_t(std::min(std::max(c, 0.0f), 1.0f) * 255.0f + 0.5f);
}

inline ColorRGBA32 ClampedColorBytes(const ColorRGBAf& c)
{
    return ColorRGBA32(ClampedColorByte(c.r), ClampedColorByte(c.g), ClampedColorByte(c.b), ClampedColorByte(c.a));
}
