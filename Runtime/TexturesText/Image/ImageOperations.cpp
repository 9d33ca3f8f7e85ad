/*
 * Connects images to the blitter and adds a few operations that move bytes directly. The blit,
 * clear and flip functions test for data, turn each view into a pixel surface and pass it on,
 * while the edge padding and the two block routines do their own copying. The block routines take
 * bare pointers, so the caller must supply buffers that match the sizes it passes.
 */
#include "Runtime/TexturesText/Image/ImageOperations.h"

#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/TexturesText/Blitter/BlitPixels.h"
#include "Runtime/TexturesText/Blitter/PixelSurface.h"
#include "Runtime/TexturesText/Image/ImageReference.h"

void BlitImage(const ImageReference& dest, const ImageReference& source, int scaleMode)
{
    if (dest.GetImageData() == nullptr || source.GetImageData() == nullptr)
        return;
    BlitPixels(dest.ToPixelSurface(), source.ToPixelSurface(), scaleMode);
}

void BlitImageAtOffset(const ImageReference& dest, int x, int y, const ImageReference& source)
{
    if (dest.GetImageData() == nullptr || source.GetImageData() == nullptr)
        return;
    BlitPixelsAtOffset(dest.ToPixelSurface(), x, y, source.ToPixelSurface());
}

void ClearImage(const ImageReference& image, const ColorRGBA32& color, int flags)
{
    if (image.GetImageData() == nullptr)
        return;
    // The clear colour is packed with alpha in the top byte, then red, green and blue: opaque red
    // becomes 0xFFFF0000.
    const uint32_t word = uint32_t(color.a) << 24 | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    ClearPixels(image.ToPixelSurface(), word, flags);
}

void FlipImageY(const ImageReference& image)
{
    if (image.GetImageData() == nullptr)
        return;
    FlipPixelsVertically(image.ToPixelSurface());
}

void PadImageEdges(const ImageReference& image, int usedWidth, int usedHeight)
{
    if (image.GetImageData() == nullptr)
        return;
    const int width = image.GetWidth(), height = image.GetHeight();
    // At least one used pixel is required because the last used column and row are the source of
    // the padding; with a width of 0 the edge pointer would lie before the row.
    if (usedWidth < 1 || usedWidth > width || usedHeight < 1 || usedHeight > height)
    {
        NORVO_ERROR("PadImageEdges: the used area must lie inside the image and hold at least one pixel");
        return;
    }
    const int bpp = GetBytesFromTextureFormat(image.GetFormat());
    for (int y = 0; y < usedHeight; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        const uint8_t* edge = row + (usedWidth - 1) * bpp;
        for (int x = usedWidth; x < width; ++x)
            std::memcpy(row + x * bpp, edge, bpp);
    }
    // Copied after the columns are filled, so this row is already complete and the corner repeats
    // the last used pixel: with 3 x 3 used of 4 x 4, pixel (3,3) equals (2,2).
    const uint8_t* lastRow = image.GetRowPtr(usedHeight - 1);
    for (int y = usedHeight; y < height; ++y)
        std::memcpy(image.GetRowPtr(y), lastRow, size_t(width) * bpp);
}

namespace
{
// Every format not listed counts as 16 bytes, so this means something only for block-compressed
// formats.
int BlockBytes(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatETC1_RGB4:
    case kTexFormatATC_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
        return 8;
    default:
        return 16;
    }
}
} // namespace

void CopyCompressedImagePadded(TextureFormat format, const uint8_t* source, int width, int height, uint8_t* dest,
                               int destWidth, int destHeight, bool clearRest)
{
    if (width < 0 || height < 0 || destWidth < 0 || destHeight < 0)
    {
        NORVO_ERROR("CopyCompressedImagePadded: sizes must not be negative");
        return;
    }
    const int blockBytes = BlockBytes(format);
    // Rows are counted in 4 x 4 blocks: a DXT1 source 5 wide has 2 blocks or 16 bytes, and in a
    // destination 16 wide, with 32 bytes per row, the other 16 are padding.
    const size_t destRowBytes = size_t((destWidth + 3) / 4) * blockBytes;
    const size_t sourceRowBytes = size_t((width + 3) / 4) * blockBytes;
    const int sourceRows = (height + 3) / 4;
    const int destRows = (destHeight + 3) / 4;
    // The comparison is in blocks, not pixels, so a source 8 wide fits a destination 5 wide: both
    // take 2 blocks.
    if (sourceRowBytes > destRowBytes || sourceRows > destRows)
    {
        NORVO_ERROR("CopyCompressedImagePadded: the destination is smaller than the source");
        return;
    }
    for (int row = 0; row < sourceRows; ++row)
    {
        uint8_t* d = dest + row * destRowBytes;
        std::memcpy(d, source + row * sourceRowBytes, sourceRowBytes);
        // Without clearRest the padding blocks keep whatever the destination held before.
        if (clearRest)
            std::memset(d + sourceRowBytes, 0, destRowBytes - sourceRowBytes);
    }
    // The block rows below the source are contiguous, so a single fill clears them all.
    if (clearRest)
        std::memset(dest + sourceRows * destRowBytes, 0, size_t(destRows - sourceRows) * destRowBytes);
}

void ExpandDXT1ToOpaqueAlphaBlocks(const uint8_t* source, int width, int height, uint8_t* dest, int destWidth)
{
    if (width < 0 || height < 0 || destWidth < width)
    {
        NORVO_ERROR("ExpandDXT1ToOpaqueAlphaBlocks: the destination must be at least as wide as the source");
        return;
    }
    const int blocksWide = (width + 3) / 4;
    // The output row may be wider than the source, so each row start is computed afresh while the
    // source pointer simply runs on. Output blocks beyond the source width are not touched.
    const size_t destRowBytes = size_t((destWidth + 3) / 4) * 16;
    for (int row = 0; row < (height + 3) / 4; ++row)
    {
        uint8_t* d = dest + row * destRowBytes;
        for (int block = 0; block < blocksWide; ++block, d += 16, source += 8)
        {
            // All ones reads as opaque either way: in DXT3 each 4-bit alpha is 15, and in DXT5
            // both end points are 255 and every index is 7, which selects 255 when the end points
            // are equal.
            std::memset(d, 0xff, 8);
            std::memcpy(d + 8, source, 8);
        }
    }
}
