#include "Runtime/GfxDevices/GLES/SoftwareRasterizerFences.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "Runtime/GfxDevices/GLES/RenderSurfaceStorageGLES2.h"
#include "Runtime/GfxDevices/GLES/RenderTargetBindingGLES2.h"
#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"

namespace
{
class SoftwareRasterizerFences : public GLESTest
{
  protected:
    void SetUp() override
    {
        GLESTest::SetUp();
        if (IsSkipped())
            return;
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (!renderer || !std::strstr(renderer, "llvmpipe") || !version || !std::strstr(version, "OpenGL ES 3"))
            GTEST_SKIP() << "the fences are held on llvmpipe's OpenGL ES 3 only";
    }
    void TearDown() override
    {
        if (!IsSkipped())
        {
            DestroyRenderSurfaceGLES2(color, framebuffers);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        GLESTest::TearDown();
    }
    FramebufferCacheGLES2 framebuffers;
    RenderSurfaceGLES2* color = nullptr;
};

} // namespace

TEST_F(SoftwareRasterizerFences, EveryEndedBatchIsHeldUntilItIsOld)
{
    RenderTargetBindingGLES2 binding(framebuffers);
    color = CreateColorSurfaceGLES2(0, 0, 8, 8, 2, 0, 0, 1);
    ASSERT_NE(nullptr, color);
    EXPECT_EQ(0, HeldSoftwareRasterizerFenceCount());

    binding.SetRenderTargets(1, &color, nullptr, 0, -1);
    binding.BindPending();
    EXPECT_EQ(1, HeldSoftwareRasterizerFenceCount()) << "the switch to the texture ends the back buffer's batch";
    glClear(GL_COLOR_BUFFER_BIT);
    binding.BindPending();
    EXPECT_EQ(1, HeldSoftwareRasterizerFenceCount()) << "drawing on into the same target ends nothing";

    RenderSurfaceGLES2* back = binding.GetBackBufferColor();
    binding.SetRenderTargets(1, &back, binding.GetBackBufferDepth(), 0, -1);
    binding.BindPending();
    EXPECT_EQ(2, HeldSoftwareRasterizerFenceCount()) << "the switch back ends the texture's batch";

    glFlush();
    HoldSoftwareRasterizerFence();
    EXPECT_EQ(3, HeldSoftwareRasterizerFenceCount()) << "a frame's flush is held as well";

    // Long after, the old ones are let go as the next one is held.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    HoldSoftwareRasterizerFence();
    EXPECT_EQ(1, HeldSoftwareRasterizerFenceCount());

    ForgetSoftwareRasterizerFences();
    EXPECT_EQ(0, HeldSoftwareRasterizerFenceCount());
}
