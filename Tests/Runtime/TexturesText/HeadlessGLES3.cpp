/*
 * Brings up EGL in steps, display first and then context, and stops at the first failure with a
 * message in m_Error. The destructor undoes just the steps that were reached.
 */
#include "Tests/Runtime/TexturesText/HeadlessGLES3.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

HeadlessGLES3::HeadlessGLES3()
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
    // Stored before the context is tried, so the destructor terminates the display even if the
    // context fails.
    m_Display = display;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    {
        if (context != EGL_NO_CONTEXT)
            eglDestroyContext(display, context);
        m_Error = "no configless GLES 3 context";
        return;
    }
    m_Context = context;
}

HeadlessGLES3::~HeadlessGLES3()
{
    if (m_Context)
    {
        // EGL puts off destroying a context while it is current, so it is released first.
        eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_Display, m_Context);
    }
    if (m_Display)
        eglTerminate(m_Display);
}
