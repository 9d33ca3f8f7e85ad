/*
 * Checks that Ogg Vorbis, MP3 and MOD data given from memory turn into 16-bit sounds with the
 * right type, length and level, and that damaged data is refused or plays only as far as it
 * decodes. The input is made on the spot: two helpers encode a sine of amplitude 0.5 and a third
 * writes a small MOD byte by byte, so the expected length and loudness can be worked out. The
 * fixture sets up a system on fake devices, creates sounds from the bytes and measures the decoded
 * samples through a lock. The last test calls the decoders directly and needs no system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include "Platform/SoundKit/CompressedAudioData.h"
#include "Platform/SoundKit/LoopbackOutput.h"
#include "Platform/SoundKit/RecordDevice.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/System.h"

using namespace SoundKit;

namespace
{
// A page arrives as two separate memory areas, header and body; the file is simply both in turn,
// page after page.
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
    // An encoder that refuses the settings gives an empty result, which the callers catch with
    // their size checks.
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
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the three header packets out even if they do not fill a page. Vorbis
    // requires the audio to begin on a fresh page, so this has to happen before the first audio
    // packet goes in.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);
    // The encoder's buffer has one array of floats per channel, not interleaved samples. Every
    // channel gets the same sine, so the level does not depend on which channel is measured.
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            buffer[c][i] = float(0.5 * std::sin(2.0 * M_PI * hertz * i / rate));
    vorbis_analysis_wrote(&dsp, frames);
    // Writing zero frames marks the end of the stream. Without it the encoder would hold back its
    // last blocks, and the final page would not carry the exact length that the decoding test
    // expects.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1)
    {
        // No packet is taken here, because the block goes through the bitrate manager and the
        // finished packets are collected from there.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet))
        {
            ogg_stream_packetin(&stream, &packet);
            // Only full pages come out at this point; the partly filled last one is written by the
            // flush after the loop.
            while (ogg_stream_pageout(&stream, &page))
                AppendPage(out, page);
        }
    }
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);
    // Torn down in the reverse order of setup. The info goes last because the encoder state refers
    // to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// An MP3 of the same sine, made with LAME.
std::vector<uint8_t> EncodeMp3(int channels, int rate, int frames, double hertz)
{
    std::vector<uint8_t> out;
    lame_t lame = lame_init();
    lame_set_num_channels(lame, channels);
    lame_set_in_samplerate(lame, rate);
    // Fixing the output rate keeps LAME from choosing a lower one by itself, which would change
    // the rate of the decoded sound.
    lame_set_out_samplerate(lame, rate);
    lame_set_quality(lame, 5);
    if (lame_init_params(lame) < 0)
    {
        lame_close(lame);
        return out;
    }
    std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        left[size_t(i)] = right[size_t(i)] = float(0.5 * std::sin(2.0 * M_PI * hertz * i / rate));
    // LAME's worst case is 1.25 times the samples plus 7200 bytes, so this is ample: 22050 frames
    // give 51300 bytes where about 34763 could be needed.
    std::vector<unsigned char> buffer(static_cast<size_t>(frames) * 2 + 7200);
    int got = lame_encode_buffer_ieee_float(lame, left.data(), right.data(), frames, buffer.data(), int(buffer.size()));
    // The return value is a byte count. Negative values are errors and zero means that nothing is
    // ready yet, so neither adds anything.
    if (got > 0)
        out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    // LAME keeps back samples until it has whole frames; the flush writes out the rest and has to
    // come before the close.
    got = lame_encode_flush(lame, buffer.data(), int(buffer.size()));
    if (got > 0)
        out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    lame_close(lame);
    return out;
}

// A four-channel MOD ("M.K."): one pattern of 64 rows whose first row starts a looped square-wave
// sample at full volume on channel 0 and speed 6 at 125 BPM, so it plays for 64 x 6 ticks of 20 ms.
std::vector<uint8_t> MakeMod()
{
    // The parts follow at fixed offsets: 20 bytes of title, 31 sample headers of 30 bytes up to
    // 950, song length, restart and 128 orders up to 1080, then the tag. The pattern therefore
    // starts at 1084 and the sample data at 2108.
    std::vector<uint8_t> mod(20, 0);
    const char* title = "norvo test";
    std::copy(title, title + std::strlen(title), mod.begin());
    // MOD counts sample lengths in words of two bytes, high byte first, so 128 words are 256
    // bytes, stored as 0 and 128. The loop length is the same, so the whole sample repeats.
    const int sampleWords = 128;
    for (int sample = 0; sample < 31; ++sample)
    {
        std::vector<uint8_t> header(30, 0);
        if (sample == 0)
        {
            header[22] = uint8_t(sampleWords >> 8);
            header[23] = uint8_t(sampleWords);
            header[25] = 64; // volume
            header[28] = uint8_t(sampleWords >> 8);
            header[29] = uint8_t(sampleWords);
        }
        else
            header[29] = 1; // an empty sample's loop length is one word
        mod.insert(mod.end(), header.begin(), header.end());
    }
    mod.push_back(1);   // song length
    mod.push_back(127); // restart
    // All orders are zero, which together with a song length of 1 plays pattern 0 a single time.
    std::vector<uint8_t> orders(128, 0);
    mod.insert(mod.end(), orders.begin(), orders.end());
    const char* tag = "M.K.";
    mod.insert(mod.end(), tag, tag + 4);
    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    // The period is split over two bytes: 428 is 0x1AC, giving 0x01 and 0xAC. The sample number is
    // split as well, its low nibble going into the upper half of the third byte, hence 0x10 for
    // sample 1. The other cells stay zero, so no effect changes the default speed and tempo.
    const int period = 428;
    pattern[0] = uint8_t(period >> 8); // sample 1: high nibble 0
    pattern[1] = uint8_t(period);
    pattern[2] = 0x10;
    mod.insert(mod.end(), pattern.begin(), pattern.end());
    // Samples are signed 8-bit values, 16 high and 16 low in turn. The 256 bytes hold eight full
    // cycles, so the loop closes without a jump.
    for (int i = 0; i < sampleWords * 2; ++i)
        mod.push_back(uint8_t(i % 32 < 16 ? 100 : -100));
    return mod;
}

OutputDevice* MakeLoopback()
{
    return new LoopbackOutput({{"Fake stereo", kCapsOutputFormatPCM16, kSpeakerStereo, 0}});
}

RecordDevice* MakeNoRecorder()
{
    return new FakeRecordDevice({});
}

class CompressedAudioTest : public ::testing::Test
{
  protected:
    // Both factories have to be in place before the system is created and initialised, so that the
    // tests run without audio hardware.
    void SetUp() override
    {
        SetOutputFactory(&MakeLoopback);
        SetRecordDeviceFactory(&MakeNoRecorder);
        ASSERT_EQ(System::Create(&m_System), kOK);
        ASSERT_EQ(m_System->Init(100, 0, PlatformRecord()), kOK);
    }
    void TearDown() override
    {
        // The system stays null when its creation fails, and TearDown runs even then.
        if (m_System)
            m_System->Release();
        SetOutputFactory(nullptr);
        SetRecordDeviceFactory(nullptr);
    }
    // Memory carries no length of its own, so the byte count has to travel in the info structure.
    Result Create(const std::vector<uint8_t>& bytes, Sound** sound, uint32_t mode = kModeMemory)
    {
        CreateSoundInfo info;
        info.length = unsigned(bytes.size());
        return m_System->CreateSound(reinterpret_cast<const char*>(bytes.data()), mode, &info, sound);
    }
    // The sound's length in seconds and the RMS of its first channel.
    static void Measure(Sound* sound, double& seconds, double& rms)
    {
        unsigned int frames = 0;
        sound->GetLength(&frames, kTimeUnitPCM);
        float frequency = 0.0f;
        sound->GetDefaults(&frequency, nullptr);
        int type = 0, format = 0, channels = 0, bits = 0;
        sound->GetFormat(&type, &format, &channels, &bits);
        seconds = frequency > 0.0f ? frames / double(frequency) : 0.0;
        void *part1 = nullptr, *part2 = nullptr;
        unsigned int length1 = 0, length2 = 0;
        rms = 0.0;
        if (format != kFormatPCM16 || channels < 1 ||
            sound->Lock(0, frames * unsigned(channels) * 2, &part1, &part2, &length1, &length2) != kOK)
            return;
        const int16_t* samples = static_cast<const int16_t*>(part1);
        double sum = 0.0;
        // From bytes to frames: two bytes per sample, then divided by the channels. The loop steps
        // by the channel count and so picks the first channel out of the interleaved data.
        size_t count = length1 / 2 / size_t(channels);
        for (size_t i = 0; i < count; ++i)
            sum += (samples[i * size_t(channels)] / 32768.0) * (samples[i * size_t(channels)] / 32768.0);
        sound->Unlock(part1, part2, length1, length2);
        rms = count ? std::sqrt(sum / double(count)) : 0.0;
    }
    System* m_System = nullptr;
};

TEST_F(CompressedAudioTest, AnOggFileDecodesToItsSamples)
{
    // Half a second at 440 Hz is 220 whole cycles, so the RMS of the source is 0.5 / sqrt(2),
    // about 0.354, with no part cycle to shift it.
    const int rate = 22050, frames = 11025;
    std::vector<uint8_t> ogg = EncodeSine(2, rate, frames, 440.0);
    ASSERT_FALSE(ogg.empty());
    // The compressed-sample mode has to give the same format, length and level as plain memory
    // mode.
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
        // The length has to match exactly: the Ogg stream records where its last block ends, so no
        // padding is left over.
        EXPECT_EQ(length, unsigned(frames));
        // The sine comes back at its level: RMS 0.5 / sqrt(2).
        void *part1 = nullptr, *part2 = nullptr;
        unsigned int length1 = 0, length2 = 0;
        // Two channels of two bytes make four bytes per frame, 44100 bytes in all. The sum runs
        // over both channels, which is allowed because they hold the same sine.
        ASSERT_EQ(sound->Lock(0, length * 4, &part1, &part2, &length1, &length2), kOK);
        const int16_t* samples = static_cast<const int16_t*>(part1);
        double sum = 0.0;
        for (unsigned int i = 0; i < length1 / 2; ++i)
            sum += (samples[i] / 32768.0) * (samples[i] / 32768.0);
        sound->Unlock(part1, part2, length1, length2);
        EXPECT_NEAR(std::sqrt(sum / (length1 / 2)), 0.5 / std::sqrt(2.0), 0.03);
        sound->Release();
    }
}

TEST_F(CompressedAudioTest, BrokenOggBytesMakeNoSound)
{
    std::vector<uint8_t> ogg = EncodeSine(1, 22050, 4000, 220.0);
    ASSERT_GT(ogg.size(), 200u);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        Result expected;
    };
    // The first Ogg page, with the identification header, takes 58 bytes, so a cut at 60 loses the
    // comment and codebook headers. The size check above keeps this range inside the file.
    std::vector<uint8_t> headerOnly(ogg.begin(), ogg.begin() + 60);
    std::vector<uint8_t> noVorbis = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    const Case cases[] = {
        {"a cut-off header", headerOnly, kErrFormat},
        {"an Ogg page that holds no Vorbis", noVorbis, kErrFormat},
    };
    for (const Case& c : cases)
    {
        // Starts as a pointer that is not null, so finding null afterwards proves that the failed
        // call reset it.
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
    // A sound comes back exactly when the result is kOK, so the pointer alone tells whether there
    // is something to release.
    EXPECT_EQ(sound != nullptr, result == kOK);
    if (sound)
        sound->Release();
}
TEST_F(CompressedAudioTest, AnMp3DecodesToItsSamples)
{
    std::vector<uint8_t> mp3 = EncodeMp3(2, 44100, 22050, 440.0);
    ASSERT_FALSE(mp3.empty());
    Sound* sound = nullptr;
    ASSERT_EQ(Create(mp3, &sound), kOK);
    int type = 0, format = 0, channels = 0, bits = 0;
    sound->GetFormat(&type, &format, &channels, &bits);
    EXPECT_EQ(type, kSoundTypeMPEG);
    EXPECT_EQ(channels, 2);
    double seconds = 0.0, rms = 0.0;
    Measure(sound, seconds, rms);
    // The encoder adds its delay and padding frames around the half second.
    EXPECT_NEAR(seconds, 0.5, 0.08);
    // The padding is nearly silent and pulls the level down: three extra frames of 1152 samples
    // beside 22050 would lower 0.354 to about 0.329, which the wider tolerance still covers.
    EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.05);
    sound->Release();
}

TEST_F(CompressedAudioTest, AModRendersOnceAtItsTempo)
{
    Sound* sound = nullptr;
    ASSERT_EQ(Create(MakeMod(), &sound), kOK);
    int type = 0, format = 0, channels = 0, bits = 0;
    sound->GetFormat(&type, &format, &channels, &bits);
    EXPECT_EQ(type, kSoundTypeTracker);
    // The four module channels are mixed down to stereo.
    EXPECT_EQ(channels, 2);
    double seconds = 0.0, rms = 0.0;
    Measure(sound, seconds, rms);
    // 64 rows of 6 ticks at 0.02 s make 7.68 s. A module that started over would be far longer.
    EXPECT_NEAR(seconds, 64 * 6 * 0.02, 0.15) << "the pattern, and the short tail the renderer lets ring out";
    EXPECT_GT(rms, 0.01) << "the looped sample sounds throughout";
    sound->Release();
}

// Bytes that begin like a compressed file but break off or turn to noise: refused, or played as far
// as they decode; never a crash.
TEST_F(CompressedAudioTest, BrokenMp3AndTrackerBytesAreRefusedOrPlayWhatDecodes)
{
    std::vector<uint8_t> mp3 = EncodeMp3(1, 22050, 4000, 220.0);
    std::vector<uint8_t> mod = MakeMod();
    ASSERT_GT(mp3.size(), 100u);
    // Three bytes are fewer than the four of an MPEG frame header, and 1084 bytes end a module
    // right where its pattern should begin.
    std::vector<std::vector<uint8_t>> inputs = {
        std::vector<uint8_t>(mp3.begin(), mp3.begin() + 3),
        std::vector<uint8_t>{0xff, 0xfb, 0x00, 0x00, 0x13, 0x37},
        std::vector<uint8_t>(mod.begin(), mod.begin() + 1084),
    };
    std::vector<uint8_t> noisyMp3 = mp3, noisyMod = mod;
    for (size_t i = 40; i < noisyMp3.size(); i += 5)
        noisyMp3[i] ^= 0xa5;
    // Starting at 950 spares the title and the sample headers. The damage runs through the orders,
    // the pattern and the samples, and also hits the tag, since 950 + 44 * 3 = 1082 lies inside
    // it.
    for (size_t i = 950; i < noisyMod.size(); i += 3)
        noisyMod[i] ^= 0xa5;
    inputs.push_back(noisyMp3);
    inputs.push_back(noisyMod);
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        Sound* sound = nullptr;
        Result result = Create(inputs[i], &sound);
        EXPECT_TRUE(result == kOK || result == kErrFormat || result == kErrFileBad) << i << ": " << result;
        // Whatever the decoder makes of the bytes, an error must not leave a sound behind, and a
        // success must not come without one.
        EXPECT_EQ(sound != nullptr, result == kOK) << i;
        if (sound)
            sound->Release();
    }
}

// Each decoder given no bytes at all (a vector without storage) refuses them and decodes nothing: the
// readers behind them copy from that null buffer only what is there.
TEST(CompressedAudioDecoders, NoBytesAreRefusedByEveryDecoder)
{
    // The decoders share one signature, so a single loop covers them: the file's bytes go in, the
    // layout and the samples come out.
    typedef Result (*Decoder)(const std::vector<uint8_t>&, WavData&, std::vector<uint8_t>&);
    const struct
    {
        const char* name;
        Decoder decode;
    } decoders[] = {{"Ogg Vorbis", &DecodeOggVorbis}, {"MPEG", &DecodeMpeg}, {"tracker", &DecodeTracker}};
    const std::vector<uint8_t> none;
    for (const auto& decoder : decoders)
    {
        WavData layout;
        // Begins with four bytes, so an empty buffer afterwards shows that the decoder cleared it
        // and did not merely leave it alone.
        std::vector<uint8_t> pcm(4, 0);
        const Result result = decoder.decode(none, layout, pcm);
        EXPECT_TRUE(result == kErrFormat || result == kErrFileBad) << decoder.name << ": " << result;
        EXPECT_TRUE(pcm.empty()) << decoder.name;
    }
}
} // namespace
