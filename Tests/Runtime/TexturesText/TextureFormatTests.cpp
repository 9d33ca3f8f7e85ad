/*
 * Pins down the arithmetic of the texture format helpers: image sizes, bytes per pixel and row,
 * format groups, and mip chains. The tests call free functions with fixed inputs and need no
 * device, fixture or order. Sizes for blocks, minimum dimensions and rounding are stated as plain
 * byte counts, so a change in any rule shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include "Runtime/TexturesText/Formats/TextureFormat.h"

namespace
{
struct SizeCase
{
    int width, height;
    TextureFormat format;
    int bytes;
};

// Block formats round up to whole blocks: DXT5 at 5x5 takes 2 * 2 blocks of 16 bytes, or 64. PVRTC
// raises small sides to a minimum and rounds bits up to bytes: 1x1 at two bits counts as 16x8,
// giving 32, and 17x9 needs 306 bits, giving 39. ETC1 at 6x6 is not padded to blocks: 36 pixels at
// four bits make 18. Formats without a known size give 0.
const SizeCase kImageSizes[] = {
    {1, 1, kTexFormatDXT1, 8},
    {5, 5, kTexFormatDXT5, 64},
    {1, 1, kTexFormatPVRTC_RGB2, 32},
    {17, 9, kTexFormatPVRTC_RGBA2, 39},
    {9, 9, kTexFormatPVRTC_RGB4, 41},
    {4, 4, kTexFormatETC1_RGB4, 8},
    {6, 6, kTexFormatETC1_RGB4, 18},
    {1, 1, kTexFormatETC2_RGBA8, 16},
    {5, 5, kTexFormatASTC_5x5, 16},
    {10, 10, kTexFormatASTC_12x12, 16},
    {10, 10, kTexFormatASTC_SET2_12x12, 16},
    {16, 16, kTexFormatReserved38, 0},
    {3, 3, kTexFormatBGRA32, 36},
    {7, 1, kTexFormatLuminanceAlpha16, 14},
    {2, 2, kTexFormatRGBAFloat, 64},
    {8, 8, 37, 0},
    {3, 3, kTexFormatRGB24, 27},
    {8, 8, kTexFormatATC_RGBA8, 64},
};

TEST(TextureFormat, ImageSizes)
{
    for (const SizeCase& c : kImageSizes)
        EXPECT_EQ(c.bytes, CalculateImageSize(c.width, c.height, c.format))
            << c.width << "x" << c.height << " format " << c.format;
    // Three-byte formats are counted as four bytes a pixel here, so 3x3 gives 36 instead of 27.
    // Other formats keep their normal size.
    EXPECT_EQ(36, CalculateImageSizeExpanding24Bit(3, 3, kTexFormatRGB24));
    EXPECT_EQ(36, CalculateImageSizeExpanding24Bit(3, 3, kTexFormatBGR24));
    EXPECT_EQ(8, CalculateImageSizeExpanding24Bit(4, 4, kTexFormatDXT1));
}

TEST(TextureFormat, BytesRowsAndGroups)
{
    EXPECT_EQ(4, GetBytesFromTextureFormat(kTexFormatBGRA32));
    EXPECT_EQ(16, GetBytesFromTextureFormat(kTexFormatRGBAFloat));
    // Zero means there is no whole byte count per pixel. Compressed formats and numbers outside
    // the known ranges share that answer, so callers cannot use it to tell them apart.
    EXPECT_EQ(0, GetBytesFromTextureFormat(kTexFormatDXT1));
    EXPECT_EQ(0, GetBytesFromTextureFormat(20));
    EXPECT_EQ(0, GetBytesFromTextureFormat(-1));
    EXPECT_EQ(0, GetBytesFromTextureFormat(60));
    EXPECT_EQ(0, GetRowBytesFromWidthAndFormat(10, kTexFormatDXT5));
    EXPECT_EQ(30, GetRowBytesFromWidthAndFormat(10, kTexFormatRGB24));

    // The sweep runs one past both ends and crosses the gaps at 15 to 29 and at 37, so a range
    // widened by mistake fails on the exact number.
    for (int f = -1; f <= 60; ++f)
    {
        const bool valid = (f >= 1 && f <= 14) || (f >= 30 && f <= 36) || (f >= 38 && f <= 59);
        EXPECT_EQ(valid, IsValidTextureFormat(f)) << f;
    }
    EXPECT_EQ(4, GetTextureFormatBlockSize(kTexFormatETC2_RGBA8));
    // PVRTC and ASTC report a block size of 1 even though they are compressed, so this value alone
    // does not identify an uncompressed format. The PVRTC limits appear in the minimum size
    // instead.
    EXPECT_EQ(1, GetTextureFormatBlockSize(kTexFormatPVRTC_RGB4));
    EXPECT_EQ(1, GetTextureFormatBlockSize(kTexFormatASTC_4x4));
    EXPECT_EQ(16, GetTextureFormatMinSize(kTexFormatPVRTC_RGBA2));
    EXPECT_EQ(8, GetTextureFormatMinSize(kTexFormatPVRTC_RGB4));
    EXPECT_EQ(4, GetTextureFormatMinSize(kTexFormatEAC_R));
    EXPECT_EQ(1, GetTextureFormatMinSize(kTexFormatRGBA32));
    EXPECT_STREQ("DXT", GetCompressionFamilyName(kTexFormatDXT3));
    EXPECT_STREQ("PVRTC", GetCompressionFamilyName(kTexFormatPVRTC_RGBA4));
    EXPECT_STREQ("ETC1", GetCompressionFamilyName(kTexFormatETC1_RGB4));
    EXPECT_STREQ("ATC", GetCompressionFamilyName(kTexFormatATC_RGBA8));
    EXPECT_STREQ("EAC", GetCompressionFamilyName(kTexFormatEAC_RG_SIGNED));
    EXPECT_STREQ("ETC2", GetCompressionFamilyName(kTexFormatETC2_RGBA1));
    EXPECT_STREQ("UNKNOWN", GetCompressionFamilyName(kTexFormatASTC_8x8));
    EXPECT_STREQ("UNKNOWN", GetCompressionFamilyName(kTexFormatRGBA32));
}

TEST(TextureFormat, MipCountsAndChains)
{
    // The last number is the expected count, set by the largest side halved with rounding down
    // until it reaches 1. So 255 gives 8, 256 gives 9, and a depth of 64 gives 7 despite sides of
    // 4. All zero sizes give 0.
    const int counts[][4] = {{1, 1, 1, 1},  {256, 256, 1, 9}, {255, 1, 1, 8},    {1024, 512, 1, 11},
                             {4, 4, 64, 7}, {0, 0, 0, 0},     {65536, 1, 1, 17}, {1, 1, 1024, 11}};
    for (const auto& c : counts)
        EXPECT_EQ(c[3], CalculateMipMapCount3D(c[0], c[1], c[2])) << c[0] << "x" << c[1] << "x" << c[2];

    // Levels of 16, 4 and 1 pixels at four bytes each add up to 84.
    EXPECT_EQ(84, CalculateFullMipChainSize(4, 4, kTexFormatRGBA32));
    // 8×8 DXT1: 8×8, 4×4, 2×2 and 1×1 levels of one or more 8-byte blocks.
    EXPECT_EQ(32 + 8 + 8 + 8, CalculateFullMipChainSize(8, 8, kTexFormatDXT1));
    // A zero side or a zero level count gives an empty chain.
    EXPECT_EQ(0, CalculateMipChainSize(0, 4, kTexFormatRGBA32, 3));
    EXPECT_EQ(0, CalculateMipChainSize(4, 4, kTexFormatRGBA32, 0));
    // Levels past the smaller side stay one pixel on it.
    EXPECT_EQ(32 + 16 + 8 + 4 + 4, CalculateMipChainSize(8, 1, kTexFormatRGBA32, 5));
}
} // namespace
