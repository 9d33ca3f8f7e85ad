/*
 * Opens an EGL display with no window system behind it, makes a GLES 3 context current on it, and
 * gives tests an offscreen target to draw into and read. The constructor stops at the first step
 * that fails, leaving m_Context null and the reason in m_Error. ReadbackTarget issues GL calls
 * from its constructor on, so HeadlessGLContext::Get() must have run first, on the same thread.
 */
#include "Tests/Support/GLES/HeadlessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

HeadlessGLContext& HeadlessGLContext::Get()
{
    // The object is held by pointer and never deleted, so nothing is torn down at exit. The
    // context is current just on the thread that makes the first call.
    static HeadlessGLContext* const context = new HeadlessGLContext;
    return *context;
}

HeadlessGLContext::HeadlessGLContext()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
    {
        m_Error = "EGL has no eglGetPlatformDisplayEXT";
        return;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor))
    {
        m_Error = "no surfaceless EGL display";
        return;
    }
    m_Display = display;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    // With no surface there is no default framebuffer, so a draw needs a framebuffer object such
    // as ReadbackTarget.
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    {
        if (context != EGL_NO_CONTEXT)
            eglDestroyContext(display, context);
        m_Error = "no configless GLES 3 context";
        return;
    }
    m_Context = context;
}

ReadbackTarget::ReadbackTarget(int width, int height)
{
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glGenRenderbuffers(1, &m_Color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    glGenRenderbuffers(1, &m_Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    m_Complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glViewport(0, 0, width, height);
}

ReadbackTarget::~ReadbackTarget()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &m_Depth);
    glDeleteRenderbuffers(1, &m_Color);
    glDeleteFramebuffers(1, &m_Framebuffer);
}

uint32_t ReadbackTarget::Pixel(int x, int y) const
{
    uint8_t rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Bytes 0x11, 0x22, 0x33, 0x44 for r, g, b, a give 0x44332211, whatever the byte order of the
    // host.
    return uint32_t(rgba[0]) | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]) << 16 | uint32_t(rgba[3]) << 24;
}
