#pragma once
// A plain GLES program's window: an X window on the display DISPLAY names with an EGL window surface
// (RGBA8, depth 24, stencil 8) and a GLES 3 context made current on it, as the player's window has; and
// the display link's pacing, which starts each frame on the next tick of a 60 a second clock, a tick
// missed while a frame was drawn skipped as the player's display link skips it.
#include <string>

class FrameBenchWindow
{
  public:
    FrameBenchWindow(int width, int height);
    ~FrameBenchWindow();
    FrameBenchWindow(const FrameBenchWindow&) = delete;
    FrameBenchWindow& operator=(const FrameBenchWindow&) = delete;

    bool Valid() const { return m_Context != nullptr; }
    const std::string& Error() const { return m_Error; }
    // Shows the frame drawn into the window's framebuffer (0).
    void Swap();

  private:
    void* m_XDisplay = nullptr;
    unsigned long m_Window = 0;
    void* m_Display = nullptr;
    void* m_Surface = nullptr;
    void* m_Context = nullptr;
    std::string m_Error;
};

// Waits for the tick after the one the last frame started on; the first call starts the clock.
class DisplayLinkPacer
{
  public:
    explicit DisplayLinkPacer(double framesPerSecond) : m_Period(1.0 / framesPerSecond) {}
    void WaitForTick();

  private:
    double m_Period;
    double m_Start = -1.0;
    long m_Tick = 0;
};
