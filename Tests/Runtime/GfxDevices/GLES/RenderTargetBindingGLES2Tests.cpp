#include "Runtime/GfxDevices/GLES/RenderTargetBindingGLES2.h"

#include "Runtime/GfxDevices/GLES/RenderSurfaceStorageGLES2.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"

namespace
{
class RenderTargetBinding : public GLESTest
{
  protected:
    void TearDown() override
    {
        if (!IsSkipped())
        {
            DestroyRenderSurfaceGLES2(color, framebuffers);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        GLESTest::TearDown();
    }
    static GLint Bound()
    {
        GLint framebuffer = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        return framebuffer;
    }
    FramebufferCacheGLES2 framebuffers;
    RenderSurfaceGLES2* color = nullptr;
};
} // namespace

TEST_F(RenderTargetBinding, TargetsAndViewportReachGLOnlyWhenNeeded)
{
    RenderTargetBindingGLES2 binding(framebuffers);
    color = CreateColorSurfaceGLES2(0, 0, 8, 8, 2, 0, 0, 1);
    ASSERT_NE(nullptr, color);
    EXPECT_TRUE(binding.IsBound());
    EXPECT_TRUE(binding.SetRenderTargets(1, &color, nullptr, 0, -1));
    EXPECT_FALSE(binding.SetRenderTargets(1, &color, nullptr, 0, -1)) << "the same targets again";
    binding.SetViewport(1, 2, 5, 6);
    EXPECT_EQ(0, Bound()) << "nothing bound before it is needed";
    EXPECT_EQ(1u, framebuffers.Count()) << "only the back buffer's entry";

    binding.BindPending();
    EXPECT_NE(0, Bound());
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(1, viewport[0]);
    EXPECT_EQ(6, viewport[3]);
    EXPECT_EQ(color, binding.GetActiveColor());
    EXPECT_TRUE(binding.ActiveTakesColor());

    // Back to the back buffer: framebuffer 0 of this context.
    RenderSurfaceGLES2* back = binding.GetBackBufferColor();
    binding.SetRenderTargets(1, &back, binding.GetBackBufferDepth(), 0, -1);
    binding.BindPending();
    EXPECT_EQ(0, Bound());
}

TEST_F(RenderTargetBinding, DepthFormatColorSurfaceTakesNoColor)
{
    RenderTargetBindingGLES2 binding(framebuffers);
    color = CreateColorSurfaceGLES2(0, 0, 8, 8, 2, 0, 1, 1);
    ASSERT_NE(nullptr, color);
    binding.SetRenderTargets(1, &color, nullptr, 0, -1);
    EXPECT_FALSE(binding.ActiveTakesColor());
    EXPECT_FALSE(binding.ActiveIsMultisampled());
}

TEST_F(RenderTargetBinding, DiscardedSurfacesAreDroppedOnLeavingAndClearedOnReturn)
{
    RenderTargetBindingGLES2 binding(framebuffers);
    int clears = 0, lastFlags = 0;
    struct Counter
    {
        int* clears;
        int* lastFlags;
    } counter{&clears, &lastFlags};
    binding.SetClearHook(
        [](void* context, int flags)
        {
            Counter* c = static_cast<Counter*>(context);
            ++*c->clears;
            *c->lastFlags = flags;
        },
        &counter);
    GetGraphicsCapsGLES().clearDiscardedSurfaces = true;
    color = CreateColorSurfaceGLES2(0, 0, 8, 8, 2, 0, 0, 1);
    binding.SetRenderTargets(1, &color, nullptr, 0, -1);
    binding.BindPending();

    binding.MarkSurfaceContentsDiscarded(color);
    EXPECT_EQ(GetGraphicsCapsGLES().canDiscardFramebuffer, color->discardPending);
    EXPECT_TRUE(color->clearPending);
    RenderSurfaceGLES2* back = binding.GetBackBufferColor();
    binding.SetRenderTargets(1, &back, binding.GetBackBufferDepth(), 0, -1);
    EXPECT_FALSE(color->discardPending) << "discarded when it stopped being bound";
    binding.BindPending();
    EXPECT_EQ(0, clears);

    binding.SetRenderTargets(1, &color, nullptr, 0, -1);
    binding.BindPending();
    EXPECT_EQ(1, clears);
    EXPECT_EQ(int(kGfxClearColor), lastFlags);
    EXPECT_FALSE(color->clearPending);
}

TEST_F(RenderTargetBinding, DestroyingTheActiveTargetFallsBackToTheBackBuffer)
{
    RenderTargetBindingGLES2 binding(framebuffers);
    color = CreateColorSurfaceGLES2(0, 0, 8, 8, 2, 0, 0, 1);
    binding.SetRenderTargets(1, &color, nullptr, 0, -1);
    binding.BindPending();
    LogCapture log;
    binding.DestroySurface(color);
    EXPECT_EQ(nullptr, color);
    EXPECT_TRUE(log.Contains("RenderTexture warning: Destroying active render texture. Switching to main context."));
    EXPECT_EQ(binding.GetBackBufferColor(), binding.GetActiveColor());
    EXPECT_TRUE(binding.IsBound());
    EXPECT_EQ(0, Bound());
    EXPECT_EQ(1u, framebuffers.Count());
}

TEST_F(RenderTargetBinding, TheFramebufferBoundAtTheFirstChangeIsTheBackBuffer)
{
    ReadbackTarget shell(4, 4); // stands for the framebuffer the shell presents
    ASSERT_TRUE(shell.Complete());
    const GLint shellFramebuffer = Bound();
    RenderTargetBindingGLES2 binding(framebuffers);
    color = CreateColorSurfaceGLES2(0, 0, 8, 8, 2, 0, 0, 1);
    binding.SetRenderTargets(1, &color, nullptr, 0, -1);
    binding.BindPending();
    EXPECT_NE(shellFramebuffer, Bound());
    EXPECT_EQ(0, binding.GetBackBufferFormat()) << "8 bits a channel";

    RenderSurfaceGLES2* back = binding.GetBackBufferColor();
    binding.SetRenderTargets(1, &back, binding.GetBackBufferDepth(), 0, -1);
    binding.BindPending();
    EXPECT_EQ(shellFramebuffer, Bound());
}
