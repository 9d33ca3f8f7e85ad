/*
 * Answers size and classification questions about a pixel format from its numeric value alone, so
 * the range tests here depend on the order of the enum values. Uncompressed formats are sized
 * through the bytes-per-pixel table, compressed ones by block or bit-rate arithmetic in
 * CalculateImageSize. The mip chain functions add up that result over sizes halved level by level.
 */
#include "Runtime/TexturesText/Formats/TextureFormat.h"

#include <algorithm>

namespace
{
// BGRA32 (14) is answered before the lookup, so its slot here stays 0.
const uint8_t kBytesPerPixel[kTexFormatCount] = {
    0, 1, 2, 3, 4, 4, 16, 2, 3, 2, 0, 0, 0, 2, 0, // 0-14
};

bool InRange(TextureFormat format)
{
    // TextureFormat is a signed integer, so negative values must be ruled out as well before it
    // indexes the table.
    return format >= 0 && format < kTexFormatCount;
}

int HighestBit(uint32_t v)
{
    // The rounded-down base-2 logarithm, 5 giving 2. Zero is answered apart because __builtin_clz
    // is undefined for it.
    return v == 0 ? -1 : 31 - __builtin_clz(v);
}

bool IsFourByFourBlockFormat(TextureFormat format)
{
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) ||
           (format >= kTexFormatETC1_RGB4 && format <= kTexFormatATC_RGBA8) ||
           (format >= kTexFormatEAC_R && format <= kTexFormatETC2_RGBA8);
}

int AstcFootprint(TextureFormat format)
{
    // Both ASTC runs list their footprints in this same order, so the offset from the first value
    // of a run is the index. The 0 returned for other formats serves CalculateImageSize as "not
    // ASTC".
    static const int kFootprints[6] = {4, 5, 6, 8, 10, 12};
    if (format >= kTexFormatASTC_4x4 && format <= kTexFormatASTC_12x12)
        return kFootprints[format - kTexFormatASTC_4x4];
    if (format >= kTexFormatASTC_SET2_4x4 && format <= kTexFormatASTC_SET2_12x12)
        return kFootprints[format - kTexFormatASTC_SET2_4x4];
    return 0;
}

// Bit-rate formats raise a small image to the minimum footprint: (W * max(height, minHeight) + 7) / 8.
int BitRateSize(int width, int height, int minWidth, int bitsPerPixel, int minHeight)
{
    // A 4 x 4 image with minimum 16 x 8 at 2 bits gives 32 bits per row, times 8 rows, hence 32
    // bytes.
    int w = width < minWidth ? minWidth * bitsPerPixel : bitsPerPixel * width;
    return (w * std::max(height, minHeight) + 7) / 8;
}
} // namespace

int GetBytesFromTextureFormat(TextureFormat format)
{
    if (format == kTexFormatBGRA32)
        return 4;
    return InRange(format) ? kBytesPerPixel[format] : 0;
}

int GetRowBytesFromWidthAndFormat(int width, TextureFormat format)
{
    return width * GetBytesFromTextureFormat(format);
}

bool IsValidTextureFormat(TextureFormat format)
{
    // The gaps are 0, 15-29 and 37, which name no format.
    return (format >= 1 && format <= 14) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

bool IsCompressedTextureFormat(TextureFormat format)
{
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) || (format >= 30 && format <= 36) ||
           (format >= 38 && format <= 59);
}

bool IsImageLayerFormat(TextureFormat format)
{
    // The first range runs from 1 to 8 and so takes in the float and 565 layouts; LuminanceAlpha16
    // (9) stays out.
    return (format >= kTexFormatAlpha8 && format <= kTexFormatBGR24) || format == kTexFormatRGBA4444 ||
           format == kTexFormatBGRA32;
}

int GetTextureFormatBlockSize(TextureFormat format)
{
    // PVRTC and ASTC formats answer 1 as well; their geometry is dealt with inside
    // CalculateImageSize.
    return IsFourByFourBlockFormat(format) ? 4 : 1;
}

int GetTextureFormatMinSize(TextureFormat format)
{
    if (format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2)
        return 16;
    if (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4)
        return 8;
    return IsFourByFourBlockFormat(format) ? 4 : 1;
}

const char* GetCompressionFamilyName(TextureFormat format)
{
    if (format >= kTexFormatDXT1 && format <= kTexFormatDXT5)
        return "DXT";
    if (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4)
        return "PVRTC";
    if (format == kTexFormatETC1_RGB4)
        return "ETC1";
    if (format == kTexFormatATC_RGB4 || format == kTexFormatATC_RGBA8)
        return "ATC";
    if (format >= kTexFormatEAC_R && format <= kTexFormatEAC_RG_SIGNED)
        return "EAC";
    if (format >= kTexFormatETC2_RGB && format <= kTexFormatETC2_RGBA8)
        return "ETC2";
    return "UNKNOWN";
}

int CalculateImageSize(int width, int height, TextureFormat format)
{
    // Partly covered blocks count in full: 5 x 5 pixels need 2 x 2 blocks, 32 bytes in DXT1 and 64
    // in DXT5.
    const int blocks = ((width + 3) / 4) * ((height + 3) / 4);
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatATC_RGB4:
        return 8 * blocks;
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8:
        return 16 * blocks;
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
        return BitRateSize(width, height, 16, 2, 8);
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        return BitRateSize(width, height, 8, 4, 8);
    case kTexFormatETC1_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
        return BitRateSize(width, height, 4, 4, 4);
    case kTexFormatEAC_RG:
    case kTexFormatEAC_RG_SIGNED:
    case kTexFormatETC2_RGBA8:
        return BitRateSize(width, height, 4, 8, 4);
    case kTexFormatReserved38:
    case kTexFormatReserved39:
    case kTexFormatReserved40:
        return 0;
    default:
        break;
    }
    // An ASTC block takes 16 bytes whatever its footprint, so 10 x 10 pixels at 6 x 6 make 2 x 2
    // blocks and 64 bytes.
    if (int b = AstcFootprint(format))
        return 16 * ((width + b - 1) / b) * ((height + b - 1) / b);
    return height * GetRowBytesFromWidthAndFormat(width, format);
}

int CalculateImageSizeExpanding24Bit(int width, int height, TextureFormat format)
{
    // A 10 x 10 image in either 24-bit layout is thus sized at 400 bytes instead of 300.
    if (format == kTexFormatRGB24 || format == kTexFormatBGR24)
        format = kTexFormatARGB32;
    return CalculateImageSize(width, height, format);
}

int CalculateMipMapCount3D(int width, int height, int depth)
{
    // The largest dimension decides: 256 x 64 x 1 has highest bit 8 and so 9 levels, down to 1 x 1
    // x 1. Three zeros give -1 and therefore no level.
    int top =
        std::max(HighestBit(uint32_t(width)), std::max(HighestBit(uint32_t(height)), HighestBit(uint32_t(depth))));
    return top + 1;
}

int CalculateMipChainSize(int width, int height, TextureFormat format, int mipCount)
{
    // Without this test the clamp to 1 below would count an empty image as a chain of 1 x 1
    // levels.
    if (width == 0 || height == 0 || mipCount < 1)
        return 0;
    int total = 0;
    for (int i = 0; i < mipCount; ++i)
    {
        // Shifting a 32-bit int by 32 or more is undefined; at 31 each side has already reached
        // its minimum of 1.
        int s = std::min(i, 31);
        // A side that reaches 1 stays there while the other shrinks: 4 x 1 in RGBA32 adds 16 + 8 +
        // 4 = 28 bytes over three levels.
        total += CalculateImageSize(std::max(width >> s, 1), std::max(height >> s, 1), format);
    }
    return total;
}

int CalculateFullMipChainSize(int width, int height, TextureFormat format)
{
    return CalculateMipChainSize(width, height, format, CalculateMipMapCount3D(width, height, 1));
}
