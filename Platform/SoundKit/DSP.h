#pragma once
// A DSP unit: a read callback (or a kit effect type) run on the mixer thread over a channel group's
// mix, or played as the source of a channel. Made by System::CreateDSP / CreateDSPByType and released
// with Release (which removes it first); the creator owns it. Calls lock the system, so a release
// waits for a block that runs the unit to finish.
#include <map>
#include <memory>

#include "Platform/SoundKit/SoundKitTypes.h"

namespace SoundKit
{
class ChannelGroup;
class EffectUnit;
class System;

class DSP
{
  public:
    Result Release();
    // Takes the unit out of the group it is attached to.
    Result Remove();
    Result SetActive(bool active);
    Result GetActive(bool* active);
    Result SetBypass(bool bypass);
    Result GetBypass(bool* bypass);
    // A kit effect keeps the value as given, NaN too (its unit reads a non-finite value as the
    // parameter's default) and refuses an index beyond its parameters; a unit from a description
    // refuses NaN.
    Result SetParameter(int index, float value);
    // A kit effect's parameter not yet set reads its default.
    Result GetParameter(int index, float* value);
    Result SetUserData(void* data);
    // Safe from the unit's own read callback (the mixer thread holds the system's lock then).
    void* GetUserDataInCallback() const { return m_UserData; }
    Result GetUserData(void** data);
    int GetType() const { return m_Type; }

  private:
    friend class System;
    friend class ChannelGroup;
    friend class Mixer;
    DSP();
    ~DSP();

    System* m_System = nullptr;
    DSPDescription m_Description;
    int m_Type = 0; // 0 for a unit made from a description
    void* m_UserData = nullptr;
    bool m_Active = true;
    bool m_Bypass = false;
    std::map<int, float> m_Parameters;
    std::unique_ptr<EffectUnit> m_Effect; // a kit effect's signal work; null for other units
    ChannelGroup* m_Group = nullptr;
};
} // namespace SoundKit
