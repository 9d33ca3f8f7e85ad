#pragma once
// A reverb around a point (class id 167): owns one kit 3D reverb at its game object's world position
// with an inner (minimum) and outer (maximum) distance, and gives it the row of its preset (0..26)
// or, for 27 and above, its own fields. Listed in the audio manager while enabled, which moves the
// reverb every frame and activates the zone again when the kit restarts. Levels in millibels, times
// in seconds, frequencies in hertz. Main thread only.
#include "Platform/SoundKit/SoundKitTypes.h"
#include "Runtime/Objects/Scene/Behaviour.h"

namespace SoundKit
{
class Reverb;
}

class AudioReverbZone : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(AudioReverbZone, ClassID::kAudioReverbZone, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit AudioReverbZone(MemLabel label);
    ~AudioReverbZone() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    // Moves the kit reverb to the game object (its properties are not sent again).
    void Update() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Creates the kit reverb when missing (a failure is logged and the zone goes on without one),
    // switches it on and sends position, distances and properties.
    void Activate();
    // Releases the kit reverb (the kit is shutting down); a later Activate makes a new one.
    void ReleaseReverb();
    SoundKit::Reverb* GetKitReverb() const { return m_KitReverb; }

    // The script setters: store, clamp every field, send.
    void SetFromScript();
    // The same preset does nothing; another one (a negative one as the user preset) overwrites the
    // fields and is sent at once.
    void SetReverbPreset(int preset);
    // The record for the current preset.
    SoundKit::ReverbProperties BuildProperties() const;

    float m_MinDistance, m_MaxDistance;
    int m_ReverbPreset;
    int m_Room, m_RoomHF, m_RoomLF;
    float m_DecayTime, m_DecayHFRatio;
    int m_Reflections;
    float m_ReflectionsDelay;
    int m_Reverb;
    float m_ReverbDelay, m_HFReference, m_LFReference, m_RoomRolloffFactor, m_Diffusion, m_Density;

  private:
    void ApplyPresetToFields();
    void PushToKit();
    SoundKit::Vector3 WorldPosition() const;

    SoundKit::Reverb* m_KitReverb = nullptr; // owned
};
