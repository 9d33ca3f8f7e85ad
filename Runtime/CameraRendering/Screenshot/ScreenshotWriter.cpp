/*
 * Each write travels as a heap-allocated job that the main thread fills and the worker frees. One
 * Thread object is reused for all writes, so it has to be joined before it runs again.
 */
#include "Runtime/CameraRendering/Screenshot/ScreenshotWriter.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/ImageFile/ImageEncoding.h"

namespace
{
struct ScreenshotWriteJob
{
    std::string path;
    Image* image = nullptr;
};

// Created on first use and shared by start and wait.
Thread& WriterThread()
{
    static Thread thread;
    return thread;
}

void* WriteScreenshotJob(void* userData)
{
    ScreenshotWriteJob* job = static_cast<ScreenshotWriteJob*>(userData);
    // Converts in place, dropping alpha before encoding.
    job->image->ReformatImage(*job->image, job->image->GetWidth(), job->image->GetHeight(), kTexFormatRGB24, 0);
    if (!ConvertImageToPNGFile(*job->image, job->path))
        NORVO_ERROR("Failed to store screen shot");
    // Reached after success and failure alike, so neither leaks the image.
    delete job->image;
    delete job;
    return nullptr;
}
} // namespace

void StartScreenshotWrite(const std::string& path, Image* image)
{
    ScreenshotWriteJob* job = new ScreenshotWriteJob;
    // A copy, since the caller may clear its string while the write runs.
    job->path = path;
    job->image = image;
    // The writer never polls the quit flag: this only joins the previous write.
    WriterThread().WaitForExit(true);
    WriterThread().SetName("NorvoScreenshot");
    WriterThread().Run(&WriteScreenshotJob, job);
}

void WaitForScreenshotWrite()
{
    WriterThread().WaitForExit(true);
}
