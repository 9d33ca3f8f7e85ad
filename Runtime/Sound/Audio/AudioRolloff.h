#pragma once
// The gain an audio source gives its channels at a distance, and the kit's rolloff callback. The
// callback runs on the mixer thread while the source may be changed or destroyed on the main thread,
// so it never reads the source: each source owns a snapshot of its rolloff settings, refreshed on
// the main thread under the snapshot's lock, and its channels carry the snapshot as user data. The
// source stops its channels and clears their user data (which waits for a running callback, as the
// kit calls it under its own lock) before it frees the snapshot.
#include <cstdint>
#include <mutex>

#include "Platform/SoundKit/SoundKitTypes.h"
#include "Runtime/Foundation/Math/AnimationCurve.h"

namespace SoundKit
{
class Channel;
}
class AudioSource;

enum AudioRolloffMode
{
    kRolloffLogarithmic = 0,
    kRolloffLinear = 1,
    kRolloffCustom = 2,
};

struct AudioRolloffSettings
{
    int mode = kRolloffLogarithmic;
    float minDistance = 1.0f; // world units
    float maxDistance = 500.0f;
    float rolloffScale = 1.0f;  // the audio manager's "Rolloff Scale"
    AnimationCurve customCurve; // gain over distance / maxDistance
};

// 0..1 at distance `distance`.
float ComputeRolloffGain(const AudioRolloffSettings& settings, float distance);

class AudioRolloffSnapshot
{
  public:
    explicit AudioRolloffSnapshot(AudioSource* owner) : m_Owner(owner) {}
    // Main thread.
    void Set(const AudioRolloffSettings& settings);
    // Main thread: whether the snapshot already holds these settings. The main thread is its only
    // writer, so it reads without the lock.
    bool Holds(int mode, float minDistance, float maxDistance, float rolloffScale,
               const AnimationCurve& customCurve) const;
    // Any thread.
    float GetGain(float distance);
    // Main thread only: the source the snapshot belongs to.
    AudioSource* GetOwner() const { return m_Owner; }

  private:
    AudioSource* m_Owner;
    std::mutex m_Lock;
    AudioRolloffSettings m_Settings;
};

// Channel mode bits with the custom rolloff kept: a channel mode set without it would fall back to
// the kit's own rolloff.
inline uint32_t ChannelMode(uint32_t bits)
{
    return bits | SoundKit::kModeCustomRolloff;
}

// The kit's 3D rolloff callback; a channel without user data is silent.
float AudioRolloffCallback(SoundKit::Channel* channel, float distance);
