#pragma once
// The bitmap-font generator of the sample scenes: rasterises glyphs of an installed free font with
// FreeType into a page texture of the scene and writes the glyph table of a bitmap font.
//   make bitmapfont @31 "LiberationSans-Regular.ttf" 32 64 256 table 0-127
//   make bitmapfont @41 "DejaVuSans.ttf" 32 64 512 dictionary 0-32 0x621-0x64A 0xFE70-0xFEFF
// On a bitmap font (a script component bound to its script): @31 is the Texture2D that receives the
// page (white, coverage in alpha); the font file is looked up under the system's font folders; 32
// pixels an em, 64 pixels a unit, a square page of 256 pixels; a table font indexed by code point or a
// dictionary font; then code ranges (decimal or 0x hex, "a-b" or one code). Codes below 32 are empty
// glyphs (no quad, no advance), so line breaks take no room; a code the face lacks is left out.
#include <string>

class Object;
class SceneBuilder;
struct SceneSourceField;

bool MakeBitmapFont(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error);

// Where each font made from now on also writes its metrics as text, for checks that measure texts as
// the game draws them: "<folder>/<font file>-<pixels an em>.metrics", one "lineHeight h", one
// "texelSize t" and one "glyph code advance left right" line a glyph, in the font's units as the font
// keeps them. Empty (the default): none are written. Not thread-safe; set before the scenes are built.
void SetBitmapFontMetricsFolder(const std::string& folder);
