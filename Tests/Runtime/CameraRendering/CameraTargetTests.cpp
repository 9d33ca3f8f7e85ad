/*
 * Points cameras at render surfaces in place of the window and checks what follows from it: the
 * pixel rect and aspect, the render manager's on-screen and off-screen lists, and the current
 * camera. SetTargetBuffers either takes a whole set of colour and depth surfaces or refuses it,
 * logs why and leaves the camera as it was. The surfaces are plain structs with only a size filled
 * in, so no texture objects are needed.
 */
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using CameraTargetTest = CameraTest;

RenderSurfaceBase Surface(uint32_t size)
{
    RenderSurfaceBase surface;
    surface.width = surface.height = size;
    return surface;
}

TEST_F(CameraTargetTest, TextureBuffersGiveThePixelRectAndMoveTheCameraOffScreen)
{
    Camera* camera = MakeCamera();
    RenderSurfaceBase color = Surface(256), depth = Surface(256);
    RenderSurfaceHandle handle = &color;
    ASSERT_TRUE(camera->SetTargetBuffers(&handle, 1, &depth, 41));
    EXPECT_TRUE(camera->HasTargetTexture());
    EXPECT_EQ(Rectf(0, 0, 256, 256), camera->GetPixelRect());
    // 256 / 256 gives 1, where the 1024 x 768 window would give 1.33.
    EXPECT_FLOAT_EQ(1, camera->GetAspect());
    EXPECT_EQ(1u, GetRenderManager().GetOffscreenCameras().size());
    EXPECT_TRUE(GetRenderManager().GetOnscreenCameras().empty());
}

TEST_F(CameraTargetTest, RefusedBuffersLogAndKeepTheOldTarget)
{
    Camera* camera = MakeCamera();
    RenderSurfaceBase color = Surface(256), color2 = Surface(256), bigDepth = Surface(512), depth = Surface(256);
    struct Case
    {
        RenderSurfaceHandle colors[2];
        int count;
        RenderSurfaceHandle depth;
        const char* message;
    };
    // A null handle stands for the screen. Each row breaks one rule; in the fifth, the 512 surface
    // serves as a second colour buffer beside a 256 one. The last count exceeds the two handles in
    // the array, so it has to be refused before the handles are read.
    const Case cases[] = {
        {{&color, nullptr}, 2, &depth, "You're trying to mix color buffers from RenderTexture and from screen."},
        {{&color, nullptr},
         1,
         nullptr,
         "You're trying to mix color and depth buffers from RenderTexture and from screen."},
        {{nullptr, nullptr},
         1,
         &depth,
         "You're trying to mix color and depth buffers from RenderTexture and from screen."},
        {{&color, nullptr}, 1, &bigDepth, "Camera.SetTargetBuffers can only accept RenderBuffers with same size."},
        {{&color, &bigDepth}, 2, &depth, "Camera.SetTargetBuffers can only accept RenderBuffers with same size."},
        {{&color, &color2}, 5, &depth, "Invalid color buffer count for SetTargetBuffers"},
    };
    for (const Case& c : cases)
    {
        // A fresh capture for each case, so a message logged by an earlier row cannot satisfy a
        // later one.
        LogCapture log;
        EXPECT_FALSE(camera->SetTargetBuffers(c.colors, c.count, c.depth, 9));
        EXPECT_TRUE(log.Contains(c.message)) << c.message << "\n" << log.All();
        EXPECT_FALSE(camera->HasTargetTexture());
        EXPECT_EQ(nullptr, camera->GetTargetColorBuffer(0));
    }
}

TEST_F(CameraTargetTest, CurrentCameraStaysCurrentWhenSwitchingTextures)
{
    Camera* camera = MakeCamera();
    RenderSurfaceBase a = Surface(64), aDepth = Surface(64), b = Surface(32), bDepth = Surface(32);
    RenderSurfaceHandle handle = &a;
    ASSERT_TRUE(camera->SetTargetBuffers(&handle, 1, &aDepth, 1));
    GetRenderManager().SetCurrentCamera(camera);
    handle = &b;
    ASSERT_TRUE(camera->SetTargetBuffers(&handle, 1, &bDepth, 2));
    // Going from one texture to another keeps the current camera; only the return to the screen
    // below clears it.
    EXPECT_EQ(camera, GetRenderManager().GetCurrentCamera());
    EXPECT_EQ(Rectf(0, 0, 32, 32), camera->GetPixelRect());

    camera->ResetTargetToScreen();
    EXPECT_EQ(nullptr, GetRenderManager().GetCurrentCamera());
    EXPECT_EQ(Rectf(0, 0, 1024, 768), camera->GetPixelRect());
}
} // namespace
