/*
 * Recognises MPEG audio in memory and decodes it through libmpg123 into interleaved 16-bit
 * samples. DecodeMpeg feeds the decoder the whole input once, then pulls chunks until the decoder
 * asks for more or reports the end. The layout is written only once every check has passed.
 */
#include <cstring>
#include <mutex>

#include <mpg123.h>

#include "Platform/SoundKit/CompressedAudioData.h"

namespace SoundKit
{
namespace
{
const size_t kMpegChunkBytes = 16384;

// Frees the decoder on every way out of DecodeMpeg, early error returns included.
struct MpegHandle
{
    mpg123_handle* handle = nullptr;
    ~MpegHandle()
    {
        if (handle)
            mpg123_delete(handle);
    }
};
} // namespace

// For example, ff fb passes: fb & e0 is e0, and fb & 06 is 02, a nonzero layer.
bool LooksLikeMpeg(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "ID3", 3) == 0)
        return true;
    // A frame header: eleven set sync bits, then a layer other than the reserved 0.
    return bytes.size() >= 4 && bytes[0] == 0xff && (bytes[1] & 0xe0) == 0xe0 && (bytes[1] & 0x06) != 0;
}

Result DecodeMpeg(const std::vector<uint8_t>& bytes, WavData& layout, std::vector<uint8_t>& pcm)
{
    static std::once_flag s_Initialised;
    std::call_once(s_Initialised, [] { mpg123_init(); });
    pcm.clear();
    MpegHandle mpeg;
    int error = MPG123_OK;
    mpeg.handle = mpg123_new(nullptr, &error);
    if (!mpeg.handle)
        return kErrMemory;
    mpg123_param(mpeg.handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Every rate and channel count, always as 16-bit samples.
    mpg123_format_none(mpeg.handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(mpeg.handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(mpeg.handle) != MPG123_OK || mpg123_feed(mpeg.handle, bytes.data(), bytes.size()) != MPG123_OK)
        return kErrFileBad;
    // Stays 0 until the first MPG123_NEW_FORMAT, so that first report has nothing to be compared
    // with.
    long rate = 0;
    int channels = 0, encoding = 0;
    unsigned char chunk[kMpegChunkBytes];
    for (;;)
    {
        size_t got = 0;
        int result = mpg123_read(mpeg.handle, chunk, sizeof(chunk), &got);
        if (result == MPG123_NEW_FORMAT)
        {
            long newRate = 0;
            int newChannels = 0;
            mpg123_getformat(mpeg.handle, &newRate, &newChannels, &encoding);
            // A stream that changes its layout part-way cannot be one sound.
            if (rate && (newRate != rate || newChannels != channels))
                return kErrFileBad;
            rate = newRate;
            channels = newChannels;
        }
        else if (result != MPG123_OK && result != MPG123_NEED_MORE && result != MPG123_DONE)
            return pcm.empty() ? kErrFormat : kErrFileBad;
        // Checked before the insert, so pcm never grows past the limit.
        if (pcm.size() + got > kMaxDecodedBytes)
            return kErrMemory;
        pcm.insert(pcm.end(), chunk, chunk + got);
        // All the input was fed up front, so a request for more also means the end.
        if (result == MPG123_NEED_MORE || result == MPG123_DONE)
            break;
    }
    if (rate < 1 || channels < 1 || channels > 2)
        return kErrFormat;
    // Keeps whole frames only: in stereo a frame is 4 bytes, so 4098 bytes become 4096.
    pcm.resize(pcm.size() - pcm.size() % (size_t(channels) * 2));
    if (pcm.empty())
        return kErrFileBad;
    layout.format = kFormatPCM16;
    layout.channels = channels;
    layout.frequency = int(rate);
    layout.dataOffset = 0;
    layout.dataBytes = unsigned(pcm.size());
    return kOK;
}
} // namespace SoundKit
