/*
 * Follows texture data from memory to the device by means of a recording device that captures each
 * upload. Apply or the loading queue starts the transfer; the size support set in the graphics
 * caps then decides whether the data goes up unchanged, scaled or padded to a power of two. A
 * texture that needs both variants owns two device IDs, and the tests check which image lands
 * under which ID and that both are deleted. The caps must be set before a texture is made, since
 * its device size is worked out at initialisation. The last test watches the queue's lock while
 * uploads run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TextureIntegrationQueue.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class Texture2DUpload : public TextureTest
{
};

TEST_F(Texture2DUpload, InitTextureChecksSizeAndFormat)
{
    Texture2D* texture = Make<Texture2D>();
    struct Case
    {
        int width, height, format;
        const char* message; // null: accepted
    } cases[] = {
        {10000, 1, kTexFormatAlpha8, nullptr},
        {10001, 1, kTexFormatAlpha8, "Texture has out of range width / height"},
        {-1, 1, kTexFormatAlpha8, "Texture has out of range width / height"},
        {4, 4, 37, "TextureFormat is invalid!"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        // The same texture is initialised again for each case. A null message stands for success,
        // and 10000 is the largest size still accepted.
        EXPECT_EQ(c.message == nullptr, texture->InitTexture(c.width, c.height, c.format, 0, 1, 0)) << c.width;
        if (c.message)
        {
            EXPECT_TRUE(log.Contains(c.message)) << log.All();
        }
    }
}

TEST_F(Texture2DUpload, PowerOfTwoDataGoesUpAsItIs)
{
    Texture2D* texture = MakePatternTexture(16, 8, true);
    texture->Apply(false, false);
    ASSERT_EQ(1u, m_Device.uploads.size());
    const CapturedUpload& upload = m_Device.uploads[0];
    EXPECT_EQ(texture->GetTextureID(), upload.texture);
    EXPECT_EQ(2, upload.dimension);
    EXPECT_EQ(16, upload.width);
    EXPECT_EQ(8, upload.height);
    EXPECT_EQ(5, upload.mipCount);
    EXPECT_EQ(kTexUploadNewTexture, upload.flags);
    // The device must receive the texture's own buffer; equal pointers prove it where equal bytes
    // would not.
    EXPECT_EQ(texture->GetRawImageData(), upload.source); // no copy
    ASSERT_EQ(static_cast<size_t>(texture->GetCompleteImageSize()), upload.bytes.size());
    EXPECT_EQ(0, std::memcmp(upload.bytes.data(), texture->GetRawImageData(), upload.bytes.size()));
    EXPECT_EQ(texture->GetTextureID(), texture->GetUnscaledTextureID());

    // The device is now updating an existing texture, so the new-texture flag must be gone.
    texture->Apply(false, false); // the device holds it now: a sub-image update
    EXPECT_EQ(0u, m_Device.uploads[1].flags);
}

TEST_F(Texture2DUpload, NonPowerOfTwoIsScaledUnderTheIdAndPaddedUnderTheUnscaledId)
{
    // Without support for other sizes, 100 x 60 is raised to the next powers of two, 128 x 64.
    GetGraphicsCaps().npot = kNPOTNone;
    Texture2D* texture = MakePatternTexture(100, 60);
    EXPECT_EQ(128, texture->GetGLWidth());
    EXPECT_EQ(64, texture->GetGLHeight());
    texture->Apply(false, false);
    ASSERT_EQ(2u, m_Device.uploads.size());
    const CapturedUpload& scaled = m_Device.uploads[0];
    const CapturedUpload& padded = m_Device.uploads[1];
    EXPECT_EQ(texture->GetTextureID(), scaled.texture);
    EXPECT_EQ(128, scaled.width);
    EXPECT_EQ(64, scaled.height);
    EXPECT_EQ(128 * 64 * 4u, scaled.bytes.size());
    // Scaled and padded images coexist on the device, so the padded one needs an ID of its own.
    EXPECT_NE(texture->GetTextureID(), padded.texture);
    EXPECT_EQ(padded.texture, texture->GetUnscaledTextureID());
    EXPECT_EQ(128, padded.width);

    // Finds a texel in RGBA32 data by row, using the width of the upload and not that of the
    // source texture.
    auto texel = [](const CapturedUpload& u, int x, int y) { return u.bytes.data() + (y * u.width + x) * 4; };
    // Padding keeps the texels where they are and repeats the last column and row.
    EXPECT_EQ(99, texel(padded, 99, 10)[0]);
    EXPECT_EQ(99, texel(padded, 127, 10)[0]);
    // Row 63 lies in the padding and repeats row 59, the last of the 60, while red still gives the
    // column.
    EXPECT_EQ(59, texel(padded, 5, 63)[1]);
    EXPECT_EQ(5, texel(padded, 5, 63)[0]);
    // Scaling stretches the picture over the whole device image.
    EXPECT_EQ(0, texel(scaled, 0, 0)[0]);
    // The right and bottom ends may be one step below 99 and 59, which leaves room for the filter.
    EXPECT_GE(texel(scaled, 127, 0)[0], 98);
    EXPECT_GE(texel(scaled, 0, 63)[1], 58);
    // Column 64 of 128 maps to 64 * 100 / 128 = 50 in the source.
    EXPECT_NEAR(texel(scaled, 64, 0)[0], 50, 1);
}

TEST_F(Texture2DUpload, PadOnlyUsageUploadsThePaddedImageUnderTheTextureId)
{
    GetGraphicsCaps().npot = kNPOTNone;
    Texture2D* texture = MakePatternTexture(100, 60);
    // Padding alone makes the scaled variant unnecessary, so there is one upload and one device
    // ID.
    texture->SetLightmapFormat(kTexUsagePadOnly);
    texture->Apply(false, false);
    ASSERT_EQ(1u, m_Device.uploads.size());
    const CapturedUpload& upload = m_Device.uploads[0];
    EXPECT_EQ(texture->GetTextureID(), upload.texture);
    EXPECT_EQ(128, upload.width);
    EXPECT_EQ(kTexUsagePadOnly, upload.usageMode);
    // Column 120 is past the 100 source columns, so it repeats column 99.
    EXPECT_EQ(99, upload.bytes[(10 * 128 + 120) * 4]);
    // Texel size follows the padded 128 x 64 image; 1/100 would step too far across it.
    EXPECT_FLOAT_EQ(1.0f / 128, texture->GetTexelSizeX());
    EXPECT_FLOAT_EQ(1.0f / 64, texture->GetTexelSizeY());
    EXPECT_EQ(texture->GetTextureID(), texture->GetUnscaledTextureID());
}

TEST_F(Texture2DUpload, DestroyingDeletesEachDeviceIdOnce)
{
    GetGraphicsCaps().npot = kNPOTNone;
    Texture2D* texture = MakePatternTexture(100, 60);
    texture->Apply(false, false);
    // Both IDs are turned into text before the texture is destroyed, as it cannot be asked
    // afterwards.
    const std::string id = std::to_string(texture->GetTextureID());
    const std::string unscaled = std::to_string(texture->GetUnscaledTextureID());
    m_Device.ClearCalls();
    DestroySingleObject(texture);
    // Comparing the full list checks the order, unscaled ID first, and that neither is deleted
    // twice.
    const std::vector<std::string> expected = {"DeleteTexture(" + unscaled + ")", "DeleteTexture(" + id + ")"};
    EXPECT_EQ(expected, CallsContaining("DeleteTexture"));
}

TEST_F(Texture2DUpload, RestrictedSupportClampsWithoutMipsAndRoundsUpWithMips)
{
    // OpenGL ES 2.0 samples such sizes only with clamping and without mip levels. The plain
    // texture therefore keeps 100 x 60 and is switched to clamp, while the mipmapped one grows to
    // 128 x 64 and may keep repeat.
    GetGraphicsCaps().npot = kNPOTRestricted;
    Texture2D* plain = MakePatternTexture(100, 60);
    EXPECT_EQ(kTexWrapClamp, plain->GetWrapMode());
    EXPECT_EQ(100, plain->GetGLWidth());
    Texture2D* mipmapped = MakePatternTexture(100, 60, true);
    EXPECT_EQ(kTexWrapRepeat, mipmapped->GetWrapMode());
    EXPECT_EQ(128, mipmapped->GetGLWidth());
    EXPECT_EQ(64, mipmapped->GetGLHeight());
}

TEST_F(Texture2DUpload, ApplyMakingItUnreadableFreesTheDataForGood)
{
    Texture2D* texture = MakePatternTexture(8, 8);
    // The second argument gives up the pixels after this upload.
    texture->Apply(true, true);
    EXPECT_EQ(nullptr, texture->GetRawImageData());
    EXPECT_EQ(0, texture->GetCompleteImageSize());
    m_Device.ClearCalls();
    // The image could not be rebuilt once its device copy was gone, so the unload must not delete
    // it and the following upload must send nothing.
    texture->UnloadFromGfxDevice(false);
    texture->UploadToGfxDevice();
    EXPECT_TRUE(CallsContaining("Texture").empty());
}

TEST_F(Texture2DUpload, CompressedDataIsDecodedForScaling)
{
    GetGraphicsCaps().npot = kNPOTNone;
    Texture2D* texture = Make<Texture2D>();
    // DXT1 packs 4 x 4 texels into 8 bytes, so 12 x 4 is three blocks. Only the width has to grow,
    // from 12 to 16.
    ASSERT_TRUE(texture->InitTexture(12, 4, kTexFormatDXT1, 0, 1, 0));
    // Every block: colour 0 pure red, colour 1 black, all indices 0.
    for (int block = 0; block < 3; ++block)
    {
        uint8_t* b = texture->GetRawImageData() + block * 8;
        // 0x00, 0xF8 is 0xF800 in little-endian order: RGB565 with all five red bits set.
        const uint8_t red[8] = {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0};
        std::memcpy(b, red, 8);
    }
    texture->Apply(false, false);
    ASSERT_EQ(2u, m_Device.uploads.size());
    // Blocks cannot be resampled directly, so the scaled image goes up decoded as RGBA32, while
    // the padded one keeps DXT1.
    EXPECT_EQ(kTexFormatRGBA32, m_Device.uploads[0].format);
    EXPECT_EQ(16, m_Device.uploads[0].width);
    // Texel (15, 2), in a column that exists only after scaling, must be red with no green.
    EXPECT_EQ(255, m_Device.uploads[0].bytes[(2 * 16 + 15) * 4]);
    EXPECT_EQ(0, m_Device.uploads[0].bytes[(2 * 16 + 15) * 4 + 1]);
    EXPECT_EQ(kTexFormatDXT1, m_Device.uploads[1].format);
}

TEST_F(Texture2DUpload, UndecodableCompressedDataGoesUpClearedNotUninitialised)
{
    GetGraphicsCaps().npot = kNPOTNone;
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(12, 4, kTexFormatATC_RGB4, 0, 1, 0));
    texture->Apply(false, false);
    ASSERT_FALSE(m_Device.uploads.empty());
    // With no decoder the scaled buffer has no picture to hold, so each byte must be 0 and not
    // leftover memory.
    for (uint8_t byte : m_Device.uploads[0].bytes)
        ASSERT_EQ(0, byte);
}

// The loading thread stays blocked while more than 512 KiB of queued texture data goes up.
TEST_F(Texture2DUpload, IntegrationHoldsTheQueueOnlyAboveTheThreshold)
{
    // 300,000 bytes, then 224,288 (sum 524,288) or 224,289 bytes.
    struct Case
    {
        // Alpha8 takes one byte per texel, so width times height is the byte count: 7009 * 32 =
        // 224,288 and 923 * 243 = 224,289. The two cases lie one byte apart around the 512 KiB
        // limit.
        int width, height;
        bool locked;
    } cases[] = {{7009, 32, false}, {923, 243, true}};
    for (const Case& c : cases)
    {
        Texture2D* first = Make<Texture2D>();
        Texture2D* second = Make<Texture2D>();
        ASSERT_TRUE(first->InitTexture(3000, 100, kTexFormatAlpha8, 0, 1, 0));
        ASSERT_TRUE(second->InitTexture(c.width, c.height, kTexFormatAlpha8, 0, 1, 0));
        // Waking this way puts the textures in the queue; their upload waits for
        // IntegrateLoadedTextures.
        first->AwakeFromLoadThreaded();
        second->AwakeFromLoadThreaded();
        std::vector<bool> lockedDuringUpload;
        m_Device.onUpload = [&]
        {
            std::atomic<bool> locked{false};
            // The question is asked from a second thread because the uploading thread may hold the
            // mutex itself. The join makes sure the answer has arrived before it is stored.
            std::thread probe([&] { locked = TextureIntegrationQueue::Get().GetMutex().IsLocked(); });
            probe.join();
            lockedDuringUpload.push_back(locked);
        };
        m_Device.uploads.clear();
        Texture2D::IntegrateLoadedTextures();
        // The callback refers to locals of this loop pass, so it must not outlive them.
        m_Device.onUpload = nullptr;
        ASSERT_EQ(2u, m_Device.uploads.size());
        // Both uploads must see the same state: the lock is held across the whole batch or not at
        // all.
        EXPECT_EQ(std::vector<bool>(2, c.locked), lockedDuringUpload) << c.width;
    }
}
} // namespace
