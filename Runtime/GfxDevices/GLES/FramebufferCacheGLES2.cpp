/*
 * Finds or builds the GL framebuffer for a set of render surfaces, a mip level and a cube face. A
 * miss in GetOrCreate goes to Create, which attaches the surfaces to a new framebuffer, checks it
 * and leaves it bound. The map is keyed by surface addresses, so ReleaseSurface has to run before
 * a surface's memory is reused; otherwise a new surface at the same address would find the old
 * framebuffer.
 */
#include "Runtime/GfxDevices/GLES/FramebufferCacheGLES2.h"

#include <cstdio>
#include <functional>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"

namespace
{
const int kCubeMapDimension = 4;

// Gives 0 for a surface without a texture, which sends the callers down the renderbuffer path.
GLuint TextureName(const RenderSurfaceGLES2& surface)
{
    return surface.textureID != 0 ? GLuint(GetGLTextureNameMap().Find(surface.textureID)) : 0;
}

void AttachColor(const RenderSurfaceGLES2& surface, int index, const RenderTargetSetupGLES2& setup)
{
    const GLenum attachment = GLenum(GL_COLOR_ATTACHMENT0 + index);
    const GLuint texture = TextureName(surface);
    if (texture == 0 || surface.HasDepthFormat())
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, surface.apiHandle);
    else if (surface.dimensionOrDepthFormat == kCubeMapDimension)
    {
        // The GL face enums are consecutive from +X to -Z, so the face is added as an offset. The
        // clamp keeps it in that range: -1 becomes 0 (+X) and 7 becomes 5 (-Z).
        const int face = setup.cubeFace < 0 ? 0 : (setup.cubeFace > 5 ? 5 : setup.cubeFace);
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), texture,
                               setup.mipLevel);
    }
    else
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, setup.mipLevel);
}

void AttachDepth(const RenderSurfaceGLES2& surface)
{
    const GLuint texture = TextureName(surface);
    if (texture != 0)
    {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        const bool packed =
            surface.hasStencil && GetGraphicsCaps().hasStencil && GetGraphicsCapsGLES().hasPackedDepthStencil;
        // A packed texture carries both depth and stencil, so the same name goes to both
        // attachment points. Otherwise name 0 leaves the stencil point empty.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, packed ? texture : 0, 0);
        return;
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface.apiHandle);
    if (surface.hasStencil)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surface.apiHandle);
}

} // namespace

bool RenderTargetSetupUses(const RenderTargetSetupGLES2& setup, const RenderSurfaceGLES2* surface)
{
    if (setup.depth == surface)
        return true;
    for (int i = 0; i < setup.colorCount && i < 4; ++i)
        if (setup.color[i] == surface)
            return true;
    return false;
}

bool CompareRenderTargetSetup(const RenderTargetSetupGLES2& a, const RenderTargetSetupGLES2& b)
{
    // std::less gives a total order even for pointers to unrelated objects, which the built-in <
    // does not promise and the map needs. All four colour slots count, including those past
    // colorCount.
    const std::less<const void*> before;
    for (int i = 0; i < 4; ++i)
        if (a.color[i] != b.color[i])
            return before(a.color[i], b.color[i]);
    if (a.depth != b.depth)
        return before(a.depth, b.depth);
    if (a.colorCount != b.colorCount)
        return a.colorCount < b.colorCount;
    if (a.mipLevel != b.mipLevel)
        return a.mipLevel < b.mipLevel;
    return a.cubeFace < b.cubeFace;
}

GLuint FramebufferCacheGLES2::GetOrCreate(const RenderTargetSetupGLES2& setup)
{
    // A hit makes no GL call, so the caller still has to bind the framebuffer it gets.
    auto it = m_Framebuffers.find(setup);
    if (it != m_Framebuffers.end())
        return it->second;
    const GLuint framebuffer = Create(setup);
    m_Framebuffers.emplace(setup, framebuffer);
    return framebuffer;
}

GLuint FramebufferCacheGLES2::Create(const RenderTargetSetupGLES2& setup)
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // Attaching and the completeness check both act on the bound framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    for (int i = 0; i < setup.colorCount && i < 4; ++i)
        if (setup.color[i] != nullptr)
            AttachColor(*setup.color[i], i, setup);
    if (setup.depth != nullptr)
        AttachDepth(*setup.depth);

    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE && !m_ReportedIncomplete)
    {
        // Kept all the same (the setup asked for it), but draws into it produce nothing.
        m_ReportedIncomplete = true;
        char message[128];
        std::snprintf(message, sizeof(message), "RenderTexture: framebuffer is incomplete (status 0x%04X)",
                      unsigned(status));
        NORVO_WARNING(message);
    }
    return framebuffer;
}

void FramebufferCacheGLES2::Register(const RenderTargetSetupGLES2& setup, GLuint framebuffer)
{
    m_Framebuffers[setup] = framebuffer;
}

void FramebufferCacheGLES2::ReleaseSurface(const RenderSurfaceGLES2* surface)
{
    // The loop binds each framebuffer it takes apart, so the binding on entry is kept to be put
    // back.
    GLint saved = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        if (!RenderTargetSetupUses(it->first, surface))
        {
            ++it;
            continue;
        }
        const GLuint framebuffer = it->second;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // Renderbuffer 0 detaches whatever image is at the point, a texture as well.
        for (int i = 0; i < it->first.colorCount && i < 4; ++i)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + i), GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        // A deleted name must not be bound again, so from here on 0 is restored, for later entries
        // too.
        if (GLuint(saved) == framebuffer)
            saved = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(saved));
        // Name 0 is the default framebuffer, not an object to delete.
        if (framebuffer != 0)
            glDeleteFramebuffers(1, &framebuffer);
        it = m_Framebuffers.erase(it);
    }
}
