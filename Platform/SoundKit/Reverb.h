#pragma once
// A 3D reverb: our reverb (ReverbEngine) around a position. Every channel whose reverb properties
// do not switch the room off (room above -10000) feeds it; the listener hears its tail fully within
// the minimum distance, fading linearly to nothing at the maximum. Made by System::CreateReverb and
// released by its creator with Release. Calls lock the system.
#include "Platform/SoundKit/ReverbEngine.h"
#include "Platform/SoundKit/SoundKitTypes.h"

namespace SoundKit
{
class System;

class Reverb
{
  public:
    Result Release();
    Result SetActive(bool active);
    Result GetActive(bool* active);
    Result Set3DAttributes(const Vector3* position, float minDistance, float maxDistance);
    Result Get3DAttributes(Vector3* position, float* minDistance, float* maxDistance);
    Result SetProperties(const ReverbProperties* properties);
    Result GetProperties(ReverbProperties* properties);

  private:
    friend class System;
    friend class Mixer;
    Reverb() = default;
    // How much of the tail the listener at `listener` hears, 0..1.
    float WeightAt(const Vector3& listener) const;

    System* m_System = nullptr;
    bool m_Active = false;
    Vector3 m_Position;
    float m_MinDistance = 0.0f;
    float m_MaxDistance = 0.0f;
    ReverbProperties m_Properties;
    ReverbEngine m_Engine;
    int m_PreparedRate = 0;
};
} // namespace SoundKit
