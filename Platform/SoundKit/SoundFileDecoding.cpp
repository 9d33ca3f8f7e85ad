/*
 * Recognises a sound file by its contents and leaves PCM data with its layout and type. Compressed
 * and tracker files are decoded into a new buffer that replaces the caller's bytes.
 */
#include <cstring>

#include "Platform/SoundKit/CompressedAudioData.h"

namespace SoundKit
{
Result DecodeSoundFile(std::vector<uint8_t>& bytes, WavData& layout, int& type)
{
    typedef Result (*Decoder)(const std::vector<uint8_t>&, WavData&, std::vector<uint8_t>&);
    Decoder decoder = nullptr;
    // A RIFF file is a WAV whatever a loose tracker probe might think of it.
    const bool riff = bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
    if (riff)
        decoder = nullptr;
    else if (LooksLikeOgg(bytes))
    {
        decoder = &DecodeOggVorbis;
        type = kSoundTypeOggVorbis;
    }
    else if (LooksLikeMpeg(bytes))
    {
        decoder = &DecodeMpeg;
        type = kSoundTypeMPEG;
    }
    else if (LooksLikeTracker(bytes))
    {
        decoder = &DecodeTracker;
        type = kSoundTypeTracker;
    }
    // RIFF files and anything no probe recognised go to ParseWav, whose result decides whether
    // they are accepted.
    if (!decoder)
    {
        type = kSoundTypeWAV;
        return ParseWav(bytes, layout);
    }
    std::vector<uint8_t> decoded;
    Result result = decoder(bytes, layout, decoded);
    // Swapped only on success, so a failed decode leaves the file's bytes in place, though `type`
    // is already set.
    if (result == kOK)
        bytes.swap(decoded);
    return result;
}
} // namespace SoundKit
