#pragma once
// The echo filter (class id 168): a delay in whole milliseconds, each repeat the last times the
// decay ratio. The delay is unsigned but clamped as a signed number, so a stored 3000000000 is
// negative and becomes the 10 ms floor.
#include <cstdint>

#include "Runtime/Sound/Audio/AudioFilter.h"

class AudioEchoFilter : public AudioFilter
{
    NORVO_DECLARE_OBJECT_CLASS(AudioEchoFilter, ClassID::kAudioEchoFilter, AudioFilter)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit AudioEchoFilter(MemLabel label);

    void CheckConsistency() override;
    void ResetToDefaults() override;
    void Update() override;

    // A script's delay: the fraction dropped, negative and NaN become 0, beyond the range the largest.
    void SetDelayFromScript(float milliseconds);
    float GetDelayForScript() const { return float(m_Delay); }

    uint32_t m_Delay; // ms
    float m_DecayRatio, m_DryMix, m_WetMix;
};
