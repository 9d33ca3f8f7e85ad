/*
 * Turns a WAV file held in memory into a description of its samples, and fills such a buffer from
 * a path or from a caller's callbacks. The parser copies no samples: it walks the chunks in file
 * order and stops at the first data chunk, giving an offset and a length into the same bytes. The
 * caller therefore has to keep the bytes while it uses that offset.
 */
#include "Platform/SoundKit/WavData.h"

#include <cstdio>
#include <cstring>

namespace SoundKit
{
namespace
{
uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Read16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
} // namespace

Result ParseWav(const std::vector<uint8_t>& bytes, WavData& wav)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return kErrFormat;
    bool haveFormat = false;
    size_t at = 12;
    // A chunk needs its whole 8-byte header. A tail of 1 to 7 bytes ends the walk, and without a
    // data chunk that means kErrFileBad.
    while (at + 8 <= bytes.size())
    {
        const uint8_t* chunk = bytes.data() + at;
        uint32_t size = Read32(chunk + 4);
        size_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (size < 16 || body + 16 > bytes.size())
                return kErrFileBad;
            const uint8_t* f = bytes.data() + body;
            uint16_t tag = Read16(f);
            // The extensible form keeps the real tag in the first two bytes of its subformat, 24
            // bytes into the body. A shorter chunk keeps 0xFFFE, which matches no case below.
            if (tag == 0xFFFE && size >= 40 && body + 40 <= bytes.size())
                tag = Read16(f + 24);
            // These fields are set before the checks, so a failed call can leave wav partly
            // filled.
            wav.channels = Read16(f + 2);
            wav.frequency = int(Read32(f + 4));
            int bits = Read16(f + 14);
            if (tag == 3 && bits == 32)
                wav.format = kFormatPCMFloat;
            else if (tag == 1 && bits == 8)
                wav.format = kFormatPCM8;
            else if (tag == 1 && bits == 16)
                wav.format = kFormatPCM16;
            else if (tag == 1 && bits == 24)
                wav.format = kFormatPCM24;
            else if (tag == 1 && bits == 32)
                wav.format = kFormatPCM32;
            else
                return kErrFormat;
            if (wav.channels < 1 || wav.channels > 8 || wav.frequency < 1)
                return kErrFileBad;
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat)
                return kErrFileBad;
            wav.dataOffset = unsigned(body);
            size_t available = bytes.size() - body;
            // A size larger than the file is cut to what is there: 1000 claimed with 600 left
            // gives 600.
            wav.dataBytes = unsigned(size < available ? size : available);
            return kOK;
        }
        // Chunks are padded to even length. A body at 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return kErrFileBad;
}

Result ReadSoundFile(const char* name, const CreateSoundInfo* info, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (info && info->file.open && info->file.read)
    {
        void* handle = nullptr;
        unsigned int size = 0;
        if (info->file.open(name, &size, &handle) != kOK)
            return kErrFileNotFound;
        bytes.resize(size);
        unsigned int done = 0;
        Result result = kOK;
        while (done < size && result == kOK)
        {
            unsigned int got = 0;
            result = info->file.read(handle, bytes.data() + done, size - done, &got);
            // A read that delivers nothing ends the loop even when it reports kOK, which keeps it
            // from spinning.
            if (got == 0)
                break;
            done += got;
        }
        if (info->file.close)
            info->file.close(handle);
        bytes.resize(done);
        // A short read still counts as success with the bytes that came; only zero bytes is an
        // error.
        return done > 0 ? kOK : kErrFileEOF;
    }
    std::FILE* file = std::fopen(name, "rb");
    if (!file)
        return kErrFileNotFound;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    return kOK;
}
} // namespace SoundKit
