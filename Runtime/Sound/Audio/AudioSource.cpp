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
#include "Runtime/Sound/Audio/AudioTimeConversion.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AudioSource)

namespace
{
const int kSourceTransferVersion = 3;
const int kPlayOnAwakeMetaFlags = 2048;
// Sources are never directional.
const float kConeInsideAngle = 360.0f, kConeOutsideAngle = 360.0f, kConeOutsideVolume = 1.0f;

float Clamp(float value, float low, float high)
{
    return value < low ? low : (value > high ? high : value);
}

SoundKit::Vector3 SourceToKit(const Vector3f& v)
{
    SoundKit::Vector3 out;
    out.x = v.x;
    out.y = v.y;
    out.z = v.z;
    return out;
}

void SetSingleKey(AnimationCurve& curve, float value)
{
    curve = AnimationCurve();
    curve.AddKey(Keyframe(0.0f, value));
}

float CurveAt(const AnimationCurve& curve, float x)
{
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    return curve.Evaluate(x);
}

void ReportKitError(SoundKit::Result result)
{
    if (result != SoundKit::kOK)
        NORVO_ERROR(SoundKit::ErrorString(result));
}
} // namespace

AudioSource::AudioSource(MemLabel label) : AudioBehaviour(label), m_Rolloff(new AudioRolloffSnapshot(this))
{
    SetSingleKey(m_PanLevelCustomCurve, 1.0f);
    SetSingleKey(m_SpreadCustomCurve, 0.0f);
}

AudioSource::~AudioSource()
{
    // The rolloff snapshot may be read by the mixer until every channel is stopped. The game object
    // may already be gone (a scene is freed in one batch), so the filters are not looked up here:
    // each filter takes its own unit out as it goes.
    StopChannels(true);
    ReleaseGroups();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioSource(this);
}

template <class TransferFunction> void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kSourceTransferVersion);
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kPlayOnAwakeMetaFlags);
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan2D, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
}

NORVO_IMPLEMENT_TRANSFER(AudioSource)

void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = Clamp(m_Volume, 0.0f, 1.0f);
    m_Priority = std::min(std::max(m_Priority, 0), 255);
    m_Pitch = Clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = Clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + 1e-6f);
    if (m_RolloffCustomCurve.GetKeyCount() == 0)
    {
        m_RolloffCustomCurve.AddKey(Keyframe(0.0f, 1.0f));
        m_RolloffCustomCurve.AddKey(Keyframe(1.0f, 0.0f));
    }
    if (m_PanLevelCustomCurve.GetKeyCount() == 0)
        SetSingleKey(m_PanLevelCustomCurve, 1.0f);
    if (m_SpreadCustomCurve.GetKeyCount() == 0)
        SetSingleKey(m_SpreadCustomCurve, 0.0f);
    AnimationCurve* curves[] = {&m_RolloffCustomCurve, &m_PanLevelCustomCurve, &m_SpreadCustomCurve};
    for (AnimationCurve* curve : curves)
        if (curve->GetKeyCount() == 1)
            SetSingleKey(*curve, Clamp(curve->GetKey(0).value, 0.0f, 1.0f));
    RefreshRolloffSnapshot();
}

void AudioSource::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_AudioClip = PPtr<AudioClip>();
    m_PlayOnAwake = true;
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Loop = m_Mute = false;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan2D = 0.0f;
    m_RolloffMode = kRolloffLogarithmic;
    m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    m_IgnoreListenerPause = false;
    m_RolloffCustomCurve = m_PanLevelCustomCurve = m_SpreadCustomCurve = AnimationCurve();
    CheckConsistency();
}

void AudioSource::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Norvo::GameObject* gameObject = GetGameObject();
    bool active = gameObject && gameObject->IsActive();
    // Also makes the dry and wet groups again after a deactivation released them.
    if (active)
        ApplyRouting();
    // Without a channel the settings have nowhere to go (a pooled source switched on is silent).
    if (!m_Channel.IsNull() || !m_OneShots.empty())
        ApplyAllSettings();
    if (active && (mode & (kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad | kActivateAwakeFromLoad)))
        m_LastPositionKnown = false;
    Super::AwakeFromLoad(mode);
}

void AudioSource::AddToManager()
{
    // A source woken without a clip (a pooled one) has nothing to start: Play would only find that out.
    if (m_Channel.IsNull() && m_AudioClip.GetInstanceID() == 0)
        return;
    if (m_PlayOnAwake && IsPlayModeActive() && !IsPlaying())
        Play(0.0);
}

void AudioSource::RemoveFromManager()
{
    Stop(true);
}

void AudioSource::Deactivate(int mode)
{
    if (mode == 1)
        return;
    // Stops every channel and takes the filters out of the wet group, so the groups go empty; the kit
    // keeps their objects for the next activation's pair (a pooled source is switched off and on for
    // every sound).
    Super::Deactivate(mode);
    ReleaseGroups();
}

Vector3f AudioSource::GetWorldPosition() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    return transform ? transform->GetPosition() : Vector3f();
}

AudioRolloffSettings AudioSource::GetRolloffSettings() const
{
    AudioRolloffSettings settings;
    settings.mode = m_RolloffMode;
    settings.minDistance = m_MinDistance;
    settings.maxDistance = m_MaxDistance;
    AudioManager* manager = GetAudioManagerPtr();
    settings.rolloffScale = manager ? manager->m_RolloffScale : 1.0f;
    settings.customCurve = m_RolloffCustomCurve;
    return settings;
}

void AudioSource::RefreshRolloffSnapshot()
{
    // Every settings call refreshes it and most leave the rolloff as it was: the curve is copied, and
    // the snapshot locked, only on a change. Only channels read it: a silent source (one switched on,
    // set up or stopped) is refreshed by the start of its next channel, which applies every setting
    // while the channel is still held.
    if (m_Channel.IsNull() && m_OneShots.empty())
        return;
    AudioManager* manager = GetAudioManagerPtr();
    const float rolloffScale = manager ? manager->m_RolloffScale : 1.0f;
    if (!m_Rolloff->Holds(m_RolloffMode, m_MinDistance, m_MaxDistance, rolloffScale, m_RolloffCustomCurve))
        m_Rolloff->Set(GetRolloffSettings());
}

float AudioSource::GetRolloffGain(float distance) const
{
    return ComputeRolloffGain(GetRolloffSettings(), distance);
}

AudioSource* AudioSource::FromChannel(SoundKit::Channel channel)
{
    void* data = nullptr;
    if (channel.IsNull() || channel.GetUserData(&data) != SoundKit::kOK || !data)
        return nullptr;
    return static_cast<AudioRolloffSnapshot*>(data)->GetOwner();
}

AudioClip* AudioSource::GetClip() const
{
    return m_AudioClip.Get();
}

void AudioSource::SetClip(AudioClip* clip)
{
    if (m_AudioClip.GetInstanceID() == (clip ? clip->GetInstanceID() : 0))
        return;
    Stop(true);
    m_AudioClip = clip;
}

// --- routing ---

void AudioSource::ApplyRouting()
{
    AudioManager* manager = GetAudioManagerPtr();
    SoundKit::System* system = manager ? manager->GetSystem() : nullptr;
    if (!system || !manager->GetMasterGroup())
        return;
    if (!m_DryGroup)
        ReportKitError(system->CreateChannelGroup("Dry Group", &m_DryGroup));
    if (!m_WetGroup)
        ReportKitError(system->CreateChannelGroup("Wet Group", &m_WetGroup));
    if (!m_DryGroup || !m_WetGroup)
        return;
    SoundKit::ChannelGroup* output = OutputGroup(*manager);
    // Links are changed on this thread only, so they are read here without the kit's lock: a source
    // woken again where it was routed before leaves its groups as they are.
    if (m_BypassEffects)
    {
        if (m_DryGroup->GetParent() != output)
            ReportKitError(output->AddGroup(m_DryGroup));
    }
    else if (m_DryGroup->GetParent() != m_WetGroup || m_WetGroup->GetParent() != output)
    {
        ReportKitError(m_WetGroup->AddGroup(m_DryGroup));
        ReportKitError(output->AddGroup(m_WetGroup));
    }
    // A game object without filters or scripts (a pooled source woken again for every sound) is not
    // walked again until a component is added to it.
    if (!m_NoFilterComponents)
    {
        std::vector<SoundKit::DSP*> filters;
        CollectFilterDSPs(filters, true);
        for (SoundKit::DSP* dsp : filters)
            ReportKitError(dsp->SetActive(!m_BypassEffects));
    }
    if (!m_Channel.IsNull())
        ApplyReverbProperties(m_Channel);
    for (OneShot& oneShot : m_OneShots)
        ApplyReverbProperties(oneShot.channel);
}

SoundKit::ChannelGroup* AudioSource::OutputGroup(AudioManager& manager) const
{
    return m_BypassListenerEffects
               ? (m_IgnoreListenerVolume ? manager.GetNoFXIgnoreVolumeGroup() : manager.GetNoFXUseVolumeGroup())
               : (m_IgnoreListenerVolume ? manager.GetFXIgnoreVolumeGroup() : manager.GetFXUseVolumeGroup());
}

void AudioSource::ApplyReverbProperties(SoundKit::Channel& channel)
{
    SoundKit::ReverbChannelProperties reverb;
    reverb.room = m_BypassReverbZones ? -10000 : 0;
    channel.SetReverbProperties(reverb);
}

void AudioSource::ReleaseGroups()
{
    SoundKit::ChannelGroup** groups[] = {&m_DryGroup, &m_WetGroup};
    for (SoundKit::ChannelGroup** group : groups)
    {
        if (*group)
            (*group)->Release();
        *group = nullptr;
    }
}

// --- playing ---

bool AudioSource::CanPlay()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || manager->IsAudioDisabled())
        return false;
    Norvo::GameObject* gameObject = GetGameObject();
    if (!GetEnabled() || !gameObject || !gameObject->IsActive())
    {
        NORVO_WARNING_OBJECT("Can not play a disabled audio source", GetInstanceID());
        return false;
    }
    return true;
}

bool AudioSource::PausedByListener() const
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager && manager->GetPause() && !m_IgnoreListenerPause;
}

void AudioSource::Play(double delay)
{
    if (!CanPlay())
        return;
    // Nothing to start and nothing to resume (a pooled source woken without a clip, whose game object
    // was found without filters or scripts to play instead): its routing was already made when it
    // woke, and Play would do nothing else. No clip at all is told without a look-up.
    if (m_Channel.IsNull() && m_AudioClip.GetInstanceID() == 0 && m_NoFilterComponents)
        return;
    AudioClip* clip = m_AudioClip.GetInstanceID() == 0 ? nullptr : GetClip();
    if (!clip && m_Channel.IsNull() && m_NoFilterComponents)
        return;
    AudioManager& manager = GetAudioManager();
    ApplyRouting();
    if (clip && !clip->IsReadyToPlay())
        return;
    if (!m_Channel.IsNull())
    {
        m_Channel.SetChannelGroup(m_DryGroup);
        bool paused = false;
        if (m_Channel.GetPaused(&paused) == SoundKit::kOK && paused)
        {
            // A source paused by Pause resumes where it stopped.
            m_HasOwnPause = false;
            ApplyAllSettings();
            bool hold = PausedByListener();
            m_Channel.SetPaused(hold);
            if (clip)
                m_Channel.SetMode(ChannelMode(clip->Is3D() ? SoundKit::kMode3D : SoundKit::kMode2D));
            manager.PutSourceInList(this, hold);
            return;
        }
        DetachChannel(m_Channel);
        ForgetPlayingDSP();
    }
    if (clip)
        m_Channel = clip->CreateChannel(this);
    else if (!StartScriptFilterChannel())
        return;
    if (m_Channel.IsNull())
        return;
    m_Channel.SetChannelGroup(m_DryGroup);
    AttachFiltersToWetGroup();
    // The routing ran before this channel existed.
    ApplyReverbProperties(m_Channel);
    m_Channel.SetUserData(m_Rolloff.get());
    ApplyAllSettings();
    UpdateChannel3D(m_Channel);
    m_Channel.SetPosition(m_SamplePosition, SoundKit::kTimeUnitPCM);
    manager.ScheduleSource(this, delay);
    m_HasOwnPause = false;
    // A delayed start stays held until the audio update has set its start clock.
    bool hold = PausedByListener() || delay != 0.0;
    m_Channel.SetPaused(hold);
    manager.PutSourceInList(this, PausedByListener());
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    if (!clip || !CanPlay())
        return;
    ApplyRouting();
    OneShot oneShot{clip->CreateChannel(this), PPtr<AudioClip>(clip), volumeScale};
    if (oneShot.channel.IsNull())
        return;
    oneShot.channel.SetUserData(m_Rolloff.get());
    oneShot.channel.SetChannelGroup(m_DryGroup);
    AttachFiltersToWetGroup();
    ApplyReverbProperties(oneShot.channel);
    SoundKit::Vector3 position = SourceToKit(GetWorldPosition()), still;
    oneShot.channel.Set3DAttributes(&position, &still);
    m_OneShots.push_back(oneShot);
    ApplyAllSettings();
    bool hold = PausedByListener();
    oneShot.channel.SetPaused(hold);
    GetAudioManager().PutSourceInList(this, hold);
}

void AudioSource::DetachChannel(SoundKit::Channel& channel)
{
    // Cleared first so a take-over of the slot never hands the mixer this source's snapshot.
    channel.SetUserData(nullptr);
    channel.Stop();
    channel = SoundKit::Channel();
}

void AudioSource::StopOneShot(size_t index)
{
    DetachChannel(m_OneShots[index].channel);
    m_OneShots.erase(m_OneShots.begin() + std::ptrdiff_t(index));
}

void AudioSource::StopChannels(bool stopOneShots)
{
    m_ScheduledStartSet = false;
    if (!m_Channel.IsNull())
        DetachChannel(m_Channel);
    ForgetPlayingDSP();
    if (stopOneShots)
        while (!m_OneShots.empty())
            StopOneShot(m_OneShots.size() - 1);
}

void AudioSource::Stop(bool stopOneShots)
{
    // Already silent, with no filter attached and in no list of the manager's (a source stopped, then
    // switched off, then given another clip): each step below would find nothing to do.
    if (m_Channel.IsNull() && m_OneShots.empty() && !m_FiltersAttached && !m_MayBeListed)
    {
        m_ScheduledStartSet = false;
        return;
    }
    StopChannels(stopOneShots);
    if (m_OneShots.empty())
        DetachFilters();
    LeaveListsWhenSilent();
}

void AudioSource::StopChannel(const SoundKit::Channel& channel)
{
    if (channel == m_Channel)
    {
        DetachChannel(m_Channel);
        ForgetPlayingDSP();
    }
    for (size_t i = 0; i < m_OneShots.size(); ++i)
        if (m_OneShots[i].channel == channel)
        {
            StopOneShot(i);
            break;
        }
    if (m_Channel.IsNull() && m_OneShots.empty())
        DetachFilters();
    if (m_Channel.IsNull())
        LeaveListsWhenSilent();
}

void AudioSource::LeaveListsWhenSilent()
{
    if (!m_OneShots.empty())
        return;
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioSource(this);
}

void AudioSource::Pause()
{
    m_HasOwnPause = true;
    if (!m_Channel.IsNull())
        m_Channel.SetPaused(true);
}

bool AudioSource::IsPlaying()
{
    bool paused = false;
    if (m_Channel.IsNull() || m_Channel.GetPaused(&paused) != SoundKit::kOK)
        return false;
    if (!m_HasOwnPause)
        return true;
    bool playing = false;
    return m_Channel.IsPlaying(&playing) == SoundKit::kOK && playing && !paused;
}

void AudioSource::Cleanup()
{
    Stop(true);
    ReleaseGroups();
}

// --- the global pause ---

void AudioSource::PauseForListener()
{
    m_HasOwnPause = true;
    if (!m_Channel.IsNull())
        m_Channel.SetPaused(true);
}

void AudioSource::ResumeAfterListenerPause(uint64_t pausedClocks)
{
    uint64_t clock = 0;
    if (m_ScheduledStartSet && m_Channel.GetDelay(SoundKit::kDelayDSPClockStart, &clock) == SoundKit::kOK)
        m_Channel.SetDelay(SoundKit::kDelayDSPClockStart, clock + pausedClocks);
    if (m_ScheduledEndSet && m_Channel.GetDelay(SoundKit::kDelayDSPClockEnd, &clock) == SoundKit::kOK)
        m_Channel.SetDelay(SoundKit::kDelayDSPClockEnd, clock + pausedClocks);
    Play(0.0);
}

void AudioSource::ApplyListenerPauseToOneShots(bool paused)
{
    for (OneShot& oneShot : m_OneShots)
        oneShot.channel.SetPaused(paused && !m_IgnoreListenerPause);
}

// --- settings ---

void AudioSource::ApplySettingsTo(SoundKit::Channel& channel, bool isOneShot, float volumeScale)
{
    channel.Set3DConeSettings(kConeInsideAngle, kConeOutsideAngle, kConeOutsideVolume);
    channel.Set3DDopplerLevel(m_DopplerLevel);
    SoundKit::Sound* sound = nullptr;
    float frequency = 0.0f;
    if (channel.GetCurrentSound(&sound) == SoundKit::kOK && sound &&
        sound->GetDefaults(&frequency, nullptr) == SoundKit::kOK)
        channel.SetFrequency(frequency * m_Pitch);
    channel.SetPriority(m_Priority);
    channel.Set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
    channel.SetPan(m_Pan2D);
    channel.SetVolume(isOneShot ? m_Volume * volumeScale : m_Volume);
    channel.SetMode(ChannelMode((!isOneShot && m_Loop) ? SoundKit::kModeLoopNormal : SoundKit::kModeLoopOff));
    channel.SetMute(m_Mute);
}

void AudioSource::ApplyAllSettings()
{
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
    ApplyToChannels([&](SoundKit::Channel& channel, float volumeScale) { channel.SetVolume(m_Volume * volumeScale); });
}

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
    m_MaxDistance = std::max(distance, m_MinDistance);
    ApplyAllSettings();
}

void AudioSource::SetRolloffMode(int mode)
{
    m_RolloffMode = mode;
    RefreshRolloffSnapshot();
}

void AudioSource::SetPanLevel(float level)
{
    SetSingleKey(m_PanLevelCustomCurve, Clamp(level, 0.0f, 1.0f));
}

float AudioSource::GetPanLevel() const
{
    return m_PanLevelCustomCurve.GetKeyCount() ? m_PanLevelCustomCurve.GetKey(0).value : 0.0f;
}

void AudioSource::SetSpread(float degrees)
{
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
    AudioClip* clip = GetClip();
    return clip && clip->GetFrequency() > 0 ? float(m_SamplePosition) / float(clip->GetFrequency()) : 0.0f;
}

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
    m_ScheduledEndSet = true;
    const uint64_t clock =
        AddClamped(ToUInt64Clamped(seconds * manager->GetOutputSampleRate()), manager->GetDSPClockOffset());
    m_Channel.SetDelay(SoundKit::kDelayDSPClockEnd, clock);
}

// --- per-frame ---

bool AudioSource::UpdateChannel3D(SoundKit::Channel& channel)
{
    bool paused = false;
    if (channel.IsNull() || channel.GetPaused(&paused) == SoundKit::kErrInvalidHandle)
        return false;
    Vector3f position = GetWorldPosition();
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
        velocity = (position - m_LastPosition) * (std::isfinite(inverseDelta) ? inverseDelta : 0.0f);
    }
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z))
        velocity = Vector3f();
    SoundKit::Vector3 kitPosition = SourceToKit(position), kitVelocity = SourceToKit(velocity);
    channel.Set3DAttributes(&kitPosition, &kitVelocity);
    AudioManager* manager = GetAudioManagerPtr();
    if (AudioListener* listener = manager ? manager->GetAudioListener() : nullptr)
    {
        float distance = Magnitude(position - listener->GetLastPosition());
        float x = m_MaxDistance > 0.0f ? distance / m_MaxDistance : 0.0f;
        channel.Set3DPanLevel(CurveAt(m_PanLevelCustomCurve, x));
        if (GetClip())
            channel.Set3DSpread(CurveAt(m_SpreadCustomCurve, x) * 360.0f);
    }
    m_LastPosition = position;
    return true;
}

void AudioSource::UpdateChannels()
{
    Norvo::GameObject* gameObject = GetGameObject();
    if (!GetEnabled() || !gameObject || !gameObject->IsActive())
        return;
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
        m_ScheduledStartSet = m_ScheduledEndSet = false;
        LeaveListsWhenSilent();
        return;
    }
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
    if (m_VelocityUpdateMode == kVelocityAuto)
        m_VelocityUpdateMode = AudioManager::GetAutomaticVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == kVelocityDynamic)
        UpdateChannels();
}

void AudioSource::FixedUpdate()
{
    if (m_VelocityUpdateMode == kVelocityAuto)
        m_VelocityUpdateMode = AudioManager::GetAutomaticVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == kVelocityFixed)
        UpdateChannels();
}
