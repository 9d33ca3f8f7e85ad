#pragma once
// Which pictures the player writes as PNG screenshots: the frames named with --screenshot-at and every
// N-th frame with --screenshot-every, read back from the window as it shows them. Frame 0 is the
// splash screen. Files are "<folder>/screenshot-NNNNN.png". Main thread.
#include <string>
#include <vector>

class WindowBackend;

class ScreenshotSchedule
{
  public:
    ScreenshotSchedule(std::vector<long> frames, long every, std::string folder);
    bool IsDue(unsigned frame) const;
    // Writes the screenshot when `frame` is due; a failure is reported and the run goes on.
    void FrameShown(WindowBackend& window, unsigned frame);
    static void Observer(void* schedule, WindowBackend& window, unsigned frame);
    int Written() const { return m_Written; }

  private:
    std::vector<long> m_Frames;
    long m_Every;
    std::string m_Folder;
    int m_Written = 0;
};
