#pragma once
// Whether a glyph bitmap that FreeType handed back can be read whole. The conversion to 8-bit gray
// (FT_Bitmap_Convert) and the packing into the font texture walk rows × pitch bytes of its buffer and
// trust its fields; a damaged font file can give a bitmap whose fields disagree, or one far larger
// than a glyph, and neither may reach them. Pure function, any thread.
struct FT_Bitmap_;

// The longest side a glyph bitmap may have (pixels); larger ones are refused as damaged.
const unsigned kMaxGlyphBitmapSide = 8192;

// True for a bitmap of a pixel mode the conversion knows, within kMaxGlyphBitmapSide, whose pitch
// holds a row of its width and whose buffer is there when it has pixels.
bool IsGlyphBitmapReadable(const FT_Bitmap_& bitmap);
