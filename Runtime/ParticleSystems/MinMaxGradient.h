#pragma once
// A particle colour that is a constant, a gradient over normalised time, or random between two
// colours or two gradients. The random part is an 8-bit fraction f (0..255) drawn by the caller; the
// mix is min + (max - min) × f / 256 per channel. A plain value inside its module.
#include <algorithm>
#include <cstdint>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Gradient.h"

enum MinMaxGradientState : int16_t
{
    kMMGColor = 0,
    kMMGGradient = 1,
    kMMGRandomBetweenTwoColors = 2,
    kMMGRandomBetweenTwoGradients = 3,
};

// The 16-bit time of a gradient evaluation: 65535 above 1, else max(t, 0) × 65535 rounded.
inline uint32_t ParticleGradientTime(float t)
{
    if (t > 1.0f)
        return 65535;
    return static_cast<uint32_t>(std::max(t, 0.0f) * 65535.0f + 0.5f);
}
// The gradient's colour at a 16-bit time, by integer interpolation between neighbouring keys.
ColorRGBA32 EvaluateParticleGradient(const Gradient& gradient, uint32_t time);
ColorRGBA32 LerpColorByFraction(const ColorRGBA32& low, const ColorRGBA32& high, uint32_t fraction);

class MinMaxGradient
{
  public:
    ColorRGBA32 Evaluate(float t, uint32_t fraction) const;

    static const char* GetTypeString() { return "MinMaxGradient"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    Gradient maxGradient;
    Gradient minGradient;
    ColorRGBA32 minColor = ColorRGBA32(255, 255, 255, 255);
    ColorRGBA32 maxColor = ColorRGBA32(255, 255, 255, 255);
    int16_t minMaxState = kMMGColor;
};
