/*
 * Converts by rebasing the exponent directly in the bits, with separate branches for zero,
 * infinity or NaN, and subnormals.
 */
#include "Runtime/MeshRendering/HalfFloat.h"

#include <cstring>

namespace
{
float FromBits(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}
} // namespace

float HalfToFloat(uint16_t half)
{
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    const uint32_t magnitude = half & 0x7FFFu;
    const uint32_t exponent = magnitude >> 10;
    if (magnitude == 0)
        return FromBits(sign);
    if (exponent == 31)
        return FromBits(sign | (magnitude << 13) | 0x70000000u);
    // 0x3C00 shifted is 0x07800000; adding 0x38000000 rebases the exponent from 15 to 127 and
    // gives 0x3F800000, which is 1.0.
    if (exponent != 0)
        return FromBits(sign | ((magnitude << 13) + 0x38000000u));
    // Subnormal: 2^-14 * mantissa / 1024, by placing the mantissa under a 2^-14 exponent.
    float value = FromBits((magnitude << 13) + 0x38800000u) - 0.000061035156f;
    return sign ? -value : value;
}
