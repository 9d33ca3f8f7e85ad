/*
 * Holds pixels as one packed byte array, so pixel (x, y) starts at byte (y * width + x) * 4, and
 * moves them to and from PNG files through libpng's simplified API. Loading decodes into a
 * temporary image and hands it over only on success; saving encodes in memory first and goes to
 * the file only once the whole PNG exists.
 */
#include "Platform/UIKit/PixelImage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <string>
#include <vector>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Log/Console.h"

void PixelImage::Resize(int w, int h)
{
    // A negative size becomes 0, so the byte count below can't wrap to a huge one.
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
}

void PixelImage::Fill(uint32_t colour)
{
    // Split by shifts, so memory holds R, G, B, A on any machine: 0x11223344 is stored as 11 22 33
    // 44.
    const uint8_t bytes[4] = {uint8_t(colour >> 24), uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)};
    for (size_t i = 0; i + 4 <= rgba.size(); i += 4)
        std::memcpy(&rgba[i], bytes, 4);
}

void PixelImage::DrawScaled(const PixelImage& image)
{
    if (image.Empty() || Empty())
        return;
    for (int y = 0; y < height; ++y)
    {
        // Rounds down to a source row: stretching 2 rows to 4 reads rows 0, 0, 1, 1. As y stays
        // below height, sy stays below image.height.
        const int sy = static_cast<int>(static_cast<long long>(y) * image.height / height);
        for (int x = 0; x < width; ++x)
        {
            const int sx = static_cast<int>(static_cast<long long>(x) * image.width / width);
            std::memcpy(&rgba[(static_cast<size_t>(y) * width + x) * 4],
                        &image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4], 4);
        }
    }
}

uint32_t PixelImage::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool LoadPngImage(const std::string& path, PixelImage& image)
{
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGBA;
    // Checked before Resize, so a header claiming huge dimensions allocates nothing; the largest
    // image let through takes 1 GiB of pixels.
    if (png.width > 16384 || png.height > 16384)
    {
        ConsolePrintf("PNG image %s is too large (%ux%u)\n", path.c_str(), png.width, png.height);
        png_image_free(&png);
        return false;
    }
    PixelImage read;
    read.Resize(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, read.rgba.data(), 0, nullptr))
    {
        ConsolePrintf("PNG image %s could not be read: %s\n", path.c_str(), png.message);
        png_image_free(&png);
        return false;
    }
    image = std::move(read);
    return true;
}

bool SavePngImage(const std::string& path, const PixelImage& image)
{
    if (image.Empty())
    {
        ConsolePrintf("Screenshot %s not written: the image is empty\n", path.c_str());
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only stores the needed byte count in size; the second call writes
    // the data.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr))
    {
        ConsolePrintf("PNG image %s could not be written: %s\n", path.c_str(), png.message);
        return false;
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr))
    {
        ConsolePrintf("PNG image %s could not be written: %s\n", path.c_str(), png.message);
        return false;
    }
    // Replaced whole, so a process killed mid-write leaves the old file or the new one, never a part.
    if (!WriteBytesToFileReplacing(bytes.data(), size, path))
    {
        ConsolePrintf("PNG image %s could not be written: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}
