#include "tools/Player/SampleAudioGenerators.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/SoundClasses.h"
#include "tools/SceneBuilder/SceneBuilder.h"
#include "tools/SceneBuilder/SceneSource.h"

namespace
{
const int kToneRate = 22050;
const int kWavType = 20; // the engine's number for WAV
const float kMaxToneSeconds = 30.0f;

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

std::vector<uint8_t> SineWav(float hertz, float seconds)
{
    const uint32_t frames = uint32_t(seconds * kToneRate);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put(out, 36 + frames * 2, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, kToneRate, 4);
    Put(out, kToneRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    PutTag(out, "data");
    Put(out, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i)
    {
        const double value = 0.3 * std::sin(2.0 * 3.14159265358979323846 * hertz * double(i) / kToneRate);
        Put(out, uint16_t(int16_t(value * 32767.0)), 2);
    }
    return out;
}

bool MakeTone(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    AudioClip* clip = dynamic_cast<AudioClip*>(&object);
    if (!clip)
    {
        error = std::string("makes an AudioClip, not a ") + object.GetClassName();
        return false;
    }
    float numbers[2] = {0.0f, 0.0f};
    if (make.values.size() != 2)
    {
        error = "needs a frequency (Hz) and a length (s)";
        return false;
    }
    for (int i = 0; i < 2; ++i)
    {
        char* end = nullptr;
        numbers[i] = std::strtof(make.values[size_t(i)].c_str(), &end);
        if (make.quoted[size_t(i)] || end == make.values[size_t(i)].c_str() || *end || !(numbers[i] > 0.0f))
        {
            error = "'" + make.values[size_t(i)] + "' is not a positive number";
            return false;
        }
    }
    if (numbers[1] > kMaxToneSeconds || numbers[0] >= kToneRate / 2)
    {
        error = "a tone stays below 11025 Hz and 30 s";
        return false;
    }
    clip->m_AudioData = SineWav(numbers[0], numbers[1]);
    clip->m_Type = kWavType;
    clip->m_3D = true;
    return true;
}
} // namespace

void AddSampleAudioGenerators(SceneBuilder& builder)
{
    builder.AddGenerator("tone", &MakeTone);
}

void RegisterSampleAudioClasses()
{
    RegisterSoundClasses();
}
