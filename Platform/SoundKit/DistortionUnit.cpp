/*
 * Shapes each sample on its own with a curve that steepens with the level, keeping no state
 * between blocks.
 */
#include "Platform/SoundKit/DistortionUnit.h"

#include <algorithm>
#include <cmath>

#include "Platform/SoundKit/EffectTypes.h"

namespace SoundKit
{
namespace
{
const EffectParameterInfo kDistortionParameters[kDistortionParameterCount] = {
    {0.0f, 1.0f, 0.5f}, // level
};
} // namespace

DistortionUnit::DistortionUnit() : EffectUnit(kDistortionParameters, kDistortionParameterCount) {}

void DistortionUnit::Run(const float* in, float* out, int frames)
{
    // Level 1 would make the drive infinite; 0.99 already squares the wave.
    const float level = std::min(Value(kDistortionLevel), 0.99f);
    // Level 0.5 gives a drive of 2, which lifts an input of 0.5 to 3 x 0.5 / 2 = 0.75 and leaves 1
    // at 1. Level 0 gives no drive.
    const float drive = 2.0f * level / (1.0f - level);
    const size_t samples = size_t(frames) * size_t(m_Channels);
    for (size_t i = 0; i < samples; ++i)
    {
        const float x = std::min(std::max(in[i], -1.0f), 1.0f);
        out[i] = (1.0f + drive) * x / (1.0f + drive * std::fabs(x));
    }
}
} // namespace SoundKit
