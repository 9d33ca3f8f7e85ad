/*
 * Creates the unit for an effect type and holds what the units share: parameter storage, the
 * cleaned reading of it and the check of the mix format before each block. Process calls Prepare
 * when the format differs, then Run, and the units' Run methods read settings through Value.
 */
#include "Platform/SoundKit/EffectUnit.h"

#include <algorithm>
#include <cmath>

#include "Platform/SoundKit/BiquadUnit.h"
#include "Platform/SoundKit/ChorusUnit.h"
#include "Platform/SoundKit/DistortionUnit.h"
#include "Platform/SoundKit/EchoUnit.h"
#include "Platform/SoundKit/EffectTypes.h"
#include "Platform/SoundKit/SFXReverbUnit.h"

namespace SoundKit
{
std::unique_ptr<EffectUnit> EffectUnit::Create(int type)
{
    switch (type)
    {
    case kDSPTypeLowPass:
        return std::unique_ptr<EffectUnit>(new BiquadUnit(BiquadUnit::kLowPass));
    case kDSPTypeHighPass:
        return std::unique_ptr<EffectUnit>(new BiquadUnit(BiquadUnit::kHighPass));
    case kDSPTypeEcho:
        return std::unique_ptr<EffectUnit>(new EchoUnit());
    case kDSPTypeDistortion:
        return std::unique_ptr<EffectUnit>(new DistortionUnit());
    case kDSPTypeChorus:
        return std::unique_ptr<EffectUnit>(new ChorusUnit());
    case kDSPTypeSFXReverb:
        return std::unique_ptr<EffectUnit>(new SFXReverbUnit());
    default:
        return nullptr;
    }
}

// The table is kept by pointer, not copied, so it must outlive the unit.
EffectUnit::EffectUnit(const EffectParameterInfo* info, int count) : m_Info(info), m_Count(count)
{
    m_Values.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        m_Values[size_t(i)] = info[i].fallback;
}

float EffectUnit::Value(int index) const
{
    const EffectParameterInfo& info = m_Info[index];
    float value = m_Values[size_t(index)];
    // This test has to come before the clamp, because NaN fails every comparison and would pass
    // through min and max unchanged.
    if (!std::isfinite(value))
        return info.fallback;
    return std::min(std::max(value, info.minimum), info.maximum);
}

void EffectUnit::PrepareFor(int channels, int rate)
{
    // Prepare sizes its memory from these two members, so they are set first.
    m_Channels = channels;
    m_Rate = rate;
    Prepare();
}

void EffectUnit::Process(const float* in, float* out, int frames, int channels, int rate)
{
    // Both start at 0, so a unit that was never prepared is prepared here on its first block.
    if (channels != m_Channels || rate != m_Rate)
        PrepareFor(channels, rate);
    Run(in, out, frames);
}

float MillibelsToGain(float millibels)
{
    // 0 gives 1 and -2000 gives 0.1. From -10000 down the result is exact silence rather than a
    // tiny gain.
    if (!std::isfinite(millibels) || millibels <= -10000.0f)
        return 0.0f;
    return std::pow(10.0f, millibels / 2000.0f);
}
} // namespace SoundKit
