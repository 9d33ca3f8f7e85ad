#pragma once
// The conversions between the native particle fields and the managed API's: degrees there, radians
// here; float colour channels there, bytes here.
#include <cmath>
#include <cstdint>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"

const float kLegacyPi = 3.1415927f;

inline float LegacyDegreesToRadians(float degrees)
{
    return (degrees / 360.0f * 2.0f) * kLegacyPi;
}

inline float LegacyRadiansToDegrees(float radians)
{
    return radians * 0.5f / kLegacyPi * 360.0f;
}

// NaN and 0 or less give 0, more than 1 gives 255.
inline uint8_t LegacyChannelToByte(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v > 1.0f)
        return 255;
    return uint8_t(unsigned(v * 255.0f + 0.5f));
}

inline ColorRGBA32 LegacyColorToBytes(const ColorRGBAf& c)
{
    return ColorRGBA32(LegacyChannelToByte(c.r), LegacyChannelToByte(c.g), LegacyChannelToByte(c.b),
                       LegacyChannelToByte(c.a));
}

inline ColorRGBAf LegacyColorToFloats(const ColorRGBA32& c)
{
    return ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}
