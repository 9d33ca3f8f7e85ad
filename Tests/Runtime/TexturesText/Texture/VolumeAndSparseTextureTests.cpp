/*
 * Tests volume textures and tile-based sparse textures through the shared capturing device. The
 * volume tests follow data from InitTexture through pixel writes and Apply to one upload, and also
 * through serialization and back. The sparse tests create a texture, send tiles, and compare the
 * text lines the device kept. Capabilities decide what is accepted, so they are set before the
 * object is initialized or created. Refusals are checked by their log message together with the
 * state or calls they leave behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/TexturesText/Texture/SparseTexture.h"
#include "Runtime/TexturesText/Texture/Texture3D.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class VolumeTexture : public TextureTest
{
};

TEST_F(VolumeTexture, InitTextureSizesTheWholeMipChainAndRefusesBadParameters)
{
    Texture3D* volume = Make<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(16, 16, 16, kTexFormatARGB32, true));
    // Levels of 16, 8, 4, 2 and 1 per side hold 4096 + 512 + 64 + 8 + 1 = 4681 texels, and at four
    // bytes each that is 18724.
    EXPECT_EQ(18724u, volume->GetDataSize());
    EXPECT_EQ(5, volume->CountMipmaps());
    struct Case
    {
        int width, depth, format;
        const char* message;
    } cases[] = {
        {16, 16, kTexFormatDXT1, "Invalid texture format for Texture3D"},
        {16, 2048, kTexFormatARGB32, "Texture3D has out of range width / height / depth"},
        {24, 16, kTexFormatARGB32, "Texture3D has non-power of two size"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(volume->InitTexture(c.width, 16, c.depth, c.format, false));
        EXPECT_TRUE(log.Contains(c.message)) << log.All();
    }
    EXPECT_EQ(18724u, volume->GetDataSize()); // refusals keep the texture
}

TEST_F(VolumeTexture, LevelsReadAsSlicesAndUploadWhole)
{
    Texture3D* volume = Make<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(4, 4, 4, kTexFormatRGBA32, true));
    // Level 0 needs 4 * 4 * 4 = 64 colours and level 1 needs 2 * 2 * 2 = 8. Apply(true) builds
    // level 1 from level 0, so index 7, its last texel, must hold the same green.
    std::vector<ColorRGBAf> level0(64, ColorRGBAf(1, 0.5f, 0, 1));
    volume->SetPixels(64, level0.data(), 0);
    volume->Apply(true);
    std::vector<ColorRGBAf> level1(8);
    ASSERT_TRUE(volume->GetPixels(level1.data(), 1));
    // Half cannot be stored exactly in eight bits, so the comparison allows one step of 1/255.
    EXPECT_NEAR(0.5f, level1[7].g, 1.0f / 255);
    ASSERT_EQ(1u, m_Device.uploads.size());
    EXPECT_EQ(3, m_Device.uploads[0].dimension);
    EXPECT_EQ(4, m_Device.uploads[0].depth);
    EXPECT_EQ(3, m_Device.uploads[0].mipCount);
    // The whole chain travels in a single upload: (64 + 8 + 1) * 4 = 292 bytes.
    EXPECT_EQ(volume->GetDataSize(), m_Device.uploads[0].bytes.size());

    LogCapture log;
    // Three levels are numbered 0 to 2, so 3 is the first invalid one.
    EXPECT_FALSE(volume->GetPixels(level1.data(), 3));
    EXPECT_TRUE(log.Contains("Invalid mip level"));
}

TEST_F(VolumeTexture, NoVolumeSupportLeavesItUnuploadedSilently)
{
    GetGraphicsCaps().has3DTexture = 0;
    Texture3D* volume = Make<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, kTexFormatAlpha8, false));
    LogCapture log;
    // Missing hardware support is not treated as an error: the data was accepted above, Apply does
    // nothing visible, and the log stays empty.
    volume->Apply(false);
    EXPECT_FALSE(volume->IsUploaded());
    EXPECT_EQ(0u, log.Count());
}

TEST_F(VolumeTexture, SerializedDataShorterThanTheSizesNeedIsRefused)
{
    Texture3D* volume = Make<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(4, 4, 4, kTexFormatAlpha8, false));
    std::memset(volume->GetRawData(), 7, 64);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*volume, bytes, 0);
    Texture3D* copy = Make<Texture3D>();
    // An untouched round trip comes first, which shows that the stream is sound before one field
    // of it is altered.
    ReadObjectFromVector(*copy, bytes, 0);
    ASSERT_EQ(64u, copy->GetDataSize());
    EXPECT_EQ(7, copy->GetRawData()[63]);

    // Depth 4 → 8 (offset 12: after the empty name, width and height) needs 128 bytes.
    int32_t depth = 8;
    std::memcpy(bytes.data() + 12, &depth, 4);
    Texture3D* shortData = Make<Texture3D>();
    LogCapture log;
    ReadObjectFromVector(*shortData, bytes, 0);
    // The stream still carries 64 bytes for a volume that now claims 4 * 4 * 8 texels. After
    // reading and awakening, the object must hold no data at all, not a buffer that is too short
    // for its sizes.
    shortData->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(log.Contains("less image data")) << log.All();
    EXPECT_EQ(nullptr, shortData->GetRawData());
}

class SparseTextureTest : public TextureTest
{
  protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        GetGraphicsCaps().hasSparseTextures = 1;
        GetGraphicsCaps().supportsTextureFormat[kTexFormatRGBA32] = 1;
        GetGraphicsCaps().supportsTextureFormat[kTexFormatRGB24] = 1;
        // One supported and one unsupported format are fixed here, so the tests can reach both
        // outcomes. The 128 by 128 tile below is what the device reports back on creation.
        GetGraphicsCaps().supportsTextureFormat[kTexFormatARGB4444] = 0;
        m_Device.sparseTileSize.tileWidth = 128;
        m_Device.sparseTileSize.tileHeight = 128;
    }
};

TEST_F(SparseTextureTest, CreateChecksParametersAndClampsTheMipCount)
{
    SparseTexture* sparse = Make<SparseTexture>();
    LogCapture log;
    EXPECT_FALSE(sparse->Create(16385, 16, kTexFormatRGBA32, 1, true));
    EXPECT_TRUE(log.Contains("SparseTexture has out of range width / height"));
    EXPECT_FALSE(sparse->Create(16, 16, kTexFormatARGB4444, 1, true));
    EXPECT_TRUE(log.Contains("SparseTexture format is not supported on this platform"));
    ASSERT_TRUE(sparse->Create(256, 256, kTexFormatRGBA32, 20, true));
    // A 256 by 256 texture has nine levels down to 1 by 1, so the requested 20 is cut to 9.
    EXPECT_EQ(9, sparse->CountMipmaps());
    EXPECT_EQ(128, sparse->GetTileWidth());
    EXPECT_EQ(0, sparse->GetStoredColorSpace());
}

TEST_F(SparseTextureTest, TileIndicesFollowLevelZeroOnEveryLevel)
{
    SparseTexture* sparse = Make<SparseTexture>();
    // A width of 300 needs three columns of 128, so X indices 0 to 2 are valid. Level 2 is only 75
    // wide and would fit in one tile, yet index 2 is still accepted there because the check uses
    // the level 0 layout.
    ASSERT_TRUE(sparse->Create(300, 256, kTexFormatRGBA32, -1, true));
    const std::vector<uint8_t> bytes(128 * 128 * 4);
    for (int level : {0, 2})
    {
        m_Device.sparseCalls.clear();
        LogCapture log;
        sparse->UpdateTileRaw(2, 0, level, bytes.data(), static_cast<int>(bytes.size()));
        sparse->UpdateTileRaw(3, 0, level, bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_EQ(1u, m_Device.sparseCalls.size()) << level;
        EXPECT_TRUE(log.Contains("Invalid tile X index for sparse texture tile upload"));
    }
}

TEST_F(SparseTextureTest, TilesNeedEnoughDataAndConvertColours)
{
    SparseTexture* sparse = Make<SparseTexture>();
    ASSERT_TRUE(sparse->Create(256, 256, kTexFormatRGB24, -1, true));
    const std::string id = std::to_string(sparse->GetTextureID());
    m_Device.sparseCalls.clear();
    const ColorRGBA32 one(10, 20, 30, 40);
    sparse->UpdateTile(0, 0, 8, &one, 1); // the 1 × 1 level needs one colour
    // Null data is allowed and reaches the device with size 0. Its pitch is still that of a full
    // tile row, 128 * 3 = 384.
    sparse->UpdateTile(0, 0, 0, nullptr, 0);
    {
        LogCapture log;
        // Level 7 is 2 by 2 and needs four colours, so one is refused. The expected list below
        // holds no line for it, which proves the refusal happens before the device is called.
        sparse->UpdateTile(0, 0, 7, &one, 1);
        EXPECT_TRUE(log.Contains("Not enough data passed for sparse texture tile upload"));
    }
    // The four-byte colour arrives as three bytes because the texture is RGB24 and alpha is
    // dropped.
    const std::vector<std::string> expected = {"UploadSparseTextureTile(" + id + ", 0, 0, 8, data, 3, 3)",
                                               "UploadSparseTextureTile(" + id + ", 0, 0, 0, none, 0, 384)"};
    EXPECT_EQ(expected, m_Device.sparseCalls);

    SparseTexture* uncreated = Make<SparseTexture>();
    LogCapture log;
    uncreated->UpdateTile(0, 0, 0, &one, 1);
    EXPECT_TRUE(log.Contains("Uploading sparse texture tile before the texture is initialized!"));
}
} // namespace
