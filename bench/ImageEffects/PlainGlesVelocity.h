#pragma once
// A velocity blur's reconstruction frame written as a plain GLES 3 program on a context of its own (so that
// it shares no state with the engine's device): the velocity from the camera's depth and its move since the
// last frame, the largest velocity of each tile, the largest of each tile's neighbours and the
// reconstruction, on textures and framebuffers made once.
#include "PlainGles.h"

class PlainGlesVelocity : public PlainGlesEffect
{
  public:
    // Makes the context, programs and targets at width x height, the image the test picture, the depth a
    // camera that drew nothing leaves (the far plane everywhere) and the effect's matrix from this frame's
    // clip space to the last one's (16 floats, column by column); false when any cannot be made.
    bool Prepare(int width, int height, const float* toPrevious);

  private:
    void Frame() override;
    GLuint PictureFramebuffer() const override { return m_Framebuffers[kDestination]; }

    enum Target
    {
        kImage,
        kDestination,
        kVelocity,
        kTileMax,
        kNeighbourMax,
        kTargets
    };
    GLuint m_VelocityPass = 0, m_TileMaxPass = 0, m_NeighbourMaxPass = 0, m_Reconstruct = 0;
    GLuint m_Textures[kTargets] = {};
    GLuint m_Framebuffers[kTargets] = {};
    GLuint m_Depth = 0, m_DepthFramebuffer = 0, m_Noise = 0;
    GLuint m_Buffer = 0;
    int m_TileWidth = 0, m_TileHeight = 0;
};
