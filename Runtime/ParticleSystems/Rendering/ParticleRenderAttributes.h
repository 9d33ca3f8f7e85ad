#pragma once
// What drawing makes of the stored particles: each particle's colour and size after the colour,
// colour-by-speed, size and size-by-speed modules, and its sheet position in [0, 1) when the texture
// sheet module is on. The stored particles are never changed.
#include <cstddef>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"

class ParticleBuffer;
class ParticleSystem;

struct ParticleRenderData
{
    std::vector<ColorRGBA32> colors;
    std::vector<float> sizes;
    std::vector<float> sheetIndices; // empty without a sheet
};

// Particles [first, end) of buffer, with system's modules, into entries [first, end) of data (grown
// to end as needed).
void ComputeRenderAttributes(ParticleSystem& system, const ParticleBuffer& buffer, size_t first, size_t end,
                             ParticleRenderData& data);
