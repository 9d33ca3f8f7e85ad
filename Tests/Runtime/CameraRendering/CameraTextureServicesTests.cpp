/*
 * Checks the two callbacks that let texture code ask the camera side for sizes without knowing
 * about cameras. Installing the services fills in the function pointers; the tests fetch them from
 * the services table and call them against a render manager they have set up.
 */
#include "Runtime/CameraRendering/CameraTextureServices.h"

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"

namespace
{
class CameraTextureServicesTest : public CameraTest
{
  protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        InstallCameraTextureServices();
    }
    void TearDown() override
    {
        // Puts an empty table back before the render manager goes, so no callback outlives the
        // state it reads.
        SetTexturesTextServices(TexturesTextServices());
        CameraTest::TearDown();
    }
};

TEST_F(CameraTextureServicesTest, ScreenSizedTexturesTakeTheCurrentCamerasRoundedPixelSize)
{
    const auto cameraSize = GetTexturesTextServices().currentCameraPixelSize;
    ASSERT_NE(cameraSize, nullptr);
    int width = -1, height = -1;
    GetRenderManager().SetCurrentCamera(nullptr);
    EXPECT_FALSE(cameraSize(width, height)) << "no current camera";

    Camera* camera = MakeCamera();
    // 1024 x 0.5 = 512 and 768 x 0.3333 = 255.97, which truncation would turn into 255.
    camera->SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 0.3333f));
    GetRenderManager().SetCurrentCamera(camera);
    ASSERT_TRUE(cameraSize(width, height));
    EXPECT_EQ(width, 512);
    EXPECT_EQ(height, 256) << "768 x 0.3333 rounds to 256";
}

TEST_F(CameraTextureServicesTest, TheBackBufferGetsTheRenderManagersCurrentViewport)
{
    const auto viewport = GetTexturesTextServices().currentWindowViewport;
    ASSERT_NE(viewport, nullptr);
    int* current = GetRenderManager().m_CurrentViewPort;
    // Four different values, so swapped components would show.
    current[0] = 4;
    current[1] = 8;
    current[2] = 300;
    current[3] = 200;
    int rect[4] = {};
    viewport(rect);
    EXPECT_EQ(rect[0], 4);
    EXPECT_EQ(rect[1], 8);
    EXPECT_EQ(rect[2], 300);
    EXPECT_EQ(rect[3], 200);
}
} // namespace
