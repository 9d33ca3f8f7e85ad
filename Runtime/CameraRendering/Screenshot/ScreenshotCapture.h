#pragma once
// Screenshots requested by scripts (Application.CaptureScreenshot): the request is only recorded; the
// main display's surface asks IsScreenshotPending just before it presents and then calls
// CaptureScreenshotIfPending with the finished frame's framebuffer bound. The frame is read back (or,
// for superSize 2 and more, rendered superSize² times with sub-pixel camera offsets and interleaved)
// and handed to the one writer thread, which encodes it as PNG. Main thread only, except the writer.
//
//     RequestScreenshot("shot.png", 2);   // from the script's call
//     ... at present: if (IsScreenshotPending()) CaptureScreenshotIfPending();
//     WaitForScreenshotWriter();           // at teardown
#include <string>

class ImageReference;

// superSize is clamped to 0..16. The name must be a plain file name: with "/" or as "." or ".." it
// is refused with an error and any earlier request stays. A new request replaces a pending one.
// The file goes into the Documents folder.
void RequestScreenshot(const std::string& fileName, int superSize);
// As RequestScreenshot into `folder` (the player's own screenshot options name it).
void RequestScreenshotInFolder(const std::string& folder, const std::string& fileName, int superSize);
bool IsScreenshotPending();
// The full path and superSize of the pending request (empty path: none).
const std::string& GetPendingScreenshotPath();
int GetPendingScreenshotSuperSize();
void CaptureScreenshotIfPending();
void WaitForScreenshotWriter();

// Scratch pass (column i, row m) of a superSize-a capture goes to every a-th pixel of the result,
// starting at (i, m). Both images RGBA32; the result a times as wide and high as the scratch.
void ScatterSupersamplePass(const ImageReference& scratch, const ImageReference& result, int a, int i, int m);

// Drops a pending request and joins the writer; the engine-wide reset calls it.
void ResetScreenshotCapture();
