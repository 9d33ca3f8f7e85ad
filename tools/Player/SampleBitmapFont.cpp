/*
 * Renders glyphs of a font file into one square texture and records for each its quad, texture
 * coordinates and advance. MakeBitmapFont runs the steps in a fixed order: parse the words, open
 * the face, rasterise, pack, paint, then write the font's fields. Packing fills in the page
 * positions that both painting and the texture coordinates read, so it has to come before them.
 * Sizes stay in pixels until the fields or the metrics text are written, where they are scaled to
 * font units.
 */
#include "tools/Player/SampleBitmapFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "tools/Player/BuiltinFontResources.h"
#include "tools/SceneBuilder/SceneBuilder.h"
#include "tools/SceneBuilder/SerializedFieldEditor.h"

namespace
{
const int kLargestPage = 2048;
// Pixels left empty around each glyph on the page, so filtering never reaches a neighbour.
const int kPadding = 1;

// One rasterised code. A default-constructed glyph is a valid empty one, without quad or advance,
// and fills the gaps of a table font.
struct Glyph
{
    int code = 0;
    // False for a glyph without pixels, such as a space: it keeps its advance but takes no room on
    // the page.
    bool drawn = false;
    // Pixels: the bitmap's size, its offset from the pen (y up) and its place on the page (y down).
    int width = 0, height = 0, left = 0, top = 0, x = 0, y = 0;
    // In pixels; scaled to font units only on writing.
    float advance = 0;
    // One byte a pixel, top row first, rows directly after one another.
    std::vector<unsigned char> coverage;
};

// Base 0 lets strtol read the prefix: "65" and "0x41" are the same code, and a leading zero means
// octal, so "010" is 8.
bool ParseCode(const std::string& word, long& code)
{
    char* end = nullptr;
    code = std::strtol(word.c_str(), &end, 0);
    return end != word.c_str() && *end == '\0' && code >= 0 && code <= 0xFFFF;
}

// Collects codes in the order of first mention and drops repeats, so "0-32 32-40" holds 32 once.
// Dictionary keys rely on this to be unique.
bool ParseRanges(const std::vector<std::string>& words, size_t first, std::vector<int>& codes, std::string& error)
{
    for (size_t i = first; i < words.size(); ++i)
    {
        // The search starts at the second character, so a leading minus is not taken for a range
        // dash; ParseCode then refuses the negative number.
        const size_t dash = words[i].find('-', 1);
        long from = 0, to = 0;
        if (!ParseCode(words[i].substr(0, dash), from) ||
            (dash != std::string::npos && !ParseCode(words[i].substr(dash + 1), to)))
            return (error = "'" + words[i] + "' is no code range (a-b or one code, at most 0xFFFF)"), false;
        if (dash == std::string::npos)
            to = from;
        // A reversed range such as "9-5" adds nothing.
        for (long code = from; code <= to; ++code)
            if (std::find(codes.begin(), codes.end(), int(code)) == codes.end())
                codes.push_back(int(code));
    }
    if (codes.empty())
        return (error = "no code ranges"), false;
    return true;
}

// Returns false for a code the face lacks or cannot load, and the caller then leaves it out.
bool Rasterise(FT_Face face, int code, Glyph& glyph)
{
    glyph.code = code;
    // Control codes succeed without asking the face, which leaves them empty and with no advance.
    if (code < 32)
        return true;
    // FreeType gives index 0 to characters the face does not map.
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    // FreeType's advance is in 64ths of a pixel: 1152 means 18 pixels.
    glyph.advance = float(slot->advance.x) / 64.0f;
    glyph.width = int(slot->bitmap.width);
    glyph.height = int(slot->bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.drawn = glyph.width > 0 && glyph.height > 0;
    glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.height));
    // Copied pixel by pixel because a bitmap row may be longer in memory (pitch) than its visible
    // width.
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            glyph.coverage[size_t(row * glyph.width + column)] = slot->bitmap.buffer[row * slot->bitmap.pitch + column];
    return true;
}

// Shelves left to right, top to bottom.
bool Pack(std::vector<Glyph>& glyphs, int page)
{
    // Example with a 32-pixel page and glyphs 10 wide: the first two sit at x = 1 and x = 12. The
    // third would need 23 + 10 + 1 = 34 pixels, so it opens a new shelf; if the tallest so far is
    // 12 high, that shelf starts at y = 14.
    int x = kPadding, y = kPadding, shelf = 0;
    for (Glyph& glyph : glyphs)
    {
        if (!glyph.drawn)
            continue;
        if (x + glyph.width + kPadding > page)
        {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        // Checked after the wrap: it catches a glyph wider than the whole page as well as a shelf
        // that runs past the bottom.
        if (glyph.width + 2 * kPadding > page || y + glyph.height + kPadding > page)
            return false;
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + kPadding;
        shelf = std::max(shelf, glyph.height);
    }
    return true;
}

bool PaintPage(Texture2D& texture, const std::vector<Glyph>& glyphs, int page, std::string& error)
{
    if (!texture.InitTexture(page, page, kTexFormatRGBA32, 0, 1, 0))
        return (error = "the page texture cannot be made"), false;
    // The empty area is white with zero alpha, so filtering at a glyph's edge changes the alpha
    // and never darkens the colour.
    std::vector<ColorRGBA32> pixels(size_t(page) * size_t(page), ColorRGBA32(255, 255, 255, 0));
    for (const Glyph& glyph : glyphs)
        for (int row = 0; row < glyph.height && glyph.drawn; ++row)
            for (int column = 0; column < glyph.width; ++column)
            {
                // Texture rows run from the bottom up.
                const int textureRow = page - 1 - (glyph.y + row);
                // On a 256-pixel page, the top row of a glyph at y = 1 lands in texture row 254.
                pixels[size_t(textureRow * page + glyph.x + column)].a =
                    glyph.coverage[size_t(row * glyph.width + column)];
            }
    texture.SetPixels32(0, pixels.data(), int(pixels.size()));
    return true;
}

// Gives six decimals, enough to hold a unit of 1/64 exactly as 0.015625.
std::string Text(float value)
{
    return std::to_string(value);
}

bool WriteGlyph(SerializedFieldEditor& editor, const std::string& prefix, const Glyph& glyph, float unit, int page,
                std::string& error)
{
    // Corner 0 is the top left and corner 1 the bottom right, relative to the pen. With left 2,
    // width 10 and unit 1/64 the quad runs from 0.03125 to 0.1875.
    const float left = glyph.left * unit, right = (glyph.left + glyph.width) * unit;
    const float top = glyph.top * unit, bottom = (glyph.top - glyph.height) * unit;
    const float u0 = float(glyph.x) / page, u1 = float(glyph.x + glyph.width) / page;
    // Page positions count down from the top while v grows upwards, hence the subtraction: y = 1
    // and height 12 on a 256-pixel page give v from 0.99609375 down to 0.94921875.
    const float v0 = 1.0f - float(glyph.y) / page, v1 = 1.0f - float(glyph.y + glyph.height) / page;
    return editor.SetNumbers(prefix + "corner0", {Text(left), Text(top), "0"}, error) &&
           editor.SetNumbers(prefix + "corner1", {Text(right), Text(bottom), "0"}, error) &&
           editor.SetNumbers(prefix + "texCoord0", {Text(u0), Text(v0), "0"}, error) &&
           editor.SetNumbers(prefix + "texCoord1", {Text(u1), Text(v1), "0"}, error) &&
           editor.SetNumbers(prefix + "advance", {Text(glyph.advance * unit)}, error);
}

std::string s_MetricsFolder;

bool WriteMetrics(const std::string& fontFile, float pixels, float lineHeight, float unit,
                  const std::vector<Glyph>& glyphs, std::string& error)
{
    const std::string path = s_MetricsFolder + "/" + fontFile + "-" + std::to_string(int(pixels)) + ".metrics";
    // An existing file of the same font and pixel size is replaced.
    std::ofstream out(path, std::ios::trunc);
    out << "# " << fontFile << " at " << int(pixels) << " pixels an em, in font units\n";
    out << "lineHeight " << Text(lineHeight) << "\ntexelSize " << Text(unit) << "\n";
    for (const Glyph& glyph : glyphs)
        out << "glyph " << glyph.code << " " << Text(glyph.advance * unit) << " " << Text(glyph.left * unit) << " "
            << Text((glyph.left + glyph.width) * unit) << "\n";
    // Stream errors stick, so this one test covers opening the file and every write before it.
    if (!out)
        return (error = "cannot write the font metrics " + path), false;
    return true;
}

// Releases the FreeType handles on every return path. The face goes before the library that owns
// it, and handles that were never opened stay null and are skipped.
struct FaceHolder
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FaceHolder()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};
} // namespace

bool MakeBitmapFont(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    const std::vector<std::string>& words = make.values;
    Object* page = words.empty() ? nullptr : builder.FindReference(words[0]);
    float pixels = 0, pixelsPerUnit = 0, pageSize = 0;
    auto number = [](const std::string& word, float& value)
    {
        char* end = nullptr;
        value = std::strtof(word.c_str(), &end);
        return end != word.c_str() && *end == '\0';
    };
    // The order matters: a null page covers the empty list, and the word count is tested before
    // the later words are indexed.
    if (!page || page->GetClassID() != ClassID::kTexture2D || words.size() < 7 || !make.quoted[1] ||
        !number(words[2], pixels) || !number(words[3], pixelsPerUnit) || !number(words[4], pageSize) || pixels < 4 ||
        pixelsPerUnit <= 0 || pageSize < 16 || pageSize > kLargestPage ||
        (words[5] != "table" && words[5] != "dictionary"))
        return (error = "expected '@page \"font file\" <pixels an em> <pixels a unit> <page pixels> table|dictionary "
                        "<code ranges>'"),
               false;
    std::vector<int> codes;
    if (!ParseRanges(words, 6, codes, error))
        return false;
    const bool dictionary = words[5] == "dictionary";
    // Code 0 always rasterises to an empty glyph, so past this point the glyph list has at least
    // one entry.
    if (std::find(codes.begin(), codes.end(), 0) == codes.end())
        return (error = "the codes include 0, the glyph every failed lookup draws"), false;

    const std::string path = FindInstalledFontFile(words[1]);
    std::ifstream file(path, std::ios::binary);
    // FreeType reads from this buffer without copying it, so it must outlive the face. Being
    // declared before the holder, it is destroyed after it.
    const std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    FaceHolder holder;
    // Face 0 is the first in the file, and a pixel width of 0 means the same as the height.
    if (path.empty() || data.empty() || FT_Init_FreeType(&holder.library) != 0 ||
        FT_New_Memory_Face(holder.library, reinterpret_cast<const FT_Byte*>(data.data()), FT_Long(data.size()), 0,
                           &holder.face) != 0 ||
        FT_Set_Pixel_Sizes(holder.face, 0, FT_UInt(pixels)) != 0)
        return (error = "no readable font '" + words[1] + "' under the font folders (scripts/setup installs it)"),
               false;

    std::vector<Glyph> glyphs;
    for (int code : codes)
    {
        Glyph glyph;
        if (Rasterise(holder.face, code, glyph))
            glyphs.push_back(glyph);
    }
    const int side = int(pageSize);
    if (!Pack(glyphs, side))
        return (error = "the glyphs do not fit a page of " + std::to_string(side) + " pixels"), false;
    if (!PaintPage(static_cast<Texture2D&>(*page), glyphs, side, error))
        return false;

    // Font units a pixel: 64 pixels a unit give 0.015625. A line of 2368 64ths is 37 pixels, or
    // 0.578125 units.
    const float unit = 1.0f / pixelsPerUnit;
    const float lineHeight = float(holder.face->size->metrics.height) / 64.0f * unit;
    SerializedFieldEditor editor(object);
    if (!editor.SetNumbers("lineHeight", {Text(lineHeight)}, error) ||
        !editor.SetNumbers("texelSize", {Text(unit), Text(unit)}, error) ||
        !editor.SetNumbers("formatVersion", {"2"}, error) ||
        !editor.SetNumbers("usesDictionary", {dictionary ? "1" : "0"}, error))
        return false;
    if (dictionary)
    {
        // Keys and values are parallel arrays: the same index has to name the same glyph in both.
        for (size_t i = 0; i < glyphs.size(); ++i)
            if (!editor.SetNumbers("dictionaryKeys." + std::to_string(i), {std::to_string(glyphs[i].code)}, error) ||
                !WriteGlyph(editor, "dictionaryValues." + std::to_string(i) + ".", glyphs[i], unit, side, error))
                return false;
    }
    else
    {
        // Every code up to the largest has an entry; those the face lacks stay empty.
        int largest = 0;
        for (const Glyph& glyph : glyphs)
            largest = std::max(largest, glyph.code);
        // Holds pointers into `glyphs`, which must not grow while the table is in use. A largest
        // code of 126 makes 127 entries.
        std::vector<const Glyph*> table(size_t(largest) + 1, nullptr);
        for (const Glyph& glyph : glyphs)
            table[size_t(glyph.code)] = &glyph;
        const Glyph empty;
        for (size_t code = 0; code < table.size(); ++code)
            if (!WriteGlyph(editor, "charTable." + std::to_string(code) + ".", table[code] ? *table[code] : empty, unit,
                            side, error))
                return false;
    }
    editor.Apply();
    // The metrics come last, so a failure to write them is reported after the font's fields have
    // been applied.
    return s_MetricsFolder.empty() || WriteMetrics(words[1], pixels, lineHeight, unit, glyphs, error);
}

void SetBitmapFontMetricsFolder(const std::string& folder)
{
    s_MetricsFolder = folder;
}
