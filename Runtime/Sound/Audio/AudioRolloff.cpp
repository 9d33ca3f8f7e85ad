/*
 * Turns a distance into a gain by one of three curves and serves it to the kit's mixer. The main
 * thread can ask Holds whether anything changed and copies new settings in with Set; the callback
 * takes the snapshot from the channel's user data and computes the gain from it. Set and GetGain
 * share one lock, so a gain is never computed from half-replaced settings.
 */
#include "Runtime/Sound/Audio/AudioRolloff.h"

#include <algorithm>
#include <cmath>

#include "Platform/SoundKit/Channel.h"

float ComputeRolloffGain(const AudioRolloffSettings& settings, float distance)
{
    float gain = 1.0f;
    switch (settings.mode)
    {
    case kRolloffLogarithmic:
    {
        float d = distance;
        // Only the stretch beyond minDistance is scaled: with minimum 1, scale 2 and distance 5, d
        // becomes 1 + 2 * 4 = 9 and the gain 1/9 instead of 1/5.
        if (d > settings.minDistance && settings.rolloffScale != 1.0f)
            d = settings.minDistance + settings.rolloffScale * (d - settings.minDistance);
        // The floor avoids dividing by zero at the listener. Inside minDistance the quotient
        // exceeds 1 and is clamped at the end.
        gain = settings.minDistance / std::max(d, 1e-6f);
        break;
    }
    case kRolloffLinear:
    {
        float range = settings.maxDistance - settings.minDistance;
        // From 1 to 500, distance 250.5 gives 249.5 / 499 = 0.5. An empty range gives full gain.
        gain = range <= 0.0f ? 1.0f : (settings.maxDistance - distance) / range;
        break;
    }
    case kRolloffCustom:
        gain = settings.maxDistance <= 0.0f ? 1.0f : settings.customCurve.Evaluate(distance / settings.maxDistance);
        break;
    default:
        break;
    }
    // Must precede the clamp, which would let a NaN through.
    if (!std::isfinite(gain))
        return 0.0f;
    return std::min(std::max(gain, 0.0f), 1.0f);
}

void AudioRolloffSnapshot::Set(const AudioRolloffSettings& settings)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Settings = settings;
}

bool AudioRolloffSnapshot::Holds(int mode, float minDistance, float maxDistance, float rolloffScale,
                                 const AnimationCurve& customCurve) const
{
    const AudioRolloffSettings& held = m_Settings;
    // The key counts are compared here so that the loop below can index both curves.
    if (held.mode != mode || held.minDistance != minDistance || held.maxDistance != maxDistance ||
        held.rolloffScale != rolloffScale || held.customCurve.GetKeyCount() != customCurve.GetKeyCount() ||
        held.customCurve.GetInternalPreInfinity() != customCurve.GetInternalPreInfinity() ||
        held.customCurve.GetInternalPostInfinity() != customCurve.GetInternalPostInfinity())
        return false;
    for (int i = 0; i < customCurve.GetKeyCount(); ++i)
    {
        const Keyframe& a = held.customCurve.GetKey(i);
        const Keyframe& b = customCurve.GetKey(i);
        if (a.time != b.time || a.value != b.value || a.inSlope != b.inSlope || a.outSlope != b.outSlope)
            return false;
    }
    return true;
}

float AudioRolloffSnapshot::GetGain(float distance)
{
    // Held through the evaluation, because Set may replace the curve's keys meanwhile.
    std::lock_guard<std::mutex> lock(m_Lock);
    return ComputeRolloffGain(m_Settings, distance);
}

float AudioRolloffCallback(SoundKit::Channel* channel, float distance)
{
    AudioRolloffSnapshot* snapshot =
        channel ? static_cast<AudioRolloffSnapshot*>(channel->GetUserDataInCallback()) : nullptr;
    return snapshot ? snapshot->GetGain(distance) : 0.0f;
}
