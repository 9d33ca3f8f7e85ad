#pragma once
// A sound: PCM data in its own format (a sample, read at any position) or a user stream (decoded
// ahead by its read callback, read in order). Made by System::CreateSound, released with Release;
// the creator owns it and releases it before the system. Lock/Unlock give direct access to the bytes
// of a sample (microphone recordings, clips that write their own data). Calls lock the system.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/SoundKit/SoundKitTypes.h"

namespace SoundKit
{
class System;

class Sound
{
  public:
    Result Release();
    // Two parts: the bytes from `offset` to the end of the data, then from its start, `length` in all.
    Result Lock(unsigned int offset, unsigned int length, void** part1, void** part2, unsigned int* length1,
                unsigned int* length2);
    Result Unlock(void* part1, void* part2, unsigned int length1, unsigned int length2);
    Result GetDefaults(float* frequency, int* priority);
    Result SetDefaults(float frequency, int priority);
    Result GetLength(unsigned int* length, int unit);
    Result GetFormat(int* type, int* format, int* channels, int* bits);
    Result GetMode(uint32_t* mode);
    Result SetMode(uint32_t mode);
    Result SetUserData(void* data);
    Result GetUserData(void** data);
    // For the sound's own callbacks, which run under the system's lock (or before the sound is shared).
    void* GetUserDataInCallback() const { return m_UserData; }
    const std::string& GetName() const { return m_Name; }

  private:
    friend class System;
    friend class Mixer;
    friend class Channel;
    friend struct std::default_delete<Sound>;
    Sound() = default;
    ~Sound();

    // Mixer: frames from the data at `frame` as floats (sound's channels), zero past the end.
    void ReadSampleFrames(int64_t frame, int count, float* out) const;
    // Mixer: the next frames of a stream; answers how many came (fewer at the end).
    int ReadStreamFrames(int count, float* out, bool loop);
    // Restarts a stream at a frame (the set-position callback, then decoding from there).
    void SeekStream(unsigned int frame);
    // Calls the read callback into `bytes` in reads of at most 4096 samples; false on an error.
    bool ReadFromCallback(uint8_t* bytes, unsigned int length);
    int BytesPerFrame() const { return FormatBytes(m_Format) * m_Channels; }

    System* m_System = nullptr;
    std::string m_Name;
    uint32_t m_Mode = 0;
    int m_Type = kSoundTypeUnknown;
    int m_Format = kFormatPCM16;
    int m_Channels = 1;
    float m_Frequency = 44100.0f;
    int m_Priority = 128;
    unsigned int m_LengthFrames = 0;
    uint8_t* m_Data = nullptr; // sample bytes, or a stream's decode buffer
    unsigned int m_DataBytes = 0;
    void* m_UserData = nullptr;
    PCMReadCallback m_Read = nullptr;
    PCMSetPositionCallback m_SetPosition = nullptr;
    bool m_Stream = false;
    // Stream decode state: frames in the buffer, the next to read, frames delivered in all.
    unsigned int m_BufferedFrames = 0;
    unsigned int m_BufferCursor = 0;
    unsigned int m_StreamFrame = 0;
    bool m_StreamFailed = false;
    // A playing stream has one channel; a second play takes it over.
    int m_StreamChannel = -1;
};

// One sample of `format` at `bytes` as a float in -1..1, and back.
float DecodeSample(const uint8_t* bytes, int format);
// `count` samples of `format` (not frames) into `out`.
void DecodeSamples(const uint8_t* bytes, size_t count, int format, float* out);
void EncodeSample(float value, uint8_t* bytes, int format);
} // namespace SoundKit
