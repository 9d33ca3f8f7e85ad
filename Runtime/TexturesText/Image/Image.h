#pragma once
// An image that owns its pixel buffer: rows tightly packed, 16-byte aligned, 16 spare bytes after the
// last row, label "NewDelete". Only geometries a view may hold data for get a buffer.
// Not copyable; the image frees its buffer when destroyed or reallocated.
#include "Runtime/TexturesText/Image/ImageReference.h"

class Image : public ImageReference
{
  public:
    Image() = default;
    Image(int width, int height, TextureFormat format);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // New geometry and format; pixel contents are not converted. The buffer is kept when it is large
    // enough (or, with exactSize, exactly as large) for the new geometry.
    void SetImage(int width, int height, TextureFormat format, bool exactSize);
    // Replaces this image by the source converted and scaled into a new buffer; the source may be this
    // image itself.
    void ReformatImage(const ImageReference& source, int width, int height, TextureFormat format, int scaleMode);
    void ReformatIfNeeded(int width, int height, TextureFormat format, int scaleMode);

    // Bytes held by the buffer, 0 without one.
    size_t GetBufferSize() const { return m_BufferSize; }

  private:
    static uint8_t* Allocate(int width, int height, TextureFormat format, size_t& size);
    void Free();

    size_t m_BufferSize = 0;
};
