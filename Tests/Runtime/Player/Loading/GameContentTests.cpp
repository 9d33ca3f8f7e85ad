// The game's content compilers: shape sheets drawn into collection pages, text tables compiled into the
// localisation service's XML, synthesised sounds, and scene sources that include others from the
// content folder. Mistakes name their source and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "tools/GameContent/ShapeSheet.h"
#include "tools/GameContent/SoundSynth.h"
#include "tools/GameContent/TextTable.h"
#include "tools/Player/SampleColourGrid.h"
#include "tools/Player/SampleSceneGenerators.h"
#include "tools/Player/WriterRuntime.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
// The channels are ints, not bytes, so a failed EXPECT_EQ prints numbers; gtest prints a uint8_t
// as a character.
struct Rgba
{
    int r, g, b, a;
};

// x, y from the page's bottom-left corner.
Rgba PixelAt(const GridCollectionPage& page, int x, int y)
{
    // Four bytes a pixel, row after row from the bottom, with no padding between rows. On a page
    // of 2 columns of 16-pixel cells a row is 32 pixels, so pixel (8, 24) starts at byte (24 * 32
    // + 8) * 4 = 3104. Nothing checks the range: x must be below columns * cell and y below rows *
    // cell.
    const uint8_t* p = &page.pixels[size_t((y * page.columns * page.cell + x) * 4)];
    return Rgba{p[0], p[1], p[2], p[3]};
}

// Draws three sprites on a two-column page and probes single pixels, chosen to tell fill, outline,
// clear ground and cell placement apart.
TEST(ShapeSheet, DrawsOutlinedShapesIntoCellsFromTheTop)
{
    // Shape coordinates count from the bottom-left corner of the sprite's own cell, y upwards,
    // while the cells fill the page from the top row down. The ball's cell starts at page pixel
    // (16, 16), so its polygon corner at 0 0 covers page pixel (17, 17).
    const char* sheet = R"(page 16 2 32
sprite box
  rect 2 2 12 12 fill 1 0 0 outline 0 0 1 2
sprite ball               # the second cell of the top row
  circle 8 8 6 fill 0 1 0
  polygon 0 0 4 0 0 4 fill 1 1 1 0.5
sprite star
  star 8 8 7 3 5 fill 1 1 0
)";
    std::vector<std::string> names;
    GridCollectionPage page;
    std::string error;
    ASSERT_TRUE(DrawShapeSheet(sheet, "s.shapes", names, page, error)) << error;
    EXPECT_EQ(names, (std::vector<std::string>{"box", "ball", "star"}));
    // Three sprites at two a row need a second row, which makes the page 32 by 32 pixels and
    // leaves its last cell empty.
    ASSERT_EQ(page.rows, 2);
    EXPECT_FLOAT_EQ(page.pixelsPerUnit, 32);
    // The outline lies inside the shape's edge: the box starts at x 2, its outline takes x 2 and
    // 3, and x 1 stays clear. The polygon's alpha of 0.5 is 127.5 of 255 and is stored as 128,
    // while its colour stays a full 255, not darkened by the clear ground beneath it.
    const struct
    {
        int x, y; // page pixels; the top row of cells is y 16 to 31
        Rgba expected;
    } points[] = {
        {8, 24, {255, 0, 0, 255}},      // the box's fill
        {2, 24, {0, 0, 255, 255}},      // its outline, two pixels wide
        {3, 24, {0, 0, 255, 255}},      //
        {4, 24, {255, 0, 0, 255}},      //
        {1, 24, {0, 0, 0, 0}},          // outside: clear
        {24, 24, {0, 255, 0, 255}},     // the ball
        {17, 17, {255, 255, 255, 128}}, // a half-clear white corner over the clear ground
        {8, 8, {255, 255, 0, 255}},     // the star's centre, bottom row
        {8, 13, {255, 255, 0, 255}},    // its top point
        {13, 14, {0, 0, 0, 0}},         // between two points
        {24, 8, {0, 0, 0, 0}},          // the cell after the last sprite
    };
    // Compared channel by channel, so that a failure names both the pixel and the channel that
    // differs.
    for (const auto& point : points)
    {
        const Rgba got = PixelAt(page, point.x, point.y);
        EXPECT_EQ(got.r, point.expected.r) << point.x << "," << point.y;
        EXPECT_EQ(got.g, point.expected.g) << point.x << "," << point.y;
        EXPECT_EQ(got.b, point.expected.b) << point.x << "," << point.y;
        EXPECT_EQ(got.a, point.expected.a) << point.x << "," << point.y;
    }
}

// An 'at' id leaves blank cells for the ids it skips, and numbering goes on from there, so ids
// already used by other content keep their cell.
TEST(ShapeSheet, APlacedSpriteKeepsItsIdWithBlankCellsBefore)
{
    // An id's column is id % 2 and its row from the top is id / 2. Id 3 falls in column 1, row 1,
    // and id 4 in column 0, row 2. The page is three rows or 48 pixels high, so row 0 covers y 32
    // to 47, row 1 covers 16 to 31 and row 2 covers 0 to 15.
    const char* sheet = "page 16 2 32\nsprite box\n  rect 0 0 16 16 fill 1 0 0\nsprite dot at 3\n"
                        "  rect 0 0 16 16 fill 0 1 0\nsprite next\n  rect 0 0 16 16 fill 0 0 1\n";
    std::vector<std::string> names;
    GridCollectionPage page;
    std::string error;
    ASSERT_TRUE(DrawShapeSheet(sheet, "s.shapes", names, page, error)) << error;
    // The skipped ids 1 and 2 stand in the list as empty names, which keeps each name's index
    // equal to its sprite's id.
    EXPECT_EQ(names, (std::vector<std::string>{"box", "", "", "dot", "next"}));
    ASSERT_EQ(page.rows, 3);
    EXPECT_EQ(PixelAt(page, 24, 40).a, 0);   // the blank second cell
    EXPECT_EQ(PixelAt(page, 24, 24).g, 255); // id 3: the second row's second cell
    EXPECT_EQ(PixelAt(page, 8, 8).b, 255);   // id 4 follows it
}

// The sharper variant of a page: twice the pixels each way, each sampling the sheet at half a sheet pixel,
// so an edge that falls inside a sheet pixel lands between two page pixels.
TEST(ShapeSheet, AtScaleTwoDrawsTheSameShapesTwiceAsFinely)
{
    const char* sheet = "page 16 2 32\nsprite box\n  rect 2 2 12 12 fill 1 0 0 outline 0 0 1 2\nsprite ball\n"
                        "  circle 8 8 6 fill 0 1 0\n";
    std::vector<std::string> names;
    GridCollectionPage page;
    std::string error;
    ASSERT_TRUE(DrawShapeSheet(sheet, "s.shapes", names, page, error, 2)) << error;
    EXPECT_EQ(names, (std::vector<std::string>{"box", "ball"}));
    // Both the cell and the pixels a unit double, so a sprite keeps its size in the world: 16 / 32
    // and 32 / 64 are both half a unit.
    EXPECT_EQ(page.cell, 32);
    EXPECT_EQ(page.columns, 2);
    ASSERT_EQ(page.rows, 1);
    EXPECT_FLOAT_EQ(page.pixelsPerUnit, 64);
    // The ball's cell starts at page x 32. The centre of page pixel 59 is sheet x (59.5 - 32) / 2
    // = 13.75, inside the circle's right edge at 8 + 6 = 14, and that of pixel 60 is 14.25,
    // outside it.
    const struct
    {
        int x, y; // page pixels
        Rgba expected;
    } points[] = {
        {3, 16, {0, 0, 0, 0}},      // the box starts at sheet x 2: page x 4
        {4, 16, {0, 0, 255, 255}},  // its outline, two sheet pixels: page x 4 to 7
        {7, 16, {0, 0, 255, 255}},  //
        {8, 16, {255, 0, 0, 255}},  // its fill
        {59, 16, {0, 255, 0, 255}}, // the ball's edge at sheet x 14 (page 60): its last page pixel inside
        {60, 16, {0, 0, 0, 0}},     // and the first outside
    };
    for (const auto& point : points)
    {
        const Rgba got = PixelAt(page, point.x, point.y);
        EXPECT_EQ(got.r, point.expected.r) << point.x << "," << point.y;
        EXPECT_EQ(got.g, point.expected.g) << point.x << "," << point.y;
        EXPECT_EQ(got.b, point.expected.b) << point.x << "," << point.y;
        EXPECT_EQ(got.a, point.expected.a) << point.x << "," << point.y;
    }

    // The same names, page and error are passed again after a success; the error must then hold
    // the new message alone. It carries no line number, because the fault is in the call and not
    // in a line of the sheet.
    EXPECT_FALSE(DrawShapeSheet(sheet, "s", names, page, error, 0));
    EXPECT_EQ(error, "s: a page is drawn at a whole scale of 1 or more");
    // The limits hold for the drawn page: 16 cells of 128 pixels a row are twice the widest page.
    EXPECT_FALSE(DrawShapeSheet("page 128 16 32\nsprite a\n", "s", names, page, error, 2));
    EXPECT_EQ(error, "s: the sprites do not fit a page of 2048 pixels");
}

// Each bad sheet must fail with exactly the expected message, so a change of wording or of line
// counting in the compiler shows up here.
TEST(ShapeSheet, MistakesNameTheirLine)
{
    // Lines count from 1. A message about the sheet as a whole, such as one without sprites, has
    // the source name but no line. For 'at', the id may not be below the number of sprites already
    // held: 'at 3' after one sprite is accepted in the test above, 'at 0' after one is refused.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"sprite a\n", "s:1: the sheet starts with its 'page' line"},
        {"page 0 2 32\n", "s:1: expected one 'page <cell pixels> <cells a row> <pixels a unit>' with whole sizes up to "
                          "a page of 2048 pixels"},
        {"page 16 2 32\n  rect 0 0 4 4 fill 1 1 1\n", "s:2: a shape before any 'sprite' line"},
        {"page 16 2 32\nsprite a\nsprite a\n", "s:3: sprite 'a' is drawn twice"},
        {"page 16 2 32\nsprite a\n  blob 1 2 fill 1 1 1\n",
         "s:3: expected 'rect', 'circle', 'ellipse', 'polygon' or 'star', not 'blob'"},
        {"page 16 2 32\nsprite a\n  rect 0 0 4 fill 1 1 1\n", "s:3: 'rect' takes 4 numbers"},
        {"page 16 2 32\nsprite a\n  polygon 0 0 4 0 fill 1 1 1\n", "s:3: 'polygon' takes three or more x y corners"},
        {"page 16 2 32\nsprite a\n  circle 8 8 0 fill 1 1 1\n", "s:3: sizes and radii are above 0"},
        {"page 16 2 32\nsprite a\n  circle 8 8 4 fill 2 1 1\n",
         "s:3: expected 'fill r g b [a]' with colours in [0, 1]"},
        {"page 16 2 32\nsprite a\n  circle 8 8 4 fill 1 1 1 outline 0 0 0\n",
         "s:3: expected 'outline r g b [a] <width>' with colours in [0, 1] and a width above 0"},
        {"page 16 2 32\n", "s: the sheet draws no sprite"},
        {"page 16 2 32\nsprite a\nsprite b at 0\n", "s:3: sprite 'b' at 0: the sheet already holds 1 sprites"},
        {"page 16 2 32\nsprite a at two\n", "s:2: expected 'sprite <name>' or 'sprite <name> at <id>'"},
    };
    for (const auto& c : cases)
    {
        // Fresh outputs for each case, so that no message or name can be left over from the case
        // before.
        std::vector<std::string> names;
        GridCollectionPage page;
        std::string error;
        EXPECT_FALSE(DrawShapeSheet(c.text, "s", names, page, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(TextTable, CompilesLinesIntoEscapedEntries)
{
    std::string xml, error;
    // The table shows the rules for a line: blank lines and those starting with '#' are skipped,
    // spaces around key and text are dropped, and a '#' within the text is kept. The C++ literal
    // doubles each backslash, so the table itself holds a backslash and an n for a line break, and
    // two backslashes for one.
    ASSERT_TRUE(CompileTextTable("# a comment\n\n  title =  Keys & <Doors>  \nquote = It's \"here\"\\nnext line\n"
                                 "hash = #1 \\\\ top\n",
                                 "t", false, xml, error))
        << error;
    // Escaped twice: the service decodes the document, then the entities once more.
    EXPECT_EQ(xml, "<texts><entry key='title'>Keys &amp;amp; &amp;lt;Doors&amp;gt;</entry>"
                   "<entry key='quote'>It&amp;apos;s &amp;quot;here&amp;quot;\nnext line</entry>"
                   "<entry key='hash'>#1 \\ top</entry></texts>");
}

TEST(TextTable, StoresAReversedTableLineByLineCodePointByCodePoint)
{
    // Arabic beh alef, "1<", a line break and "23": each whole UTF-8 sequence moves, the bytes of none,
    // and each line is reversed in its place: the first line stays first.
    std::string xml, error;
    // The fourth argument asks for the reversed form. The empty line between the two breaks must
    // survive as an empty line, and the one-letter line 'x' reads the same either way.
    ASSERT_TRUE(CompileTextTable("door = \xD8\xA8\xD8\xA7 1<\\n23\\n\\nx\n", "t", true, xml, error)) << error;
    // The reversal comes before the escaping: the less-than sign moves to the front as one
    // character and is then escaped. In the other order the letters of its entity would be
    // reversed too.
    EXPECT_EQ(xml, "<texts><entry key='door'>&amp;lt;1 \xD8\xA7\xD8\xA8\n32\n\nx</entry></texts>");
}

TEST(TextTable, MistakesNameTheirLine)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"title Hello\n", "t:1: expected '<key> = <text>', the key without spaces"},
        {"a title = Hello\n", "t:1: expected '<key> = <text>', the key without spaces"},
        {" = Hello\n", "t:1: expected '<key> = <text>', the key without spaces"},
        {"a = 1\nb = 2\na = 3\n", "t:3: key 'a' is given twice"},
        {"a = C:\\temp\n", "t:1: a backslash starts '\\n' or '\\\\' only"},
    };
    for (const auto& c : cases)
    {
        std::string xml, error;
        EXPECT_FALSE(CompileTextTable(c.text, "t", false, xml, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(SoundSynth, PlaysNotesOneAfterAnotherWithinTheirVolume)
{
    std::vector<float> samples, again;
    std::string error;
    const char* source = "tone 441 0.1 0.5\nrest 0.05\nnoise 0.1   # a burst\n";
    ASSERT_TRUE(SynthesiseSound(source, "n", samples, error)) << error;
    // Each note's length is cut to whole samples on its own. At 22050 samples a second the three
    // notes take 2205, 1102 (from 1102.5) and 2205 samples, 5512 in all.
    ASSERT_EQ(samples.size(), size_t(0.1f * kSynthRate) + size_t(0.05f * kSynthRate) + size_t(0.1f * kSynthRate));
    float toneTop = 0, noiseTop = 0;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const float level = std::abs(samples[i]);
        // The bounds are the ends of the tone, 2205, and of the rest, 2205 + 1102 = 3307. They are
        // written out for a rate of 22050 and have to change with kSynthRate or with the lengths
        // in the source.
        if (i < 2205)
            toneTop = std::max(toneTop, level);
        else if (i < 3307)
            EXPECT_EQ(samples[i], 0.0f) << i;
        else
            noiseTop = std::max(noiseTop, level);
    }
    // A period of 441 Hz is 50 samples at that rate, so the tone runs through 44 whole periods and
    // its samples come close to the full volume of 0.5.
    EXPECT_NEAR(toneTop, 0.5f, 0.01f);
    // The lower bound shows that the noise is heard at all; the upper one holds because the source
    // gives it no volume of its own.
    EXPECT_GT(noiseTop, 0.2f);
    EXPECT_LE(noiseTop, 0.3f);        // the default volume
    EXPECT_EQ(samples.front(), 0.0f); // each note rises from silence
    ASSERT_TRUE(SynthesiseSound(source, "n", again, error));
    // An exact comparison of floats: both runs must give the same bits, so the noise cannot draw
    // on a clock or on a generator whose state carries over between calls.
    EXPECT_EQ(samples, again) << "the noise is the same on every build";
}

TEST(SoundSynth, MistakesNameTheirLine)
{
    // The pitch limit of 11025 Hz is half the sample rate, the highest a sampled sound can carry.
    // The 60 s limit is on the sum: 40 s passes alone, and the second rest, which brings it to 70
    // s, is the line named. One message covers length, pitch and volume, so a loud 'noise' also
    // gets the words about pitch.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"beep 1\n", "n:1: expected 'tone <hertz> <seconds> [volume]', 'noise <seconds> [volume]' or 'rest <seconds>'"},
        {"tone 440\n", "n:1: 'tone' takes 2 or 3 numbers"},
        {"rest 1 2\n", "n:1: 'rest' takes 1 number"},
        {"tone 440 x\n", "n:1: 'x' is not a number"},
        {"tone 20000 1\n", "n:1: a length above 0, a pitch below 11025 Hz and a volume from 0 to 1"},
        {"noise 1 1.5\n", "n:1: a length above 0, a pitch below 11025 Hz and a volume from 0 to 1"},
        {"rest 40\nrest 30\n", "n:2: the sound is longer than 60 s"},
        {"# nothing\n", "n: the sound plays no note"},
    };
    for (const auto& c : cases)
    {
        std::vector<float> samples;
        std::string error;
        EXPECT_FALSE(SynthesiseSound(c.text, "n", samples, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// A content folder of its own with the given parts.
class SceneIncludes : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/norvo-content-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
    }
    void TearDown() override { DeleteFileOrDirectoryRecursive(m_Folder); }
    // Puts one part into the test's folder. A failed ASSERT ends only this helper; the calling
    // test runs on and then fails at its build.
    void Write(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(WriteBytesToFile(text.data(), text.size(), AppendPathName(m_Folder, name)));
    }
    // Generators and content folder are set before the build, since 'make' and 'include' lines are
    // resolved during it. The builder belongs to the caller, who can look up objects by local id
    // afterwards. Messages about the text itself start with 'room.scene'; the scene's own name is
    // dropped.
    bool Build(SceneBuilder& builder, const std::string& text, std::string& error)
    {
        AddSampleSceneGenerators(builder);
        builder.SetContentFolder(m_Folder);
        std::string name;
        return BuildSceneFromText(builder, text, "room.scene", name, error);
    }

    std::string m_Folder;
};

TEST_F(SceneIncludes, AddTheObjectsOfAPartReadFromTheContentFolder)
{
    // Declared before the builder, so it is destroyed after it and the registered classes outlive
    // the objects made from them.
    WriterRuntime runtime(&RegisterSampleDataClasses);
    Write("tiles.part", "shared\nobject 20 Texture2D\n  make fill 4 4 1 0 0 1\nresource \"Tiles/Red\" @20\n");
    SceneBuilder builder;
    std::string error;
    ASSERT_TRUE(Build(builder, "object 1 Texture2D\n  make fill 2 2 0 0 1 1\ninclude \"tiles.part\"\n", error))
        << error;
    // Local id to instance ID to live object; the cast gives null when the id names something
    // other than a texture.
    auto* tile = dynamic_cast<Texture2D*>(Object::IDToPointer(builder.GetInstanceID(20)));
    ASSERT_NE(tile, nullptr);
    // Width 4 is the part's texture; the scene's own is 2 wide.
    EXPECT_EQ(tile->GetDataWidth(), 4);
    // The 'shared' line stood in the part alone, so the part's sections count for the whole scene.
    EXPECT_TRUE(builder.HasSharedObjects());
}

TEST_F(SceneIncludes, APartIncludesPartsEachMergedOnce)
{
    WriterRuntime runtime(&RegisterSampleDataClasses);
    Write("hall.part", "# the hall\ninclude \"wall.part\"\ninclude \"floor.part\"\nobject 30 Texture2D\n");
    // Wall and floor both include the tiles. Were that part merged at each include, its id 60
    // would be refused as used twice and the build would fail.
    Write("wall.part", "include \"tiles.part\"\nobject 40 Texture2D\n");
    Write("floor.part", "include \"tiles.part\"\nobject 50 Texture2D\n");
    Write("tiles.part", "object 60 Texture2D\n  make fill 4 4 1 0 0 1\n");
    SceneBuilder builder;
    std::string error;
    ASSERT_TRUE(Build(builder, "include \"hall.part\"\n", error)) << error;
    for (int id : {30, 40, 50})
        EXPECT_NE(builder.GetInstanceID(id), 0) << id;
    auto* tile = dynamic_cast<Texture2D*>(Object::IDToPointer(builder.GetInstanceID(60)));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetDataWidth(), 4);
}

TEST_F(SceneIncludes, MistakesNameTheirSourceAndLine)
{
    WriterRuntime runtime(&RegisterSampleDataClasses);
    Write("twice.part", "object 1 Texture2D\n");
    Write("nested.part", "include \"twice.part\"\n");
    Write("broken.part", "object 5 Texture2D\n  m_Name \"x\"\n");
    Write("a.part", "include \"b.part\"\n");
    Write("b.part", "object 2 Texture2D\ninclude \"c.part\"\n");
    Write("c.part", "object 3 Texture2D\ninclude \"a.part\"\n");
    Write("self.part", "include \"self.part\"\n");
    Write("wrong.part", "# a texture too small\nobject 7 Texture2D\n  make fill 0 4 1 1 1 1\n");
    const struct
    {
        const char* text;
        std::string error;
    } cases[] = {
        {"object 1 Texture2D\ninclude \"twice.part\"\n", "twice.part:1: local id 1 is used twice"},
        {"include \"nested.part\"\nobject 1 Mesh\n", "twice.part:1: local id 1 is used twice"},
        {"include \"broken.part\"\n", "broken.part:2: expected '<field> = <value>...'"},
        {"object 1 Mesh\n  make box 1 1 1\ninclude \"wrong.part\"\n",
         "wrong.part:3: make fill: a size is a whole number from 1 to 1024"},
        {"include \"wrong.part\"\nobject 1 Mesh\n  make box 1 1\n", "room.scene:3: make box: takes 3 words"},
        {"include \"a.part\"\n", "c.part:2: an include cycle: a.part -> b.part -> c.part -> a.part"},
        {"include \"b.part\"\n", "a.part:1: an include cycle: b.part -> c.part -> a.part -> b.part"},
        {"include \"self.part\"\n", "self.part:1: an include cycle: self.part -> self.part"},
        {"include \"a.part\"\nobject 3 Mesh\n", "c.part:1: local id 3 is used twice"},
        {"\ninclude \"missing.part\"\n",
         "room.scene:2: cannot read '" + AppendPathName(m_Folder, "missing.part") + "'"},
    };
    for (const auto& c : cases)
    {
        // A new builder for each case: ids 1, 2 and 3 come up in several of them and would clash
        // in a shared one.
        SceneBuilder builder;
        std::string error;
        EXPECT_FALSE(Build(builder, c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}
} // namespace
