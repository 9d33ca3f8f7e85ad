#include "Runtime/ParticleSystems/Modules/ColorModules.h"

#include <algorithm>

#include "Runtime/Objects/Serialize/TransferImplement.h"
// After the transfer templates it specialises.
#include "Runtime/Objects/Serialize/MathSerializeTraits.h"
#include "Runtime/ParticleSystems/MinMaxGradientTransfer.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"

namespace
{
constexpr uint32_t kColorRandomOffset = 0x591bc05c;
constexpr uint32_t kColorBySpeedRandomOffset = 0x40eb95e4;

uint32_t RandomByte(uint32_t seed, uint32_t offset)
{
    Rand rand(seed + offset);
    return RandomByteOfDraw(rand.Get());
}

// Two channels at a time, on 32-bit words (red in the lowest byte): a + (b − a) × w / 256, w 0..256.
uint32_t PackedMix(uint32_t a, uint32_t b, uint32_t w)
{
    const uint32_t low = ((a & 0x00ff00ffu) + ((((b & 0x00ff00ffu) - (a & 0x00ff00ffu)) * w) >> 8)) & 0x00ff00ffu;
    const uint32_t high = ((((b >> 8) & 0x00ff00ffu) - ((a & 0xff00ff00u) >> 8)) * w + (a & 0xff00ff00u)) & 0xff00ff00u;
    return low | high;
}

ColorRGBA32 FromWord(uint32_t word)
{
    return ColorRGBA32(uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24));
}

uint32_t EvaluatePacked(const PackedGradient& g, uint32_t q)
{
    if (g.count < 2)
        return 0xffffffffu;
    q = std::min(std::max(q, g.times[0]), g.times[g.count - 1]);
    int k = 1;
    while (k < g.count - 1 && q > g.times[k])
        ++k;
    const uint32_t w = ((q - g.times[k - 1]) * g.reciprocals[k]) >> 16;
    return PackedMix(g.colors[k - 1].GetUInt32(), g.colors[k].GetUInt32(), w);
}

// The gradient forms of one pass, built from the current gradients so edits show at the next draw.
struct PassGradients
{
    explicit PassGradients(const MinMaxGradient& gradient) : source(gradient)
    {
        if (gradient.minMaxState == kMMGGradient || gradient.minMaxState == kMMGRandomBetweenTwoGradients)
            gradient.maxGradient.BuildPackedGradient(max);
        if (gradient.minMaxState == kMMGRandomBetweenTwoGradients)
            gradient.minGradient.BuildPackedGradient(min);
    }
    ColorRGBA32 Evaluate(float t, uint32_t fraction) const
    {
        switch (source.minMaxState)
        {
        case kMMGColor:
            return source.maxColor;
        case kMMGGradient:
            return FromWord(EvaluatePacked(max, ParticleGradientTime(t)));
        case kMMGRandomBetweenTwoColors:
            return FromWord(PackedMix(source.minColor.GetUInt32(), source.maxColor.GetUInt32(), fraction));
        case kMMGRandomBetweenTwoGradients:
        {
            const uint32_t q = ParticleGradientTime(t);
            return FromWord(PackedMix(EvaluatePacked(min, q), EvaluatePacked(max, q), fraction));
        }
        default:
            return source.Evaluate(t, fraction);
        }
    }

    const MinMaxGradient& source;
    PackedGradient max{};
    PackedGradient min{};
};

// t clamped to [0, 1]; NaN (a particle born with no lifetime) reads as 0.
float ClampUnit(float t)
{
    if (!(t > 0))
        return 0;
    return std::min(t, 1.0f);
}
} // namespace

ColorRGBA32 MultiplyParticleColor(const ColorRGBA32& c, const ColorRGBA32& g)
{
    auto channel = [](uint8_t a, uint8_t b) { return uint8_t(((uint32_t(b) + 1) * a) >> 8); };
    return ColorRGBA32(channel(c.r, g.r), channel(c.g, g.g), channel(c.b, g.b), channel(c.a, g.a));
}

void ColorModule::Process(const ColorModule& module, const ParticleBuffer& buffer, ColorRGBA32* colors, size_t first,
                          size_t end)
{
    const PassGradients gradients(module.gradient);
    for (size_t i = first; i < end; ++i)
    {
        const float age = ClampUnit((buffer.startLifetime[i] - buffer.lifetime[i]) / buffer.startLifetime[i]);
        const ColorRGBA32 g = gradients.Evaluate(age, RandomByte(buffer.randomSeed[i], kColorRandomOffset));
        colors[i] = MultiplyParticleColor(colors[i], g);
    }
}

void ColorBySpeedModule::Process(const ColorBySpeedModule& module, const ParticleBuffer& buffer, ColorRGBA32* colors,
                                 size_t first, size_t end)
{
    const float scale = 1.0f / (module.range.y - module.range.x);
    const float offset = -module.range.x * scale;
    const PassGradients gradients(module.gradient);
    for (size_t i = first; i < end; ++i)
    {
        const float speed = Magnitude(buffer.velocity[i] + buffer.animatedVelocity[i]);
        const float t = ClampUnit(speed * scale + offset);
        const ColorRGBA32 g = gradients.Evaluate(t, RandomByte(buffer.randomSeed[i], kColorBySpeedRandomOffset));
        colors[i] = MultiplyParticleColor(colors[i], g);
    }
}

void ColorBySpeedModule::CheckConsistency()
{
    range.x = std::min(range.x, range.y - 0.001f);
}

template <class TransferFunction> void ColorModule::Transfer(TransferFunction& transfer)
{
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(gradient, "gradient");
}

template <class TransferFunction> void ColorBySpeedModule::Transfer(TransferFunction& transfer)
{
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(gradient, "gradient");
    transfer.Transfer(range, "range");
}

template void ColorModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void ColorModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void ColorModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void ColorModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
template void ColorBySpeedModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void ColorBySpeedModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void ColorBySpeedModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void ColorBySpeedModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
