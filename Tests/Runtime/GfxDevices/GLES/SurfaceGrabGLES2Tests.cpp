#include "Runtime/GfxDevices/GLES/SurfaceGrabGLES2.h"

#include "Runtime/GfxDevices/GLES/FramebufferCacheGLES2.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceStorageGLES2.h"
#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"

using SurfaceGrab = GLESTest;

TEST_F(SurfaceGrab, CopiesTheRectangleOfTheBoundTargetIntoTheTexture)
{
    FramebufferCacheGLES2 framebuffers;
    RenderSurfaceGLES2* grabbed = CreateColorSurfaceGLES2(4200, 0, 4, 4, 2, 0, 0, 1);
    ASSERT_NE(nullptr, grabbed);
    {
        ReadbackTarget source(8, 8);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(4, 4, 4, 4);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        GrabIntoRenderSurfaceGLES2(grabbed, 2, 2, 4, 4);
    }
    RenderTargetSetupGLES2 setup;
    setup.color[0] = grabbed;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers.GetOrCreate(setup));
    uint8_t lower[4] = {}, upper[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, lower);
    glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, upper);
    EXPECT_EQ(255, lower[0]) << "red from (2, 2)";
    EXPECT_EQ(255, upper[1]) << "green from (5, 5)";

    GrabIntoRenderSurfaceGLES2(nullptr, 0, 0, 4, 4);
    DestroyRenderSurfaceGLES2(grabbed, framebuffers);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
