#pragma once
// A film grain's frame written as a plain GLES 3 program on a context of its own: the grid of cells 64
// image pixels wide, each with a random texel of a 64 x 64 noise texture, streamed into a vertex buffer and
// drawn over the image into the destination in one draw, on textures and buffers made once.
#include "PlainGles.h"

class PlainGlesGrain : public PlainGlesEffect
{
  public:
    // Makes the context, program, textures and buffers at width x height, the image the test picture and
    // every noise texel the same; false when any cannot be made.
    bool Prepare(int width, int height);

  private:
    void Frame() override;

    unsigned m_Program = 0;
    unsigned m_Image = 0, m_Noise = 0, m_Destination = 0, m_Framebuffer = 0, m_ImageFramebuffer = 0;
    unsigned m_Vertices = 0, m_Indices = 0;
    std::vector<float> m_Cells; // x, y, noise u, v, cell u, v a corner
    unsigned m_Random = 1;
};
