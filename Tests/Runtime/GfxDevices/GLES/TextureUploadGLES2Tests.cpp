#include "Runtime/GfxDevices/GLES/TextureUploadGLES2.h"

#include <vector>

#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GLES/TextureFormatsGLES2.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Tests/Runtime/GfxDevices/GLES/GLCallCounter.h"
#include "Tests/Runtime/GfxDevices/GLES/GLES20DeviceTest.h"

namespace
{
struct ChoiceCase
{
    int format;
    bool supported;
    int uploaded;
    bool compressed, decompress;
    const char* warning; // null: none
};

const ChoiceCase kChoices[] = {
    {kTexFormatRGBA32, true, kTexFormatRGBA32, false, false, nullptr},
    {kTexFormatARGB32, true, kTexFormatRGBA32, false, false, nullptr}, // no GL form at all
    {kTexFormatBGR24, true, kTexFormatRGB24, false, false, nullptr},
    {kTexFormatLuminanceAlpha16, true, kTexFormatAlpha8, false, false, nullptr},
    {kTexFormatRGB565, false, kTexFormatRGBA32, false, false, nullptr},
    {kTexFormatDXT1, true, kTexFormatDXT1, true, false, nullptr},
    {kTexFormatDXT5, false, kTexFormatRGBA32, false, true, "DXT texture format is not supported"},
    {kTexFormatPVRTC_RGBA4, false, kTexFormatRGBA32, false, true, "PVRTC texture format is not supported"},
    {kTexFormatETC1_RGB4, false, kTexFormatRGBA32, false, true, "ETC texture format is not supported"},
    {kTexFormatATC_RGB4, false, kTexFormatRGBA32, false, true, "ATC texture format is not supported"},
    {kTexFormatETC2_RGB, true, kTexFormatRGBA32, false, true, nullptr}, // no GLES 2 row: always decoded
};

uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

// A 4×4 RGBA32 chain of 3 levels, each level one colour: red, green, blue.
std::vector<uint8_t> ThreeLevelChain()
{
    std::vector<uint8_t> data;
    const uint8_t colours[3][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    const int texels[3] = {16, 4, 1};
    for (int level = 0; level < 3; ++level)
        for (int i = 0; i < texels[level]; ++i)
            data.insert(data.end(), colours[level], colours[level] + 4);
    return data;
}

class GLES2TextureUpload : public GLES20Device
{
  protected:
    GLuint Name(TextureID id) const { return GLuint(GetGLTextureNameMap().Find(id)); }
};
} // namespace

TEST_F(GLES2TextureUpload, EachFormatUploadsItselfOrFallsBackWithItsWarning)
{
    for (const ChoiceCase& c : kChoices)
    {
        GetGraphicsCaps().supportsTextureFormat[c.format] = c.supported;
        LogCapture log;
        const GLESUploadFormat choice = ChooseGLESUploadFormat(c.format);
        EXPECT_EQ(c.uploaded, choice.format) << c.format;
        EXPECT_EQ(c.compressed, choice.compressed) << c.format;
        EXPECT_EQ(c.decompress, choice.decompress) << c.format;
        EXPECT_EQ(c.warning ? 1u : 0u, log.Count()) << c.format << ": " << log.All();
        if (c.warning)
        {
            EXPECT_TRUE(log.Contains(c.warning)) << log.All();
        }
    }
}

TEST_F(GLES2TextureUpload, CompressedLevelSizesFollowEachFamilysBlocks)
{
    const struct
    {
        int format, width, height, size;
    } cases[] = {{kTexFormatPVRTC_RGB2, 2, 2, 32}, {kTexFormatPVRTC_RGBA4, 16, 16, 128},
                 {kTexFormatDXT1, 8, 8, 32},       {kTexFormatDXT5, 2, 2, 16},
                 {kTexFormatETC1_RGB4, 5, 4, 16},  {kTexFormatATC_RGBA8, 4, 4, 16}};
    for (const auto& c : cases)
    {
        GLint internalFormat = 0;
        int size = 0;
        GetCompressedUploadParams(c.format, false, c.width, c.height, internalFormat, size);
        EXPECT_EQ(c.size, size) << c.format;
        EXPECT_GT(internalFormat, 0) << c.format;
    }
}

TEST_F(GLES2TextureUpload, SkippedAndOversizedLevelsMoveTheRestDown)
{
    const std::vector<uint8_t> chain = ThreeLevelChain();
    GetGraphicsCaps().supportsTextureFormat[kTexFormatRGBA32] = 1;
    // Two levels skipped: the 1×1 blue level becomes GL level 0.
    device->UploadTexture2D(1, 2, chain.data(), int(chain.size()), 4, 4, kTexFormatRGBA32, 3, 0, 2, 0, 0);
    EXPECT_EQ(Rgba(0, 0, 255, 255), ReadTexturePixels(Name(1), 0, 1, 1)[0]);

    // A 4×4 level over a 2-texel limit is dropped: the green 2×2 level becomes GL level 0.
    GetGraphicsCaps().maxTextureSize = 2;
    device->UploadTexture2D(2, 2, chain.data(), int(chain.size()), 4, 4, kTexFormatRGBA32, 3, 0, 0, 0, 0);
    EXPECT_EQ(std::vector<uint32_t>(4, Rgba(0, 255, 0, 255)), ReadTexturePixels(Name(2), 0, 2, 2));
}

TEST_F(GLES2TextureUpload, ANarrowDecodedLevelIsCroppedToItsSize)
{
    GetGraphicsCaps().supportsTextureFormat[kTexFormatDXT1] = 0;
    // One DXT1 block: colour 0 red, colour 1 blue; texels 2 and 3 of row 0 are the two mixes.
    // The 2×2 level uses red, blue / blue, red; uncropped, row 1 would read the mixes.
    const uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x04 | 0x20 | 0xC0, 0x01, 0x00, 0x00};
    LogCapture log;
    device->UploadTexture2D(3, 2, block, 8, 2, 2, kTexFormatDXT1, 1, 0, 0, 0, 0);
    EXPECT_TRUE(log.Contains("DXT texture format is not supported")) << log.All();
    const std::vector<uint32_t> pixels = ReadTexturePixels(Name(3), 0, 2, 2);
    const uint32_t red = Rgba(255, 0, 0, 255), blue = Rgba(0, 0, 255, 255);
    EXPECT_EQ((std::vector<uint32_t>{red, blue, blue, red}), pixels);
}

TEST_F(GLES2TextureUpload, ConvertedFormatsKeepTheirColours)
{
    // ARGB32 has no GL form and is converted to RGBA32; RGB24 goes as it is.
    const uint8_t argb[4] = {255, 10, 20, 30};
    device->UploadTexture2D(4, 2, argb, 4, 1, 1, kTexFormatARGB32, 1, 0, 0, 0, 0);
    EXPECT_EQ(Rgba(10, 20, 30, 255), ReadTexturePixels(Name(4), 0, 1, 1)[0]);
    GetGraphicsCaps().supportsTextureFormat[kTexFormatRGB24] = 1;
    const uint8_t rgb[6] = {1, 2, 3, 4, 5, 6}; // 3-byte rows: needs byte unpack alignment
    device->UploadTexture2D(5, 2, rgb, 6, 1, 2, kTexFormatRGB24, 1, 0, 0, 0, 0);
    EXPECT_EQ((std::vector<uint32_t>{Rgba(1, 2, 3, 255), Rgba(4, 5, 6, 255)}), ReadTexturePixels(Name(5), 0, 1, 2));
}

TEST_F(GLES2TextureUpload, UploadRecordsGPUMemoryAndDeleteReleasesIt)
{
    const std::vector<uint8_t> chain = ThreeLevelChain();
    const size_t before = GetRegisteredExternalAllocationTotal();
    device->UploadTexture2D(6, 2, chain.data(), int(chain.size()), 4, 4, kTexFormatRGBA32, 3, 0, 0, 0, 0);
    device->UploadTexture2D(6, 2, chain.data(), int(chain.size()), 4, 4, kTexFormatRGBA32, 3, 0, 0, 0, 0);
    EXPECT_EQ(before + chain.size(), GetRegisteredExternalAllocationTotal()) << "a re-upload replaces the record";
    device->DeleteTexture(6);
    EXPECT_EQ(before, GetRegisteredExternalAllocationTotal());
    EXPECT_EQ(0u, Name(6));
}

TEST_F(GLES2TextureUpload, WrongDimensionsAreReportedAndUploadNothing)
{
    const uint8_t pixel[4] = {};
    LogCapture log;
    device->UploadTexture2D(7, 3, pixel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    device->UploadTexture3D(7, pixel, 4, 1, 1, 1, kTexFormatRGBA32, 1, 0);
    EXPECT_TRUE(log.Contains("Incorrect texture dimension! (dimension = 3)")) << log.All();
    EXPECT_TRUE(log.Contains("3D textures are not supported by OpenGLES!")) << log.All();
    EXPECT_EQ(0u, Name(7));
}

TEST_F(GLES2TextureUpload, SubImageReplacesARectangle)
{
    const std::vector<uint8_t> chain = ThreeLevelChain();
    device->UploadTexture2D(8, 2, chain.data(), int(chain.size()), 4, 4, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    const uint8_t white[4] = {255, 255, 255, 255};
    device->UploadTextureSubData2D(8, white, 4, 0, 1, 2, 1, 1, kTexFormatRGBA32, 0);
    const std::vector<uint32_t> pixels = ReadTexturePixels(Name(8), 0, 4, 4);
    EXPECT_EQ(Rgba(255, 255, 255, 255), pixels[2 * 4 + 1]);
    EXPECT_EQ(Rgba(255, 0, 0, 255), pixels[2 * 4 + 2]);
}

TEST_F(GLES2TextureUpload, DecodedDXT5KeepsItsChannelOrder)
{
    GetGraphicsCaps().supportsTextureFormat[kTexFormatDXT5] = 0;
    // Alpha 255 everywhere, every texel colour 0: pure blue.
    const uint8_t block[16] = {255, 255, 0, 0, 0, 0, 0, 0, 0x1F, 0x00, 0x1F, 0x00, 0, 0, 0, 0};
    LogCapture log;
    device->UploadTexture2D(9, 2, block, 16, 4, 4, kTexFormatDXT5, 1, 0, 0, 0, 0);
    EXPECT_TRUE(log.Contains("DXT texture format is not supported")) << log.All();
    EXPECT_EQ(std::vector<uint32_t>(16, Rgba(0, 0, 255, 255)), ReadTexturePixels(Name(9), 0, 4, 4));
}

TEST_F(GLES2TextureUpload, ReuploadsWaitForTheGPUOncePerFrameWhereTheDriverNeedsIt)
{
    const uint8_t pixel[4] = {1, 2, 3, 4};
    auto finishes = [] { return GetGLCallCounts().finishes; };
    for (const bool needed : {false, true})
    {
        SCOPED_TRACE(needed);
        GetGraphicsCapsGLES().finishBeforeTextureReupload = needed;
        const TextureID texture = device->CreateTextureID();
        GetGLTextureNameMap().Erase(texture); // the map outlives earlier tests' devices
        const uint64_t before = finishes();
        device->BeginFrame();
        device->UploadTexture2D(texture, 2, pixel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
        EXPECT_EQ(before, finishes()) << "a first upload has nothing in flight";
        device->UploadTexture2D(texture, 2, pixel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
        device->UploadTextureSubData2D(texture, pixel, 4, 0, 0, 0, 1, 1, kTexFormatRGBA32, 0);
        EXPECT_EQ(before + (needed ? 1 : 0), finishes());
        device->EndFrame();
        device->BeginFrame();
        device->UploadTexture2D(texture, 2, pixel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
        EXPECT_EQ(before + (needed ? 2 : 0), finishes()) << "the next frame may wait again";
        device->EndFrame();
    }
}
