#pragma once
// The pixel and sample buffers video frames travel in. Both are reference-counted: the creator holds
// the first reference, Retain/Release change the count atomically on any thread, and the last
// Release deletes. A pixel buffer holds one 32-bit BGRA image whose rows are `BytesPerRow` apart
// (rows may be padded); its bytes may be read only between LockBaseAddress and UnlockBaseAddress.
#include <atomic>
#include <cstdint>
#include <vector>

#include "Platform/AVFoundation/CMTime.h"

class MediaRefCounted
{
  public:
    MediaRefCounted() = default;
    MediaRefCounted(const MediaRefCounted&) = delete;
    MediaRefCounted& operator=(const MediaRefCounted&) = delete;
    void Retain() { m_RefCount.fetch_add(1); }
    void Release()
    {
        if (m_RefCount.fetch_sub(1) == 1)
            delete this;
    }
    int RefCount() const { return m_RefCount.load(); }

  protected:
    virtual ~MediaRefCounted() = default;

  private:
    std::atomic<int> m_RefCount{1};
};

class CVPixelBuffer : public MediaRefCounted
{
  public:
    // Rows of width * 4 bytes, padded to `bytesPerRow` when that is larger.
    CVPixelBuffer(int width, int height, int bytesPerRow = 0);
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    int BytesPerRow() const { return m_BytesPerRow; }
    // Null while unlocked.
    uint8_t* BaseAddress() { return m_LockCount > 0 ? m_Bytes.data() : nullptr; }
    void LockBaseAddress() { ++m_LockCount; }
    void UnlockBaseAddress()
    {
        if (m_LockCount > 0)
            --m_LockCount;
    }
    bool IsLocked() const { return m_LockCount > 0; }

  private:
    int m_Width;
    int m_Height;
    int m_BytesPerRow;
    int m_LockCount = 0;
    std::vector<uint8_t> m_Bytes;
};

// A frame of `width` x `height` BGRA pixels, packed rows, at a time: the sample buffer over a new
// pixel buffer holding a copy of the bytes. Owned by the caller.
CMSampleBuffer* CreateSampleBufferWithBytes(int width, int height, const uint8_t* bytes, CMTime presentationTime);

// One frame: its image (retained) and its presentation time.
class CMSampleBuffer : public MediaRefCounted
{
  public:
    CMSampleBuffer(CVPixelBuffer* image, CMTime presentationTime);
    CVPixelBuffer* ImageBuffer() const { return m_Image; }
    CMTime PresentationTime() const { return m_PresentationTime; }

  protected:
    ~CMSampleBuffer() override;

  private:
    CVPixelBuffer* m_Image;
    CMTime m_PresentationTime;
};
