/*
 * Writes the scheduled frames as PNG files, driven by one hook call per shown frame. Each call
 * first settles the capture asked for one frame earlier, then reads the window back for frame 0 or
 * where no device renders, then asks the engine for the next frame. The requested frame number is
 * carried from call to call, so the calls must come in frame order.
 */
#include "Classes/ScreenshotSchedule.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Platform/UIKit/PixelImage.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Runtime/CameraRendering/Screenshot/ScreenshotCapture.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"

namespace
{
// 64-bit FNV-1a over the decoded RGBA bytes, so runs compare by pixels and not by how the PNG was
// compressed. The size is not part of the hash; the product wraps, which is defined for unsigned
// integers.
void PrintCheckpointHash(unsigned frame, const PixelImage& image)
{
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t byte : image.rgba)
        hash = (hash ^ byte) * 1099511628211ull;
    ConsolePrintf("Checkpoint %05u hash %016llx\n", frame, static_cast<unsigned long long>(hash));
}
} // namespace

ScreenshotSchedule::ScreenshotSchedule(std::vector<long> frames, long every, std::string folder)
    : m_Frames(std::move(frames)), m_Every(every), m_Folder(std::move(folder))
{
    // A run killed while its writer wrote a screenshot left the partial file beside it.
    if (!m_Frames.empty() || m_Every > 0)
        RemoveAbandonedPartialFiles(m_Folder.empty() ? "." : m_Folder, "screenshot-");
}

bool ScreenshotSchedule::IsDue(unsigned frame) const
{
    // The test for a positive interval also keeps the modulo from dividing by zero. With 30 the
    // due frames are 0, 30, 60 and so on, the splash included.
    if (m_Every > 0 && frame % static_cast<unsigned long>(m_Every) == 0)
        return true;
    return std::find(m_Frames.begin(), m_Frames.end(), static_cast<long>(frame)) != m_Frames.end();
}

std::string ScreenshotSchedule::PathOf(unsigned frame) const
{
    // The longest name, with a ten-digit frame, takes 26 bytes with its terminator.
    char name[32];
    std::snprintf(name, sizeof(name), "screenshot-%05u.png", frame);
    return AppendPathName(m_Folder, name);
}

bool ScreenshotSchedule::EnsureFolder(unsigned frame) const
{
    // A folder named on the command line need not exist yet.
    if (m_Folder.empty() || CreateDirectoryRecursive(m_Folder))
        return true;
    ConsolePrintf("Screenshot of frame %u not taken: folder %s could not be created\n", frame, m_Folder.c_str());
    return false;
}

void ScreenshotSchedule::FrameShown(WindowBackend& window, unsigned frame)
{
    // The sign is tested before the cast, since -1 as unsigned would be a huge frame number.
    if (m_Requested >= 0 && static_cast<unsigned>(m_Requested) == frame && !IsScreenshotPending())
    {
        // The file is complete once the writer is done; only then is it reported.
        WaitForScreenshotWriter();
        const std::string path = PathOf(frame);
        PixelImage written;
        if (LoadPngImage(path, written))
        {
            ++m_Written;
            ConsolePrintf("Screenshot %s (%dx%d)\n", path.c_str(), written.width, written.height);
            PrintCheckpointHash(frame, written);
        }
        m_Requested = -1;
    }
    // The splash, and the shell's own frames where no device renders, are what the window shows.
    const bool deviceRenders = IsGfxDevice();
    if ((frame == 0 || !deviceRenders) && IsDue(frame) && EnsureFolder(frame))
    {
        PixelImage image;
        if (!window.ReadShownPixels(image))
            ConsolePrintf("Screenshot of frame %u not taken: the window shows nothing\n", frame);
        else if (SavePngImage(PathOf(frame), image))
        {
            ++m_Written;
            ConsolePrintf("Screenshot %s (%dx%d)\n", PathOf(frame).c_str(), image.width, image.height);
            PrintCheckpointHash(frame, image);
        }
    }
    // Asked one frame ahead: with an interval of 30, the call for frame 29 requests frame 30, and
    // the call for frame 30 reports it.
    if (deviceRenders && IsDue(frame + 1) && EnsureFolder(frame + 1))
    {
        char name[32];
        std::snprintf(name, sizeof(name), "screenshot-%05u.png", frame + 1);
        RequestScreenshotInFolder(m_Folder, name, 0);
        m_Requested = static_cast<long>(frame) + 1;
    }
    if (deviceRenders && m_Unwatched)
        GetGfxDevice().SetFramePictureUnseen(!IsDue(frame + 1));
}

void ScreenshotSchedule::Observer(void* schedule, WindowBackend& window, unsigned frame)
{
    static_cast<ScreenshotSchedule*>(schedule)->FrameShown(window, frame);
}
