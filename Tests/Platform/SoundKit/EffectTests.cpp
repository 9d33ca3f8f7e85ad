/*
 * Plays generated signals through a mixer on a loopback output and measures what comes back, to
 * check the built-in effect units and the 3D reverb. The EffectTest fixture installs the device
 * factories, starts a System and keeps the loopback that the output factory stored, so a test can
 * pump frames by hand and read them as floats. Units and reverbs are set up before a sound is
 * played, because Hear mixes its frames at once and returns the left channel. Expected values are
 * worked out from the signal itself, such as the RMS of a sine or the frame on which a delay must
 * fall.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/EffectTypes.h"
#include "Platform/SoundKit/LoopbackOutput.h"
#include "Platform/SoundKit/RecordDevice.h"
#include "Platform/SoundKit/Reverb.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/System.h"

using namespace SoundKit;

namespace
{
const double kEffectPi = 3.14159265358979323846;
const int kRate = 44100;
// Filled when the output factory runs and borrowed by the tests for Pump and TakeOutput; nothing
// here deletes it. TearDown clears it once the System is released, so a stale device is not
// reachable from the next test.
LoopbackOutput* s_EffectLoopback = nullptr;

OutputDevice* MakeEffectLoopback()
{
    s_EffectLoopback = new LoopbackOutput({{"Fake stereo", kCapsOutputFormatPCM16, kSpeakerStereo, 0}});
    return s_EffectLoopback;
}

RecordDevice* MakeNoMicrophones()
{
    return new FakeRecordDevice({});
}

// The sine starts at phase zero, so its first sample is 0. At the default amplitude of 0.5 its RMS
// is 0.5 / sqrt(2), about 0.354, which is the reference level of the filter tests.
std::vector<float> Tone(double hertz, int frames, float amplitude = 0.5f)
{
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[size_t(i)] = amplitude * float(std::sin(2.0 * kEffectPi * hertz * i / kRate));
    return samples;
}

// Covers the half-open range from begin to end. The range must not be empty, since zero divided by
// zero gives NaN, and end must not pass the size of the vector.
double Rms(const std::vector<float>& samples, size_t begin, size_t end)
{
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(end - begin));
}

// The ratio is one of amplitudes, hence the factor 20: a ratio of 0.1 gives -20 dB. Complete
// silence gives minus infinity, which still meets an upper limit on the level.
double Decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

// The kit on the loopback device at 44.1 kHz, stereo, 256-frame blocks.
class EffectTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The factories go in first so that the System builds its devices from them, and the block
        // size has to be set before Init, after which it can no longer be changed.
        SetOutputFactory(&MakeEffectLoopback);
        SetRecordDeviceFactory(&MakeNoMicrophones);
        ASSERT_EQ(System::Create(&m_System), kOK);
        ASSERT_EQ(m_System->SetDSPBufferSize(256, 4), kOK);
        ASSERT_EQ(m_System->Init(100, 0, PlatformRecord()), kOK);
        ASSERT_EQ(m_System->GetMasterChannelGroup(&m_Master), kOK);
    }
    void TearDown() override
    {
        // Sounds are released while the System that made them still exists. Resetting the
        // factories afterwards keeps later tests from inheriting these devices.
        for (Sound* sound : m_Sounds)
            sound->Release();
        m_System->Release();
        SetOutputFactory(nullptr);
        SetRecordDeviceFactory(nullptr);
        s_EffectLoopback = nullptr;
    }
    Sound* MakeSound(const std::vector<float>& samples, uint32_t dimension = kMode2D)
    {
        CreateSoundInfo info;
        // The length counts bytes, so 2048 mono floats give 8192. Raw data has no header to read,
        // which is why channel count, rate and format must all be given here.
        info.length = unsigned(samples.size() * sizeof(float));
        info.numChannels = 1;
        info.defaultFrequency = kRate;
        info.format = kFormatPCMFloat;
        Sound* sound = nullptr;
        EXPECT_EQ(m_System->CreateSound(reinterpret_cast<const char*>(samples.data()),
                                        kModeMemory | kModeRaw | kModeSoftware | dimension, &info, &sound),
                  kOK);
        m_Sounds.push_back(sound);
        return sound;
    }
    // Puts the unit on the master group, so it works on the whole mix and not on a single channel.
    // Further calls stack more units on the same group.
    DSP* AddEffect(int type)
    {
        DSP* dsp = nullptr;
        EXPECT_EQ(m_System->CreateDSPByType(type, &dsp), kOK);
        EXPECT_EQ(m_Master->AddDSP(dsp), kOK);
        return dsp;
    }
    // The left channel of `frames` mixed frames while `samples` plays once.
    std::vector<float> Hear(const std::vector<float>& samples, int frames, uint32_t dimension = kMode2D)
    {
        Channel channel;
        EXPECT_EQ(m_System->PlaySound(MakeSound(samples, dimension), nullptr, false, &channel), kOK);
        // Mixes exactly the frames asked for. When that is more than the sound holds, the rest of
        // the output carries whatever the effects still ring with.
        s_EffectLoopback->Pump(frames);
        // The device delivers stereo interleaved, so the even indices are the left channel.
        std::vector<float> interleaved = s_EffectLoopback->TakeOutput(), left;
        for (size_t i = 0; i < interleaved.size(); i += 2)
            left.push_back(interleaved[i]);
        return left;
    }

    System* m_System = nullptr;
    ChannelGroup* m_Master = nullptr;
    std::vector<Sound*> m_Sounds;
};

// One row of the filter test. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct FilterCase
{
    const char* name;
    int type;
    float cutoff;
    double toneHertz;
};

class FilterAttenuationTest : public EffectTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(FilterAttenuationTest, AToneADecadeIntoTheStopBandLosesAtLeast20Decibels)
{
    const FilterCase& c = GetParam();
    DSP* filter = AddEffect(c.type);
    ASSERT_EQ(filter->SetParameter(kFilterCutoff, c.cutoff), kOK);
    const int frames = 8192;
    std::vector<float> heard = Hear(Tone(c.toneHertz, frames), frames);
    ASSERT_EQ(heard.size(), size_t(frames));
    // Past the filter's settling time, against the tone's own level.
    const double loss = Decibels(Rms(heard, 2048, size_t(frames)) / (0.5 / std::sqrt(2.0)));
    // At -20 dB no more than a tenth of the amplitude is left: an RMS of about 0.035 out of 0.354.
    EXPECT_LE(loss, -20.0);
    filter->Release();
}

// Each tone lies a factor of ten from the 1 kHz cutoff on the side the filter must block: above it
// for the low pass, below it for the high pass.
INSTANTIATE_TEST_SUITE_P(Filters, FilterAttenuationTest,
                         ::testing::Values(FilterCase{"LowPassAt1kHzOn10kHz", kDSPTypeLowPass, 1000.0f, 10000.0},
                                           FilterCase{"HighPassAt1kHzOn100Hz", kDSPTypeHighPass, 1000.0f, 100.0}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST_F(EffectTest, FiltersPassTheirPassBand)
{
    DSP* filter = AddEffect(kDSPTypeLowPass);
    filter->SetParameter(kFilterCutoff, 5000.0f);
    std::vector<float> heard = Hear(Tone(200.0, 8192), 8192);
    // Half a decibel either way allows a gain between about 0.94 and 1.06 for a tone far below the
    // cutoff.
    EXPECT_NEAR(Decibels(Rms(heard, 2048, heard.size()) / (0.5 / std::sqrt(2.0))), 0.0, 0.5);
}

TEST_F(EffectTest, EchoOf100MillisecondsRepeatsAfter4410Frames)
{
    DSP* echo = AddEffect(kDSPTypeEcho);
    ASSERT_EQ(echo->SetParameter(kEchoDelay, 100.0f), kOK);
    ASSERT_EQ(echo->SetParameter(kEchoDecayRatio, 0.5f), kOK);
    // A sound of one frame turns each repeat into a single sample. With 0.1 s * 44100 = 4410
    // frames of delay, the repeats fall on frames 4410 and 8820.
    std::vector<float> impulse(1, 1.0f);
    std::vector<float> heard = Hear(impulse, 10240);
    ASSERT_GE(heard.size(), 8821u);
    EXPECT_FLOAT_EQ(heard[0], 1.0f) << "dry";
    size_t firstRepeat = 0;
    // The search skips the dry sample at frame 0. If nothing exceeds the threshold, firstRepeat
    // stays 0 and the comparison below fails.
    for (size_t i = 1; i < heard.size() && !firstRepeat; ++i)
        if (std::fabs(heard[i]) > 1e-3f)
            firstRepeat = i;
    EXPECT_EQ(firstRepeat, 4410u);
    EXPECT_FLOAT_EQ(heard[4410], 1.0f) << "wet mix 1";
    EXPECT_FLOAT_EQ(heard[8820], 0.5f) << "the second repeat carries the decay ratio";
}

// A setter accepts NaN or infinity and GetParameter hands the NaN back unchanged, yet the mix must
// stay finite. All six units sit on the master group together, so a single one that lets a bad
// value through spoils the output.
TEST_F(EffectTest, NonFiniteParametersAreKeptButNeverReachTheMix)
{
    const int types[] = {kDSPTypeLowPass,    kDSPTypeHighPass, kDSPTypeEcho,
                         kDSPTypeDistortion, kDSPTypeChorus,   kDSPTypeSFXReverb};
    std::vector<DSP*> units;
    for (int type : types)
    {
        DSP* dsp = AddEffect(type);
        ASSERT_EQ(dsp->SetParameter(0, NAN), kOK);
        // Distortion has only parameter 0, so index 1 would be refused.
        if (type != kDSPTypeDistortion)
        {
            ASSERT_EQ(dsp->SetParameter(1, INFINITY), kOK);
        }
        float stored = 0.0f;
        ASSERT_EQ(dsp->GetParameter(0, &stored), kOK);
        EXPECT_TRUE(std::isnan(stored)) << "type " << type;
        units.push_back(dsp);
    }
    std::vector<float> heard = Hear(Tone(440.0, 4096), 4096);
    bool anySound = false;
    for (float sample : heard)
    {
        ASSERT_TRUE(std::isfinite(sample));
        // Guards against passing on silence, which is finite too.
        anySound = anySound || sample != 0.0f;
    }
    EXPECT_TRUE(anySound);
    for (DSP* dsp : units)
        dsp->Release();
}

TEST_F(EffectTest, UnitsRefuseIndicesBeyondTheirParametersAndReadDefaults)
{
    // `count` is the number of parameters, so count - 1 is the last index accepted and count the
    // first one refused. `fallback` is what the parameter at `index` reads before anything has set
    // it.
    struct Expected
    {
        int type, count, index;
        float fallback;
    } table[] = {
        {kDSPTypeLowPass, 2, kFilterCutoff, 5000.0f}, {kDSPTypeHighPass, 2, kFilterResonance, 1.0f},
        {kDSPTypeEcho, 5, kEchoDelay, 500.0f},        {kDSPTypeDistortion, 1, kDistortionLevel, 0.5f},
        {kDSPTypeChorus, 8, kChorusFeedback, 0.0f},   {kDSPTypeSFXReverb, 14, kSFXReverbRoom, -10000.0f},
    };
    for (const Expected& e : table)
    {
        DSP* dsp = nullptr;
        ASSERT_EQ(m_System->CreateDSPByType(e.type, &dsp), kOK);
        float value = 0.0f;
        EXPECT_EQ(dsp->GetParameter(e.index, &value), kOK);
        EXPECT_EQ(value, e.fallback) << "type " << e.type;
        EXPECT_EQ(dsp->SetParameter(e.count - 1, 0.0f), kOK);
        EXPECT_NE(dsp->SetParameter(e.count, 0.0f), kOK) << "type " << e.type;
        dsp->Release();
    }
}

TEST_F(EffectTest, DistortionStaysWithinFullScaleAndChorusDelaysTheWet)
{
    DSP* distortion = AddEffect(kDSPTypeDistortion);
    distortion->SetParameter(kDistortionLevel, 1.0f);
    std::vector<float> heard = Hear(Tone(440.0, 4096, 1.0f), 4096);
    double peak = 0.0;
    for (float sample : heard)
        peak = std::max(peak, double(std::fabs(sample)));
    EXPECT_LE(peak, 1.0);
    // A full-scale sine has an RMS of about 0.707, so the limit is about 0.636. It catches a unit
    // that keeps within range merely by turning the signal down.
    EXPECT_GT(Rms(heard, 0, heard.size()), 0.9 * Rms(Tone(440.0, 4096, 1.0f), 0, 4096)) << "a squared wave is louder";
    // Released before the second half so that the impulse meets the chorus alone.
    distortion->Release();

    DSP* chorus = AddEffect(kDSPTypeChorus);
    chorus->SetParameter(kChorusDepth, 0.0f);
    heard = Hear(std::vector<float>(1, 1.0f), 4096);
    // 40 ms at 44.1 kHz: the three wet taps (0.5 each) meet on one frame without modulation.
    EXPECT_FLOAT_EQ(heard[0], 0.5f);
    // 0.04 * 44100 = 1764, and 3 * 0.5 = 1.5. The loopback must hand back levels above 1 without
    // limiting them for this to hold.
    EXPECT_NEAR(heard[1764], 1.5f, 1e-4f);
}

// A short burst, then the tail's level well after the burst ended.
class ReverbTest : public EffectTest
{
  protected:
    // Makes its own reverb at the default position and releases it before returning, so calls with
    // different distances do not add up. The listener is moved along x before Hear, which mixes
    // straight away.
    double TailAt(float listenerDistance)
    {
        Reverb* reverb = nullptr;
        EXPECT_EQ(m_System->CreateReverb(&reverb), kOK);
        ReverbProperties hall;
        hall.environment = 5;
        hall.room = -1000;
        hall.roomHF = -300;
        hall.decayTime = 2.31f;
        hall.decayHFRatio = 0.64f;
        hall.reflections = -711;
        hall.reflectionsDelay = 0.012f;
        hall.reverb = 83;
        hall.reverbDelay = 0.017f;
        hall.diffusion = 100.0f;
        hall.density = 100.0f;
        Vector3 position;
        EXPECT_EQ(reverb->Set3DAttributes(&position, 10.0f, 20.0f), kOK);
        EXPECT_EQ(reverb->SetProperties(&hall), kOK);
        EXPECT_EQ(reverb->SetActive(true), kOK);
        Vector3 listener;
        listener.x = listenerDistance;
        m_System->Set3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr);
        std::vector<float> heard = Hear(Tone(440.0, 2048), 16384);
        reverb->Release();
        // Frame 4096 is 2048 frames after the burst ended, so no dry signal is left in the
        // measured part.
        return Rms(heard, 4096, heard.size());
    }
};

TEST_F(ReverbTest, TheTailFadesBetweenTheMinimumAndTheMaximumDistance)
{
    // The distances are 10 and 20. At 0 the listener is inside the minimum and gets the full tail,
    // at 15 the gain is (20 - 15) / (20 - 10) = 0.5, and at 25 the reverb is out of reach.
    const double inside = TailAt(0.0f);
    const double between = TailAt(15.0f);
    const double outside = TailAt(25.0f);
    EXPECT_GT(inside, 1e-3);
    EXPECT_NEAR(between / inside, 0.5, 0.05);
    // Exact silence also shows that nothing remains of the two earlier tails.
    EXPECT_EQ(outside, 0.0);
}

TEST_F(ReverbTest, AChannelWithTheRoomOffFeedsNoReverb)
{
    Reverb* reverb = nullptr;
    ASSERT_EQ(m_System->CreateReverb(&reverb), kOK);
    ReverbProperties room;
    room.room = 0;
    room.reverb = 0;
    room.decayTime = 2.0f;
    reverb->SetProperties(&room);
    Vector3 position;
    reverb->Set3DAttributes(&position, 10.0f, 20.0f);
    reverb->SetActive(true);
    Channel channel;
    // Started paused, so that the reverb properties apply from the first mixed frame; a few frames
    // sent earlier would already leave a tail.
    ASSERT_EQ(m_System->PlaySound(MakeSound(Tone(440.0, 2048)), nullptr, true, &channel), kOK);
    ReverbChannelProperties off;
    off.room = -10000;
    channel.SetReverbProperties(off);
    channel.SetPaused(false);
    s_EffectLoopback->Pump(8192);
    std::vector<float> heard = s_EffectLoopback->TakeOutput();
    // The samples are still interleaved here, so 2 * 2048 is the first one after the tone's 2048
    // frames. From there on only a reverb could be heard.
    EXPECT_EQ(Rms(heard, 2 * 2048, heard.size()), 0.0);
    reverb->Release();
}

// Stands outside the fixture because SetUp would already have called Init.
TEST(SoundKitReverb, CreationBeforeInitIsRefused)
{
    SetRecordDeviceFactory(&MakeNoMicrophones);
    System* system = nullptr;
    ASSERT_EQ(System::Create(&system), kOK);
    Reverb* reverb = nullptr;
    EXPECT_EQ(system->CreateReverb(&reverb), kErrUninitialized);
    EXPECT_EQ(reverb, nullptr);
    system->Release();
    SetRecordDeviceFactory(nullptr);
}

TEST_F(EffectTest, SFXReverbKeepsTheDryLevelAndAddsATail)
{
    DSP* reverb = AddEffect(kDSPTypeSFXReverb);
    reverb->SetParameter(kSFXReverbRoom, 0.0f);
    // -10000 mB is -100 dB, a factor of 0.00001, so what is heard comes from the reverb and hardly
    // from the tone.
    reverb->SetParameter(kSFXReverbDryLevel, -10000.0f);
    std::vector<float> heard = Hear(Tone(440.0, 2048), 16384);
    EXPECT_GT(Rms(heard, 4096, heard.size()), 1e-3) << "the tail rings after the tone";
    reverb->SetParameter(kSFXReverbRoom, -10000.0f);
    reverb->SetParameter(kSFXReverbDryLevel, 0.0f);
    s_EffectLoopback->Pump(44100);
    // Throws away the second in which the old tail died. Left in the device, those frames would
    // come first in the next Hear and heard[0] would not be the impulse.
    s_EffectLoopback->TakeOutput();
    heard = Hear(std::vector<float>(1, 1.0f), 1024);
    EXPECT_NEAR(heard[0], 1.0f, 1e-3f) << "dry level 0 mB passes the signal (the last tail has died down)";
    reverb->Release();
}
} // namespace
