/*
 * Checks that FramebufferCacheGLES2 keeps one framebuffer object per render target setup and drops
 * it when a surface of that setup is released. A setup points at surfaces and names a mip level;
 * equal setups return the framebuffer made before. The fixture owns two surfaces and the cache,
 * and the tests give the surfaces render-buffer storage when they need a complete framebuffer.
 * Teardown releases the surfaces from the cache before it deletes their render buffers.
 */
#include "Runtime/GfxDevices/GLES/FramebufferCacheGLES2.h"

#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"

namespace
{
class FramebufferCache : public GLESTest
{
  protected:
    void TearDown() override
    {
        // A skipped test makes no GL calls here. A surface that got no storage has handle 0 and is
        // passed over.
        if (!IsSkipped())
        {
            cache.ReleaseSurface(&color);
            cache.ReleaseSurface(&depth);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            for (RenderSurfaceGLES2* surface : {&color, &depth})
                if (surface->apiHandle != 0)
                    glDeleteRenderbuffers(1, &surface->apiHandle);
        }
        GLESTest::TearDown();
    }
    // A render-buffer surface of the given storage.
    static void MakeRenderBuffer(RenderSurfaceGLES2& surface, GLenum storage, bool isColor)
    {
        surface.width = surface.height = 8;
        surface.isColor = isColor;
        // The field has two meanings: a dimension for colour surfaces and a depth format for depth
        // surfaces.
        surface.dimensionOrDepthFormat = isColor ? 2 : 1;
        glGenRenderbuffers(1, &surface.apiHandle);
        glBindRenderbuffer(GL_RENDERBUFFER, surface.apiHandle);
        glRenderbufferStorage(GL_RENDERBUFFER, storage, 8, 8);
    }
    RenderTargetSetupGLES2 BothSurfaces()
    {
        RenderTargetSetupGLES2 setup;
        setup.color[0] = &color;
        setup.depth = &depth;
        return setup;
    }

    RenderSurfaceGLES2 color, depth;
    FramebufferCacheGLES2 cache;
};
} // namespace

TEST_F(FramebufferCache, OneFramebufferPerSetupThatDrawsIntoItsSurfaces)
{
    MakeRenderBuffer(color, GL_RGBA8_OES, true);
    MakeRenderBuffer(depth, GL_DEPTH_COMPONENT16, false);
    LogCapture log;
    const GLuint framebuffer = cache.GetOrCreate(BothSurfaces());
    ASSERT_NE(0u, framebuffer);
    // This asks about the framebuffer currently bound, so it relies on GetOrCreate leaving the new
    // one bound.
    EXPECT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
    EXPECT_FALSE(log.Contains("incomplete"));
    EXPECT_EQ(framebuffer, cache.GetOrCreate(BothSurfaces()));
    RenderTargetSetupGLES2 otherMip = BothSurfaces();
    otherMip.mipLevel = 1;
    // The comparison is an ordering: equal setups compare false, and for two different ones just
    // one direction is true.
    EXPECT_FALSE(CompareRenderTargetSetup(BothSurfaces(), BothSurfaces()));
    EXPECT_TRUE(CompareRenderTargetSetup(BothSurfaces(), otherMip) !=
                CompareRenderTargetSetup(otherMip, BothSurfaces()));

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, 8, 8);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    uint8_t pixel[4] = {};
    glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(0, pixel[0]);
    EXPECT_EQ(255, pixel[1]);
}

TEST_F(FramebufferCache, IncompleteFramebuffersAreKeptAndReportedOnce)
{
    // A colour surface without storage: nothing to draw into.
    color.isColor = true;
    RenderTargetSetupGLES2 setup;
    setup.color[0] = &color;
    LogCapture log;
    const GLuint framebuffer = cache.GetOrCreate(setup);
    EXPECT_NE(0u, framebuffer);
    EXPECT_EQ(framebuffer, cache.GetOrCreate(setup));
    // Another mip level is another setup, so a second framebuffer is kept, yet the message count
    // stays at one.
    setup.mipLevel = 2;
    cache.GetOrCreate(setup);
    EXPECT_EQ(1u, log.CountContaining("RenderTexture: framebuffer is incomplete"));
    EXPECT_EQ(2u, cache.Count());
}

TEST_F(FramebufferCache, ReleasingASurfaceDeletesOnlyTheFramebuffersThatUseIt)
{
    MakeRenderBuffer(color, GL_RGBA8_OES, true);
    MakeRenderBuffer(depth, GL_DEPTH_COMPONENT16, false);
    RenderTargetSetupGLES2 colorOnly;
    colorOnly.color[0] = &color;
    const GLuint both = cache.GetOrCreate(BothSurfaces());
    const GLuint alone = cache.GetOrCreate(colorOnly);
    glBindFramebuffer(GL_FRAMEBUFFER, alone);

    // One of the two setups uses depth, so the colour-only framebuffer survives and stays bound.
    cache.ReleaseSurface(&depth);
    EXPECT_FALSE(glIsFramebuffer(both));
    EXPECT_TRUE(glIsFramebuffer(alone));
    EXPECT_EQ(1u, cache.Count());
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLint(alone), bound);

    cache.ReleaseSurface(&color);
    EXPECT_FALSE(glIsFramebuffer(alone));
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(0, bound) << "the released framebuffer is not left bound";
}
