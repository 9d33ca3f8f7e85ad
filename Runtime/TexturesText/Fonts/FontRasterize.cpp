// The font's own faces and the rendering of one glyph through FreeType.
#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Fonts/FontEngine.h"
#include "Runtime/TexturesText/Fonts/GlyphBitmapCheck.h"

namespace
{
// Created at the first glyph that is not 8-bit gray and reused by later conversions.
// RasterizeGlyph can return a pointer into its buffer, so those pixels hold only until the next
// conversion or release.
FT_Bitmap* g_ConversionBitmap = nullptr;
const int kReplacementCharacter = 0xFFFD; // U+FFFD REPLACEMENT CHARACTER

// The flags also carry the render mode in bits 16 to 19, which RasterizeGlyph takes out again:
// FT_LOAD_TARGET_MONO gives 2 (mono), the other two give 0 (normal gray).
FT_Int32 LoadFlagsForMode(int mode, const Object& font)
{
    switch (mode)
    {
    case 0:
    case 3:
        return FT_LOAD_NO_HINTING;
    case 1:
        return FT_LOAD_DEFAULT;
    case 2:
        return FT_LOAD_TARGET_MONO;
    default:
        ReportLogMessage("Unknown font rendering mode.", 0, "", __LINE__, kLogModeError, font.GetInstanceID());
        return FT_LOAD_NO_HINTING;
    }
}

int StyleBitsOfFace(FT_Face face)
{
    return ((face->style_flags & FT_STYLE_FLAG_BOLD) ? 1 : 0) | ((face->style_flags & FT_STYLE_FLAG_ITALIC) ? 2 : 0);
}
} // namespace

// Must run while the library is still up, because FT_Bitmap_Done frees the pixel buffer through
// it. Clearing the pointer makes a second call do nothing and lets a later glyph create a new
// bitmap.
void ReleaseConversionBitmap()
{
    if (!g_ConversionBitmap)
        return;
    if (GetFontLibrary())
        FT_Bitmap_Done(GetFontLibrary(), g_ConversionBitmap);
    delete g_ConversionBitmap;
    g_ConversionBitmap = nullptr;
}

// FreeType does not copy memory given to FT_New_Memory_Face, so m_FontData must stay in place and
// unchanged for as long as a face opened here is in the map.
void Font::LoadFacesFromFontData()
{
    if (m_FontData.empty() || !GetFontLibrary())
        return;
    const FT_Byte* data = reinterpret_cast<const FT_Byte*>(m_FontData.data());
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(GetFontLibrary(), data, FT_Long(m_FontData.size()), 0, &face) != 0)
    {
        ReportLogMessage("Failed to load font from memory", 0, "", __LINE__, kLogModeError, GetInstanceID());
        return;
    }
    const std::string family = face->family_name ? face->family_name : "Unreadeable font name.";
    // The font's own family goes to the front of the names; the check keeps a repeated load from
    // inserting it again.
    if (m_FontNames.empty() || m_FontNames.front() != family)
        m_FontNames.insert(m_FontNames.begin(), family);
    const int style = StyleBitsOfFace(face);
    FT_Face& slot = m_FaceMap[FontFaceKey{family, style}];
    CloseFontFace(slot);
    slot = face;
    // A bold or italic face also serves regular requests (styled synthetically on top).
    if (style != 0)
    {
        // Opened a second time from the same data instead of sharing the pointer, since each map
        // entry is closed by itself and a shared face would be closed twice.
        FT_Face regular = nullptr;
        if (FT_New_Memory_Face(GetFontLibrary(), data, FT_Long(m_FontData.size()), 0, &regular) != 0)
            regular = nullptr;
        FT_Face& regularSlot = m_FaceMap[FontFaceKey{family, 0}];
        CloseFontFace(regularSlot);
        regularSlot = regular;
    }
}

// The outputs are written only at the very end, so a caller must initialise them: after an early
// return they still hold its values. The pixels belong to the face's glyph slot or the conversion
// bitmap and must be copied or uploaded before the next glyph is rendered.
void Font::RasterizeGlyph(int code, int size, int style, const uint8_t*& pixels, int& width, int& rows, int& pitch,
                          GlyphRect& vert, float& advance)
{
    FT_Face face = FindFaceForCharacter(m_FontNames, m_FallbackFonts, m_FaceMap, style, code);
    if (!face)
    {
        // The second search keeps this font's names but uses the default font's fallbacks and face
        // map. It is skipped when this font is the default one, as it would repeat the first.
        Object* builtin = GetBuiltinResourceManager().GetResource(ClassID::kFont, "Arial.ttf");
        if (builtin && builtin != this)
        {
            Font* defaultFont = static_cast<Font*>(builtin);
            face = FindFaceForCharacter(m_FontNames, defaultFont->GetFallbackFonts(), defaultFont->GetFaceMap(), style,
                                        code);
        }
    }
    // A character no face has (an emoji past the installed fonts, a lone surrogate) is drawn as the
    // replacement character, so that text typed or stored is never silently left out of the picture.
    if (!face && code != kReplacementCharacter)
    {
        RasterizeGlyph(kReplacementCharacter, size, style, pixels, width, rows, pitch, vert, advance);
        return;
    }
    if (!face)
        return;

    FT_Matrix matrix;
    // The matrix is 16.16 fixed point: 0x14000 widens by 1.25 for a missing bold, and 0x4000
    // slants by 0.25 for a missing italic, moving a point 8 pixels above the baseline 2 pixels
    // right. It stays set on the face, so it is set again for every glyph, even when it is the
    // identity.
    matrix.xx = ((style & 1) && !(face->style_flags & FT_STYLE_FLAG_BOLD)) ? 0x14000 : 0x10000;
    matrix.xy = ((style & 2) && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) ? 0x4000 : 0;
    matrix.yx = 0;
    matrix.yy = 0x10000;
    FT_Set_Transform(face, &matrix, nullptr);

    if (size == 0)
        size = m_FontSize;
    // Sizes are 26.6 fixed point, and at 72 dpi a point is a pixel: size 16 becomes 1024.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(float(size) * 64.0f), 72, 72);
    // Index 0 is the face's missing-glyph box; returning here keeps that box out of the text.
    const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(code));
    if (glyph == 0)
        return;
    const FT_Int32 loadFlags = LoadFlagsForMode(m_FontRenderingMode, *this);
    if (FT_Load_Glyph(face, glyph, loadFlags) != 0)
        return;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_Render_Mode((loadFlags >> 16) & 15)) != 0)
        return;

    const FT_Bitmap* bitmap = &slot->bitmap;
    // Left out like a glyph FreeType cannot load (a damaged font would repeat it at every draw).
    if (!IsGlyphBitmapReadable(*bitmap))
        return;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        if (!g_ConversionBitmap)
        {
            g_ConversionBitmap = new FT_Bitmap;
            FT_Bitmap_New(g_ConversionBitmap);
        }
        // The 4 aligns the converted rows, so pitch can exceed width: a row of 5 pixels takes 8
        // bytes. PackGlyph removes that padding.
        if (FT_Bitmap_Convert(GetFontLibrary(), bitmap, g_ConversionBitmap, 4) != 0)
            return;
        // Newer FreeType releases leave the levels of a converted 1-, 2- or 4-bit bitmap to the
        // caller; the source's pixel mode tells them.
        int levels = g_ConversionBitmap->num_grays;
        if (bitmap->pixel_mode == FT_PIXEL_MODE_MONO)
            levels = 2;
        else if (bitmap->pixel_mode == FT_PIXEL_MODE_GRAY2)
            levels = 4;
        else if (bitmap->pixel_mode == FT_PIXEL_MODE_GRAY4)
            levels = 16;
        bitmap = g_ConversionBitmap;
        if (levels != 256 && levels > 1)
        {
            const size_t bytes = size_t(g_ConversionBitmap->rows) * size_t(std::abs(g_ConversionBitmap->pitch));
            // Stretches the levels to 0..255: with 16 levels, 5 becomes 5 * 255 / 15 = 85; with 2
            // levels, 1 becomes 255.
            for (size_t i = 0; i < bytes; ++i)
                g_ConversionBitmap->buffer[i] = uint8_t(g_ConversionBitmap->buffer[i] * 255 / (levels - 1));
        }
    }
    width = int(bitmap->width);
    rows = int(bitmap->rows);
    pitch = bitmap->pitch;
    // The height is negative because the box runs down from its top edge: bitmap_top 12, ascent 15
    // and 10 rows give y -3 and height -10.
    vert = GlyphRect(float(slot->bitmap_left), float(slot->bitmap_top) - m_Ascent, float(width), -float(rows));
    // The advance is in 1/64 pixel and is rounded to whole pixels: 435 / 64 is about 6.8 and gives
    // 7. FT_Set_Transform leaves the metrics alone, so the synthetic bold does not widen it.
    advance = std::floor(float(slot->metrics.horiAdvance) / 64.0f + 0.5f);
    // A blank glyph such as a space gives null pixels with an empty box but keeps its advance;
    // PackGlyph tells it from a damaged glyph by that empty box.
    pixels = width * rows != 0 ? bitmap->buffer : nullptr;
}
