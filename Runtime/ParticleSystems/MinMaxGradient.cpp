/*
 * Evaluates particle gradients in integer arithmetic, from a 16-bit time and 8-bit mixing weights.
 * MinMaxGradient::Evaluate picks the source by state, converts the time once and, for the random
 * states, mixes two colours by the caller's fraction. Colour and alpha keys have separate times,
 * so EvaluateParticleGradient searches for each on its own.
 */
#include "Runtime/ParticleSystems/MinMaxGradient.h"

#include <algorithm>

namespace
{
// Integer interpolation of one byte channel by a 16.16 weight's top 8 bits.
uint8_t LerpByte(int from, int to, int weight8)
{
    // The division truncates towards 0, for falling channels too: 200 to 100 at weight 128 is 200
    // - 50 = 150. Weight 256 gives exactly the upper value.
    return static_cast<uint8_t>(from + ((to - from) * weight8) / 256);
}

// The weight (0..65536) of time between the neighbouring keys of `times`, and the upper key.
int FindKey(const uint16_t* times, int count, uint32_t& time, int& weight)
{
    // Clamping writes through the reference, which is why callers pass a copy of their time.
    time = std::min<uint32_t>(std::max<uint32_t>(time, times[0]), times[count - 1]);
    int i = 1;
    while (i < count - 1 && times[i] < time)
        ++i;
    // Keys at the same time would give a span of 0 and a division by zero.
    const int span = std::max(1, static_cast<int>(times[i]) - static_cast<int>(times[i - 1]));
    // 64 bits are needed because 65535 × 65536 does not fit an int. Halfway, time 32768 between
    // keys at 0 and 65535 gives 32768, which the callers shift down to 128.
    weight = static_cast<int>(((static_cast<int64_t>(time) - times[i - 1]) * 65536) / span);
    return i;
}
} // namespace

ColorRGBA32 EvaluateParticleGradient(const Gradient& gradient, uint32_t time)
{
    ColorRGBA32 result(255, 255, 255, 255);
    const int colorCount = std::min<int>(gradient.m_NumColorKeys, Gradient::kMaxKeys);
    const int alphaCount = std::min<int>(gradient.m_NumAlphaKeys, Gradient::kMaxKeys);
    // With fewer than two colour keys the result stays white.
    if (colorCount >= 2)
    {
        uint32_t q = time;
        int weight = 0;
        const int i = FindKey(gradient.m_ColorTimes, colorCount, q, weight);
        const ColorRGBA32& a = gradient.m_Keys[i - 1];
        const ColorRGBA32& b = gradient.m_Keys[i];
        result.r = LerpByte(a.r, b.r, weight >> 8);
        result.g = LerpByte(a.g, b.g, weight >> 8);
        result.b = LerpByte(a.b, b.b, weight >> 8);
        result.a = LerpByte(a.a, b.a, weight >> 8);
    }
    if (alphaCount >= 2)
    {
        uint32_t q = time;
        int weight = 0;
        const int i = FindKey(gradient.m_AlphaTimes, alphaCount, q, weight);
        // Replaces the alpha taken from the colour keys above; the same m_Keys entries serve both,
        // read against different times.
        result.a = LerpByte(gradient.m_Keys[i - 1].a, gradient.m_Keys[i].a, weight >> 8);
    }
    return result;
}

ColorRGBA32 LerpColorByFraction(const ColorRGBA32& low, const ColorRGBA32& high, uint32_t fraction)
{
    // The weight stops at 255, so a mix from 0 to 255 ends at 254.
    const int f = static_cast<int>(fraction & 0xffu);
    return ColorRGBA32(LerpByte(low.r, high.r, f), LerpByte(low.g, high.g, f), LerpByte(low.b, high.b, f),
                       LerpByte(low.a, high.a, f));
}

ColorRGBA32 MinMaxGradient::Evaluate(float t, uint32_t fraction) const
{
    switch (minMaxState)
    {
    case kMMGGradient:
        return EvaluateParticleGradient(maxGradient, ParticleGradientTime(t));
    case kMMGRandomBetweenTwoColors:
        return LerpColorByFraction(minColor, maxColor, fraction);
    case kMMGRandomBetweenTwoGradients:
    {
        const uint32_t time = ParticleGradientTime(t);
        return LerpColorByFraction(EvaluateParticleGradient(minGradient, time),
                                   EvaluateParticleGradient(maxGradient, time), fraction);
    }
    default:
        return maxColor;
    }
}
