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

NORVO_IMPLEMENT_OBJECT_CLASS(AudioSource)

namespace
{
const int kSourceTransferVersion = 3;
const int kPlayOnAwakeMetaFlags = 2048;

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
