/*
 * Checks how a clip orders its events, which of them a playback window fires, how its time range
 * is worked out and cached, and what its states are told when it is destroyed. Fire plays one
 * window, and a recording dispatcher collects the function names in firing order. The dispatcher
 * and the list are global, so the fixture sets them again for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Animation/Clip/AnimationClipHooks.h"
#include "Tests/Runtime/Animation/Clip/AnimationClipTestFixture.h"

namespace
{
// The receiver's scripts, as the dispatcher reaches them: the events in the order they fired.
std::vector<std::string> gFired;
// The state is expected to be null because Fire calls the clip directly, with no animation state
// playing it.
void RecordEvent(const AnimationEvent& event, AnimationState* state, Object&)
{
    EXPECT_EQ(nullptr, state);
    gFired.push_back(event.functionName);
}

AnimationEvent Event(float time, const char* name)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = name;
    return event;
}

class AnimationClipEventsTest : public AnimationClipTest
{
  protected:
    void SetUp() override
    {
        AnimationClipTest::SetUp();
        gFired.clear();
        SetAnimationEventDispatcher(&RecordEvent);
    }
    // Clears the list first, so the result holds just this window's events. The clip doubles as
    // the receiving object, which the dispatcher ignores.
    std::vector<std::string> Fire(AnimationClip& clip, float from, float to)
    {
        gFired.clear();
        clip.FireAnimationEvents(from, to, clip);
        return gFired;
    }
};
typedef std::vector<std::string> Names;
} // namespace

TEST_F(AnimationClipEventsTest, EventsAtOneTimeKeepTheNewestFirst)
{
    AnimationClip& clip = NewClip();
    clip.AddEvent(Event(2, "first"));
    clip.AddEvent(Event(1, "second"));
    // A new event goes in front of those with the same time: [second, first] becomes [third,
    // second, first].
    clip.AddEvent(Event(1, "third"));
    ASSERT_EQ(3u, clip.GetEvents().size());
    EXPECT_EQ("third", clip.GetEvents()[0].functionName);
    EXPECT_EQ("second", clip.GetEvents()[1].functionName);
    EXPECT_EQ("first", clip.GetEvents()[2].functionName);
}

TEST_F(AnimationClipEventsTest, ForwardWindowsFireTheEventsTheyPassed)
{
    AnimationClip& clip = NewClip();
    clip.AddEvent(Event(0.5f, "half"));
    clip.AddEvent(Event(0, "startB"));
    // Added last, startA lies before startB. Of the two, the window from 0 fires startA alone.
    clip.AddEvent(Event(0, "startA"));
    EXPECT_EQ((Names{"startA", "half"}), Fire(clip, 0, 0.5f)) << "only the first of the events at 0";
    EXPECT_EQ(Names{}, Fire(clip, 0.5f, 0.5f));
    EXPECT_EQ(Names{}, Fire(clip, 0.5f, 0.9f)) << "an event at `from` already fired";
}

TEST_F(AnimationClipEventsTest, LoopedWindowFiresTheEndThenTheStart)
{
    AnimationClip& clip = NewClip();
    clip.AddEvent(Event(0.05f, "early"));
    clip.AddEvent(Event(0.1f, "atTo"));
    clip.AddEvent(Event(0.5f, "middle"));
    clip.AddEvent(Event(0.95f, "late"));
    // A start later than the end means the clip looped: what lies after 0.9 fires first, then
    // everything from the beginning up to and including 0.1. The event at 0.5 is in neither part.
    EXPECT_EQ((Names{"late", "early", "atTo"}), Fire(clip, 0.9f, 0.1f)) << "the window's end is inside it";
    EXPECT_EQ(Names{}, Fire(clip, 0.1f, 0.4f)) << "and not fired again by the next one";
}

TEST_F(AnimationClipEventsTest, AWrapLandingOnZeroLeavesTheStartEventToTheNextWindow)
{
    AnimationClip& clip = NewClip();
    clip.AddEvent(Event(0, "start"));
    // A window starting at 0 includes an event at 0. If the wrap ending at 0 fired it as well, it
    // would fire twice.
    EXPECT_EQ(Names{}, Fire(clip, 0.75f, 0));
    EXPECT_EQ(Names{"start"}, Fire(clip, 0, 0.25f));
}

TEST_F(AnimationClipEventsTest, NothingFiresWithoutADispatcher)
{
    AnimationClip& clip = NewClip();
    clip.AddEvent(Event(0.5f, "half"));
    SetAnimationEventDispatcher(nullptr);
    EXPECT_EQ(Names{}, Fire(clip, 0, 1));
}

TEST_F(AnimationClipEventsTest, RangeAndLength)
{
    AnimationClip& empty = NewClip();
    EXPECT_EQ(std::make_pair(0.0f, 1.0f), empty.GetRange());
    EXPECT_EQ(1.0f, empty.GetLength());

    AnimationClip& pptr = NewClip();
    pptr.SetSampleRate(10);
    pptr.GetPPtrCurves().resize(1);
    pptr.GetPPtrCurves()[0].curve = {PPtrKeyframe{0, PPtr<Object>()}, PPtrKeyframe{1, PPtr<Object>()}};
    // The curves were filled in directly, which the clip does not notice, so it has to be told
    // before its range is asked for.
    pptr.ClipWasModified(false);
    std::pair<float, float> range = pptr.GetRange();
    EXPECT_EQ(0.0f, range.first);
    // The last object key is held for one more sample: 1 + 1/10 = 1.1.
    EXPECT_NEAR(1.1f, range.second, 1e-6f);

    AnimationClip& mixed = NewClip();
    AnimationCurve curve = MakeCurve({{0.25f, 1}, {2, 0}});
    mixed.SetCurve("", ClassID::kTransform, MonoScriptReference(), "m_LocalScale.x", &curve);
    mixed.AddEvent(Event(3, "end"));
    // The range spans curves and events together: it starts at the first key, 0.25, and ends at
    // the event at 3, past the last key at 2.
    EXPECT_EQ(std::make_pair(0.25f, 3.0f), mixed.GetRange());
    EXPECT_EQ(2.75f, mixed.GetLength());
}

TEST_F(AnimationClipEventsTest, RangeIsCachedUntilTheClipChanges)
{
    AnimationClip& clip = NewClip();
    clip.AddEvent(Event(2, "a"));
    EXPECT_EQ(std::make_pair(2.0f, 2.0f), clip.GetRange());
    clip.GetPPtrCurves().resize(1);
    clip.GetPPtrCurves()[0].curve = {PPtrKeyframe{5, PPtr<Object>()}};
    EXPECT_EQ(std::make_pair(2.0f, 2.0f), clip.GetRange()) << "direct changes are not seen";
    clip.AddEvent(Event(1, "b"));
    // AddEvent drops the cached range, and the new minimum of 1, 2 and 5 is 1.
    EXPECT_EQ(1.0f, clip.GetRange().first);
}

TEST_F(AnimationClipEventsTest, DestroyingAClipLeavesItsStatesWithNoClip)
{
    AnimationClip& clip = NewClip();
    ClipStateListNode first, second;
    clip.GetAnimationStates().PushBack(first);
    clip.GetAnimationStates().PushBack(second);
    // Static, so the lambda can use it without a capture and still convert to a plain function
    // pointer. It is zeroed separately because a static keeps its value if the test is repeated.
    static int forgotten;
    forgotten = 0;
    SetClipModifiedCallback(
        [](AnimationClip* changed, ClipStateList& states)
        {
            if (changed)
                return;
            // Counting comes before unlinking, as the walk needs the links that UnlinkAll takes
            // away.
            for (ClipStateListNode* node = states.First(); node; node = states.Next(node))
                ++forgotten;
            states.UnlinkAll();
        });
    DestroySingleObject(&clip);
    EXPECT_EQ(2, forgotten);
    EXPECT_FALSE(first.IsLinked());
    EXPECT_FALSE(second.IsLinked());
}
