#pragma once
// Which surfaces the GLES 2 device draws into. Binding is lazy: a new set of targets is only
// remembered, and bound (with the stored viewport and scissor) by the first operation that needs
// it, so switching targets without drawing costs no GL calls. Main thread (GL context thread) only.
#include "Runtime/GfxDevices/GLES/FramebufferCacheGLES2.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"

class RenderTargetBindingGLES2
{
  public:
    // The device's clear (flags: bit 0 colour, 1 depth, 2 stencil) for surfaces whose contents were
    // thrown away and must read as cleared when next bound.
    typedef void (*ClearHook)(void* context, int clearFlags);

    explicit RenderTargetBindingGLES2(FramebufferCacheGLES2& framebuffers);
    void SetClearHook(ClearHook hook, void* context)
    {
        m_ClearHook = hook;
        m_ClearContext = context;
    }

    // True when the targets differ from the requested ones.
    bool SetRenderTargets(int colorCount, RenderSurfaceGLES2* const* colors, RenderSurfaceGLES2* depth, int mipLevel,
                          int cubeFace);
    // Binds the requested targets unless they are bound already; called before every draw, clear and read.
    void BindPending();
    void SetViewport(int x, int y, int width, int height);
    void SetScissor(int x, int y, int width, int height);

    // The surface's contents may be dropped: discarded when it stops being bound (while it is the
    // active one and the driver can discard), cleared when next bound (where the driver wants that).
    void MarkSurfaceContentsDiscarded(RenderSurfaceGLES2* surface);

    // Destroys the surface (see DestroyRenderSurfaceGLES2); targets that used it fall back to the
    // back buffer, so nothing is left pointing at the freed record.
    void DestroySurface(RenderSurfaceGLES2*& surface);

    // The shell's framebuffer and the records of its colour and depth storage become the back
    // buffer (copied); both are cleared when next bound, which is at the next operation.
    void SetBackBufferSurfaces(const RenderSurfaceGLES2& color, const RenderSurfaceGLES2& depth, GLuint framebuffer);
    // Makes the back buffer the next target, marked for clearing or not.
    void MarkBackBufferForClearing(bool clear);
    // At frame end: the back buffer's depth and stencil need not be kept, when it is bound.
    void DiscardBackBufferDepth();
    // Resolves the bound multisampled colour into the destination's texture (the null colour
    // surface when none) with the APPLE resolve; nothing without it.
    void ResolveBoundInto(RenderSurfaceGLES2* destination);
    // The context that held the framebuffers is gone: forget them, keeping the back buffer's
    // (the shell's), and bind afresh at the next operation.
    void ForgetFramebuffers();

    bool IsBound() const { return m_Bound; }
    RenderSurfaceGLES2* GetActiveColor() const { return m_Requested.color[0]; }
    RenderSurfaceGLES2* GetActiveColor(int index) const
    {
        return index >= 0 && index < m_Requested.colorCount ? m_Requested.color[index] : nullptr;
    }
    RenderSurfaceGLES2* GetActiveDepth() const { return m_Requested.depth; }
    // Only a depth-format colour surface takes no colour.
    bool ActiveTakesColor() const;
    bool ActiveIsMultisampled() const;
    // The render-texture format of the back buffer, from its bit depths (0 until first read).
    int GetBackBufferFormat() const { return m_BackBufferFormat; }
    RenderSurfaceGLES2* GetBackBufferColor() { return &m_BackBufferColor; }
    RenderSurfaceGLES2* GetBackBufferDepth() { return &m_BackBufferDepth; }

  private:
    RenderTargetSetupGLES2 BackBufferSetup();
    // The first time targets change: the framebuffer bound then is the back buffer's.
    void InitBackBufferInfo();
    void DiscardSurfaces(bool color, bool depth, GLenum target = GL_FRAMEBUFFER);
    void DiscardPendingOfBound();
    void ClearPendingOfBound();

    FramebufferCacheGLES2& m_Framebuffers;
    RenderSurfaceGLES2 m_BackBufferColor, m_BackBufferDepth;
    RenderSurfaceGLES2 m_NullColor, m_NullDepth; // stand-ins for "no surface" in framebuffer setups
    RenderTargetSetupGLES2 m_Requested, m_BoundSetup;
    bool m_Bound = true;
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    bool m_BackBufferInfoKnown = false;
    GLuint m_BackBufferFramebuffer = 0;
    GLuint m_BoundFramebuffer = 0; // the name BindPending last bound
    int m_BackBufferFormat = 0;
    ClearHook m_ClearHook = nullptr;
    void* m_ClearContext = nullptr;
};
