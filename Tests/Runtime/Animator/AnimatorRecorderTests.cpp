/*
 * Records an animator step by step, plays the recording back and compares what a seek shows with
 * what was seen at the time. RecordFourSteps returns the state index, state time and float after
 * its steps, and ExpectShows holds an animator against one such entry. Recording must be stopped
 * before playback can start, and from then on the time shown comes from SetPlaybackTime and not
 * from the step passed to Update. Later tests look at the memory underneath: recording turns it
 * into one flat block, and seeks copy frames into that block.
 */
#include <gtest/gtest.h>

#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Animator/AnimatorEvaluationSet.h"
#include "Tests/Runtime/Animator/AnimatorClipFixture.h"

namespace AnimatorTesting
{
namespace
{
const uint32_t kFollowerID = 77; // the float parameter of the fixture's controller
// A quarter and its small multiples are exact in binary, so frame times can be compared with ==
// without rounding trouble.
const float kStep = 0.25f;

// Per recorded step: the layer-0 state and its time, and the float parameter.
struct Recorded
{
    uint32_t state;
    float time;
    float follower;
};
} // namespace

class AnimatorRecorderTest : public AnimatorTest
{
  protected:
    // Four steps of kStep recorded: the float is set to 3 before the third, the trigger before the fourth.
    std::vector<Recorded> RecordFourSteps(Animator& animator)
    {
        // Size 0 keeps all four frames here, whereas a size of 2 keeps the newest two, as the ring
        // test shows.
        animator.StartRecording(0);
        std::vector<Recorded> recorded;
        for (int step = 0; step < 4; ++step)
        {
            if (step == 2)
                animator.SetFloat(kFollowerID, 3);
            // The transition to Walk has no duration, so the entry of this same step already shows
            // state 1.
            if (step == 3)
                animator.SetTrigger(kGoID);
            animator.Update(kStep);
            float follower = 0;
            animator.GetFloat(kFollowerID, follower);
            // Entry i holds the state after step i, yet its frame is filed under the time before
            // the step, i * kStep. Entry 1 is therefore found at 0.25.
            recorded.push_back({StateIndex(animator), StateTime(animator), follower});
        }
        return recorded;
    }

    static void ExpectShows(const Animator& animator, const Recorded& frame)
    {
        // The recorded floats are never -1, so a read that left the variable alone would fail the
        // comparison.
        float follower = -1;
        EXPECT_EQ(kParameterOK, animator.GetFloat(kFollowerID, follower));
        EXPECT_EQ(frame.follower, follower);
        EXPECT_EQ(frame.state, StateIndex(animator));
        EXPECT_FLOAT_EQ(frame.time, StateTime(animator));
    }
};

TEST_F(AnimatorRecorderTest, PlaybackShowsTheStateAndParametersRecordedAtEachTime)
{
    Animator& animator = NewAnimator(&NewController());
    const std::vector<Recorded> recorded = RecordFourSteps(animator);
    ASSERT_EQ(1u, recorded[3].state) << "the trigger moved the recording on to Walk";
    EXPECT_EQ(0.0f, animator.GetRecorderStartTime()) << "the first frame is at time 0";
    // Four frames end at 3 * 0.25 = 0.75, not at 1, because the first one is at 0.
    EXPECT_FLOAT_EQ(3 * kStep, animator.GetRecorderStopTime());

    animator.StopRecording();
    animator.StartPlayback();
    struct Case
    {
        float time;
        int frame;
    };
    // Outside the range the end frames are shown; the next step then evaluates on by the distance to them.
    const Case cases[] = {{kStep, 1}, {0, 0}, {2 * kStep, 2}, {-1, 0}, {9, 3}, {kStep, 1}};
    // The seeks go back and forth and end on a time already visited, so a frame must not depend on
    // the one shown before it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        animator.SetPlaybackTime(c.time);
        // The requested time is reported back unchanged, even for -1 and 9, which lie outside the
        // recording.
        EXPECT_EQ(c.time, animator.GetPlaybackTime());
        ExpectShows(animator, recorded[static_cast<size_t>(c.frame)]);
        // True only when the seek lands exactly on its frame. For 9 the shown frame is at 0.75, so
        // an Update would evaluate on by 8.25 and no longer match the entry.
        if (c.time == kStep * static_cast<float>(c.frame))
        {
            animator.Update(0.5f);
            ExpectShows(animator, recorded[static_cast<size_t>(c.frame)]); // in playback only a seek moves time
        }
    }
}

TEST_F(AnimatorRecorderTest, ASeekBetweenFramesEvaluatesOnFromTheEarlierOne)
{
    Animator& animator = NewAnimator(&NewController());
    const std::vector<Recorded> recorded = RecordFourSteps(animator);
    animator.StopRecording();
    animator.StartPlayback();
    // This is 0.375, between frame 1 at 0.25 and frame 2 at 0.5. The seek itself shows frame 1.
    animator.SetPlaybackTime(1.5f * kStep);
    ExpectShows(animator, recorded[1]);
    // The remaining 0.125 is applied by this call although its own step is 0.
    animator.Update(0);
    const float halfStep = (recorded[2].time - recorded[1].time) / 2;
    EXPECT_NEAR(recorded[1].time + halfStep, StateTime(animator), 1e-5f);
}

TEST_F(AnimatorRecorderTest, ARingKeepsTheNewestFramesAndTimesFollowTheSpeed)
{
    Animator& animator = NewAnimator(&NewController());
    animator.SetSpeed(2);
    // At speed 2 a step of 0.25 counts as 0.5, so the frames fall at 0, 0.5 and 1. A ring of two
    // drops the first, which leaves 0.5 to 1, or 2 to 4 times kStep.
    animator.StartRecording(2);
    for (int step = 0; step < 3; ++step)
        animator.Update(kStep);
    EXPECT_FLOAT_EQ(2 * kStep, animator.GetRecorderStartTime());
    EXPECT_FLOAT_EQ(4 * kStep, animator.GetRecorderStopTime());
}

TEST_F(AnimatorRecorderTest, RecordingBackwardsScrubsThroughTheRecordingWithoutRecording)
{
    Animator& animator = NewAnimator(&NewController());
    const std::vector<Recorded> recorded = RecordFourSteps(animator);
    // A negative speed during recording acts like playback: parameter writes are refused and
    // Update moves through the frames.
    animator.SetSpeed(-1);
    EXPECT_EQ(kAnimatorInPlaybackMode, animator.SetFloat(kFollowerID, 9));
    // The recording ends at 0.75. One step back reaches 0.5, entry 2, and two more reach 0, entry
    // 0.
    animator.Update(kStep);
    ExpectShows(animator, recorded[2]);
    animator.Update(2 * kStep);
    ExpectShows(animator, recorded[0]);
    EXPECT_FLOAT_EQ(3 * kStep, animator.GetRecorderStopTime()) << "no frame recorded backwards";
}

TEST_F(AnimatorRecorderTest, AFrameOfAnotherControllerShapeIsNotShown)
{
    Animator& animator = NewAnimator(&NewController());
    RecordFourSteps(animator);
    animator.StopRecording();
    // The recording outlives the change of controller, but its frames were made for one layer and
    // this controller has two.
    animator.SetRuntimeAnimatorController(&NewController(2, "TwoLayers"));
    ASSERT_TRUE(animator.EnsureBindings());
    animator.Update(kStep);
    const float before = StateTime(animator);
    animator.StartPlayback();
    animator.SetPlaybackTime(kStep);
    // The refused seek leaves the playback time at 0 instead of the requested 0.25, and the state
    // time does not move.
    EXPECT_EQ(0.0f, animator.GetPlaybackTime());
    EXPECT_EQ(before, StateTime(animator));
}
namespace
{
// Whether every record of the animator's memory lies inside its one flat block.
bool MemoryIsOneBlock(const Animator& animator)
{
    const AnimatorEvaluationSet& set = animator.GetEvaluationSet();
    // The avatar memory record opens the block, so its address and the flat size give the range to
    // test against.
    const char* start = reinterpret_cast<const char*>(set.m_AvatarMemory);
    const auto inside = [&](const void* target)
    {
        const char* p = static_cast<const char*>(target);
        return p >= start && p < start + set.m_FlatMemorySize;
    };
    const kinemo::ControllerMemory& controller = *set.m_AvatarMemory->m_ControllerMemory;
    // Size 0 marks memory kept as a tree, so it is ruled out first. The rest samples records at
    // several depths, from the controller memory down to the float array.
    return set.m_FlatMemorySize != 0 && inside(&controller) && inside(controller.m_StateMachineMemory[0].Get()) &&
           inside(controller.m_Values.Get()) && inside(controller.m_Values->m_FloatValues.Get()) &&
           inside(controller.m_LayerWeights.Get());
}
} // namespace

TEST_F(AnimatorRecorderTest, RecordingFlattensTheMemoryWithItsStateAndSeeksRestoreIntoThatBlock)
{
    Animator& animator = NewAnimator(&NewController());
    // Set before recording begins, so finding 3 afterwards proves that flattening carried the
    // values over.
    animator.SetFloat(kFollowerID, 3);
    animator.Update(kStep);
    const Recorded before{StateIndex(animator), StateTime(animator), 3};
    ASSERT_EQ(0u, animator.GetEvaluationSet().m_FlatMemorySize) << "a bound animator's memory is a tree";
    animator.StartRecording(0);
    ASSERT_TRUE(MemoryIsOneBlock(animator));
    ExpectShows(animator, before);

    // Gives the three frames a float of 0, which differs from the 3 held when recording began.
    animator.SetFloat(kFollowerID, 0);
    for (int step = 0; step < 3; ++step)
        animator.Update(kStep);
    animator.StopRecording();
    animator.StartPlayback();
    // Noted after StartPlayback, so the comparisons in the loop cover the seeks alone.
    const kinemo::AvatarMemory* block = animator.GetEvaluationSet().m_AvatarMemory;
    const uint32_t size = animator.GetEvaluationSet().m_FlatMemorySize;
    // A block freed and made again may come back at the same address; the allocator's count tells.
    const uint32_t allocations = animator.GetAllocator().GetAllocationCount();
    for (float time : {kStep, 0.0f, 2 * kStep})
    {
        SCOPED_TRACE(time);
        animator.SetPlaybackTime(time);
        EXPECT_EQ(block, animator.GetEvaluationSet().m_AvatarMemory)
            << "a frame of the block's size is copied in place";
        EXPECT_EQ(allocations, animator.GetAllocator().GetAllocationCount()) << "and without a new block";
        EXPECT_EQ(size, animator.GetEvaluationSet().m_FlatMemorySize);
        EXPECT_TRUE(MemoryIsOneBlock(animator));
    }
    float follower = -1;
    animator.GetFloat(kFollowerID, follower);
    EXPECT_EQ(0.0f, follower) << "the frame at 2 steps was recorded after the float was cleared";

    // The flat block is freed as one; binding again builds a tree.
    animator.SetRuntimeAnimatorController(&NewController(1, "Other"));
    ASSERT_TRUE(animator.EnsureBindings());
    EXPECT_EQ(0u, animator.GetEvaluationSet().m_FlatMemorySize);
}

TEST_F(AnimatorRecorderTest, StartingToRecordInPlaybackOnlyFlattensTheMemory)
{
    Animator& animator = NewAnimator(&NewController());
    EXPECT_EQ(-1.0f, animator.GetPlaybackTime()) << "outside playback";
    animator.StartPlayback();
    // The mode stays at 1 because playback is on, but the memory is flattened all the same.
    animator.StartRecording(4);
    EXPECT_EQ(1, animator.GetRecorderMode());
    EXPECT_TRUE(MemoryIsOneBlock(animator));
    EXPECT_EQ(-1.0f, animator.GetRecorderStartTime()) << "nothing recorded";
}

// A shown recording places a root without root motion by its own curves in the first pass, so a culled
// animator's root stands where the recorded state has it.
TEST_F(AnimatorClipBindingTest, PlaybackPlacesTheRootByItsCurvesWhileCulled)
{
    Animator& animator = AnimatorWithArm(PlayingController(MoveClip()));
    animator.StartRecording(0);
    for (int step = 0; step < 4; ++step)
        animator.Update(kStep); // frames at 0, 0.25, 0.5 and 0.75 hold the states at 0.25 to 1
    animator.StopRecording();
    // Set after recording, so the frames are made without culling and just the playback runs under
    // it.
    animator.SetCullingMode(Animator::kCullBasedOnRenderers);
    animator.StartPlayback();
    // Selects the second frame, whose state was stored after two steps and so stands at 0.5 s.
    animator.SetPlaybackTime(0.25f);
    animator.Update(0);
    EXPECT_NEAR(2.0f, m_Root->GetLocalPosition().y, 1e-5f) << "the root's curve at the state's 0.5 s";
}
} // namespace AnimatorTesting
