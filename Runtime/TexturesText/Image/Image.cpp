/*
 * Manages the pixel buffer behind an image, with Allocate as the source of each new buffer and
 * Free as the way out for the old one. SetImage may keep the buffer and only relabels its
 * contents, while ReformatImage fills a fresh buffer by a blit before it drops the old one.
 * Geometry, row bytes and buffer have to change together, because the inherited view describes the
 * pixels by them.
 */
#include "Runtime/TexturesText/Image/Image.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"

namespace
{
const size_t kSpareBytes = 16;

// What SetImage compares: row bytes × height plus one pixel.
int64_t Capacity(int rowBytes, int height, TextureFormat format)
{
    // Widened before the multiplication, so that a large image does not overflow int.
    return int64_t(rowBytes) * height + GetBytesFromTextureFormat(format);
}
} // namespace

uint8_t* Image::Allocate(int width, int height, TextureFormat format, size_t& size)
{
    size = 0;
    if (!AllowsData(width, height, format))
        return nullptr;
    size = size_t(width) * size_t(GetBytesFromTextureFormat(format)) * size_t(height) + kSpareBytes;
    return static_cast<uint8_t*>(NORVO_MALLOC(kMemNewDelete, size));
}

void Image::Free()
{
    // Clearing both fields matters where no allocation follows, as in SetImage for a geometry that
    // may not hold data.
    NORVO_FREE(kMemNewDelete, m_Data);
    m_Data = nullptr;
    m_BufferSize = 0;
}

Image::Image(int width, int height, TextureFormat format)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = GetRowBytesFromWidthAndFormat(width, format);
    m_Data = Allocate(width, height, format, m_BufferSize);
}

Image::~Image()
{
    Free();
}

void Image::SetImage(int width, int height, TextureFormat format, bool exactSize)
{
    // Taken before the fields are overwritten. It follows the current geometry, not m_BufferSize:
    // RGBA32 shrunk from 64 x 64 (16388) to 32 x 32 (4100) keeps its buffer, yet growing back
    // reallocates.
    const int64_t oldCapacity = Capacity(m_RowBytes, m_Height, m_Format);
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = GetRowBytesFromWidthAndFormat(width, format);
    const int64_t newCapacity = Capacity(m_RowBytes, m_Height, m_Format);

    // A buffer is only kept when there is one and the new geometry may hold data; an image without a
    // buffer whose new geometry fits the old capacity still gets one.
    if (!AllowsData(width, height, format))
    {
        Free();
        return;
    }
    const bool keep = m_Data != nullptr && (exactSize ? oldCapacity == newCapacity : oldCapacity >= newCapacity);
    if (keep)
        return;
    Free();
    m_Data = Allocate(width, height, format, m_BufferSize);
}

void Image::ReformatImage(const ImageReference& source, int width, int height, TextureFormat format, int scaleMode)
{
    size_t size = 0;
    uint8_t* buffer = Allocate(width, height, format, size);
    const int rowBytes = GetRowBytesFromWidthAndFormat(width, format);
    ImageReference target(width, height, rowBytes, format, buffer);
    // The source may be this image, so its buffer and fields must stay intact until the blit is
    // done. If Allocate gave no buffer, the blit does nothing and the image ends up without data.
    BlitImage(target, source, scaleMode);
    Free();
    m_Data = buffer;
    m_BufferSize = size;
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = rowBytes;
}

void Image::ReformatIfNeeded(int width, int height, TextureFormat format, int scaleMode)
{
    if (width != m_Width || height != m_Height || format != m_Format)
        ReformatImage(*this, width, height, format, scaleMode);
}
