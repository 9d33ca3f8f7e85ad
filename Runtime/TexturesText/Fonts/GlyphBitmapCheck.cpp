/*
 * Checks size, then pixel mode, then the buffer against the bytes a row needs, reading only the
 * bitmap's fields and never its pixels.
 */
#include "Runtime/TexturesText/Fonts/GlyphBitmapCheck.h"

#include <cstdlib>
#include <ft2build.h>
#include FT_FREETYPE_H

bool IsGlyphBitmapReadable(const FT_Bitmap_& bitmap)
{
    if (bitmap.width > kMaxGlyphBitmapSide || bitmap.rows > kMaxGlyphBitmapSide)
        return false;
    const unsigned long width = bitmap.width;
    unsigned long rowBytes;
    switch (bitmap.pixel_mode)
    {
    case FT_PIXEL_MODE_MONO:
        // Partial bytes round up: 9 mono pixels need 2 bytes.
        rowBytes = (width + 7) / 8;
        break;
    case FT_PIXEL_MODE_GRAY2:
        rowBytes = (width + 3) / 4;
        break;
    case FT_PIXEL_MODE_GRAY4:
        rowBytes = (width + 1) / 2;
        break;
    case FT_PIXEL_MODE_GRAY:
    case FT_PIXEL_MODE_LCD:
    case FT_PIXEL_MODE_LCD_V:
        rowBytes = width;
        break;
    case FT_PIXEL_MODE_BGRA:
        rowBytes = width * 4;
        break;
    default:
        return false;
    }
    // A blank glyph may have no buffer, but its pixel mode must still be known.
    if (width == 0 || bitmap.rows == 0)
        return true;
    // FreeType uses a negative pitch for rows stored bottom up, so only its magnitude counts.
    return bitmap.buffer && static_cast<unsigned long>(std::labs(bitmap.pitch)) >= rowBytes;
}
