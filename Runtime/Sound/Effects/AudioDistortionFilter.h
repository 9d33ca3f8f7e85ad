/*
 * Declares the filter whose public level is written directly by bindings and then sent by Update;
 * the constructor sets it through ResetToDefaults, as it has no initialiser.
 */
#pragma once
// The distortion filter (class id 170): one level, 0..1.
#include "Runtime/Sound/Audio/AudioFilter.h"

class AudioDistortionFilter : public AudioFilter
{
    NORVO_DECLARE_OBJECT_CLASS(AudioDistortionFilter, ClassID::kAudioDistortionFilter, AudioFilter)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit AudioDistortionFilter(MemLabel label);

    void CheckConsistency() override;
    void ResetToDefaults() override { m_DistortionLevel = 0.5f; }
    void Update() override;

    float m_DistortionLevel;
};
