#pragma once
// The OpenGL ES context made while choosing the rendering API: an EGL context of API level 2 or 3 on
// Mesa's surfaceless display (frames render offscreen). The main display's rendering starts with it
// current. The context lives until the process ends (tearing Mesa's context down leaks inside the
// driver), so a successful Create is done once per level at most. Main thread only.
#include <string>

class LaunchGLContext
{
  public:
    // Null with `error` set when the driver refuses a context of that level.
    static LaunchGLContext* Create(int apiLevel, std::string* error);
    // A context of the same level in `share`'s share group (textures and buffers are common, framebuffers
    // are not); null when the driver refuses. Lives until the process ends, like the first.
    static LaunchGLContext* CreateShared(const LaunchGLContext& share);

    int ApiLevel() const { return m_ApiLevel; }
    bool MakeCurrent() const;
    // Leaves no context current on the calling thread.
    static void ReleaseCurrent();
    // The calling thread's current context as an opaque handle (null: none), and making such a handle
    // current again; for scopes that put the caller's context back.
    static void* CurrentHandle();
    static void MakeHandleCurrent(void* handle);
    void* Handle() const { return m_Context; }

  private:
    LaunchGLContext(void* display, void* context, int apiLevel)
        : m_Display(display), m_Context(context), m_ApiLevel(apiLevel)
    {
    }
    void* m_Display;
    void* m_Context;
    int m_ApiLevel;
};
