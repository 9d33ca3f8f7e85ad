/*
 * Encodes small PNG and JPEG images in memory from raw rows, and decodes PNG bytes back to RGBA.
 * The writers take rows exactly as the format stores them, so a test controls each sample. PNG
 * failures come back as an empty vector or false.
 */
#include "Tests/Runtime/TexturesText/ImageFile/ImageFileFixtures.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <jpeglib.h>
#include <png.h>

namespace
{
void AppendPNGBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Given a null flush function, libpng would use its stdio one, which takes the io pointer for a
// FILE* and not a vector.
void NoFlush(png_structp) {}
} // namespace

PNGFixture MakePNGFixture(int width, int height, int bitDepth, int colorType, std::vector<uint8_t> rows)
{
    PNGFixture fixture;
    fixture.width = width;
    fixture.height = height;
    fixture.bitDepth = bitDepth;
    fixture.colorType = colorType;
    fixture.rows = std::move(rows);
    return fixture;
}

std::vector<uint8_t> WritePNGFixture(const PNGFixture& fixture)
{
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so any failing call below ends in the cleanup
    // and an empty result.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, AppendPNGBytes, NoFlush);
    png_set_IHDR(png, info, fixture.width, fixture.height, fixture.bitDepth, fixture.colorType,
                 fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!fixture.palette.empty())
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(fixture.palette.data()),
                     static_cast<int>(fixture.palette.size() / 3));
    if (!fixture.trns.empty())
    {
        if (fixture.colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, fixture.trns.data(), static_cast<int>(fixture.trns.size()), nullptr);
        else
        {
            png_color_16 grey = {};
            // The grey key is stored high byte first: bytes 1 and 2 give 0x0102, or 258.
            grey.gray = static_cast<png_uint_16>(fixture.trns[0] << 8 | fixture.trns[1]);
            png_set_tRNS(png, info, nullptr, 0, &grey);
        }
    }
    png_write_info(png, info);
    // Dividing the total also works for depths below 8 bits, provided each row is padded to whole
    // bytes: 6 bytes over 3 rows give 2 a row. The height must not be 0.
    const size_t rowBytes = fixture.rows.size() / fixture.height;
    std::vector<png_bytep> rows;
    for (int y = 0; y < fixture.height; ++y)
        rows.push_back(const_cast<png_bytep>(fixture.rows.data() + y * rowBytes));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::vector<uint8_t> WriteJPEGFixture(int width, int height, const std::vector<uint8_t>& rows, int quality,
                                      int components)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < height; ++y)
    {
        JSAMPROW row = const_cast<JSAMPROW>(rows.data() + y * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocates the buffer with malloc and sets the pointer and size only when
    // compression finishes, hence the copy after that and the free below.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

bool ReadPNGFixture(const std::vector<uint8_t>& bytes, DecodedPNG& out)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return false;
    // The simplified reader does not tell the colour type; the IHDR byte does (offset 25).
    out.colorType = bytes.size() > 25 ? bytes[25] : -1;
    // Set after the header is read, because that call fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}
