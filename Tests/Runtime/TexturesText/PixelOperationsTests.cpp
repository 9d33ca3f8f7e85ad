/*
 * Clears, blits, offset blits and vertical flips run on small surfaces laid over byte vectors, and
 * the bytes left behind are compared with expected values. MakeSurface ties each vector to a
 * surface, so a change made through the surface is visible in the vector straight after the call.
 * Refused operations must log and leave the destination as it was.
 */
#include <gtest/gtest.h>

#include "Runtime/TexturesText/Blitter/BlitPixels.h"
#include "Runtime/TexturesText/Blitter/KnownPixelLayouts.h"
#include "Tests/Runtime/TexturesText/PixelTestSurfaces.h"
#include "Tests/Support/LogCapture.h"

namespace
{
TEST(PixelOperations, ClearWritesOnlyTheChosenChannels)
{
    const uint32_t color = 0xff123456; // A 0xff, R 0x12, G 0x34, B 0x56
    struct Case
    {
        TextureFormat format;
        int flags;
        uint32_t before, after;
    };
    // RGB565 keeps the top bits of each channel: 0x12 >> 3 = 2, 0x34 >> 2 = 13 and 0x56 >> 3 = 10
    // pack to 0x1000 | 0x01a0 | 0x000a = 0x11aa. Channels not chosen by the flags keep their
    // earlier bits, as the 0x7f alpha shows.
    const Case cases[] = {
        {kTexFormatRGB565, kClearColor, 0x0000, 0x11aa},
        {kTexFormatRGB565, kClearAlpha, 0x1234, 0x1234}, // no alpha mask
        {kTexFormatAlpha8, kClearColor | kClearAlpha, 0x00, 0xff},
        {kTexFormatAlpha8, kClearColor, 0x33, 0x33},
        {kTexFormatRGBA32, kClearAlpha, 0x00563412, 0xff563412},
        {kTexFormatRGBA32, kClearColor, 0x7f000000, 0x7f563412},
        {kTexFormatARGB4444, kClearColor | kClearAlpha, 0x0000, 0xf135},
    };
    for (const Case& c : cases)
    {
        const int bytes = GetBytesFromTextureFormat(c.format);
        std::vector<uint8_t> bytesOf(size_t(bytes) * 6);
        for (int i = 0; i < 6; ++i)
            WriteWord(bytesOf, size_t(i) * bytes, bytes, c.before);
        ClearPixels(MakeSurface(c.format, 3, 2, bytesOf), color, c.flags);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.after, ReadWord(bytesOf, size_t(i) * bytes, bytes)) << "format " << c.format << " pixel " << i;
    }

    std::vector<uint8_t> grey(1);
    ClearPixels(MakeSurface(GetKnownPixelLayout(kKnownLayoutLuminance8), 1, 1, grey), 0x00ffffff, kClearColor);
    // White comes out as 254 in this layout, one short of full.
    EXPECT_EQ(254, grey[0]);
}

TEST(PixelOperations, FloatLayoutsOnlyCopy)
{
    std::vector<uint8_t> a(64), b(64, 7), rgba(16, 9);
    LogCapture log;
    // Size and layout match, so this is a plain copy and the bilinear flag makes no difference.
    BlitPixels(MakeSurface(kTexFormatRGBAFloat, 2, 2, a), MakeSurface(kTexFormatRGBAFloat, 2, 2, b),
               kBlitScaleBilinear);
    EXPECT_EQ(b, a);
    EXPECT_EQ(0u, log.Count());

    // Scaling and converting are refused separately, one message each. The fills of 1 and 9 differ
    // from the source's 7, so a partial write would show.
    std::vector<uint8_t> small(16, 1);
    BlitPixels(MakeSurface(kTexFormatRGBAFloat, 1, 1, small), MakeSurface(kTexFormatRGBAFloat, 2, 2, b),
               kBlitScaleNearest);
    BlitPixels(MakeSurface(kTexFormatRGBA32, 2, 2, rgba), MakeSurface(kTexFormatRGBAFloat, 2, 2, b), kBlitNoScale);
    EXPECT_EQ(2u, log.CountContaining("Float blitting is not supported in the standalone player"));
    EXPECT_EQ(std::vector<uint8_t>(16, 1), small);
    EXPECT_EQ(std::vector<uint8_t>(16, 9), rgba);

    ClearPixels(MakeSurface(kTexFormatRGBAFloat, 2, 2, a), 0xffffffff, kClearColor);
    EXPECT_TRUE(log.Contains("Clearing float images not supported in player"));
    EXPECT_EQ(b, a);
}

TEST(PixelOperations, BlitAtOffsetClipsToTheDestination)
{
    // x = −2 on a 4-wide source into a 3-wide destination: source columns 2-3 to columns 0-1.
    std::vector<uint8_t> s = {1, 2, 3, 4, 5, 6, 7, 8}, d(6, 0);
    BlitPixelsAtOffset(MakeSurface(kTexFormatAlpha8, 3, 2, d), -2, 0, MakeSurface(kTexFormatAlpha8, 4, 2, s));
    EXPECT_EQ((std::vector<uint8_t>{3, 4, 0, 7, 8, 0}), d);

    std::vector<uint8_t> d2(6, 0);
    // Only source pixel (0, 0) lands inside, at column 2 of row 1, byte 1 × 3 + 2 = 5.
    BlitPixelsAtOffset(MakeSurface(kTexFormatAlpha8, 3, 2, d2), 2, 1, MakeSurface(kTexFormatAlpha8, 4, 2, s));
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0, 0, 0, 1}), d2);

    std::vector<uint8_t> d3(6, 0);
    // Column 3 is the first one past the edge, so nothing is left to copy. In the second call
    // 0x7fffffff + 4 does not fit an int, and the clip must still come out empty.
    BlitPixelsAtOffset(MakeSurface(kTexFormatAlpha8, 3, 2, d3), 3, 0, MakeSurface(kTexFormatAlpha8, 4, 2, s));
    BlitPixelsAtOffset(MakeSurface(kTexFormatAlpha8, 3, 2, d3), 0x7fffffff, 0x7fffffff,
                       MakeSurface(kTexFormatAlpha8, 4, 2, s));
    EXPECT_EQ(std::vector<uint8_t>(6, 0), d3);
}

TEST(PixelRects, Intersection)
{
    PixelRect r = {};
    // Columns run from max(0, −3) = 0 to min(10, 2) = 2 and rows from 4 to min(10, 24) = 10,
    // giving 2 × 6.
    EXPECT_TRUE(IntersectPixelRects(r, {0, 0, 10, 10}, {-3, 4, 5, 20}));
    EXPECT_EQ(0, r.x);
    EXPECT_EQ(4, r.y);
    EXPECT_EQ(2, r.width);
    EXPECT_EQ(6, r.height);
    // Rectangles that merely touch share no pixel, on either side, and an empty one intersects
    // nothing.
    EXPECT_FALSE(IntersectPixelRects(r, {0, 0, 10, 10}, {10, 0, 5, 5}));
    EXPECT_FALSE(IntersectPixelRects(r, {0, 0, 10, 10}, {-5, 0, 5, 5}));
    EXPECT_FALSE(IntersectPixelRects(r, {0, 0, 10, 10}, {2, 2, 0, 5}));
}

TEST(PixelOperations, FlipSwapsRows)
{
    std::vector<uint8_t> one = {1, 2, 3, 4, 5, 6};
    FlipPixelsVertically(MakeSurface(kTexFormatRGB24, 2, 1, one));
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5, 6}), one);

    std::vector<uint8_t> three = {1, 1, 2, 2, 3, 3};
    // With an odd height the middle row stays in place.
    FlipPixelsVertically(MakeSurface(kTexFormatRGB565, 1, 3, three));
    EXPECT_EQ((std::vector<uint8_t>{3, 3, 2, 2, 1, 1}), three);

    std::vector<uint8_t> floats(32);
    floats[0] = 1;
    // Flipping moves whole rows, so float layouts are accepted here: byte 0 moves one 16-byte row
    // down.
    FlipPixelsVertically(MakeSurface(kTexFormatRGBAFloat, 1, 2, floats));
    EXPECT_EQ(1, floats[16]);
    EXPECT_EQ(0, floats[0]);
}
} // namespace
