#include "Classes/ScreenshotSchedule.h"

#include <algorithm>
#include <cstdio>

#include "Platform/UIKit/PixelImage.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Console.h"

ScreenshotSchedule::ScreenshotSchedule(std::vector<long> frames, long every, std::string folder)
    : m_Frames(std::move(frames)), m_Every(every), m_Folder(std::move(folder))
{
}

bool ScreenshotSchedule::IsDue(unsigned frame) const
{
    if (m_Every > 0 && frame % static_cast<unsigned long>(m_Every) == 0)
        return true;
    return std::find(m_Frames.begin(), m_Frames.end(), static_cast<long>(frame)) != m_Frames.end();
}

void ScreenshotSchedule::FrameShown(WindowBackend& window, unsigned frame)
{
    if (!IsDue(frame))
        return;
    PixelImage image;
    if (!window.ReadShownPixels(image))
    {
        ConsolePrintf("Screenshot of frame %u not taken: the window shows nothing\n", frame);
        return;
    }
    char name[32];
    std::snprintf(name, sizeof(name), "screenshot-%05u.png", frame);
    const std::string path = AppendPathName(m_Folder, name);
    // A folder named on the command line need not exist yet.
    if (!m_Folder.empty() && !CreateDirectoryRecursive(m_Folder))
    {
        ConsolePrintf("Screenshot of frame %u not taken: folder %s could not be created\n", frame, m_Folder.c_str());
        return;
    }
    if (SavePngImage(path, image))
    {
        ++m_Written;
        ConsolePrintf("Screenshot %s (%dx%d)\n", path.c_str(), image.width, image.height);
    }
}

void ScreenshotSchedule::Observer(void* schedule, WindowBackend& window, unsigned frame)
{
    static_cast<ScreenshotSchedule*>(schedule)->FrameShown(window, frame);
}
