#pragma once
// The texel rules of the built-in procedural textures, one function per texture, so that the
// generators and their tests share one definition. Pure functions; any thread.
#include <cstdint>

namespace BuiltinTexels
{
// 2π × (w mod 2²³) × 2⁻²³ for the generator's successive outputs w, seeded as the engine seeds it.
class RandomRotationSequence
{
  public:
    float NextAngle();

  private:
    uint32_t m_X = 0, m_Y = 1, m_Z = 1812433254u, m_W = 1900727103u;
};

// v × 0.5 + 0.5 as a byte (0 below 0, 255 above 1).
uint8_t SignedUnitToByte(float v);
// 64 × 64 halo falloff.
uint8_t HaloFalloff(int x, int y);
// The light attenuation at distance d (0..1).
float LightAttenuation(float d);
// Texel x of the 1024-wide attenuation table, scaled to maxValue (255 or 65535).
uint32_t AttenuationTexel(int x, uint32_t maxValue);
// Texel j (0..15) of slice s (0..15) of the dither mask: 255 or 0.
uint8_t DitherMask(int slice, int j);
} // namespace BuiltinTexels
