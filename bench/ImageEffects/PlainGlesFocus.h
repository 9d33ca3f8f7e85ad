#pragma once
// A layered focus blur's default frame written as a plain GLES 3 program on a context of its own (so that
// it shares no state with the engine's device): the far mark from the camera's depth and its copy back, the
// half-size downsample and its five-tap spread, the quarter-size downsample and its two seven-tap spread
// pairs, the combine of the two sizes and the composite, on textures and framebuffers made once.
#include "PlainGles.h"

class PlainGlesFocus : public PlainGlesEffect
{
  public:
    // Makes the context, programs and targets at width x height, the image the test picture and the depth a
    // camera that drew nothing leaves (the far plane everywhere); false when any cannot be made.
    bool Prepare(int width, int height);

  private:
    void Frame() override;
    GLuint PictureFramebuffer() const override { return m_Framebuffers[kDestination]; }

    enum Target
    {
        kImage,
        kMarked,
        kDestination,
        kHalf,
        kHalfScratch,
        kDefocused,
        kQuarter,
        kQuarterScratch,
        kTargets
    };
    GLuint m_Mark = 0, m_Copy = 0, m_Downsample = 0, m_Spread5 = 0, m_Spread7 = 0, m_Combine = 0, m_Composite = 0;
    GLuint m_Textures[kTargets] = {};
    GLuint m_Framebuffers[kTargets] = {};
    GLuint m_Depth = 0, m_DepthFramebuffer = 0;
    GLuint m_Buffer = 0;
};
