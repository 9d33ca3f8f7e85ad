// The font engine: rendering one glyph, synthetic styles, and the search for a face in the font's
// own data and the installed fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Fonts/FontEngine.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"
#include "Tests/Runtime/TexturesText/Fonts/FontTestFont.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct Raster
{
    std::vector<uint8_t> pixels;
    int width = 0, rows = 0, pitch = 0;
    GlyphRect vert;
    float advance = 0;
};

Raster Rasterize(Font& font, int code, int size = 0, int style = 0)
{
    Raster r;
    const uint8_t* pixels = nullptr;
    font.RasterizeGlyph(code, size, style, pixels, r.width, r.rows, r.pitch, r.vert, r.advance);
    if (pixels)
        r.pixels.assign(pixels, pixels + size_t(r.rows) * size_t(r.pitch));
    return r;
}

std::vector<std::string> g_FontFolders;
std::map<std::string, std::vector<SystemFontFaceFacts>> g_Table;

class FontEngine : public TextureTest
{
  protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        InitializeFontEngine(); // the fixture's registry runs no class start-up callbacks
        g_FontFolders.clear();
        g_Table.clear();
        TexturesTextServices services = GetTexturesTextServices();
        services.systemFontDirectories = [](std::vector<std::string>& folders) { folders = g_FontFolders; };
        services.lookUpSystemFontFile = [](const char* name, std::vector<SystemFontFaceFacts>& faces)
        {
            auto it = g_Table.find(name);
            if (it == g_Table.end())
                return false;
            faces = it->second;
            return true;
        };
        SetTexturesTextServices(services);
        char pattern[] = "/tmp/norvo-fonts-XXXXXX";
        m_Folder = mkdtemp(pattern);
    }
    void TearDown() override
    {
        for (const std::string& link : m_Links)
            unlink(link.c_str());
        rmdir(m_Folder.c_str());
        TextureTest::TearDown();
        CleanupFontEngine();
    }
    // An installed font file under another name in the test's font folder.
    void Install(const std::string& fileName, const std::string& as)
    {
        const std::string target = FindTestFontFile(fileName);
        ASSERT_FALSE(target.empty()) << fileName;
        const std::string link = m_Folder + "/" + as;
        ASSERT_EQ(0, symlink(target.c_str(), link.c_str()));
        m_Links.push_back(link);
    }
    static SystemFontFaceFacts Facts(int index, const char* family, const char* style, int styleFlags)
    {
        SystemFontFaceFacts facts;
        facts.faceIndex = index;
        facts.family = family;
        facts.style = style;
        facts.styleFlags = styleFlags;
        facts.faceFlags = 1; // scalable
        return facts;
    }
    std::string m_Folder;
    std::vector<std::string> m_Links;
};

TEST_F(FontEngine, AGlyphComesWithItsPlacementAndAdvance)
{
    Font* font = MakeDynamicTestFont("LiberationSans-Regular.ttf", 32);
    ASSERT_NE(nullptr, font);
    font->SetAscent(30);
    const Raster h = Rasterize(*font, 'H');
    ASSERT_FALSE(h.pixels.empty());
    EXPECT_GT(h.rows, 15);
    EXPECT_FLOAT_EQ(-float(h.rows), h.vert.height);
    EXPECT_FLOAT_EQ(float(h.width), h.vert.width);
    EXPECT_LT(h.vert.y, 0); // the top above the baseline, less the ascent
    EXPECT_GT(h.advance, float(h.width));
    EXPECT_TRUE(std::any_of(h.pixels.begin(), h.pixels.end(), [](uint8_t p) { return p > 0 && p < 255; }));

    const Raster space = Rasterize(*font, ' ');
    EXPECT_TRUE(space.pixels.empty());
    EXPECT_GT(space.advance, 0);

    const Raster big = Rasterize(*font, 'H', 64);
    EXPECT_GT(big.rows, h.rows + 15);

    // A 1-bit rendering is expanded to full coverage or none.
    font->SetFontRenderingMode(2);
    const Raster mono = Rasterize(*font, 'O');
    ASSERT_FALSE(mono.pixels.empty());
    int partial = 0; // the row padding past the width is not glyph coverage
    for (int y = 0; y < mono.rows; ++y)
        for (int x = 0; x < mono.width; ++x)
            partial += mono.pixels[size_t(y * mono.pitch + x)] % 255 != 0;
    EXPECT_EQ(0, partial);
    font->SetFontRenderingMode(7);
    LogCapture log;
    EXPECT_FALSE(Rasterize(*font, 'O').pixels.empty());
    EXPECT_TRUE(log.Contains("Unknown font rendering mode."));
}

TEST_F(FontEngine, MissingStylesAreMadeSyntheticallyAndStyledDataServesRegularToo)
{
    Font* regular = MakeDynamicTestFont("LiberationSans-Regular.ttf", 32);
    ASSERT_NE(nullptr, regular);
    const Raster plain = Rasterize(*regular, 'H');
    const Raster bold = Rasterize(*regular, 'H', 0, 1);
    EXPECT_GT(bold.width, plain.width + plain.width / 8); // stretched by 1.25
    EXPECT_EQ(plain.rows, bold.rows);
    const Raster italic = Rasterize(*regular, 'H', 0, 2);
    EXPECT_GT(italic.width, plain.width); // slanted

    Font* boldData = MakeDynamicTestFont("LiberationSans-Bold.ttf", 32);
    ASSERT_NE(nullptr, boldData);
    FontFaceMap& faces = boldData->GetFaceMap();
    ASSERT_EQ(1u, faces.count(FontFaceKey{"Liberation Sans", 1}));
    ASSERT_EQ(1u, faces.count(FontFaceKey{"Liberation Sans", 0}));
    const FontFaceKey regularKey{"Liberation Sans", 0};
    EXPECT_NE(nullptr, faces[regularKey]);
    // A real bold face is not emboldened again.
    EXPECT_EQ(Rasterize(*boldData, 'H').width, Rasterize(*boldData, 'H', 0, 1).width);
}

TEST_F(FontEngine, ANameWithBoldFindsTheFamilysInstalledBoldFace)
{
    Install("LiberationSans-Regular.ttf", "Sans.ttf");
    Install("LiberationSans-Bold.ttf", "SansBold.TTF");
    g_FontFolders = {m_Folder, m_Folder + "/missing"};
    EXPECT_EQ(2u, ListSystemFontFiles().size());
    Font* font = Make<Font>(); // no data of its own: only installed faces can serve it
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(32);
    font->SetFontNames({"Liberation Sans Bold"});
    const Raster bold = Rasterize(*font, 'H');
    ASSERT_FALSE(bold.pixels.empty());
    FontFaceMap& faces = font->GetFaceMap();
    ASSERT_EQ(1u, faces.count(FontFaceKey{"Liberation Sans", 1}));
    EXPECT_EQ(0u, faces.count(FontFaceKey{"Liberation Sans", 0})); // found without falling back to regular

    // Without an installed bold face the family's regular face is emboldened.
    Font* other = Make<Font>();
    other->SetConvertCase(Font::kDynamicFont);
    other->SetFontSize(32);
    other->SetFontNames({"Liberation Sans Italic"});
    unlink(m_Links.back().c_str());
    m_Links.pop_back();
    ForgetSystemFontMap();
    EXPECT_FALSE(Rasterize(*other, 'H').pixels.empty());
    EXPECT_EQ(1u, other->GetFaceMap().count(FontFaceKey{"Liberation Sans", 0}));

    // A character no face has gives no glyph and leaves the outputs alone.
    Raster none = Rasterize(*other, 0x4E00);
    EXPECT_TRUE(none.pixels.empty());
    EXPECT_EQ(0, none.width);
}

TEST_F(FontEngine, TheSystemTableDescribesFilesAndTheCanonicalStyleNameWins)
{
    Install("LiberationSans-Regular.ttf", "A.ttf");
    Install("LiberationSans-Regular.ttf", "B.ttf");
    Install("LiberationSans-Regular.ttf", "Family.ttc");
    g_FontFolders = {m_Folder};
    struct Order
    {
        const char* first;
        const char* second;
    } orders[] = {{"Bold", "Heavy"}, {"Heavy", "Bold"}};
    for (const Order& order : orders)
    {
        g_Table["A"] = {Facts(0, "Fam", order.first, 2)};
        g_Table["B"] = {Facts(0, "Fam", order.second, 2)};
        g_Table["Family"] = {Facts(0, "Four", "Regular", 0), Facts(1, "Four", "Bold", 2), Facts(2, "Four", "Italic", 1),
                             Facts(3, "Four", "Bold Italic", 3)};
        ForgetSystemFontMap();
        const SystemFontMap& map = GetSystemFontMap();
        const auto bold = map.find(FontFaceKey{"Fam", 1});
        ASSERT_NE(map.end(), bold);
        const std::string winner = std::string(order.first) == "Bold" ? "/A.ttf" : "/B.ttf";
        EXPECT_EQ(m_Folder + winner, bold->second.path) << order.first;
        for (int style = 0; style < 4; ++style)
        {
            const auto face = map.find(FontFaceKey{"Four", style});
            ASSERT_NE(map.end(), face) << style;
            EXPECT_EQ(style, face->second.faceIndex);
        }
        // The files the table describes are not probed: the real family is absent.
        EXPECT_EQ(0u, map.count(FontFaceKey{"Liberation Sans", 0}));
    }
    // Without the table a file is probed with FreeType.
    g_Table.clear();
    ForgetSystemFontMap();
    EXPECT_EQ(1u, GetSystemFontMap().count(FontFaceKey{"Liberation Sans", 0}));
}
// DejaVu names its regular face "Book": listed after its extra-light face, which has the same style bits and no
// Arabic, it still stands for the family, and the family's name draws Arabic.
TEST_F(FontEngine, ARegularFaceNamedBookWinsOverALighterFaceOfTheFamily)
{
    Install("DejaVuSans-ExtraLight.ttf", "A.ttf");
    Install("DejaVuSans.ttf", "B.ttf");
    g_FontFolders = {m_Folder};
    const SystemFontMap& map = GetSystemFontMap();
    const auto regular = map.find(FontFaceKey{"DejaVu Sans", 0});
    ASSERT_NE(map.end(), regular);
    EXPECT_EQ(m_Folder + "/B.ttf", regular->second.path);
    Font* font = Make<Font>();
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(32);
    font->SetFontNames({"DejaVu Sans"});
    EXPECT_FALSE(Rasterize(*font, 0x0633).pixels.empty()); // ARABIC LETTER SEEN
}
} // namespace
