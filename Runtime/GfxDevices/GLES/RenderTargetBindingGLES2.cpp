/*
 * Tracks which render targets are wanted and which GL has bound, and switches between them lazily.
 * SetRenderTargets only records a request; BindPending turns it into a framebuffer, applies the
 * saved viewport and scissor, runs pending clears and refreshes the mip chain of the target left
 * behind. Discards go the other way: they are issued before a switch, while the old framebuffer is
 * still bound. m_Requested and m_BoundSetup may differ until m_Bound is true again. The back
 * buffer is described by member records whose addresses stand for it in every setup.
 */
#include "Runtime/GfxDevices/GLES/RenderTargetBindingGLES2.h"

#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceStorageGLES2.h"
#include "Runtime/GfxDevices/GLES/SoftwareRasterizerFences.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

namespace
{
// Two setups are the same when neither orders before the other, so this agrees with the ordering
// function's own idea of equality.
bool SameSetup(const RenderTargetSetupGLES2& a, const RenderTargetSetupGLES2& b)
{
    return !CompareRenderTargetSetup(a, b) && !CompareRenderTargetSetup(b, a);
}
} // namespace

// Requested and bound both start as the back buffer, so asking for it first is no change. The
// external flags keep the member records from ever being deleted as heap surfaces.
RenderTargetBindingGLES2::RenderTargetBindingGLES2(FramebufferCacheGLES2& framebuffers) : m_Framebuffers(framebuffers)
{
    m_BackBufferColor.isColor = true;
    m_BackBufferColor.external = true;
    m_BackBufferDepth.external = true;
    m_NullColor.isColor = m_NullColor.external = m_NullDepth.external = true;
    m_Requested = m_BoundSetup = BackBufferSetup();
    // The context's own framebuffer until the shell hands over the one it presents.
    m_Framebuffers.Register(m_Requested, 0);
}

RenderTargetSetupGLES2 RenderTargetBindingGLES2::BackBufferSetup()
{
    RenderTargetSetupGLES2 setup;
    setup.color[0] = &m_BackBufferColor;
    setup.depth = &m_BackBufferDepth;
    return setup;
}

// Returns false when the request is unchanged. A colour count of 0 becomes 1 and 6 becomes 4; a
// null colors array leaves the slots null.
bool RenderTargetBindingGLES2::SetRenderTargets(int colorCount, RenderSurfaceGLES2* const* colors,
                                                RenderSurfaceGLES2* depth, int mipLevel, int cubeFace)
{
    RenderTargetSetupGLES2 setup;
    setup.colorCount = colorCount < 1 ? 1 : (colorCount > 4 ? 4 : colorCount);
    for (int i = 0; i < setup.colorCount; ++i)
        setup.color[i] = colors != nullptr ? colors[i] : nullptr;
    setup.depth = depth;
    setup.mipLevel = mipLevel;
    setup.cubeFace = cubeFace;
    if (SameSetup(setup, m_Requested))
        return false;
    // Both calls need the old state: the first queries the framebuffer GL has bound now, the
    // second discards from it. Discarding also looks at m_Requested, so that is replaced only
    // afterwards.
    InitBackBufferInfo();
    DiscardPendingOfBound();
    m_Requested = setup;
    m_Bound = false;
    return true;
}

void RenderTargetBindingGLES2::BindPending()
{
    if (m_Bound)
        return;
    // Set before the work below, so that a clear hook that comes back here returns at once.
    m_Bound = true;
    // Kept for the mip step at the end, because the next line overwrites the setup.
    RenderSurfaceGLES2* previous = m_BoundSetup.color[0];
    m_BoundSetup = m_Requested;
    InitBackBufferInfo();
    const GLuint framebuffer = m_Framebuffers.GetOrCreate(m_Requested);
    // Another framebuffer ends the driver's batch of commands: a software rasteriser's fence is held.
    if (framebuffer != m_BoundFramebuffer)
        HoldSoftwareRasterizerFence();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    m_BoundFramebuffer = framebuffer;
    // Viewport and scissor may have been set while nothing was bound, in which case they were only
    // stored.
    glViewport(m_Viewport[0], m_Viewport[1], m_Viewport[2], m_Viewport[3]);
    glScissor(m_Scissor[0], m_Scissor[1], m_Scissor[2], m_Scissor[3]);
    ClearPendingOfBound();
    // A texture drawn into is sampled afterwards: its mip chain follows what was drawn.
    const uint32_t regenerate = kSurfaceFlagMipMaps | kSurfaceFlagRegenerateMips;
    // Both bits must be set: the mask is 2 + 128 = 130, so a surface with only the mip-map bit
    // gives 2 and is skipped. A switch that keeps the same first colour surface is skipped too.
    if (previous != nullptr && previous != m_BoundSetup.color[0] && (previous->createFlags & regenerate) == regenerate)
    {
        const GLuint texture = previous->textureID != 0 ? GLuint(GetGLTextureNameMap().Find(previous->textureID)) : 0;
        if (texture != 0)
        {
            const GLenum target = previous->dimensionOrDepthFormat == 4 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(target, texture);
            glGenerateMipmap(target);
        }
    }
}

// The records are copied into the members, so setups that already point at them stay valid and see
// the new values.
void RenderTargetBindingGLES2::SetBackBufferSurfaces(const RenderSurfaceGLES2& color, const RenderSurfaceGLES2& depth,
                                                     GLuint framebuffer)
{
    m_BackBufferColor = color;
    m_BackBufferDepth = depth;
    m_BackBufferColor.isColor = true;
    m_BackBufferColor.external = m_BackBufferDepth.external = true;
    m_BackBufferFramebuffer = framebuffer;
    m_Framebuffers.Register(BackBufferSetup(), framebuffer);
    // Keeps InitBackBufferInfo from later replacing this framebuffer with whatever GL has bound.
    m_BackBufferInfoKnown = true;
    MarkBackBufferForClearing(true);
}

// Also requests the back buffer, even when clear is false. The clear itself waits for the next
// BindPending.
void RenderTargetBindingGLES2::MarkBackBufferForClearing(bool clear)
{
    m_BackBufferColor.clearPending = m_BackBufferDepth.clearPending = clear;
    m_Requested = BackBufferSetup();
    m_Bound = false;
}

// Does nothing while a switch is pending or another depth surface is bound.
void RenderTargetBindingGLES2::DiscardBackBufferDepth()
{
    if (m_Bound && m_BoundSetup.depth == &m_BackBufferDepth)
        DiscardSurfaces(false, true);
}

void RenderTargetBindingGLES2::ResolveBoundInto(RenderSurfaceGLES2* destination)
{
    auto resolve = GetGlesEntryPoints().glResolveMultisampleFramebufferAPPLE;
    if (!GetGraphicsCapsGLES().hasAppleMSAAResolve || resolve == nullptr)
        return;
    RenderSurfaceGLES2* depth = m_BoundSetup.depth;
    // The depth must be discarded before the draw binding changes below. Resetting the flag stops
    // a second discard at the next switch.
    if (depth != nullptr && depth->discardPending)
    {
        depth->discardPending = false;
        DiscardSurfaces(false, true);
    }
    // Read before the draw side is rebound, since this query reports the draw framebuffer.
    GLint read = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &read);
    RenderTargetSetupGLES2 target;
    target.color[0] = destination != nullptr ? destination : &m_NullColor;
    target.depth = &m_NullDepth;
    const GLuint draw = m_Framebuffers.GetOrCreate(target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, draw);
    glBindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, GLuint(read));
    resolve();
    // The multisampled colour is spent; the resolved copy (the draw side) must stay.
    DiscardSurfaces(true, false, GL_READ_FRAMEBUFFER_APPLE);
    // The colour has just been discarded, so a request still pending for it is dropped.
    if (m_BoundSetup.color[0] != nullptr)
        m_BoundSetup.color[0]->discardPending = false;
}

void RenderTargetBindingGLES2::ForgetFramebuffers()
{
    m_Framebuffers.ForgetAll();
    // The back buffer's framebuffer is supplied from outside, so it has to be registered again
    // before the next lookup.
    m_Framebuffers.Register(BackBufferSetup(), m_BackBufferFramebuffer);
    m_Bound = false;
}

void RenderTargetBindingGLES2::MarkSurfaceContentsDiscarded(RenderSurfaceGLES2* surface)
{
    if (surface == nullptr)
        return;
    const RenderSurfaceGLES2* active = surface->isColor ? GetActiveColor() : GetActiveDepth();
    // Only the active surface can be discarded, because GL discards from the bound framebuffer;
    // for any other surface the flag is reset.
    surface->discardPending = surface == active && GetGraphicsCapsGLES().canDiscardFramebuffer;
    surface->clearPending = GetGraphicsCapsGLES().clearDiscardedSurfaces;
}

void RenderTargetBindingGLES2::DiscardSurfaces(bool color, bool depth, GLenum target)
{
    auto discard = GetGlesEntryPoints().glDiscardFramebufferEXT;
    if (!GetGraphicsCapsGLES().canDiscardFramebuffer || discard == nullptr || (!color && !depth))
        return;
    GLint framebuffer = 0;
    glGetIntegerv(target == GL_READ_FRAMEBUFFER_APPLE ? GLenum(GL_READ_FRAMEBUFFER_BINDING_APPLE)
                                                      : GLenum(GL_FRAMEBUFFER_BINDING),
                  &framebuffer);
    // Framebuffer 0 takes other attachment names than a framebuffer object. A back buffer with a
    // non-zero name therefore uses the GL_*_ATTACHMENT enums.
    const bool defaultFramebuffer =
        framebuffer == 0 && m_Requested.color[0] != nullptr && m_Requested.color[0]->external;
    // The order matters: colour alone passes the first entry, depth alone passes the last two, so
    // stencil goes with depth.
    const GLenum attachments[3] = {defaultFramebuffer ? GLenum(GL_COLOR_EXT) : GLenum(GL_COLOR_ATTACHMENT0),
                                   defaultFramebuffer ? GLenum(GL_DEPTH_EXT) : GLenum(GL_DEPTH_ATTACHMENT),
                                   defaultFramebuffer ? GLenum(GL_STENCIL_EXT) : GLenum(GL_STENCIL_ATTACHMENT)};
    if (color && depth)
        discard(target, 3, attachments);
    else if (color)
        discard(target, 1, attachments);
    else
        discard(target, 2, attachments + 1);
}

void RenderTargetBindingGLES2::DiscardPendingOfBound()
{
    RenderSurfaceGLES2* color = m_BoundSetup.color[0];
    RenderSurfaceGLES2* depth = m_BoundSetup.depth;
    const bool discardColor = color != nullptr && color->discardPending;
    const bool discardDepth = depth != nullptr && depth->discardPending;
    // Flags are reset even if the driver cannot discard, so a request does not linger.
    if (discardColor)
        color->discardPending = false;
    if (discardDepth)
        depth->discardPending = false;
    DiscardSurfaces(discardColor, discardDepth);
}

void RenderTargetBindingGLES2::ClearPendingOfBound()
{
    RenderSurfaceGLES2* color = m_BoundSetup.color[0];
    RenderSurfaceGLES2* depth = m_BoundSetup.depth;
    int flags = 0;
    if (color != nullptr && color->clearPending)
        flags |= kGfxClearColor;
    if (depth != nullptr && depth->clearPending)
        flags |= kGfxClearDepth | kGfxClearStencil;
    // Reset before the hook runs, and also when no hook is set, so each request is handled at most
    // once.
    if (color != nullptr)
        color->clearPending = false;
    if (depth != nullptr)
        depth->clearPending = false;
    if (flags != 0 && m_ClearHook != nullptr && GetGraphicsCapsGLES().clearDiscardedSurfaces)
        m_ClearHook(m_ClearContext, flags);
}

void RenderTargetBindingGLES2::SetViewport(int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    std::memcpy(m_Viewport, rect, sizeof(rect));
    // While a switch is pending the values are only stored, and BindPending issues them.
    if (m_Bound)
        glViewport(x, y, width, height);
}

void RenderTargetBindingGLES2::SetScissor(int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    std::memcpy(m_Scissor, rect, sizeof(rect));
    if (m_Bound)
        glScissor(x, y, width, height);
}

// A missing or external colour surface counts as taking colour; only a device surface with a depth
// format does not.
bool RenderTargetBindingGLES2::ActiveTakesColor() const
{
    const RenderSurfaceGLES2* color = GetActiveColor();
    return color == nullptr || color->external || !color->HasDepthFormat();
}

bool RenderTargetBindingGLES2::ActiveIsMultisampled() const
{
    const RenderSurfaceGLES2* color = GetActiveColor();
    return color != nullptr && color->samples > 1;
}

void RenderTargetBindingGLES2::DestroySurface(RenderSurfaceGLES2*& surface)
{
    if (surface == nullptr || surface->external)
        return;
    // Both answers are needed before the destroy call, which nulls the pointer.
    const bool requested = RenderTargetSetupUses(m_Requested, surface);
    const bool bound = RenderTargetSetupUses(m_BoundSetup, surface);
    DestroyRenderSurfaceGLES2(surface, m_Framebuffers);
    // The bound setup must not keep the freed record (binding reads what it leaves).
    if (bound)
        m_BoundSetup = BackBufferSetup();
    if (requested)
    {
        NORVO_ERROR("RenderTexture warning: Destroying active render texture. Switching to main context.");
        m_Requested = BackBufferSetup();
        m_Bound = false;
        BindPending();
    }
    else if (bound)
    {
        // The request itself is still valid here, so it is simply bound again in place of the
        // framebuffer that went with the surface.
        m_Bound = false;
        BindPending();
    }
}

// Runs its queries once. They describe whatever framebuffer is bound, so the first call must come
// before any other target is bound.
void RenderTargetBindingGLES2::InitBackBufferInfo()
{
    if (m_BackBufferInfoKnown)
        return;
    m_BackBufferInfoKnown = true;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    m_BackBufferFramebuffer = GLuint(framebuffer);
    m_Framebuffers.Register(BackBufferSetup(), GLuint(framebuffer));
    GLint r = 0, g = 0, b = 0, a = 0;
    glGetIntegerv(GL_RED_BITS, &r);
    glGetIntegerv(GL_GREEN_BITS, &g);
    glGetIntegerv(GL_BLUE_BITS, &b);
    glGetIntegerv(GL_ALPHA_BITS, &a);
    const struct
    {
        int r, g, b, a, format;
    } kFormats[] = {{8, 8, 8, 8, 0}, {4, 4, 4, 4, 5}, {5, 5, 5, 1, 6}, {5, 6, 5, 0, 4}};
    // Bits of 5, 6, 5, 0 give format 4, the 565 render-texture format. A combination outside the
    // table, such as 10, 10, 10, 2, stays at 0.
    m_BackBufferFormat = 0;
    for (const auto& f : kFormats)
        if (f.r == r && f.g == g && f.b == b && f.a == a)
            m_BackBufferFormat = f.format;
}
