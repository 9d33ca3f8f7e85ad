// AudioClip::GetData / SetData: sample frames between script floats and the kit sound's bytes.
#include <cmath>
#include <cstring>

#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/SoundKitErrors.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Sound/Audio/AudioClip.h"

namespace
{
// Signed integers scaled by 2^(bits-1); 1.0 saturates to the largest value instead of wrapping.
int32_t FloatToInteger(float value, double scale)
{
    // NaN fails both comparisons and comes through unchanged, so it is set to 0 below, before the
    // integer cast, which would be undefined for it.
    double clamped = value < -1.0f ? -1.0 : (value > 1.0f ? 1.0 : double(value));
    if (std::isnan(value))
        clamped = 0.0;
    double scaled = clamped * scale;
    // For 16 bits the scale is 32768: 1.0 gives 32768 and is cut to 32767, -1.0 gives -32768
    // exactly, and 0.5 gives 16384. Doubles are used because a float cannot hold 2147483647.
    double largest = scale - 1.0;
    if (scaled > largest)
        scaled = largest;
    return int32_t(scaled);
}

// False for formats that cannot be written (24-bit and compressed data are left alone).
bool EncodeScriptSample(float value, uint8_t* bytes, int format)
{
    switch (format)
    {
    case SoundKit::kFormatPCM8:
        // The kit keeps 8-bit samples as a WAV holds them: unsigned, 128 being silence.
        bytes[0] = uint8_t(FloatToInteger(value, 128.0) + 128);
        return true;
    case SoundKit::kFormatPCM16:
    {
        int16_t sample = int16_t(FloatToInteger(value, 32768.0));
        // Copying bytes avoids any need for the locked memory to be aligned for the sample type.
        std::memcpy(bytes, &sample, 2);
        return true;
    }
    case SoundKit::kFormatPCM32:
    {
        int32_t sample = FloatToInteger(value, 2147483648.0);
        std::memcpy(bytes, &sample, 4);
        return true;
    }
    case SoundKit::kFormatPCMFloat:
        std::memcpy(bytes, &value, 4);
        return true;
    default:
        return false;
    }
}

bool DecodeScriptSample(const uint8_t* bytes, int format, float& value)
{
    switch (format)
    {
    case SoundKit::kFormatPCM8:
        // Byte 0 gives -1.0, 128 gives 0 and 255 gives 0.9921875.
        value = float(int(bytes[0]) - 128) * (1.0f / 128.0f);
        return true;
    case SoundKit::kFormatPCM16:
    {
        int16_t sample;
        std::memcpy(&sample, bytes, 2);
        value = sample * (1.0f / 32768.0f);
        return true;
    }
    case SoundKit::kFormatPCM24:
    {
        // The three little-endian bytes go into the top of the word so that the shift back down
        // extends the sign: bytes 00 00 80 become -8388608, which reads as -1.0.
        int32_t sample = int32_t(uint32_t(bytes[0]) << 8 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 24) >> 8;
        value = sample * (1.0f / 8388608.0f);
        return true;
    }
    case SoundKit::kFormatPCM32:
    {
        int32_t sample;
        std::memcpy(&sample, bytes, 4);
        // The product is formed in double and narrowed once, as a float cannot hold every 32-bit
        // sample.
        value = float(sample * (1.0 / 2147483648.0));
        return true;
    }
    case SoundKit::kFormatPCMFloat:
        std::memcpy(&value, bytes, 4);
        return true;
    default:
        return false;
    }
}

// The kit may return a locked region in two pieces; an unused piece keeps a null pointer and
// length 0.
struct LockedRange
{
    void* parts[2] = {nullptr, nullptr};
    unsigned int lengths[2] = {0, 0};
};
} // namespace

bool AudioClip::SetData(const float* source, unsigned int count, unsigned int offset)
{
    if (!m_Sound)
        return false;
    if (IsStream())
    {
        NORVO_ERROR_OBJECT("Cannot set data on streamed sample", GetInstanceID());
        return false;
    }
    unsigned int samples = GetSampleCount();
    // This also refuses each call on a clip of 0 samples, so the subtractions below cannot go
    // under zero.
    if (offset >= samples)
    {
        NORVO_ERROR_OBJECT("AudioClip.SetData failed; invalid offsetSamples", GetInstanceID());
        return false;
    }
    // The sum is taken in 64 bits so that a huge count cannot wrap and pass. With 1000 samples,
    // offset 900 and count 300, 200 are discarded and 100 written.
    if (uint64_t(offset) + count > samples)
    {
        NORVO_WARNING(Format("Data too long to fit the audioclip: %s. %i sample(s) discarded", GetName(),
                             int(uint64_t(offset) + count - samples)));
        count = samples - offset;
    }
    int format = 0, channels = 0, bits = 0;
    // The layout comes from the sound itself, since m_Format may still hold a value set before
    // loading.
    m_Sound->GetFormat(nullptr, &format, &channels, &bits);
    const unsigned int sampleBytes = unsigned(bits / 8);
    LockedRange range;
    // Lock works in bytes: offset 100 in a 16-bit stereo clip is byte 100 * 2 * 2 = 400.
    SoundKit::Result result = m_Sound->Lock(offset * channels * sampleBytes, count * channels * sampleBytes,
                                            &range.parts[0], &range.parts[1], &range.lengths[0], &range.lengths[1]);
    if (result != SoundKit::kOK)
    {
        NORVO_ERROR(SoundKit::ErrorString(result));
        return false;
    }
    // The source holds interleaved samples, count times channels of them, and this pointer runs on
    // from the first part into the second.
    const float* next = source;
    for (int part = 0; part < 2; ++part)
    {
        uint8_t* bytes = static_cast<uint8_t*>(range.parts[part]);
        // The bound admits whole samples only, and a null part is skipped. A format the encoder
        // refuses ends the part before any byte is changed.
        for (unsigned int at = 0; bytes && at + sampleBytes <= range.lengths[part]; at += sampleBytes)
            if (!EncodeScriptSample(*next++, bytes + at, format))
                break;
    }
    // Unlock takes the same pointers and lengths that Lock gave, so once the lock has succeeded no
    // path may return before this call.
    m_Sound->Unlock(range.parts[0], range.parts[1], range.lengths[0], range.lengths[1]);
    return true;
}

bool AudioClip::GetData(float* destination, unsigned int count, unsigned int offset)
{
    if (!m_Sound)
        return false;
    if (IsStream())
    {
        NORVO_ERROR_OBJECT("Cannot get data from streamed sample", GetInstanceID());
        return false;
    }
    unsigned int samples = GetSampleCount();
    // Reading from outside the clip would wrap around into its start.
    if (offset >= samples)
    {
        NORVO_ERROR_OBJECT("AudioClip.GetData failed; invalid offsetSamples", GetInstanceID());
        return false;
    }
    if (uint64_t(offset) + count > samples)
    {
        NORVO_WARNING(
            Format("Data longer than the AudioClip: %s. %i sample(s) copied", GetName(), int(samples - offset)));
        // Only the samples that exist are copied; the rest of the destination is left untouched.
        count = samples - offset;
    }
    int format = 0, channels = 0, bits = 0;
    m_Sound->GetFormat(nullptr, &format, &channels, &bits);
    const unsigned int sampleBytes = unsigned(bits / 8);
    // The destination must have room for count times channels floats; this is the same amount in
    // the sound's own bytes.
    const unsigned int wanted = count * channels * sampleBytes;
    LockedRange range;
    SoundKit::Result result = m_Sound->Lock(offset * channels * sampleBytes, wanted, &range.parts[0], &range.parts[1],
                                            &range.lengths[0], &range.lengths[1]);
    if (result != SoundKit::kOK)
    {
        NORVO_ERROR(SoundKit::ErrorString(result));
        return false;
    }
    bool ok = true;
    // More locked bytes than asked for would write past the destination, so nothing is decoded
    // then, but the sound is still unlocked below.
    if (range.lengths[0] + range.lengths[1] > wanted)
    {
        NORVO_WARNING(
            Format("Array can not hold the number of samples (%d)", int(range.lengths[0] + range.lengths[1] - wanted)));
        ok = false;
    }
    float* next = destination;
    for (int part = 0; ok && part < 2; ++part)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(range.parts[part]);
        for (unsigned int at = 0; bytes && at + sampleBytes <= range.lengths[part]; at += sampleBytes)
            if (!DecodeScriptSample(bytes + at, format, *next++))
            {
                NORVO_ERROR("Conversion from this format NOT supported");
                // Clearing ok also keeps the loop from entering the second part, and the break
                // still leads to the unlock.
                ok = false;
                break;
            }
    }
    m_Sound->Unlock(range.parts[0], range.parts[1], range.lengths[0], range.lengths[1]);
    return ok;
}
