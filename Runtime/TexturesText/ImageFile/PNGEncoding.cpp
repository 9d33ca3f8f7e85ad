// PNG encoding over libpng: RGB for the three-byte formats, RGBA for everything else, compression
// level 1. The library reports errors by longjmp, so the encoding frame holds no object with a
// destructor.
#include <csetjmp>

#include <png.h>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/ImageFile/ImageEncoding.h"

namespace
{
// The vector is reached through the pointer given to png_set_write_fn, so it must stay in place
// until encoding ends.
void PNGAppendToVector(png_structp png, png_bytep data, png_size_t length)
{
    std::vector<uint8_t>* output = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    output->insert(output->end(), data, data + length);
}

void PNGFlushNothing(png_structp) {}

// The library requires that this handler does not return; the jump makes EncodePNGRows answer
// false.
void PNGEncodeError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PNGEncodeWarning(png_structp, png_const_charp) {}

bool EncodePNGRows(png_structp png, png_infop info, const Image& image, bool rgb)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_compression_level(png, 1);
    // The declared layout must match the image's format, since the library reads three or four
    // bytes per pixel from each row. The rows are already 8-bit RGB or RGBA, so no conversion is
    // requested.
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.GetWidth()), static_cast<png_uint_32>(image.GetHeight()), 8,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = image.GetHeight() - 1; y >= 0; --y)
        png_write_row(png, image.GetRowPtr(y));
    png_write_end(png, info);
    return true;
}
} // namespace

bool ConvertImageToPNGBuffer(const ImageReference& image, std::vector<uint8_t>& output)
{
    if (!image.GetImageData())
        return false;
    const TextureFormat source = image.GetFormat();
    // RGB565 is included because it has no alpha, although its pixels take two bytes; the blit
    // widens them to RGB24.
    const bool rgb = source == kTexFormatRGB24 || source == kTexFormatRGB565 || source == kTexFormatBGR24;
    // Owned by this frame and not by the one that calls setjmp, so it is destroyed normally after
    // a jump.
    Image converted(image.GetWidth(), image.GetHeight(), rgb ? kTexFormatRGB24 : kTexFormatRGBA32);
    if (!converted.GetImageData())
        return false;
    BlitImage(converted, image, 0);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGEncodeError, PNGEncodeWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        // The info pointer is null here, so only the write struct is released.
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // The vector may already hold bytes, so success is measured from this size. Bytes appended
    // before an error are not removed.
    const size_t start = output.size();
    output.reserve(start + 4096);
    png_set_write_fn(png, &output, PNGAppendToVector, PNGFlushNothing);
    const bool encoded = EncodePNGRows(png, info, converted, rgb);
    png_destroy_write_struct(&png, &info);
    return encoded && output.size() > start;
}

bool ConvertImageToPNGFile(const ImageReference& image, const std::string& path)
{
    // Encoding is completed in memory first, so a failure there leaves a file already at the path
    // as it was.
    std::vector<uint8_t> bytes;
    if (!ConvertImageToPNGBuffer(image, bytes))
        return false;
    return WriteBytesToFileReplacing(bytes.data(), bytes.size(), path);
}
