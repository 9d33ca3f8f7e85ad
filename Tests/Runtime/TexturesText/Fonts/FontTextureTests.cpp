// A dynamic font's texture: where cells go, what a glyph records and uploads, and what happens when
// the texture is full.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Fonts/FontEngine.h"
#include "Runtime/TexturesText/Fonts/TextFormatChange.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/TexturesText/Fonts/FontTestFont.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class FontTexture : public TextureTest
{
  protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        InitializeFontEngine(); // the fixture's registry runs no class start-up callbacks
        GetGraphicsCaps().maxTextureSize = 4096;
    }
    void TearDown() override
    {
        TextureTest::TearDown();
        CleanupFontEngine();
    }
    Font* Sans(int fontSize)
    {
        Font* font = MakeDynamicTestFont("LiberationSans-Regular.ttf", fontSize);
        EXPECT_NE(nullptr, font);
        return font;
    }
    static bool Request(Font& font, const std::u16string& text, int size = 0, int style = 0)
    {
        return font.RequestCharactersInTexture(reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), size,
                                               style, nullptr, 0);
    }
    static const CharacterInfo* Find(Font& font, int code, int size = 0, int style = 0)
    {
        for (const CharacterInfo& info : font.GetCharacterRectsVector())
            if (int(info.index) == code && info.size == size && info.style == style)
                return &info;
        return nullptr;
    }
};

TEST_F(FontTexture, CellsTakeCornersInSumThenXOrderAndSpillIntoTheNextBlock)
{
    Font* font = Sans(16); // a reset makes the blocks 128 pixels wide: four in 256 x 256
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(128u, font->GetPackingBlockSize());
    font->ResetPacking();
    int x = -1, y = -1;
    const int expected[][2] = {{0, 0}, {0, 3}, {3, 0}};
    for (const auto& corner : expected)
    {
        ASSERT_TRUE(font->PlaceCell(3, 3, x, y));
        EXPECT_EQ(corner[0], x);
        EXPECT_EQ(corner[1], y);
    }
    for (unsigned block = 1; block < 4; ++block)
    {
        ASSERT_TRUE(font->PlaceCell(127, 127, x, y));
        EXPECT_EQ(block, font->GetPackingBlockNumber());
        EXPECT_EQ(0, x);
        EXPECT_EQ(0, y);
    }
    EXPECT_FALSE(font->PlaceCell(127, 127, x, y)); // no block left
}

TEST_F(FontTexture, AGlyphRecordsItsPlaceAndUploadsOnlyItsPixels)
{
    Font* font = Sans(16);
    ASSERT_NE(nullptr, font);
    font->SetCharacterPadding(2);
    m_Device.ClearCalls();
    ASSERT_TRUE(Request(*font, u"H-"));
    const CharacterInfo* h = Find(*font, 'H');
    const CharacterInfo* dash = Find(*font, '-');
    ASSERT_NE(nullptr, h);
    ASSERT_NE(nullptr, dash);

    // A tall glyph stays upright; its uv spans its pixels plus the padding, bottom edge first.
    EXPECT_FALSE(h->flipped);
    EXPECT_FLOAT_EQ(0, h->uv.x);
    EXPECT_LT(h->uv.height, 0);
    const int hWidth = int(h->vert.width) - 4, hRows = int(-h->vert.height) - 4;
    EXPECT_GT(hRows, 8);
    EXPECT_FLOAT_EQ(float(hWidth + 4) / 256, h->uv.width);
    EXPECT_FLOAT_EQ(float(hRows + 4) / 256, h->uv.y);
    EXPECT_GT(h->width, 0);

    // A wide glyph is stored turned: its texture area is as wide as the glyph is high.
    EXPECT_TRUE(dash->flipped);
    EXPECT_GT(dash->vert.width, -dash->vert.height);
    EXPECT_FLOAT_EQ(-dash->vert.height / 256, dash->uv.width);
    EXPECT_FLOAT_EQ(dash->vert.width / 256, -dash->uv.height);

    // Each glyph sends only its own rectangle, inside the padding.
    const std::vector<std::string> uploads = CallsContaining("UploadTextureSubData2D");
    ASSERT_EQ(2u, uploads.size());
    const std::string hUpload = ", 0, 2, 2, " + std::to_string(hWidth) + "x" + std::to_string(hRows) + ", 1, 0)";
    EXPECT_NE(std::string::npos, uploads[0].find(hUpload)) << uploads[0];
}

TEST_F(FontTexture, FormatChangesChooseStylesAndTheirTagsAreSkipped)
{
    Font* font = Sans(16);
    ASSERT_NE(nullptr, font);
    TextFormatChange changes[2];
    changes[0].position = 0;
    changes[0].length = 3;
    changes[0].attributes = TextFormatChange::kBold;
    changes[1].position = 4;
    changes[1].length = 4;
    changes[1].closing = true;
    const std::u16string text = u"<b>x</b>";
    ASSERT_TRUE(font->RequestCharactersInTexture(reinterpret_cast<const uint16_t*>(text.data()), 8, 0, 0, changes, 2));
    ASSERT_EQ(1u, font->GetCharacterRectsVector().size());
    EXPECT_NE(nullptr, Find(*font, 'x', 0, 1));

    // Control characters are never rendered; an unbalanced closing change keeps the base format.
    TextFormatStack stack(TextFormat{});
    TextFormatChange closing;
    closing.closing = true;
    stack.Apply(closing);
    EXPECT_EQ(1u, stack.entries.size());
    ASSERT_TRUE(Request(*font, u"\t\n"));
    EXPECT_EQ(1u, font->GetCharacterRectsVector().size());
}

// At size 240 one glyph fills a 256-pixel block, so the second glyph overflows the texture.
TEST_F(FontTexture, AFullTextureKeepsThisFramesGlyphsThenGrows)
{
    Font* font = Sans(32); // blocks of 256: the whole texture
    ASSERT_NE(nullptr, font);
    ASSERT_TRUE(Request(*font, u"H", 240));
    const CharacterInfo* h = Find(*font, 'H', 240);
    ASSERT_NE(nullptr, h);
    ASSERT_GT(h->uv.width * 256 * 2, 256);   // no room beside it...
    ASSERT_GT(-h->uv.height * 256 * 2, 256); // ...nor below it

    AdvanceFontFrameCounter();
    ASSERT_TRUE(Request(*font, u"O", 240)); // rebuilt at the same size with this frame's glyph only
    EXPECT_EQ(256u, font->GetTexWidth());
    EXPECT_EQ(256u, font->GetTexHeight());
    EXPECT_EQ(nullptr, Find(*font, 'H', 240));
    EXPECT_NE(nullptr, Find(*font, 'O', 240));

    AdvanceFontFrameCounter();
    ASSERT_TRUE(Request(*font, u"HO", 240)); // a rebuild is not enough: the height doubles
    EXPECT_EQ(256u, font->GetTexWidth());
    EXPECT_EQ(512u, font->GetTexHeight());
    EXPECT_TRUE(font->IsCharacterInTexture('H', 240, 0));
    EXPECT_TRUE(font->IsCharacterInTexture('O', 240, 0));
    EXPECT_EQ(512, font->GetTexture2D()->GetDataHeight());
}

TEST_F(FontTexture, GrowingPastTheDeviceLimitFailsAtTheLimit)
{
    GetGraphicsCaps().maxTextureSize = 2048;
    Font* font = Sans(16);
    ASSERT_NE(nullptr, font);
    font->SetTexSize(2048, 2048);
    font->GrowFontTexture(16);
    EXPECT_EQ(4096u, font->GetTexHeight());
    LogCapture log;
    EXPECT_FALSE(font->ResetFontTexture());
    EXPECT_TRUE(log.Contains("Failed to generate dynamic font texture, because all the needed characters do not fit "
                             "onto a single texture."));
    EXPECT_EQ(2048u, font->GetTexWidth());
    EXPECT_EQ(2048u, font->GetTexHeight());

    // Without a texture a request answers false and says nothing.
    font->SetTexture(PPtr<Texture>());
    LogCapture quiet;
    EXPECT_FALSE(Request(*font, u"A"));
    EXPECT_EQ(0u, quiet.Count());
}
} // namespace
