/*
 * Tests packing several textures into one atlas and the tree of rectangles used for placing them.
 * Pack hands the inputs to PackTextureAtlas, which returns normalised rects in input order and
 * sets the size and format of the atlas. The cases cover size limits, nulls and repeats,
 * block-compressed copies, shrinking until the inputs fit, upload and inputs without readable
 * pixels. The AtlasNode test works on the tree directly, where each insertion depends on the space
 * left by the ones before it.
 */
#include "Runtime/CameraRendering/Atlas/TextureAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/CameraRendering/Atlas/AtlasNode.h"
#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/CameraRendering/TextureObjectFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class TextureAtlasTest : public TextureObjectTest
{
  protected:
    // An RGBA32 texture of one colour.
    Texture2D* Solid(int width, int height, uint8_t red, bool mipmap = false)
    {
        Texture2D* texture = MakeTexture(width, height, kTexFormatRGBA32, mipmap);
        uint8_t* data = texture->GetRawImageData();
        for (int i = 0; i < texture->GetCompleteImageSize() / 4; ++i)
        {
            data[4 * i] = red;
            data[4 * i + 1] = 0;
            data[4 * i + 2] = 0;
            data[4 * i + 3] = 255;
        }
        return texture;
    }
    // A block-compressed texture whose every byte holds `fill`.
    Texture2D* Blocks(int width, int height, TextureFormat format, uint8_t fill, bool mipmap = false)
    {
        Texture2D* texture = MakeTexture(width, height, format, mipmap);
        std::memset(texture->GetRawImageData(), fill, size_t(texture->GetCompleteImageSize()));
        return texture;
    }

    bool Pack(Texture2D* atlas, std::vector<Texture2D*> textures, std::vector<Rectf>& rects, int maximum = 2048,
              int padding = 0, bool apply = false)
    {
        // Filling the rects with -1 lets a test tell an entry that was never written from one that
        // was set to zero.
        rects.assign(textures.size(), Rectf(-1, -1, -1, -1));
        return PackTextureAtlas(atlas, maximum, int(textures.size()), textures.data(), rects.data(), padding, apply,
                                false);
    }
};

void ExpectRect(const Rectf& actual, const Rectf& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}
} // namespace

TEST_F(TextureAtlasTest, AtlasSizeAndRectangles)
{
    struct Case
    {
        const char* name;
        std::vector<int> sizes; // width, height pairs
        int maximum, padding;
        int atlasWidth, atlasHeight;
        Rectf first;
    };
    // With padding 2 a 256 texture no longer fits a side of 256, so the atlas doubles to 512 and
    // the texture covers half of each side. The 4096 x 4 texture is halved twice to a width of
    // 1024 while its height stays 4, hence the rect height of 4 / 1024.
    const Case cases[] = {
        {"one 256", {256, 256}, 2048, 0, 256, 256, Rectf(0, 0, 1, 1)},
        {"padding grows the atlas", {256, 256}, 2048, 2, 512, 512, Rectf(0, 0, 0.5f, 0.5f)},
        {"maximum below 8 counts as 8", {8, 8}, 4, 0, 8, 8, Rectf(0, 0, 1, 1)},
        {"wide texture halved to the maximum", {4096, 4}, 1024, 0, 1024, 1024, Rectf(0, 0, 1, 4 / 1024.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new atlas for each case keeps the size and format of the previous one from hiding a
        // failure.
        Texture2D* atlas = Make<Texture2D>();
        std::vector<Texture2D*> textures;
        for (size_t i = 0; i < c.sizes.size(); i += 2)
            textures.push_back(Solid(c.sizes[i], c.sizes[i + 1], 200));
        std::vector<Rectf> rects;
        ASSERT_TRUE(Pack(atlas, textures, rects, c.maximum, c.padding));
        EXPECT_EQ(atlas->GetDataWidth(), c.atlasWidth);
        EXPECT_EQ(atlas->GetDataHeight(), c.atlasHeight);
        EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
        ExpectRect(rects[0], c.first);
    }
}

TEST_F(TextureAtlasTest, TwoTexturesSideBySideWithTheirPixels)
{
    Texture2D* atlas = Make<Texture2D>();
    Texture2D* red = Solid(256, 256, 255);
    Texture2D* dark = Solid(256, 256, 51);
    std::vector<Rectf> rects;
    ASSERT_TRUE(Pack(atlas, {red, dark}, rects));
    ASSERT_EQ(atlas->GetDataWidth(), 512);
    ASSERT_EQ(atlas->GetDataHeight(), 256);
    // Equal areas keep no defined order: one lands at 0, the other at 0.5.
    const Rectf& left = rects[0].x == 0 ? rects[0] : rects[1];
    const Rectf& right = rects[0].x == 0 ? rects[1] : rects[0];
    ExpectRect(left, Rectf(0, 0, 0.5f, 1));
    ExpectRect(right, Rectf(0.5f, 0, 0.5f, 1));
    // The red values 255 and 51 read back as 1.0 and 51 / 255 = 0.2. The halves meet at x = 256,
    // so pixel 10 samples the left texture and pixel 300 the right one, whichever order the packer
    // chose.
    const float leftRed = rects[0].x == 0 ? 1.0f : 0.2f, rightRed = rects[0].x == 0 ? 0.2f : 1.0f;
    EXPECT_NEAR(atlas->GetPixel(0, 10, 10).r, leftRed, 1e-3f);
    EXPECT_NEAR(atlas->GetPixel(0, 300, 200).r, rightRed, 1e-3f);
    EXPECT_NEAR(atlas->GetPixel(0, 300, 200).a, 1, 1e-3f);
}

TEST_F(TextureAtlasTest, NullsAndRepeats)
{
    Texture2D* atlas = Make<Texture2D>();
    Texture2D* a = Solid(64, 64, 10);
    Texture2D* b = Solid(32, 32, 20);
    std::vector<Rectf> rects;
    ASSERT_TRUE(Pack(atlas, {a, nullptr, a, b}, rects));
    // A null input still has its slot in the output, set to zero, so the later rects keep their
    // input index.
    ExpectRect(rects[1], Rectf(0, 0, 0, 0));
    ExpectRect(rects[2], rects[0]);
    EXPECT_GT(rects[3].width, 0);
    // 64*64 + 32*32 = 5120 pixels: the repeat is not packed twice.
    EXPECT_EQ(atlas->GetDataWidth() * atlas->GetDataHeight(), 128 * 64);

    // Only nulls: success, and the atlas is left as it was.
    m_Device.ClearCalls();
    ASSERT_TRUE(Pack(atlas, {nullptr, nullptr}, rects));
    EXPECT_EQ(atlas->GetDataWidth(), 128);
    ExpectRect(rects[0], Rectf(0, 0, 0, 0));
}

TEST_F(TextureAtlasTest, BlockCompressedInputsAreCopiedByBlocks)
{
    Texture2D* atlas = Make<Texture2D>();
    Texture2D* dxt1 = Blocks(8, 8, kTexFormatDXT1, 0x11);
    Texture2D* dxt5 = Blocks(8, 8, kTexFormatDXT5, 0x55);
    std::vector<Rectf> rects;
    ASSERT_TRUE(Pack(atlas, {dxt1, dxt5}, rects));
    // One DXT5 input is enough to make the atlas DXT5, as DXT1 blocks can be widened without being
    // decoded.
    ASSERT_EQ(atlas->GetTextureFormat(), kTexFormatDXT5);
    ASSERT_EQ(atlas->GetDataWidth(), 16);
    ASSERT_EQ(atlas->GetDataHeight(), 8);
    // Blocks of the 16 x 8 atlas: 4 a row, 16 bytes each.
    auto block = [&](int bx, int by) { return atlas->GetRawImageData() + (by * 4 + bx) * 16; };
    // The atlas is 4 blocks wide and the rects start at 0 or 0.5, so the first block column is 0
    // or 2.
    const int dxt1Column = int(rects[0].x * 4), dxt5Column = int(rects[1].x * 4);
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 2; ++bx)
        {
            const uint8_t* opaque = block(dxt1Column + bx, by);
            // A DXT5 block is 8 bytes of alpha followed by 8 bytes of colour. The DXT1 block moves
            // unchanged into the second half, and the alpha half is all 0xFF: both endpoints are
            // 255 and every index is 7, which decodes to 255 in that mode.
            EXPECT_TRUE(std::all_of(opaque, opaque + 8, [](uint8_t v) { return v == 0xFF; }));
            EXPECT_TRUE(std::all_of(opaque + 8, opaque + 16, [](uint8_t v) { return v == 0x11; }));
            const uint8_t* copied = block(dxt5Column + bx, by);
            EXPECT_TRUE(std::all_of(copied, copied + 16, [](uint8_t v) { return v == 0x55; }));
        }

    // Two DXT1 inputs stay DXT1; mip levels on one only, or a resize, make the atlas uncompressed.
    ASSERT_TRUE(Pack(atlas, {Blocks(8, 8, kTexFormatDXT1, 1), Blocks(8, 8, kTexFormatDXT1, 2)}, rects));
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatDXT1);
    ASSERT_TRUE(Pack(atlas, {Blocks(8, 8, kTexFormatDXT1, 1, true), Blocks(8, 8, kTexFormatDXT1, 2)}, rects));
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_TRUE(atlas->HasMipMap());
    // Fitting a width of 4096 into 1024 needs resampled pixels, which copying whole blocks cannot
    // give.
    ASSERT_TRUE(Pack(atlas, {Blocks(4096, 4, kTexFormatDXT1, 0)}, rects, 1024));
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
}

TEST_F(TextureAtlasTest, FailsAfterAHundredShrinkRoundsAndKeepsTheAtlas)
{
    // The atlas starts with a size and format that a successful pack would replace, so the checks
    // below can show that failure leaves both alone.
    Texture2D* atlas = Solid(16, 16, 1);
    // Five 4 x 4 textures never fit an 8 x 8 atlas: sides of 4 do not shrink.
    std::vector<Texture2D*> textures;
    // Five of them need 5 * 16 = 80 pixels and an 8 x 8 atlas has 64.
    for (int i = 0; i < 5; ++i)
        textures.push_back(Solid(4, 4, uint8_t(i)));
    textures.push_back(nullptr);
    std::vector<Rectf> rects;
    EXPECT_FALSE(Pack(atlas, textures, rects, 8));
    EXPECT_EQ(atlas->GetDataWidth(), 16);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatRGBA32);
    // After a failure the rects of real textures keep the -1 written by Pack, while the null entry
    // has already been zeroed.
    ExpectRect(rects[0], Rectf(-1, -1, -1, -1));
    ExpectRect(rects[5], Rectf(0, 0, 0, 0));

    // One side of 4 keeps the other from shrinking too: three 4 x 6 never fit, though 3 x 4 would.
    std::vector<Texture2D*> narrow;
    for (int i = 0; i < 3; ++i)
        narrow.push_back(Solid(4, 6, uint8_t(i)));
    EXPECT_FALSE(Pack(atlas, narrow, rects, 8));

    // Larger sides shrink by 3/4 until they fit: four 8 x 8 in a maximum of 8 fit after 2 rounds.
    std::vector<Texture2D*> shrinking;
    // Each side goes from 8 to 6, and then from 6 to 4.5, cut to 4. Four 6 x 6 need 144 pixels and
    // still fail, but four 4 x 4 fill the 64 pixels exactly, so each rect is 4 / 8 wide.
    for (int i = 0; i < 4; ++i)
        shrinking.push_back(Solid(8, 8, uint8_t(i)));
    ASSERT_TRUE(Pack(atlas, shrinking, rects, 8));
    for (const Rectf& rect : rects)
        EXPECT_FLOAT_EQ(rect.width, 4 / 8.0f);
}

TEST_F(TextureAtlasTest, ApplyUploadsAndDXTTexturesWithoutDataAreReported)
{
    Texture2D* atlas = Make<Texture2D>();
    std::vector<Rectf> rects;
    ASSERT_TRUE(Pack(atlas, {Solid(16, 16, 3, true)}, rects, 2048, 0, true));
    // The recorded device calls are searched for an upload, because the pixels of the atlas alone
    // would not show that apply reached the device.
    bool uploaded = false;
    for (const std::string& call : m_Device.Calls())
        uploaded = uploaded || call.find("UploadTexture2D") != std::string::npos;
    EXPECT_TRUE(uploaded);

    // A texture whose pixels went with its upload is reported, keeps its rect and leaves zeros.
    Texture2D* uploadedOnly = Blocks(8, 8, kTexFormatDXT1, 9);
    uploadedOnly->SetName("Gone");
    // The readable flag has to be cleared before the upload, since that is what makes the upload
    // drop the pixels in memory. The assertion below confirms this state before the packing is
    // tested.
    uploadedOnly->SetIsReadable(false);
    uploadedOnly->UploadTexture(false);
    ASSERT_EQ(uploadedOnly->GetRawImageData(), nullptr);
    Texture2D* kept = Blocks(8, 8, kTexFormatDXT1, 7);
    LogCapture log;
    // A texture without data does not fail the pack: the call succeeds, logs the name and still
    // reserves the space.
    ASSERT_TRUE(Pack(atlas, {uploadedOnly, kept}, rects));
    EXPECT_TRUE(log.Contains("Could not read texture data for texture 'Gone'. Make sure that Read/Write access is "
                             "enabled in the texture importer advanced settings"));
    EXPECT_GE(rects[0].width, 0.5f);
    // The atlas holds 4 DXT1 blocks a row at 8 bytes each, so a rect at x = 0.5 starts at block 2,
    // byte 16.
    const int goneColumn = int(rects[0].x * 4);
    EXPECT_EQ(atlas->GetRawImageData()[goneColumn * 8], 0);
    EXPECT_EQ(atlas->GetRawImageData()[int(rects[1].x * 4) * 8], 7);
}

TEST(AtlasNode, SplitsAlongTheLongerSpareSideAndRefusesUsedLeaves)
{
    AtlasNode root(Rectf(0, 0, 64, 32));
    // The root has 32 spare pixels in width and none in height, so it is cut at x = 32. The next
    // insertion finds the left half taken and cuts the right half at y = 16.
    AtlasNode* a = AtlasNode::Insert(&root, 32, 32, 0, false);
    ASSERT_NE(a, nullptr);
    ExpectRect(a->GetRect(), Rectf(0, 0, 32, 32));
    AtlasNode* b = AtlasNode::Insert(&root, 32, 16, 0, false);
    ASSERT_NE(b, nullptr);
    ExpectRect(b->GetRect(), Rectf(32, 0, 32, 16));
    // The space left is 32 x 16. With the aligned flag a 30 x 16 request takes the whole leaf
    // instead of splitting off a strip 2 pixels wide, which is why not even a 1 x 1 fits
    // afterwards.
    AtlasNode* c = AtlasNode::Insert(&root, 30, 16, 0, true);
    ASSERT_NE(c, nullptr) << "within 4 pixels when aligned";
    EXPECT_EQ(AtlasNode::Insert(&root, 1, 1, 0, false), nullptr);
    // Reset removes the children, so a, b and c must not be used from here on. Inserting the full
    // 64 x 32 shows that the root itself is free again.
    AtlasNode::Reset(root);
    EXPECT_FALSE(root.HasChildren());
    EXPECT_NE(AtlasNode::Insert(&root, 64, 32, 0, false), nullptr);
}
