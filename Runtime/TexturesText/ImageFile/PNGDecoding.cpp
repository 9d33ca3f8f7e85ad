// PNG decoding over libpng into ARGB32. The library reports errors by longjmp, so the decoding frame
// holds no object with a destructor; the row table is the library's allocation, freed by the caller.
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "Runtime/TexturesText/Image/ImageReference.h"
#include "Runtime/TexturesText/ImageFile/ImageDecoding.h"

namespace
{
// Lives in DecodePNGImage's frame for the whole decode. The cursor and the count move together, so
// cursor + remaining is always the end of the data.
struct PNGMemoryReader
{
    const uint8_t* cursor;
    size_t remaining;
};

// A request past the end gets the bytes that are left; libpng then reports the short read itself.
void PNGReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    PNGMemoryReader* reader = static_cast<PNGMemoryReader*>(png_get_io_ptr(png));
    const size_t n = count < reader->remaining ? count : reader->remaining;
    std::memcpy(out, reader->cursor, n);
    reader->cursor += n;
    reader->remaining -= n;
    // png_error does not return: it reaches PNGDecodeError and jumps back into DecodePNGRows.
    if (n < count)
        png_error(png, "Read past the end of the PNG data");
}

void PNGIgnoreWarning(png_structp, png_const_charp) {}

void PNGDecodeError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// The row table is passed by reference so that its address is still known to the caller after a
// jump; it stays null if the failure comes before the allocation.
bool DecodePNGRows(png_structp png, png_infop info, png_bytepp& rows, int maxSize, DecodedImageSink& sink)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Must precede png_read_info, which checks the header's size against these limits and raises
    // an error for a larger image.
    png_set_user_limits(png, static_cast<png_uint_32>(maxSize), static_cast<png_uint_32>(maxSize));
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);

    // The requests from here on bring every colour type to 8-bit pixels of four bytes with alpha
    // first. They must all come before png_read_update_info, which makes png_get_rowbytes report
    // the converted size.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTransparency)
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_swap_alpha(png);
    // Images with no alpha of their own get an opaque byte in front: the RGB pixel 10, 20, 30 is
    // stored as 255, 10, 20, 30.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency)
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    // Samples are corrected only when the file states a gamma. A file gamma of 0.5 gives 0.5 × 2.0
    // = 1, which leaves them as they are.
    double fileGamma = 0.0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.0, fileGamma);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The rows are written straight into the destination, so any other row size would not fit it.
    // A width of 100 must give 400 bytes.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        return false;

    ImageReference view;
    if (!sink.Prepare(static_cast<int>(width), static_cast<int>(height), kTexFormatARGB32, view) ||
        !view.GetImageData() || view.GetWidth() != static_cast<int>(width) ||
        view.GetHeight() != static_cast<int>(height))
        return false;
    rows = static_cast<png_bytepp>(png_malloc(png, sizeof(png_bytep) * height));
    for (png_uint_32 i = 0; i < height; ++i)
        rows[i] = view.GetRowPtr(static_cast<int>(height - 1 - i));
    // An interlaced image takes seven passes, others one. Each pass goes over the same rows,
    // because later passes fill in pixels between those already written.
    for (int pass = 0; pass < passes; ++pass)
        png_read_rows(png, rows, nullptr, height);
    png_read_end(png, nullptr);
    return true;
}
} // namespace

bool DecodePNGImage(const uint8_t* data, size_t size, int maxSize, DecodedImageSink& sink)
{
    // The length test comes first so that the signature comparison cannot read beyond a short
    // block.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGDecodeError, PNGIgnoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PNGMemoryReader reader = {data, size};
    png_set_read_fn(png, &reader, PNGReadFromMemory);
    png_bytepp rows = nullptr;
    const bool decoded = DecodePNGRows(png, info, rows, maxSize, sink);
    // Freed before the read struct is destroyed, since png_free needs that struct.
    if (rows)
        png_free(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return decoded;
}
