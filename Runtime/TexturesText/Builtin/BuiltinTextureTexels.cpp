/*
 * Computes texture bytes from the arguments alone, apart from the angle sequence, which carries
 * state from call to call.
 */
#include "Runtime/TexturesText/Builtin/BuiltinTextureTexels.h"

#include <cmath>

namespace
{
const float kAttenuationKnee = 0.64000005f;
const int kDitherOrder[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
} // namespace

float BuiltinTexels::RandomRotationSequence::NextAngle()
{
    // One xorshift step: the four words move down one place and only the new m_W feeds the angle,
    // so reproducing a texture depends on the order of calls.
    const uint32_t t = m_X ^ (m_X << 11);
    m_X = m_Y;
    m_Y = m_Z;
    m_Z = m_W;
    m_W = m_W ^ (m_W >> 19) ^ t ^ (t >> 8);
    return 2.0f * 3.14159265f * static_cast<float>(m_W & 0x7FFFFFu) * (1.0f / 8388608.0f);
}

uint8_t BuiltinTexels::SignedUnitToByte(float v)
{
    const float unit = v * 0.5f + 0.5f;
    if (unit < 0.0f)
        return 0;
    if (unit > 1.0f)
        return 255;
    return static_cast<uint8_t>(std::floor(unit * 255.0f + 0.5f));
}

uint8_t BuiltinTexels::HaloFalloff(int x, int y)
{
    const float dx = (x - 32) / 32.0f, dy = (y - 32) / 32.0f;
    const float r = dy * dy + dx * dx;
    return r > 1.0f ? 0 : static_cast<uint8_t>(std::floor((1.0f - r) * 255.0f + 0.5f));
}

float BuiltinTexels::LightAttenuation(float d)
{
    if (d > 1.0f)
        return 0.0f;
    const float value = 1.0f / (1.0f + 25.0f * d);
    // Past the knee the curve fades linearly to reach 0 at d = 1: at d = 0.82 the factor is 0.18 /
    // -0.36 + 1 = 0.5.
    return d < kAttenuationKnee ? value : value * ((d - kAttenuationKnee) / -0.35999995f + 1.0f);
}

uint32_t BuiltinTexels::AttenuationTexel(int x, uint32_t maxValue)
{
    const float value = LightAttenuation(x / 1024.0f) * static_cast<float>(maxValue) + 0.5f;
    return value <= 0.0f ? 0u : static_cast<uint32_t>(std::floor(value));
}

uint8_t BuiltinTexels::DitherMask(int slice, int j)
{
    // Slices 0-7 set the texels ordered before the slice; slices 8-15 mirror them with the rest set.
    if (slice < 8)
        return kDitherOrder[j] < slice ? 255 : 0;
    // Slice 8 sets orders 7 and 9, nine texels against seven in slice 7; slice 15 sets all
    // sixteen.
    return kDitherOrder[j] >= 15 - slice ? 255 : 0;
}
