/*
 * Recognises an Ogg stream in memory and decodes its Vorbis audio through libvorbisfile into
 * interleaved 16-bit samples. The library reads the bytes through three callbacks that share one
 * MemoryFile cursor. After a successful open, every path must reach ov_clear, and a failed decode
 * hands back an empty pcm.
 */
#include "Platform/SoundKit/CompressedAudioData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace SoundKit
{
namespace
{
const int kChunkBytes = 16384;

// Borrows the caller's bytes. The position stays within 0 and the size, so the subtraction in
// ReadMemory cannot wrap.
struct MemoryFile
{
    const std::vector<uint8_t>* bytes;
    size_t position;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source)
{
    MemoryFile& file = *static_cast<MemoryFile*>(source);
    size_t wanted = size * count;
    size_t left = file.bytes->size() - file.position;
    size_t taken = std::min(wanted, left);
    // Empty data has no buffer, which memcpy must not be given even for no bytes.
    if (taken)
        std::memcpy(out, file.bytes->data() + file.position, taken);
    file.position += taken;
    // Counts whole items, as fread does, and avoids dividing by a zero size.
    return size ? taken / size : 0;
}

// A target outside the data fails and leaves the position as it was; the exact end is allowed.
int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    MemoryFile& file = *static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? ogg_int64_t(file.position)
                                            : ogg_int64_t(file.bytes->size());
    ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(file.bytes->size()))
        return -1;
    file.position = size_t(target);
    return 0;
}

long TellMemory(void* source)
{
    return long(static_cast<MemoryFile*>(source)->position);
}
} // namespace

bool LooksLikeOgg(const std::vector<uint8_t>& bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

Result DecodeOggVorbis(const std::vector<uint8_t>& bytes, WavData& layout, std::vector<uint8_t>& pcm)
{
    pcm.clear();
    MemoryFile file{&bytes, 0};
    // With no close callback the library leaves the source alone, which suits bytes the caller
    // owns.
    ov_callbacks callbacks = {&ReadMemory, &SeekMemory, nullptr, &TellMemory};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0)
        return kErrFormat;
    vorbis_info* info = ov_info(&vorbis, -1);
    if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1)
    {
        ov_clear(&vorbis);
        return kErrFileBad;
    }
    // Filled before decoding, since the loop compares each section's channels and rate with it.
    layout.format = kFormatPCM16;
    layout.channels = info->channels;
    layout.frequency = int(info->rate);
    Result result = kOK;
    char chunk[kChunkBytes];
    for (;;)
    {
        int section = 0;
        // The arguments ask for little-endian, 2-byte, signed samples. A call may return less than
        // a full chunk, so only 0 ends the loop.
        long got = ov_read(&vorbis, chunk, sizeof(chunk), 0, 2, 1, &section);
        if (got == 0)
            break;
        if (got == OV_HOLE)
            continue; // a gap in the data: decoding goes on after it
        if (got < 0)
        {
            result = kErrFileBad;
            break;
        }
        // A chained stream that changes its layout cannot be one sound.
        vorbis_info* now = ov_info(&vorbis, section);
        if (!now || now->channels != layout.channels || now->rate != layout.frequency)
        {
            result = kErrFileBad;
            break;
        }
        if (pcm.size() + size_t(got) > kMaxDecodedBytes)
        {
            result = kErrMemory;
            break;
        }
        pcm.insert(pcm.end(), chunk, chunk + got);
    }
    // The loop leaves by break even on errors, so the decoder is released here once for all of
    // them.
    ov_clear(&vorbis);
    const size_t frameBytes = size_t(layout.channels) * 2;
    // Drops a trailing partial frame: with 6 channels a frame is 12 bytes, so 100 bytes become 96.
    pcm.resize(pcm.size() - pcm.size() % frameBytes);
    if (result == kOK && pcm.empty())
        result = kErrFileBad;
    if (result != kOK)
    {
        pcm.clear();
        return result;
    }
    layout.dataOffset = 0;
    layout.dataBytes = unsigned(pcm.size());
    return kOK;
}
} // namespace SoundKit
