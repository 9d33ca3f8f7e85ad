#pragma once
// A non-owning view of a rectangle of pixels in a TextureFormat. Row 0 lies at the data pointer.
// The view holds data only when width and height are positive and the format is one the image layer
// accepts; any other combination keeps the geometry with null data, and operations on it do nothing.
// A view of an Image is valid only while that image keeps its buffer.
#include <cstddef>
#include <cstdint>

#include "Runtime/TexturesText/Formats/TextureFormat.h"

struct PixelSurface;

class ImageReference
{
  public:
    ImageReference() : m_Format(kTexFormatNone), m_Width(0), m_Height(0), m_RowBytes(0), m_Data(nullptr) {}
    ImageReference(int width, int height, int rowBytes, TextureFormat format, void* data);

    TextureFormat GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Data; }
    uint8_t* GetRowPtr(int y) const { return m_Data + ptrdiff_t(y) * m_RowBytes; }

    // The blitter's view of this image.
    PixelSurface ToPixelSurface() const;

  protected:
    static bool AllowsData(int width, int height, TextureFormat format);

    TextureFormat m_Format;
    int m_Width;
    int m_Height;
    int m_RowBytes;
    uint8_t* m_Data;
};

// A view of part of an image; x and y are clamped into the image, which moves the rectangle to the
// edge rather than shortening it.
ImageReference ClipImage(const ImageReference& image, int x, int y, int width, int height);
