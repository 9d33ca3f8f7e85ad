#pragma once
// The resonant low-pass filter (class id 169): cutoff in hertz and resonance (Q), plus the curve
// "lowpassLevelCustomCurve" from a normalised distance (0 at the source, 1 at its maximum distance)
// to a low-pass level 0..1. A curve of two or more keys lets the source drive the cutoff
// (AudioSource::ApplyLowPassDistance); the consistency check gives an empty curve one key.
#include "Runtime/Foundation/Math/AnimationCurve.h"
#include "Runtime/Sound/Audio/AudioFilter.h"

class AudioLowPassFilter : public AudioFilter
{
    NORVO_DECLARE_OBJECT_CLASS(AudioLowPassFilter, ClassID::kAudioLowPassFilter, AudioFilter)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit AudioLowPassFilter(MemLabel label);

    void CheckConsistency() override;
    void ResetToDefaults() override;
    void Update() override;

    // The cutoff the curve asks for at `normalisedDistance`: 22000 - 21990 x level.
    float CutoffAtDistance(float normalisedDistance) const;

    AnimationCurve m_LowpassLevelCustomCurve;
    float m_CutoffFrequency, m_LowpassResonanceQ;
};
