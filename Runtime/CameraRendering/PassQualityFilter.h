#pragma once
// Which shader passes the current quality level lets run: a pass names the options it requires in
// the low 16 bits of its light-mode word, and the quality level offers soft vegetation as bit 0.
// The forward and vertex-lit loops and the managed Material.SetPass check passes against it.
#include <cstdint>

namespace Norvo
{
class Material;
}

// The options word of the current quality level: 1 with soft vegetation, else 0.
uint32_t GetSoftVegetationOption();
// Pass `passIndex` of the active subshader of the material's shader; false when it requires an
// option the quality level lacks (or there is no such pass).
bool IsPassAllowedByQuality(int passIndex, Norvo::Material& material);
