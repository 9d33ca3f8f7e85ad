#pragma once
// A soft glow's passes written as a plain GLES 3 program on a context of its own (so that it shares no
// state with the engine's device): the tinted quarter copy, three four-tap spreads, the copy of the
// image and the added glow, on textures and framebuffers made once.
#include "PlainGles.h"

class PlainGlesGlow : public PlainGlesEffect
{
  public:
    // Makes the context, programs and targets at width x height, the image the test picture; false when any
    // cannot be made.
    bool Prepare(int width, int height);

  private:
    void Frame() override;

    unsigned m_Shrink = 0, m_Spread = 0, m_Copy = 0, m_Merge = 0;
    unsigned m_Textures[4] = {};     // the image, the destination, two quarter-size glows
    unsigned m_Framebuffers[4] = {}; // one on each
    unsigned m_Buffer = 0;
};
