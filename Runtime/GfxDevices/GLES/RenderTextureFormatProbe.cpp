/*
 * Tests render-texture formats by building a real framebuffer and asking GL whether it is
 * complete. The constructor saves the current bindings and makes one framebuffer, one depth buffer
 * and one texture name, which every Supports call reuses. The probe's framebuffer stays bound
 * until the destructor puts the saved bindings back.
 */
#include "Runtime/GfxDevices/GLES/RenderTextureFormatProbe.h"

RenderTextureFormatProbe::RenderTextureFormatProbe()
{
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_SavedFramebuffer);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &m_SavedRenderbuffer);
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glGenRenderbuffers(1, &m_Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
    glGenTextures(1, &m_Texture);
}

RenderTextureFormatProbe::~RenderTextureFormatProbe()
{
    // Attachment calls act on the bound framebuffer, so they must come before the saved one is
    // bound again.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(m_SavedFramebuffer));
    glBindRenderbuffer(GL_RENDERBUFFER, GLuint(m_SavedRenderbuffer));
    glDeleteFramebuffers(1, &m_Framebuffer);
    glDeleteRenderbuffers(1, &m_Depth);
    glDeleteTextures(1, &m_Texture);
}

bool RenderTextureFormatProbe::Supports(GLenum internalFormat, GLenum format, GLenum type)
{
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // The default minifying filter expects a full mip chain, and this texture has level 0 only.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), 8, 8, 0, format, type, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindTexture(GL_TEXTURE_2D, 0);
    // A layout the driver rejects raises a GL error above; left in place it would be blamed on a
    // later call.
    DiscardGLErrors();
    return complete;
}
