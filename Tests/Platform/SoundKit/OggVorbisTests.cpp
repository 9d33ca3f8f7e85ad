/*
 * Encodes sine waves to Ogg Vorbis in memory and hands the bytes to System::CreateSound, so the
 * tests need no sound files on disk. One test compares the format, length and level of the decoded
 * samples with what was encoded; the other feeds in damaged bytes and checks the error and the
 * returned pointer. The fixture starts a System on a loopback output, but nothing is played: the
 * samples are read through Lock. A sound that Create returns belongs to the test, which releases
 * it before TearDown releases the System.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <vorbis/vorbisenc.h>

#include "Platform/SoundKit/LoopbackOutput.h"
#include "Platform/SoundKit/RecordDevice.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/System.h"

using namespace SoundKit;

namespace
{
// The page only points into memory held by the stream, which a later libogg call may reuse, so
// header and body are copied out at once.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// An Ogg Vorbis file of a sine at `hertz`, amplitude 0.5, made with the reference encoder.
std::vector<uint8_t> EncodeSine(int channels, int rate, int frames, double hertz)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // An empty result tells the caller that the encoder refused the channel count, rate or
    // quality. Both tests check the size before they go on.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0)
        return out;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // Vorbis requires its three header packets first and in this order: identification, comments,
    // codebooks.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces out pages that are not full yet, so that the audio packets begin on a page
    // of their own, as the Ogg mapping of Vorbis demands.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);
    // The buffer belongs to the encoder and holds one array per channel, not interleaved samples.
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            buffer[c][i] = float(0.5 * std::sin(2.0 * M_PI * hertz * i / rate));
    vorbis_analysis_wrote(&dsp, frames);
    // Writing zero frames marks the end of the stream. It lets the encoder drain its last blocks
    // and record the true length, so the decoder returns exactly `frames` and no padding.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1)
    {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet))
        {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page))
                AppendPage(out, page);
        }
    }
    // Writes out the packets that did not fill a page.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);
    // Taken down in the reverse order of the set-up; the info goes last because the encoder state
    // refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

OutputDevice* MakeLoopback()
{
    return new LoopbackOutput({{"Fake stereo", kCapsOutputFormatPCM16, kSpeakerStereo, 0}});
}

RecordDevice* MakeNoRecorder()
{
    return new FakeRecordDevice({});
}

class OggVorbisTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        SetOutputFactory(&MakeLoopback);
        SetRecordDeviceFactory(&MakeNoRecorder);
        ASSERT_EQ(System::Create(&m_System), kOK);
        ASSERT_EQ(m_System->Init(100, 0, PlatformRecord()), kOK);
    }
    void TearDown() override
    {
        if (m_System)
            m_System->Release();
        SetOutputFactory(nullptr);
        SetRecordDeviceFactory(nullptr);
    }
    // Passes only the size in bytes. Channel count, rate and format have to come from the Ogg
    // headers.
    Result Create(const std::vector<uint8_t>& bytes, Sound** sound, uint32_t mode = kModeMemory)
    {
        CreateSoundInfo info;
        info.length = unsigned(bytes.size());
        return m_System->CreateSound(reinterpret_cast<const char*>(bytes.data()), mode, &info, sound);
    }
    System* m_System = nullptr;
};

TEST_F(OggVorbisTest, AnOggFileDecodesToItsSamples)
{
    const int rate = 22050, frames = 11025;
    std::vector<uint8_t> ogg = EncodeSine(2, rate, frames, 440.0);
    ASSERT_FALSE(ogg.empty());
    // Both modes must report the same format and give access to 16-bit samples through Lock.
    for (uint32_t mode : {uint32_t(kModeMemory), uint32_t(kModeMemory | kModeCompressedSample)})
    {
        Sound* sound = nullptr;
        ASSERT_EQ(Create(ogg, &sound, mode), kOK);
        int type = 0, format = 0, channels = 0, bits = 0;
        sound->GetFormat(&type, &format, &channels, &bits);
        EXPECT_EQ(type, kSoundTypeOggVorbis);
        EXPECT_EQ(format, kFormatPCM16);
        EXPECT_EQ(channels, 2);
        float frequency = 0.0f;
        sound->GetDefaults(&frequency, nullptr);
        EXPECT_EQ(frequency, float(rate));
        unsigned int length = 0;
        sound->GetLength(&length, kTimeUnitPCM);
        EXPECT_EQ(length, unsigned(frames));
        // The sine comes back at its level: RMS 0.5 / sqrt(2).
        void *part1 = nullptr, *part2 = nullptr;
        unsigned int length1 = 0, length2 = 0;
        // Two channels of 16 bits make 4 bytes a frame, so this locks 11025 * 4 = 44100 bytes.
        // Starting at 0, the range does not wrap and lies wholly in the first part.
        ASSERT_EQ(sound->Lock(0, length * 4, &part1, &part2, &length1, &length2), kOK);
        const int16_t* samples = static_cast<const int16_t*>(part1);
        double sum = 0.0;
        // length1 counts bytes, so half of it is the number of samples. Both channels carry the
        // same sine, so they can be summed together without changing the RMS.
        for (unsigned int i = 0; i < length1 / 2; ++i)
            sum += (samples[i] / 32768.0) * (samples[i] / 32768.0);
        sound->Unlock(part1, part2, length1, length2);
        EXPECT_NEAR(std::sqrt(sum / (length1 / 2)), 0.5 / std::sqrt(2.0), 0.03);
        sound->Release();
    }
}

TEST_F(OggVorbisTest, BrokenOggBytesMakeNoSound)
{
    std::vector<uint8_t> ogg = EncodeSine(1, 22050, 4000, 220.0);
    ASSERT_GT(ogg.size(), 200u);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        Result expected;
    };
    // Sixty bytes cover the first page, 28 bytes of page header and the 30-byte identification
    // packet, and two bytes of the next. The comment and codebook headers are cut off.
    std::vector<uint8_t> headerOnly(ogg.begin(), ogg.begin() + 60);
    std::vector<uint8_t> noVorbis = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    const Case cases[] = {
        {"a cut-off header", headerOnly, kErrFormat},
        {"an Ogg page that holds no Vorbis", noVorbis, kErrFormat},
    };
    for (const Case& c : cases)
    {
        // The pointer starts out non-null to prove that a failed creation sets it to null and does
        // not just leave it alone.
        Sound* sound = reinterpret_cast<Sound*>(1);
        EXPECT_EQ(Create(c.bytes, &sound), c.expected) << c.name;
        EXPECT_EQ(sound, nullptr) << c.name;
    }
    // Noise over the audio pages: the file is refused or plays what decodes, and nothing crashes.
    std::vector<uint8_t> scrambled = ogg;
    for (size_t i = scrambled.size() / 2; i < scrambled.size(); i += 7)
        scrambled[i] ^= 0x5a;
    Sound* sound = nullptr;
    Result result = Create(scrambled, &sound);
    EXPECT_TRUE(result == kOK || result == kErrFileBad || result == kErrFormat) << result;
    // Whatever the result, the pointer must be set exactly when creation succeeded.
    EXPECT_EQ(sound != nullptr, result == kOK);
    if (sound)
        sound->Release();
}
} // namespace
