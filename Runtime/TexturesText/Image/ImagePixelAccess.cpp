/*
 * Reads and writes single pixels, bilinear samples and rectangles of image memory, converting
 * between the stored layouts and colour values. Single pixels and samples wrap or clamp their
 * coordinates, whereas rectangles must lie inside the image. Uncompressed formats go through
 * ReadPixel and WritePixel; DXT data can only be read, by decoding the blocks that cover the
 * request. Bare data pointers are taken to have tightly packed rows, while SetImagePixel uses the
 * row addresses of its image. Unsupported formats are logged, but missing data is passed over
 * silently.
 */
#include "Runtime/TexturesText/Image/ImagePixelAccess.h"

#include "Runtime/TexturesText/LittleEndianWords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/TexturesText/Decode/DXTDecoder.h"
#include "Runtime/TexturesText/Image/ImageReference.h"

namespace
{
const char* const kUnsupportedWrite = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
const char* const kUnsupportedRead =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";
// Decoded rectangles up to this many pixels, 1984 bytes in RGBA32, avoid a heap allocation in
// ReadDXTRect.
const int kStackScratchPixels = 496;

bool IsDXT(TextureFormat f)
{
    return f == kTexFormatDXT1 || f == kTexFormatDXT3 || f == kTexFormatDXT5;
}

// Must match the cases of WritePixel, which silently drops a pixel of any other format.
bool IsWritable(TextureFormat f)
{
    return f == kTexFormatAlpha8 || f == kTexFormatRGB24 || f == kTexFormatRGBA32 || f == kTexFormatARGB32 ||
           f == kTexFormatRGB565;
}

// Adds the layouts that can be read but not written. Each one needs a case in ReadPixel, which
// otherwise answers opaque white.
bool IsReadableByPixel32(TextureFormat f)
{
    return IsWritable(f) || f == kTexFormatARGB4444 || f == kTexFormatRGBA4444 || f == kTexFormatBGRA32;
}

// Narrower than the single-pixel list: the 16-bit layouts are refused for uncompressed bilinear
// samples.
bool IsReadableByBilinear(TextureFormat f)
{
    return f == kTexFormatAlpha8 || f == kTexFormatRGB24 || f == kTexFormatRGBA32 || f == kTexFormatARGB32 ||
           f == kTexFormatBGRA32;
}

bool IsReadableByRect(TextureFormat f)
{
    return IsReadableByBilinear(f) || f == kTexFormatRGB565;
}

// Mode 0 repeats the image and every other mode clamps to its edge. For a positive size the result
// is a valid index.
int Wrap(int v, int size, int wrapMode)
{
    if (wrapMode == 0)
    {
        if (size == 0)
            return 0;
        // The remainder takes the sign of v in C++, so -1 with size 4 gives -1 and is lifted to 3.
        const int m = v % size;
        return m < 0 ? m + size : m;
    }
    if (size <= 0 || v < 0)
        return 0;
    return std::min(v, size - 1);
}

// Maps 0 to 1 onto 0 to maximum, clamping outside values and rounding to nearest: 0.5 becomes 128
// for maximum 255 and 16 for 31.
uint32_t Quantize(float v, float maximum)
{
    if (v < 0.0f)
        return 0;
    if (v > 1.0f)
        return uint32_t(maximum);
    return uint32_t(v * maximum + 0.5f);
}

// The reading layouts of every uncompressed format some routine accepts.
ColorRGBA32 ReadPixel(const uint8_t* p, TextureFormat f)
{
    switch (f)
    {
    case kTexFormatAlpha8:
        return ColorRGBA32(255, 255, 255, p[0]);
    case kTexFormatRGB24:
        return ColorRGBA32(p[0], p[1], p[2], 255);
    case kTexFormatRGBA32:
        return ColorRGBA32(p[0], p[1], p[2], p[3]);
    case kTexFormatARGB32:
        return ColorRGBA32(p[1], p[2], p[3], p[0]);
    case kTexFormatBGRA32:
        return ColorRGBA32(p[2], p[1], p[0], p[3]);
    case kTexFormatRGB565:
    {
        // The top bits are repeated in the low ones so that the full range is reached: 5-bit 31
        // becomes 255, not 248, and 16 becomes 132.
        const uint32_t w = Read16(p), r = w >> 11, g = (w >> 5) & 63, b = w & 31;
        return ColorRGBA32(uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2), 255);
    }
    case kTexFormatARGB4444:
    {
        // The nibble in the low half of each byte expands by 17, the one in the high half by 16.
        const uint32_t w = Read16(p);
        // From the top the nibbles are alpha, red, green and blue, so 0xF00F reads as alpha 240
        // and blue 255.
        return ColorRGBA32(uint8_t(((w >> 8) & 15) * 17), uint8_t(((w >> 4) & 15) * 16), uint8_t((w & 15) * 17),
                           uint8_t((w >> 12) * 16));
    }
    case kTexFormatRGBA4444:
    {
        const uint32_t w = Read16(p);
        return ColorRGBA32(uint8_t((w >> 12) * 16), uint8_t(((w >> 8) & 15) * 17), uint8_t(((w >> 4) & 15) * 16),
                           uint8_t((w & 15) * 17));
    }
    default:
        return ColorRGBA32(255, 255, 255, 255);
    }
}

void WritePixel(uint8_t* p, TextureFormat f, const ColorRGBAf& c)
{
    switch (f)
    {
    case kTexFormatAlpha8:
        p[0] = uint8_t(Quantize(c.a, 255));
        break;
    case kTexFormatRGB24:
        p[0] = uint8_t(Quantize(c.r, 255));
        p[1] = uint8_t(Quantize(c.g, 255));
        p[2] = uint8_t(Quantize(c.b, 255));
        break;
    case kTexFormatRGBA32:
        p[0] = uint8_t(Quantize(c.r, 255));
        p[1] = uint8_t(Quantize(c.g, 255));
        p[2] = uint8_t(Quantize(c.b, 255));
        p[3] = uint8_t(Quantize(c.a, 255));
        break;
    case kTexFormatARGB32:
        p[0] = uint8_t(Quantize(c.a, 255));
        p[1] = uint8_t(Quantize(c.r, 255));
        p[2] = uint8_t(Quantize(c.g, 255));
        p[3] = uint8_t(Quantize(c.b, 255));
        break;
    case kTexFormatRGB565:
    {
        // The word is stored low byte first whatever the machine's byte order: pure red is 0xF800
        // and is written as 0x00, 0xF8.
        const uint32_t w = Quantize(c.r, 31) << 11 | Quantize(c.g, 63) << 5 | Quantize(c.b, 31);
        p[0] = uint8_t(w);
        p[1] = uint8_t(w >> 8);
        break;
    }
    default:
        break;
    }
}

ColorRGBAf ToFloat(const ColorRGBA32& c)
{
    return ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

ColorRGBA32 ReadDXTPixel(const uint8_t* data, int width, TextureFormat format, int x, int y)
{
    // Block rows are rounded up to whole blocks. In an image 10 wide, with 3 blocks per row, pixel
    // (9,5) lies in block 1 * 3 + 2 = 5, at texel 1 * 4 + 1 = 5 and so byte 20 of the decoded
    // block.
    const int blocksWide = (width + 3) / 4;
    uint8_t texels[64];
    DecodeDXTBlock(format, data + (size_t(y / 4) * blocksWide + x / 4) * DXTBlockBytes(format), texels);
    const uint8_t* t = texels + ((y % 4) * 4 + x % 4) * 4;
    return ColorRGBA32(t[0], t[1], t[2], t[3]);
}

// The rectangle widened to whole blocks, decoded block row by block row into RGBA32 scratch.
void ReadDXTRect(const uint8_t* data, int width, TextureFormat format, int x, int y, int w, int h, ColorRGBAf* out)
{
    // The start is rounded down and the end up to a multiple of 4: x = 5 with w = 6 gives x0 = 4
    // and areaWidth = 8, covering columns 4 to 11.
    const int x0 = x / 4 * 4, y0 = y / 4 * 4;
    const int areaWidth = (x + w + 3) / 4 * 4 - x0, areaHeight = (y + h + 3) / 4 * 4 - y0;
    const size_t pixels = size_t(areaWidth) * areaHeight;
    uint8_t stackScratch[kStackScratchPixels * 4];
    uint8_t* scratch = pixels <= size_t(kStackScratchPixels)
                           ? stackScratch
                           : static_cast<uint8_t*>(NORVO_MALLOC(kMemTempAlloc, pixels * 4));
    const int blocksWide = (width + 3) / 4, blockBytes = DXTBlockBytes(format);
    for (int strip = 0; strip < areaHeight / 4; ++strip)
    {
        // Neighbouring block rows of the area lie blocksWide blocks apart in the image, so each
        // strip is decoded by its own call as an image 4 rows high. A strip fills areaWidth * 4
        // pixels of 4 bytes, hence the step of areaWidth * 16.
        const uint8_t* blocks = data + (size_t(y0 / 4 + strip) * blocksWide + x0 / 4) * blockBytes;
        DecompressDXTBlocks(format, areaWidth, 4, blocks, areaWidth, 4, scratch + size_t(strip) * areaWidth * 16);
    }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
        {
            // Subtracting x0 and y0 skips the texels that were decoded only because blocks come
            // whole.
            const uint8_t* t = scratch + (size_t(y - y0 + j) * areaWidth + (x - x0 + i)) * 4;
            out[size_t(j) * w + i] = ToFloat(ColorRGBA32(t[0], t[1], t[2], t[3]));
        }
    // Only the heap buffer may be freed; small areas used the array on the stack.
    if (scratch != stackScratch)
        NORVO_FREE(kMemTempAlloc, scratch);
}

// Texture coordinates come from scripts: far-off or NaN ones must not overflow the conversion to int.
int FloorToInt(float v)
{
    // NaN is the one value that differs from itself.
    if (!(v == v))
        return 0;
    const float limit = 1073741824.0f; // 2^30: far enough to wrap or clamp like any other coordinate
    return int(std::floor(std::min(std::max(v, -limit), limit)));
}

// Expects positive sizes, which both callers check first: a negative w or h could pass the sums.
bool InBounds(int x, int y, int w, int h, int width, int height)
{
    // 64-bit sums: x + w must not wrap past the int range into a rectangle that looks valid.
    return x >= 0 && y >= 0 && int64_t(x) + w <= width && int64_t(y) + h <= height;
}
} // namespace

void SetImagePixel(const ImageReference& image, int x, int y, int wrapMode, const ColorRGBAf& color)
{
    if (image.GetImageData() == nullptr)
        return;
    const TextureFormat f = image.GetFormat();
    if (!IsWritable(f))
    {
        NORVO_ERROR(kUnsupportedWrite);
        return;
    }
    x = Wrap(x, image.GetWidth(), wrapMode);
    y = Wrap(y, image.GetHeight(), wrapMode);
    // The row address comes from the image, so rows with padding between them are handled too.
    WritePixel(image.GetRowPtr(y) + x * GetBytesFromTextureFormat(f), f, color);
}

ColorRGBA32 GetImagePixel32(const uint8_t* data, int width, int height, TextureFormat format, int wrapMode, int x,
                            int y)
{
    const ColorRGBA32 white(255, 255, 255, 255);
    // Wrap would answer 0 for an empty image, which has no pixel to read there.
    if (data == nullptr || width <= 0 || height <= 0)
        return white;
    x = Wrap(x, width, wrapMode);
    y = Wrap(y, height, wrapMode);
    // DXT has to be handled first, because the format list below does not contain it and would
    // refuse it.
    if (IsDXT(format))
        return ReadDXTPixel(data, width, format, x, y);
    if (!IsReadableByPixel32(format))
    {
        NORVO_ERROR(kUnsupportedRead);
        return white;
    }
    const int bpp = GetBytesFromTextureFormat(format);
    return ReadPixel(data + (size_t(y) * width + x) * bpp, format);
}

ColorRGBAf GetImagePixelBilinear(const uint8_t* data, int width, int height, TextureFormat format, int wrapMode,
                                 float u, float v)
{
    const ColorRGBAf white(1, 1, 1, 1);
    if (data == nullptr || width <= 0 || height <= 0)
        return white;
    // There is no half-pixel shift: u = i / width hits column i exactly. With width 4, u = 0.375
    // gives fx = 1.5, so columns 1 and 2 count half each.
    const float fx = u * float(width), fy = v * float(height);
    const int ix = FloorToInt(fx), iy = FloorToInt(fy);
    // Weights are measured from the floor, also below zero: fx = -0.25 lies in cell -1 with weight
    // 0.75 for column 0.
    const float wx = fx - std::floor(fx), wy = fy - std::floor(fy);

    // The four neighbours in row order: (0,0), (1,0), (0,1), (1,1). Bit 0 of k is the step in x
    // and bit 1 the step in y, the same order in which GetImagePixels fills a 2 x 2 rectangle.
    ColorRGBAf t[4];
    if (IsDXT(format))
    {
        // With all four neighbours inside, one rectangle read replaces four single-pixel decodes.
        // At the border that read would be refused instead of wrapped, so each pixel is fetched on
        // its own there.
        if (ix >= 0 && iy >= 0 && ix + 1 < width && iy + 1 < height)
            GetImagePixels(data, width, height, format, ix, iy, 2, 2, t);
        else
            for (int k = 0; k < 4; ++k)
                t[k] = ToFloat(GetImagePixel32(data, width, height, format, wrapMode, ix + (k & 1), iy + (k >> 1)));
    }
    else
    {
        if (IsCompressedTextureFormat(format) || !IsReadableByBilinear(format))
        {
            NORVO_ERROR(kUnsupportedRead);
            return white;
        }
        const int bpp = GetBytesFromTextureFormat(format);
        for (int k = 0; k < 4; ++k)
        {
            const int px = Wrap(ix + (k & 1), width, wrapMode), py = Wrap(iy + (k >> 1), height, wrapMode);
            t[k] = ToFloat(ReadPixel(data + (size_t(py) * width + px) * bpp, format));
        }
    }
    // Blends along x within both rows, then along y between them; the four weights add up to 1.
    auto mix = [&](float c00, float c10, float c01, float c11)
    { return (c00 * (1 - wx) + c10 * wx) * (1 - wy) + (c01 * (1 - wx) + c11 * wx) * wy; };
    return ColorRGBAf(mix(t[0].r, t[1].r, t[2].r, t[3].r), mix(t[0].g, t[1].g, t[2].g, t[3].g),
                      mix(t[0].b, t[1].b, t[2].b, t[3].b), mix(t[0].a, t[1].a, t[2].a, t[3].a));
}

// The output needs room for blockWidth * blockHeight colours, filled row by row without gaps. When
// a request is refused or there is no data, it is left untouched.
void GetImagePixels(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, ColorRGBAf* output)
{
    if (blockWidth < 1 || blockHeight < 1)
    {
        NORVO_ERROR("Width and height must be positive");
        return;
    }
    if (!InBounds(x, y, blockWidth, blockHeight, width, height))
    {
        // The last failing test names the message.
        char message[256] = {};
        if (x < 0)
            std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d < 0)", x);
        if (y < 0)
            std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d < 0)", y);
        if (int64_t(x) + blockWidth > width)
            std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d + %d > %d)", x, blockWidth,
                          width);
        if (int64_t(y) + blockHeight > height)
            std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d + %d > %d)", y, blockHeight,
                          height);
        NORVO_ERROR(message);
        return;
    }
    if (data == nullptr)
        return;
    if (IsDXT(format))
    {
        ReadDXTRect(data, width, format, x, y, blockWidth, blockHeight, output);
        return;
    }
    if (!IsReadableByRect(format))
    {
        NORVO_ERROR(kUnsupportedRead);
        return;
    }
    const int bpp = GetBytesFromTextureFormat(format);
    for (int j = 0; j < blockHeight; ++j)
    {
        // The image advances by its full width per row while the output advances by blockWidth.
        const uint8_t* row = data + (size_t(y + j) * width + x) * bpp;
        for (int i = 0; i < blockWidth; ++i)
            output[size_t(j) * blockWidth + i] = ToFloat(ReadPixel(row + i * bpp, format));
    }
}

// Writes nothing unless every check passes, so a false result means that the image is unchanged.
// The order of the checks decides which message a request with several errors gets.
bool SetImagePixels(uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, int arraySize, const ColorRGBAf* colors)
{
    if (IsCompressedTextureFormat(format))
    {
        NORVO_ERROR(kUnsupportedWrite);
        return false;
    }
    if (blockWidth < 1 || blockHeight < 1)
    {
        NORVO_ERROR("Width and height must be positive");
        return false;
    }
    // The size counts colours, not bytes, and surplus ones are ignored. The product is taken in 64
    // bits since 70000 * 70000 would overflow int.
    if (int64_t(arraySize) < int64_t(blockWidth) * blockHeight)
    {
        NORVO_ERROR("Array size must be at least width*height");
        return false;
    }
    if (!InBounds(x, y, blockWidth, blockHeight, width, height))
    {
        NORVO_ERROR("Texture rectangle is out of bounds");
        return false;
    }
    if (!IsWritable(format))
    {
        NORVO_ERROR(kUnsupportedWrite);
        return false;
    }
    // Tested last, so a bad rectangle or format is reported even for an image without data; the
    // missing data itself gives only false.
    if (data == nullptr)
        return false;
    const int bpp = GetBytesFromTextureFormat(format);
    for (int j = 0; j < blockHeight; ++j)
    {
        uint8_t* row = data + (size_t(y + j) * width + x) * bpp;
        for (int i = 0; i < blockWidth; ++i)
            WritePixel(row + i * bpp, format, colors[size_t(j) * blockWidth + i]);
    }
    return true;
}
