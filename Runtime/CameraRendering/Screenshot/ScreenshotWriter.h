#pragma once
// The one screenshot writer thread: it converts a captured RGBA32 image to RGB24, encodes it as PNG and
// writes it, so the main thread does not wait for compression and file output. At most one write
// runs: Start joins the previous one first. Start and Wait on the main thread only; the thread touches
// nothing but its own job.
#include <string>

class Image;

// Takes the image (it is freed by the writer). A failed encode or write logs "Failed to store screen shot".
void StartScreenshotWrite(const std::string& path, Image* image);
void WaitForScreenshotWrite();
