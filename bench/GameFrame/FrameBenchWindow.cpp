// The plain program's window and its display-link pacing (see FrameBenchWindow.h).
#include "bench/GameFrame/FrameBenchWindow.h"

#include <EGL/egl.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "bench/GameFrame/FrameBench.h"

// Opens an X window with a GLES 3 context current on it, and paces frames to a fixed clock. The
// constructor goes step by step from the X display through the EGL display, configuration and
// surface to the context, and stops at the first failure with a message in m_Error. Each handle is
// stored as its step succeeds, so the destructor can undo a half-made window. A program checks
// Valid() first, then for each frame waits for the pacer's tick, draws and calls Swap().
FrameBenchWindow::FrameBenchWindow(int width, int height)
{
    Display* x = XOpenDisplay(nullptr);
    if (!x)
    {
        m_Error = "no X display (DISPLAY names none that answers)";
        return;
    }
    m_XDisplay = x;
    const Window window = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, unsigned(width), unsigned(height), 0,
                                              BlackPixel(x, DefaultScreen(x)), BlackPixel(x, DefaultScreen(x)));
    XStoreName(x, window, "plain GLES");
    XMapWindow(x, window);
    // Waits until the server has handled the requests so far, so the window exists there before
    // EGL makes a surface on it.
    XSync(x, False);
    m_Window = window;
    EGLDisplay display = eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(x));
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
    {
        m_Error = "no EGL display on the X display";
        return;
    }
    m_Display = display;
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_WINDOW_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES3_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_STENCIL_SIZE,
                                 8,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match at all, hence the test of count as well.
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
    {
        m_Error = "no EGL configuration for an RGBA8 window with depth and stencil";
        return;
    }
    EGLSurface surface = eglCreateWindowSurface(display, config, window, nullptr);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT || !eglMakeCurrent(display, surface, surface, context))
    {
        m_Error = "no GLES 3 context on an EGL window surface";
        return;
    }
    // Stored only once the context is current, because Valid() tests m_Context. After a failure
    // above, eglTerminate releases whichever of the two was made.
    m_Surface = surface;
    m_Context = context;
    // A swap never waits for a vertical blank: the pacer starts the frames, as the player's display link does.
    eglSwapInterval(display, 0);
}

FrameBenchWindow::~FrameBenchWindow()
{
    if (m_Display)
    {
        // A context that is still current is only marked for deletion when destroyed, so it is
        // released first.
        eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_Context)
            eglDestroyContext(m_Display, m_Context);
        if (m_Surface)
            eglDestroySurface(m_Display, m_Surface);
        eglTerminate(m_Display);
    }
    // Closed after EGL, whose display was opened on this X connection.
    if (m_XDisplay)
    {
        Display* x = static_cast<Display*>(m_XDisplay);
        if (m_Window)
            XDestroyWindow(x, m_Window);
        XCloseDisplay(x);
    }
}

void FrameBenchWindow::Swap()
{
    eglSwapBuffers(m_Display, m_Surface);
}

void DisplayLinkPacer::WaitForTick()
{
    const double now = WallSeconds();
    if (m_Start < 0)
    {
        // The first frame starts at once and defines tick 0.
        m_Start = now;
        m_Tick = 0;
        return;
    }
    // The next tick after the last frame's, or the first one still ahead when the frame overran.
    m_Tick = std::max(m_Tick + 1, long(std::floor((now - m_Start) / m_Period)) + 1);
    // At 60 a second, after tick 3, a call at 40 ms picks tick 4 and waits until 66.7 ms; a call
    // at 90 ms skips ticks 4 and 5 and waits for tick 6 at 100 ms. Counting from m_Start keeps
    // late wake-ups from adding up.
    const double wait = m_Start + double(m_Tick) * m_Period - now;
    if (wait > 0)
    {
        timespec pause;
        // nanosleep wants tv_nsec below one billion, so whole seconds are split off.
        pause.tv_sec = time_t(wait);
        pause.tv_nsec = long((wait - double(pause.tv_sec)) * 1e9);
        nanosleep(&pause, nullptr);
    }
}
