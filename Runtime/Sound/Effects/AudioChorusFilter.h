#pragma once
// The chorus filter (class id 166): three modulated taps over the dry signal. Delay in
// milliseconds, rate in hertz; the kit's feedback parameter keeps its default.
#include "Runtime/Sound/Audio/AudioFilter.h"

class AudioChorusFilter : public AudioFilter
{
    NORVO_DECLARE_OBJECT_CLASS(AudioChorusFilter, ClassID::kAudioChorusFilter, AudioFilter)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit AudioChorusFilter(MemLabel label);

    void CheckConsistency() override;
    void ResetToDefaults() override;
    // Writes the settings into the unit; nothing without one.
    void Update() override;

    float m_DryMix, m_WetMix1, m_WetMix2, m_WetMix3, m_Delay, m_Rate, m_Depth;
};
