#pragma once
// Tries render-texture formats on an 8x8 framebuffer with a 16-bit depth buffer. Created and used
// on the context's thread; restores the bound framebuffer and render buffer when destroyed.
#include "Runtime/GfxDevices/GLES/GLESIncludes.h"

class RenderTextureFormatProbe
{
  public:
    RenderTextureFormatProbe();
    ~RenderTextureFormatProbe();
    RenderTextureFormatProbe(const RenderTextureFormatProbe&) = delete;
    RenderTextureFormatProbe& operator=(const RenderTextureFormatProbe&) = delete;

    // True when a texture of this layout completes the framebuffer as its colour attachment.
    bool Supports(GLenum internalFormat, GLenum format, GLenum type);

  private:
    GLint m_SavedFramebuffer = 0, m_SavedRenderbuffer = 0;
    GLuint m_Framebuffer = 0, m_Depth = 0, m_Texture = 0;
};
