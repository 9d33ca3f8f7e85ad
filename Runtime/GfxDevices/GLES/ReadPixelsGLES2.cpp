/*
 * Copies framebuffer pixels into an image in one of two ways. When the driver's preferred read
 * format is the image's own layout and whole rows are read, GL writes into the image directly.
 * Otherwise the pixels are read as RGBA bytes, which ES 2 accepts for ordinary colour buffers, and
 * BlitImage converts them into the destination rectangle.
 */
#include "Runtime/GfxDevices/GLES/ReadPixelsGLES2.h"

#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Image/ImageReference.h"

namespace
{
struct ReadFormat
{
    int bytesPerPixel;
    GLenum format, type; // 0: only through the RGBA32 buffer
};

bool GetReadFormat(int format, ReadFormat& out)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        out = {1, GL_ALPHA, GL_UNSIGNED_BYTE};
        return true;
    case kTexFormatRGB24:
        out = {3, GL_RGB, GL_UNSIGNED_BYTE};
        return true;
    case kTexFormatRGBA32:
        out = {4, GL_RGBA, GL_UNSIGNED_BYTE};
        return true;
    // GL has no matching read format here, so the zeros rule out the direct path; the pixel size
    // is still needed to find the destination.
    case kTexFormatARGB32:
        out = {4, 0, 0};
        return true;
    case kTexFormatRGB565:
        out = {2, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        return true;
    default:
        return false;
    }
}
} // namespace

bool ReadPixelsGLES2(ImageReference& image, int left, int bottom, int width, int height, int destX, int destY)
{
    ReadFormat read;
    if (!GetReadFormat(image.GetFormat(), read))
        return false;
    // Checked before any GL call or pointer arithmetic, so a refused rectangle leaves the image as
    // it was.
    if (image.GetImageData() == nullptr || width <= 0 || height <= 0 || destX < 0 || destY < 0 ||
        destX + width > image.GetWidth() || destY + height > image.GetHeight())
    {
        NORVO_ERROR("Trying to read pixels out of the image's bounds");
        return false;
    }
    // Rows must be packed without padding: an RGB24 row of 5 pixels is 15 bytes, which an
    // alignment of 4 would stretch to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    uint8_t* dest = image.GetRowPtr(destY) + destX * read.bytesPerPixel;
    GLint implementationFormat = 0, implementationType = 0;
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &implementationFormat);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &implementationType);
    // Straight into the image only when the rows line up and the driver reads this layout.
    const bool direct = read.format != 0 && GLenum(implementationFormat) == read.format &&
                        GLenum(implementationType) == read.type && width == image.GetWidth() &&
                        image.GetRowBytes() == width * read.bytesPerPixel;
    if (direct)
    {
        // A width equal to the image's also means destX is 0, as the bounds test has passed.
        glReadPixels(left, bottom, width, height, read.format, read.type, dest);
        return true;
    }
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const ImageReference source(width, height, width * 4, kTexFormatRGBA32, rgba.data());
    // A view of the rectangle inside the image: it starts at dest but keeps the image's full row
    // stride, so pixels beside the rectangle are stepped over.
    const ImageReference target(width, height, image.GetRowBytes(), image.GetFormat(), dest);
    BlitImage(target, source, 0);
    return true;
}
