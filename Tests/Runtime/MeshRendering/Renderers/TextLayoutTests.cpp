// Text layout and its cache: rich-text tags, wrapping, tabs, kerning, materials and cursor mapping,
// with a static font whose glyphs are plain boxes ("A" 50 wide, "B" 30, a space 10), so positions are
// exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Text/RichTextTags.h"
#include "Runtime/MeshRendering/Renderers/Text/TextGeneratorRecord.h"
#include "Runtime/MeshRendering/Renderers/Text/TextLayout.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMeshGenerator.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Widens each char to one UTF-16 unit, which suits ASCII text only; the surrogate pair test spells
// out its units for that reason.
std::vector<uint16_t> U16(const std::string& text)
{
    return std::vector<uint16_t>(text.begin(), text.end());
}

// The advance and the drawn box are separate: a space moves the pen by its width but has a box of
// zero width. Other boxes are as wide as their advance, so neighbouring glyphs touch and a quad's
// left edge equals the pen position.
CharacterInfo Box(char code, float width)
{
    CharacterInfo info;
    info.index = uint32_t(code);
    info.width = width;
    info.vert = GlyphRect(0, 0, code == ' ' ? 0 : width, -20);
    info.uv = GlyphRect(0, 0, 1, 1);
    return info;
}

class TextLayoutTest : public RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        font = static_cast<Font*>(Object::Produce(ClassID::kFont, 0, kMemBaseObject, kCreateObjectDefault));
        font->ResetToDefaults();
        font->SetCharacterRects({Box('A', 50), Box('B', 30), Box(' ', 10)});
        // Each line is 20 high, which is where the y values and heights in the tests come from.
        font->SetLineSpacing(20);
    }
    void TearDown() override
    {
        // The cache is reached through static calls and outlives the fixture, so it is emptied
        // while the font its layouts were made with still exists. The cache test also counts
        // entries from an empty start.
        TextMeshGenerator::Flush();
        SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
        RendererTest::TearDown();
    }
    // A wrap width of 0 leaves lines unbroken. The remaining settings keep the defaults of
    // TextLayoutSettings.
    TextLayoutResult Layout(const std::string& text, float wrapWidth = 0, bool richText = false, int tabSpaces = 4)
    {
        TextLayoutSettings settings;
        settings.font = font;
        settings.wrapWidth = wrapWidth;
        settings.richText = richText;
        settings.tabSpaces = tabSpaces;
        const std::vector<uint16_t> units = U16(text);
        TextLayoutResult result;
        LayoutText(units.data(), int(units.size()), settings, result);
        return result;
    }
    // All arguments but text and colour are fixed, so two calls with equal text and colour are
    // equal requests to the cache. Rich text is on, which the coloured word test needs.
    TextMeshGenerator* Get(const std::string& text, uint32_t color = 0xFFFFFFFF)
    {
        const std::vector<uint16_t> units = U16(text);
        return TextMeshGenerator::Get(units.data(), int(units.size()), font, 0, 0, 0, 4, 1, true, true, color, 0, 0);
    }
    Font* font = nullptr;
};

TEST(RichTextTags, ColoursFromDigitsAndNames)
{
    struct Case
    {
        const char* value;
        uint32_t rgba; // r lowest
    } cases[] = {
        {"#f00", 0xFF0000FF},      {"#f008", 0x880000FF},   {"RED", 0xFF0000FF},
        {"#00ff0080", 0x8000FF00}, {"#0000a0", 0xFFA00000}, {"#12345", 0xFFFFFFFF},
        {"nocolour", 0xFFFFFFFF},  {"#ggg", 0xFFFFFFFF},    {"LightBlue", 0xFFE6D8AD},
    };
    // Short forms double each digit, so #f008 is red ff with alpha 88, and a form without alpha is
    // opaque. Names match in either case. A wrong number of digits, a digit that is not
    // hexadecimal and an unknown name all give opaque white rather than an error.
    for (const Case& c : cases)
    {
        const std::vector<uint16_t> value = U16(c.value);
        EXPECT_EQ(c.rgba, ParseRichTextColor(value.data(), int(value.size()))) << c.value;
    }
}

TEST(RichTextTags, TagsMustNestOrTheTextStaysLiteral)
{
    struct Case
    {
        const char* text;
        bool nests;
        // Opening and closing tags count one each, so two tag pairs give 4. A text that does not
        // nest must leave no changes behind, even for the tags read before the mistake, while a
        // text without known tags succeeds with 0.
        size_t changes;
    } cases[] = {
        {"<b>bold</b>", true, 2},
        {"<b>bold</i>", false, 0},
        {"<b><i>x</b></i>", false, 0},
        {"<b>open", false, 0},
        {"<color='red'>r</color> <size=20>s</size>", true, 4},
        {"<quad material=1 x=0.5 width=0.5> after", true, 2}, // self-closing: a closing change follows
        {"a < b and <bee>", true, 0},                         // no tags at all
    };
    for (const Case& c : cases)
    {
        const std::vector<uint16_t> text = U16(c.text);
        std::vector<TextFormatChange> changes;
        EXPECT_EQ(c.nests, ParseRichTextTags(text.data(), int(text.size()), 1, changes)) << c.text;
        EXPECT_EQ(c.changes, changes.size()) << c.text;
    }
    const std::vector<uint16_t> quoted = U16("<color=\"#f008\">x</color>");
    std::vector<TextFormatChange> changes;
    ASSERT_TRUE(ParseRichTextTags(quoted.data(), int(quoted.size()), 1, changes));
    EXPECT_EQ(0x880000FFu, changes[0].color);
    // The length covers the whole tag from < to >, quotes included: 7 for <color=, 6 for the
    // quoted value and 1 for the closing bracket make 14, plus the # already within the value's 5
    // characters and its 2 quotes, 15 in all.
    EXPECT_EQ(15, changes[0].length);
    EXPECT_TRUE(changes[1].closing);
}

TEST_F(TextLayoutTest, TagsTakeNoRoomUnlessTheyDoNotNest)
{
    const TextLayoutResult tagged = Layout("<b>A</b>", 0, true);
    EXPECT_FLOAT_EQ(50, tagged.width);
    ASSERT_EQ(1u, tagged.indices.size());
    EXPECT_EQ(6u, tagged.indices[0].size()); // only the A is drawn
    // Tag characters keep their places in the per-character arrays, so the A is character 3, yet
    // it stands at x 0 because the three before it have no width.
    EXPECT_FLOAT_EQ(0, tagged.characterPositions[3].x);

    const TextLayoutResult coloured = Layout("<color=red>A</color>", 0, true);
    // Vertices are stored four to a character, tags included. <color=red> is 11 characters long,
    // so the A's first vertex is 11 * 4.
    EXPECT_EQ(0xFF0000FFu, coloured.colors[11 * 4]);

    // Literal: the tag's characters are laid out (as zero-width unknown glyphs here, A included).
    const TextLayoutResult literal = Layout("<b>A</i>", 0, true);
    EXPECT_EQ(8u * 6u, literal.indices[0].size());
}

TEST_F(TextLayoutTest, AMaterialAboveSevenIsRefusedAndUsesMaterialZero)
{
    LogCapture log;
    const TextLayoutResult result = Layout("<material=9>A</material><material=2>B</material>", 0, true);
    EXPECT_EQ(1u, log.CountContaining("Only 8 materials are allowed per TextMesh."));
    // There is one index list for each material number up to the highest used, 2 here. The refused
    // 9 sends the A to list 0, the B goes to list 2, and list 1 exists but is empty.
    ASSERT_EQ(3u, result.indices.size());
    EXPECT_EQ(6u, result.indices[0].size());
    EXPECT_TRUE(result.indices[1].empty());
    EXPECT_EQ(6u, result.indices[2].size());
}

TEST_F(TextLayoutTest, TabsStopAtMultiplesOfTheTabSizeOrBreakTheLine)
{
    // Three space advances in, a tab of 16 spaces goes to 16 spaces (160 px).
    TextLayoutResult result = Layout("   \tA", 0, false, 16);
    // The tab is character 3 and the A character 4; the stop is 16 times the space advance of 10,
    // counted from the line's start and not from the pen at 30.
    EXPECT_FLOAT_EQ(160, result.characterPositions[4].x);
    // With a wrap width short of the stop, the tab breaks the line instead.
    result = Layout("   \tA", 100, false, 16);
    ASSERT_EQ(2u, result.lines.size());
    EXPECT_FLOAT_EQ(0, result.characterPositions[4].x);
    // Layout y grows downwards, so the second line stands at +20.
    EXPECT_FLOAT_EQ(20, result.characterPositions[4].y);
}

TEST_F(TextLayoutTest, WrappingMovesWordsAndBreaksWordsLongerThanALine)
{
    // A 150-px word at wrap width 100 breaks before the character that does not fit.
    TextLayoutResult result = Layout("AAA", 100);
    // The third A would end at 150. Two As end at exactly 100, which still counts as fitting.
    ASSERT_EQ(2u, result.lines.size());
    EXPECT_EQ(2, result.lines[1].firstCharacter);
    EXPECT_FLOAT_EQ(0, result.positions[2 * 4].x);
    EXPECT_FLOAT_EQ(20, result.positions[2 * 4].y);
    // Width is that of the widest line, 2 x 50, and height is two lines of 20.
    EXPECT_FLOAT_EQ(100, result.width);
    EXPECT_FLOAT_EQ(40, result.height);

    // A word that does not fit moves to the next line whole.
    result = Layout("AA AA", 150);
    // The first word and the space take 110, and the second word would end at 210, past 150. It is
    // short enough for a line of its own, so it is not split.
    ASSERT_EQ(2u, result.lines.size());
    EXPECT_EQ(3, result.lines[1].firstCharacter);
    EXPECT_FLOAT_EQ(50, result.positions[4 * 4].x);
    EXPECT_FLOAT_EQ(20, result.characterPositions[3].y);
    EXPECT_FLOAT_EQ(0, result.characterPositions[3].x);
}

TEST_F(TextLayoutTest, KerningPairsMoveThePen)
{
    FontKerningValue pair;
    pair.first.first = 'A';
    pair.first.second = 'B';
    pair.second = -5;
    font->GetKerningValues().push_back(pair);
    const TextLayoutResult result = Layout("ABA");
    // The pair moves the B from 50 to 45, and the A after it starts at 45 + 30 = 75, so the shift
    // carries on through the line.
    EXPECT_FLOAT_EQ(45, result.positions[1 * 4].x);
    EXPECT_FLOAT_EQ(75, result.positions[2 * 4].x); // no pair for B then A
}

// A character past U+FFFF (an emoji) is two UTF-16 units: one glyph of its whole code point at the first,
// nothing at the second, so what follows stands one glyph on.
TEST_F(TextLayoutTest, ASurrogatePairIsOneGlyph)
{
    CharacterInfo face;
    face.index = 0x1F600; // grinning face
    face.width = 40;
    face.vert = GlyphRect(0, 0, 40, -20);
    face.uv = GlyphRect(0, 0, 1, 1);
    font->SetCharacterRects({Box('A', 50), Box('B', 30), Box(' ', 10), face});
    // The pair decodes as 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, the index given to the face
    // above.
    const std::vector<uint16_t> units = {'A', 0xD83D, 0xDE00, 'B'};
    TextLayoutSettings settings;
    settings.font = font;
    TextLayoutResult result;
    LayoutText(units.data(), int(units.size()), settings, result);
    // Four units give five positions: one before each unit and one after the last. The arrays stay
    // indexed by unit and not by glyph, so the pair's second unit has an entry with an advance of
    // 0.
    ASSERT_EQ(5u, result.characterPositions.size());
    EXPECT_FLOAT_EQ(40, result.advances[1]);
    EXPECT_FLOAT_EQ(0, result.advances[2]);
    EXPECT_FLOAT_EQ(90, result.characterPositions[3].x);
    EXPECT_FLOAT_EQ(50, result.positions[1 * 4].x); // the face's quad at the pair's first unit
    EXPECT_FLOAT_EQ(90, result.positions[1 * 4 + 1].x);
    EXPECT_FLOAT_EQ(90, result.positions[3 * 4].x); // B after it
    // 50 for the A, 40 for the face and 30 for the B.
    EXPECT_FLOAT_EQ(120, result.width);
}

TEST_F(TextLayoutTest, ABoxTooLowForTheTextDoesNotFit)
{
    TextLayoutSettings settings;
    settings.font = font;
    // One line of 20 fits in 30, but two need 40. By default the layout stops after the line that
    // fits.
    settings.boxHeight = 30;
    const std::vector<uint16_t> text = U16("A\nA");
    TextLayoutResult result;
    LayoutText(text.data(), int(text.size()), settings, result);
    EXPECT_FALSE(result.fits);
    EXPECT_EQ(1u, result.lines.size());
    settings.generateBeyondExtents = true;
    // With generateBeyondExtents the second line is laid out too, but fits still reports the
    // overflow. The same result object is passed again and holds 2 lines, not 3, so a call
    // replaces what was there.
    LayoutText(text.data(), int(text.size()), settings, result);
    EXPECT_FALSE(result.fits);
    EXPECT_EQ(2u, result.lines.size());
}

TEST_F(TextLayoutTest, CursorPositionsAndIndicesMapBothWays)
{
    TextMeshGenerator* layout = Get("AB\nA");
    const float rect[4] = {100, 200, 300, 300};
    // Positions are offset by the first two values of the rectangle: 100 + 50 after the A. An
    // index past the end is clamped to the text's length and a negative one to 0.
    EXPECT_EQ(Vector2f(150, 200), layout->GetCursorPosition(rect, 1));
    EXPECT_EQ(Vector2f(150, 220), layout->GetCursorPosition(rect, 99)); // after the last character
    EXPECT_EQ(Vector2f(100, 200), layout->GetCursorPosition(rect, -3));
    // A point picks the nearer side of a character. Less the offset of 100, x 10 is in the left
    // half of the A and gives 0, 40 is in its right half and gives 1, and 70 is past the middle of
    // the B and gives 2. Far right on the first line stays at 2, before the line break; the second
    // line starts at 3, which a point left of it also gives.
    struct Case
    {
        Vector2f point;
        int index;
    } cases[] = {{{110, 205}, 0}, {{140, 205}, 1}, {{170, 210}, 2}, {{500, 210}, 2}, {{130, 225}, 4}, {{90, 225}, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(c.index, layout->GetCursorIndexAtPosition(rect, c.point)) << c.point.x << "," << c.point.y;
}

TEST_F(TextLayoutTest, TheCacheSharesEqualRequestsAndDropsLayoutsUnusedForSixFrames)
{
    TimeManager* time =
        static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The cache's age check follows this manager's frame count, so the test moves time on by
    // calling Update itself, with a collection after each step.
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    TextMeshGenerator* white = Get("A label");
    for (int frame = 0; frame < 3; ++frame)
    {
        // Equal requests return the same pointer, and each one also counts as a use in the current
        // frame.
        EXPECT_EQ(white, Get("A label"));
        time->Update();
        TextMeshGenerator::GarbageCollect();
    }
    EXPECT_EQ(1u, TextMeshGenerator::GetCacheSize());
    TextMeshGenerator* red = Get("A label", 0xFF0000FF);
    // Colour is part of what makes two requests equal.
    EXPECT_NE(white, red);
    EXPECT_EQ(2u, TextMeshGenerator::GetCacheSize());
    // White was last asked for in frame 2: frames 3 to 8 without use, and the collection of frame 8
    // drops it.
    while (time->GetFrameCount() < 8)
    {
        // Asking for red in each frame keeps it alive while white ages.
        Get("A label", 0xFF0000FF);
        time->Update();
        TextMeshGenerator::GarbageCollect();
        // White was last used in frame 2, so it is 5 frames old in frame 7 and stays, and 6 frames
        // old in frame 8 and goes.
        EXPECT_EQ(time->GetFrameCount() < 8 ? 2u : 1u, TextMeshGenerator::GetCacheSize()) << time->GetFrameCount();
    }
    EXPECT_EQ(red, Get("A label", 0xFF0000FF));
}

TEST_F(TextLayoutTest, ColouredWordsKeepTheirColourInTheMesh)
{
    TextMeshGenerator* layout = Get("A <color=#f00>B</color>");
    const Mesh* mesh = layout->GetMesh();
    ASSERT_NE(nullptr, mesh);
    const StrideIterator<ColorRGBA32> colors =
        mesh->GetVertexData().MakeStrideIterator<ColorRGBA32>(kVertexChannelColor);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255).GetUInt32(), colors[0].GetUInt32());
    // The B is character 14: the A, the space and the 12 characters of the tag come before it, and
    // each has its four vertices in the mesh.
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 255).GetUInt32(), colors[14 * 4].GetUInt32());
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestFittingSizeOrTheStartSizeWhenNoneFits)
{
    font->SetFontSize(10); // lines are 2 pixels a size unit high
    const std::vector<uint16_t> text = U16("A");
    TextGenerationSettingsData settings;
    settings.font = font;
    settings.fontSize = 40;
    settings.bestFit = true;
    settings.bestFitMinSize = 5;
    settings.bestFitMaxSize = 40;
    settings.extents = Vector2f(500, 30);
    TextGeneratorRecord record;
    PopulateTextGenerator(record, text.data(), int(text.size()), settings);
    ASSERT_TRUE(record.valid);
    // A line is 30 high at size 15 and 32 at size 16, so 15 is the largest size within the height
    // of 30.
    EXPECT_EQ(15, record.fontSizeUsedForBestFit);
    ASSERT_EQ(1u, record.lines.size());
    EXPECT_EQ(30, record.lines[0].height);

    settings.extents = Vector2f(500, 5);
    settings.fontSize = 30;
    settings.bestFitMaxSize = 20;
    settings.bestFitMinSize = 10;
    PopulateTextGenerator(record, text.data(), int(text.size()), settings);
    // A height of 5 would need size 2.5, below the minimum of 10, so no size fits. The starting
    // size of 30 is then cut to the maximum of 20.
    EXPECT_EQ(20, record.fontSizeUsedForBestFit) << "the font size clamped to the range";

    settings.font = nullptr;
    PopulateTextGenerator(record, text.data(), int(text.size()), settings);
    // The record was used by the calls before, so a null font must clear its valid flag and not
    // just return.
    EXPECT_FALSE(record.valid);
}

TEST_F(TextLayoutTest, TheGeneratorPlacesTextByAnchorAndPivotWithYUp)
{
    const std::vector<uint16_t> text = U16("AA");
    TextGenerationSettingsData settings;
    settings.font = font;
    settings.anchor = 8; // lower right
    settings.extents = Vector2f(200, 100);
    settings.pivot = Vector2f(0.5f, 0.5f);
    TextGeneratorRecord record;
    PopulateTextGenerator(record, text.data(), int(text.size()), settings);
    ASSERT_EQ(8, record.vertexCount);
    // Right-aligned line: x from -100 to 0 before the offset of 200 - 100; bottom row: y 80 - 50 down.
    EXPECT_FLOAT_EQ(0, record.vertices[0].position.x);
    // With the pivot in the middle the box runs from -50 to 50. The line's top is 100 - 20 = 80
    // below the upper edge, and 50 - 80 = -30 with y up.
    EXPECT_FLOAT_EQ(-30, record.vertices[0].position.y);
    // Vertex 5 is the second glyph's right side, which touches the box's right edge at 200 / 2 =
    // 100.
    EXPECT_FLOAT_EQ(100, record.vertices[5].position.x);
    EXPECT_EQ(Vector2f(200, 100), record.extents);

    settings.horizontalOverflow = 1;
    settings.measureExtents = true;
    PopulateTextGenerator(record, text.data(), int(text.size()), settings);
    // Measuring reports the text's own width of 2 x 50. With measureExtents off, the same settings
    // give back the requested 200.
    EXPECT_FLOAT_EQ(100, record.extents.x) << "measured";
    settings.measureExtents = false;
    PopulateTextGenerator(record, text.data(), int(text.size()), settings);
    EXPECT_FLOAT_EQ(200, record.extents.x);
}
} // namespace
