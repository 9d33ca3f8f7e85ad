/*
 * Tints particle colours by a gradient over age or over speed. Each Process call first builds the
 * packed gradients its state needs into a PassGradients, then turns a particle's age or speed into
 * a position in [0, 1], evaluates the gradient there and multiplies the result into the colour
 * already in the array. Colours are mixed as 32-bit words, two channels at a time. Because the
 * tint is multiplied in place, a second call over the same range tints twice.
 */
#include "Runtime/ParticleSystems/Modules/ColorModules.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Objects/Serialize/TransferImplement.h"
// After the transfer templates it specialises.
#include "Runtime/Objects/Serialize/MathSerializeTraits.h"
#include "Runtime/ParticleSystems/MinMaxGradientTransfer.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"

namespace
{
// Added to the particle's seed, so the two modules draw from different seeds for the same
// particle.
constexpr uint32_t kColorRandomOffset = 0x591bc05c;
constexpr uint32_t kColorBySpeedRandomOffset = 0x40eb95e4;

uint32_t RandomByte(uint32_t seed, uint32_t offset)
{
    // A new generator per call makes the byte depend on seed and offset alone, so a particle keeps
    // its place in the random mix from one pass to the next.
    Rand rand(seed + offset);
    return RandomByteOfDraw(rand.Get());
}

// Two channels at a time, on 32-bit words (red in the lowest byte): a + (b − a) × w / 256, w 0..256.
uint32_t PackedMix(uint32_t a, uint32_t b, uint32_t w)
{
    // Red and blue, 16 bits apart to leave room for the product. A falling channel wraps in
    // unsigned arithmetic and the mask removes the excess: 200 to 100 at w = 128 gives 150.
    // Fractions round down, so 3 to 0 at 128 gives 1.
    const uint32_t low = ((a & 0x00ff00ffu) + ((((b & 0x00ff00ffu) - (a & 0x00ff00ffu)) * w) >> 8)) & 0x00ff00ffu;
    // Green and alpha, moved down 8 bits before the product. Multiplying by w without the shift by
    // 8 puts them back in place: green 0 to 255 at w = 128 is 32640, or 0x7f80, and the mask keeps
    // 0x7f, which is 127.
    const uint32_t high = ((((b >> 8) & 0x00ff00ffu) - ((a & 0xff00ff00u) >> 8)) * w + (a & 0xff00ff00u)) & 0xff00ff00u;
    return low | high;
}

ColorRGBA32 FromWord(uint32_t word)
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The same bytes as below, in one move the vectoriser can follow.
    ColorRGBA32 color;
    std::memcpy(static_cast<void*>(&color), &word, sizeof(color));
    return color;
#else
    return ColorRGBA32(uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24));
#endif
}

// The inverse of FromWord, with red in the lowest byte as PackedMix expects.
uint32_t ToWord(const ColorRGBA32& color)
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint32_t word;
    std::memcpy(&word, &color, sizeof(word));
    return word;
#else
    return color.GetUInt32();
#endif
}

// Inlined: called, it dominated the colour pass.
[[gnu::always_inline]] inline uint32_t EvaluatePacked(const PackedGradient& g, uint32_t q)
{
    // Fewer than two keys read as white, including a packed form that was left empty.
    if (g.count < 2)
        return 0xffffffffu;
    // Keeps q at or above the first key, since the unsigned subtraction below would wrap
    // otherwise.
    q = std::min(std::max(q, g.times[0]), g.times[g.count - 1]);
    int k = 1;
    while (k < g.count - 1 && q > g.times[k])
        ++k;
    // The reciprocal replaces a division by the key span. With a span of 65535 and a reciprocal of
    // 256, a q 32768 past the lower key gives w = 128, halfway.
    const uint32_t w = ((q - g.times[k - 1]) * g.reciprocals[k]) >> 16;
    return PackedMix(g.colors[k - 1].GetUInt32(), g.colors[k].GetUInt32(), w);
}

// The gradient forms of one pass, built from the current gradients so edits show at the next draw.
struct PassGradients
{
    // Keeps a reference to the gradient, which must outlive this object and stay unchanged during
    // the pass. A gradient that the state does not use stays zeroed.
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
            // One time serves both gradients, so the fraction mixes colours of the same moment.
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

// Only the two random states read the particle's random byte; the others need no draw.
bool UsesRandomFraction(const MinMaxGradient& gradient)
{
    // An unknown state counts as random too, matching the default case of Evaluate, which passes
    // the fraction on.
    return gradient.minMaxState != kMMGColor && gradient.minMaxState != kMMGGradient;
}

// t clamped to [0, 1]; NaN (a particle born with no lifetime) reads as 0.
float ClampUnit(float t)
{
    return t > 0 ? (t < 1.0f ? t : 1.0f) : 0.0f;
}
} // namespace

// Colours are indexed like the particles, from first to end, so the array must reach end even when
// first is not 0.
void ColorModule::Process(const ColorModule& module, const ParticleBuffer& buffer, ColorRGBA32* colors, size_t first,
                          size_t end)
{
    const PassGradients gradients(module.gradient);
    const float* lifetime = buffer.lifetime.data();
    const float* startLifetime = buffer.startLifetime.data();
    // One gradient, the usual form: no draw, and the packed form read directly.
    if (module.gradient.minMaxState == kMMGGradient && gradients.max.count == 2)
    {
        // Two keys, the common gradient: EvaluatePacked without its key search, for the vectoriser.
        const PackedGradient& g = gradients.max;
        // reciprocals[1] belongs to the span from key 0 to key 1, following the upper-key index
        // used in EvaluatePacked.
        const uint32_t from = g.times[0], to = g.times[1], reciprocal = g.reciprocals[1];
        const uint32_t a = g.colors[0].GetUInt32(), b = g.colors[1].GetUInt32();
        for (size_t i = first; i < end; ++i)
        {
            // lifetime is the time left: 1 left of 4 gives an age of 0.75.
            const float age = ClampUnit((startLifetime[i] - lifetime[i]) / startLifetime[i]);
            // ParticleGradientTime of an age in [0, 1]: at most 65535.5, so the signed conversion serves.
            uint32_t q = uint32_t(int32_t(age * 65535.0f + 0.5f));
            // Clamped before the subtraction below, which would wrap for a q under the first key.
            // With keys at 16384 and 49152 and a reciprocal of 512, age 0.5 gives q = 32768 and a
            // weight of 128.
            q = q < from ? from : (q > to ? to : q);
            const uint32_t tint = PackedMix(a, b, ((q - from) * reciprocal) >> 16);
            colors[i] = FromWord(MultiplyParticleWord(ToWord(colors[i]), tint));
        }
        // Falling through would tint the same particles again in the next loop.
        return;
    }
    if (module.gradient.minMaxState == kMMGGradient)
    {
        // Takes other key counts through the full key search, still without a random draw.
        for (size_t i = first; i < end; ++i)
        {
            const float age = ClampUnit((startLifetime[i] - lifetime[i]) / startLifetime[i]);
            colors[i] =
                MultiplyParticleColor(colors[i], FromWord(EvaluatePacked(gradients.max, ParticleGradientTime(age))));
        }
        return;
    }
    const bool random = UsesRandomFraction(module.gradient);
    for (size_t i = first; i < end; ++i)
    {
        const float age = ClampUnit((startLifetime[i] - lifetime[i]) / startLifetime[i]);
        // The fraction is passed as 0 for a constant colour, which ignores it.
        const ColorRGBA32 g =
            gradients.Evaluate(age, random ? RandomByte(buffer.randomSeed[i], kColorRandomOffset) : 0u);
        colors[i] = MultiplyParticleColor(colors[i], g);
    }
}

void ColorBySpeedModule::Process(const ColorBySpeedModule& module, const ParticleBuffer& buffer, ColorRGBA32* colors,
                                 size_t first, size_t end)
{
    // Together with offset this is (speed - x) / (y - x) with the division done once: range 2 to 6
    // gives scale 0.25 and offset -0.5, so speed 5 lands at 0.75. It needs y above x, which
    // CheckConsistency provides.
    const float scale = 1.0f / (module.range.y - module.range.x);
    const float offset = -module.range.x * scale;
    const PassGradients gradients(module.gradient);
    const bool random = UsesRandomFraction(module.gradient);
    for (size_t i = first; i < end; ++i)
    {
        const float speed = Magnitude(buffer.velocity[i] + buffer.animatedVelocity[i]);
        // Speeds outside the range take the colour at the nearer end of the gradient.
        const float t = ClampUnit(speed * scale + offset);
        const ColorRGBA32 g =
            gradients.Evaluate(t, random ? RandomByte(buffer.randomSeed[i], kColorBySpeedRandomOffset) : 0u);
        colors[i] = MultiplyParticleColor(colors[i], g);
    }
}

void ColorBySpeedModule::CheckConsistency()
{
    // Keeps the upper end and moves the lower one, so 5 to 5 becomes 4.999 to 5 and the division
    // in Process has a width above 0.
    range.x = std::min(range.x, range.y - 0.001f);
}

template <class TransferFunction> void ColorModule::Transfer(TransferFunction& transfer)
{
    // The base class data comes first in the stream, then the module's own fields in this order.
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(gradient, "gradient");
}

template <class TransferFunction> void ColorBySpeedModule::Transfer(TransferFunction& transfer)
{
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(gradient, "gradient");
    transfer.Transfer(range, "range");
}

// Both modules need an instantiation for each transfer type, since their template bodies are
// defined here.
template void ColorModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void ColorModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void ColorModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void ColorModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
template void ColorBySpeedModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void ColorBySpeedModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void ColorBySpeedModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void ColorBySpeedModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
