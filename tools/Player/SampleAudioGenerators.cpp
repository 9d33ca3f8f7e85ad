/*
 * Generates sine tones and stores them in audio clips. ReadTone checks the target and the two
 * numbers, Sine computes float samples, and either Wav or the Ogg Vorbis encoder turns them into
 * the clip's bytes. The clip is written to only after ReadTone has accepted the line.
 */
#include "tools/Player/SampleAudioGenerators.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/SoundClasses.h"
#include "tools/Player/SampleOggEncoder.h"
#include "tools/SceneBuilder/SceneBuilder.h"
#include "tools/SceneBuilder/SceneSource.h"

namespace
{
const int kToneRate = 22050;
const int kWavType = 20; // the engine's numbers for WAV and Ogg Vorbis
const int kOggVorbisType = 14;
// Bounds the memory a tone takes: 30 s are 661500 samples, or 1323000 bytes as 16-bit PCM.
const float kMaxToneSeconds = 30.0f;

// Appends the low `bytes` bytes, lowest first, as RIFF expects: 22050 (0x5622) in four bytes
// becomes 22 56 00 00.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// Copies exactly four characters without a terminator, so a tag has to be at least that long.
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

std::vector<float> Sine(float hertz, float seconds)
{
    // A fraction of a sample is cut off: 0.5 s gives 11025 samples.
    std::vector<float> samples(size_t(seconds * kToneRate));
    // The phase is computed from the index each time, so rounding errors do not add up over a long
    // tone.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(0.3 * std::sin(2.0 * 3.14159265358979323846 * hertz * double(i) / kToneRate));
    return samples;
}

std::vector<uint8_t> Wav(const std::vector<float>& samples)
{
    const uint32_t frames = uint32_t(samples.size());
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus two
    // bytes a sample.
    Put(out, 36 + frames * 2, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, kToneRate, 4);
    // Bytes a second (44100), followed by bytes a frame and bits a sample; the three must agree
    // with each other.
    Put(out, kToneRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    PutTag(out, "data");
    Put(out, frames * 2, 4);
    // Samples must lie in [-1, 1] to fit. The casts keep the two's complement bits: -0.3 becomes
    // -9830, stored as 9A D9.
    for (float sample : samples)
        Put(out, uint16_t(int16_t(sample * 32767.0f)), 2);
    return out;
}

// The frequency (Hz) and length (s) of a "make tone" or "make oggloop" line.
bool ReadTone(Object& object, const SceneSourceField& make, float numbers[2], std::string& error)
{
    // This check is what allows the static_cast in both generators.
    if (!dynamic_cast<AudioClip*>(&object))
    {
        error = std::string("makes an AudioClip, not a ") + object.GetClassName();
        return false;
    }
    if (make.values.size() != 2)
    {
        error = "needs a frequency (Hz) and a length (s)";
        return false;
    }
    for (int i = 0; i < 2; ++i)
    {
        char* end = nullptr;
        numbers[i] = std::strtof(make.values[size_t(i)].c_str(), &end);
        // Written as a negated comparison so that NaN is refused too.
        if (make.quoted[size_t(i)] || end == make.values[size_t(i)].c_str() || *end || !(numbers[i] > 0.0f))
        {
            error = "'" + make.values[size_t(i)] + "' is not a positive number";
            return false;
        }
    }
    // Half the sample rate is the highest frequency the samples can carry. 11025 Hz itself is
    // refused, while exactly 30 s is accepted.
    if (numbers[1] > kMaxToneSeconds || numbers[0] >= kToneRate / 2)
    {
        error = "a tone stays below 11025 Hz and 30 s";
        return false;
    }
    return true;
}

bool MakeTone(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    float numbers[2] = {0.0f, 0.0f};
    if (!ReadTone(object, make, numbers, error))
        return false;
    AudioClip* clip = static_cast<AudioClip*>(&object);
    clip->m_AudioData = Wav(Sine(numbers[0], numbers[1]));
    clip->m_Type = kWavType;
    clip->m_3D = true;
    return true;
}

// A tone compressed as Ogg Vorbis and kept compressed, decoded as it plays; a whole number of
// periods makes it loop without a click.
bool MakeOggLoop(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    float numbers[2] = {0.0f, 0.0f};
    if (!ReadTone(object, make, numbers, error))
        return false;
    // 440 Hz for 1.001 s is 440.44 periods, rounded to 440, so the clip lasts 1 s. The minimum of
    // one period keeps very short requests from becoming empty.
    const float periods = std::max(1.0f, std::round(numbers[0] * numbers[1]));
    AudioClip* clip = static_cast<AudioClip*>(&object);
    clip->m_AudioData = EncodeOggVorbis(Sine(numbers[0], periods / numbers[0]), kToneRate);
    // An empty result is how the encoder reports failure.
    if (clip->m_AudioData.empty())
    {
        error = "the Ogg Vorbis encoder refused the tone";
        return false;
    }
    clip->m_Type = kOggVorbisType;
    clip->m_Stream = AudioClip::kCompressedInMemory;
    clip->m_3D = true;
    return true;
}
} // namespace

void AddSampleAudioGenerators(SceneBuilder& builder)
{
    builder.AddGenerator("tone", &MakeTone);
    builder.AddGenerator("oggloop", &MakeOggLoop);
}

void RegisterSampleAudioClasses()
{
    RegisterSoundClasses();
}
