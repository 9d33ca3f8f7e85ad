/*
 * Creates OpenGL ES contexts through EGL without a window or surface and changes which one is
 * current on the calling thread. New contexts use one display, opened on first use and kept in a
 * static, or the display of the context they share with. With no surface there is no default
 * framebuffer, so drawing needs a framebuffer object.
 */
#include "Platform/UIKit/LaunchGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace
{
EGLDisplay SurfacelessDisplay(std::string* error)
{
    static EGLDisplay display = EGL_NO_DISPLAY;
    if (display != EGL_NO_DISPLAY)
        return display;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
    {
        *error = "EGL has no eglGetPlatformDisplayEXT";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay candidate = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (candidate == EGL_NO_DISPLAY || !eglInitialize(candidate, &major, &minor))
    {
        *error = "no surfaceless EGL display";
        return EGL_NO_DISPLAY;
    }
    // Stored only after it has initialised, so a failed attempt is repeated on the next call.
    display = candidate;
    return display;
}
} // namespace

LaunchGLContext* LaunchGLContext::Create(int apiLevel, std::string* error)
{
    std::string ignored;
    // Lets the code below write a message without testing for null each time.
    if (!error)
        error = &ignored;
    if (apiLevel != 2 && apiLevel != 3)
    {
        *error = "no OpenGL ES level " + std::to_string(apiLevel);
        return nullptr;
    }
    EGLDisplay display = SurfacelessDisplay(error);
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    // The bound API is state of the thread, and eglCreateContext creates a context for whichever
    // API is bound.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, apiLevel, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
    {
        *error = "the driver refused an OpenGL ES " + std::to_string(apiLevel) + " context";
        return nullptr;
    }
    return new LaunchGLContext(display, context, apiLevel);
}

bool LaunchGLContext::MakeCurrent() const
{
    // EGL refuses this when the context is current on another thread.
    return eglMakeCurrent(static_cast<EGLDisplay>(m_Display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(m_Context)) == EGL_TRUE;
}

void LaunchGLContext::ReleaseCurrent()
{
    // With nothing current there is no display, and the call does nothing.
    EGLDisplay display = eglGetCurrentDisplay();
    if (display != EGL_NO_DISPLAY)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

LaunchGLContext* LaunchGLContext::CreateShared(const LaunchGLContext& share)
{
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, share.m_ApiLevel, EGL_NONE};
    // The new context shares objects such as textures and buffers with `share`, but not
    // framebuffer objects. It takes the same display and API level.
    EGLContext context = eglCreateContext(static_cast<EGLDisplay>(share.m_Display), EGL_NO_CONFIG_KHR,
                                          static_cast<EGLContext>(share.m_Context), attributes);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    return new LaunchGLContext(share.m_Display, context, share.m_ApiLevel);
}

void* LaunchGLContext::CurrentHandle()
{
    EGLContext context = eglGetCurrentContext();
    // Null stands for no context, and MakeHandleCurrent takes it back as a release, so the two can
    // save and restore the current context.
    return context == EGL_NO_CONTEXT ? nullptr : context;
}

void LaunchGLContext::MakeHandleCurrent(void* handle)
{
    if (!handle)
    {
        ReleaseCurrent();
        return;
    }
    std::string ignored;
    // A handle does not carry its display, so it has to belong to a context of the static one.
    EGLDisplay display = SurfacelessDisplay(&ignored);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(handle));
}
