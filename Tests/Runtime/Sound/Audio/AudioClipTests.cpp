/*
 * Checks audio clips made from memory: format readout, creation mode, streams, corrupt input, and
 * reading and writing samples as floats. Most tests build a small WAV in memory, load it through
 * the fixture and compare what the clip reports or hands back, with LogCapture catching the
 * messages of refused calls. A separate parameterised group runs ResolveDownloadAudioType on URLs,
 * without needing a clip. The last test restarts the kit under a stream.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "AudioTestFixture.h"
#include "AudioTestWav.h"
#include "Platform/SoundKit/SoundKitTypes.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioClipType.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Wakes the audio manager before each test, so that clips have a running kit to create their
// sounds in.
class AudioClipTest : public AudioTestFixture
{
  protected:
    void SetUp() override
    {
        AudioTestFixture::SetUp();
        Manager().AwakeFromLoad(kDefaultAwakeFromLoad);
    }
};

TEST_F(AudioClipTest, ReadsItsFormatFromAWav)
{
    // 22050 samples at 22050 Hz last exactly one second, which is the length expected below.
    AudioClip* clip = MakeWavClip(std::vector<float>(22050, 0.5f), 22050);
    ASSERT_TRUE(clip->IsReadyToPlay());
    EXPECT_EQ(clip->GetSampleCount(), 22050u);
    EXPECT_EQ(clip->GetFrequency(), 22050);
    EXPECT_EQ(clip->GetChannelCount(), 1);
    EXPECT_EQ(clip->GetBitsPerSample(), 16);
    EXPECT_NEAR(clip->GetLength(), 1.0f, 1e-3f);
    EXPECT_TRUE(clip->GetAudioData().empty()) << "a decompressed clip frees its serialized bytes";
}

TEST_F(AudioClipTest, ARateThatRoundsPastWhatAnIntHoldsReadsAsTheLargestInt)
{
    // The kit keeps a rate as a float: 2^31 - 1 Hz becomes 2^31, which no int holds.
    const struct
    {
        int rate;
        int frequency;
    } cases[] = {{INT_MAX, INT_MAX}, {2147483000, 2147483008}, {44100, 44100}};
    // Just below 2^31 neighbouring floats are 128 apart, so 2147483000 is kept as 2147483008,
    // which still fits an int. INT_MAX rounds up to 2^31 and has to be capped on the way back.
    // 44100 is exact.
    for (const auto& c : cases)
    {
        AudioClip* clip = NewClip();
        ASSERT_TRUE(clip->InitScriptClip("fast", 64, 1, c.rate, false, false)) << c.rate;
        EXPECT_EQ(clip->GetFrequency(), c.frequency) << c.rate;
    }
}

TEST_F(AudioClipTest, LoadTypeAndAudioTypePickTheCreationMode)
{
    // All three clips hold WAV bytes; only the load type and the type number differ. With the same
    // load type, 20 gives a compressed sample and 14 gives a stream.
    AudioClip* compressed = MakeWavClip(std::vector<float>(100, 0.1f), 22050, AudioClip::kCompressedInMemory, 20);
    EXPECT_TRUE(compressed->GetCreationMode() & SoundKit::kModeCompressedSample);
    EXPECT_FALSE(compressed->IsStream());

    AudioClip* stream = MakeWavClip(std::vector<float>(100, 0.1f), 22050, AudioClip::kCompressedInMemory, 14);
    EXPECT_TRUE(stream->IsStream());
    EXPECT_FALSE(stream->GetAudioData().empty()) << "a stream keeps its bytes for further instances";
    EXPECT_FALSE(stream->GetCreationMode() & SoundKit::kModeAccurateTime);
    // Accurate time is set for a stream of type 13 but not for one of type 14.
    EXPECT_TRUE(MakeWavClip(std::vector<float>(100, 0.1f), 22050, AudioClip::kStreamed, 13)->GetCreationMode() &
                SoundKit::kModeAccurateTime);
}

TEST_F(AudioClipTest, AStreamPlayedTwiceAtOnceGetsTwoSounds)
{
    // 44100 samples at 22050 Hz last two seconds, and no output is pumped in between, so the first
    // channel is still in use when the second is asked for.
    AudioClip* stream = MakeWavClip(std::vector<float>(44100, 0.1f), 22050, AudioClip::kCompressedInMemory, 14);
    SoundKit::Channel first = stream->CreateChannel(nullptr);
    first.SetPaused(false);
    SoundKit::Channel second = stream->CreateChannel(nullptr);
    EXPECT_FALSE(first.IsNull());
    EXPECT_FALSE(second.IsNull());
    EXPECT_EQ(stream->GetStreamInstanceCount(), 2u);
}

TEST_F(AudioClipTest, CorruptBytesGiveNoSoundAndSaySo)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        int type;
    };
    // The first three start with the readable signature of their format, so recognising the
    // signature must not be enough: the failure has to come from the content after it.
    const Case cases[] = {
        {"WAV", {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E', 9, 9}, 20},
        {"Ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 7, 7, 7, 7, 7, 7, 1, 0, 0, 0, 5, 5}, 14},
        {"MP3", {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 3, 0xff, 0xfb, 1, 2, 3}, 13},
        {"tracker", std::vector<uint8_t>(1084, 0x41), 12},
    };
    for (const Case& c : cases)
    {
        AudioClip* clip = NewClip();
        clip->SetName(c.name);
        // A fresh capture for each case, so the message has to come from this clip and not from an
        // earlier one.
        LogCapture log;
        EXPECT_FALSE(
            clip->SetFromMemory(c.bytes.data(), c.bytes.size(), false, AudioClip::kDecompressOnLoad, c.type, 0))
            << c.name;
        EXPECT_FALSE(clip->IsReadyToPlay()) << c.name;
        EXPECT_TRUE(clip->CreateChannel(nullptr).IsNull()) << c.name;
        EXPECT_NE(Manager().GetLastErrorCode(), 0) << c.name;
        EXPECT_TRUE(log.Contains(std::string("The audio clip '") + c.name + "' could not be loaded")) << c.name;
    }
}

TEST_F(AudioClipTest, SetDataRefusesAnOffsetAtTheEnd)
{
    AudioClip* clip = MakeWavClip(std::vector<float>(1000, 0.0f), 22050);
    std::vector<float> data(10, 0.5f);
    LogCapture log;
    // Offsets 0 to 999 are valid for 1000 samples; 1000 is the first one refused.
    EXPECT_FALSE(clip->SetData(data.data(), 10, 1000));
    EXPECT_TRUE(log.Contains("AudioClip.SetData failed; invalid offsetSamples"));
}

TEST_F(AudioClipTest, SetDataPastTheEndWritesWhatFitsAndReportsTheRest)
{
    AudioClip* clip = MakeWavClip(std::vector<float>(1000, 0.0f), 22050);
    std::vector<float> data(100, 0.5f);
    LogCapture log;
    // Offset 990 leaves room for 10 of the 100 samples, so 90 are discarded. The call still counts
    // as a success.
    ASSERT_TRUE(clip->SetData(data.data(), 100, 990));
    EXPECT_TRUE(log.Contains("90 sample(s) discarded")) << log.All();
    // The fill of -2 lies outside the sample range, so an entry that GetData left alone would
    // stand out. Reading starts at 980: entries 0 to 9 are old silence and entries 10 to 19 are
    // the samples written from 990 on.
    std::vector<float> back(20, -2.0f);
    ASSERT_TRUE(clip->GetData(back.data(), 20, 980));
    EXPECT_FLOAT_EQ(back[9], 0.0f);
    EXPECT_NEAR(back[10], 0.5f, 1e-4f);
    EXPECT_NEAR(back[19], 0.5f, 1e-4f);
}

TEST_F(AudioClipTest, SetDataSaturatesInsteadOfWrapping)
{
    AudioClip* clip = MakeWavClip(std::vector<float>(4, 0.0f), 22050);
    // At 16 bits 1.0 scales to 32768, one more than the largest sample, so it is stored as 32767
    // and reads back as 32767 / 32768. -1.0 fits exactly as -32768, and -7.0 is held there.
    const float loud[] = {1.0f, 2.0f, -1.0f, -7.0f};
    ASSERT_TRUE(clip->SetData(loud, 4, 0));
    float back[4] = {};
    ASSERT_TRUE(clip->GetData(back, 4, 0));
    EXPECT_NEAR(back[0], 32767.0f / 32768.0f, 1e-6f) << "1.0 must not wrap to -1";
    EXPECT_NEAR(back[1], 32767.0f / 32768.0f, 1e-6f);
    EXPECT_FLOAT_EQ(back[2], -1.0f);
    EXPECT_FLOAT_EQ(back[3], -1.0f);
}

TEST_F(AudioClipTest, EightBitDataReadsAndWritesAsTheMixerPlaysIt)
{
    // A WAV's 8-bit samples are unsigned, 128 being silence; scripts see and write them as -1..1.
    std::vector<uint8_t> wav = MakeWavBytes({128, 192, 0, 255}, 22050, 1);
    AudioClip* clip = NewClip();
    ASSERT_TRUE(clip->SetFromMemory(wav.data(), wav.size(), false, AudioClip::kDecompressOnLoad, 20, 0));
    float back[4] = {};
    ASSERT_TRUE(clip->GetData(back, 4, 0));
    // A byte b reads as (b - 128) / 128: 192 gives 64 / 128 = 0.5, 0 gives -1 and 255 gives 127 /
    // 128.
    EXPECT_FLOAT_EQ(back[0], 0.0f);
    EXPECT_FLOAT_EQ(back[1], 0.5f);
    EXPECT_FLOAT_EQ(back[2], -1.0f);
    EXPECT_FLOAT_EQ(back[3], 127.0f / 128.0f);
    // -0.25 becomes 128 - 32 = 96 and returns exactly. 1.0 would need 256, which a byte cannot
    // hold, so it stops at 255.
    const float written[] = {1.0f, -1.0f, -0.25f, 0.0f};
    ASSERT_TRUE(clip->SetData(written, 4, 0));
    ASSERT_TRUE(clip->GetData(back, 4, 0));
    EXPECT_FLOAT_EQ(back[0], 127.0f / 128.0f) << "1.0 saturates";
    EXPECT_FLOAT_EQ(back[1], -1.0f);
    EXPECT_FLOAT_EQ(back[2], -0.25f);
    EXPECT_FLOAT_EQ(back[3], 0.0f);
}

// The parameter is the number of bytes per sample.
class AudioClipFormatTest : public AudioClipTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(AudioClipFormatTest, SetDataSaturatesEveryIntegerWidth)
{
    const int bytes = GetParam();
    AudioClip* clip = NewClip();
    // Four samples of silence, which is 128 for unsigned 8-bit data and 0 for the wider formats.
    std::vector<uint8_t> wav =
        MakeWavBytes(std::vector<uint8_t>(size_t(4 * bytes), bytes == 1 ? 128 : 0), 22050, bytes);
    ASSERT_TRUE(clip->SetFromMemory(wav.data(), wav.size(), false, AudioClip::kDecompressOnLoad, 20, 0));
    const float loud[] = {1.0f, 2.0f, -1.0f, -7.0f};
    ASSERT_TRUE(clip->SetData(loud, 4, 0));
    float back[4] = {};
    ASSERT_TRUE(clip->GetData(back, 4, 0));
    // Full scale is 128, 32768 or 2147483648 for 1, 2 or 4 bytes. The largest sample is one step
    // below it; the division is done in double, and for 4 bytes the quotient then rounds to 1.0 as
    // a float.
    const double full = std::ldexp(1.0, 8 * bytes - 1);
    const float largest = float((full - 1.0) / full);
    EXPECT_FLOAT_EQ(back[0], largest) << "1.0 must not wrap to -1";
    EXPECT_FLOAT_EQ(back[1], largest);
    EXPECT_FLOAT_EQ(back[2], -1.0f);
    EXPECT_FLOAT_EQ(back[3], -1.0f);
}

// The generator names the cases 8Bit, 16Bit and 32Bit; GoogleTest accepts only unique names of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Widths, AudioClipFormatTest, ::testing::Values(1, 2, 4),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return std::to_string(8 * info.param) + "Bit"; });

TEST_F(AudioClipTest, GetDataOutsideTheClipReadsNothing)
{
    AudioClip* clip = MakeWavClip(std::vector<float>(10, 0.25f), 22050);
    std::vector<float> back(4, 9.0f);
    LogCapture log;
    // Offset 10 is the end of a 10-sample clip. The fill value 9 must survive, as a refused read
    // leaves the caller's buffer alone.
    EXPECT_FALSE(clip->GetData(back.data(), 4, 10));
    EXPECT_TRUE(log.Contains("AudioClip.GetData failed; invalid offsetSamples"));
    EXPECT_FLOAT_EQ(back[0], 9.0f);
}
} // namespace

namespace
{
// One URL with the arguments passed along with it. A type of 0 asks for the type to be worked out
// from the URL, and an expected 0 means the download is refused.
struct DownloadTypeCase
{
    const char* name;
    const char* url;
    int type;
    bool streamed;
    int expected;
    const char* message; // fragment of the logged reason, or null
};

class DownloadTypeTest : public ::testing::TestWithParam<DownloadTypeCase>
{
};

// A refusal must log its reason, and a resolved type must log nothing at all, which is why the
// count is checked when no message is given.
TEST_P(DownloadTypeTest, ResolvesOrRefuses)
{
    const DownloadTypeCase& c = GetParam();
    LogCapture log;
    EXPECT_EQ(ResolveDownloadAudioType(c.url, c.type, c.streamed, 0), c.expected);
    if (c.message)
        EXPECT_TRUE(log.Contains(c.message)) << log.All();
    else
        EXPECT_EQ(log.Count(), 0u) << log.All();
}

// The extension is matched without regard to case or to a query string behind it. A tracker file
// is refused only when streamed, an Ogg file even when it is not. A type that is already given is
// returned although the URL says nothing useful.
INSTANTIATE_TEST_SUITE_P(
    Urls, DownloadTypeTest,
    ::testing::Values(DownloadTypeCase{"UpperCaseMp3", "http://host/music/Theme.MP3", 0, true, 13, nullptr},
                      DownloadTypeCase{"WavWithQuery", "http://host/a.wav?v=2", 0, false, 20, nullptr},
                      DownloadTypeCase{"StreamedTracker", "http://host/song.xm", 0, true, 0,
                                       "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime"},
                      DownloadTypeCase{"DownloadedTracker", "http://host/song.xm", 0, false, 21, nullptr},
                      DownloadTypeCase{"Ogg", "http://host/loop.ogg", 0, false, 0,
                                       "Streaming of 'ogg' on this platform is not supported"},
                      DownloadTypeCase{"UnknownExtension", "http://host/noise.bin", 0, false, 0,
                                       "Unable to determine the audio type from the URL (http://host/noise.bin)"},
                      DownloadTypeCase{"TypeGiven", "http://host/noise.bin", 12, false, 12, nullptr}),
    [](const ::testing::TestParamInfo<DownloadTypeCase>& info) { return std::string(info.param.name); });
} // namespace

namespace
{
TEST_F(AudioClipTest, AStreamMakesItsSoundAgainAfterAKitRestart)
{
    AudioClip* stream = MakeWavClip(std::vector<float>(100, 0.1f), 22050, AudioClip::kCompressedInMemory, 14);
    int rate = Manager().GetOutputSampleRate();
    // Setting the rate already in use would not restart the kit, so the test picks whichever of
    // the two rates differs. The stream can build its sound anew because it keeps its serialized
    // bytes.
    Manager().SetOutputSampleRate(rate == 48000 ? 44100 : 48000);
    EXPECT_TRUE(stream->IsReadyToPlay());
    EXPECT_FALSE(stream->CreateChannel(nullptr).IsNull());
}
} // namespace
