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

    int ApiLevel() const { return m_ApiLevel; }
    bool MakeCurrent() const;
    // Leaves no context current on the calling thread.
    static void ReleaseCurrent();

  private:
    LaunchGLContext(void* display, void* context, int apiLevel)
        : m_Display(display), m_Context(context), m_ApiLevel(apiLevel)
    {
    }
    void* m_Display;
    void* m_Context;
    int m_ApiLevel;
};
