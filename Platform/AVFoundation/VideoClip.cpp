/*
 * Loads, saves and generates uncompressed clips. The reader goes from descriptor to plain-file
 * check to header to size check, and allocates frames only once these agree. The writer lays down
 * the same 24-byte header followed by the frames. The generator colours each pixel through
 * TestClipColor, so a test can compute the expected colour of a pixel without keeping the clip.
 */
#include "Platform/AVFoundation/VideoClip.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char kClipMagic[8] = {'N', 'V', 'C', 'L', 'I', 'P', '0', '1'};

// Shifting fixes the byte order whatever the machine's own: 258 (0x102) is stored as 2, 1, 0, 0.
void PutClipU32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetClipU32(const uint8_t* in)
{
    return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}

struct FileCloser
{
    void operator()(FILE* file) const { std::fclose(file); }
};
} // namespace

bool ReadVideoClip(const std::string& path, VideoClip& clip, std::string& error)
{
    // Opened without waiting, so a FIFO in the clip's place cannot stall the player; only a plain file
    // is read.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        error = "cannot open " + path;
        return false;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        // No FILE owns the descriptor yet, so this path closes it by hand.
        close(fd);
        error = path + " is not a plain file";
        return false;
    }
    // Once fdopen succeeds the FILE owns the descriptor, and FileCloser closes both on every later
    // return. If it fails, the descriptor is still ours to close.
    std::unique_ptr<FILE, FileCloser> file(fdopen(fd, "rb"));
    if (!file)
    {
        close(fd);
        error = "cannot open " + path;
        return false;
    }
    uint8_t header[24];
    if (std::fread(header, 1, sizeof(header), file.get()) != sizeof(header) ||
        std::memcmp(header, kClipMagic, sizeof(kClipMagic)) != 0)
    {
        error = path + " is not a video clip";
        return false;
    }
    // Filled as a local and moved out at the end, so the caller's clip stays untouched when
    // reading fails.
    VideoClip read;
    read.width = GetClipU32(header + 8);
    read.height = GetClipU32(header + 12);
    const uint32_t frameCount = GetClipU32(header + 16);
    read.framesPerSecond = GetClipU32(header + 20);
    if (read.width == 0 || read.height == 0 || read.width > kVideoClipMaxSide || read.height > kVideoClipMaxSide ||
        read.framesPerSecond == 0 || read.framesPerSecond > 1000)
    {
        error = path + ": bad clip size or frame rate";
        return false;
    }
    // The side limit keeps a frame to 2^26 bytes, so its product with a 32-bit frame count fits a
    // 64-bit size_t.
    const size_t frameBytes = size_t(read.width) * read.height * 4;
    // The frame count is checked against the bytes that are there before anything is allocated for it.
    std::fseek(file.get(), 0, SEEK_END);
    const long fileSize = std::ftell(file.get());
    // The header was read in full, so the subtraction expects at least 24 bytes. A 2 x 1 clip of 3
    // frames needs 24 + 8 * 3 = 48 bytes exactly.
    if (fileSize < 0 || (static_cast<size_t>(fileSize) - sizeof(header)) != frameBytes * frameCount)
    {
        error = path + ": the frames are truncated or followed by stray bytes";
        return false;
    }
    // Measuring moved the position to the end; go back to the first frame.
    std::fseek(file.get(), sizeof(header), SEEK_SET);
    read.frames.resize(frameCount);
    for (std::vector<uint8_t>& frame : read.frames)
    {
        frame.resize(frameBytes);
        if (std::fread(frame.data(), 1, frameBytes, file.get()) != frameBytes)
        {
            error = path + ": the frames are truncated";
            return false;
        }
    }
    clip = std::move(read);
    return true;
}

bool WriteVideoClip(const std::string& path, const VideoClip& clip)
{
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    uint8_t header[24];
    std::memcpy(header, kClipMagic, sizeof(kClipMagic));
    PutClipU32(header + 8, clip.width);
    PutClipU32(header + 12, clip.height);
    PutClipU32(header + 16, static_cast<uint32_t>(clip.frames.size()));
    PutClipU32(header + 20, clip.framesPerSecond);
    bool ok = std::fwrite(header, 1, sizeof(header), file.get()) == sizeof(header);
    // After one failed write, ok short-circuits the remaining ones.
    for (const std::vector<uint8_t>& frame : clip.frames)
        ok = ok && std::fwrite(frame.data(), 1, frame.size(), file.get()) == frame.size();
    return ok;
}

uint32_t TestClipColor(uint32_t frame, uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    static const uint32_t kQuadrantColors[4] = {0xff0000ffu, 0x00ff00ffu, 0x0000ffffu, 0xffffffffu};
    // Quadrants clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
    const bool right = x >= width / 2, bottom = y >= height / 2;
    const uint32_t quadrant = bottom ? (right ? 2u : 3u) : (right ? 1u : 0u);
    // Going back one colour per frame turns the picture clockwise: in frame 1 the top left takes
    // index (0 + 4 - 1) % 4 = 3, white, which was at the bottom left. Adding 4 keeps the index
    // from dropping below 0.
    return kQuadrantColors[(quadrant + 4 - frame % 4) % 4];
}

VideoClip MakeTestClip(uint32_t width, uint32_t height, uint32_t frameCount, uint32_t framesPerSecond)
{
    VideoClip clip;
    clip.width = width;
    clip.height = height;
    clip.framesPerSecond = framesPerSecond;
    clip.frames.resize(frameCount);
    for (uint32_t f = 0; f < frameCount; ++f)
    {
        std::vector<uint8_t>& bytes = clip.frames[f];
        bytes.resize(size_t(width) * height * 4);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
            {
                const uint32_t rgba = TestClipColor(f, x, y, width, height);
                uint8_t* p = &bytes[(size_t(y) * width + x) * 4];
                // From 0xRRGGBBAA to B, G, R, A in memory: red, 0xff0000ff, is stored as 00 00 ff
                // ff.
                p[0] = uint8_t(rgba >> 8);
                p[1] = uint8_t(rgba >> 16);
                p[2] = uint8_t(rgba >> 24);
                p[3] = uint8_t(rgba);
            }
    }
    return clip;
}
