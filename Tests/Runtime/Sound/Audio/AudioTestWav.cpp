/*
 * Builds WAV files in memory and turns them into clips. PutHeader writes the 44 header bytes
 * through the little-endian helpers, MakeWavBytes and MakeWav16 append the samples behind them,
 * and MakeWavClip loads the result into a clip from NewClip.
 */
#include "AudioTestWav.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Sound/Audio/AudioClip.h"

namespace
{
void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    // Lowest byte first, as RIFF needs: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}
} // namespace

void PutHeader(std::vector<uint8_t>& out, uint32_t dataBytes, int frequency, int channels, int bytesPerSample)
{
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and this field itself: 44 header bytes less 8 is 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, uint16_t(channels));
    Put32(out, uint32_t(frequency));
    // Bytes per second, then bytes per frame: 16-bit mono at 44100 Hz gives 88200 and 2.
    Put32(out, uint32_t(frequency * channels * bytesPerSample));
    Put16(out, uint16_t(channels * bytesPerSample));
    Put16(out, uint16_t(8 * bytesPerSample));
    PutTag(out, "data");
    Put32(out, dataBytes);
}

std::vector<uint8_t> MakeWavBytes(const std::vector<uint8_t>& data, int frequency, int bytesPerSample)
{
    std::vector<uint8_t> out;
    PutHeader(out, uint32_t(data.size()), frequency, 1, bytesPerSample);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<uint8_t> MakeWav16(const std::vector<float>& samples, int frequency, int channels)
{
    std::vector<uint8_t> out;
    PutHeader(out, uint32_t(samples.size() * 2), frequency, channels, 2);
    // The upper bound stops one step below 1 because 1.0 * 32768 doesn't fit int16_t: 1.0 becomes
    // 32767, -1.0 becomes -32768.
    for (float sample : samples)
        Put16(out, uint16_t(int16_t(std::max(-1.0f, std::min(sample, 32767.0f / 32768.0f)) * 32768.0f)));
    return out;
}

AudioClip* NewClip()
{
    return static_cast<AudioClip*>(Object::Produce(ClassID::kAudioClip, 0, kMemBaseObject, kCreateObjectDefault));
}

AudioClip* MakeWavClip(const std::vector<float>& samples, int frequency, int loadType, int type, bool is3D)
{
    std::vector<uint8_t> wav = MakeWav16(samples, frequency);
    AudioClip* clip = NewClip();
    clip->SetName("tone");
    clip->SetFromMemory(wav.data(), wav.size(), is3D, loadType, type, 0);
    return clip;
}
