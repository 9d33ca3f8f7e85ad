/*
 * Uploads textures through the device and then inspects the resulting GL objects: pixels read
 * back, level parameters and the messages logged on the way. Uploads are addressed by engine
 * texture ids, and the name map turns an id into the GL name that the checks need. Fallback paths
 * are forced by clearing a format's entry in the capability table before uploading, so they run
 * whatever the driver supports.
 */
#include "Runtime/GfxDevices/GLES30/TextureUploadGLES3.h"

#include <numeric>

#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"

namespace
{
// Queries whatever texture is bound to the target, so callers bind theirs first. A rejected query
// returns 0.
GLint GetLevelParameter(GLenum target, GLenum name)
{
    GLint value = 0;
    glGetTexParameteriv(target, name, &value);
    return value;
}

// Every level of a width × height RGBA32 chain, level l filled with the byte 10 × (l + 1).
std::vector<uint8_t> RGBAChain(int width, int height, int levels)
{
    std::vector<uint8_t> data;
    for (int level = 0; level < levels; ++level)
    {
        // The clamp keeps the shorter side at 1 once it runs out: level 8 of 256 × 128 is 1 × 1,
        // although 128 >> 8 is 0.
        const int w = std::max(width >> level, 1), h = std::max(height >> level, 1);
        data.insert(data.end(), size_t(w) * h * 4, uint8_t(10 * (level + 1)));
    }
    return data;
}

// ES has no direct read of texture contents, so one slice is attached to a temporary framebuffer
// and read from there. The result has red in the lowest byte and alpha in the highest. An
// incomplete framebuffer leaves the bytes zero and yields 0.
uint32_t Layer3DPixel(GLuint texture, int layer, int x, int y)
{
    GLint saved = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture, 0, layer);
    uint8_t rgba[4] = {};
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The caller's framebuffer is bound again before the temporary one goes, because deleting a
    // bound framebuffer resets the binding to 0.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(saved));
    glDeleteFramebuffers(1, &framebuffer);
    return uint32_t(rgba[0]) | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]) << 16 | uint32_t(rgba[3]) << 24;
}
} // namespace

using TextureUploadGLES3 = GLES30Device;

TEST_F(TextureUploadGLES3, SkippedMipsStartTheChainLowerAndSetTheMaximumLevel)
{
    const std::vector<uint8_t> data = RGBAChain(256, 128, 9);
    device->UploadTexture2D(201, 2, data.data(), int(data.size()), 256, 128, kTexFormatRGBA32, 9, 0, 2, 0, 0);
    const GLuint name = GLuint(GetGLTextureNameMap().Find(201));
    ASSERT_NE(0u, name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Nine source levels less two skipped leave seven, numbered 0 to 6.
    EXPECT_EQ(6, GetLevelParameter(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL));
    // Level 0 is the source's level 2 (64 × 32), filled with 30.
    const std::vector<uint32_t> level0 = ReadTexturePixels(name, 0, 64, 32);
    // 30 is 0x1E. Checking the first and the last texel also catches a level that was filled only
    // in part.
    EXPECT_EQ(0x1E1E1E1Eu, level0[0]);
    EXPECT_EQ(0x1E1E1E1Eu, level0[64 * 32 - 1]);
    EXPECT_EQ(0x5A5A5A5Au, ReadTexturePixels(name, 6, 1, 1)[0]) << "the last level is the source's level 8";
}

TEST_F(TextureUploadGLES3, ConvertedFormatsGoUpAsTheirFallback)
{
    // ARGB32 bytes a, r, g, b become RGBA32.
    const uint8_t argb[4 * 4] = {255, 10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30};
    LogCapture log;
    device->UploadTexture2D(202, 2, argb, sizeof(argb), 2, 2, kTexFormatARGB32, 1, 0, 0, 0, 0);
    EXPECT_TRUE(log.Contains("WARNING: no native support for texture format 5, converting to 4!")) << log.All();
    const std::vector<uint32_t> pixels = ReadTexturePixels(GLuint(GetGLTextureNameMap().Find(202)), 0, 2, 2);
    // Red 10, green 20 and blue 30 are 0x0A, 0x14 and 0x1E, packed from the lowest byte up with
    // alpha 0xFF on top. Bytes left in their source order would read 0x1E140AFF.
    EXPECT_EQ(0xFF1E140Au, pixels[3]);
}

TEST_F(TextureUploadGLES3, AConvertedFormatIsReportedOncePerFormatAndRun)
{
    const uint8_t argb[4 * 4] = {};
    const uint8_t bgr[2 * 2 * 3] = {};
    LogCapture log;
    device->UploadTexture2D(210, 2, argb, sizeof(argb), 2, 2, kTexFormatARGB32, 1, 0, 0, 0, 0);
    // Another texture id with the same format: the report is tied to the format, not to the
    // texture.
    device->UploadTexture2D(211, 2, argb, sizeof(argb), 2, 2, kTexFormatARGB32, 1, 0, 0, 0, 0);
    // Partial updates convert too and share the same report, so this call must not add a second
    // message.
    device->UploadTextureSubData2D(210, argb, sizeof(argb), 0, 0, 0, 2, 2, kTexFormatARGB32, 0);
    device->UploadTexture2D(212, 2, bgr, sizeof(bgr), 2, 2, kTexFormatBGR24, 1, 0, 0, 0, 0);
    device->UploadTexture2D(213, 2, bgr, sizeof(bgr), 2, 2, kTexFormatBGR24, 1, 0, 0, 0, 0);
    EXPECT_EQ(1u, log.CountContaining("WARNING: no native support for texture format 5, converting to 4!"))
        << log.All();
    EXPECT_EQ(1u, log.CountContaining("WARNING: no native support for texture format 8, converting to 3!"))
        << log.All();
    EXPECT_NE(0u, GetGLTextureNameMap().Find(211)) << "the second upload still happens";

    // A new run (the engine's reset) says it again.
    ResetGLES30ForTests();
    device->UploadTexture2D(214, 2, argb, sizeof(argb), 2, 2, kTexFormatARGB32, 1, 0, 0, 0, 0);
    // The capture has been running since the start of the test, so the total is the one message
    // from before the reset plus one after it.
    EXPECT_EQ(2u, log.CountContaining("WARNING: no native support for texture format 5")) << log.All();
}

TEST_F(TextureUploadGLES3, AMissingCompressedFormatIsDecompressedPaddedToWholeBlocks)
{
    // Has to happen before the upload, which otherwise could hand the blocks straight to a driver
    // that supports them.
    GetGraphicsCaps().supportsTextureFormat[kTexFormatDXT5] = 0;
    // 10 × 10 DXT5: 3 × 3 blocks; each block opaque alpha and colour 0 (pure red in 5:6:5).
    std::vector<uint8_t> blocks;
    // 10 texels round up to 12, three blocks of 4 along each side, which makes nine blocks of 16
    // bytes.
    for (int i = 0; i < 9; ++i)
    {
        const uint8_t block[16] = {255, 255, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
        blocks.insert(blocks.end(), block, block + 16);
    }
    LogCapture log;
    device->UploadTexture2D(203, 2, blocks.data(), int(blocks.size()), 10, 10, kTexFormatDXT5, 1, 0, 0, 0, 0);
    EXPECT_TRUE(log.Contains("WARNING: DXT compressed texture format not supported, decompressing!"));
    const GLuint name = GLuint(GetGLTextureNameMap().Find(203));
    glBindTexture(GL_TEXTURE_2D, name);
    const std::vector<uint32_t> pixels = ReadTexturePixels(name, 0, 10, 10);
    EXPECT_EQ(0xFF0000FFu, pixels[0]);
    // Index 99 is column 9, row 9. It lies in the last block, which spans texels 8 to 11, so it
    // comes out right only if the padded rows are cropped with the proper stride.
    EXPECT_EQ(0xFF0000FFu, pixels[99]) << "the last row and column of a 10-wide level";
}

TEST_F(TextureUploadGLES3, AFailedDecompressionUploadsAClearedLevel)
{
    GetGraphicsCaps().supportsTextureFormat[kTexFormatATC_RGB4] = 0; // no CPU decoder either
    // A non-zero fill, so source bytes copied through undecoded would show up against the expected
    // zeros.
    const std::vector<uint8_t> garbage(size_t(CalculateImageSize(8, 8, kTexFormatATC_RGB4)), 0xAB);
    LogCapture log;
    device->UploadTexture2D(204, 2, garbage.data(), int(garbage.size()), 8, 8, kTexFormatATC_RGB4, 1, 0, 0, 0, 0);
    EXPECT_TRUE(log.Contains("Decompressing level 0 failed!")) << log.All();
    const std::vector<uint32_t> pixels = ReadTexturePixels(GLuint(GetGLTextureNameMap().Find(204)), 0, 8, 8);
    EXPECT_EQ(std::vector<uint32_t>(64, 0u), pixels) << "no stale memory reaches the texture";
}

TEST_F(TextureUploadGLES3, CubeFacesUploadInOrder)
{
    const int size = 4, levels = 3;
    std::vector<uint8_t> data;
    int faceBytes = 0;
    for (int face = 0; face < 6; ++face)
    {
        const std::vector<uint8_t> chain = RGBAChain(size, size, levels);
        // 64 + 16 + 4 = 84 bytes for levels of 4 × 4, 2 × 2 and 1 × 1. The upload uses it as the
        // distance from one face to the next.
        faceBytes = int(chain.size());
        for (size_t i = 0; i < chain.size(); ++i)
            data.push_back(uint8_t(chain[i] + face));
    }
    device->UploadTextureCube(205, data.data(), int(data.size()), faceBytes, size, kTexFormatRGBA32, levels, 0, 0);
    const GLuint name = GLuint(GetGLTextureNameMap().Find(205));
    glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    EXPECT_EQ(levels - 1, GetLevelParameter(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL));
    GLuint framebuffer = 0;
    GLint saved = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    for (int face = 0; face < 6; ++face)
    {
        // Reading level 1 tests both steps of the offset, the face and the level within it. Face 3
        // must show 20 + 3 = 23.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face),
                               name, 1);
        // Zeroed for each face, so a failed read gives 0, which no face expects, and not the
        // previous face's value.
        uint8_t rgba[4] = {};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        EXPECT_EQ(20 + face, rgba[0]) << "face " << face << ", level 1";
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(saved));
    glDeleteFramebuffers(1, &framebuffer);
}

TEST_F(TextureUploadGLES3, ThreeDimensionalTexturesUploadEverySlice)
{
    const int w = 4, h = 2, d = 3;
    std::vector<uint8_t> data(size_t(w) * h * d * 4);
    for (int z = 0; z < d; ++z)
        for (int i = 0; i < w * h; ++i)
        {
            // Red encodes the slice and green the position within it, so a texel read from the
            // wrong place identifies where it came from.
            uint8_t* texel = &data[(size_t(z) * w * h + i) * 4];
            texel[0] = uint8_t(50 * z);
            texel[1] = uint8_t(i);
            texel[2] = 7;
            texel[3] = 255;
        }
    device->UploadTexture3D(206, data.data(), int(data.size()), w, h, d, kTexFormatRGBA32, 1, 0);
    const GLuint name = GLuint(GetGLTextureNameMap().Find(206));
    ASSERT_NE(0u, name);
    // Slice 2 gives red 2 × 50 = 100, and column 1 of row 1 gives green 1 × 4 + 1 = 5.
    EXPECT_EQ(0xFF070000u | (5u << 8) | 100u, Layer3DPixel(name, 2, 1, 1));
    EXPECT_EQ(0xFF070000u | 50u, Layer3DPixel(name, 1, 0, 0));

    LogCapture log;
    device->UploadTexture3D(207, data.data(), int(data.size()), w, h, d, kTexFormatDXT1, 1, 0);
    EXPECT_TRUE(log.Contains("Compressed 3D textures are not supported!"));
    // A refused upload must not leave an entry in the name map, hence the lookup gives 0.
    EXPECT_EQ(0, GetGLTextureNameMap().Find(207));
}

TEST_F(TextureUploadGLES3, ETC1DataGoesUpAsETC2)
{
    // ETC2 decoders accept ETC1 RGB blocks unchanged, which is why the format can be mapped to the
    // ETC2 one without converting any data.
    EXPECT_EQ(unsigned(GL_COMPRESSED_RGB8_ETC2), GetTextureFormatGLES3(kTexFormatETC1_RGB4).internalFormat);
    // An 8 × 8 ETC1 level: four blocks, which the driver takes as ETC2 data of the right size.
    const std::vector<uint8_t> blocks(32, 0);
    // Discards an error left from earlier calls, so that the check below speaks for this upload.
    glGetError();
    LogCapture log;
    device->UploadTexture2D(208, 2, blocks.data(), 32, 8, 8, kTexFormatETC1_RGB4, 1, 0, 0, 0, 0);
    EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError());
    EXPECT_FALSE(log.Contains("decompressing")) << "3.0 drivers take ETC1 as it is";
}
