/*
 * Builds views over pixels owned elsewhere and cuts smaller views out of them without copying. The
 * constructor decides whether a view may hold data, so a clip that ends up empty comes back with
 * null data.
 */
#include "Runtime/TexturesText/Image/ImageReference.h"

#include <algorithm>

#include "Runtime/TexturesText/Blitter/PixelSurface.h"

bool ImageReference::AllowsData(int width, int height, TextureFormat format)
{
    return width > 0 && height > 0 && IsImageLayerFormat(format);
}

ImageReference::ImageReference(int width, int height, int rowBytes, TextureFormat format, void* data)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes),
      m_Data(AllowsData(width, height, format) ? static_cast<uint8_t*>(data) : nullptr)
{
}

PixelSurface ImageReference::ToPixelSurface() const
{
    PixelSurface s;
    s.width = m_Width;
    s.height = m_Height;
    s.rowBytes = m_RowBytes;
    s.format = GetPixelFormatDescriptor(m_Format);
    s.data = m_Data;
    return s;
}

ImageReference ClipImage(const ImageReference& image, int x, int y, int width, int height)
{
    if (image.GetImageData() == nullptr)
        return ImageReference(0, 0, 0, image.GetFormat(), nullptr);
    const int cx = x < 0 ? 0 : std::min(x, image.GetWidth());
    const int cy = y < 0 ? 0 : std::min(y, image.GetHeight());
    // The sum is taken in 64 bits so that a huge width cannot overflow. In an image 100 wide, x =
    // 95 with width 10 gives 100 - 95 = 5 columns, while x = -5 starts at column 0 and keeps all
    // 10.
    const int cw = int(std::max<int64_t>(std::min<int64_t>(int64_t(cx) + width, image.GetWidth()) - cx, 0));
    const int ch = int(std::max<int64_t>(std::min<int64_t>(int64_t(cy) + height, image.GetHeight()) - cy, 0));
    uint8_t* data = image.GetImageData() + ptrdiff_t(cx) * GetBytesFromTextureFormat(image.GetFormat()) +
                    ptrdiff_t(cy) * image.GetRowBytes();
    // The parent's row stride is kept, because the clipped rows still lie in the parent's buffer.
    return ImageReference(cw, ch, image.GetRowBytes(), image.GetFormat(), data);
}
