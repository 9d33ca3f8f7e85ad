/*
 * Turns PCM bytes into floats and back, and hands a sound's frames to the mixer. A sample keeps
 * all its data in m_Data, so it can be read at any frame. A stream uses m_Data as a decode buffer
 * that its read callback refills, and is read in order. The calls that read or change a sound's
 * settings take the system's lock; the frame readers and SeekStream take none and count on the
 * caller holding it. That lock is a plain std::mutex, so a callback run under it must not make a
 * call that locks again.
 */
#include "Platform/SoundKit/Sound.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "Platform/SoundKit/SoundKitMemory.h"
#include "Platform/SoundKit/System.h"

namespace SoundKit
{
namespace
{
// Reads the kit asks of a user callback are at most this many samples (frames x channels).
const unsigned int kMaxCallbackSamples = 4096;
} // namespace

float DecodeSample(const uint8_t* b, int format)
{
    switch (format)
    {
    case kFormatPCM8:
        return (int(b[0]) - 128) / 128.0f;
    case kFormatPCM16:
    {
        int16_t v;
        std::memcpy(&v, b, 2);
        return v / 32768.0f;
    }
    case kFormatPCM24:
    {
        // The three bytes go into the top of the word so that the shift back down carries the sign
        // along: 00 00 80 becomes 0x80000000, then -8388608, which scales to -1.0.
        int32_t v = int32_t(uint32_t(b[0]) << 8 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 24) >> 8;
        return v / 8388608.0f;
    }
    case kFormatPCM32:
    {
        int32_t v;
        std::memcpy(&v, b, 4);
        // Divided as a double, since a float holds only 24 significant bits; the value is rounded
        // once, at the end.
        return float(v / 2147483648.0);
    }
    case kFormatPCMFloat:
    {
        float v;
        std::memcpy(&v, b, 4);
        return v;
    }
    default:
        return 0.0f;
    }
}

// The scales are powers of two, whose reciprocals a float holds exactly, so these loops give the
// same values as DecodeSample.
void DecodeSamples(const uint8_t* bytes, size_t count, int format, float* out)
{
    // One loop per format, so the mixer's per-sample cost is a load, a convert and a scale.
    switch (format)
    {
    case kFormatPCM8:
        for (size_t i = 0; i < count; ++i)
            out[i] = float(int(bytes[i]) - 128) * (1.0f / 128.0f);
        return;
    case kFormatPCM16:
        for (size_t i = 0; i < count; ++i)
        {
            int16_t v;
            std::memcpy(&v, bytes + 2 * i, 2);
            out[i] = float(v) * (1.0f / 32768.0f);
        }
        return;
    // Floats are copied as they are, so values beyond -1..1 reach the mix unclamped.
    case kFormatPCMFloat:
        std::memcpy(out, bytes, sizeof(float) * count);
        return;
    // 24 and 32 bit samples take the slower call per sample. An unknown format has a size of 0 and
    // comes out as zeros.
    default:
    {
        const int size = FormatBytes(format);
        for (size_t i = 0; i < count; ++i)
            out[i] = DecodeSample(bytes + size_t(size) * i, format);
        return;
    }
    }
}

void EncodeSample(float value, uint8_t* b, int format)
{
    // With the arguments in this order a NaN compares false and ends up as -1, so the integer
    // conversions below get a number in range.
    float clamped = std::min(1.0f, std::max(-1.0f, value));
    switch (format)
    {
    case kFormatPCM8:
        // Full scale positive is one step too large for each integer format, hence the cap: 1.0
        // gives 256 here and is stored as 255, while 0 gives 128 and -1.0 gives 0.
        b[0] = uint8_t(std::min(255, int(clamped * 128.0f + 128.0f)));
        break;
    case kFormatPCM16:
    {
        int16_t v = int16_t(std::min(32767.0f, clamped * 32768.0f));
        std::memcpy(b, &v, 2);
        break;
    }
    case kFormatPCM24:
    {
        int32_t v = int32_t(std::min(8388607.0f, clamped * 8388608.0f));
        b[0] = uint8_t(v);
        b[1] = uint8_t(v >> 8);
        b[2] = uint8_t(v >> 16);
        break;
    }
    case kFormatPCM32:
    {
        // Worked out in double because a float cannot hold 2147483647; it would round up to
        // 2147483648 and overflow the conversion.
        int32_t v = int32_t(std::min(2147483647.0, clamped * 2147483648.0));
        std::memcpy(b, &v, 4);
        break;
    }
    case kFormatPCMFloat:
        // Writes `value`, not `clamped`: float output keeps its overshoot.
        std::memcpy(b, &value, 4);
        break;
    default:
        break;
    }
}

Sound::~Sound()
{
    // The memory type has to tell a decode buffer from sample data, because installed callbacks
    // receive it. A sound without data passes null, which KitFree ignores.
    KitFree(m_Data, m_Stream ? kMemoryStreamDecode : kMemorySampleData);
}

Result Sound::Release()
{
    return m_System->ReleaseSound(this);
}

Result Sound::Lock(unsigned int offset, unsigned int length, void** part1, void** part2, unsigned int* length1,
                   unsigned int* length2)
{
    if (!part1 || !part2 || !length1 || !length2)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    // A stream is refused because its m_Data holds only the frames decoded last. The data is
    // treated as a ring: with 1000 bytes, offset 900 and length 300, part 1 is the last 100 bytes
    // and part 2 the first 200. When nothing wraps, part 2 is null with length 0.
    if (m_Stream || !m_Data || offset >= m_DataBytes || length > m_DataBytes)
        return kErrInvalidParam;
    *part1 = m_Data + offset;
    *length1 = std::min(length, m_DataBytes - offset);
    *length2 = length - *length1;
    *part2 = *length2 ? m_Data : nullptr;
    return kOK;
}

Result Sound::Unlock(void* part1, void*, unsigned int, unsigned int)
{
    // Lock gave out pointers into the data itself, so there is nothing to copy back; this only
    // checks that the first part lies inside the data.
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    uint8_t* p = static_cast<uint8_t*>(part1);
    if (!p || p < m_Data || p >= m_Data + m_DataBytes)
        return kErrInvalidParam;
    return kOK;
}

Result Sound::GetDefaults(float* frequency, int* priority)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    if (frequency)
        *frequency = m_Frequency;
    if (priority)
        *priority = m_Priority;
    return kOK;
}

Result Sound::SetDefaults(float frequency, int priority)
{
    // Written as a negated comparison so that a NaN frequency is refused too.
    if (!(frequency > 0.0f) || priority < 0 || priority > 256)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    m_Frequency = frequency;
    m_Priority = priority;
    return kOK;
}

Result Sound::GetLength(unsigned int* length, int unit)
{
    if (!length)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    switch (unit)
    {
    case kTimeUnitPCM:
        *length = m_LengthFrames;
        return kOK;
    case kTimeUnitPCMBytes:
        *length = m_LengthFrames * unsigned(BytesPerFrame());
        return kOK;
    // The product needs 64 bits: at 44100 Hz, 32 bits would overflow after about 97 seconds.
    case kTimeUnitMS:
        *length = unsigned((uint64_t(m_LengthFrames) * 1000) / uint64_t(m_Frequency));
        return kOK;
    default:
        return kErrInvalidParam;
    }
}

Result Sound::GetFormat(int* type, int* format, int* channels, int* bits)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    if (type)
        *type = m_Type;
    if (format)
        *format = m_Format;
    if (channels)
        *channels = m_Channels;
    if (bits)
        *bits = FormatBytes(m_Format) * 8;
    return kOK;
}

Result Sound::GetMode(uint32_t* mode)
{
    if (!mode)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    *mode = m_Mode;
    return kOK;
}

Result Sound::SetMode(uint32_t mode)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    // Only the loop bits change after creation.
    const uint32_t loopBits = kModeLoopOff | kModeLoopNormal;
    // Looping wins when both bits are given. When neither is given, both are cleared from the
    // sound.
    if (mode & kModeLoopNormal)
        mode &= ~kModeLoopOff;
    m_Mode = (m_Mode & ~loopBits) | (mode & loopBits);
    return kOK;
}

Result Sound::SetUserData(void* data)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    m_UserData = data;
    return kOK;
}

Result Sound::GetUserData(void** data)
{
    if (!data)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    *data = m_UserData;
    return kOK;
}

void Sound::ReadSampleFrames(int64_t frame, int count, float* out) const
{
    // Frames outside the data read as silence.
    const int64_t length = m_Data ? int64_t(m_LengthFrames) : 0;
    // Both bounds are held within the requested range, so the three steps below always fill
    // exactly `count` frames. With 100 frames of data, frame 90 and count 30 give first 90 and
    // last 100: 10 frames decoded, then 20 of silence. Frame -10 and count 30 give 10 of silence,
    // then 20 decoded.
    const int64_t first = std::min(std::max(frame, int64_t(0)), frame + count);
    const int64_t last = std::max(first, std::min(frame + count, length));
    const size_t channels = size_t(m_Channels);
    std::fill(out, out + size_t(first - frame) * channels, 0.0f);
    if (last > first)
        DecodeSamples(m_Data + size_t(first) * BytesPerFrame(), size_t(last - first) * channels, m_Format,
                      out + size_t(first - frame) * channels);
    std::fill(out + size_t(last - frame) * channels, out + size_t(count) * channels, 0.0f);
}

bool Sound::ReadFromCallback(uint8_t* bytes, unsigned int length)
{
    const unsigned int sampleBytes = unsigned(FormatBytes(m_Format));
    const unsigned int frameBytes = sampleBytes * unsigned(m_Channels);
    // Reads are cut at whole frames: 16-bit stereo gets 2048 frames or 8192 bytes, six channels
    // get 682 frames or 4092 samples. The lower bound of one frame keeps the loop moving.
    const unsigned int chunk = std::max(frameBytes, (kMaxCallbackSamples / unsigned(m_Channels)) * frameBytes);
    for (unsigned int done = 0; done < length;)
    {
        unsigned int part = std::min(chunk, length - done);
        if (m_Read(this, bytes + done, part) != kOK)
        {
            std::memset(bytes + done, 0, length - done);
            return false;
        }
        done += part;
    }
    return true;
}

void Sound::SeekStream(unsigned int frame)
{
    // Emptying the buffer makes the next read refill it from the new position. Clearing the
    // failure flag lets a stream that stopped on an error try again.
    m_BufferedFrames = m_BufferCursor = 0;
    m_StreamFrame = frame;
    m_StreamFailed = false;
    if (m_SetPosition)
        m_SetPosition(this, 0, frame, kTimeUnitPCM);
}

int Sound::ReadStreamFrames(int count, float* out, bool loop)
{
    const int frameBytes = BytesPerFrame();
    const unsigned int capacity = m_DataBytes / unsigned(frameBytes);
    int delivered = 0;
    // Refills the buffer when it runs dry, then decodes from it, as often as needed. With room for
    // 1000 frames and a length of 2500, the refills are 1000, 1000 and 500 frames; then the stream
    // wraps or ends.
    while (delivered < count)
    {
        if (m_BufferCursor >= m_BufferedFrames)
        {
            // A length of 0 means unknown, so each refill asks for a full buffer and only a failed
            // read ends the stream. The inner min keeps the unsigned subtraction from wrapping
            // after a seek past the end.
            unsigned int remaining =
                m_LengthFrames ? m_LengthFrames - std::min(m_LengthFrames, m_StreamFrame) : capacity;
            if (remaining == 0 && loop && m_LengthFrames)
            {
                SeekStream(0);
                remaining = m_LengthFrames;
            }
            unsigned int frames = std::min(capacity, remaining);
            if (frames == 0 || m_StreamFailed || !m_Read)
                break;
            // A failed read does not end the stream at once: this buffer is still delivered, and
            // the next refill stops at the flag.
            if (!ReadFromCallback(m_Data, frames * unsigned(frameBytes)))
                m_StreamFailed = true;
            m_BufferedFrames = frames;
            m_BufferCursor = 0;
            // Counts frames read into the buffer, so it runs ahead of what the caller has
            // received.
            m_StreamFrame += frames;
        }
        int take = std::min(count - delivered, int(m_BufferedFrames - m_BufferCursor));
        const uint8_t* p = m_Data + size_t(m_BufferCursor) * frameBytes;
        DecodeSamples(p, size_t(take) * m_Channels, m_Format, out + size_t(delivered) * m_Channels);
        delivered += take;
        m_BufferCursor += unsigned(take);
    }
    return delivered;
}
} // namespace SoundKit
