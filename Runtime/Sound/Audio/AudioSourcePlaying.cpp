/*
 * Starts, holds and stops the source's sounds: one main channel, fed by the clip or by a script
 * filter, and a list of one-shots. A start makes the routing, creates the channel, puts it in the
 * dry group, applies filters, reverb and settings, and sets the pause state last. A stop detaches
 * the channels, takes the filters off once nothing sounds, and then leaves the manager's lists.
 * Pause and the listener's pause both set m_HasOwnPause, which Play clears and IsPlaying consults.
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

// --- playing ---

bool AudioSource::CanPlay()
{
    // Missing or disabled audio refuses quietly; a disabled source or inactive game object also
    // logs a warning.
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
    // Runs before any channel is made, because the new channel is put straight into m_DryGroup.
    ApplyRouting();
    if (clip && !clip->IsReadyToPlay())
        return;
    if (!m_Channel.IsNull())
    {
        m_Channel.SetChannelGroup(m_DryGroup);
        bool paused = false;
        // A live channel that is paused resumes; one that is running is detached below and started
        // afresh from m_SamplePosition.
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
    // Comes after StartScriptFilterChannel has set m_PlayingDSP, so the attach can leave the
    // playing unit out of the wet group.
    AttachFiltersToWetGroup();
    // The routing ran before this channel existed.
    ApplyReverbProperties(m_Channel);
    m_Channel.SetUserData(m_Rolloff.get());
    ApplyAllSettings();
    UpdateChannel3D(m_Channel);
    // Applies a position chosen while the source was silent, through SetTime or SetTimeSamples.
    m_Channel.SetPosition(m_SamplePosition, SoundKit::kTimeUnitPCM);
    manager.ScheduleSource(this, delay);
    m_HasOwnPause = false;
    // A delayed start stays held until the audio update has set its start clock.
    bool hold = PausedByListener() || delay != 0.0;
    m_Channel.SetPaused(hold);
    // The list follows the listener's pause alone: with a delay of 0.5 and no listener pause, the
    // channel is held but the source isn't listed as paused.
    manager.PutSourceInList(this, PausedByListener());
}

// Each call gets a channel of its own, so one-shots overlap one another and the main sound.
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
    // Stored before the settings are applied, since ApplyAllSettings reaches one-shots through
    // this list. The local copy still names the same channel, so the pause below acts on the
    // stored one.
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

// Later entries move down by one, so a caller's loop must go backwards or look at the same index
// again.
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
    // One-shots left sounding still run through the wet group, so the filters stay until the last
    // of them is gone.
    if (m_OneShots.empty())
        DetachFilters();
    LeaveListsWhenSilent();
}

// Stops whichever sound owns this handle, main or one-shot; a handle that matches neither stops
// nothing.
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

// Tests only the one-shots: callers must have made sure that the main channel is gone.
void AudioSource::LeaveListsWhenSilent()
{
    if (!m_OneShots.empty())
        return;
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioSource(this);
}

// Holds the main channel only; one-shots play on.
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
    // Without a pause of its own, a live channel counts as playing even while it is held for a
    // delayed start. After a pause the kit's own state decides.
    if (!m_HasOwnPause)
        return true;
    bool playing = false;
    return m_Channel.IsPlaying(&playing) == SoundKit::kOK && playing && !paused;
}

void AudioSource::Cleanup()
{
    // Channels and filters must leave the groups before these are released.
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

// Shifts the scheduled clocks by the length of the pause, so the sound keeps its remaining wait: a
// start at clock 48000 after a pause of 9600 moves to 57600. Play then takes its resume path for
// the paused channel.
void AudioSource::ResumeAfterListenerPause(uint64_t pausedClocks)
{
    uint64_t clock = 0;
    if (m_ScheduledStartSet && m_Channel.GetDelay(SoundKit::kDelayDSPClockStart, &clock) == SoundKit::kOK)
        m_Channel.SetDelay(SoundKit::kDelayDSPClockStart, clock + pausedClocks);
    if (m_ScheduledEndSet && m_Channel.GetDelay(SoundKit::kDelayDSPClockEnd, &clock) == SoundKit::kOK)
        m_Channel.SetDelay(SoundKit::kDelayDSPClockEnd, clock + pausedClocks);
    Play(0.0);
}

// One-shots are held directly, without touching m_HasOwnPause, which describes the main channel.
void AudioSource::ApplyListenerPauseToOneShots(bool paused)
{
    for (OneShot& oneShot : m_OneShots)
        oneShot.channel.SetPaused(paused && !m_IgnoreListenerPause);
}
