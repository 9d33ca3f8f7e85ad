#pragma once
// A handle to a playing channel, as System::PlaySound / PlayDSP hand out: a copyable value naming a
// virtual channel and the play it started. Once that play ends (it stopped, finished or the slot was
// taken over) every call answers kErrInvalidHandle. Calls lock the system.
#include <cstdint>

#include "Platform/SoundKit/SoundKitTypes.h"

namespace SoundKit
{
class ChannelGroup;
class System;

class Channel
{
  public:
    Channel() = default;

    Result Stop();
    Result SetPaused(bool paused);
    Result GetPaused(bool* paused);
    Result SetVolume(float volume);
    Result GetVolume(float* volume);
    Result SetFrequency(float frequency);
    Result GetFrequency(float* frequency);
    Result SetPan(float pan);
    Result GetPan(float* pan);
    // kDelayDSPClockStart: the DSP clock of the first frame; kDelayDSPClockEnd: the clock it stops at.
    Result SetDelay(int type, uint64_t clock);
    Result GetDelay(int type, uint64_t* clock);
    Result SetMute(bool mute);
    Result GetMute(bool* mute);
    Result SetPriority(int priority);
    Result GetPriority(int* priority);
    Result SetPosition(unsigned int position, int unit);
    Result GetPosition(unsigned int* position, int unit);
    Result SetReverbProperties(const ReverbChannelProperties& properties);
    Result GetReverbProperties(ReverbChannelProperties* properties);
    Result SetChannelGroup(ChannelGroup* group);
    Result GetChannelGroup(ChannelGroup** group);
    Result Set3DAttributes(const Vector3* position, const Vector3* velocity);
    Result Get3DAttributes(Vector3* position, Vector3* velocity);
    Result Set3DMinMaxDistance(float minDistance, float maxDistance);
    Result Get3DMinMaxDistance(float* minDistance, float* maxDistance);
    Result Set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    Result Get3DConeSettings(float* insideAngle, float* outsideAngle, float* outsideVolume);
    Result Set3DPanLevel(float level);
    Result Get3DPanLevel(float* level);
    Result Set3DSpread(float angle);
    Result Get3DSpread(float* angle);
    Result Set3DDopplerLevel(float level);
    Result Get3DDopplerLevel(float* level);
    Result IsPlaying(bool* playing);
    Result GetCurrentSound(Sound** sound);
    Result GetSpectrum(float* out, int count, int channelOffset, int windowType);
    Result GetWaveData(float* out, int count, int channelOffset);
    Result SetMode(uint32_t mode);
    Result GetMode(uint32_t* mode);
    Result SetUserData(void* data);
    Result GetUserData(void** data);
    // Safe from the kit's callbacks on the mixer thread (which hold the system's lock).
    void* GetUserDataInCallback() const;

    bool IsNull() const { return m_System == nullptr; }
    int GetIndex() const { return m_Index; }
    bool operator==(const Channel& other) const
    {
        return m_System == other.m_System && m_Index == other.m_Index && m_Serial == other.m_Serial;
    }

  private:
    friend class System;
    friend class Mixer;
    Channel(System* system, int index, uint32_t serial) : m_System(system), m_Index(index), m_Serial(serial) {}

    System* m_System = nullptr;
    int m_Index = -1;
    uint32_t m_Serial = 0;
};
} // namespace SoundKit
