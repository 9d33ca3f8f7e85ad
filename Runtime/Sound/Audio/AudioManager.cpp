/*
 * Owns the kit system and drives it: loaded settings are checked, the system is opened, a small
 * tree of channel groups is built, and each frame passes through listeners, sources and reverb
 * zones before the kit itself updates. Closing the system keeps its object, so a change of sample
 * rate, speaker mode or buffer size is made by shutting down, setting the value and opening the
 * same object again. Pausing freezes the reported audio time by bookkeeping on the kit's clock.
 * Buffers for script filters are made on demand and published to the mixer thread.
 */
#include "Runtime/Sound/Audio/AudioManager.h"

#include <cmath>
#include <cstdlib>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/SoundKitErrors.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Sound/Audio/AudioKitMemory.h"
#include "Runtime/Sound/Audio/AudioListener.h"
#include "Runtime/Sound/Audio/AudioReload.h"
#include "Runtime/Sound/Audio/AudioRolloff.h"
#include "Runtime/Sound/Audio/AudioSource.h"
#include "Runtime/Sound/Audio/ScriptBuffers.h"
#include "Runtime/Sound/Effects/AudioReverbZone.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AudioManager)

namespace
{
// The write stream's target platforms that leave out the mixer settings.
template <class TransferFunction> bool WritesShortAudioSettings(TransferFunction&)
{
    return false;
}
// Overload resolution picks this non-template version for a StreamedBinaryWrite; other transfers
// take the template above and so carry the full settings.
bool WritesShortAudioSettings(StreamedBinaryWrite& transfer)
{
    return transfer.GetTargetPlatform() == 18 || transfer.GetTargetPlatform() == 20;
}

const int kVolumeMetaFlags = 2048;
const int kDSPBufferCount = 4;
const unsigned int kStreamFileBufferBytes = 64000;

// Kit device-list changes: back to the first driver.
SoundKit::Result OnKitSystemEvent(SoundKit::System* system, int type, void*, void*)
{
    if (type != SoundKit::kSystemCallbackDeviceListChanged)
        return SoundKit::kOK;
    int drivers = 0;
    SoundKit::Result result = system->GetNumDrivers(&drivers);
    // With no drivers left this returns kOK and leaves the current driver alone.
    if (result != SoundKit::kOK || drivers == 0)
        return result;
    result = system->SetDriver(0);
    if (result != SoundKit::kOK)
        NORVO_ERROR(Format("Default audio device was changed, but the audio system failed to initialize it (%s). This "
                           "may be because the audio device that Norvo was started on and the device switched to "
                           "have different sampling rates or speaker configurations. To get sound back you can "
                           "either adjust the sampling rate on the new device (on Windows using the control panel, "
                           "on Mac via the Audio MIDI Setup application), switch back to the old device or restart "
                           "Norvo.",
                           SoundKit::ErrorString(result)));
    return result;
}

float ClampSetting(float value, float low, float high, float fallback, const char* name)
{
    // This test comes first because NaN compares false with both limits and would pass the range
    // check. For "Rolloff Scale", NaN gives the fallback 1, while 20000 is clamped to 10000.
    if (!std::isfinite(value))
    {
        NORVO_ERROR(Format("Audio setting \"%s\" is not a number; using %g", name, fallback));
        return fallback;
    }
    if (value < low || value > high)
    {
        float clamped = value < low ? low : high;
        NORVO_ERROR(Format("Audio setting \"%s\" of %g is out of range; using %g", name, value, clamped));
        return clamped;
    }
    return value;
}
} // namespace

AudioManager::AudioManager(MemLabel label) : GlobalGameManager(label) {}

AudioManager::~AudioManager()
{
    // Shutdown only closes the system, so the object itself is released separately afterwards.
    ShutdownSoundSystem();
    if (m_System)
        m_System->Release();
    m_System = nullptr;
    m_MicrophoneDevices.clear();
    m_ActiveSources.clear();
    m_PausedSources.clear();
    m_Listeners.clear();
    m_ReverbZones.clear();
    m_PendingStarts.clear();
}

template <class TransferFunction> void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Volume, "m_Volume", kVolumeMetaFlags);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    // Four settings are left out of the short form. The fields before and after them are written
    // in both forms, so the order here is part of the data format.
    if (!WritesShortAudioSettings(transfer))
    {
        transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
        transfer.Transfer(m_DopplerFactor, "Doppler Factor");
        transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
        transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    }
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
}

NORVO_IMPLEMENT_TRANSFER(AudioManager)

void AudioManager::CheckConsistency()
{
    // Each setting is repaired in place, so the code that opens the system can use the fields
    // without checking them again.
    m_Volume = ClampSetting(m_Volume, 0.0f, 1.0f, 1.0f, "m_Volume");
    m_RolloffScale = ClampSetting(m_RolloffScale, 0.0f, 10000.0f, 1.0f, "Rolloff Scale");
    m_SpeedOfSound = ClampSetting(m_SpeedOfSound, 1.0f, 100000.0f, 347.0f, "m_SpeedOfSound");
    m_DopplerFactor = ClampSetting(m_DopplerFactor, 0.0f, 10.0f, 1.0f, "Doppler Factor");
    if (m_DefaultSpeakerMode < SoundKit::kSpeakerRaw || m_DefaultSpeakerMode >= SoundKit::kSpeakerModeCount)
    {
        NORVO_ERROR(Format("Audio setting \"Default Speaker Mode\" of %d is not a speaker mode; using stereo",
                           m_DefaultSpeakerMode));
        m_DefaultSpeakerMode = kDefaultSpeakerMode;
    }
    // Zero is a valid value that leaves the kit's own buffer size in force; the range limits apply
    // to nonzero sizes only.
    if (m_DSPBufferSize < 0)
    {
        NORVO_ERROR(Format("Audio setting \"m_DSPBufferSize\" of %d is negative; using the default", m_DSPBufferSize));
        m_DSPBufferSize = 0;
    }
    else if (m_DSPBufferSize != 0 && (m_DSPBufferSize < kMinDSPBufferLength || m_DSPBufferSize > kMaxDSPBufferLength))
    {
        int clamped = m_DSPBufferSize < kMinDSPBufferLength ? kMinDSPBufferLength : kMaxDSPBufferLength;
        NORVO_ERROR(
            Format("Audio setting \"m_DSPBufferSize\" of %d is out of range; using %d", m_DSPBufferSize, clamped));
        m_DSPBufferSize = clamped;
    }
}

// Success does not clear the stored error, so the last error text and code describe the latest
// failure and not necessarily the latest call. The message is a prefix for the log and may be
// empty.
bool AudioManager::CheckKitResult(int result, const char* message)
{
    if (result == SoundKit::kOK)
        return true;
    m_LastErrorText = SoundKit::ErrorString(result);
    m_LastErrorCode = result;
    NORVO_ERROR(std::string(message) + m_LastErrorText);
    return false;
}

bool AudioManager::InitializeSoundSystem()
{
    std::string debugLevel = GetFirstValueForARGV("fmoddebuglevel");
    // After a shutdown the object still exists and is opened again. The memory callbacks go in
    // just before creation, so no kit object is allocated by one allocator and freed by another.
    if (!m_System)
    {
        InstallAudioKitMemory();
        if (!CheckKitResult(SoundKit::System::Create(&m_System), "FMOD failed to initialize ... "))
            return false;
    }
    m_System->SetDebugLevel(debugLevel.empty() ? 0 : std::atoi(debugLevel.c_str()));
    if (!SetUpDriverAndOutput())
        return false;
    if (!CheckKitResult(m_System->SetStreamBufferSize(kStreamFileBufferBytes, SoundKit::kTimeUnitPCMBytes),
                        "FMOD failed to initialize ... "))
        return false;
    if (!CheckKitResult(m_System->SetCallback(&OnKitSystemEvent), "FMOD failed to setup system callbacks ... "))
        return false;
    if (!BuildChannelGroups())
        return false;
    if (!CheckKitResult(m_System->Set3DRolloffCallback(&AudioRolloffCallback),
                        "FMOD failed to setup channel callbacks ... "))
        return false;
    // This replaces the mode stored by SetUpDriverAndOutput, which may be the driver's lower one.
    // Recording the requested mode keeps AwakeFromLoad and SetSpeakerMode from seeing a
    // difference, and reloading each time, on a device that cannot give what was asked.
    m_ActiveSpeakerMode = m_DefaultSpeakerMode;
    NORVO_LOG(Format("Audio output: %s", m_System->GetOutputName()));
    return true;
}

bool AudioManager::SetUpDriverAndOutput()
{
    int drivers = 0;
    if (!CheckKitResult(m_System->GetNumDrivers(&drivers), "FMOD failed to get number of drivers ... "))
        return false;
    // A machine without an audio device gets the silent output, so the rest of the setup can still
    // go ahead.
    if (drivers == 0 &&
        !CheckKitResult(m_System->SetOutput(SoundKit::kOutputNoSound), "FMOD failed to initialize nosound device ... "))
        return false;
    int driver = 0;
    m_System->GetDriver(&driver);
    if (!CheckKitResult(m_System->GetDriverCaps(driver, &m_DriverCaps, &m_DriverSpeakerMode),
                        "FMOD failed to get driver capabilities ... "))
        return false;

    // Matrix-encoded surround rides on a stereo device, so it is always tried as asked.
    int mode = (m_DefaultSpeakerMode == SoundKit::kSpeakerMatrixStereo || m_DriverSpeakerMode >= m_DefaultSpeakerMode)
                   ? m_DefaultSpeakerMode
                   : m_DriverSpeakerMode;
    // Modes are compared by their enum order: a driver ranking at or above the request gets the
    // request, and one ranking below it gets its own mode.
    m_ActiveSpeakerMode = mode;
    if (m_System->SetSpeakerMode(mode) != SoundKit::kOK)
    {
        NORVO_ERROR("FMOD could not set speaker mode to the one specified in the project settings. Falling back to "
                    "stereo.");
        if (!CheckKitResult(m_System->SetSpeakerMode(SoundKit::kSpeakerStereo), "FMOD failed to set speaker mode ... "))
            return false;
    }

    int flags = HasARGV("fmodprofiler") ? SoundKit::kInitProfileEnable : 0;
    SoundKit::PlatformRecord record;
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    bool recording = settings && settings->prepareIOSForRecording;
    bool overrideMusic = settings && settings->overrideIPodMusic;
    // Recording outranks overriding music for the category, but mixing depends on the music
    // setting alone: with both set, the category is 4 and mixWithOthers is false.
    record.audioSessionCategory = recording ? 4 : (overrideMusic ? 2 : 1);
    record.forceSpeakerOutput = false;
    record.mixWithOthers = !overrideMusic;

    // The buffer size has to be set before Init, which opens the mixer with it.
    if (m_DSPBufferSize != 0 && !CheckKitResult(m_System->SetDSPBufferSize(unsigned(m_DSPBufferSize), kDSPBufferCount),
                                                "FMOD failed to set DSP Buffer size ... "))
        return false;
    return CheckKitResult(m_System->Init(kVirtualChannels, flags, record), "FMOD failed to initialize ... ");
}

// Builds two branches under the master: FX_IgnoreVol holding FX_UseVol, and NoFX_IgnoreVol holding
// NoFX_UseVol. Effects on FX_IgnoreVol therefore also process what plays in FX_UseVol, while
// volume set on a UseVol group leaves its parent alone. The chain stops at the first failure, and
// the groups made so far stay in their members for ReleaseChannelGroups.
bool AudioManager::BuildChannelGroups()
{
    const char* failure = "FMOD failed to setup channel groups ... ";
    return CheckKitResult(m_System->GetMasterChannelGroup(&m_Master), failure) &&
           CheckKitResult(m_System->CreateChannelGroup("FX_IgnoreVol", &m_FXIgnoreVolume), failure) &&
           CheckKitResult(m_System->CreateChannelGroup("FX_UseVol", &m_FXUseVolume), failure) &&
           CheckKitResult(m_System->CreateChannelGroup("NoFX_IgnoreVol", &m_NoFXIgnoreVolume), failure) &&
           CheckKitResult(m_System->CreateChannelGroup("NoFX_UseVol", &m_NoFXUseVolume), failure) &&
           CheckKitResult(m_Master->AddGroup(m_FXIgnoreVolume), failure) &&
           CheckKitResult(m_FXIgnoreVolume->AddGroup(m_FXUseVolume), failure) &&
           CheckKitResult(m_Master->AddGroup(m_NoFXIgnoreVolume), failure) &&
           CheckKitResult(m_NoFXIgnoreVolume->AddGroup(m_NoFXUseVolume), failure);
}

void AudioManager::ReleaseChannelGroups()
{
    // Each child group is listed before its parent. Clearing the pointers makes a second call
    // harmless and lets ApplyVolume skip groups that are gone.
    SoundKit::ChannelGroup** groups[] = {&m_NoFXUseVolume, &m_NoFXIgnoreVolume, &m_FXUseVolume, &m_FXIgnoreVolume};
    for (SoundKit::ChannelGroup** group : groups)
    {
        if (*group)
            (*group)->Release();
        *group = nullptr;
    }
    // The master was obtained from the system and not created here, so it is forgotten rather than
    // released.
    m_Master = nullptr;
}

// The order matters: sources, filter units and reverb zones let go of kit objects while the groups
// and the open system still exist. The script buffers go after Close because filter callbacks on
// the mixer thread use them. The system object survives, which lets callers change its format
// before it is opened again. SetOutputSampleRate relies on a repeated call being allowed, as
// ReloadSoundSystem shuts down once more.
void AudioManager::ShutdownSoundSystem()
{
    if (!m_System)
        return;
    EndAllRecordings();
    CleanupSourcesAndListeners();
    ReleaseFilterDSPsForShutdown();
    ReleaseReverbZonesForShutdown();
    ReleaseChannelGroups();
    m_System->Close();
    DestroyScriptBuffers();
}

void AudioManager::ReloadSoundSystem()
{
    ShutdownSoundSystem();
    InitializeSoundSystem();
    // Sources and listeners were cleaned up with the old groups, so they are restored only after
    // the new groups have been built.
    ReapplyAudioAfterReload();
    ActivateReverbZones();
}

void AudioManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The fields have just been read from data, so they are repaired before any of them reaches
    // the kit.
    CheckConsistency();
    if (!m_System)
    {
        InitializeSoundSystem();
        m_IsPaused = false;
    }
    if (!m_System)
        return;
    if (m_DefaultSpeakerMode != m_ActiveSpeakerMode)
    {
        ReloadSoundSystem();
        if (!m_System)
            return;
    }
    // The loaded volume replaces whatever SetVolume had put in force.
    m_CurrentVolume = m_Volume;
    ApplyVolume();
    m_System->Set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

// Only the two UseVol groups are scaled, so sounds in the IgnoreVol groups keep their level.
// Either group may be null while the system is closed.
void AudioManager::ApplyVolume()
{
    if (m_FXUseVolume)
        m_FXUseVolume->SetVolume(m_CurrentVolume);
    if (m_NoFXUseVolume)
        m_NoFXUseVolume->SetVolume(m_CurrentVolume);
}

void AudioManager::SetVolume(float volume)
{
    if (!std::isfinite(volume))
    {
        NORVO_ERROR("The listener volume must be a number");
        return;
    }
    // Only the current volume changes; the serialized m_Volume stays as loaded. A request of 1.5
    // becomes 1, and -0.2 becomes 0.
    m_CurrentVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    ApplyVolume();
}

void AudioManager::SetPause(bool pause)
{
    // A repeated pause must stop here, or it would overwrite the clock value taken when the pause
    // began.
    if (pause == m_IsPaused)
        return;
    m_IsPaused = pause;
    if (!m_System)
        return;
    uint64_t clock = 0;
    m_System->GetDSPClock(&clock);
    if (pause)
    {
        m_DSPClockAtPause = clock;
        PauseSources();
    }
    else
    {
        // The kit's clock is treated as still running during a pause, and the time it gained is
        // added to the offset. Pausing at 48000 and resuming at 72000 adds 24000.
        uint64_t pausedClocks = clock - m_DSPClockAtPause;
        m_DSPClockOffset += pausedClocks;
        ResumeSources(pausedClocks);
    }
}

void AudioManager::Update()
{
    if (!m_System)
        return;
    // Pending sources start first, so they take part in this frame's update. Listeners come before
    // sources, which measure distance against them, and the kit updates last, once the frame's
    // values have been handed over.
    StartPendingSources();
    for (AudioListener* listener : std::vector<AudioListener*>(m_Listeners))
        listener->Update();
    // The loop walks a copy because a source's update may change the list. An earlier source may
    // also have removed a later one, so each pointer is checked against the active list before it
    // is used.
    for (AudioSource* source : std::vector<AudioSource*>(m_ActiveSources))
        if (IsSourceActive(source))
            source->Update();
    for (AudioReverbZone* zone : std::vector<AudioReverbZone*>(m_ReverbZones))
        zone->Update();
    m_System->Update();
}

void AudioManager::FixedUpdate()
{
    if (!m_System)
        return;
    for (AudioListener* listener : std::vector<AudioListener*>(m_Listeners))
        listener->FixedUpdate();
    for (AudioSource* source : std::vector<AudioSource*>(m_ActiveSources))
        if (IsSourceActive(source))
            source->FixedUpdate();
}

double AudioManager::GetDSPTime()
{
    if (!m_System)
        return 0.0;
    int rate = 0;
    m_System->GetSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    // While paused, the clock stored at the pause stands in for the live one, so the time holds
    // still. At 48000 Hz, a live clock of 96000 with an offset of 24000 gives 1.5 seconds.
    uint64_t clock = m_DSPClockAtPause;
    if (!m_IsPaused)
        m_System->GetDSPClock(&clock);
    return rate > 0 ? double(clock - m_DSPClockOffset) / rate : 0.0;
}

int AudioManager::GetOutputSampleRate()
{
    int rate = 0;
    if (m_System)
        m_System->GetSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Zero means that there is no system to ask.
    return rate;
}

void AudioManager::SetOutputSampleRate(int rate)
{
    if (!m_System || rate == GetOutputSampleRate())
        return;
    // The format is changed while the system is closed, since opening it fixes the rate. If the
    // kit refuses the rate, the error is logged and the system is still opened again.
    ShutdownSoundSystem();
    if (m_System->SetSoftwareFormat(rate, SoundKit::kFormatPCM16, 0, 8, SoundKit::kResamplerLinear) != SoundKit::kOK)
        NORVO_ERROR(Format("%dHz is an invalid output samplerate for this platform", rate));
    ReloadSoundSystem();
}

void AudioManager::SetSpeakerMode(int mode)
{
    if (mode < SoundKit::kSpeakerRaw || mode >= SoundKit::kSpeakerModeCount)
    {
        NORVO_ERROR(Format("%d is not a speaker mode", mode));
        return;
    }
    // The request is stored before the reload because SetUpDriverAndOutput reads it from this
    // field.
    m_DefaultSpeakerMode = mode;
    if (mode != m_ActiveSpeakerMode)
        ReloadSoundSystem();
}

void AudioManager::SetDSPBufferSize(int length, int count)
{
    if (!m_System)
        return;
    length = length < kMinDSPBufferLength ? kMinDSPBufferLength
                                          : (length > kMaxDSPBufferLength ? kMaxDSPBufferLength : length);
    ShutdownSoundSystem();
    if (m_System->SetDSPBufferSize(unsigned(length), count) != SoundKit::kOK)
        NORVO_ERROR(Format("DSP ringbuffer of %d samples (x %d) is invalid for this platform", length, count));
    ReloadSoundSystem();
}

bool AudioManager::GetDSPBufferSize(int& length, int& count)
{
    if (!m_System)
        return false;
    unsigned int kitLength = 0;
    if (!CheckKitResult(m_System->GetDSPBufferSize(&kitLength, &count), ""))
        return false;
    // The length is written only on success; the count goes straight to the kit, so a caller
    // should use neither after a false return.
    length = int(kitLength);
    return true;
}

SoundKit::Channel AudioManager::PlaySound(SoundKit::Sound* sound, bool paused)
{
    SoundKit::Channel channel;
    if (!m_System || !sound)
        return channel;
    // A sound started while the manager is paused begins paused too, whatever the caller asked.
    // Without a system or a sound, the caller gets a default channel.
    m_System->PlaySound(sound, m_Master, paused || m_IsPaused, &channel);
    return channel;
}

SoundKit::Sound* AudioManager::CreateSound(const char* nameOrData, const SoundKit::CreateSoundInfo* info, uint32_t mode)
{
    if (!m_System)
        return nullptr;
    SoundKit::Sound* sound = nullptr;
    SoundKit::Result result = m_System->CreateSound(nameOrData, mode, info, &sound);
    if (result != SoundKit::kOK)
    {
        // The failure is recorded but not logged, unlike in CheckKitResult, so reporting it is up
        // to the caller.
        m_LastErrorText = SoundKit::ErrorString(result);
        m_LastErrorCode = result;
        return nullptr;
    }
    // Looping is switched off on every new sound, even if the mode passed in asked for it.
    sound->SetMode(SoundKit::kModeLoopOff);
    return sound;
}

// Walks from the object up through its parents, and a Rigidbody at any level gives fixed steps, so
// a listener on a child of a physics body follows the body's steps. A null object gives 2, the
// per-frame mode.
int AudioManager::GetAutomaticVelocityUpdateMode(const Norvo::GameObject* gameObject)
{
    const int kFixedUpdate = 1, kDynamicUpdate = 2;
    while (gameObject)
    {
        if (gameObject->FindComponentByClassID(ClassID::kRigidbody))
            return kFixedUpdate;
        Transform* transform = static_cast<Transform*>(gameObject->GetTransform());
        Transform* parent = transform ? transform->GetParent() : nullptr;
        gameObject = parent ? parent->GetGameObject() : nullptr;
    }
    return kDynamicUpdate;
}

void AudioManager::SetListenerAttributes(const SoundKit::Vector3& position, const SoundKit::Vector3& velocity,
                                         const SoundKit::Vector3& forward, const SoundKit::Vector3& up)
{
    if (m_System)
        m_System->Set3DListenerAttributes(0, &position, &velocity, &forward, &up);
}

// Makes the buffers on first use and returns null until the system and its master group exist.
// They hold one mixer block for the larger of the input and output channel counts: 1024 samples
// with 2 outputs and 1 input need 2048 values.
ScriptBuffers* AudioManager::GetScriptBuffers()
{
    if (m_ScriptBuffers || !m_System || !m_Master)
        return m_ScriptBuffers;
    unsigned int length = 0;
    int outputChannels = 0, inputChannels = 0;
    m_System->GetDSPBufferSize(&length, nullptr);
    m_System->GetSoftwareFormat(nullptr, nullptr, &outputChannels, &inputChannels, nullptr, nullptr);
    int speakerMode = 0;
    m_System->GetSpeakerMode(&speakerMode);
    // An output count of zero says nothing about the real width, so the count is taken from the
    // speaker mode instead.
    if (outputChannels == 0)
        outputChannels = SoundKit::SpeakerModeChannels(speakerMode);
    int channels = outputChannels > inputChannels ? outputChannels : inputChannels;
    m_ScriptBuffers = CreateScriptBuffers(size_t(length) * size_t(channels));
    // Publishing comes after construction, so the mixer thread does not see unfinished buffers.
    PublishScriptBuffers(m_ScriptBuffers);
    return m_ScriptBuffers;
}

// Reads the pointer published for the mixer, not the member, and never creates buffers.
ScriptBuffers* AudioManager::GetPublishedScriptBuffers() const
{
    return GetPublishedScriptBuffersForMixer();
}

void AudioManager::DestroyScriptBuffers()
{
    if (!m_ScriptBuffers)
        return;
    // The pointer is withdrawn before the memory is freed, so a later read by the mixer finds null
    // instead of freed buffers.
    PublishScriptBuffers(nullptr);
    ::DestroyScriptBuffers(m_ScriptBuffers);
    m_ScriptBuffers = nullptr;
}

AudioManager& GetAudioManager()
{
    return static_cast<AudioManager&>(GetManagerFromContext(ManagerContext::kAudioManager));
}

// The filter and listener code tests this result for null before using the manager.
AudioManager* GetAudioManagerPtr()
{
    return static_cast<AudioManager*>(GetManagerPtrFromContext(ManagerContext::kAudioManager));
}
