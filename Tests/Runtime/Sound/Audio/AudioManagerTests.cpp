/*
 * Checks the audio manager: how its settings reach the kit, when a change restarts the kit, how
 * pause and volume act, how settings are serialized, and how microphones are listed and recorded.
 * Tests set driver lists and serialized fields first and then call AwakeFromLoad, which applies
 * them. Time moves only when a test pumps output, so the kit's clock doubles as a sign of a
 * restart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioTestFixture.h"
#include "AudioTestWav.h"
#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Returns the kit's clock, which advances as output is pumped and is back at 0 after a restart. An
// unchanged non-zero value therefore shows that the kit kept running.
uint64_t Clock(AudioManager& manager)
{
    uint64_t clock = 0;
    manager.GetSystem()->GetDSPClock(&clock);
    return clock;
}

// Asks the kit for the mode really in use, which can differ from the one the manager records. The
// start value -1 keeps a failed query from looking like a mode.
int KitSpeakerMode(AudioManager& manager)
{
    int mode = -1;
    manager.GetSystem()->GetSpeakerMode(&mode);
    return mode;
}

// Unlike the clip and listener fixtures, this one does not wake the manager, so that each test can
// change settings or drivers before AwakeFromLoad reads them.
class AudioManagerTest : public AudioTestFixture
{
};

TEST_F(AudioManagerTest, BuildsTheChannelGroupTree)
{
    AudioManager& manager = Manager();
    manager.AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(manager.GetMasterGroup(), nullptr);
    EXPECT_EQ(manager.GetFXIgnoreVolumeGroup()->GetName(), "FX_IgnoreVol");
    // The master group has two branches, with and without effects. In each, the group that follows
    // the volume is a child of the one that ignores it.
    EXPECT_EQ(manager.GetFXIgnoreVolumeGroup()->GetParent(), manager.GetMasterGroup());
    EXPECT_EQ(manager.GetFXUseVolumeGroup()->GetParent(), manager.GetFXIgnoreVolumeGroup());
    EXPECT_EQ(manager.GetNoFXIgnoreVolumeGroup()->GetParent(), manager.GetMasterGroup());
    EXPECT_EQ(manager.GetNoFXUseVolumeGroup()->GetName(), "NoFX_UseVol");
    EXPECT_EQ(manager.GetNoFXUseVolumeGroup()->GetParent(), manager.GetNoFXIgnoreVolumeGroup());

    // The volume is set on the lower groups only. Setting it on a parent would also turn down the
    // sounds that are meant to ignore it.
    manager.SetVolume(0.25f);
    float useVolume = 0, ignoreVolume = 0;
    manager.GetNoFXUseVolumeGroup()->GetVolume(&useVolume);
    manager.GetNoFXIgnoreVolumeGroup()->GetVolume(&ignoreVolume);
    EXPECT_FLOAT_EQ(useVolume, 0.25f);
    EXPECT_FLOAT_EQ(ignoreVolume, 1.0f) << "the ignore-volume groups keep their own volume";
}

TEST_F(AudioManagerTest, RequestedModeAboveTheDriverSetsTheDriverModeButRecordsTheRequest)
{
    AudioManager& manager = Manager();
    manager.m_DefaultSpeakerMode = 6;
    manager.AwakeFromLoad(kDefaultAwakeFromLoad);
    // The kit runs in mode 2, but the manager records the requested 6. Waking again with 6 then
    // finds nothing changed; a recorded 2 would look like a new request each time.
    EXPECT_EQ(KitSpeakerMode(manager), 2);
    EXPECT_EQ(manager.GetActiveSpeakerMode(), 6);

    // The clock has to leave 0 first, otherwise a restart could not be told from no restart.
    Pump(2048);
    uint64_t before = Clock(manager);
    manager.AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(Clock(manager), before) << "unchanged settings do not restart the kit";
}

TEST_F(AudioManagerTest, MatrixModeIsTriedAsIsAndFallsBackToStereoWhenRefused)
{
    // Bit n stands for mode n, so this driver takes modes 1 and 2 and refuses the 7 requested
    // below.
    s_OutputDrivers[0].acceptedSpeakerModes = 1 << 1 | 1 << 2;
    AudioManager& manager = Manager();
    manager.m_DefaultSpeakerMode = 7;
    LogCapture log;
    manager.AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(log.Contains("FMOD could not set speaker mode to the one specified in the project settings. Falling "
                             "back to stereo."));
    EXPECT_EQ(KitSpeakerMode(manager), 2);
    // A refused mode must not end the startup: the group tree is still built after the fallback.
    EXPECT_NE(manager.GetMasterGroup(), nullptr);
}

TEST_F(AudioManagerTest, DSPTimeStandsStillUnderThePauseAndGoesOnFromTheSameValue)
{
    AudioManager& manager = Manager();
    // 441 frames are 10 ms at 44100 Hz, so the pumped amounts are whole buffers: ten of them give
    // 0.1 s.
    manager.m_DSPBufferSize = 441;
    manager.AwakeFromLoad(kDefaultAwakeFromLoad);
    Pump(441 * 10);
    const double before = manager.GetDSPTime();
    EXPECT_NEAR(before, 0.1, 1e-9);
    manager.SetPause(true);
    // Twenty more buffers go out during the pause. They must count neither now nor after the pause
    // ends, so a single further buffer brings the time to 0.11 s.
    Pump(441 * 20);
    EXPECT_DOUBLE_EQ(manager.GetDSPTime(), before);
    manager.SetPause(false);
    EXPECT_DOUBLE_EQ(manager.GetDSPTime(), before);
    Pump(441);
    EXPECT_NEAR(manager.GetDSPTime(), before + 0.01, 1e-9);
}

TEST_F(AudioManagerTest, DSPBufferLengthIsClampedAndTheSerializedSizeWinsOnReload)
{
    struct Case
    {
        int requested, used;
    };
    // Lengths are held between 64 and 4096; 512 lies inside and passes unchanged. The buffer count
    // of 4 is kept in each case.
    const Case cases[] = {{10, 64}, {10000, 4096}, {512, 512}};
    AudioManager& manager = Manager();
    manager.AwakeFromLoad(kDefaultAwakeFromLoad);
    for (const Case& c : cases)
    {
        manager.SetDSPBufferSize(c.requested, 4);
        int length = 0, count = 0;
        ASSERT_TRUE(manager.GetDSPBufferSize(length, count));
        EXPECT_EQ(length, c.used) << "asked for " << c.requested;
        EXPECT_EQ(count, 4);
    }
    // Once the serialized size is set, the 1024 passed to the call has no effect and the kit comes
    // up with 256.
    manager.m_DSPBufferSize = 256;
    manager.SetDSPBufferSize(1024, 4);
    int length = 0, count = 0;
    manager.GetDSPBufferSize(length, count);
    EXPECT_EQ(length, 256);
}

TEST_F(AudioManagerTest, OutputRateChangesRestartTheKitButTheCurrentRateDoesNothing)
{
    AudioManager& manager = Manager();
    manager.AwakeFromLoad(kDefaultAwakeFromLoad);
    Pump(4096);
    uint64_t before = Clock(manager);
    // Asking for the rate already in use must leave the clock running, while the new rate below
    // sets it back to 0.
    manager.SetOutputSampleRate(manager.GetOutputSampleRate());
    EXPECT_EQ(Clock(manager), before);

    manager.SetOutputSampleRate(22050);
    EXPECT_EQ(manager.GetOutputSampleRate(), 22050);
    EXPECT_EQ(Clock(manager), 0u);

    LogCapture log;
    // A refused rate logs a message and leaves the earlier 22050 in place.
    manager.SetOutputSampleRate(5);
    EXPECT_TRUE(log.Contains("5Hz is an invalid output samplerate for this platform"));
    EXPECT_EQ(manager.GetOutputSampleRate(), 22050);
}

TEST_F(AudioManagerTest, WithoutAnOutputDriverSoundsPlaySilently)
{
    // The list is emptied before the manager wakes, so the kit finds no driver and starts with its
    // silent output. Sounds must still be created and count as playing there.
    s_OutputDrivers.clear();
    AudioManager& manager = Manager();
    manager.AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(manager.GetSystem(), nullptr);
    EXPECT_STREQ(manager.GetSystem()->GetOutputName(), "no sound");
    std::vector<float> samples(44100, 0.5f);
    // Raw memory has no header, so the kit must be told format, channel count and rate. The length
    // is in bytes: 44100 floats of 4 bytes make 176400.
    SoundKit::CreateSoundInfo info;
    info.length = unsigned(samples.size() * sizeof(float));
    info.numChannels = 1;
    info.defaultFrequency = 44100;
    info.format = SoundKit::kFormatPCMFloat;
    SoundKit::Sound* sound = nullptr;
    ASSERT_EQ(manager.GetSystem()->CreateSound(reinterpret_cast<const char*>(samples.data()),
                                               SoundKit::kModeMemory | SoundKit::kModeRaw, &info, &sound),
              SoundKit::kOK);
    SoundKit::Channel channel = manager.PlaySound(sound, false);
    bool playing = false;
    EXPECT_EQ(channel.IsPlaying(&playing), SoundKit::kOK);
    EXPECT_TRUE(playing);
    // The test created this sound directly in the kit, with no clip to own it, so it has to
    // release it.
    sound->Release();
}

TEST_F(AudioManagerTest, GlobalPauseStartsNewChannelsPaused)
{
    AudioManager& manager = Manager();
    manager.AwakeFromLoad(kDefaultAwakeFromLoad);
    std::vector<float> samples(1000, 0.5f);
    SoundKit::CreateSoundInfo info;
    info.length = unsigned(samples.size() * sizeof(float));
    info.numChannels = 1;
    info.defaultFrequency = 44100;
    info.format = SoundKit::kFormatPCMFloat;
    SoundKit::Sound* sound = nullptr;
    manager.GetSystem()->CreateSound(reinterpret_cast<const char*>(samples.data()),
                                     SoundKit::kModeMemory | SoundKit::kModeRaw, &info, &sound);
    manager.SetPause(true);
    bool paused = false;
    // The second argument asks for an unpaused start, yet the global pause wins. The flag starts
    // as false, so a failed query cannot pass the test.
    manager.PlaySound(sound, false).GetPaused(&paused);
    EXPECT_TRUE(paused);
    sound->Release();
}

TEST_F(AudioManagerTest, BadSettingsAreClampedWithAMessage)
{
    // NaN compares false with every number, so a plain range check would let it through; it has to
    // be caught separately.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AudioManager& manager = Manager();
    manager.m_Volume = nan;
    manager.m_RolloffScale = -3.0f;
    manager.m_DopplerFactor = std::numeric_limits<float>::infinity();
    manager.m_DefaultSpeakerMode = 12;
    manager.m_DSPBufferSize = 10;
    LogCapture log;
    manager.AwakeFromLoad(kDefaultAwakeFromLoad);
    // Values that are not finite become 1, the negative rolloff scale becomes 0, the unknown
    // speaker mode becomes 2 and the buffer size rises to 64. Five bad settings need at least five
    // messages.
    EXPECT_FLOAT_EQ(manager.m_Volume, 1.0f);
    EXPECT_FLOAT_EQ(manager.m_RolloffScale, 0.0f);
    EXPECT_FLOAT_EQ(manager.m_DopplerFactor, 1.0f);
    EXPECT_EQ(manager.m_DefaultSpeakerMode, 2);
    EXPECT_EQ(manager.m_DSPBufferSize, 64);
    EXPECT_GE(log.CountContaining("Audio setting"), 5u);

    // The log is emptied so that the messages below must come from the setters, which refuse a bad
    // value and keep the current one instead of clamping it.
    log.Clear();
    manager.SetVolume(nan);
    EXPECT_TRUE(log.Contains("The listener volume must be a number"));
    EXPECT_FLOAT_EQ(manager.GetVolume(), 1.0f);
    manager.SetSpeakerMode(-1);
    EXPECT_TRUE(log.Contains("-1 is not a speaker mode"));
    EXPECT_EQ(manager.GetSpeakerMode(), 2);
}

// Serializes the manager's settings for one target platform and returns the bytes. The transfer
// writes through a cache, so EndWrite has to come before the buffer is used.
std::vector<uint8_t> WriteSettings(AudioManager& manager, int targetPlatform)
{
    std::vector<uint8_t> buffer;
    MemoryCacheWriter writer(buffer);
    StreamedBinaryWrite transfer(kNoTransferFlags, targetPlatform);
    transfer.GetCachedWriter().InitWrite(writer);
    manager.VirtualRedirectTransfer(transfer);
    transfer.GetCachedWriter().EndWrite();
    return buffer;
}

TEST_F(AudioManagerTest, SettingsRoundTripAndTwoTargetsLeaveOutTheMixerSettings)
{
    AudioManager& manager = Manager();
    // Each field gets a value of its own, so two fields swapped between writing and reading would
    // show up in the copy.
    manager.m_Volume = 0.5f;
    manager.m_SpeedOfSound = 300.0f;
    manager.m_DefaultSpeakerMode = 5;
    manager.m_DSPBufferSize = 512;
    manager.m_DisableAudio = true;
    std::vector<uint8_t> full = WriteSettings(manager, -2);
    // 6 * 4 + 1 = 25 bytes. The flag is the single byte, and nothing pads it to four.
    EXPECT_EQ(full.size(), 6u * 4 + 1) << "six 4-byte values and one unaligned byte";
    // Targets 18 and 20 write only two of the 4-byte values and the flag: 2 * 4 + 1 = 9 bytes.
    EXPECT_EQ(WriteSettings(manager, 18).size(), 2u * 4 + 1);
    EXPECT_EQ(WriteSettings(manager, 20).size(), 2u * 4 + 1);

    // The settings are read into a second manager that is never woken, so the values checked below
    // come from the transfer alone.
    AudioManager* copy =
        static_cast<AudioManager*>(Object::Produce(ClassID::kAudioManager, 0, kMemBaseObject, kCreateObjectDefault));
    MemoryCacheReader reader(full);
    StreamedBinaryRead transfer;
    // The reader is given the exact range from 0 to the end of the written bytes.
    transfer.GetCachedReader().InitRead(reader, 0, full.size());
    copy->VirtualRedirectTransfer(transfer);
    transfer.GetCachedReader().EndRead();
    EXPECT_FLOAT_EQ(copy->m_Volume, 0.5f);
    EXPECT_FLOAT_EQ(copy->m_SpeedOfSound, 300.0f);
    EXPECT_EQ(copy->m_DefaultSpeakerMode, 5);
    EXPECT_EQ(copy->m_DSPBufferSize, 512);
    EXPECT_TRUE(copy->m_DisableAudio);
}

// Like the manager tests, these wake the manager themselves, because the record drivers have to be
// listed first. The user's permission is granted separately, so both states can be tested.
class MicrophoneTest : public AudioTestFixture
{
};

TEST_F(MicrophoneTest, DriversOfOneNameGetCountedNames)
{
    s_RecordDrivers = {
        {"Mic", 16, 8000, 48000}, {"Mic", 16, 8000, 48000}, {"Mic", 16, 8000, 48000}, {"Line", 8, 8000, 22050}};
    AudioManager& manager = Manager();
    manager.AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(manager.GetMicrophoneDevices().empty()) << "nothing is listed before the user grants the microphone";
    GrantMicrophone();
    // The first device keeps its plain name and later ones of the same name get 1, 2 and so on.
    // The suffix is what makes the lookup by name find the right driver: "Mic 2" is index 2.
    EXPECT_EQ(manager.GetMicrophoneDevices(), (std::vector<std::string>{"Mic", "Mic 1", "Mic 2", "Line"}));
    EXPECT_EQ(manager.GetMicrophoneDeviceID("Mic 2"), 2);
    // An unknown name gives 0, which is also the index of the first device, so the result does not
    // tell the two apart.
    EXPECT_EQ(manager.GetMicrophoneDeviceID("Nobody"), 0);
}

TEST_F(MicrophoneTest, RecordingNeedsTheGrantAndSaneArguments)
{
    s_RecordDrivers = {{"Mic", 16, 8000, 48000}};
    AudioManager& manager = Manager();
    manager.AwakeFromLoad(kDefaultAwakeFromLoad);
    // The arguments are valid here, so the refusal can only come from the missing permission.
    EXPECT_EQ(manager.StartRecord(0, false, 1, 8000), nullptr) << "no grant";

    GrantMicrophone();
    LogCapture log;
    EXPECT_EQ(manager.StartRecord(0, false, 0, 8000), nullptr);
    EXPECT_TRUE(log.Contains("Length of the recording must be greater than zero (0)"));
    EXPECT_EQ(manager.StartRecord(0, false, 1, 0), nullptr);
    EXPECT_TRUE(log.Contains("Frequency must be greater than zero (0)"));
    // 100000 s at 48000 Hz are 4.8 billion samples, more than the 4294967296 values that 32 bits
    // can count.
    EXPECT_EQ(manager.StartRecord(0, false, 100000, 48000), nullptr) << "too long for 32 bits";
    EXPECT_TRUE(log.Contains("is too long"));

    SoundKit::Sound* sound = manager.StartRecord(0, true, 1, 8000);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(manager.IsRecording(0));
    // Half a second of output at 44100 Hz should record about 4000 samples at 8000 Hz. The
    // tolerance of 200 samples is 25 ms, as the position need not advance sample by sample.
    Pump(44100 / 2);
    EXPECT_NEAR(double(manager.GetRecordPosition(0)), 4000.0, 200.0);
    int low = 0, high = 0;
    EXPECT_TRUE(manager.GetDeviceCaps(0, low, high));
    EXPECT_EQ(high, 48000);
    manager.EndRecord(0);
    EXPECT_FALSE(manager.IsRecording(0));
}
// The script's Microphone.Start hands the recording to a clip: ending the recording leaves the clip
// its samples, and destroying the clip while it records stops the recording.
TEST_F(MicrophoneTest, AClipThatTakesTheRecordingOwnsItsSound)
{
    s_RecordDrivers = {{"Mic", 16, 8000, 48000}};
    AudioManager& manager = Manager();
    manager.AwakeFromLoad(kDefaultAwakeFromLoad);
    GrantMicrophone();
    SoundKit::Sound* sound = manager.StartRecord(0, false, 1, 8000);
    ASSERT_NE(sound, nullptr);
    AudioClip* clip = NewClip();
    // The recording is handed over before the clip takes the sound. From then on the clip alone
    // releases it, so EndRecord stops the device without freeing what the clip still points to.
    manager.HandRecordingToClip(0);
    clip->SetSound(sound);
    EXPECT_TRUE(clip->IsReadyToPlay());
    EXPECT_EQ(clip->GetFrequency(), 8000);
    // One second at 8000 Hz. The sound has its full length from the start, although nothing has
    // been pumped yet.
    EXPECT_EQ(clip->GetSampleCount(), 8000u);
    manager.EndRecord(0);
    EXPECT_EQ(clip->GetSound(), sound) << "the sound is the clip's, not released with the recording";

    DestroySingleObject(clip);
    // The second half needs a recording that is still running when its clip goes away, so this one
    // loops and is not ended by hand.
    SoundKit::Sound* looping = manager.StartRecord(0, true, 1, 8000);
    ASSERT_NE(looping, nullptr);
    AudioClip* recording = NewClip();
    manager.HandRecordingToClip(0);
    recording->SetSound(looping);
    EXPECT_TRUE(manager.IsRecording(0));
    // Destroying the clip releases the sound the device is writing into, so the recording has to
    // stop with it.
    DestroySingleObject(recording);
    EXPECT_FALSE(manager.IsRecording(0));
}
} // namespace
