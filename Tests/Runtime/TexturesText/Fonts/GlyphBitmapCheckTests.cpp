/*
 * Builds FreeType bitmap headers by hand and checks which of them IsGlyphBitmapReadable accepts.
 * No font is loaded; the table varies pixel mode, size, pitch and buffer one aspect at a time.
 */
#include "Runtime/TexturesText/Fonts/GlyphBitmapCheck.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
// A negative pitch is legal in FreeType and means that the rows are stored bottom-up, so its
// magnitude is the row length.
FT_Bitmap Bitmap(unsigned char mode, unsigned width, unsigned rows, int pitch, unsigned char* buffer)
{
    FT_Bitmap bitmap = {};
    bitmap.pixel_mode = mode;
    bitmap.width = width;
    bitmap.rows = rows;
    bitmap.pitch = pitch;
    bitmap.buffer = buffer;
    bitmap.num_grays = 256;
    return bitmap;
}
} // namespace

TEST(GlyphBitmapCheck, ABitmapIsReadOnlyWhenItsPitchHoldsARowOfItsWidth)
{
    static unsigned char pixels[8192 * 4];
    struct Case
    {
        const char* what;
        FT_Bitmap bitmap;
        bool readable;
    };
    // A row needs its bits rounded up to whole bytes: 9 mono pixels take 2, 5 two-bit pixels are
    // 10 bits and take 2, 3 four-bit pixels are 12 bits and take 2, and 3 BGRA pixels take 12.
    // 0x80000000 rows would turn negative as a 32-bit int and slip under an upper limit checked
    // that way.
    const Case cases[] = {
        {"9 mono pixels in 2 bytes", Bitmap(FT_PIXEL_MODE_MONO, 9, 3, 2, pixels), true},
        {"9 mono pixels in 1 byte", Bitmap(FT_PIXEL_MODE_MONO, 9, 3, 1, pixels), false},
        {"bottom-up rows", Bitmap(FT_PIXEL_MODE_GRAY, 5, 2, -5, pixels), true},
        {"bottom-up rows too short", Bitmap(FT_PIXEL_MODE_GRAY, 5, 2, -4, pixels), false},
        {"5 two-bit pixels in 2 bytes", Bitmap(FT_PIXEL_MODE_GRAY2, 5, 1, 2, pixels), true},
        {"5 two-bit pixels in 1 byte", Bitmap(FT_PIXEL_MODE_GRAY2, 5, 1, 1, pixels), false},
        {"3 four-bit pixels in 2 bytes", Bitmap(FT_PIXEL_MODE_GRAY4, 3, 1, 2, pixels), true},
        {"3 four-bit pixels in 1 byte", Bitmap(FT_PIXEL_MODE_GRAY4, 3, 1, 1, pixels), false},
        {"3 colour pixels in 12 bytes", Bitmap(FT_PIXEL_MODE_BGRA, 3, 1, 12, pixels), true},
        {"3 colour pixels in 3 bytes", Bitmap(FT_PIXEL_MODE_BGRA, 3, 1, 3, pixels), false},
        {"pixels without a buffer", Bitmap(FT_PIXEL_MODE_GRAY, 4, 4, 4, nullptr), false},
        {"an empty glyph without a buffer", Bitmap(FT_PIXEL_MODE_GRAY, 0, 0, 0, nullptr), true},
        {"no pixel mode", Bitmap(FT_PIXEL_MODE_NONE, 4, 4, 4, pixels), false},
        {"an unknown pixel mode", Bitmap(99, 4, 4, 4, pixels), false},
        {"the longest side", Bitmap(FT_PIXEL_MODE_GRAY, 8192, 1, 8192, pixels), true},
        {"past the longest side", Bitmap(FT_PIXEL_MODE_GRAY, 8193, 1, 8193, pixels), false},
        {"2^31 rows", Bitmap(FT_PIXEL_MODE_MONO, 1, 0x80000000u, 1, pixels), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.readable, IsGlyphBitmapReadable(c.bitmap)) << c.what;
}
