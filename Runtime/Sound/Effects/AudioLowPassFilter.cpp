/*
 * Keeps the cutoff, resonance and distance curve of a low-pass unit. Update sends only the fixed
 * cutoff and the resonance; the curve is read through CutoffAtDistance, which returns a frequency
 * and changes nothing. CheckConsistency makes sure the curve has a key.
 */
#include "Runtime/Sound/Effects/AudioLowPassFilter.h"

#include <algorithm>

#include "Platform/SoundKit/EffectTypes.h"
#include "Runtime/Objects/Serialize/AnimationCurveTransfer.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Sound/Effects/EffectClamp.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AudioLowPassFilter)

namespace
{
const int kLowPassTransferVersion = 3;
// Level 0 maps to 22000 and level 1 to 22000 - 21990 = 10, the same limits as the cutoff clamp.
const float kTopCutoff = 22000.0f, kCutoffSpan = 21990.0f;
} // namespace

AudioLowPassFilter::AudioLowPassFilter(MemLabel label) : AudioFilter(label, SoundKit::kDSPTypeLowPass)
{
    ResetToDefaults();
}

void AudioLowPassFilter::ResetToDefaults()
{
    m_CutoffFrequency = 5000.0f;
    m_LowpassResonanceQ = 1.0f;
    m_LowpassLevelCustomCurve = AnimationCurve();
    // Needed because the curve was just emptied; with the default cutoff it gets one key of level
    // 1 - 5000 / 22000, about 0.773.
    CheckConsistency();
}

template <class TransferFunction> void AudioLowPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kLowPassTransferVersion);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_LowpassResonanceQ, "m_LowpassResonanceQ");
    transfer.Transfer(m_LowpassLevelCustomCurve, "lowpassLevelCustomCurve");
}

NORVO_IMPLEMENT_TRANSFER(AudioLowPassFilter)

void AudioLowPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    ClampField(m_CutoffFrequency, 10.0f, kTopCutoff);
    ClampField(m_LowpassResonanceQ, 1.0f, 10.0f);
    // Runs after the cutoff is clamped, so the level made from it stays between 0 and just under
    // 1. A curve that already has keys is left alone.
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
        m_LowpassLevelCustomCurve.AddKey(Keyframe(0.0f, 1.0f - m_CutoffFrequency / kTopCutoff));
}

float AudioLowPassFilter::CutoffAtDistance(float normalisedDistance) const
{
    const std::pair<float, float> range = m_LowpassLevelCustomCurve.GetRange();
    // Distances beyond the curve's range use its nearest end, so nothing is extrapolated. A level
    // of 0.5 there gives 22000 - 10995 = 11005.
    const float x = std::min(std::max(normalisedDistance, range.first), range.second);
    return kTopCutoff - kCutoffSpan * m_LowpassLevelCustomCurve.Evaluate(x);
}

void AudioLowPassFilter::Update()
{
    SendParameter(SoundKit::kFilterCutoff, m_CutoffFrequency);
    SendParameter(SoundKit::kFilterResonance, m_LowpassResonanceQ);
}
