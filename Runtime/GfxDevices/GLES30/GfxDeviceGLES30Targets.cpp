/*
 * Turns render-surface handles into framebuffers and copies pixels between them for resolves,
 * grabs and read-backs. A surface is only storage; to be drawn to or blitted it goes into a key of
 * up to four colours, a depth and a cube face, for which the cache supplies a framebuffer.
 * m_CurrentFramebuffer is the state the methods share: null stands for the back buffer, whose
 * binding belongs to the shared target code and may still be pending. Copies that bind other
 * framebuffers put the earlier binding back before returning, so that m_CurrentFramebuffer and GL
 * keep agreeing.
 */
#include <cmath>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/ReadPixelsGLES2.h"
#include "Runtime/GfxDevices/GLES30/FramebufferCacheGLES30.h"
#include "Runtime/GfxDevices/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevices/GLES30/RenderSurfaceGLES30.h"
#include "Runtime/GfxDevices/GLES30/RenderTargetFormatsGLES30.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

namespace
{
// The bits of createFlags that are acted on here; the whole value is also stored in the surface.
enum : uint32_t
{
    kCreateSRGB = 1u << 2,
    kCreateShadowMap = 1u << 3,
    kCreateNoTarget = 0x40,
};

// An unchecked cast, valid only for surfaces this device made. Back-buffer handles come from the
// base device, so callers rule them out with IsBackBufferSurface first. Null stays null.
RenderSurfaceGLES30* Surface(RenderSurfaceHandle handle)
{
    return static_cast<RenderSurfaceGLES30*>(handle);
}

// The result is at least 1. A limit of zero counts as unknown and does not clamp: with a limit of
// 4, 0 becomes 1 and 8 becomes 4, while with a limit of 0, 8 stays 8.
int ClampSamples(int samples)
{
    const int most = GetGraphicsCapsGLES().maxSamples;
    return samples < 1 ? 1 : (samples > most && most > 0 ? most : samples);
}

// Dummy surfaces have no GL storage, so a framebuffer whose colours are all dummies or null counts
// as depth-only.
bool HasColorAttachment(const FramebufferGLES30& record)
{
    for (int i = 0; i < record.key.colorCount; ++i)
        if (record.key.color[i] != nullptr && record.key.color[i]->kind != kSurfaceDummy)
            return true;
    return false;
}

// A format of 0 falls through to false, so ReadbackImage turns away a target without a first
// colour by this same test.
bool IsReadableFormat(GLenum format)
{
    switch (format)
    {
    case GL_RGB8:
    case GL_RGBA4:
    case GL_RGB5_A1:
    case GL_RGBA8:
    case GL_RGB10_A2:
    case GL_R8:
    case GL_RG8:
    case GL_SRGB8:
    case GL_SRGB8_ALPHA8:
    case GL_RGB565:
        return true;
    }
    return false;
}

// GL answers for the framebuffer bound at the moment, so the back buffer must already be bound,
// not merely pending.
bool IsBackBufferMultisampled()
{
    GLint buffers = 0, samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    glGetIntegerv(GL_SAMPLES, &samples);
    return buffers > 0 || samples > 1;
}

// The internal format of the bound framebuffer's colour, from its bit depths; 0 when unknown.
GLenum GetBackBufferInternalFormat()
{
    GLint r = 0, g = 0, b = 0, a = 0;
    glGetIntegerv(GL_RED_BITS, &r);
    glGetIntegerv(GL_GREEN_BITS, &g);
    glGetIntegerv(GL_BLUE_BITS, &b);
    glGetIntegerv(GL_ALPHA_BITS, &a);
    struct Bits
    {
        GLint r, g, b, a;
        GLenum format;
    };
    const Bits table[] = {{4, 4, 4, 4, GL_RGBA4},
                          {5, 5, 5, 1, GL_RGB5_A1},
                          {5, 6, 5, 0, GL_RGB565},
                          {8, 8, 8, 0, GL_RGB8},
                          {8, 8, 8, 8, GL_RGBA8}};
    // All four depths must match exactly: 8, 8, 8, 0 gives GL_RGB8, while 10, 10, 10, 2 matches no
    // row and gives 0.
    for (const Bits& bits : table)
        if (bits.r == r && bits.g == g && bits.b == b && bits.a == a)
            return bits.format;
    return 0;
}

// The back buffer may be a framebuffer object of the shell's, so code that restores a binding asks
// GL for the name instead of assuming 0.
GLint BoundFramebuffer()
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer;
}
} // namespace

// Null is not a back-buffer surface, so callers that cannot take null must test for it themselves.
bool GfxDeviceGLES30::IsBackBufferSurface(RenderSurfaceHandle rs) const
{
    return rs != nullptr && (rs == m_BackBufferColorSurface || rs == m_BackBufferDepthSurface);
}

// Clearing the pointer first makes BackBufferIsTarget answer true while the shared code binds. The
// binding is made now and not at the next clear or draw, so callers can query GL about the back
// buffer straight afterwards.
void GfxDeviceGLES30::BindBackBuffer()
{
    m_CurrentFramebuffer = nullptr;
    GetTargets().MarkBackBufferForClearing(false);
    GetTargets().BindPending();
}

void GfxDeviceGLES30::BindCurrent()
{
    if (m_CurrentFramebuffer != nullptr)
        glBindFramebuffer(GL_FRAMEBUFFER, m_CurrentFramebuffer->framebuffer);
    else
        BindBackBuffer();
}

void GfxDeviceGLES30::Clear(int clearFlags, const float color[4], float depth, int stencil)
{
    // With no real colour attached, the colour bit is dropped and the depth and stencil bits still
    // go through.
    if (m_CurrentFramebuffer != nullptr && !HasColorAttachment(*m_CurrentFramebuffer))
        clearFlags &= ~kGfxClearColor;
    GfxDeviceGLES20::Clear(clearFlags, color, depth, stencil);
}

// A texture is wrapped only when single-sampled, because OpenGL ES 3.0 has no multisampled
// textures. With texture 7 and 4 samples the result is a renderbuffer, the texture is left
// untouched, and the pixels reach a texture only through a later resolve. Dimensions other than 2
// and 4 give null unless the surface is a dummy.
RenderSurfaceHandle GfxDeviceGLES30::CreateRenderColorSurface(TextureID textureID, int width, int height, int samples,
                                                              int, TextureDimension dim, int colorFormat,
                                                              uint32_t createFlags)
{
    RenderSurfaceGLES30* surface = nullptr;
    // The sRGB flag overrides the requested format for GL, but the surface still records the
    // requested one in colorFormat.
    const GLenum format = (createFlags & kCreateSRGB) ? GLenum(GL_SRGB8_ALPHA8) : GetColorFormatGLES30(colorFormat);
    // The depth formats have no colour: such a colour surface is a stand-in without GL storage.
    if ((createFlags & kCreateNoTarget) || format == 0)
        surface = new DummyRenderSurfaceGLES30(width, height, true);
    else if (textureID != 0 && samples < 2)
    {
        if (dim == 2)
            surface = new RenderTexture2DGLES30(*this, textureID, format, width, height, false);
        else if (dim == 4)
            surface = new RenderTextureCubeGLES30(*this, textureID, format, width);
    }
    else if (dim == 2)
        surface = new RenderBufferGLES30(format, width, height, ClampSamples(samples));
    else if (dim == 4)
        surface = new RenderBufferCubeGLES30(format, width, ClampSamples(samples));
    if (surface != nullptr)
    {
        surface->isColor = true;
        surface->colorFormat = uint32_t(colorFormat);
        surface->createFlags = createFlags;
        surface->dimensionOrDepthFormat = dim;
    }
    return surface;
}

// Chooses as CreateRenderColorSurface does, except that every dimension other than 4 is treated as
// 2D. A surface therefore always results, and the fields below are set without a null check.
RenderSurfaceHandle GfxDeviceGLES30::CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                              TextureDimension dim, int depthFormat,
                                                              uint32_t createFlags)
{
    RenderSurfaceGLES30* surface = nullptr;
    const bool shadowMap = (createFlags & kCreateShadowMap) != 0;
    const GLenum format = GetDepthFormatGLES30(depthFormat, shadowMap);
    if (depthFormat == 0 || (createFlags & kCreateNoTarget))
        surface = new DummyRenderSurfaceGLES30(width, height, false);
    else if (textureID == 0 || samples >= 2)
        surface =
            dim == 4
                ? static_cast<RenderSurfaceGLES30*>(new RenderBufferCubeGLES30(format, width, ClampSamples(samples)))
                : new RenderBufferGLES30(format, width, height, ClampSamples(samples));
    else
    {
        const GLenum target = dim == 4 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
        if (dim == 4)
            surface = new RenderTextureCubeGLES30(*this, textureID, format, width);
        else
            surface = new RenderTexture2DGLES30(*this, textureID, format, width, height, false);
        if (shadowMap)
        {
            // These act on the texture bound to the target, so they rely on the constructor above
            // leaving its texture bound. Shadow samplers then return a comparison instead of a
            // depth: against a stored 0.5, a reference of 0.4 passes and 0.6 fails.
            glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
    }
    surface->createFlags = createFlags;
    // This field holds the depth format here but the texture dimension on a colour surface, so a
    // reader must know which kind it has.
    surface->dimensionOrDepthFormat = depthFormat;
    return surface;
}

// The handle is set to null for the caller, and a null handle is ignored.
void GfxDeviceGLES30::DestroyRenderSurface(RenderSurfaceHandle& rs)
{
    if (rs == nullptr)
        return;
    if (IsBackBufferSurface(rs))
    {
        GfxDeviceGLES20::DestroyRenderSurface(rs);
        return;
    }
    RenderSurfaceGLES30* surface = Surface(rs);
    // A framebuffer about to lose an attachment must not stay current, so the back buffer takes
    // its place.
    if (m_CurrentFramebuffer != nullptr && FramebufferCacheGLES30::KeyUsesSurface(m_CurrentFramebuffer->key, surface))
        BindBackBuffer();
    // Must come before the delete: cache keys hold raw surface pointers, and a new surface
    // allocated at the same address could otherwise match a stale framebuffer.
    GetFramebufferCache().ForgetSurface(surface);
    delete surface;
    rs = nullptr;
}

// The first colour alone decides between back buffer and render texture. If it is null or a
// back-buffer surface, the depth handle and any further colours are ignored, so a depth-only
// target needs a dummy surface in slot 0. The mip level is not used.
void GfxDeviceGLES30::SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                       int, int cubemapFace)
{
    const RenderSurfaceHandle first = count > 0 && colorHandles != nullptr ? colorHandles[0] : nullptr;
    if (first == nullptr || IsBackBufferSurface(first))
    {
        // Nothing is bound or counted when the back buffer is already the target, so
        // renderTargetChanges counts real switches only.
        if (m_CurrentFramebuffer != nullptr)
        {
            BindBackBuffer();
            m_FrameStats.renderTargetChanges += 1;
        }
        return;
    }
    // A back-buffer binding still pending in the shared target code would otherwise land on top of
    // this framebuffer at the next clear or draw.
    GetTargets().BindPending();
    FramebufferKeyGLES30 key;
    // More than four colours are cut to four: a count of 6 uses the first four handles.
    key.colorCount = count < 1 ? 1 : (count > 4 ? 4 : count);
    // A back-buffer surface cannot be attached to another framebuffer, so in a later slot, or as
    // the depth below, it becomes an empty attachment.
    for (int i = 0; i < key.colorCount; ++i)
        key.color[i] = IsBackBufferSurface(colorHandles[i]) ? nullptr : Surface(colorHandles[i]);
    key.depth = IsBackBufferSurface(depthHandle) ? nullptr : Surface(depthHandle);
    key.face = cubemapFace;
    FramebufferGLES30* record = GetFramebufferCache().GetFramebuffer(key);
    // Comparing pointers is enough as long as the cache returns the same record for an equal key.
    if (record == m_CurrentFramebuffer)
        return;
    GetFramebufferCache().BindFramebuffer(*record);
    m_CurrentFramebuffer = record;
    m_FrameStats.renderTargetChanges += 1;
}

// Works on the two surfaces given, whatever target is current. Null and back-buffer handles are
// ignored without an error.
void GfxDeviceGLES30::ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle)
{
    UnseenPicture().Apply(false, false); // a blit's pixels are always wanted
    if (srcHandle == nullptr || dstHandle == nullptr || IsBackBufferSurface(srcHandle) ||
        IsBackBufferSurface(dstHandle))
        return;
    RenderSurfaceGLES30* source = Surface(srcHandle);
    FramebufferKeyGLES30 from, to;
    from.colorCount = to.colorCount = 1;
    from.color[0] = source;
    to.color[0] = Surface(dstHandle);
    // Read before the cache and the blit touch the bindings, so the last line can restore what the
    // caller had bound.
    const GLint bound = BoundFramebuffer();
    FramebufferCacheGLES30& cache = GetFramebufferCache();
    // The GL names are copied out at once, so the second lookup cannot affect the first result.
    const GLuint read = cache.GetFramebuffer(from)->framebuffer, draw = cache.GetFramebuffer(to)->framebuffer;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    const GLint w = GLint(source->width), h = GLint(source->height);
    // Both rectangles are the source's full size, since a multisampled source cannot be scaled or
    // shifted by a blit. The destination should be at least that large.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
}

void GfxDeviceGLES30::ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle)
{
    UnseenPicture().Apply(false, false);
    if (depthHandle == nullptr || IsBackBufferSurface(depthHandle))
        return;
    RenderSurfaceGLES30* depth = Surface(depthHandle);
    GLuint source = 0;
    if (m_CurrentFramebuffer != nullptr)
        source = m_CurrentFramebuffer->framebuffer;
    else
    {
        // A pending back-buffer binding has to land first, or the query would return whatever
        // framebuffer GL had before it.
        GetTargets().BindPending();
        source = GLuint(BoundFramebuffer());
    }
    FramebufferKeyGLES30 key;
    key.colorCount = 1;
    key.color[0] = IsBackBufferSurface(colorHandle) ? nullptr : Surface(colorHandle);
    key.depth = depth;
    const GLuint destination = GetFramebufferCache().GetFramebuffer(key)->framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    // The read buffer is state of the framebuffer bound for reading, so this must run while the
    // destination is bound. After the next line it would change the source instead.
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    const GLint w = GLint(depth->width), h = GLint(depth->height);
    // Depth blits must use GL_NEAREST; GL refuses linear filtering for them.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, source);
}

// GL can invalidate only attachments of a bound framebuffer. A surface in the current one is
// invalidated at once; any other is marked with discardPending.
void GfxDeviceGLES30::DiscardContents(RenderSurfaceHandle& rs)
{
    if (rs == nullptr)
        return;
    if (IsBackBufferSurface(rs))
    {
        GfxDeviceGLES20::DiscardContents(rs);
        return;
    }
    RenderSurfaceGLES30* surface = Surface(rs);
    // Room for four colour attachments and one depth-stencil attachment, the most a key can hold.
    GLenum points[5];
    GLsizei count = 0;
    if (m_CurrentFramebuffer != nullptr)
    {
        const FramebufferKeyGLES30& key = m_CurrentFramebuffer->key;
        for (int i = 0; i < key.colorCount; ++i)
            if (key.color[i] == surface)
                points[count++] = GLenum(GL_COLOR_ATTACHMENT0 + i);
        if (key.depth == surface)
            points[count++] = GL_DEPTH_STENCIL_ATTACHMENT;
    }
    if (count > 0)
        glInvalidateFramebuffer(GL_FRAMEBUFFER, count, points);
    else
        surface->discardPending = true;
}

RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderColorSurface(int index)
{
    if (m_CurrentFramebuffer == nullptr)
        return GfxDeviceGLES20::GetActiveRenderColorSurface(index);
    const FramebufferKeyGLES30& key = m_CurrentFramebuffer->key;
    // An index outside the key gives null, as does a slot that was left empty.
    return index >= 0 && index < key.colorCount ? key.color[index] : nullptr;
}

RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderDepthSurface()
{
    if (m_CurrentFramebuffer == nullptr)
        return GfxDeviceGLES20::GetActiveRenderDepthSurface();
    return m_CurrentFramebuffer->key.depth;
}

// Reads the first colour of the current target. Multisampled pixels cannot be read directly by
// glReadPixels, so they take a detour through a scratch framebuffer.
bool GfxDeviceGLES30::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY)
{
    UnseenPicture().Apply(false, false);
    GLenum format = 0;
    int samples = 1;
    if (m_CurrentFramebuffer != nullptr)
    {
        const RenderSurfaceGLES30* color = m_CurrentFramebuffer->key.color[0];
        format = color != nullptr ? color->internalFormat : 0;
        if (!IsReadableFormat(format))
        {
            NORVO_ERROR("Active FBO is not compatible with screenshots");
            return false;
        }
        samples = color->samples;
        // The read buffer is remembered per framebuffer, and ResolveDepthIntoTexture leaves it at
        // GL_NONE on those it fills, so it is set again before reading.
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    else
    {
        UnseenPicture().NoteBackBufferRead("A read-back of the screen");
        BindBackBuffer();
        if (IsBackBufferMultisampled())
        {
            // Stands for "more than one"; the true count is not needed, as the value is only
            // compared with 2 below.
            samples = 2;
            format = GetBackBufferInternalFormat();
        }
    }
    if (samples < 2)
        return ReadPixelsGLES2(image, left, bottom, width, height, destX, destY);

    // A multisampled colour is resolved into a single-sampled scratch target first.
    const GLint bound = BoundFramebuffer();
    // The scratch target reaches from the origin to the far corner of the rectangle, so the same
    // left and bottom stay valid in it. A left of 100 and a width of 50 need a width of 150.
    const int w = left + width, h = bottom + height;
    FramebufferGLES30* scratch = GetFramebufferCache().GetFramebufferForFormats(format, 0, w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(bound));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scratch->framebuffer);
    const GLenum attachment = GL_COLOR_ATTACHMENT0;
    // Draw buffers are state of the framebuffer bound for drawing, so this applies to the scratch
    // target and has to follow its bind.
    glDrawBuffers(1, &attachment);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scratch->framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    const bool read = ReadPixelsGLES2(image, left, bottom, width, height, destX, destY);
    // Binding GL_FRAMEBUFFER replaces both the read and the draw binding, which the blit had
    // split.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    return read;
}

// Copies a rectangle of the current target to the destination's lower-left corner. A
// single-sampled source going to a 2D texture is copied directly; everything else is blitted,
// through a scratch target where formats or positions differ. The first handle is not used.
void GfxDeviceGLES30::GrabIntoRenderTexture(RenderSurfaceHandle, RenderSurfaceHandle rd, int x, int y, int width,
                                            int height)
{
    UnseenPicture().Apply(false, false);
    if (rd == nullptr || IsBackBufferSurface(rd))
        return;
    RenderSurfaceGLES30* destination = Surface(rd);
    if (destination->samples >= 2)
    {
        NORVO_ERROR("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported");
        return;
    }
    if (m_CurrentFramebuffer == nullptr)
    {
        UnseenPicture().NoteBackBufferRead("A grab of the screen");
        BindBackBuffer();
    }
    const RenderSurfaceGLES30* sourceColor =
        m_CurrentFramebuffer != nullptr ? m_CurrentFramebuffer->key.color[0] : nullptr;
    // An attached colour knows its own sample count; otherwise GL is asked about the bound
    // framebuffer.
    const bool multisampled = sourceColor != nullptr ? sourceColor->samples > 1 : IsBackBufferMultisampled();
    if (destination->kind == kSurfaceTexture2D && !multisampled)
    {
        // glCopyTexSubImage2D writes into the texture bound on the active unit, so the destination
        // is set on unit 0 first, and it remains set there afterwards.
        SetTexture(kShaderFragment, 0, 0, destination->textureID, 2, INFINITY);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        return;
    }
    const GLint bound = BoundFramebuffer();
    FramebufferKeyGLES30 key;
    key.colorCount = 1;
    key.color[0] = destination;
    FramebufferCacheGLES30& cache = GetFramebufferCache();
    const GLuint target = cache.GetFramebuffer(key)->framebuffer;
    const GLenum attachment = GL_COLOR_ATTACHMENT0;
    GLuint read = GLuint(bound);
    const GLenum sourceFormat = sourceColor != nullptr ? sourceColor->internalFormat : GetBackBufferInternalFormat();
    // Only a grab from the origin in the same format can skip the scratch target. With x = 16 and
    // width = 64 the blit goes from 16..80 to 0..64, a shift that is not allowed while
    // multisampled, so the samples are resolved in place first.
    if (sourceFormat != destination->internalFormat || x != 0 || y != 0)
    {
        // A multisampled source may only be blitted to a same-format, same-place rectangle.
        const int w = sourceColor != nullptr ? int(sourceColor->width) : x + width;
        const int h = sourceColor != nullptr ? int(sourceColor->height) : y + height;
        FramebufferGLES30* scratch = cache.GetFramebufferForFormats(sourceFormat, 0, w, h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scratch->framebuffer);
        glDrawBuffers(1, &attachment);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // From here on the resolved copy is the source; without the detour it is still the
        // framebuffer that was bound.
        read = scratch->framebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glDrawBuffers(1, &attachment);
    // The scratch target keeps the source's coordinates, so the same x and y are right on both
    // routes.
    glBlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glReadBuffer(GL_COLOR_ATTACHMENT0);
}
