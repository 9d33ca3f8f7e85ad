/*
 * Builds frame buffers and ties an image's lifetime to the sample carrying it, by reference count.
 */
#include "Platform/AVFoundation/MediaBuffers.h"

#include <algorithm>
#include <cstring>

// The clamped m_Width sets the smallest row: width 2 gives 8 bytes, or 12 if bytesPerRow is 12.
CVPixelBuffer::CVPixelBuffer(int width, int height, int bytesPerRow)
    : m_Width(std::max(width, 0)), m_Height(std::max(height, 0)), m_BytesPerRow(std::max(bytesPerRow, m_Width * 4)),
      m_Bytes(static_cast<size_t>(m_BytesPerRow) * m_Height)
{
}

CMSampleBuffer::CMSampleBuffer(CVPixelBuffer* image, CMTime presentationTime)
    : m_Image(image), m_PresentationTime(presentationTime)
{
    if (m_Image)
        m_Image->Retain();
}

CMSampleBuffer::~CMSampleBuffer()
{
    if (m_Image)
        m_Image->Release();
}

CMSampleBuffer* CreateSampleBufferWithBytes(int width, int height, const uint8_t* bytes, CMTime presentationTime)
{
    CVPixelBuffer* image = new CVPixelBuffer(width, height);
    image->LockBaseAddress();
    std::memcpy(image->BaseAddress(), bytes, size_t(width) * height * 4);
    image->UnlockBaseAddress();
    CMSampleBuffer* sample = new CMSampleBuffer(image, presentationTime);
    // The sample retained the image, so dropping the creator's reference leaves the sample as sole
    // holder.
    image->Release();
    return sample;
}
