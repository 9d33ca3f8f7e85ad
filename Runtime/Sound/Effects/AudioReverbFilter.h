#pragma once
// The reverb filter (class id 164): the kit's SFX reverb on a source or the listener. Levels in
// millibels, times in seconds, frequencies in hertz. A preset 0..26 overwrites the room, decay,
// reflections, reverb, diffusion, density and reference fields from the shared table on every
// Update (so those fields only stick under a user preset, 27 and above); the dry level, the room
// roll-off (never sent) and the reflections delay stay the filter's own.
#include "Runtime/Sound/Audio/AudioFilter.h"

class AudioReverbFilter : public AudioFilter
{
    NORVO_DECLARE_OBJECT_CLASS(AudioReverbFilter, ClassID::kAudioReverbFilter, AudioFilter)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit AudioReverbFilter(MemLabel label);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    // Applies the preset (with or without a unit), then writes parameters 0..13.
    void Update() override;

    // Stores the preset (a negative one as the user preset) and runs Update.
    void SetReverbPreset(int preset);

    float m_DryLevel, m_Room, m_RoomHF, m_RoomRolloff, m_DecayTime, m_DecayHFRatio, m_ReflectionsLevel,
        m_ReflectionsDelay, m_ReverbLevel, m_ReverbDelay, m_Diffusion, m_Density, m_HFReference, m_RoomLF,
        m_LFReference;
    int m_ReverbPreset;

  private:
    void ApplyPreset();
};
