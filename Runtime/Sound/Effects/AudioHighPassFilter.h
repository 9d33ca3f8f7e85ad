#pragma once
// The high-pass filter (class id 165): cutoff in hertz and resonance (Q).
#include "Runtime/Sound/Audio/AudioFilter.h"

class AudioHighPassFilter : public AudioFilter
{
    NORVO_DECLARE_OBJECT_CLASS(AudioHighPassFilter, ClassID::kAudioHighPassFilter, AudioFilter)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit AudioHighPassFilter(MemLabel label);

    void CheckConsistency() override;
    void ResetToDefaults() override;
    void Update() override;

    float m_CutoffFrequency, m_HighpassResonanceQ;
};
