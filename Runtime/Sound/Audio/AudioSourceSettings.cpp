/*
 * Stores the source's settings, passes them to its live channels, converts script times to kit
 * positions and clocks, and moves the sounds on each update. A setter stores its value, then
 * changes one channel property, reapplies all settings, refreshes the rolloff snapshot or redoes
 * the routing; what is set while silent is picked up by the next start. Update and FixedUpdate
 * share UpdateChannels, and m_VelocityUpdateMode lets one of them run it. That pass also drops
 * sounds that have ended and takes a silent source off the manager's lists.
 */
#include "Runtime/Sound/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/SoundKitErrors.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/AnimationCurveTransfer.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioListener.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioRolloff.h"
#include "Runtime/Sound/Audio/AudioSourceDetail.h"
#include "Runtime/Sound/Audio/AudioTimeConversion.h"

using namespace AudioSourceDetail;

namespace
{
// Sources are never directional.
const float kConeInsideAngle = 360.0f, kConeOutsideAngle = 360.0f, kConeOutsideVolume = 1.0f;

// A single key is a constant and is read directly, whatever `x` is; SetPanLevel and SetSpread make
// such curves.
float CurveAt(const AnimationCurve& curve, float x)
{
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    return curve.Evaluate(x);
}
} // namespace

// --- settings ---

void AudioSource::ApplySettingsTo(SoundKit::Channel& channel, bool isOneShot, float volumeScale)
{
    channel.Set3DConeSettings(kConeInsideAngle, kConeOutsideAngle, kConeOutsideVolume);
    channel.Set3DDopplerLevel(m_DopplerLevel);
    SoundKit::Sound* sound = nullptr;
    float frequency = 0.0f;
    // Pitch multiplies the sound's default rate, not the channel's current one, so repeated calls
    // don't build up: 44100 Hz at pitch 1.5 gives 66150 each time. Without a current sound the
    // frequency is left alone.
    if (channel.GetCurrentSound(&sound) == SoundKit::kOK && sound &&
        sound->GetDefaults(&frequency, nullptr) == SoundKit::kOK)
        channel.SetFrequency(frequency * m_Pitch);
    channel.SetPriority(m_Priority);
    channel.Set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
    channel.SetPan(m_Pan2D);
    // A one-shot scales the source's volume: 0.5 with a scale of 0.4 plays at 0.2.
    channel.SetVolume(isOneShot ? m_Volume * volumeScale : m_Volume);
    // A one-shot is told not to loop even when the source loops; otherwise it would never end and
    // UpdateChannels would never drop it.
    channel.SetMode(ChannelMode((!isOneShot && m_Loop) ? SoundKit::kModeLoopNormal : SoundKit::kModeLoopOff));
    channel.SetMute(m_Mute);
}

void AudioSource::ApplyAllSettings()
{
    // The channels carry m_Rolloff as their user data, so it is brought up to date before their
    // distances are set.
    RefreshRolloffSnapshot();
    if (!m_Channel.IsNull())
        ApplySettingsTo(m_Channel, false, 1.0f);
    for (OneShot& oneShot : m_OneShots)
        ApplySettingsTo(oneShot.channel, true, oneShot.volumeScale);
    // The clip is looked up only for a channel: a source woken or set up while silent has none.
    if (m_Channel.IsNull())
        return;
    if (AudioClip* clip = GetClip())
        m_Channel.SetMode(ChannelMode(clip->Is3D() ? SoundKit::kMode3D : SoundKit::kMode2D));
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = Clamp(volume, 0.0f, 1.0f);
    // Multiplied per channel, so a one-shot keeps its own share when the source's volume changes.
    ApplyToChannels([&](SoundKit::Channel& channel, float volumeScale) { channel.SetVolume(m_Volume * volumeScale); });
}

// Infinite and NaN values are refused, not limited, and the old pitch stays; they would otherwise
// be multiplied into the channel's frequency.
void AudioSource::SetPitch(float pitch)
{
    if (std::isinf(pitch))
    {
        NORVO_WARNING("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!");
        return;
    }
    if (std::isnan(pitch))
    {
        NORVO_WARNING("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!");
        return;
    }
    m_Pitch = pitch;
    ApplyAllSettings();
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    ApplyAllSettings();
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ApplyToChannels([&](SoundKit::Channel& channel, float) { channel.SetMute(mute); });
}

void AudioSource::SetPan(float pan)
{
    m_Pan2D = Clamp(pan, -1.0f, 1.0f);
    ApplyAllSettings();
}

void AudioSource::SetPriority(int priority)
{
    // Held to 0..255: 300 becomes 255 and -5 becomes 0.
    m_Priority = std::min(std::max(priority, 0), 255);
    ApplyToChannels([&](SoundKit::Channel& channel, float) { channel.SetPriority(m_Priority); });
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = Clamp(level, 0.0f, 5.0f);
    ApplyAllSettings();
}

void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = std::max(distance, 0.0f);
    ApplyAllSettings();
}

void AudioSource::SetMaxDistance(float distance)
{
    // Not allowed below the current minimum: with a minimum of 5, asking for 3 stores 5.
    m_MaxDistance = std::max(distance, m_MinDistance);
    ApplyAllSettings();
}

void AudioSource::SetRolloffMode(int mode)
{
    m_RolloffMode = mode;
    // ApplySettingsTo sends no rolloff mode to the channels, so the snapshot is all that needs
    // renewing.
    RefreshRolloffSnapshot();
}

// Replaces a curve of several keys with one constant key. Live channels take the new level at
// their next 3D update.
void AudioSource::SetPanLevel(float level)
{
    SetSingleKey(m_PanLevelCustomCurve, Clamp(level, 0.0f, 1.0f));
}

// Reads the first key, which for a curve of several keys is not the level at the listener's
// present distance.
float AudioSource::GetPanLevel() const
{
    return m_PanLevelCustomCurve.GetKeyCount() ? m_PanLevelCustomCurve.GetKey(0).value : 0.0f;
}

void AudioSource::SetSpread(float degrees)
{
    // Stored as a fraction of a full turn: 90 degrees becomes 0.25, and GetSpread and the 3D
    // update multiply by 360 again.
    SetSingleKey(m_SpreadCustomCurve, Clamp(degrees, 0.0f, 360.0f) / 360.0f);
}

float AudioSource::GetSpread() const
{
    return m_SpreadCustomCurve.GetKeyCount() ? m_SpreadCustomCurve.GetKey(0).value * 360.0f : 0.0f;
}

void AudioSource::SetBypassEffects(bool bypass)
{
    m_BypassEffects = bypass;
    ApplyRouting();
}

void AudioSource::SetBypassListenerEffects(bool bypass)
{
    m_BypassListenerEffects = bypass;
    ApplyRouting();
}

void AudioSource::SetBypassReverbZones(bool bypass)
{
    m_BypassReverbZones = bypass;
    ApplyRouting();
}

void AudioSource::SetIgnoreListenerVolume(bool ignore)
{
    // An unchanged value returns here and spares the routing work.
    if (ignore == m_IgnoreListenerVolume)
        return;
    m_IgnoreListenerVolume = ignore;
    ApplyRouting();
}

// --- time ---

float AudioSource::GetTime()
{
    unsigned int milliseconds = 0;
    if (!m_Channel.IsNull() && m_Channel.GetPosition(&milliseconds, SoundKit::kTimeUnitMS) == SoundKit::kOK)
        return milliseconds / 1000.0f;
    // With no channel position to read, the stored sample is converted by the clip's rate: 22050
    // samples at 44100 Hz is 0.5 seconds. No clip or a zero rate gives 0.
    AudioClip* clip = GetClip();
    return clip && clip->GetFrequency() > 0 ? float(m_SamplePosition) / float(clip->GetFrequency()) : 0.0f;
}

// Writes the time twice: in milliseconds to the live channel and in samples for the next start. At
// 44100 Hz, 1.5 seconds is 1500 ms and 66150 samples. Without a clip there is no rate to convert
// by, so 0 is stored; negative and NaN times also give 0.
void AudioSource::SetTime(float seconds)
{
    if (!m_Channel.IsNull())
        m_Channel.SetPosition(ToUInt32Clamped(double(seconds) * 1000.0), SoundKit::kTimeUnitMS);
    AudioClip* clip = GetClip();
    m_SamplePosition = clip ? ToUInt32Clamped(double(seconds) * double(clip->GetFrequency())) : 0;
}

unsigned int AudioSource::GetTimeSamples()
{
    unsigned int samples = 0;
    if (!m_Channel.IsNull() && m_Channel.GetPosition(&samples, SoundKit::kTimeUnitPCM) == SoundKit::kOK)
        return samples;
    return m_SamplePosition;
}

void AudioSource::SetTimeSamples(unsigned int samples)
{
    if (!m_Channel.IsNull())
        m_Channel.SetPosition(samples, SoundKit::kTimeUnitPCM);
    m_SamplePosition = samples;
}

// Needs a live channel, so it has no effect before Play has made one. At 48000 Hz, 2 seconds
// becomes 96000 clocks, to which the manager's clock offset is added. The flag tells
// ResumeAfterListenerPause that there is a start clock to shift.
void AudioSource::SetScheduledStartTime(double seconds)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (m_Channel.IsNull() || !manager)
        return;
    m_ScheduledStartSet = true;
    const uint64_t clock =
        AddClamped(ToUInt64Clamped(seconds * manager->GetOutputSampleRate()), manager->GetDSPClockOffset());
    m_Channel.SetDelay(SoundKit::kDelayDSPClockStart, clock);
}

void AudioSource::SetScheduledEndTime(double seconds)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (m_Channel.IsNull() || !manager)
        return;
    // Kept apart from the start's flag, so a resume can shift an end clock when no start was
    // scheduled.
    m_ScheduledEndSet = true;
    const uint64_t clock =
        AddClamped(ToUInt64Clamped(seconds * manager->GetOutputSampleRate()), manager->GetDSPClockOffset());
    m_Channel.SetDelay(SoundKit::kDelayDSPClockEnd, clock);
}

// --- per-frame ---

bool AudioSource::UpdateChannel3D(SoundKit::Channel& channel)
{
    bool paused = false;
    // False means that the channel is null or the kit no longer knows its handle, and
    // UpdateChannels then drops a one-shot. Other errors don't end the update.
    if (channel.IsNull() || channel.GetPaused(&paused) == SoundKit::kErrInvalidHandle)
        return false;
    Vector3f position = GetWorldPosition();
    // On the first update the last position is the current one, so the source doesn't seem to have
    // leapt here from some other point.
    if (!m_LastPositionKnown)
    {
        m_LastPosition = position;
        m_LastPositionKnown = true;
    }
    Vector3f velocity;
    // A sound on a rigid body moves with the body; elsewhere with its transform, and a zero frame
    // delta gives no velocity rather than an infinite one.
    Norvo::GameObject* gameObject = GetGameObject();
    Norvo::Component* body = gameObject ? gameObject->FindComponentByClassID(ClassID::kRigidbody) : nullptr;
    if (IPhysics* physics = body ? GetIPhysics() : nullptr)
        velocity = physics->GetBodyVelocity(*body);
    else
    {
        float inverseDelta = GetTimeManagerPtr() ? GetTimeManager().GetInvDeltaTime() : 0.0f;
        // Distance moved times the inverse frame time: 0.2 units in a frame of 0.02 seconds is 0.2
        // * 50 = 10 units per second.
        velocity = (position - m_LastPosition) * (std::isfinite(inverseDelta) ? inverseDelta : 0.0f);
    }
    // Covers the body's velocity too, which the check on the inverse delta doesn't reach.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z))
        velocity = Vector3f();
    SoundKit::Vector3 kitPosition = SourceToKit(position), kitVelocity = SourceToKit(velocity);
    channel.Set3DAttributes(&kitPosition, &kitVelocity);
    AudioManager* manager = GetAudioManagerPtr();
    if (AudioListener* listener = manager ? manager->GetAudioListener() : nullptr)
    {
        float distance = Magnitude(position - listener->GetLastPosition());
        // The curves run over distance as a fraction of the maximum: 10 units with a maximum of 40
        // reads them at 0.25. A maximum of zero reads them at 0 instead of dividing by it.
        float x = m_MaxDistance > 0.0f ? distance / m_MaxDistance : 0.0f;
        channel.Set3DPanLevel(CurveAt(m_PanLevelCustomCurve, x));
        if (GetClip())
            channel.Set3DSpread(CurveAt(m_SpreadCustomCurve, x) * 360.0f);
    }
    // Stored only after the velocity has used the old value; UpdateChannels also relies on it for
    // the low-pass distance.
    m_LastPosition = position;
    return true;
}

void AudioSource::UpdateChannels()
{
    Norvo::GameObject* gameObject = GetGameObject();
    if (!GetEnabled() || !gameObject || !gameObject->IsActive())
        return;
    // No increment here: StopOneShot erases entry `i`, the next one moves into its place, and the
    // same index is looked at again.
    for (size_t i = 0; i < m_OneShots.size();)
    {
        bool playing = false;
        if (m_OneShots[i].channel.IsPlaying(&playing) == SoundKit::kOK && playing &&
            UpdateChannel3D(m_OneShots[i].channel))
            ++i;
        else
            StopOneShot(i);
    }
    if (m_Channel.IsNull())
    {
        LeaveListsWhenSilent();
        return;
    }
    bool paused = false;
    if (m_Channel.GetPaused(&paused) == SoundKit::kErrInvalidHandle)
    {
        // The clip ended: the kit has let the channel go.
        m_Channel = SoundKit::Channel();
        // A finished channel's schedule goes with it, so a later resume doesn't try to shift
        // clocks on a null channel.
        m_ScheduledStartSet = m_ScheduledEndSet = false;
        LeaveListsWhenSilent();
        return;
    }
    // A paused main channel is not moved, and its low-pass cutoff stays as it was.
    if (!paused && UpdateChannel3D(m_Channel))
    {
        AudioManager* manager = GetAudioManagerPtr();
        if (AudioListener* listener = manager ? manager->GetAudioListener() : nullptr)
        {
            // The 3D update has just read the world position into the last position: not walked again.
            float distance = Magnitude(m_LastPosition - listener->GetLastPosition());
            ApplyLowPassDistance(m_MaxDistance > 0.0f ? distance / m_MaxDistance : 0.0f);
        }
    }
}

void AudioSource::Update()
{
    // The automatic mode is replaced by the mode chosen for this game object, so the choice isn't
    // made again every frame.
    if (m_VelocityUpdateMode == kVelocityAuto)
        m_VelocityUpdateMode = AudioManager::GetAutomaticVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == kVelocityDynamic)
        UpdateChannels();
}

void AudioSource::FixedUpdate()
{
    // Resolved here as well, because a fixed step may come before the first Update.
    if (m_VelocityUpdateMode == kVelocityAuto)
        m_VelocityUpdateMode = AudioManager::GetAutomaticVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == kVelocityFixed)
        UpdateChannels();
}
