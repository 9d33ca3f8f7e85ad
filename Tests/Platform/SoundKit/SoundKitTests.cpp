/*
 * Runs playback, groups, user streams, spectrum, rolloff, settings, WAV reading, locking and
 * recording against a loopback output. Pump drives the mixer by an exact number of frames, so a
 * test can name the very sample on which something must happen; only the test without a driver
 * depends on real time. SetUp just installs the factories, and each test then calls Start or
 * creates the System itself, after changing s_Drivers or the recorder if it needs to. Sounds
 * collected in m_Sounds are released by TearDown before the System.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/LoopbackOutput.h"
#include "Platform/SoundKit/RecordDevice.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/SoundKitErrors.h"
#include "Platform/SoundKit/System.h"

using namespace SoundKit;

namespace
{
const double kPi = 3.14159265358979323846;
LoopbackOutput* s_Loopback = nullptr;
// Read when the output factory runs, so a test must change it before creating the System. An empty
// list stands for a machine with no sound output.
std::vector<OutputDriverInfo> s_Drivers;

OutputDevice* MakeLoopback()
{
    s_Loopback = new LoopbackOutput(s_Drivers);
    return s_Loopback;
}

// No microphones unless a test brings its own: the platform's capture devices are never probed.
RecordDevice* MakeNoRecorder()
{
    return new FakeRecordDevice({});
}

class SoundKitTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s_Drivers = {{"Fake stereo", kCapsOutputFormatPCM16, kSpeakerStereo, 0}};
        SetOutputFactory(&MakeLoopback);
        SetRecordDeviceFactory(&MakeNoRecorder);
    }
    void TearDown() override
    {
        for (Sound* sound : m_Sounds)
            sound->Release();
        if (m_System)
            m_System->Release();
        SetOutputFactory(nullptr);
        SetRecordDeviceFactory(nullptr);
        s_Loopback = nullptr;
    }
    // Left to the tests and not called by SetUp, because some must first change the drivers, the
    // recorder or the block length.
    void Start(unsigned int blockLength = 256)
    {
        ASSERT_EQ(System::Create(&m_System), kOK);
        ASSERT_EQ(m_System->SetDSPBufferSize(blockLength, 4), kOK);
        ASSERT_EQ(m_System->Init(100, 0, PlatformRecord()), kOK);
    }
    // A float sound from `samples`, `channels` interleaved, at 44.1 kHz.
    Sound* MakeSound(const std::vector<float>& samples, int channels = 1)
    {
        CreateSoundInfo info;
        info.length = unsigned(samples.size() * sizeof(float));
        info.numChannels = channels;
        info.defaultFrequency = 44100;
        info.format = kFormatPCMFloat;
        Sound* sound = nullptr;
        EXPECT_EQ(m_System->CreateSound(reinterpret_cast<const char*>(samples.data()),
                                        kModeMemory | kModeRaw | kModeSoftware | kMode2D, &info, &sound),
                  kOK);
        m_Sounds.push_back(sound);
        return sound;
    }
    // Expects two interleaved channels, as the stereo loopback delivers them.
    std::vector<float> Left(const std::vector<float>& interleaved)
    {
        std::vector<float> left;
        for (size_t i = 0; i < interleaved.size(); i += 2)
            left.push_back(interleaved[i]);
        return left;
    }

    System* m_System = nullptr;
    std::vector<Sound*> m_Sounds;
};

// The valid codes run from 0 to 95, so 96 is the first without a text. The -1 shows that a
// negative code does not index the table either.
TEST(SoundKitErrors, TableHas96TextsAndUnknownBeyond)
{
    EXPECT_STREQ(ErrorString(kOK), "No errors.");
    EXPECT_STRNE(ErrorString(kErrInvalidHandle), "Unknown error.");
    EXPECT_STRNE(ErrorString(95), "Unknown error.");
    EXPECT_STREQ(ErrorString(96), "Unknown error.");
    EXPECT_STREQ(ErrorString(-1), "Unknown error.");
}

TEST_F(SoundKitTest, LoopbackCarriesTheMixExactly)
{
    Start();
    std::vector<float> ramp(2048);
    // The values climb from 0 to 0.495 and start again after 100 frames. Since 256 is not a
    // multiple of 100, a block that is dropped, repeated or swapped shows up as a wrong value.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i % 100) / 200.0f;
    Channel channel;
    ASSERT_EQ(m_System->PlaySound(MakeSound(ramp), nullptr, false, &channel), kOK);
    s_Loopback->Pump(1024);
    std::vector<float> left = Left(s_Loopback->TakeOutput());
    ASSERT_EQ(left.size(), 1024u);
    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_NEAR(left[i], ramp[i], 1e-6f) << "frame " << i;
}

TEST_F(SoundKitTest, DSPClockStartBeginsAtThatSample)
{
    Start();
    Channel channel;
    ASSERT_EQ(m_System->PlaySound(MakeSound(std::vector<float>(4096, 0.5f)), nullptr, true, &channel), kOK);
    // Moves the clock off zero while the channel is still paused. Taking the output away makes
    // index 0 of the next take stand for clock 256.
    s_Loopback->Pump(256);
    s_Loopback->TakeOutput();
    uint64_t clock = 0;
    ASSERT_EQ(m_System->GetDSPClock(&clock), kOK);
    EXPECT_EQ(clock, 256u);
    // The start is at clock 256 + 1000 = 1256, which is index 1000 of the next output. That is
    // frame 232 of its fourth block, so the channel has to begin inside a block and not at its
    // edge.
    ASSERT_EQ(channel.SetDelay(kDelayDSPClockStart, clock + 1000), kOK);
    ASSERT_EQ(channel.SetPaused(false), kOK);
    s_Loopback->Pump(2048);
    std::vector<float> left = Left(s_Loopback->TakeOutput());
    ASSERT_EQ(left.size(), 2048u);
    EXPECT_EQ(left[999], 0.0f);
    EXPECT_FLOAT_EQ(left[1000], 0.5f);
    EXPECT_FLOAT_EQ(left[2047], 0.5f);
}

TEST_F(SoundKitTest, PausedChannelHoldsItsPosition)
{
    Start();
    Channel channel;
    ASSERT_EQ(m_System->PlaySound(MakeSound(std::vector<float>(44100, 0.25f)), nullptr, false, &channel), kOK);
    s_Loopback->Pump(512);
    ASSERT_EQ(channel.SetPaused(true), kOK);
    unsigned int before = 0, after = 0;
    channel.GetPosition(&before, kTimeUnitPCM);
    s_Loopback->Pump(1024);
    channel.GetPosition(&after, kTimeUnitPCM);
    // The sound has the rate of the mixer, so two blocks of 256 frames advance it by exactly 512.
    EXPECT_EQ(before, 512u);
    EXPECT_EQ(after, before);
}

TEST_F(SoundKitTest, FinishedChannelHandleIsInvalid)
{
    Start();
    Channel channel;
    // A sound of 100 frames ends within the first block of 256.
    ASSERT_EQ(m_System->PlaySound(MakeSound(std::vector<float>(100, 0.25f)), nullptr, false, &channel), kOK);
    bool playing = false;
    EXPECT_EQ(channel.IsPlaying(&playing), kOK);
    EXPECT_TRUE(playing);
    s_Loopback->Pump(256);
    // The variable still holds true from the earlier call, so this shows that IsPlaying writes
    // false even when it reports a dead handle.
    EXPECT_EQ(channel.IsPlaying(&playing), kErrInvalidHandle);
    EXPECT_FALSE(playing);
    EXPECT_EQ(channel.SetVolume(0.5f), kErrInvalidHandle);
}

// Doubles the block; counts its calls.
int s_DoublerCalls = 0;
Result Doubler(DSP*, float* in, float* out, unsigned int length, int inChannels, int)
{
    ++s_DoublerCalls;
    // `length` counts frames, so it is multiplied by the channels to reach all interleaved
    // samples.
    for (unsigned int i = 0; i < length * unsigned(inChannels); ++i)
        out[i] = in[i] * 2.0f;
    return kOK;
}

TEST_F(SoundKitTest, GroupUnitsRunOverTheMixUnlessBypassed)
{
    Start();
    ChannelGroup* group = nullptr;
    ASSERT_EQ(m_System->CreateChannelGroup("effects", &group), kOK);
    DSPDescription description;
    description.read = &Doubler;
    DSP* dsp = nullptr;
    ASSERT_EQ(m_System->CreateDSP(description, &dsp), kOK);
    ASSERT_EQ(group->AddDSP(dsp), kOK);
    ASSERT_EQ(group->SetVolume(0.5f), kOK);
    Channel channel;
    ASSERT_EQ(m_System->PlaySound(MakeSound(std::vector<float>(8192, 0.25f)), group, false, &channel), kOK);
    // The counter is global and keeps its value between tests, so it is cleared here. One pumped
    // block must then give exactly one call.
    s_DoublerCalls = 0;
    s_Loopback->Pump(256);
    EXPECT_EQ(s_DoublerCalls, 1);
    EXPECT_FLOAT_EQ(Left(s_Loopback->TakeOutput())[10], 0.25f) << "doubled, then halved by the group";
    // A bypassed unit must not be called at all, so the count stays at 1 and only the group's
    // volume acts: 0.25 * 0.5 = 0.125.
    dsp->SetBypass(true);
    s_Loopback->Pump(256);
    EXPECT_EQ(s_DoublerCalls, 1);
    EXPECT_FLOAT_EQ(Left(s_Loopback->TakeOutput())[10], 0.125f);
    EXPECT_EQ(dsp->Release(), kOK);
    EXPECT_EQ(group->Release(), kOK);
}

// A user stream of a 1 kHz tone; records the size of each read.
std::vector<unsigned int> s_ReadSizes;
unsigned int s_StreamFrame = 0;
// `length` is in bytes: 16384 bytes are 4096 floats, or 2048 stereo frames. s_StreamFrame runs on
// from one call to the next, so the tone has no jump where two reads meet.
Result ToneReader(Sound*, void* data, unsigned int length)
{
    s_ReadSizes.push_back(length / sizeof(float));
    float* samples = static_cast<float*>(data);
    for (unsigned int i = 0; i < length / sizeof(float) / 2; ++i, ++s_StreamFrame)
        samples[2 * i] = samples[2 * i + 1] = float(0.5 * std::sin(2 * kPi * 1000.0 * s_StreamFrame / 44100.0));
    return kOK;
}

TEST_F(SoundKitTest, UserStreamReadsInChunksOfAtMost4096Samples)
{
    Start(1024);
    CreateSoundInfo info;
    info.length = 44100 * 2 * sizeof(float);
    info.numChannels = 2;
    info.defaultFrequency = 44100;
    info.format = kFormatPCMFloat;
    // Room for many reads; the requests must still stay at 4096 samples or fewer.
    info.decodeBufferSize = 16384;
    info.pcmReadCallback = &ToneReader;
    s_ReadSizes.clear();
    s_StreamFrame = 0;
    Sound* sound = nullptr;
    // No data pointer is given, as the samples come from the callback.
    ASSERT_EQ(m_System->CreateStream(nullptr, kModeUserData | kModeSoftware | kMode2D, &info, &sound), kOK);
    m_Sounds.push_back(sound);
    Channel channel;
    ASSERT_EQ(m_System->PlaySound(sound, nullptr, false, &channel), kOK);
    s_Loopback->Pump(4096);
    ASSERT_FALSE(s_ReadSizes.empty());
    for (unsigned int size : s_ReadSizes)
        EXPECT_LE(size, 4096u);
    std::vector<float> left = Left(s_Loopback->TakeOutput());
    double sum = 0;
    for (float v : left)
        sum += double(v) * v;
    // The level of a clean sine also shows that the chunks were joined without gaps.
    EXPECT_NEAR(std::sqrt(sum / left.size()), 0.5 / std::sqrt(2.0), 0.01);
}

TEST_F(SoundKitTest, SpectrumOfTheMasterMixPeaksAtTheTone)
{
    Start(1024);
    std::vector<float> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = float(0.5 * std::sin(2 * kPi * 1000.0 * double(i) / 44100.0));
    Channel channel;
    ASSERT_EQ(m_System->PlaySound(MakeSound(tone), nullptr, false, &channel), kOK);
    // 4096 frames are more than the 2048 that 1024 bins are computed from, so the window holds
    // nothing but tone.
    s_Loopback->Pump(4096);
    std::vector<float> spectrum(1024);
    ASSERT_EQ(m_System->GetSpectrum(spectrum.data(), 1024, 0, kWindowHanning), kOK);
    size_t peak = size_t(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
    // A bin is about 21.5 Hz wide. The tone lies at 1000 / 21.5, about 46.4, so the peak is
    // expected in bin 46, near 990 Hz, less than one bin away.
    const double binWidth = 44100.0 / 2048.0;
    EXPECT_NEAR(peak * binWidth, 1000.0, binWidth);
    std::vector<float> wave(256);
    ASSERT_EQ(m_System->GetWaveData(wave.data(), 256, 1), kOK);
    // The tone repeats about every 44 samples, so 256 of them hold more than five periods and must
    // come close to its peak of 0.5.
    EXPECT_GT(*std::max_element(wave.begin(), wave.end()), 0.4f);
    EXPECT_EQ(m_System->GetSpectrum(spectrum.data(), 1000, 0, kWindowRect), kErrInvalidParam) << "not a power of two";
}

// Answers the gain kept in the channel's user data.
float GainFromUserData(Channel* channel, float)
{
    return *static_cast<float*>(channel->GetUserDataInCallback());
}

TEST_F(SoundKitTest, CustomRolloffGivesThe3DGain)
{
    Start();
    ASSERT_EQ(m_System->Set3DRolloffCallback(&GainFromUserData), kOK);
    float gain = 0.5f;
    Channel channel;
    // Started paused, because the mode, the user data and the position must be in place before the
    // mixer asks the callback for a gain.
    ASSERT_EQ(m_System->PlaySound(MakeSound(std::vector<float>(4096, 0.5f)), nullptr, true, &channel), kOK);
    ASSERT_EQ(channel.SetMode(kMode3D | kModeCustomRolloff), kOK);
    ASSERT_EQ(channel.SetUserData(&gain), kOK);
    Vector3 position;
    position.x = 10.0f;
    ASSERT_EQ(channel.Set3DAttributes(&position, nullptr), kOK);
    channel.SetPaused(false);
    s_Loopback->Pump(256);
    // 0.5 * 0.5 = 0.25: the callback's answer alone sets the gain, and the distance of 10 has no
    // say.
    EXPECT_FLOAT_EQ(Left(s_Loopback->TakeOutput())[100], 0.25f);
}

TEST_F(SoundKitTest, RefusedSpeakerModeIsAnError)
{
    // The mask has one bit for each speaker mode the driver accepts. It is set before the System
    // exists, since the factory copies the list into the device.
    s_Drivers[0].acceptedSpeakerModes = 1 << kSpeakerStereo | 1 << kSpeakerMono;
    ASSERT_EQ(System::Create(&m_System), kOK);
    EXPECT_NE(m_System->SetSpeakerMode(kSpeakerMatrixStereo), kOK);
    EXPECT_EQ(m_System->SetSpeakerMode(kSpeakerStereo), kOK);
    // A number that is no speaker mode gets its own error, apart from a mode that the driver
    // declines.
    EXPECT_EQ(m_System->SetSpeakerMode(9), kErrInvalidParam);
}

TEST_F(SoundKitTest, SettingsAfterInitAreRefused)
{
    Start();
    EXPECT_EQ(m_System->SetDSPBufferSize(512, 4), kErrInitialized);
    EXPECT_EQ(m_System->SetSoftwareFormat(22050, kFormatPCM16, 0, 8, kResamplerLinear), kErrInitialized);
    // Close takes the System back to its state before Init without releasing it, so settings are
    // accepted again and Init can run a second time.
    m_System->Close();
    EXPECT_EQ(m_System->SetDSPBufferSize(512, 4), kOK);
    // The refused length must leave the 512 set before it untouched, which the last check
    // confirms.
    EXPECT_EQ(m_System->SetDSPBufferSize(10, 4), kErrInvalidParam);
    EXPECT_EQ(m_System->Init(100, 0, PlatformRecord()), kOK);
    unsigned int length = 0;
    m_System->GetDSPBufferSize(&length, nullptr);
    EXPECT_EQ(length, 512u);
}

TEST_F(SoundKitTest, NoDriverPlaysSilentlyOnTheNullOutput)
{
    s_Drivers.clear();
    Start(64);
    EXPECT_STREQ(m_System->GetOutputName(), "no sound");
    Channel channel;
    ASSERT_EQ(m_System->PlaySound(MakeSound(std::vector<float>(44100, 0.5f)), nullptr, false, &channel), kOK);
    uint64_t clock = 0;
    // Nothing is pumped here, as this output mixes by itself. 2048 frames take about 46 ms at 44.1
    // kHz; the loop ends as soon as they are reached and gives up after 400 waits of 5 ms, about
    // two seconds.
    for (int i = 0; i < 400 && clock < 2048; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        m_System->GetDSPClock(&clock);
    }
    EXPECT_GE(clock, 2048u) << "the null output mixes on real time";
    unsigned int position = 0;
    EXPECT_EQ(channel.GetPosition(&position, kTimeUnitPCM), kOK);
    EXPECT_GT(position, 0u);
}

TEST_F(SoundKitTest, WavFromMemoryKeepsItsFormat)
{
    Start();
    std::vector<uint8_t> wav;
    // WAV numbers are little-endian, so the lowest byte goes first.
    auto put32 = [&](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            wav.push_back(uint8_t(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v)
    {
        wav.push_back(uint8_t(v));
        wav.push_back(uint8_t(v >> 8));
    };
    const char* riff = "RIFF";
    wav.insert(wav.end(), riff, riff + 4);
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data chunk's header make 36, plus 8 bytes of samples.
    put32(36 + 8);
    const char* header = "WAVEfmt ";
    wav.insert(wav.end(), header, header + 8);
    put32(16);
    // The fields are, in order: format 1 for PCM, channels, frames per second, bytes per second,
    // bytes per frame and bits per sample.
    put16(1);
    put16(2);
    put32(22050);
    put32(22050 * 4);
    put16(4);
    put16(16);
    const char* data = "data";
    wav.insert(wav.end(), data, data + 4);
    put32(8);
    // Four 16-bit values are 8 bytes, or two stereo frames, which is the length expected below.
    for (int i = 0; i < 4; ++i)
        put16(uint16_t(16384));
    CreateSoundInfo info;
    info.length = unsigned(wav.size());
    Sound* sound = nullptr;
    ASSERT_EQ(m_System->CreateSound(reinterpret_cast<const char*>(wav.data()), kModeMemory, &info, &sound), kOK);
    m_Sounds.push_back(sound);
    int type = 0, format = 0, channels = 0, bits = 0;
    sound->GetFormat(&type, &format, &channels, &bits);
    EXPECT_EQ(format, kFormatPCM16);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(bits, 16);
    unsigned int length = 0;
    sound->GetLength(&length, kTimeUnitPCM);
    EXPECT_EQ(length, 2u);
    const char junk[] = "not a sound at all";
    info.length = sizeof(junk);
    Sound* refused = nullptr;
    EXPECT_EQ(m_System->CreateSound(junk, kModeMemory, &info, &refused), kErrFormat);
    EXPECT_EQ(refused, nullptr);
}

TEST_F(SoundKitTest, TwoPartLockWrapsAtTheEnd)
{
    Start();
    Sound* sound = MakeSound(std::vector<float>(16, 0.0f));
    void *a = nullptr, *b = nullptr;
    unsigned int la = 0, lb = 0;
    // The sound is 16 floats, 64 bytes. From offset 48 only 16 bytes remain before the end, so the
    // other 16 come from the start, 48 bytes below the first part.
    ASSERT_EQ(sound->Lock(48, 32, &a, &b, &la, &lb), kOK);
    EXPECT_EQ(la, 16u);
    EXPECT_EQ(lb, 16u);
    EXPECT_EQ(static_cast<char*>(a) - static_cast<char*>(b), 48);
    EXPECT_EQ(sound->Unlock(a, b, la, lb), kOK);
    // An offset equal to the size is already outside and is refused, not wrapped to 0.
    EXPECT_EQ(sound->Lock(64, 4, &a, &b, &la, &lb), kErrInvalidParam);
}

TEST_F(SoundKitTest, RecordingFillsTheSoundFromTheFakeDriver)
{
    // Replaces the empty recorder from SetUp, and does so before Start creates the System.
    SetRecordDeviceFactory(
        []() -> RecordDevice* {
            return new FakeRecordDevice({{"Mic", 16, 8000, 48000}});
        });
    Start(441);
    CreateSoundInfo info;
    info.length = 22050 * 2;
    info.numChannels = 1;
    info.defaultFrequency = 22050;
    info.format = kFormatPCM16;
    Sound* sound = nullptr;
    // Without data or a callback this is just a buffer to record into: one second of 16-bit mono.
    ASSERT_EQ(m_System->CreateSound(nullptr, kModeUserData | kModeSoftware | kMode2D, &info, &sound), kOK);
    m_Sounds.push_back(sound);
    int count = 0;
    m_System->GetRecordNumDrivers(&count);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(m_System->RecordStart(0, sound, false), kOK);
    // Ten blocks of 441 frames are 100 ms at 44.1 kHz. The recording runs at 22050 Hz, so it
    // advances by 2205 samples.
    s_Loopback->Pump(441 * 10);
    unsigned int position = 0;
    m_System->GetRecordPosition(0, &position);
    EXPECT_EQ(position, 2205u);
    void *a = nullptr, *b = nullptr;
    unsigned int la = 0, lb = 0;
    ASSERT_EQ(sound->Lock(0, 20, &a, &b, &la, &lb), kOK);
    // A sample takes 2 bytes, so this reads sample 5. The tolerance is about three steps of 16-bit
    // resolution.
    EXPECT_NEAR(DecodeSample(static_cast<uint8_t*>(a) + 2 * 5, kFormatPCM16), 0.005f, 1e-4f);
    sound->Unlock(a, b, la, lb);
    bool recording = false;
    m_System->IsRecording(0, &recording);
    EXPECT_TRUE(recording);
    // Another second adds 22050 samples to the 2205 already there, which runs past the end of the
    // 22050-sample sound.
    s_Loopback->Pump(441 * 100);
    m_System->IsRecording(0, &recording);
    EXPECT_FALSE(recording) << "a recording without loop stops at the sound's end";
}
} // namespace
