#pragma once
// The ears of the scene (class id 81): each update hands its game object's position, velocity and
// orientation to the kit's only listener. The audio manager lists enabled listeners in the order they
// were added; every one writes the kit listener in turn, so the last added wins, while sources measure
// their distance curves against the first. Serializes only the Behaviour fields. Main thread only.
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Sound/Audio/AudioBehaviour.h"

class AudioListener : public AudioBehaviour
{
    NORVO_DECLARE_OBJECT_CLASS(AudioListener, ClassID::kAudioListener, AudioBehaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit AudioListener(MemLabel label) : AudioBehaviour(label) {}
    ~AudioListener() override;

    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void UpdateAttributes();
    // Every effect filter on the game object moved to the listener's group ("FX_IgnoreVol").
    void ApplyFilters();
    void Cleanup();

    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    // 0 automatic (resolved at the next update), 1 fixed steps, 2 every frame.
    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }
    void SetVelocityUpdateMode(int mode) { m_VelocityUpdateMode = mode; }

  private:
    int ResolveVelocityUpdateMode();
    Vector3f GetWorldPosition() const;

    Vector3f m_LastPosition;
    int m_VelocityUpdateMode = 0;
};
