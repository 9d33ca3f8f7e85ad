#pragma once
// Which pictures the player writes as PNG screenshots: the frames named with --screenshot-at and every
// N-th frame with --screenshot-every. Frame 0 is the splash, read back from the window; while a device
// renders, a later frame is asked of the engine's screenshot capture as the frame before it is shown, so
// the main display's surface captures it at its present (headless too); without one the window's frame
// is read back. Files are "<folder>/screenshot-NNNNN.png". Where no one watches the run (headless), the
// device is told before each frame whether its picture will be taken, so it may leave out the pixels of
// the others. Main thread.
#include <string>
#include <vector>

class WindowBackend;

class ScreenshotSchedule
{
  public:
    ScreenshotSchedule(std::vector<long> frames, long every, std::string folder);
    bool IsDue(unsigned frame) const;
    // Writes the splash's screenshot, reports the one captured at this frame's present, and asks for
    // the next frame's when it is due. A failure is reported and the run goes on.
    void FrameShown(WindowBackend& window, unsigned frame);
    static void Observer(void* schedule, WindowBackend& window, unsigned frame);
    int Written() const { return m_Written; }
    // Headless: frames no screenshot is due at are unseen (the device may leave their pixels out).
    void SetUnwatched(bool unwatched) { m_Unwatched = unwatched; }

  private:
    std::string PathOf(unsigned frame) const;
    bool EnsureFolder(unsigned frame) const;

    std::vector<long> m_Frames;
    long m_Every;
    std::string m_Folder;
    int m_Written = 0;
    long m_Requested = -1; // the frame asked of the capture, -1: none
    bool m_Unwatched = false;
};
