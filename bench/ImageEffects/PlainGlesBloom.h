#pragma once
// A tiered bloom's high-tier passes written as a plain GLES 3 program on a context of its own: the two
// four-tap downsamplings, the quarter copy, the threshold, two blur iterations of a vertical and a horizontal
// seven-tap pass each accumulated by a screen blend, the copy back, the half-size upsample and the added
// composite over the image, on textures and framebuffers made once.
#include <cstdint>
#include <vector>

class PlainGlesBloom
{
  public:
    // Makes the context, programs and targets at width x height, the image the test picture; false when any
    // cannot be made.
    bool Prepare(int width, int height);
    // Draws that many frames and waits for the rasterizer; the engine's context is current again after.
    void Frames(int frames);
    // One frame's picture, RGBA8, bottom row first.
    std::vector<uint8_t> Picture();

  private:
    void Frame();

    void* m_Context = nullptr;
    unsigned m_Down = 0, m_Copy = 0, m_Bright = 0, m_Blur = 0, m_Composite = 0;
    // The image, the destination, a half-size target and three quarter-size ones.
    unsigned m_Textures[6] = {};
    unsigned m_Framebuffers[6] = {};
    unsigned m_Buffer = 0;
    int m_Width = 0, m_Height = 0;
};
