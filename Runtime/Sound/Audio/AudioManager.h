#pragma once
// The global audio manager (class id 11, manager slot 3): owns the sound kit's system, starts it
// from the project's audio settings, builds the channel-group tree every sound plays through
// ("FX_IgnoreVol" and "NoFX_IgnoreVol" under the master group, "FX_UseVol" and "NoFX_UseVol" under
// those; the listener volume is the volume of the two UseVol groups), keeps the global pause with
// its audio-clock bookkeeping, and serves the AudioSettings and Microphone calls. The audio module
// forwards the player loop's hooks here. Main thread only; the kit runs its own mixer thread.
#include <map>
#include <string>
#include <vector>

#include "Platform/SoundKit/Channel.h"
#include "Platform/SoundKit/SoundKitTypes.h"
#include "Runtime/Objects/Managers/GameManager.h"

namespace SoundKit
{
class ChannelGroup;
class Sound;
class System;
} // namespace SoundKit
struct ScriptBuffers;
class AudioListener;
class AudioReverbZone;
class AudioSource;
namespace Norvo
{
class GameObject;
}

class AudioManager : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(AudioManager, ClassID::kAudioManager, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    enum
    {
        kDefaultSpeakerMode = 2,
        kMinDSPBufferLength = 64,
        kMaxDSPBufferLength = 4096,
        kVirtualChannels = 100,
    };

    explicit AudioManager(MemLabel label);
    ~AudioManager() override;

    // Applies the loaded settings: starts the kit when there is none, reloads it when the speaker
    // mode changed, then sets the listener volume and the 3D settings.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Brings NaN and out-of-range settings back into range, each with a message.
    void CheckConsistency() override;

    // True when the kit and the group tree were built in full.
    bool InitializeSoundSystem();
    // Stops every sound and closes the kit; the system object stays for the next start.
    void ShutdownSoundSystem();
    void ReloadSoundSystem();

    void SetPause(bool pause);
    bool GetPause() const { return m_IsPaused; }
    void Update();
    void FixedUpdate();

    // The listener volume, 0..1; NaN is refused with a message.
    void SetVolume(float volume);
    float GetVolume() const { return m_CurrentVolume; }
    // Seconds on the audio clock, which stands still under the global pause.
    double GetDSPTime();
    // Restarts the kit at `rate`; the current rate does nothing.
    void SetOutputSampleRate(int rate);
    int GetOutputSampleRate();
    // Stores the requested mode ("Default Speaker Mode"); reloads when it differs from the active one.
    void SetSpeakerMode(int mode);
    int GetSpeakerMode() const { return m_DefaultSpeakerMode; }
    int GetActiveSpeakerMode() const { return m_ActiveSpeakerMode; }
    // The driver's own speaker mode as its capabilities reported it.
    int GetDriverSpeakerMode() const { return m_DriverSpeakerMode; }
    // The managed call: the length clamped to 64..4096, then a restart with it.
    void SetDSPBufferSize(int length, int count);
    bool GetDSPBufferSize(int& length, int& count);
    bool IsAudioDisabled() const { return m_DisableAudio; }

    // True for result 0; otherwise keeps the kit's text and code and logs `message` followed by the text.
    bool CheckKitResult(int result, const char* message);
    const std::string& GetLastErrorText() const { return m_LastErrorText; }
    int GetLastErrorCode() const { return m_LastErrorCode; }

    // On any free channel; paused when asked or while the global pause holds. A null handle on failure.
    SoundKit::Channel PlaySound(SoundKit::Sound* sound, bool paused);
    // A kit sound from a file name or a memory block (looping is decided per channel, so the sound
    // itself does not loop); null with the kit's error text and code kept, nothing logged.
    SoundKit::Sound* CreateSound(const char* nameOrData, const SoundKit::CreateSoundInfo* info, uint32_t mode);
    // How a source or listener on the game object takes its velocity: 1 (fixed steps) when it or an
    // ancestor has a Rigidbody, else 2 (every frame).
    static int GetAutomaticVelocityUpdateMode(const Norvo::GameObject* gameObject);
    // The kit's listener 0.
    void SetListenerAttributes(const SoundKit::Vector3& position, const SoundKit::Vector3& velocity,
                               const SoundKit::Vector3& forward, const SoundKit::Vector3& up);

    // --- sources, listeners and reverb zones (each list keeps the order of insertion; iteration is over a copy,
    // so members may leave during a pass) ---
    void AddAudioListener(AudioListener* listener);
    void RemoveAudioListener(AudioListener* listener);
    // The first listener added, or null; sources measure their distance curves against it.
    AudioListener* GetAudioListener() const;
    // delay as AudioSource::Play takes it; applied at the next Update. One entry per source.
    void ScheduleSource(AudioSource* source, double delay);
    // Into the paused list when `paused`, else the active list (out of the other one).
    void PutSourceInList(AudioSource* source, bool paused);
    // Out of every list, the pending starts included.
    void RemoveAudioSource(AudioSource* source);
    bool IsSourceActive(const AudioSource* source) const;
    bool IsSourcePaused(const AudioSource* source) const;
    // The enabled reverb zones, in the order added; each update moves their reverbs.
    void AddAudioReverbZone(AudioReverbZone* zone);
    void RemoveAudioReverbZone(AudioReverbZone* zone);
    const std::vector<AudioReverbZone*>& GetAudioReverbZones() const { return m_ReverbZones; }
    // Mixer frames the global pause has taken from the audio clock.
    uint64_t GetDSPClockOffset() const { return m_DSPClockOffset; }

    // --- microphone (the user must have granted it) ---
    std::vector<std::string> GetMicrophoneDevices();
    // The record driver of a listed name; unknown names answer driver 0.
    int GetMicrophoneDeviceID(const std::string& name);
    // Starts recording into a new sound of `lengthSeconds` at `frequency`; null on refusal or failure.
    // The manager owns the sound until the recording of that driver is ended or another starts.
    SoundKit::Sound* StartRecord(int driver, bool loop, int lengthSeconds, int frequency);
    bool EndRecord(int driver);
    // The recording's sound now belongs to a clip: ending the recording only stops it.
    void HandRecordingToClip(int driver) { m_Recordings.erase(driver); }
    bool IsRecording(int driver);
    unsigned int GetRecordPosition(int driver);
    bool GetDeviceCaps(int driver, int& minFrequency, int& maxFrequency);

    // The script buffer pair, created on first use (main thread); null while the kit is not running.
    ScriptBuffers* GetScriptBuffers();
    // Safe on the mixer thread: the pair as published, or null.
    ScriptBuffers* GetPublishedScriptBuffers() const;

    SoundKit::System* GetSystem() const { return m_System; }
    SoundKit::ChannelGroup* GetMasterGroup() const { return m_Master; }
    SoundKit::ChannelGroup* GetFXIgnoreVolumeGroup() const { return m_FXIgnoreVolume; }
    SoundKit::ChannelGroup* GetFXUseVolumeGroup() const { return m_FXUseVolume; }
    SoundKit::ChannelGroup* GetNoFXIgnoreVolumeGroup() const { return m_NoFXIgnoreVolume; }
    SoundKit::ChannelGroup* GetNoFXUseVolumeGroup() const { return m_NoFXUseVolume; }

    // Serialized settings.
    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_SpeedOfSound = 347.0f;
    float m_DopplerFactor = 1.0f;
    int m_DefaultSpeakerMode = kDefaultSpeakerMode;
    int m_DSPBufferSize = 0;
    bool m_DisableAudio = false;

  private:
    bool SetUpDriverAndOutput();
    bool BuildChannelGroups();
    void ApplyVolume();
    void ReleaseChannelGroups();
    void DestroyScriptBuffers();
    void EndAllRecordings();
    // Logs a microphone failure as "%s. result=%d (%s)".
    void ReportMicrophoneError(const char* message, int result);
    int RecordFormat(int caps) const;
    void StartPendingSources();
    void PauseSources();
    void ResumeSources(uint64_t pausedClocks);
    void CleanupSourcesAndListeners();
    // After a restart: every listed zone makes its kit reverb again.
    void ActivateReverbZones();

    SoundKit::System* m_System = nullptr;
    SoundKit::ChannelGroup* m_Master = nullptr;
    SoundKit::ChannelGroup* m_FXIgnoreVolume = nullptr;
    SoundKit::ChannelGroup* m_FXUseVolume = nullptr;
    SoundKit::ChannelGroup* m_NoFXIgnoreVolume = nullptr;
    SoundKit::ChannelGroup* m_NoFXUseVolume = nullptr;
    float m_CurrentVolume = 1.0f;
    bool m_IsPaused = false;
    int m_ActiveSpeakerMode = kDefaultSpeakerMode;
    int m_DriverCaps = 0;
    int m_DriverSpeakerMode = kDefaultSpeakerMode;
    std::string m_LastErrorText;
    int m_LastErrorCode = 0;
    uint64_t m_DSPClockOffset = 0; // mixer frames spent in the global pause
    uint64_t m_DSPClockAtPause = 0;
    std::map<std::string, int> m_MicrophoneDevices;
    std::map<int, SoundKit::Sound*> m_Recordings; // owned until handed to a clip, by record driver
    ScriptBuffers* m_ScriptBuffers = nullptr;     // owned; published atomically for the mixer thread
    std::vector<AudioSource*> m_ActiveSources;
    std::vector<AudioSource*> m_PausedSources;
    std::vector<AudioListener*> m_Listeners;
    std::vector<AudioReverbZone*> m_ReverbZones; // linked, not owned
    struct PendingStart
    {
        AudioSource* source;
        double delay;
    };
    std::vector<PendingStart> m_PendingStarts;
};

AudioManager& GetAudioManager();
AudioManager* GetAudioManagerPtr();
