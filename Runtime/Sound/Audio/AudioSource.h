#pragma once
// The component that plays sound at its game object's position (class id 82): one main channel for
// its clip plus any number of one-shot channels, routed through its own "Dry Group" / "Wet Group" to
// one of the audio manager's four output groups. It applies its settings to every channel, moves them
// in 3D each update and gives the kit's rolloff callback its gain through a snapshot it owns
// (AudioRolloff.h). Main thread only.
#include <memory>
#include <vector>

#include "Platform/SoundKit/Channel.h"
#include "Runtime/Foundation/Math/AnimationCurve.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Sound/Audio/AudioBehaviour.h"

namespace SoundKit
{
class ChannelGroup;
class DSP;
} // namespace SoundKit
class AudioClip;
class AudioCustomFilter;
class AudioRolloffSnapshot;
struct AudioRolloffSettings;

class AudioSource : public AudioBehaviour
{
    NORVO_DECLARE_OBJECT_CLASS(AudioSource, ClassID::kAudioSource, AudioBehaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    enum VelocityUpdateMode
    {
        kVelocityAuto = 0,
        kVelocityFixed = 1,
        kVelocityDynamic = 2,
    };

    explicit AudioSource(MemLabel label);
    // Registers the "OnDidAddComponent" handler that attaches a newly added filter.
    static void InitializeClass();
    ~AudioSource() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    void Deactivate(int mode) override;
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // delay 0: now; > 0: an absolute time on the audio clock (s); < 0: -delay seconds after the next
    // audio update.
    void Play(double delay = 0.0);
    void PlayOneShot(AudioClip* clip, float volumeScale);
    void Stop(bool stopOneShots);
    void Pause();
    bool IsPlaying();
    void SetClip(AudioClip* clip);
    AudioClip* GetClip() const;
    // Drops `channel` (the main channel or a one-shot) when this source plays it.
    void StopChannel(const SoundKit::Channel& channel);
    // The source a channel of ours plays for, or null.
    static AudioSource* FromChannel(SoundKit::Channel channel);
    // Kit shutdown: every channel stopped, the groups released.
    void Cleanup();

    void ApplyRouting();
    // The manager's group this source's sound goes to, after the listener flags.
    SoundKit::ChannelGroup* OutputGroup(AudioManager& manager) const;
    // --- the filter chain (AudioSourceFilters.cpp) ---
    // The units of the game object's effect filters and script filters, in component order; with
    // `create` missing ones are made (script filters only when their script reads audio).
    void CollectFilterDSPs(std::vector<SoundKit::DSP*>& dsps, bool create);
    // Every unit into the wet group, in component order; nothing before the wet group exists.
    void AttachFiltersToWetGroup();
    // A component was added: the next routing walks the components again.
    void ForgetFilterWalk() { m_NoFilterComponents = false; }
    // Every existing unit out of the mix graph.
    void DetachFilters();
    // A low-pass filter whose curve has two keys or more takes its cutoff from the curve at the
    // listener's distance (normalised by the maximum distance).
    void ApplyLowPassDistance(float normalisedDistance);
    void ApplyAllSettings();
    void UpdateChannels();
    float GetRolloffGain(float distance) const;

    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    void SetPitch(float pitch);
    float GetPitch() const { return m_Pitch; }
    void SetLoop(bool loop);
    bool GetLoop() const { return m_Loop; }
    void SetMute(bool mute);
    bool GetMute() const { return m_Mute; }
    void SetPan(float pan);
    float GetPan() const { return m_Pan2D; }
    void SetPriority(int priority);
    void SetDopplerLevel(float level);
    void SetMinDistance(float distance);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMaxDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetRolloffMode(int mode);
    int GetRolloffMode() const { return m_RolloffMode; }
    void SetPanLevel(float level);
    float GetPanLevel() const;
    void SetSpread(float degrees);
    float GetSpread() const;
    void SetBypassEffects(bool bypass);
    void SetBypassListenerEffects(bool bypass);
    void SetIgnoreListenerVolume(bool ignore);
    bool GetIgnoreListenerVolume() const { return m_IgnoreListenerVolume; }
    void SetBypassReverbZones(bool bypass);
    void SetIgnoreListenerPause(bool ignore) { m_IgnoreListenerPause = ignore; }
    bool GetIgnoreListenerPause() const { return m_IgnoreListenerPause; }
    void SetVelocityUpdateMode(int mode) { m_VelocityUpdateMode = mode; }
    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }

    float GetTime();
    void SetTime(float seconds);
    unsigned int GetTimeSamples();
    void SetTimeSamples(unsigned int samples);
    void SetScheduledStartTime(double seconds);
    void SetScheduledEndTime(double seconds);

    // --- for the audio manager ---
    SoundKit::Channel GetMainChannel() const { return m_Channel; }
    bool HasOwnPause() const { return m_HasOwnPause; }
    void MarkScheduledStart() { m_ScheduledStartSet = true; }
    // Set when the manager lists the source (playing, paused or waiting to start), cleared when it
    // takes it out of every list: a silent source stopped again (a pooled one is stopped by its
    // stop, its switch-off and its clip's removal) then costs the manager no search.
    bool MayBeListed() const { return m_MayBeListed; }
    void SetMayBeListed(bool listed) { m_MayBeListed = listed; }
    // The global pause: the main channel held or resumed; one-shots follow the pause state.
    void PauseForListener();
    void ResumeAfterListenerPause(uint64_t pausedClocks);
    void ApplyListenerPauseToOneShots(bool paused);
    size_t GetOneShotCount() const { return m_OneShots.size(); }

    // Serialized.
    PPtr<AudioClip> m_AudioClip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    int m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan2D = 0.0f;
    int m_RolloffMode = 0;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;

  private:
    struct OneShot
    {
        SoundKit::Channel channel;
        PPtr<AudioClip> clip;
        float volumeScale;
    };

    bool UpdateChannel3D(SoundKit::Channel& channel);
    void ApplySettingsTo(SoundKit::Channel& channel, bool isOneShot, float volumeScale);
    // A setting that touches one kit property alone goes to the playing channels by itself: `apply`
    // gets each channel and its volume scale (1 for the source's own channel). Like every settings
    // call it takes up a rolloff changed behind the source's back (the manager's scale, a curve key).
    template <class Apply> void ApplyToChannels(Apply apply)
    {
        RefreshRolloffSnapshot();
        if (!m_Channel.IsNull())
            apply(m_Channel, 1.0f);
        for (OneShot& oneShot : m_OneShots)
            apply(oneShot.channel, oneShot.volumeScale);
    }
    void ReleaseGroups();
    // Room -10000 (no reverb-zone send) when the source bypasses reverb zones, else 0.
    void ApplyReverbProperties(SoundKit::Channel& channel);
    // After the last channel is gone the source leaves the manager's lists.
    void LeaveListsWhenSilent();
    void StopChannels(bool stopOneShots);
    bool PausedByListener() const;
    bool CanPlay();
    AudioRolloffSettings GetRolloffSettings() const;
    void RefreshRolloffSnapshot();
    void DetachChannel(SoundKit::Channel& channel);
    // Without a clip the first filter of the game object may be played itself, when it is a script
    // filter: it becomes the playing DSP on a new main channel (AudioSourceFilters.cpp). False, with
    // the warning for an effect filter, when nothing plays.
    bool StartScriptFilterChannel();
    // The main channel is gone: the playing DSP leaves the graph and its filter forgets this source.
    void ForgetPlayingDSP();
    Vector3f GetWorldPosition() const;
    void StopOneShot(size_t index);

    bool m_IgnoreListenerVolume = false;
    bool m_IgnoreListenerPause = false;
    int m_VelocityUpdateMode = kVelocityAuto;
    SoundKit::Channel m_Channel;
    // The script filter's unit the main channel plays, and that filter; both null for a clip.
    SoundKit::DSP* m_PlayingDSP = nullptr;
    AudioCustomFilter* m_PlayingFilter = nullptr;
    std::vector<OneShot> m_OneShots;
    // Owned: made by the routing of an active source, released when its object is switched off, with
    // the source and at kit shutdown.
    SoundKit::ChannelGroup* m_DryGroup = nullptr;
    SoundKit::ChannelGroup* m_WetGroup = nullptr;
    // Where the last 3D update found the source, for its velocity; not known after a wake-up, when the
    // next update starts from where it finds the source (reading it at every wake-up would walk the
    // hierarchy for each pooled source taken).
    Vector3f m_LastPosition;
    bool m_LastPositionKnown = false;
    unsigned int m_SamplePosition = 0;
    bool m_HasOwnPause = true;
    bool m_ScheduledStartSet = false;
    bool m_ScheduledEndSet = false;
    bool m_MayBeListed = false;
    bool m_FiltersAttached = false;
    // The last walk of the game object's components found neither a filter nor a script, and no
    // component was added since: the routing has no unit to switch.
    bool m_NoFilterComponents = false;
    std::unique_ptr<AudioRolloffSnapshot> m_Rolloff;

  public:
    // Serialized, and kept last: a switch on or off and a stop read none of them, and placed with the
    // other settings they would put the runtime state above several cache lines away from the rest.
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;
};
