/*
 * Checks where a canvas puts its RectTransform in each render mode, and how nested canvases share
 * state with their root. The tests change the screen size, camera, scale or hierarchy, then read
 * the rect back, sometimes after asking the canvas manager for an explicit update. A mode change
 * lays the canvas out at once, whereas a changed screen or a destroyed camera reaches the rect
 * through UpdateCanvasRectTransforms. The final test pins the serialized byte layout by reading
 * fixed data and writing it out again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasManager.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Tests/Runtime/Canvas/CanvasTestFixture.h"

namespace
{
// Absolute slack for projected corners and world positions, which come out of several float
// operations.
const float kTolerance = 1e-4f;
typedef CanvasTest CanvasLayout;

Transform* TransformOf(Norvo::Component& component)
{
    return static_cast<Transform*>(component.GetGameObject()->GetTransform());
}
} // namespace

TEST_F(CanvasLayout, NewCanvasIsAWorldCanvasWithTheDefaults)
{
    Canvas* canvas = MakeCanvas("Canvas");
    EXPECT_EQ(canvas->GetRenderMode(), kCanvasWorldMode);
    EXPECT_FLOAT_EQ(canvas->GetPlaneDistance(), 100);
    EXPECT_TRUE(canvas->GetReceivesEvents());
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 1);
    EXPECT_EQ(canvas->GetParentCanvas(), nullptr);
}

TEST_F(CanvasLayout, OverlayCanvasCoversTheScreenAtItsScale)
{
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetRenderMode(kCanvasOverlayMode);
    canvas->SetScaleFactor(2);
    RectTransform* rect = RectOf(*canvas);
    // The screen is 1024 by 768 pixels, so scale 2 leaves 512 by 384 canvas units. The anchored
    // position is the screen centre in pixels and equals the size only because the scale is 2.
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(512, 384));
    EXPECT_EQ(rect->GetLocalScale(), Vector3f(2, 2, 2));
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2f(512, 384));
    EXPECT_EQ(rect->GetLocalRotation(), Quaternionf::identity());
    // The rect is measured from its centre, so its lower left corner is minus half the size.
    EXPECT_EQ(rect->GetRect(), Rectf(-256, -192, 512, 384));
}

TEST_F(CanvasLayout, OverlayProjectionMapsTheCanvasRectOntoTheUnitSquare)
{
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetRenderMode(kCanvasOverlayMode);
    canvas->SetScaleFactor(2);
    Matrix4x4f projection;
    ASSERT_TRUE(canvas->GetOverlayProjection(projection));
    // These corners are in canvas units after scaling, half of 512 and 384, and must land on -1
    // and 1.
    const Vector3f lowerLeft = projection.MultiplyPoint3(Vector3f(-256, -192, 0));
    const Vector3f upperRight = projection.MultiplyPoint3(Vector3f(256, 192, 0));
    EXPECT_NEAR(lowerLeft.x, -1, kTolerance);
    EXPECT_NEAR(lowerLeft.y, -1, kTolerance);
    EXPECT_NEAR(upperRight.x, 1, kTolerance);
    EXPECT_NEAR(upperRight.y, 1, kTolerance);

    // With a zero height there is no area to project onto, so the call reports failure and callers
    // must check the result before using the matrix.
    SetScreenSize(1024, 0);
    EXPECT_FALSE(canvas->GetOverlayProjection(projection));
}

TEST_F(CanvasLayout, EmptyScreenLeavesTheOverlayLayoutAsItWas)
{
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetRenderMode(kCanvasOverlayMode);
    SetScreenSize(0, 768);
    // The update must skip a screen with a zero side. The rect keeps the 1024 by 768 layout it got
    // when the mode was set, and its width stays finite.
    GetCanvasManager()->UpdateCanvasRectTransforms();
    RectTransform* rect = RectOf(*canvas);
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(1024, 768));
    EXPECT_EQ(rect->GetLocalScale(), Vector3f(1, 1, 1));
    EXPECT_TRUE(std::isfinite(rect->GetRect().width));
}

TEST_F(CanvasLayout, CameraCanvasIsScaledAndPlacedInFrontOfItsCamera)
{
    Camera* camera = MakeCamera("Camera");
    camera->SetFieldOfView(60);
    TransformOf(*camera)->SetPosition(Vector3f(1, 2, 3));
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetWorldCamera(camera);
    canvas->SetRenderMode(kCanvasCameraMode);

    RectTransform* rect = RectOf(*canvas);
    // At the default plane distance of 100, a 60 degree view is 2 * 100 * tan(30°), about 115.47
    // units high. Spread over 768 pixels, that gives 0.15035 units per pixel, which becomes the
    // scale, so the canvas exactly fills the view.
    EXPECT_NEAR(rect->GetLocalScale().x, 2 * 100 * std::tan(30 * 3.14159265f / 180) / 768, 1e-6f);
    EXPECT_NEAR(rect->GetLocalScale().x, 0.15035f, 1e-5f);
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(1024, 768));
    // The camera stands at z 3 and the plane is 100 further on, hence 103. The x position simply
    // follows the camera.
    EXPECT_NEAR(rect->GetPosition().z, 103, kTolerance);
    EXPECT_NEAR(rect->GetPosition().x, 1, kTolerance);
}

TEST_F(CanvasLayout, CameraCanvasAboveItsCameraIsNotMoved)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Camera* camera = MakeCamera("Camera");
    // The camera becomes a child of the canvas, so moving the canvas would carry the camera along
    // and the distance between them could never be reached.
    TransformOf(*camera)->SetParent(RectOf(*canvas), kLocalPositionStays);
    canvas->SetWorldCamera(camera);
    canvas->SetRenderMode(kCanvasCameraMode);
    // The placement call returns 0 and leaves the canvas at the origin.
    EXPECT_EQ(canvas->PlaceInFrontOfCamera(), 0);
    EXPECT_EQ(RectOf(*canvas)->GetPosition().z, 0);
}

TEST_F(CanvasLayout, DestroyedCameraTurnsTheCanvasIntoAnOverlayAtTheNextFrame)
{
    Camera* camera = MakeCamera("Camera");
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetWorldCamera(camera);
    canvas->SetRenderMode(kCanvasCameraMode);
    ASSERT_EQ(canvas->GetRenderMode(), kCanvasCameraMode);

    DestroyObjectWithChecks(camera->GetGameObject());
    // The reported mode depends on the camera still existing, so it changes as soon as the camera
    // is gone. The rect catches up only at the manager update below, which moves it to the screen
    // centre at scale 1.
    EXPECT_EQ(canvas->GetRenderMode(), kCanvasOverlayMode);
    GetCanvasManager()->UpdateCanvasRectTransforms();
    EXPECT_EQ(RectOf(*canvas)->GetAnchoredPosition(), Vector2f(512, 384));
    EXPECT_EQ(RectOf(*canvas)->GetLocalScale(), Vector3f(1, 1, 1));
}

TEST_F(CanvasLayout, NestedCanvasSharesTheRootsModeAndScale)
{
    Canvas* root = MakeCanvas("Root");
    Canvas* nested = MakeCanvas("Nested", RectOf(*root));
    ASSERT_EQ(nested->GetParentCanvas(), root);
    EXPECT_EQ(root->GetNestedCanvases(), std::vector<Canvas*>{nested});

    // Setters on a nested canvas write through to the root, and its getters read from there. The
    // stored mode is checked on the root to show that the value really lives there.
    nested->SetScaleFactor(3);
    EXPECT_FLOAT_EQ(root->GetScaleFactor(), 3);
    nested->SetRenderMode(kCanvasOverlayMode);
    EXPECT_EQ(root->GetStoredRenderMode(), kCanvasOverlayMode);
    EXPECT_EQ(nested->GetRenderMode(), kCanvasOverlayMode);
}

TEST_F(CanvasLayout, OverrideSortingMakesANestedCanvasTopLevel)
{
    Canvas* root = MakeCanvas("Root");
    Canvas* nested = MakeCanvas("Nested", RectOf(*root));
    CanvasManager& manager = *GetCanvasManager();
    // A nested canvas is not in the manager's list, and an unlisted canvas reports the list's size
    // as its render order. Only the root is listed here, so that is 1.
    EXPECT_EQ(manager.GetRenderOrder(nested), static_cast<int>(manager.GetCanvases().size()));

    nested->SetOverrideSorting(true);
    EXPECT_TRUE(root->GetNestedCanvases().empty());
    // The number is again 1, but it is now a real index: the nested canvas is second in a list of
    // two.
    EXPECT_EQ(manager.GetRenderOrder(nested), 1);

    nested->SetOverrideSorting(false);
    EXPECT_EQ(root->GetNestedCanvases(), std::vector<Canvas*>{nested});
    EXPECT_EQ(manager.GetCanvases(), std::vector<Canvas*>{root});
}

TEST_F(CanvasLayout, DisablingTheParentCanvasMakesTheNestedOneTopLevel)
{
    Canvas* root = MakeCanvas("Root");
    Canvas* nested = MakeCanvas("Nested", RectOf(*root));
    // A disabled canvas cannot act as a parent, so the nested one takes its place in the manager's
    // list. Enabling the root again has to undo both the list change and the parent link.
    root->SetEnabled(false);
    EXPECT_EQ(nested->GetParentCanvas(), nullptr);
    EXPECT_EQ(GetCanvasManager()->GetCanvases(), std::vector<Canvas*>{nested});

    root->SetEnabled(true);
    EXPECT_EQ(nested->GetParentCanvas(), root);
    EXPECT_EQ(GetCanvasManager()->GetCanvases(), std::vector<Canvas*>{root});
}

TEST_F(CanvasLayout, ScaleFactorBoundsAndNotANumber)
{
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetScaleFactor(0);
    // The setter's floor is 0.0001, and passing NaN also leaves that number in place.
    // CheckConsistency applies a higher floor of 0.001, so a value the setter accepts can still be
    // raised later.
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 0.0001f);
    canvas->SetScaleFactor(std::nanf(""));
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 0.0001f);
    canvas->CheckConsistency();
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 0.001f);
}

TEST_F(CanvasLayout, UnknownSortingLayerFallsBackToTheDefault)
{
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetSortingLayerID(12345);
    // An ID that matches no layer is not kept. The canvas reports ID 0, and its name lookup gives
    // the default layer.
    EXPECT_EQ(canvas->GetSortingLayerID(), 0u);
    EXPECT_EQ(canvas->GetSortingLayerName(), "Default");
}

// Version 2 data: the bools, aligned, then a 32-bit sorting layer id and a 16-bit sorting order with
// nothing after it.
TEST_F(CanvasLayout, Version2DataLoadsWithA16BitSortingOrder)
{
    Canvas* canvas = MakeCanvas("Canvas");
    const uint8_t golden[] = {
        1,    0,    0,    0,                // m_Enabled, aligned
        1,    0,    0,    0,                // m_RenderMode: camera
        0,    0,    0,    0,    0, 0, 0, 0, // m_Camera: file id 0, path id 0
        0,    0,    0x48, 0x42,             // m_PlaneDistance 50
        1,    0,    1,    1,                // pixel perfect, events, sorting, pixel
        0,    0,    0,    0,                // m_SortingLayerID 0
        0xfe, 0xff,                         // m_SortingOrder -2
    };
    std::vector<uint8_t> written;
    canvas->SetEnabled(true);
    WriteObjectToVector(*canvas, written, kIgnoreGameObjectLink);
    const std::vector<uint8_t> bytes(golden, golden + sizeof(golden));
    // Comparing lengths before reading makes an added or removed field fail here with a clear
    // message, rather than as wrong values further down.
    ASSERT_EQ(written.size(), bytes.size()) << "the stream layout changed";

    ReadObjectFromVector(*canvas, bytes, kIgnoreGameObjectLink);
    // The stored mode is checked because the data refers to no camera, and without one
    // GetRenderMode would report an overlay.
    EXPECT_EQ(canvas->GetStoredRenderMode(), kCanvasCameraMode);
    EXPECT_FLOAT_EQ(canvas->GetPlaneDistance(), 50);
    EXPECT_TRUE(canvas->GetOwnPixelPerfect());
    EXPECT_TRUE(canvas->GetOverrideSorting());
    EXPECT_TRUE(canvas->GetOverridePixelPerfect());
    EXPECT_EQ(canvas->GetSortingOrder(), -2);

    // Writing the loaded canvas must give back the same bytes, so reading and writing have to
    // agree on field order, width and padding.
    std::vector<uint8_t> rewritten;
    WriteObjectToVector(*canvas, rewritten, kIgnoreGameObjectLink);
    EXPECT_EQ(rewritten, bytes);
}
