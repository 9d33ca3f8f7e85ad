#pragma once
// A tiered bloom's high-tier passes written as a plain GLES 3 program on a context of its own: the two
// four-tap downsamplings, the quarter copy, the threshold, two blur iterations of a vertical and a horizontal
// seven-tap pass each accumulated by a screen blend, the copy back, the half-size upsample and the added
// composite over the image, on textures and framebuffers made once.
#include "PlainGles.h"

class PlainGlesBloom : public PlainGlesEffect
{
  public:
    // Makes the context, programs and targets at width x height, the image the test picture; false when any
    // cannot be made.
    bool Prepare(int width, int height);

  private:
    void Frame() override;
    GLuint PictureFramebuffer() const override;

    unsigned m_Down = 0, m_Copy = 0, m_Bright = 0, m_Blur = 0, m_Composite = 0;
    // The image, the destination, a half-size target and three quarter-size ones.
    unsigned m_Textures[6] = {};
    unsigned m_Framebuffers[6] = {};
    unsigned m_Buffer = 0;
};
