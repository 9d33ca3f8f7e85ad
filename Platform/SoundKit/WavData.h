#pragma once
// Reading sound data: the WAV container (PCM 8/16/24/32-bit and float) and the bytes of a file,
// by path or through a caller's file callbacks.
#include <cstdint>
#include <vector>

#include "Platform/SoundKit/SoundKitTypes.h"

namespace SoundKit
{
struct WavData
{
    int format = kFormatNone;
    int channels = 0;
    int frequency = 0;
    unsigned int dataOffset = 0; // of the sample bytes within the file
    unsigned int dataBytes = 0;
};

// kErrFormat for anything that is not a WAV file of a supported format; kErrFileBad for a broken one.
Result ParseWav(const std::vector<uint8_t>& bytes, WavData& wav);
Result ReadSoundFile(const char* name, const CreateSoundInfo* info, std::vector<uint8_t>& bytes);
} // namespace SoundKit
