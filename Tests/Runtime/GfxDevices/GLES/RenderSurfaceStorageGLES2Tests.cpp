#include "Runtime/GfxDevices/GLES/RenderSurfaceStorageGLES2.h"

#include "Runtime/GfxDevices/GLES/FramebufferCacheGLES2.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"

namespace
{
const TextureID kTexture = 4100;

class SurfaceStorage : public GLESTest
{
  protected:
    void TearDown() override
    {
        if (!IsSkipped())
        {
            DestroyRenderSurfaceGLES2(color, framebuffers);
            DestroyRenderSurfaceGLES2(depth, framebuffers);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        GLESTest::TearDown();
    }
    // Binds colour and depth together; true when GL can draw into them.
    bool DrawableTogether()
    {
        RenderTargetSetupGLES2 setup;
        setup.color[0] = color;
        setup.depth = depth;
        LogCapture quiet;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers.GetOrCreate(setup));
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    FramebufferCacheGLES2 framebuffers;
    RenderSurfaceGLES2* color = nullptr;
    RenderSurfaceGLES2* depth = nullptr;
};
} // namespace

TEST_F(SurfaceStorage, ColorTexturesAndRenderBuffersTakeDraws)
{
    const struct
    {
        TextureID texture;
        int format;
        int depthFormat;
    } cases[] = {{kTexture, 0, 1}, {kTexture, 4, 2}, {kTexture, 5, 1}, {kTexture, 6, 1}, {0, 0, 2}, {0, 4, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "texture " << c.texture << " format " << c.format);
        color = CreateColorSurfaceGLES2(c.texture, 0, 8, 8, 2, 0, c.format, 1);
        depth = CreateDepthSurfaceGLES2(0, 0, 8, 8, 0, c.depthFormat, 1);
        ASSERT_NE(nullptr, color);
        ASSERT_NE(nullptr, depth);
        EXPECT_EQ(c.texture == 0, color->apiHandle != 0) << "render buffer exactly when there is no texture";
        EXPECT_EQ(c.depthFormat == 2, depth->hasStencil);
        EXPECT_TRUE(DrawableTogether());
        DestroyRenderSurfaceGLES2(color, framebuffers);
        DestroyRenderSurfaceGLES2(depth, framebuffers);
    }
}

TEST_F(SurfaceStorage, UnsupportedFormatsGiveNoSurfaceAndSamplesAreClamped)
{
    GetGraphicsCaps().supportsRenderTextureFormat[11] = 0;
    EXPECT_EQ(nullptr, CreateColorSurfaceGLES2(kTexture, 0, 8, 8, 2, 0, 11, 1));
    EXPECT_EQ(nullptr, CreateColorSurfaceGLES2(kTexture, 0, 8, 8, 2, 0, kRTFormatCount, 1));
    GetGraphicsCapsGLES().maxSamples = 4;
    color = CreateColorSurfaceGLES2(0, 0, 8, 8, 2, 0, 0, 16);
    ASSERT_NE(nullptr, color);
    EXPECT_EQ(4, color->samples);
}

TEST_F(SurfaceStorage, DestroyFreesTextureFramebuffersAndSlotButNotExternalSurfaces)
{
    color = CreateColorSurfaceGLES2(kTexture, 0, 8, 8, 2, kSurfaceFlagMipMaps, 0, 1);
    depth = CreateDepthSurfaceGLES2(0, 0, 8, 8, 0, 1, 1);
    ASSERT_TRUE(DrawableTogether());
    const GLuint name = GLuint(GetGLTextureNameMap().Find(kTexture));
    ASSERT_TRUE(glIsTexture(name));
    DestroyRenderSurfaceGLES2(color, framebuffers);
    EXPECT_EQ(nullptr, color);
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(0u, GetGLTextureNameMap().Find(kTexture));
    EXPECT_EQ(0u, framebuffers.Count());

    depth->external = true;
    RenderSurfaceGLES2* external = depth;
    DestroyRenderSurfaceGLES2(depth, framebuffers);
    EXPECT_EQ(external, depth);
    depth->external = false;
}
