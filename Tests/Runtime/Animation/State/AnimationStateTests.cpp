// Animation states: wrapping, speeds, fades, the end-of-clip fade-out and the clip's notices.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/State/WrapMode.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/Animation/State/AnimationStateFixture.h"
#include "Tests/Support/LogCapture.h"

using AnimationStateTesting::AnimationStateTest;

// A loop maps the end onto the start, so 1 gives 0, and -0.25 counts back from the end to 0.75.
// Ping-pong has a period of twice the range: 1 is still the end, 1.5 gives 2 - 1.5 = 0.5, and 2 is
// back at 0. Once and clamp-forever hold the time inside the range. The default mode and the
// unknown mode 3 return it unchanged, even outside the range.
TEST(WrapTime, WrapsByMode)
{
    const std::pair<float, float> unit(0.0f, 1.0f);
    struct Case
    {
        int mode;
        float time, wrapped;
    } cases[] = {
        {kWrapLoop, 1.0f, 0.0f},
        {kWrapLoop, 2.25f, 0.25f},
        {kWrapLoop, -0.25f, 0.75f},
        {kWrapPingPong, 1.0f, 1.0f},
        {kWrapPingPong, 1.5f, 0.5f},
        {kWrapPingPong, 2.0f, 0.0f},
        {kWrapDefault, 1.5f, 1.5f},
        {kWrapDefault, -2.0f, -2.0f},
        {kWrapOnce, 1.5f, 1.0f},
        {kWrapClampForever, -1.0f, 0.0f},
        {3, 7.0f, 7.0f},
        {kWrapLoop, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WrapTime(c.time, unit, c.mode), c.wrapped) << "mode " << c.mode << " time " << c.time;
}

// Wrapping by a length of zero would divide by zero and spread NaN into everything computed from
// the time, so the start is returned whichever side the time lies on.
TEST(WrapTime, AnEmptyRangeAnswersItsStartInsteadOfNaN)
{
    const std::pair<float, float> point(2.0f, 2.0f);
    EXPECT_EQ(WrapTime(5.0f, point, kWrapLoop), 2.0f);
    EXPECT_EQ(WrapTime(-1.0f, point, kWrapPingPong), 2.0f);
}

TEST_F(AnimationStateTest, SetTimeWrapsAndDefaultLeavesTheTimePastTheEnd)
{
    AnimationClip& clip = NewClip(0.0f, 1.0f);
    AnimationState state;
    state.Init("Clip", &clip, 0.0, kWrapLoop, false);
    state.SetTime(1.0f);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.0f);
    state.SetWrapMode(kWrapDefault);
    state.SetTime(1.5f);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 1.5f);
    // SetTime leaves the event position to be found anew by the next update, which is why events
    // that were jumped over don't fire.
    EXPECT_EQ(state.GetEventSync(), AnimationState::kEventsResyncNeeded);
}

// An unknown mode doesn't stop the state: the time runs on unwrapped to 1.5, past the end at 1,
// and the state stays enabled.
TEST_F(AnimationStateTest, AnUnknownWrapModeIsReportedAtEachUpdateAndLeavesTheTime)
{
    AnimationClip& clip = NewClip(0.0f, 1.0f);
    AnimationState state;
    state.Init("Clip", &clip, 0.0, 3, false);
    state.SetEnabled(true);
    // Capturing starts after Init and SetEnabled, so the two messages counted below come from the
    // two updates alone.
    LogCapture log;
    Advance(state, 0.75);
    Advance(state, 0.75);
    EXPECT_EQ(log.CountContaining("Unknown wrapMode"), 2u);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 1.5f);
    EXPECT_TRUE(state.IsEnabled());
}

TEST_F(AnimationStateTest, LoopAndPingPongAdvanceWrapped)
{
    AnimationClip& clip = NewClip(0.0f, 1.0f);
    AnimationState loop, pingPong;
    loop.Init("Loop", &clip, 0.0, kWrapLoop, false);
    pingPong.Init("PingPong", &clip, 0.0, kWrapPingPong, false);
    // Both states get the absolute time directly. Advance would move the shared clock twice and
    // give the second state 2.5 instead of 1.25.
    loop.UpdateAnimationTime(1.25, *m_Owner);
    pingPong.UpdateAnimationTime(1.25, *m_Owner);
    EXPECT_NEAR(loop.GetWrappedTime(), 0.25f, 1e-6f);
    // Ping-pong is on its way back: 2 - 1.25 = 0.75. GetTime, in contrast to GetWrappedTime, keeps
    // the full 1.25.
    EXPECT_NEAR(pingPong.GetWrappedTime(), 0.75f, 1e-6f);
    EXPECT_DOUBLE_EQ(loop.GetTime(), 1.25);
}

TEST_F(AnimationStateTest, ASecondFadeToTheSameTargetKeepsTheFasterSpeed)
{
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 1.0f), 0.0, kWrapLoop, false);
    state.SetWeightTarget(1.0f, 0.5f, false);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 2.0f);
    state.SetWeightTarget(1.0f, 2.0f, false); // slower: the running fade stays
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 2.0f);
    state.SetWeightTarget(1.0f, 0.25f, false); // faster: taken
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 4.0f);
    state.SetWeightTarget(0.5f, 2.0f, false); // another target: taken
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 0.25f);
}

TEST_F(AnimationStateTest, AFadeOfLengthZeroEndsAtTheNextUpdateOnTheTarget)
{
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 1.0f), 0.0, kWrapLoop, false);
    state.SetWeight(0.2f);
    state.SetWeightTarget(0.7f, 0.0f, false);
    // The result tells whether the state stopped, not whether the fade ended: here the fade is
    // over and it is still false. The weight lands on 0.7 exactly, without overshoot, however
    // large the step was.
    EXPECT_FALSE(state.UpdateFading(0.001f, false));
    EXPECT_EQ(state.GetWeight(), 0.7f);
    EXPECT_FALSE(state.IsFading());

    // Already at the target: the fade still ends at the next update.
    state.SetWeightTarget(0.7f, 0.0f, true);
    // With no distance and no length the quotient would be 0 / 0, so a fixed high speed stands in
    // for it. The last argument of SetWeightTarget asks for a stop when the fade ends, so
    // UpdateFading now returns true, and the weight still rests on the target.
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 100000.0f);
    EXPECT_TRUE(state.UpdateFading(0.001f, false));
    EXPECT_EQ(state.GetWeight(), 0.7f);
    EXPECT_FALSE(state.IsEnabled());
}

// The second update reaches 1.2 and passes the end at 1. Stopping clears the weight, disables the
// state and rewinds its time to 0, all within that update. The place where it stopped survives
// only in GetStopWrappedTime, held at the end of the range instead of 1.2.
TEST_F(AnimationStateTest, AOnceStateStopsInTheUpdateThatPassesItsEnd)
{
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 1.0f), 0.0, kWrapOnce, false);
    state.SetEnabled(true);
    state.SetWeight(1.0f);
    EXPECT_FALSE(Advance(state, 0.6));
    EXPECT_EQ(state.GetWeight(), 1.0f);
    EXPECT_TRUE(Advance(state, 0.6));
    EXPECT_EQ(state.GetWeight(), 0.0f);
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_EQ(state.GetTime(), 0.0);
    EXPECT_FLOAT_EQ(state.GetStopWrappedTime(), 1.0f);
}

// The fade-out begins at 4 - 2 = 2 s and runs at 1 / 2 = 0.5 per second. An update to 1.9 s is
// still too early, the one to 2.1 s starts it, and the one to 4.1 s passes the end of the clip and
// stops the state.
TEST_F(AnimationStateTest, AFadeOutStartsItsLengthBeforeTheEnd)
{
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 4.0f), 0.0, kWrapOnce, false);
    state.SetEnabled(true);
    state.SetWeight(1.0f);
    state.SetFadeOutLength(2.0f);
    EXPECT_FALSE(Advance(state, 1.9));
    EXPECT_EQ(state.GetWeight(), 1.0f);
    // 0.1 s into the fade-out: that part counts at once, then the whole frame again (0.5 per second).
    EXPECT_FALSE(Advance(state, 0.2));
    EXPECT_NEAR(state.GetWeight(), 1.0f - 0.05f - 0.1f, 1e-5f);
    EXPECT_TRUE(state.HasFlag(AnimationState::kFadeOutStarted));
    EXPECT_TRUE(Advance(state, 2.0));
    EXPECT_EQ(state.GetWeight(), 0.0f);
}

// With a negative speed the play end is the start of the range, 0 instead of 1. The second update
// would reach -0.2 and is held at 0.
TEST_F(AnimationStateTest, PlayingBackwardEndsAtTheStart)
{
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 1.0f), 0.0, kWrapOnce, false);
    state.SetEnabled(true);
    state.SetWeight(1.0f);
    state.SetSpeed(-1.0f);
    EXPECT_FLOAT_EQ(state.GetPlayEndTime(), 0.0f);
    // Init leaves the time at 0, which is already the end when playing backward, so the state has
    // to be moved to the far end first.
    state.SetTime(1.0f);
    EXPECT_FALSE(Advance(state, 0.5));
    EXPECT_NEAR(state.GetWrappedTime(), 0.5f, 1e-6f);
    EXPECT_TRUE(Advance(state, 0.7));
    EXPECT_FLOAT_EQ(state.GetStopWrappedTime(), 0.0f);
    EXPECT_FALSE(state.IsEnabled());
}

// SetEnabled takes the TimeManager's current time as the moment of the last update. Without that,
// the first update would count everything since Init and give 5.25 instead of 0.25.
TEST_F(AnimationStateTest, EnablingAfterAPauseCountsOnlyTheTimeSinceEnabling)
{
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 10.0f), 0.0, kWrapLoop, false);
    m_Time->SetTime(5.0);
    ASSERT_DOUBLE_EQ(m_Time->GetCurTime(), 5.0);
    state.SetEnabled(true);
    state.UpdateAnimationTime(5.25, *m_Owner);
    EXPECT_NEAR(state.GetTime(), 0.25, 1e-6);
    // Enabling an enabled state changes nothing.
    m_Time->SetTime(9.0);
    // If this call took the time again, the update to 5.5 would lie before the stored 9 and the
    // state's time would not reach 0.5.
    state.SetEnabled(true);
    state.UpdateAnimationTime(5.5, *m_Owner);
    EXPECT_NEAR(state.GetTime(), 0.5, 1e-6);
}

// Stop doesn't delete anything itself; it turns kDestroyWhenStopped into kDestroyPending and
// rewinds the time, and the state remains usable here. The last argument of Init is what sets
// kIsClone.
TEST_F(AnimationStateTest, StopMarksAQueuedCloneForDestruction)
{
    AnimationState state;
    state.Init("Clip - Queued Clone", &NewClip(0.0f, 1.0f), 0.0, kWrapLoop, true);
    state.SetFlag(AnimationState::kDestroyWhenStopped, true);
    state.SetEnabled(true);
    state.SetTime(0.5f);
    state.Stop();
    EXPECT_TRUE(state.HasFlag(AnimationState::kDestroyPending));
    EXPECT_TRUE(state.HasFlag(AnimationState::kIsClone));
    EXPECT_EQ(state.GetWrappedTime(), 0.0f);
}

TEST_F(AnimationStateTest, TheClipTellsItsStatesOfNewEventsAndOfGoingAway)
{
    AnimationClip& clip = NewClip(0.0f, 1.0f);
    AnimationState state;
    state.Init("Clip", &clip, 0.0, kWrapLoop, false);
    // Cleared so that the mask read after AddEvent shows the effect of that call alone.
    state.ClearDirtyMask();
    EXPECT_FALSE(state.HasFlag(AnimationState::kHasEvents));
    AnimationEvent event;
    // Lies beyond the clip's end at 1, so one event shows both the new flag and the range
    // stretched to 2.
    event.time = 2.0f;
    clip.AddEvent(event);
    EXPECT_TRUE(state.HasFlag(AnimationState::kHasEvents));
    EXPECT_FLOAT_EQ(state.GetClipRange().second, 2.0f);
    EXPECT_EQ(state.GetDirtyMask(), AnimationState::kDirtyBindings);

    // The state holds a plain link to the clip, so the clip has to clear it on its way out. The
    // update below would otherwise sweep the events of a destroyed object.
    DestroySingleObject(&clip);
    EXPECT_EQ(state.GetClip(), nullptr);
    EXPECT_FALSE(state.HasFlag(AnimationState::kHasEvents));
    Advance(state, 0.5); // no clip to sweep
}

// Allocated curves start at zero, and sharing hands over the same array without its ownership. The
// sharer must not outlive the owner while using it; here it is declared second and so destroyed
// first.
TEST_F(AnimationStateTest, CurvesAreOwnedOrShared)
{
    AnimationState owner, sharer;
    owner.AllocateCurves(3);
    EXPECT_TRUE(owner.HasFlag(AnimationState::kOwnsCurves));
    EXPECT_EQ(owner.GetCurves()[2], 0u);
    sharer.ShareCurves(owner);
    EXPECT_EQ(sharer.GetCurves(), owner.GetCurves());
    EXPECT_FALSE(sharer.HasFlag(AnimationState::kOwnsCurves));
}

// Once the set holds a transform, only what it covers is mixed. Arm is added with its children, so
// it brings in Hand, but neither its sibling Leg nor its parent Root.
TEST_F(AnimationStateTest, MixingTransformsChooseWhatTheStateAnimates)
{
    Transform& root = NewTransform("Root");
    Transform& arm = NewTransform("Arm", &root);
    Transform& hand = NewTransform("Hand", &arm);
    Transform& leg = NewTransform("Leg", &root);
    AnimationState state;
    state.Init("Clip", &NewClip(0.0f, 1.0f), 0.0, kWrapLoop, false);
    EXPECT_TRUE(state.ShouldMixTransform(leg)) << "an empty set mixes everything";

    state.ClearDirtyMask();
    state.AddMixingTransform(arm, true);
    // If this second flag were taken, Hand would drop out and the check on it below would fail.
    state.AddMixingTransform(arm, false); // the first flag stays
    EXPECT_EQ(state.GetDirtyMask(), AnimationState::kDirtyBindings);
    EXPECT_TRUE(state.ShouldMixTransform(arm));
    EXPECT_TRUE(state.ShouldMixTransform(hand));
    EXPECT_FALSE(state.ShouldMixTransform(leg));
    EXPECT_FALSE(state.ShouldMixTransform(root));

    state.RemoveMixingTransform(arm);
    // The set now holds Leg alone, so Hand, which was covered only through Arm, is no longer
    // mixed.
    state.AddMixingTransform(leg, false);
    EXPECT_FALSE(state.ShouldMixTransform(hand));
    EXPECT_TRUE(state.ShouldMixTransform(leg));

    LogCapture log;
    // Hand was never in the set itself, only covered by Arm earlier. Removal looks for an exact
    // entry, so this is reported.
    state.RemoveMixingTransform(hand);
    EXPECT_TRUE(log.Contains("RemoveMixingTransform couldn't find transform 'Hand' in a list of mixing transforms. "
                             "You can only remove transforms that have been added through AddMixingTransform"))
        << log.All();
}
