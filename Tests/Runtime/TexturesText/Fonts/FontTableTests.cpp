// The character table of static and dynamic fonts: index mapping, the ASCII table and the sorted
// cache, overrides, the legacy pixel scale and the serialized form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Fonts/FontEngine.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/TexturesText/Fonts/FontTestFont.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// The width goes into the advance as well as the rectangle, so a test can tell from
// GetCharacterAdvance which entry answered. Size and style 0 mark a glyph at the font's own
// format, and the uv is an arbitrary but recognizable value.
CharacterInfo Glyph(uint32_t index, float width, int size = 0, int style = 0)
{
    CharacterInfo info;
    info.index = index;
    info.width = width;
    info.size = size;
    info.style = style;
    info.vert = GlyphRect(0, 0, width, -10);
    info.uv = GlyphRect(0.5f, 0.5f, 0.25f, 0.25f);
    return info;
}

class FontTable : public TextureTest
{
  protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        InitializeFontEngine(); // the fixture's registry runs no class start-up callbacks
    }
    void TearDown() override
    {
        // The engine is cleaned up last although it was also started last, so it is still there
        // while the base fixture tears down.
        TextureTest::TearDown();
        CleanupFontEngine();
    }
    // The rectangles are given by table index, that is by the code after conversion and offset:
    // under conversion 2 the glyph for 'A' is passed in as 97.
    Font* StaticFont(const std::vector<CharacterInfo>& rects, int convertCase = 0, int startOffset = 0)
    {
        Font* font = Make<Font>();
        font->SetConvertCase(convertCase);
        font->SetAsciiStartOffset(startOffset);
        font->SetCharacterRects(rects);
        return font;
    }
};

TEST_F(FontTable, CaseConversionMapsCodesToTableIndices)
{
    // The index is the converted code less the offset: 'A' (65) lower-cased is 97, and an offset
    // of 10 makes it 87. Conversions 1 and 2 also narrow the code to a signed byte, so 200 becomes
    // 200 - 256 = -56 and 0x4E00, whose low byte is zero, becomes 0. Conversion 0 keeps the whole
    // code.
    struct Case
    {
        int convertCase, offset, code, index;
    } cases[] = {
        {0, 0, 65, 65},   {0, 32, 65, 33}, {2, 0, 65, 97}, {2, 10, 65, 87},   {2, 0, 97, 97},         {2, 0, 200, -56},
        {2, 4, 200, -60}, {1, 0, 97, 65},  {1, 0, 65, 65}, {1, 0, 0x4E00, 0}, {0, 0, 0x4E00, 0x4E00},
    };
    for (const Case& c : cases)
    {
        // The table can stay empty because the mapping does not depend on which glyphs exist.
        Font* font = StaticFont({}, c.convertCase, c.offset);
        EXPECT_EQ(c.index, font->GetCharacterIndex(c.code)) << c.convertCase << " " << c.offset << " " << c.code;
    }
}

TEST_F(FontTable, AsciiSlotsAndTheSortedCacheAnswerLookups)
{
    // Index 200 under lower-case conversion is -56: it lives in the sorted cache, not the ASCII table.
    std::vector<CharacterInfo> rects = {Glyph(97, 7), Glyph(uint32_t(-56), 9), Glyph(98, 0), Glyph(300, 11),
                                        Glyph(300, 12)};
    Font* font = StaticFont(rects, 2);
    EXPECT_TRUE(font->IsCharacterInTexture('A', 0, 0)); // 'A' becomes 'a'
    EXPECT_FLOAT_EQ(7, font->GetCharacterAdvance('A', 0, 0));
    // The entry was stored as uint32_t(-56), which is 4294967240, so this lookup succeeds only if
    // the signed index and the unsigned key are matched as the same 32 bits.
    EXPECT_TRUE(font->IsCharacterInTexture(200, 0, 0));
    EXPECT_FLOAT_EQ(9, font->GetCharacterAdvance(200, 0, 0));
    EXPECT_EQ(2u, font->GetSortedCacheSize()); // -56 and 300 once

    // A zero-width ASCII slot ('B' becomes 'b') counts as absent but its rectangles are still handed out.
    EXPECT_FALSE(font->HasCharacter('B'));
    GlyphRect vert, uv;
    // Starts as true so that the check for false below proves the call wrote it.
    bool flipped = true;
    font->GetCharacterRects('B', 0, 0, vert, uv, flipped);
    EXPECT_EQ(GlyphRect(0.5f, 0.5f, 0.25f, 0.25f), uv);
    EXPECT_FALSE(flipped);

    // Two entries with the same key: the first stays.
    Font* plain = StaticFont(rects, 0);
    EXPECT_FLOAT_EQ(11, plain->GetCharacterAdvance(300, 0, 0));
    // A character that is nowhere in the table advances by 0 and is not an error.
    EXPECT_FLOAT_EQ(0, plain->GetCharacterAdvance(301, 0, 0));
    // vert was last passed in for 'B', whose glyph is 10 units high, so an empty rectangle here
    // shows that a miss overwrites the outputs instead of leaving old values.
    plain->GetCharacterRects(301, 0, 0, vert, uv, flipped);
    EXPECT_EQ(GlyphRect(), vert);

    // The kerning factor scales every advance; lookups stamp the glyph with the frame.
    plain->SetKerning(2);
    EXPECT_FLOAT_EQ(22, plain->GetCharacterAdvance(300, 0, 0));
    AdvanceFontFrameCounter();
    EXPECT_TRUE(plain->IsCharacterInTexture(300, 0, 0));
}

TEST_F(FontTable, OverridesAreOnlyForDynamicFonts)
{
    Font* font = StaticFont({Glyph(65, 8), Glyph(300, 5, 20, 0)});
    // With the font at 16, a request for 20 is a true override while one for 16 is not.
    font->SetFontSize(16);
    LogCapture log;
    EXPECT_TRUE(font->IsCharacterInTexture('A', 20, 0)); // served at size 0
    EXPECT_TRUE(log.Contains("Font size and style overrides are only supported for dynamic fonts."));
    // A request at the font's own size is no override.
    LogCapture quiet;
    EXPECT_TRUE(font->IsCharacterInTexture('A', 16, 0));
    EXPECT_EQ(0u, quiet.Count());

    // The two 'A' entries differ in format and advance: 8 at the font's own size in style 0, 6 at
    // size 20 in style 1. The font has neither font data nor a texture, since these lookups need
    // only the table.
    Font* dynamicFont = StaticFont({Glyph(65, 8, 0, 0), Glyph(65, 6, 20, 1)});
    dynamicFont->SetConvertCase(Font::kDynamicFont);
    dynamicFont->SetFontSize(20);
    EXPECT_FLOAT_EQ(8, dynamicFont->GetCharacterAdvance('A', 20, 0)); // size 20 is size 0
    // No entry has style 2, and a dynamic font does not fall back to style 0 as the static font
    // above does.
    EXPECT_FALSE(dynamicFont->IsCharacterInTexture('A', 20, 2));
    // 0x4E00 has no entry in the table, yet a dynamic font reports it as present; the control code
    // 31 is still refused.
    EXPECT_TRUE(dynamicFont->HasCharacter(0x4E00));
    EXPECT_FALSE(dynamicFont->HasCharacter(31));

    LogCapture names;
    font->SetFontNames({"Other"});
    EXPECT_TRUE(names.Contains("Font.names can only be set for dynamic fonts."));
    // The refused names are dropped, not merely warned about.
    EXPECT_TRUE(font->GetFontNames().empty());
}

// The size travels as a float: one read from a damaged file that is negative, too large for the
// texture sizes it is multiplied into, or not a number is reported and read as 0.
TEST_F(FontTable, DamagedSizesAreReadAsZero)
{
    // 12345 is unusual enough for its four bytes to be found in the stream, which spares the test
    // from knowing the field's offset.
    Font* font = StaticFont({Glyph(65, 7)});
    font->SetFontSize(12345);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*font, bytes);
    const float written = 12345.0f;
    size_t at = 0;
    while (at + 4 <= bytes.size() && std::memcmp(&bytes[at], &written, 4) != 0)
        ++at;
    // If the search ran off the end, at + 4 exceeds the size, and stopping here keeps the memcpy
    // below inside the vector.
    ASSERT_LE(at + 4, bytes.size());
    // NAN needs its own case because it compares false with every bound, so a check written as
    // "below zero or above the limit" would let it through.
    for (float damaged : {NAN, 1e20f, -3.0f, 65537.0f})
    {
        std::memcpy(&bytes[at], &damaged, 4);
        Font* read = Make<Font>();
        LogCapture log;
        ReadObjectFromVector(*read, bytes);
        EXPECT_EQ(0, read->GetFontSize()) << damaged;
        EXPECT_TRUE(log.Contains("; it is read as 0")) << damaged;
    }
    // A reasonable value patched into the same place is read back unchanged, which shows that the
    // zeros above come from the range check and not from a stream the patch has broken.
    const float usable = 300.0f;
    std::memcpy(&bytes[at], &usable, 4);
    Font* read = Make<Font>();
    ReadObjectFromVector(*read, bytes);
    EXPECT_EQ(300, read->GetFontSize());
}

TEST_F(FontTable, LineSpacingScalesWithTheRequestedSize)
{
    Font* font = StaticFont({});
    font->SetLineSpacing(30);
    // Before a font size is set there is nothing to scale against, so the spacing comes back as it
    // was stored.
    EXPECT_FLOAT_EQ(30, font->GetLineSpacing(40));
    font->SetFontSize(20);
    // 30 * 40 / 20 = 60. The request for size 0 below means the font's own size and leaves the 30
    // alone.
    EXPECT_FLOAT_EQ(60, font->GetLineSpacing(40));
    EXPECT_FLOAT_EQ(30, font->GetLineSpacing(0));
}

TEST_F(FontTable, LegacyPixelScaleIsConvertedOnWake)
{
    Texture2D* texture = Make<Texture2D>();
    // The sides differ so that dividing by the wrong one would show: 0.5 / 256 is the expected
    // 0.001953125, while 0.5 / 64 would be 0.0078125.
    ASSERT_TRUE(texture->InitTexture(256, 64, kTexFormatAlpha8, 0, 1, 0));
    Font* font = StaticFont({Glyph(65, 1)});
    font->SetTexture(texture);
    font->SetPixelScale(-0.5f);
    font->SetLineSpacing(0.25f);
    // Waking does the conversion, so the texture and the negative scale have to be set before it.
    // Lengths are then divided by the new scale of 1/512: the advance of 1 becomes 512 and the
    // line spacing of 0.25 becomes 128.
    font->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FLOAT_EQ(0.001953125f, font->GetPixelScale());
    EXPECT_EQ(GlyphRect(0, 0, 512, -512), font->GetCharacterRectsVector()[0].vert);
    EXPECT_FLOAT_EQ(512, font->GetCharacterAdvance('A', 0, 0));
    EXPECT_FLOAT_EQ(128, font->GetLineSpacingValue());
}

TEST_F(FontTable, ADynamicFontWithoutNamesGetsArialAndItsFamily)
{
    LogCapture log;
    Font* font = Make<Font>();
    font->SetConvertCase(Font::kDynamicFont);
    font->GetFontData() = ReadTestFontFile("LiberationSans-Regular.ttf");
    font->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_TRUE(log.Contains("Font does not contain font names!"));
    // The order counts: the family name read from the font data comes before the Arial default.
    EXPECT_EQ((std::vector<std::string>{"Liberation Sans", "Arial"}), font->GetFontNames());

    Font* broken = Make<Font>();
    broken->SetConvertCase(Font::kDynamicFont);
    broken->SetFontNames({"X"});
    // These 64 bytes are no font format. The names were set first so that only the loading fails,
    // and a failed load must leave no entry in the face map.
    broken->GetFontData() = std::vector<char>(64, 'x');
    broken->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_TRUE(log.Contains("Failed to load font from memory"));
    EXPECT_TRUE(broken->GetFaceMap().empty());
}

class FontFile : public FontTable
{
  protected:
    void SetUp() override
    {
        FontTable::SetUp();
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/norvo-font-test-XXXXXX";
        m_Folder = mkdtemp(pattern);
        // The persistent manager is later asked for plain "level0", which resolves against this
        // folder.
        SetBasePath(m_Folder);
    }
    void TearDown() override
    {
        FontTable::TearDown();
        // rmdir removes only an empty folder, so the file goes first. A test that stopped before
        // writing it just makes unlink fail, and the folder is still removed.
        unlink((m_Folder + "/level0").c_str());
        rmdir(m_Folder.c_str());
    }
    std::string m_Folder;
};

// Written through the engine's own transfer and read back by the persistent manager: the fields
// survive, the size travels as a float, and a dynamic font's run-time table is never stored.
TEST_F(FontFile, AFontSurvivesASerializedFile)
{
    Font* source = MakeDynamicTestFont("LiberationSans-Regular.ttf", 16, {"Liberation Sans"});
    ASSERT_NE(nullptr, source);
    const uint16_t text[] = {'A', 'b'};
    ASSERT_TRUE(source->RequestCharactersInTexture(text, 2, 0, 0, nullptr, 0));
    // The source has to hold rendered glyphs here, or the empty table after loading would prove
    // nothing.
    ASSERT_EQ(2u, source->GetCharacterRectsVector().size());
    source->SetKerning(1.5f);
    source->SetAscent(12.5f);
    source->SetDefaultStyle(2);
    source->SetFontRenderingMode(1);
    source->GetKerningValues().push_back(FontKerningValue{FontKerningCodes{65, 86}, -1.25f});
    Font* fallback = Make<Font>();
    source->GetFallbackFonts().push_back(fallback);
    Font* staticFont = StaticFont({Glyph(65, 7), Glyph(300, 9)});
    {
        SerializedFileWriter writer;
        // These ids are what the manager is asked for below. The fallback is written too, so that
        // the font's reference to it has an object to resolve to.
        writer.AddObject(1, *source);
        writer.AddObject(2, *fallback);
        writer.AddObject(3, *staticFont);
        ASSERT_TRUE(writer.WriteToFile(m_Folder + "/level0"));
    }
    PathNamePersistentManager manager;
    Font* loaded = dynamic_cast<Font*>(PPtrDereference(manager.GetInstanceIDFromPathAndFileID("level0", 1)));
    ASSERT_NE(nullptr, loaded);
    EXPECT_TRUE(loaded->IsDynamic());
    EXPECT_EQ(16, loaded->GetFontSize());
    EXPECT_FLOAT_EQ(1.5f, loaded->GetKerning());
    EXPECT_FLOAT_EQ(12.5f, loaded->GetAscent());
    EXPECT_EQ(2u, loaded->GetDefaultStyle());
    EXPECT_EQ(1, loaded->GetFontRenderingMode());
    EXPECT_EQ(source->GetFontData(), loaded->GetFontData());
    EXPECT_EQ(source->GetFontNames(), loaded->GetFontNames());
    ASSERT_EQ(1u, loaded->GetKerningValues().size());
    EXPECT_EQ(86, loaded->GetKerningValues()[0].first.second);
    EXPECT_FLOAT_EQ(-1.25f, loaded->GetKerningValues()[0].second);
    ASSERT_EQ(1u, loaded->GetFallbackFonts().size());
    EXPECT_NE(nullptr, loaded->GetFallbackFonts()[0].Get());
    EXPECT_TRUE(loaded->GetCharacterRectsVector().empty());
    EXPECT_FALSE(loaded->GetFaceMap().empty()); // woken: its own face is open

    Font* loadedStatic = dynamic_cast<Font*>(PPtrDereference(manager.GetInstanceIDFromPathAndFileID("level0", 3)));
    ASSERT_NE(nullptr, loadedStatic);
    ASSERT_EQ(2u, loadedStatic->GetCharacterRectsVector().size());
    // 300 lies outside the ASCII table, so this answer also shows that the sorted cache works
    // again after loading.
    EXPECT_FLOAT_EQ(9, loadedStatic->GetCharacterAdvance(300, 0, 0));
    EXPECT_EQ(GlyphRect(0.5f, 0.5f, 0.25f, 0.25f), loadedStatic->GetCharacterRectsVector()[1].uv);
}
} // namespace
