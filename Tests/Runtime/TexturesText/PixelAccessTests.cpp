/*
 * Colours are written to and read from raw image memory here, and the results are compared with
 * bytes worked out by hand. The single-pixel, rectangle and bilinear routines take the same
 * buffers and formats, but they accept different sets of formats, so a layout one can read may be
 * refused by another. Refusals are checked twice over: a LogCapture must hold the right message,
 * and a refused read or write must leave its target or fallback colour as expected. A last test
 * ties the routines together by writing each listed format and reading it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/Image/ImagePixelAccess.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// kM1 is what the writing routines log and kM2 what the reading routines log. Neither text
// contains the other, so a substring check tells which list of formats was applied.
const char* const kM1 = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
const char* const kM2 = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";

// A DXT1 block of one opaque colour: both end points c, every index 0.
void SolidDXT1(uint8_t* block, uint16_t c)
{
    // End points are stored low byte first, so 0xf800 becomes 00 f8 00 f8. Equal end points select
    // the DXT1 mode in which index 3 means black, so the indices must be zeroed for the block to
    // show c.
    block[0] = block[2] = uint8_t(c);
    block[1] = block[3] = uint8_t(c >> 8);
    std::memset(block + 4, 0, 4);
}

// The fourth argument picks the wrap mode, 0 to repeat and 1 to clamp. Alpha8 takes one byte per
// pixel, so pixel (x, y) of the 4-wide image is byte y × 4 + x.
TEST(ImagePixelAccess, SetPixelAddressingAndQuantising)
{
    Image image(4, 2, kTexFormatAlpha8);
    std::memset(image.GetImageData(), 0, 8);
    const ColorRGBAf half(0, 0, 0, 0.5f);
    SetImagePixel(image, -1, 0, 0, half);
    SetImagePixel(image, -1, 1, 1, ColorRGBAf(0, 0, 0, 1.5f));
    const uint8_t* p = image.GetImageData();
    EXPECT_EQ(128, p[3]); // repeat: column 3, 127.5 + 0.5 truncated
    EXPECT_EQ(255, p[4]); // clamp: column 0
    // The 9 makes the next check meaningful: the byte would otherwise already be 0, and a write
    // that never happened would pass.
    image.GetImageData()[7] = 9;
    SetImagePixel(image, -5, 1, 0, ColorRGBAf(0, 0, 0, -0.1f));
    EXPECT_EQ(0, p[7]); // repeat from −5: column 3
    // (9, 9) clamps to (3, 1), which is byte 7 again; 0.2 × 255 = 51.
    SetImagePixel(image, 9, 9, 1, ColorRGBAf(0, 0, 0, 0.2f));
    EXPECT_EQ(51, p[7]); // clamp: the last pixel

    // Red fills its five bits (0xf800) and green 0.5 rounds up to 32 of 63, which is 32 << 5 =
    // 0x0400; together 0xfc00.
    Image rgb565(1, 1, kTexFormatRGB565);
    SetImagePixel(rgb565, 0, 0, 1, ColorRGBAf(1, 0.5f, 0, 1));
    uint16_t word;
    std::memcpy(&word, rgb565.GetImageData(), 2);
    EXPECT_EQ(0xfc00, word);

    // Memory order is A, R, G, B: 0.6 × 255 = 153 = 0x99 and 0.2 × 255 = 51 = 0x33. The literal
    // holds a zero byte, so the comparison needs its explicit length of 4.
    Image argb(1, 1, kTexFormatARGB32);
    SetImagePixel(argb, 0, 0, 1, ColorRGBAf(1, 0, 0.2f, 0.6f));
    EXPECT_EQ(0, std::memcmp(argb.GetImageData(), "\x99\xff\x00\x33", 4));

    // BGRA32 can be read but not written: the call must log and leave the four sevens alone.
    LogCapture log;
    Image bgra(1, 1, kTexFormatBGRA32);
    std::memset(bgra.GetImageData(), 7, 4);
    SetImagePixel(bgra, 0, 0, 1, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(log.Contains(kM1));
    EXPECT_EQ(7, bgra.GetImageData()[0]);
}

TEST(ImagePixelAccess, ReadLayouts)
{
    struct Case
    {
        TextureFormat format;
        // Bytes in memory order. Shorter initialisers leave the rest zero, which the narrower
        // formats do not use.
        uint8_t bytes[4];
        ColorRGBA32 expected;
    };
    // 16-bit words are low byte first, so {0x1f, 0x00} is 0x001f, pure blue. A 4-bit channel of 15
    // reads as 240 (15 × 16) or as 255 depending on layout and channel; making the expansion
    // uniform would fail here. Formats without colour or without alpha read the absent channels as
    // 255.
    const Case cases[] = {
        {kTexFormatRGB565, {0xff, 0xff}, ColorRGBA32(255, 255, 255, 255)},
        {kTexFormatRGB565, {0x1f, 0x00}, ColorRGBA32(0, 0, 255, 255)},
        {kTexFormatARGB4444, {0xff, 0xff}, ColorRGBA32(255, 240, 255, 240)},
        {kTexFormatRGBA4444, {0xff, 0xff}, ColorRGBA32(240, 255, 240, 255)},
        {kTexFormatAlpha8, {0x40}, ColorRGBA32(255, 255, 255, 0x40)},
        {kTexFormatRGB24, {1, 2, 3}, ColorRGBA32(1, 2, 3, 255)},
        {kTexFormatARGB32, {4, 1, 2, 3}, ColorRGBA32(1, 2, 3, 4)},
        {kTexFormatBGRA32, {3, 2, 1, 4}, ColorRGBA32(1, 2, 3, 4)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, GetImagePixel32(c.bytes, 1, 1, c.format, 1, 0, 0)) << "format " << c.format;

    // An unreadable format yields opaque white along with the message, so callers get a usable
    // colour and not an error code.
    LogCapture log;
    const uint8_t bgr[3] = {1, 2, 3};
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), GetImagePixel32(bgr, 1, 1, kTexFormatBGR24, 1, 0, 0));
    EXPECT_TRUE(log.Contains(kM2));
}

TEST(ImagePixelAccess, BilinearWeightsAndWrapping)
{
    // Two texels, black then white (RGBA32).
    const uint8_t row[8] = {0, 0, 0, 255, 255, 255, 255, 255};
    // u is scaled by the width with no half-texel shift: 0.5 × 2 = 1.0 falls exactly on texel 1,
    // and its right neighbour has weight 0.
    EXPECT_FLOAT_EQ(1.0f, GetImagePixelBilinear(row, 2, 1, kTexFormatRGBA32, 1, 0.5f, 0).r);
    EXPECT_FLOAT_EQ(0.0f, GetImagePixelBilinear(row, 2, 1, kTexFormatRGBA32, 1, 0.0f, 0).r);
    // u = 0.75 mixes texel 1 with "texel 2": column 0 when repeating, column 1 when clamping.
    EXPECT_FLOAT_EQ(0.5f, GetImagePixelBilinear(row, 2, 1, kTexFormatRGBA32, 0, 0.75f, 0).r);
    // Clamped, both samples are texel 1, so the mix stays white; the repeating read above halves
    // it with the black column 0.
    EXPECT_FLOAT_EQ(1.0f, GetImagePixelBilinear(row, 2, 1, kTexFormatRGBA32, 1, 0.75f, 0).r);

    // Coordinates far outside the image (or not numbers) clamp like any other.
    EXPECT_FLOAT_EQ(1.0f, GetImagePixelBilinear(row, 2, 1, kTexFormatRGBA32, 1, 1e20f, 0).r);
    EXPECT_FLOAT_EQ(0.0f, GetImagePixelBilinear(row, 2, 1, kTexFormatRGBA32, 1, -1e20f, 0).r);
    // No colour is expected here. The call only has to return without reading outside the row,
    // although NaN has no integer value and 3e9 is beyond the range of int.
    GetImagePixelBilinear(row, 2, 1, kTexFormatRGBA32, 0, std::nanf(""), 3e9f);

    LogCapture log;
    // RGB565 is readable through GetImagePixel32 but not through the bilinear path, so it is
    // refused like ETC2, with one message per call.
    EXPECT_EQ(ColorRGBAf(1, 1, 1, 1), GetImagePixelBilinear(row, 2, 1, kTexFormatRGB565, 1, 0.5f, 0.5f));
    EXPECT_EQ(ColorRGBAf(1, 1, 1, 1), GetImagePixelBilinear(row, 2, 1, kTexFormatETC2_RGB, 1, 0.5f, 0.5f));
    EXPECT_EQ(2u, log.CountContaining(kM2));
}

TEST(ImagePixelAccess, DXTReadsDecodeTheRightBlock)
{
    // 6×4 DXT1: two blocks per block row; (5, 0) lies in the second.
    uint8_t blocks[16];
    // Pure red, then pure green, so a pixel's colour names the block it came from. Six columns
    // need (6 + 3) / 4 = 2 blocks.
    SolidDXT1(blocks, 0xf800);
    SolidDXT1(blocks + 8, 0x07e0);
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 255), GetImagePixel32(blocks, 6, 4, kTexFormatDXT1, 1, 3, 0));
    EXPECT_EQ(ColorRGBA32(0, 255, 0, 255), GetImagePixel32(blocks, 6, 4, kTexFormatDXT1, 1, 5, 0));

    ColorRGBAf rect[6];
    // Columns 2 to 4 of rows 1 and 2 are packed three to a row in the output. Entries 2 and 5 are
    // column 4, the first column of the green block; entries 0 and 1 are still red.
    GetImagePixels(blocks, 6, 4, kTexFormatDXT1, 2, 1, 3, 2, rect);
    EXPECT_EQ(ColorRGBAf(1, 0, 0, 1), rect[0]);
    EXPECT_EQ(ColorRGBAf(1, 0, 0, 1), rect[1]);
    EXPECT_EQ(ColorRGBAf(0, 1, 0, 1), rect[2]);
    EXPECT_EQ(ColorRGBAf(0, 1, 0, 1), rect[5]);

    // Between the two blocks the bilinear read mixes red and green; at the edge it clamps.
    const ColorRGBAf mid = GetImagePixelBilinear(blocks, 6, 4, kTexFormatDXT1, 1, 3.5f / 6, 0.25f);
    // 3.5 / 6 × 6 is column 3.5, half red column 3 and half green column 4. The tolerance covers
    // 3.5f / 6 not being exact.
    EXPECT_NEAR(0.5f, mid.r, 1e-6f);
    EXPECT_NEAR(0.5f, mid.g, 1e-6f);
    EXPECT_EQ(ColorRGBAf(0, 1, 0, 1), GetImagePixelBilinear(blocks, 6, 4, kTexFormatDXT1, 1, 1.0f, 1.0f));
}

TEST(ImagePixelAccess, LargeDXTRectanglesUseTemporaryScratch)
{
    // 32×32 DXT5 (64 blocks) read whole: 1024 pixels, more than the stack scratch holds.
    std::vector<uint8_t> blocks(64 * 16);
    for (int b = 0; b < 64; ++b)
    {
        // A DXT5 block is eight bytes of alpha followed by eight of colour. Alpha b × 4 gives each
        // block its own value and peaks at 63 × 4 = 252, so it still fits a byte.
        uint8_t* block = &blocks[b * 16];
        block[0] = block[1] = uint8_t(b * 4); // alpha end points equal, every index 0
        SolidDXT1(block + 8, 0xffff);
    }
    std::vector<ColorRGBAf> out(32 * 32);
    GetImagePixels(blocks.data(), 32, 32, kTexFormatDXT5, 0, 0, 32, 32, out.data());
    // Block column 3 of block row 5 is block 43, with alpha 43 × 4 = 172. The pixel probed inside
    // it is column 13 of row 22, so both a wrong block and a wrong output row show up.
    EXPECT_FLOAT_EQ((5 * 8 + 3) * 4 / 255.0f, out[size_t(5 * 4 + 2) * 32 + 3 * 4 + 1].a);
    EXPECT_FLOAT_EQ(1.0f, out[0].r);
}

TEST(ImagePixelAccess, RectangleRefusals)
{
    uint8_t data[16] = {};
    ColorRGBAf out[4];
    const ColorRGBAf untouched(0.25f, 0.25f, 0.25f, 0.25f);
    // A recognisable colour goes in first, so that a refused call writing to the output is
    // noticed.
    for (ColorRGBAf& c : out)
        c = untouched;
    struct Case
    {
        int x, y, w, h;
        const char* message;
    };
    // When both ends of an axis are out of range the upper one is reported: −1 + 6 = 5 > 4 wins
    // over −1 < 0. The message prints the operands and not the sum, and 1 + 2147483647 must be
    // refused although that sum overflows an int.
    const Case cases[] = {
        {0, 0, 0, 1, "Width and height must be positive"},
        {-1, 0, 1, 1, "Texture rectangle is out of bounds (-1 < 0)"},
        {-1, 0, 6, 1, "Texture rectangle is out of bounds (-1 + 6 > 4)"},
        {0, -3, 1, 1, "Texture rectangle is out of bounds (-3 < 0)"},
        {2, 3, 1, 2, "Texture rectangle is out of bounds (3 + 2 > 4)"},
        {1, 0, 0x7fffffff, 1, "Texture rectangle is out of bounds (1 + 2147483647 > 4)"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        GetImagePixels(data, 4, 4, kTexFormatAlpha8, c.x, c.y, c.w, c.h, out);
        // One refusal gives exactly one message, so the checks must stop at the first failure.
        EXPECT_EQ(1u, log.Count());
        EXPECT_TRUE(log.Contains(c.message)) << log.All();
        EXPECT_EQ(untouched, out[0]);
    }
    LogCapture log;
    // ARGB4444 is accepted by GetImagePixel32 but not by the rectangle read.
    GetImagePixels(data, 2, 2, kTexFormatARGB4444, 0, 0, 1, 1, out);
    EXPECT_TRUE(log.Contains(kM2));
}

TEST(ImagePixelAccess, SetPixelsChecksInOrder)
{
    uint8_t data[16] = {};
    const ColorRGBAf colors[4] = {ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 1, 0, 1), ColorRGBAf(0, 0, 1, 1),
                                  ColorRGBAf(1, 1, 1, 0)};
    struct Case
    {
        TextureFormat format;
        int x, y, w, h, n;
        const char* message;
    };
    // The first case is wrong in format and in size, and the format is reported. The 0x7fffffff
    // case claims enough colours to pass the array check, so the bounds check has to refuse it
    // without overflowing, and before anything is read from an array that really holds four.
    const Case cases[] = {
        {kTexFormatDXT5, 0, 0, 0, 0, 0, kM1},
        {kTexFormatRGBA32, 0, 0, 0, 2, 0, "Width and height must be positive"},
        {kTexFormatRGBA32, 0, 0, 2, 2, 3, "Array size must be at least width*height"},
        {kTexFormatRGBA32, 1, 1, 2, 2, 4, "Texture rectangle is out of bounds"},
        {kTexFormatRGBA32, 1, 0, 0x7fffffff, 1, 0x7fffffff, "Texture rectangle is out of bounds"},
        {kTexFormatBGRA32, 0, 0, 1, 1, 4, kM1},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(SetImagePixels(data, 2, 2, c.format, c.x, c.y, c.w, c.h, c.n, colors));
        EXPECT_TRUE(log.Contains(c.message)) << log.All();
    }
    EXPECT_EQ(0, data[0]);

    ASSERT_TRUE(SetImagePixels(data, 2, 2, kTexFormatRGBA32, 0, 0, 2, 2, 4, colors));
    const uint8_t expected[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    EXPECT_EQ(0, std::memcmp(expected, data, 16));

    // Components of 0 and 1 survive 8-bit storage exactly, so plain equality is enough here.
    ColorRGBAf back[4];
    GetImagePixels(data, 2, 2, kTexFormatRGBA32, 0, 0, 2, 2, back);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(colors[i], back[i]);
}
} // namespace

namespace
{
// Written with SetImagePixels and SetImagePixel, read back by every routine that accepts the format.
TEST(ImagePixelAccess, EveryWritableFormatRoundTrips)
{
    const ColorRGBAf colors[4] = {ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 1, 0, 0.2f), ColorRGBAf(0, 0, 1, 0.6f),
                                  ColorRGBAf(1, 1, 1, 0)};
    struct Case
    {
        TextureFormat format;
        // A false hasColor or hasAlpha means the format does not store that part and it must read
        // back as 1. A false bilinear marks a format the filtered read refuses.
        bool hasColor, hasAlpha, bilinear;
    };
    // RGB565 keeps only five or six bits per channel, yet it meets the same tolerance because the
    // colour components used are all 0 or 1.
    const Case cases[] = {{kTexFormatAlpha8, false, true, true},
                          {kTexFormatRGB24, true, false, true},
                          {kTexFormatRGBA32, true, true, true},
                          {kTexFormatARGB32, true, true, true},
                          {kTexFormatRGB565, true, false, false}};
    for (const Case& c : cases)
    {
        std::vector<uint8_t> data(16, 0);
        LogCapture log;
        ASSERT_TRUE(SetImagePixels(data.data(), 2, 2, c.format, 0, 0, 2, 2, 4, colors)) << c.format;
        ColorRGBAf back[4];
        GetImagePixels(data.data(), 2, 2, c.format, 0, 0, 2, 2, back);
        for (int i = 0; i < 4; ++i)
        {
            const ColorRGBAf expected(c.hasColor ? colors[i].r : 1, c.hasColor ? colors[i].g : 1,
                                      c.hasColor ? colors[i].b : 1, c.hasAlpha ? colors[i].a : 1);
            // Half of an 8-bit step is the most that rounding to the nearest byte can lose.
            EXPECT_NEAR(expected.r, back[i].r, 0.5f / 255) << c.format << " pixel " << i;
            EXPECT_NEAR(expected.g, back[i].g, 0.5f / 255) << c.format << " pixel " << i;
            EXPECT_NEAR(expected.b, back[i].b, 0.5f / 255) << c.format << " pixel " << i;
            EXPECT_NEAR(expected.a, back[i].a, 0.5f / 255) << c.format << " pixel " << i;
            const ColorRGBA32 byte = GetImagePixel32(data.data(), 2, 2, c.format, 1, i % 2, i / 2);
            EXPECT_NEAR(expected.a * 255, byte.a, 0.5f) << c.format << " pixel " << i;
            EXPECT_NEAR(expected.r * 255, byte.r, 0.5f) << c.format << " pixel " << i;
        }
        if (c.bilinear)
        {
            // 0.5 × 2 = 1 on both axes, so the sample falls exactly on pixel (1, 1), index 3.
            EXPECT_NEAR(back[3].a, GetImagePixelBilinear(data.data(), 2, 2, c.format, 1, 0.5f, 0.5f).a, 1e-6f);
        }

        std::vector<uint8_t> single(16, 0);
        // The single-pixel write must produce the same bytes as the rectangle write. Pixel (1, 1)
        // is the fourth of tightly packed rows, which for RGB24 means bytes 9 to 11.
        SetImagePixel(ImageReference(2, 2, GetRowBytesFromWidthAndFormat(2, c.format), c.format, single.data()), 1, 1,
                      1, colors[3]);
        EXPECT_EQ(std::vector<uint8_t>(data.begin() + 3 * GetBytesFromTextureFormat(c.format),
                                       data.begin() + 4 * GetBytesFromTextureFormat(c.format)),
                  std::vector<uint8_t>(single.begin() + 3 * GetBytesFromTextureFormat(c.format),
                                       single.begin() + 4 * GetBytesFromTextureFormat(c.format)));
        // Any message would mean that a routine refused a format the table says it accepts.
        EXPECT_EQ(0u, log.Count()) << log.All();
    }
}
} // namespace
