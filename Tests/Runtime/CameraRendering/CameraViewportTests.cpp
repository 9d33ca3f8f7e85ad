/*
 * Follows a camera's normalized viewport to whole pixels and back. The pixel rect is the viewport
 * scaled by the window, or by the target texture if there is one, and clipped to it. Changing the
 * window or the target changes the result without touching the viewport, and an empty result makes
 * the camera unfit to render.
 */
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"

namespace
{
using CameraViewportTest = CameraTest;

TEST_F(CameraViewportTest, PixelRectIsClippedToTheWindow)
{
    Camera* camera = MakeCamera();
    // In pixels x runs from 512 to 1536 and is cut at 1024. y runs from -192 to 192 and is cut at
    // 0, which leaves 512 x 192.
    camera->SetNormalizedViewportRect(Rectf(0.5f, -0.25f, 1, 0.5f));
    EXPECT_EQ(Rectf(512, 0, 512, 192), camera->GetPixelRect());
    EXPECT_FLOAT_EQ(512.0f / 192.0f, camera->GetAspect());

    GetRenderManager().SetWindowRect(Rectf(100, 50, 1024, 768));
    // With false the window's origin is added, 512 + 100 = 612 and 0 + 50 = 50; with true the rect
    // is relative to the window.
    EXPECT_EQ(Rectf(612, 50, 512, 192), camera->GetPixelRect(false));
    EXPECT_EQ(Rectf(512, 0, 512, 192), camera->GetPixelRect(true));
}

class CameraTargetTextureViewportTest : public CameraTest
{
  protected:
    // The base fixture does not register texture classes, and a RenderTexture cannot be produced
    // without its class.
    void RegisterMoreClasses() override { RegisterTexturesTextClasses(); }
};

TEST_F(CameraTargetTextureViewportTest, ATargetTextureGivesItsSizeBeforeItHasSurfaces)
{
    Camera* camera = MakeCamera();
    RenderTexture* texture =
        static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->SetWidth(16);
    texture->SetHeight(32);
    camera->SetTargetTextureID(texture->GetInstanceID());
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(Rectf(8, 0, 8, 32), camera->GetPixelRect(false)) << "not the window's 1024 x 768";
    // The camera holds the texture by instance ID, so once the texture is gone the same viewport
    // is measured against the window again.
    DestroySingleObject(texture);
    EXPECT_EQ(Rectf(512, 0, 512, 768), camera->GetPixelRect());
}

TEST_F(CameraViewportTest, SetPixelRectOnAnEmptyWindowGivesAnEmptyViewport)
{
    Camera* camera = MakeCamera();
    camera->SetPixelRect(Rectf(256, 192, 512, 384));
    EXPECT_EQ(Rectf(0.25f, 0.25f, 0.5f, 0.5f), camera->GetNormalizedViewportRect());
    // With a height of 0 the division by the window size is impossible; the viewport becomes empty
    // and the aspect falls back to 1.
    GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, 0));
    camera->SetPixelRect(Rectf(0, 0, 10, 10));
    EXPECT_EQ(Rectf(0, 0, 0, 0), camera->GetNormalizedViewportRect());
    EXPECT_FLOAT_EQ(1, camera->GetAspect());
}

TEST_F(CameraViewportTest, DegenerateSettingsMakeTheCameraInvalid)
{
    struct Case
    {
        Rectf viewport;
        float nearClip, farClip;
        bool valid;
    };
    // A viewport may hang over the edge as long as some of it stays inside: y from 0.5 to 1.5 is
    // valid, but x from 1 to 2 or from -1 to 0 only touches the window. Equal clip distances leave
    // no depth range.
    const Case cases[] = {
        {Rectf(0, 0, 1, 1), 0.3f, 1000, true},    {Rectf(0, 0, 0, 1), 0.3f, 1000, false},
        {Rectf(1, 0, 1, 1), 0.3f, 1000, false},   {Rectf(-1, 0, 1, 1), 0.3f, 1000, false},
        {Rectf(0, 0.5f, 1, 1), 0.3f, 1000, true}, {Rectf(0, 0, 1, 1), 5, 5, false},
        {Rectf(0, 0, 1, 1), 0, 1000, false},
    };
    Camera* camera = MakeCamera();
    for (const Case& c : cases)
    {
        camera->SetNormalizedViewportRect(c.viewport);
        camera->SetNear(c.nearClip);
        camera->SetFar(c.farClip);
        EXPECT_EQ(c.valid, camera->IsValidToRender()) << c.viewport.x << " " << c.viewport.width << " " << c.nearClip;
    }
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(0);
    EXPECT_FALSE(camera->IsValidToRender());
}

TEST_F(CameraViewportTest, RoundsRectsToWholePixels)
{
    // The edges are rounded, and the size is their difference: 10.4 + 99.7 = 110.1 gives 110, and
    // 20.6 + 50.2 = 70.8 gives 71.
    const RectInt r = RoundRectfToRectInt(Rectf(10.4f, 20.6f, 99.7f, 50.2f));
    EXPECT_EQ(10, r.x);
    EXPECT_EQ(21, r.y);
    EXPECT_EQ(110 - 10, r.width);
    EXPECT_EQ(71 - 21, r.height);
}
} // namespace
