#pragma once
// The project's own video clip file: uncompressed 32-bit BGRA frames at a fixed rate. Layout, all
// integers little-endian: the 8 bytes "NVCLIP01", then width, height, frame count and frames per
// second as uint32, then the frames top row first, each width * height * 4 bytes. A test clip of
// known colours is made by MakeTestClip and written with WriteVideoClip; bad files are refused by
// ReadVideoClip with a reason.
#include <cstdint>
#include <string>
#include <vector>

struct VideoClip
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t framesPerSecond = 0;
    // Each frame width * height * 4 bytes, B, G, R, A.
    std::vector<std::vector<uint8_t>> frames;

    double DurationSeconds() const { return framesPerSecond ? double(frames.size()) / framesPerSecond : 0.0; }
};

// The largest side a clip may have.
const uint32_t kVideoClipMaxSide = 4096;

bool ReadVideoClip(const std::string& path, VideoClip& clip, std::string& error);
bool WriteVideoClip(const std::string& path, const VideoClip& clip);

// Frame f has four quadrants of solid colour, turning one quadrant further each frame: at frame 0 the
// top left is red, the top right green, the bottom right blue and the bottom left white.
VideoClip MakeTestClip(uint32_t width, uint32_t height, uint32_t frameCount, uint32_t framesPerSecond);
// The colour of the test clip at a pixel (y = 0 is the top row) as 0xRRGGBBAA.
uint32_t TestClipColor(uint32_t frame, uint32_t x, uint32_t y, uint32_t width, uint32_t height);
