/*
 * Tests the touch table, which gathers batches of platform touches between frames and shows
 * scripts one snapshot per frame. Send feeds a batch together with the list of touches the event
 * still holds, InputFrameStep publishes the snapshot, and FrameTouches reads it. Nothing sent is
 * checked before the next step. The cases cover how several phases within one frame are merged,
 * how slots are given out and freed, how points become pixels, and when a touch is cancelled as
 * stale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Tests/Runtime/Player/Input/TouchInputFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using TouchTable = TouchInputTest;

TEST_F(TouchTable, TapWithinOneFrameIsSeenAsBeganThenEnded)
{
    // Both phases arrive before the first step. The snapshot can show only one phase per touch, so
    // the end is held back for a frame; otherwise a quick tap would never be seen as a press.
    Send({MakeTouch(0, kTouchBegan, Vector2f(10, 20))});
    Send({MakeTouch(0, kTouchEnded, Vector2f(12, 20), Vector2f(10, 20))});
    InputFrameStep();
    std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, kTouchBegan);
    EXPECT_EQ(frame[0].id, 0);

    InputFrameStep();
    frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, kTouchEnded);
    // The held-back end reports no movement, although its event moved the finger from x 10 to 12.
    EXPECT_EQ(frame[0].delta, Vector2f(0, 0));

    InputFrameStep();
    EXPECT_EQ(GetTouchCount(), 0u);
    Touch none;
    EXPECT_FALSE(GetTouch(0, none));
}

TEST_F(TouchTable, PositionsAreScreenPixelsFromTheBottomLeft)
{
    Send({MakeTouch(0, kTouchBegan, Vector2f(0, 0))});
    InputFrameStep();
    const std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    // The view is 320 x 480 points on a 640 x 960 pixel screen, so points are doubled and y is
    // flipped: the top-left corner becomes 0, 960. The raw position stays in points with y down.
    EXPECT_EQ(frame[0].position, Vector2f(0, 960));
    EXPECT_EQ(frame[0].rawPosition, Vector2f(0, 0));
}

TEST_F(TouchTable, ViewWithoutSizeGivesFinitePositions)
{
    PlatformTouch t = MakeTouch(0, kTouchBegan, Vector2f(5, 5));
    // Scaling to the screen relates the location to the view size, so a zero size must not let
    // infinity or NaN reach scripts.
    t.viewBounds = Vector2f(0, 0);
    Send({t});
    InputFrameStep();
    const std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_TRUE(std::isfinite(frame[0].position.x) && std::isfinite(frame[0].position.y));
    EXPECT_TRUE(std::isfinite(frame[0].delta.x) && std::isfinite(frame[0].delta.y));
}

TEST_F(TouchTable, MovesAccumulateAndHeldFingersTurnStationary)
{
    Send({MakeTouch(0, kTouchBegan, Vector2f(100, 100), Vector2f(100, 100), 1.0)});
    InputFrameStep();
    // Two moves in one frame: deltas (pixels, y up) and times add up.
    Send({MakeTouch(0, kTouchMoved, Vector2f(110, 100), Vector2f(100, 100), 1.25)});
    Send({MakeTouch(0, kTouchMoved, Vector2f(110, 90), Vector2f(110, 100), 1.5)});
    InputFrameStep();
    std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, kTouchMoved);
    // The first move is 10 points right, which gives 20 pixels in x. The second goes from y 100 to
    // 90, which is up the screen, and gives +20 in y. The times add up as 0.25 + 0.25 = 0.5.
    EXPECT_FLOAT_EQ(frame[0].delta.x, 20.0f);
    EXPECT_FLOAT_EQ(frame[0].delta.y, 20.0f);
    EXPECT_NEAR(frame[0].deltaTime, 0.5f, 1e-6f);

    for (int i = 0; i < 3; ++i)
    {
        InputFrameStep();
        frame = FrameTouches();
        ASSERT_EQ(frame.size(), 1u);
        EXPECT_EQ(frame[0].phase, kTouchStationary);
        EXPECT_EQ(frame[0].delta, Vector2f(0, 0));
        // A held finger loses its delta but keeps the delta time of its last movement, however
        // many frames pass.
        EXPECT_NEAR(frame[0].deltaTime, 0.5f, 1e-6f);
    }
}

TEST_F(TouchTable, EndAfterMoveInOneFrameShowsEndedAndFreesTheSlotLater)
{
    Send({MakeTouch(0, kTouchBegan, Vector2f(1, 1))});
    InputFrameStep();
    Send({MakeTouch(0, kTouchMoved, Vector2f(2, 1))});
    Send({MakeTouch(0, kTouchEnded, Vector2f(3, 1))});
    InputFrameStep();
    std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    // A move gives way to an end in the same frame, unlike a began, which is shown first and
    // delays the end.
    EXPECT_EQ(frame[0].phase, kTouchEnded);

    // The same touch object again is a new touch; slot 0 is free again by then.
    Send({MakeTouch(0, kTouchBegan, Vector2f(4, 1))});
    InputFrameStep();
    frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].id, 0);
    EXPECT_EQ(frame[0].phase, kTouchBegan);
}

TEST_F(TouchTable, FreedSlotIsReusedLowestFirst)
{
    Send({MakeTouch(0, kTouchBegan, Vector2f(1, 1)), MakeTouch(1, kTouchBegan, Vector2f(2, 2))});
    InputFrameStep();
    // Finger 1 has no news here but must be listed as held, or the table would cancel it as stale.
    Send({MakeTouch(0, kTouchEnded, Vector2f(1, 1))}, {1});
    InputFrameStep();
    Send({MakeTouch(2, kTouchBegan, Vector2f(3, 3))}, {1});
    InputFrameStep();
    const std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 2u);
    // Slots 0 and 1 were taken and 0 was freed, so finger 2 gets id 0 while finger 1 keeps id 1.
    // An id therefore names a slot, not a finger, and can come back for a different touch.
    EXPECT_EQ(frame[0].id, 0);
    EXPECT_EQ(frame[0].phase, kTouchBegan);
    EXPECT_EQ(frame[1].id, 1);
    EXPECT_EQ(frame[1].phase, kTouchStationary);
}

TEST_F(TouchTable, TouchBeyondTheTableIsDropped)
{
    std::vector<PlatformTouch> batch;
    // One touch more than the table holds. The loop index also picks the element of m_Fingers, so
    // kMaxTouchCount + 1 must not exceed that array's 200 elements.
    for (int i = 0; i < kMaxTouchCount + 1; ++i)
        batch.push_back(MakeTouch(i, kTouchBegan, Vector2f(float(i), 1)));
    Send(batch);
    InputFrameStep();
    const std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), size_t(kMaxTouchCount));
    EXPECT_EQ(frame.back().id, kMaxTouchCount - 1);
    // The x coordinate carries the finger's index, which shows that the last arrival was the one
    // dropped and no earlier touch was overwritten.
    EXPECT_FLOAT_EQ(frame.back().rawPosition.x, float(kMaxTouchCount - 1));
    Touch out;
    EXPECT_FALSE(GetTouch(GetTouchCount(), out));
}

TEST_F(TouchTable, StaleTouchIsCancelledOnceWithAnError)
{
    Send({MakeTouch(0, kTouchBegan, Vector2f(1, 1)), MakeTouch(1, kTouchBegan, Vector2f(2, 2))});
    InputFrameStep();
    LogCapture log;
    // Finger 0 no longer belongs to the event.
    Send({MakeTouch(1, kTouchMoved, Vector2f(3, 3))});
    // The second event leaves out finger 0 as well, yet the count stays at 1 because the touch is
    // already cancelled.
    Send({MakeTouch(1, kTouchMoved, Vector2f(4, 3))});
    EXPECT_EQ(log.CountContaining("Stale touch detected!"), 1u);
    InputFrameStep();
    // Cancelled without news in this frame: invisible, and no longer active.
    const std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].id, 1);
    EXPECT_EQ(GetActiveTouchCount(), 1u);
}

TEST_F(TouchTable, RegisteredViewsAreIgnoredOrMeasuredInTheMainView)
{
    // Kind 0 makes the table ignore touches on the view; kind 1 keeps them but takes their place
    // from the main view's coordinates.
    RegisterTouchView(kToolbarView, 0);
    RegisterTouchView(kBannerView, 1);
    PlatformTouch onToolbar = MakeTouch(0, kTouchBegan, Vector2f(1, 1));
    onToolbar.view = kToolbarView;
    PlatformTouch onBanner = MakeTouch(1, kTouchBegan, Vector2f(5, 5));
    onBanner.view = kBannerView;
    onBanner.viewBounds = Vector2f(10, 10);
    onBanner.mainLocation = onBanner.mainPreviousLocation = Vector2f(160, 240);
    Send({onToolbar, onBanner});
    InputFrameStep();
    const std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].position, Vector2f(320, 480));
    // The raw position is the main view's 160, 240 and not the banner's own 5, 5.
    EXPECT_EQ(frame[0].rawPosition, Vector2f(160, 240));

    UnregisterTouchView(kToolbarView);
    Send({onToolbar}, {1});
    InputFrameStep();
    // Once unregistered, the toolbar counts like an ordinary view, so its touch joins the banner
    // touch that is still held.
    EXPECT_EQ(GetTouchCount(), 2u);
}
} // namespace

namespace
{
using TouchTableFrames = TouchInputTest;

// A move that follows the began within one frame keeps the began: scripts must see the touch start.
TEST_F(TouchTableFrames, AMoveInTheFrameOfTheBeganKeepsTheBegan)
{
    Send({MakeTouch(0, kTouchBegan, Vector2f(10, 20))});
    Send({MakeTouch(0, kTouchMoved, Vector2f(30, 20), Vector2f(10, 20))});
    InputFrameStep();
    std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, kTouchBegan);
    // 30 * 2 = 60 and 960 - 20 * 2 = 920: the phase comes from the began and the place from the
    // later move.
    EXPECT_EQ(frame[0].position, Vector2f(60, 920)) << "the position is the move's";
    InputFrameStep();
    frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, kTouchStationary);
}

// An event that no longer holds a touch cancels it as stale, unless the touch has already ended or its
// end is waiting for the next frame.
TEST_F(TouchTableFrames, OnlyTouchesStillGoingAreCancelledAsStale)
{
    struct Case
    {
        const char* what;
        bool endInTheBegansFrame;
    };
    for (const Case& c : {Case{"ended a frame after the began", false}, Case{"ended in the began's frame", true}})
    {
        SCOPED_TRACE(c.what);
        // Both cases reuse finger 0, so the table is emptied to keep the first case's touches out
        // of the second.
        ResetTouchTable();
        Send({MakeTouch(0, kTouchBegan, Vector2f(10, 20))});
        // Stepping here publishes the began first, so the end that follows is the current phase.
        // Without the step the end is still waiting behind the began.
        if (!c.endInTheBegansFrame)
            InputFrameStep();
        Send({MakeTouch(0, kTouchEnded, Vector2f(10, 20))});
        LogCapture log;
        // A second finger's event, which holds only that finger.
        Send({MakeTouch(1, kTouchBegan, Vector2f(200, 200))});
        EXPECT_EQ(log.CountContaining("Stale touch detected!"), 0u);
        InputFrameStep();
        const std::vector<Touch> frame = FrameTouches();
        ASSERT_EQ(frame.size(), 2u);
        // The touch left out of the event keeps its phase: the ended one shows its end, and the
        // other still shows its began with the end to come.
        EXPECT_EQ(frame[0].phase, c.endInTheBegansFrame ? kTouchBegan : kTouchEnded);
    }

    // A touch still going that the event leaves out is cancelled, with the message.
    ResetTouchTable();
    Send({MakeTouch(0, kTouchBegan, Vector2f(10, 20))});
    InputFrameStep();
    LogCapture log;
    Send({MakeTouch(1, kTouchBegan, Vector2f(200, 200))});
    EXPECT_EQ(log.CountContaining("Stale touch detected!"), 1u);
}
} // namespace
