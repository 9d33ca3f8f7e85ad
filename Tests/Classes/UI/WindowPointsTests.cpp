// Window pixels to the main view's points: the view keeps its launch size while its picture is stretched
// over a window resized since.
#include "Classes/UI/WindowPoints.h"

#include <gtest/gtest.h>

#include "Classes/UI/ShellView.h"
#include "Platform/UIKit/TouchBatch.h"

namespace
{
TEST(WindowPoints, APlaceInTheWindowIsTheViewsPointAtTheSameFractionOfEachSide)
{
    struct Case
    {
        int windowWidth, windowHeight;
        double viewWidth, viewHeight;
        float x, y, viewX, viewY;
    };
    const Case cases[] = {
        {960, 640, 960, 640, 740, 450, 740, 450},            // the launch size: unchanged
        {1280, 854, 960, 640, 986.667f, 600.469f, 740, 450}, // larger, and not of the view's shape
        {1280, 854, 960, 640, 1280, 854, 960, 640},          // the far corner
        {480, 320, 960, 640, 370, 225, 740, 450},            // smaller
        {1280, 854, 480, 320, 640, 427, 240, 160},           // a view of points half its pixels
        {0, 0, 960, 640, 740, 450, 740, 450},                // a window of no size: left as it is
        {1280, 854, 0, 0, 740, 450, 740, 450},               // a view of no size
    };
    for (const Case& c : cases)
    {
        ShellView view;
        view.SetBounds(c.viewWidth, c.viewHeight);
        float x = c.x, y = c.y;
        WindowPointToView(x, y, c.windowWidth, c.windowHeight, view);
        EXPECT_NEAR(x, c.viewX, 0.01f) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_NEAR(y, c.viewY, 0.01f) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(WindowPoints, ABatchMovesItsPositionsAndPreviousPositions)
{
    ShellView view;
    view.SetBounds(960, 640);
    UITouchBatch batch;
    UITouchRecord touch;
    touch.x = 640;
    touch.y = 427;
    touch.previousX = 320;
    touch.previousY = 854;
    batch.touches.push_back(touch);
    batch.touches.push_back(touch);
    WindowTouchesToView(batch, 1280, 854, view);
    for (const UITouchRecord& moved : batch.touches)
    {
        EXPECT_NEAR(moved.x, 480.0f, 0.01f);
        EXPECT_NEAR(moved.y, 320.0f, 0.01f);
        EXPECT_NEAR(moved.previousX, 240.0f, 0.01f);
        EXPECT_NEAR(moved.previousY, 640.0f, 0.01f);
    }
}
} // namespace
