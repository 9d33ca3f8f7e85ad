#pragma once
// The sound kit's system: drivers, output format, channel groups, sounds, DSP units, the DSP clock
// and the mixer thread. One mixer thread runs every block: channels mix into their groups, groups
// run their DSP units and mix into their parents, the master mix goes to the output device. Every
// PCM read callback, DSP read callback and the 3D rolloff callback run on that thread, one at a time,
// while it holds the system's lock; callbacks must not call the kit.
//
//   System* system = nullptr;
//   System::Create(&system);
//   system->Init(100, 0, PlatformRecord());
//   system->CreateSound(data, kModeMemory | kModeSoftware, &info, &sound);
//   system->PlaySound(sound, nullptr, false, &channel);
//   ... system->Update() once a frame ...
//   sound->Release(); system->Release();
//
// Settings of the output (driver, speaker mode, DSP buffer, software format) are made before Init;
// Close stops the output and the thread and keeps the object for another Init. The caller owns the
// system and releases its sounds, groups and units before Release. All calls are thread-safe.
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_set>
#include <vector>

#include "Platform/SoundKit/Channel.h"
#include "Platform/SoundKit/OutputDevice.h"
#include "Platform/SoundKit/RecordDevice.h"
#include "Platform/SoundKit/SoundKitTypes.h"

namespace SoundKit
{
class ChannelGroup;
class DSP;
class Mixer;
class Reverb;
class Sound;
struct ChannelSlot;

class System
{
  public:
    static Result Create(System** system);
    Result Release();
    Result Close();
    Result Init(int maxChannels, int flags, const PlatformRecord& record);
    Result Update();

    // The engine's debug level; kept, not acted on.
    Result SetDebugLevel(int level);
    Result SetOutput(int outputType);
    Result GetOutput(int* outputType);
    // The output device in use (the system owns it); a test's device is reached through this.
    OutputDevice* GetOutputDevice() { return m_Output.get(); }
    const char* GetOutputName() const;

    Result GetNumDrivers(int* count);
    Result GetDriver(int* driver);
    // Before Init, or while running (the output reopens on the new driver).
    Result SetDriver(int driver);
    Result GetDriverCaps(int driver, int* caps, int* speakerMode);
    Result SetSpeakerMode(int speakerMode);
    Result GetSpeakerMode(int* speakerMode);
    // Frames a block (64..4096) and the blocks the output may hold (2..16); before Init.
    Result SetDSPBufferSize(unsigned int length, int count);
    Result GetDSPBufferSize(unsigned int* length, int* count);
    // Before Init. 0 output channels follow the speaker mode.
    Result SetSoftwareFormat(int rate, int format, int outputChannels, int maxInputChannels, int resampler);
    Result GetSoftwareFormat(int* rate, int* format, int* outputChannels, int* maxInputChannels, int* resampler,
                             int* bits);
    Result SetStreamBufferSize(unsigned int size, int unit);
    Result SetCallback(SystemCallback callback);
    Result Set3DRolloffCallback(RolloffCallback callback);
    Result Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    Result Get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale);
    Result Set3DListenerAttributes(int listener, const Vector3* position, const Vector3* velocity,
                                   const Vector3* forward, const Vector3* up);
    Result Get3DListenerAttributes(int listener, Vector3* position, Vector3* velocity, Vector3* forward, Vector3* up);
    // Frames mixed since Init.
    Result GetDSPClock(uint64_t* clock);

    Result GetMasterChannelGroup(ChannelGroup** group);
    Result CreateChannelGroup(const char* name, ChannelGroup** group);
    // `nameOrData`: a WAV file's path, or with kModeMemory / kModeMemoryPoint its bytes (info->length
    // long); with kModeUserData (or kModeRaw on memory) the format comes from `info`.
    Result CreateSound(const char* nameOrData, uint32_t mode, const CreateSoundInfo* info, Sound** sound);
    Result CreateStream(const char* nameOrData, uint32_t mode, const CreateSoundInfo* info, Sound** sound);
    Result CreateDSP(const DSPDescription& description, DSP** dsp);
    // A kit effect (EffectTypes.h); a unit of a type without an effect passes its input through.
    Result CreateDSPByType(int type, DSP** dsp);
    // A 3D reverb, inactive, until its creator releases it; refused before Init.
    Result CreateReverb(Reverb** reverb);
    // On a free virtual channel of `group` (null: the master group).
    Result PlaySound(Sound* sound, ChannelGroup* group, bool paused, Channel* channel);
    Result PlayDSP(DSP* dsp, ChannelGroup* group, bool paused, Channel* channel);

    Result GetRecordNumDrivers(int* count);
    Result GetRecordDriverInfo(int driver, char* name, int nameLength);
    Result GetRecordDriverCaps(int driver, int* caps, int* minFrequency, int* maxFrequency);
    // Records mono into `sound` (a user sample) at its frequency, wrapping when `loop`.
    Result RecordStart(int driver, Sound* sound, bool loop);
    Result RecordStop(int driver);
    Result IsRecording(int driver, bool* recording);
    Result GetRecordPosition(int driver, unsigned int* position);

    Result GetSpectrum(float* out, int count, int channelOffset, int windowType);
    Result GetWaveData(float* out, int count, int channelOffset);

    // --- kit-internal ---
    std::mutex& GetLock() { return m_Lock; }
    ChannelSlot* ResolveChannel(int index, uint32_t serial);
    void EndChannel(ChannelSlot& slot);
    Result ReleaseSound(Sound* sound);
    Result ReleaseChannelGroup(ChannelGroup* group);
    Result ReleaseDSP(DSP* dsp);
    Result ReleaseReverb(Reverb* reverb);

  private:
    friend class Channel;
    friend class Mixer;
    System();
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    Result StartOutputLocked();
    void ReleaseReverbsLocked();
    void StopMixerThread();
    void MixerThreadMain();
    Result StartChannel(Sound* sound, DSP* dsp, ChannelGroup* group, bool paused, Channel* channel);
    int OutputChannels() const;
    bool IsLiveGroup(ChannelGroup* group) const;
    Result MakeSound(const char* nameOrData, uint32_t mode, const CreateSoundInfo* info, bool stream, Sound** out);

    struct Recording
    {
        Sound* sound = nullptr;
        bool loop = false;
        unsigned int position = 0; // frames written
        double pending = 0.0;      // fraction of a frame owed to the next block
    };

    std::mutex m_Lock;
    std::unique_ptr<OutputDevice> m_Output;
    std::unique_ptr<OutputDevice> m_NullOutput;
    std::unique_ptr<RecordDevice> m_RecordDevice;
    std::unique_ptr<Mixer> m_Mixer;
    std::thread m_MixerThread;
    bool m_Initialized = false;
    bool m_NoSound = false;
    int m_DebugLevel = 0;
    int m_Driver = 0;
    int m_SpeakerMode = kSpeakerStereo;
    unsigned int m_BlockLength = 1024;
    int m_BlockCount = 4;
    int m_Rate = 44100;
    int m_Format = kFormatPCMFloat;
    int m_SoftwareOutputChannels = 0;
    int m_MaxInputChannels = 6;
    int m_Resampler = kResamplerLinear;
    unsigned int m_StreamBufferBytes = 16384;
    PlatformRecord m_PlatformRecord;
    SystemCallback m_Callback = nullptr;
    RolloffCallback m_Rolloff = nullptr;
    float m_DopplerScale = 1.0f, m_DistanceFactor = 1.0f, m_RolloffScale = 1.0f;
    Vector3 m_ListenerPosition, m_ListenerVelocity, m_ListenerForward, m_ListenerUp;
    uint64_t m_DSPClock = 0;
    bool m_ReportedDisconnect = false;

    std::vector<ChannelSlot> m_Channels;
    ChannelGroup* m_Master = nullptr;
    // Every group object made (the master aside), live or released; released ones wait in
    // m_FreeGroups for the next CreateChannelGroup and are deleted with the system. Hashed: every
    // release and every link tests membership, and a scene holds two groups per source.
    std::unordered_set<ChannelGroup*> m_Groups;
    std::vector<ChannelGroup*> m_FreeGroups;
    std::set<Sound*> m_Sounds;
    std::set<DSP*> m_DSPs;
    std::set<Reverb*> m_Reverbs;
    std::vector<Recording> m_Recordings; // by record driver
};
} // namespace SoundKit
