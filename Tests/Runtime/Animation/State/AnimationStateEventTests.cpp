// The event sweep of animation states, through a recording dispatcher: which events fire across wraps
// and turns, and what callbacks that change the state do to the rest of the sweep.
#include <gtest/gtest.h>

#include "Runtime/Animation/State/WrapMode.h"
#include "Tests/Runtime/Animation/State/AnimationStateFixture.h"

using AnimationStateTesting::AnimationStateTest;
typedef std::vector<std::string> Names;

// The first sweep includes its starting point, so e0 fires although the state begins exactly on
// it. Later sweeps include their end but not their start: the second update stops at 0.5 and fires
// e0.5, and the third leaves from 0.5 without repeating it.
TEST_F(AnimationStateTest, AOnceClipFiresItsFirstEventAtTheResyncPoint)
{
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 1.0f, {0.0f, 0.5f}), 0.0, kWrapOnce, false);
    Advance(state, 0.25);
    EXPECT_EQ(TakeFired(), Names({"e0"}));
    Advance(state, 0.25);
    EXPECT_EQ(TakeFired(), Names({"e0.5"}));
    Advance(state, 1.0);
    EXPECT_EQ(TakeFired(), Names());
}

// The second update runs from 0.6 to 1.2, which wraps to 0.2. It passes the end at 1 before the
// start at 0, hence the order e1, e0. The third ends at 1.5, between the two events.
TEST_F(AnimationStateTest, ALoopFiresTheEndThenTheStartInTheWrappingUpdate)
{
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 1.0f, {0.0f, 1.0f}), 0.0, kWrapLoop, false);
    Advance(state, 0.6);
    EXPECT_EQ(TakeFired(), Names({"e0"}));
    Advance(state, 0.6);
    EXPECT_EQ(TakeFired(), Names({"e1", "e0"}));
    Advance(state, 0.3);
    EXPECT_EQ(TakeFired(), Names());
}

// The event lies on the turning point itself, where the way up ends and the way down begins. It
// must count for one of them only, or each turn would fire it twice.
TEST_F(AnimationStateTest, APingPongFiresAnEventAtItsTurnOncePerTurn)
{
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 1.0f, {1.0f}), 0.0, kWrapPingPong, false);
    size_t fired = 0;
    for (int i = 0; i < 11; ++i) // to 3.3 s: turns at the end at 1 s and 3 s
    {
        Advance(state, 0.3);
        fired += TakeFired().size();
    }
    EXPECT_EQ(fired, 2u);
}

// The update would sweep to 0.5 and also reach e0.4, but the jump made at e0.2 ends it there. The
// time stays at the 0.9 that the callback set, with no rest of the frame added. The jump passes
// over 0.6, so going on to 0.95 fires nothing either.
TEST_F(AnimationStateTest, ACallbackThatSetsTheTimeDropsTheRestOfTheSweep)
{
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 1.0f, {0.2f, 0.4f, 0.6f}), 0.0, kWrapOnce, false);
    s_OnEvent = [](const AnimationEvent& event, AnimationState& sender)
    {
        if (event.functionName == "e0.2")
            sender.SetTime(0.9f);
    };
    Advance(state, 0.5);
    EXPECT_EQ(TakeFired(), Names({"e0.2"}));
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.9f);
    Advance(state, 0.05);
    EXPECT_EQ(TakeFired(), Names());
}

// The pause puts the time back on the event that caused it: 0.4, not the 0.5 the update was
// heading for. While the speed is zero, further updates neither move the state nor repeat the
// event.
TEST_F(AnimationStateTest, SpeedZeroInACallbackPausesAndALaterSpeedResumesAtTheNextEvent)
{
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 1.0f, {0.2f, 0.4f, 0.6f}), 0.0, kWrapOnce, false);
    s_OnEvent = [](const AnimationEvent& event, AnimationState& sender)
    {
        if (event.functionName == "e0.4")
            sender.SetSpeed(0.0f);
    };
    Advance(state, 0.5);
    EXPECT_EQ(TakeFired(), Names({"e0.2", "e0.4"}));
    EXPECT_EQ(state.GetEventSync(), AnimationState::kEventsPausedAtEvent);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.4f);
    EXPECT_NEAR(state.GetTime(), 0.4, 1e-6);
    Advance(state, 0.5);
    EXPECT_EQ(TakeFired(), Names());

    s_OnEvent = nullptr;
    state.SetSpeed(1.0f);
    EXPECT_EQ(state.GetEventSync(), AnimationState::kEventsSynced);
    // Runs from 0.4 to 0.7. The event at 0.4 was already delivered before the pause, so only e0.6
    // is new.
    Advance(state, 0.3);
    EXPECT_EQ(TakeFired(), Names({"e0.6"}));
}

// After the turn at 0.4 the state moves down and passes 0.2 a second time, so e0.2 fires again.
// The event that caused the turn isn't repeated, and 0.6 is never reached.
TEST_F(AnimationStateTest, ReversingInACallbackGoesBackFromThatEvent)
{
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 1.0f, {0.2f, 0.4f, 0.6f}), 0.0, kWrapClampForever, false);
    s_OnEvent = [](const AnimationEvent& event, AnimationState& sender)
    {
        if (event.functionName == "e0.4")
            sender.SetSpeed(-1.0f);
    };
    Advance(state, 0.5);
    EXPECT_EQ(TakeFired(), Names({"e0.2", "e0.4"}));
    s_OnEvent = nullptr;
    Advance(state, 0.3);
    EXPECT_EQ(TakeFired(), Names({"e0.2"}));
}

// SetTime moves the sweep's starting point along with the time, so 0.2 and 0.4 count as skipped,
// not as due. They become reachable again only after the loop wraps: 0.8 + 0.45 = 1.25 ends at
// 0.25, past 0.2 but short of 0.4.
TEST_F(AnimationStateTest, SettingTheTimePastTheEventsFiresNoneOfThem)
{
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 1.0f, {0.2f, 0.4f}), 0.0, kWrapLoop, false);
    state.SetTime(0.5f);
    Advance(state, 0.3);
    EXPECT_EQ(TakeFired(), Names());
    Advance(state, 0.45); // wraps to 0.25
    EXPECT_EQ(TakeFired(), Names({"e0.2"}));
}
