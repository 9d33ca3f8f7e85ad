#pragma once
// The two modules that tint particles for drawing: colour over the particle's normalised age, and
// colour by its speed mapped from `range` to [0, 1]. Each multiplies its colour into the render
// colours ((g + 1) × c) >> 8 per channel; the stored particle colours are never touched. A
// particle's choice between two colours or gradients is fixed by its seed.
#include <cstddef>
#include <cstdint>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/ParticleSystems/MinMaxGradient.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"

class ParticleBuffer;

class ColorModule : public ParticleSystemModule
{
  public:
    ColorModule() : ParticleSystemModule(false) {}
    static void Process(const ColorModule& module, const ParticleBuffer& buffer, ColorRGBA32* colors, size_t first,
                        size_t end);

    static const char* GetTypeString() { return "ColorModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    MinMaxGradient gradient;
};

class ColorBySpeedModule : public ParticleSystemModule
{
  public:
    ColorBySpeedModule() : ParticleSystemModule(false) {}
    static void Process(const ColorBySpeedModule& module, const ParticleBuffer& buffer, ColorRGBA32* colors,
                        size_t first, size_t end);
    // range.x at most range.y − 0.001.
    void CheckConsistency();

    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    MinMaxGradient gradient;
    Vector2f range{0, 1};
};

// Each channel of c scaled by g: 255 keeps it, 0 clears it.
// The same on packed words (red in the lowest byte).
inline uint32_t MultiplyParticleWord(uint32_t c, uint32_t g)
{
    auto channel = [&](int shift) { return ((((g >> shift) & 0xffu) + 1) * ((c >> shift) & 0xffu)) >> 8 << shift; };
    return channel(0) | channel(8) | channel(16) | channel(24);
}
inline ColorRGBA32 MultiplyParticleColor(const ColorRGBA32& c, const ColorRGBA32& g)
{
    // On whole words: byte by byte, the compiler moves each channel through a partial register.
    const uint32_t w = MultiplyParticleWord(c.GetUInt32(), g.GetUInt32());
    return ColorRGBA32(uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24));
}
