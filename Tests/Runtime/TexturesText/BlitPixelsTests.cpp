/*
 * Checks pixel blitting between layouts, both scaling modes, blitting from two threads, and the
 * descriptors that describe the layouts. Pixels are written as words into byte buffers, wrapped as
 * surfaces, blitted and read back, so the expected values are exact bit patterns. Conversions
 * mostly cut or shift bits and bilinear averages round down, which is why many results fall just
 * short of full white. The descriptor tests at the end cover the flags, masks and equality that
 * the conversions are described with.
 */
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "Runtime/TexturesText/Blitter/BlitPixels.h"
#include "Runtime/TexturesText/Blitter/Blitter.h"
#include "Runtime/TexturesText/Blitter/KnownPixelLayouts.h"
#include "Tests/Runtime/TexturesText/PixelTestSurfaces.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const PixelFormatDescriptor& Known(KnownPixelLayout l)
{
    return GetKnownPixelLayout(l);
}

// One pixel from a source layout to a destination layout, without scaling.
uint32_t ConvertOne(const PixelFormatDescriptor& dest, const PixelFormatDescriptor& source, uint32_t pixel)
{
    // Four bytes hold one pixel of up to 32 bits; a wider layout, such as the float ones, would
    // run past both buffers.
    std::vector<uint8_t> s(4), d(4);
    WriteWord(s, 0, source.BytesPerPixel(), pixel);
    BlitPixels(MakeSurface(dest, 1, 1, d), MakeSurface(source, 1, 1, s), kBlitNoScale);
    return ReadWord(d, 0, dest.BytesPerPixel());
}

// `in` is a pixel word in the source layout and `out` the word expected in the destination layout;
// a narrow layout uses just the low bits.
struct ConversionCase
{
    const char* name;
    PixelFormatDescriptor dest, source;
    uint32_t in, out;
};

TEST(BlitPixels, ConversionTable)
{
    const PixelFormatDescriptor bgra = Known(kKnownLayoutBGRA32), argb1555 = Known(kKnownLayoutARGB1555);
    // Colour channels are shifted, not stretched: 565 white gives 31 << 3 = 0xf8 and 63 << 2 =
    // 0xfc. Alpha is filled instead, so 4 bits of 0xf become 0xff and the single bit of 1555
    // becomes 0xf in 4444. Going down to 1555, only the top bit of alpha counts: 0x12 gives 0 and
    // 0x80 gives 1. For 332, red 0xff keeps 0xe0, green 0x40 >> 5 = 2 lands at 0x08 and blue 0xc0
    // >> 6 = 3.
    const ConversionCase cases[] = {
        {"565 white to BGRA32, no bit replication", bgra, GetPixelFormatDescriptor(kTexFormatRGB565), 0xffff,
         0xfff8fcf8},
        {"4444 white to BGRA32, alpha replicated", bgra, Known(kKnownLayoutARGB4444), 0xffff, 0xfff0f0f0},
        {"1555 alpha to 4444", Known(kKnownLayoutARGB4444), argb1555, 0x8000, 0xf000},
        {"1555 alpha to BGRA32", bgra, argb1555, 0xffff, 0xfff8f8f8},
        {"RGBA4444 white to RGB24, generic", GetPixelFormatDescriptor(kTexFormatRGB24),
         GetPixelFormatDescriptor(kTexFormatRGBA4444), 0xffff, 0xf0f0f0},
        {"RGB24 to RGBA32 fills alpha", GetPixelFormatDescriptor(kTexFormatRGBA32),
         GetPixelFormatDescriptor(kTexFormatRGB24), 0x563412, 0xff563412},
        {"Alpha8 to RGBA32", GetPixelFormatDescriptor(kTexFormatRGBA32), GetPixelFormatDescriptor(kTexFormatAlpha8),
         0x7b, 0x7b000000},
        {"RGBA32 to Alpha8 keeps alpha", GetPixelFormatDescriptor(kTexFormatAlpha8),
         GetPixelFormatDescriptor(kTexFormatRGBA32), 0x9a563412, 0x9a},
        {"BGRA32 alpha 0x12 to 1555", argb1555, bgra, 0x12ffffff, 0x7fff},
        {"BGRA32 alpha 0x80 to 1555", argb1555, bgra, 0x80000000, 0x8000},
        {"RGB24 white to Luminance8", Known(kKnownLayoutLuminance8), GetPixelFormatDescriptor(kTexFormatRGB24),
         0xffffff, 254},
        {"Luminance8 to BGRA32 spreads grey", bgra, Known(kKnownLayoutLuminance8), 0x80, 0xff808080},
        {"BGRA32 to 332", Known(kKnownLayoutRGB332), bgra, 0x00ff40c0, 0xe0 | 0x08 | 0x03},
        {"ARGB32 to RGBA32 swaps bytes", GetPixelFormatDescriptor(kTexFormatRGBA32),
         GetPixelFormatDescriptor(kTexFormatARGB32), 0x33221144, 0x44332211},
    };
    for (const ConversionCase& c : cases)
        EXPECT_EQ(c.out, ConvertOne(c.dest, c.source, c.in)) << c.name;
}

TEST(BlitPixels, NearestScalingKeepsTheConversion)
{
    // 3×1 to 2×1 samples source pixels 0 and 2 (x0 0xc000, step 0x18000).
    std::vector<uint8_t> s(12), d(8);
    // The middle pixel is the one to be skipped: black with alpha 0x80, it would show in either
    // result. The start is 0.75 and the step 1.5, so the positions 0.75 and 2.25 truncate to 0 and
    // 2.
    WriteWord(s, 0, 4, 0x12ffffff);
    WriteWord(s, 4, 4, 0x80000000);
    WriteWord(s, 8, 4, 0x80ffffff);
    const PixelFormatDescriptor bgra = Known(kKnownLayoutBGRA32);
    BlitPixels(MakeSurface(bgra, 2, 1, d), MakeSurface(bgra, 3, 1, s), kBlitScaleNearest);
    EXPECT_EQ(0x12ffffffu, ReadWord(d, 0, 4));
    EXPECT_EQ(0x80ffffffu, ReadWord(d, 4, 4));

    // The same sampling with a change of layout: alpha 0x12 loses its bit (0x7fff) and 0x80 keeps
    // it (0xffff).
    std::vector<uint8_t> d16(4);
    BlitPixels(MakeSurface(Known(kKnownLayoutARGB1555), 2, 1, d16), MakeSurface(bgra, 3, 1, s), kBlitScaleNearest);
    EXPECT_EQ(0x7fffu, ReadWord(d16, 0, 2));
    EXPECT_EQ(0xffffu, ReadWord(d16, 2, 2));
}

TEST(BlitPixels, BilinearShrinkAveragesBlocks)
{
    std::vector<uint8_t> s(64), d(16);
    // The pattern wraps at 256 (byte 36 is 255, byte 37 is 6), so neighbouring samples differ and
    // blocks contain both rises and falls.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = uint8_t(i * 7 + 3);
    BlitPixels(MakeSurface(kTexFormatRGBA32, 2, 2, d), MakeSurface(kTexFormatRGBA32, 4, 4, s), kBlitScaleBilinear);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            for (int c = 0; c < 4; ++c)
            {
                auto at = [&](int sx, int sy) { return int(s[(sy * 4 + sx) * 4 + c]); };
                // The rounding down happens per row and then once more between the rows, so one
                // division by 4 would not do: 1, 0 over 1, 2 gives 0 and 1, then 0, while the sum
                // 4 / 4 is 1. For the first byte, 3 and 31 give 17, 115 and 143 give 129, and the
                // result is 73.
                const int top = (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y)) / 2;
                const int bottom = (at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) / 2;
                EXPECT_EQ((top + bottom) / 2, int(d[(y * 2 + x) * 4 + c])) << x << "," << y << " channel " << c;
            }
}

TEST(BlitPixels, BilinearGrowReachesAlmostTheLastColumn)
{
    // 2×2 to 4×4: x positions 0, 0x5555, 0xaaaa and 0xffff, so 0 next to 255 ends at 254.
    std::vector<uint8_t> s = {0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255}, d(64);
    BlitPixels(MakeSurface(kTexFormatRGBA32, 4, 4, d), MakeSurface(kTexFormatRGBA32, 2, 2, s), kBlitScaleBilinear);
    for (int y = 0; y < 4; ++y)
    {
        // Both source rows are equal, so blending between them changes nothing and all four rows
        // expect the same values: 0, 84, 169 and 254.
        const uint8_t* row = &d[y * 16];
        EXPECT_EQ(0, row[0]);
        EXPECT_EQ(255 * 0x5555 >> 16, row[4]);
        EXPECT_EQ(255 * 0xaaaa >> 16, row[8]);
        EXPECT_EQ(254, row[12]);
    }
}
} // namespace

namespace
{
// The known layouts and luminance tables are built on first use; two threads may be first together.
TEST(BlitPixels, TwoThreadsBlitAtOnce)
{
    // 256 bytes are enough for 8 x 8 pixels of the widest source here, BGRA32; the RGB24 blit
    // reads the first 192.
    std::vector<uint8_t> source(64 * 4, 200);
    auto work = [&source](std::vector<uint8_t>* out)
    {
        // Each thread blits from its own copy and into its own output, so the pixel buffers are
        // not shared and the library's tables are what the threads have in common.
        std::vector<uint8_t> src = source;
        BlitPixels(MakeSurface(GetPixelFormatDescriptor(kTexFormatAlpha8), 8, 8, *out),
                   MakeSurface(kTexFormatRGB24, 8, 8, src), kBlitNoScale);
        BlitPixels(MakeSurface(GetPixelFormatDescriptor(kTexFormatRGB565), 8, 8, *out),
                   MakeSurface(GetPixelFormatDescriptor(kTexFormatBGRA32), 8, 8, src), kBlitScaleBilinear);
    };
    // 128 bytes fit 8 x 8 pixels of RGB565, which the second blit fills completely; the Alpha8
    // blit before it needs 64.
    std::vector<uint8_t> a(128), b(128);
    std::thread first(work, &a), second(work, &b);
    // Both threads must be joined before their outputs are compared, and before the std::thread
    // objects are destroyed, since destroying a joinable one terminates the program.
    first.join();
    second.join();
    EXPECT_EQ(a, b);
}
} // namespace

namespace
{
TEST(PixelFormatDescriptors, TextureFormatLayouts)
{
    const PixelFormatDescriptor alpha = GetPixelFormatDescriptor(kTexFormatAlpha8);
    // The low bits of the flags hold the bits per pixel, here 8, as do the 16 and 128 below. A
    // channel the layout lacks has 255 as its top bit.
    EXPECT_EQ(0x88000008u, alpha.flags);
    EXPECT_EQ(255, alpha.topBit[kPixelChannelB]);
    EXPECT_EQ(7, alpha.topBit[kPixelChannelA]);
    EXPECT_EQ(8, alpha.bitCount[kPixelChannelA]);

    const PixelFormatDescriptor rgb565 = GetPixelFormatDescriptor(kTexFormatRGB565);
    EXPECT_EQ(16u | kPixelFormatInteger | kPixelFormatBuilt, rgb565.flags);
    EXPECT_EQ(6, rgb565.bitCount[kPixelChannelG]);
    EXPECT_EQ(15, rgb565.topBit[kPixelChannelR]);
    EXPECT_EQ(rgb565, GetKnownPixelLayout(kKnownLayoutRGB565));
    EXPECT_EQ(GetPixelFormatDescriptor(kTexFormatBGRA32), GetKnownPixelLayout(kKnownLayoutBGRA32));
    EXPECT_EQ(GetPixelFormatDescriptor(kTexFormatBGR24), GetKnownPixelLayout(kKnownLayoutBGR24));
    EXPECT_EQ(GetPixelFormatDescriptor(kTexFormatARGB4444), GetKnownPixelLayout(kKnownLayoutARGB4444));
    // Not every texture format has a known layout: RGBA32 has a descriptor, but the search finds
    // no match for it.
    EXPECT_EQ(kKnownLayoutNone, FindKnownPixelLayout(GetPixelFormatDescriptor(kTexFormatRGBA32)));

    EXPECT_EQ(128u | kPixelFormatFloat32 | kPixelFormatBuilt, GetPixelFormatDescriptor(kTexFormatRGBAFloat).flags);
    EXPECT_EQ(0u, GetPixelFormatDescriptor(kTexFormatLuminanceAlpha16).flags);
    EXPECT_EQ(0u, GetPixelFormatDescriptor(kTexFormatDXT1).aMask);
    // Equality ignores the count and top-bit bytes.
    PixelFormatDescriptor changed = rgb565;
    changed.bitCount[0] = 99;
    EXPECT_EQ(rgb565, changed);
    // Drops the lowest green bit of 0x07e0. The changed count was just shown not to matter, so it
    // is the mask that makes the two unequal.
    changed.gMask = 0x07c0;
    EXPECT_NE(rgb565, changed);
}
} // namespace
