/*
 * Checks the geometry behind hit tests and pixel snapping for rects on a canvas. Plain distance
 * functions are tested on literal points, then screen points are tested against rects, first with
 * no camera and then through a camera ray. The snapping tests use an overlay canvas whose pixels
 * and units match, and the last two show when the input must come back unchanged.
 */
#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Canvas/RectTransformUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Tests/Runtime/Canvas/CanvasTestFixture.h"

namespace
{
// TEST_F names the suite after the fixture, so the alias gives these tests their own suite while
// reusing CanvasTest as it is.
typedef CanvasTest RectTransformUtilityTest;

// The corners go round the square in order, so neighbours in the array share an edge.
const Vector3f kSquare[4] = {Vector3f(0, 0, 0), Vector3f(0, 10, 0), Vector3f(10, 10, 0), Vector3f(10, 0, 0)};

struct QuadCase
{
    Vector2f point;
    float distance;
};
} // namespace

TEST(RectTransformUtilityQuad, DistanceIsZeroInsideAndOnTheEdges)
{
    // Outside points measure to the nearest edge or corner: (13, 5) is 3 from the right edge, and
    // (-4, -3) is sqrt(16 + 9) = 5 from the corner at the origin.
    const QuadCase cases[] = {
        {Vector2f(5, 5), 0},  {Vector2f(0, 5), 0},   {Vector2f(10, 10), 0}, {Vector2f(5, 0), 0},
        {Vector2f(13, 5), 3}, {Vector2f(-4, -3), 5}, {Vector2f(5, 12), 2},
    };
    for (const QuadCase& c : cases)
        EXPECT_NEAR(DistanceToQuad(kSquare, c.point), c.distance, 1e-5f) << c.point.x << ", " << c.point.y;
}

TEST(RectTransformUtilityQuad, SegmentDistanceClampsToTheEnds)
{
    EXPECT_FLOAT_EQ(DistanceToSegment(Vector3f(-3, 4, 0), Vector3f(0, 0, 0), Vector3f(10, 0, 0)), 5);
    EXPECT_FLOAT_EQ(DistanceToSegment(Vector3f(5, 2, 0), Vector3f(0, 0, 0), Vector3f(10, 0, 0)), 2);
    // Both ends coincide, so there is no direction to project on, and the result is the distance
    // to that single point.
    EXPECT_FLOAT_EQ(DistanceToSegment(Vector3f(1, 1, 0), Vector3f(1, 2, 0), Vector3f(1, 2, 0)), 1);
}

TEST_F(RectTransformUtilityTest, OverlayHitTestUsesTheWorldCorners)
{
    RectTransform* rect = MakeRect("Button");
    rect->SetLocalPosition(Vector3f(200, 100, 0));
    EXPECT_TRUE(RectangleContainsScreenPoint(rect, Vector2f(200, 100), nullptr));
    // The 100-wide rect centred on x 200 spans 150 to 250, so this point lies on the left edge,
    // which counts as inside; 260 is outside. A null rect accepts even a far-off point.
    EXPECT_TRUE(RectangleContainsScreenPoint(rect, Vector2f(150, 100), nullptr));
    EXPECT_FALSE(RectangleContainsScreenPoint(rect, Vector2f(260, 100), nullptr));
    EXPECT_TRUE(RectangleContainsScreenPoint(nullptr, Vector2f(-1e6f, 0), nullptr));
}

TEST_F(RectTransformUtilityTest, CameraHitTestCastsTheScreenRay)
{
    Camera* camera = MakeCamera("Camera");
    RectTransform* rect = MakeRect("Panel");
    rect->SetSizeDelta(Vector2f(2, 2));
    rect->SetLocalPosition(Vector3f(0, 0, 10));
    EXPECT_TRUE(RectangleContainsScreenPoint(rect, Vector2f(512, 384), camera));
    EXPECT_FALSE(RectangleContainsScreenPoint(rect, Vector2f(0, 0), camera));
}

TEST_F(RectTransformUtilityTest, PixelSnapOffsetRoundsTiesDown)
{
    RectTransform* ancestor = MakeRect("Ancestor");
    RectTransform* element = MakeRect("Element", ancestor);
    ancestor->SetLocalPosition(Vector3f(0.5f, 0, 0));
    // The element sits at 0.5, exactly between two pixels, and moves down to 0. Just past the tie,
    // 0.50011 moves up to 1, an offset of 0.49989.
    EXPECT_NEAR(PixelSnapOffset(element, nullptr, 1).x, -0.5f, 1e-6f);
    ancestor->SetLocalPosition(Vector3f(0.50011f, 0, 0));
    EXPECT_NEAR(PixelSnapOffset(element, nullptr, 1).x, 0.49989f, 1e-5f);
}

TEST_F(RectTransformUtilityTest, OverlayCanvasSnapsPointsAndRectsToPixels)
{
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetRenderMode(kCanvasOverlayMode);
    RectTransform* canvasRect = RectOf(*canvas);
    ASSERT_EQ(canvasRect->GetRect(), Rectf(-512, -384, 1024, 768));

    const Vector2f snapped = PixelAdjustPoint(Vector2f(10.4f, 20.6f), canvasRect, canvas);
    EXPECT_NEAR(snapped.x, 10, 1e-4f);
    EXPECT_NEAR(snapped.y, 21, 1e-4f);

    RectTransform* element = MakeRect("Element", canvasRect);
    // Edges at x -5.6 and 5.6, y -10.1 and 10.1 in canvas units.
    element->SetSizeDelta(Vector2f(11.2f, 20.2f));
    // The edges are rounded, not the size: x goes to -6 and 6, giving width 12, where rounding
    // 11.2 itself would give 11.
    const Rectf rect = PixelAdjustRect(element, canvas);
    EXPECT_NEAR(rect.x, -6, 1e-4f);
    EXPECT_NEAR(rect.y, -10, 1e-4f);
    EXPECT_NEAR(rect.width, 12, 1e-4f);
    EXPECT_NEAR(rect.height, 20, 1e-4f);
}

TEST_F(RectTransformUtilityTest, WorldCanvasAndMissingInputLeaveTheValues)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* element = MakeRect("Element", RectOf(*canvas));
    EXPECT_EQ(PixelAdjustPoint(Vector2f(10.4f, 20.6f), element, canvas), Vector2f(10.4f, 20.6f));
    EXPECT_EQ(PixelAdjustRect(element, canvas), element->GetRect());
    EXPECT_EQ(PixelAdjustPoint(Vector2f(1.5f, 2), nullptr, canvas), Vector2f(1.5f, 2));
    EXPECT_EQ(PixelAdjustRect(nullptr, canvas), Rectf());
}

TEST_F(RectTransformUtilityTest, SingularSpaceLeavesTheValues)
{
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetRenderMode(kCanvasOverlayMode);
    RectTransform* element = MakeRect("Element", RectOf(*canvas));
    // A zero x scale flattens the element's space, so a snapped point could not be mapped back
    // into it.
    element->SetLocalScale(Vector3f(0, 1, 1));
    EXPECT_EQ(PixelAdjustPoint(Vector2f(10.4f, 20.6f), element, canvas), Vector2f(10.4f, 20.6f));
    EXPECT_EQ(PixelAdjustRect(element, canvas), element->GetRect());
}
