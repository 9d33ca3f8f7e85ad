// Clip events reaching the scripts of an Animator's game object: once for every pass of the played time
// over an event, whatever the frame steps, forwards and backwards.
#include <map>
#include <string>

#include "Runtime/Animation/Clip/AnimationClipHooks.h"
#include "Runtime/Animation/Clip/AnimationEvent.h"
#include "Tests/Runtime/Animator/AnimatorClipFixture.h"

namespace AnimatorTesting
{
namespace
{
std::map<std::string, int> s_Fired;
std::map<const Object*, int> s_FiredOn;
const Object* s_Receiver = nullptr;

void CountEvent(const AnimationEvent& event, AnimationState* state, Object& receiver)
{
    EXPECT_EQ(nullptr, state);
    s_Receiver = &receiver;
    ++s_Fired[event.functionName];
    ++s_FiredOn[&receiver];
}

class AnimatorClipEventTest : public AnimatorClipBindingTest
{
  protected:
    void SetUp() override
    {
        AnimatorClipBindingTest::SetUp();
        s_Fired.clear();
        s_FiredOn.clear();
        s_Receiver = nullptr;
        SetAnimationEventDispatcher(&CountEvent);
    }
    void TearDown() override
    {
        SetAnimationEventDispatcher(nullptr);
        AnimatorClipBindingTest::TearDown();
    }

    // A one-second clip moving Arm, without events.
    AnimationClip& ArmClip(bool loop)
    {
        RuntimeClipRecipe recipe = LinearRuntimeClip({0}, {1});
        recipe.loopTime = loop;
        RuntimeClipBinding arm;
        arm.path = FieldPathHash("Arm");
        arm.attribute = 1;
        recipe.bindings = {arm};
        return ClipOf(recipe);
    }
    static void AddEventTo(AnimationClip& clip, float time, const char* name)
    {
        AnimationEvent event;
        event.time = time;
        event.functionName = name;
        clip.AddEvent(event);
    }
    // The same with one event at `time` named "step".
    AnimationClip& ClipWithEvent(float time, bool loop)
    {
        AnimationClip& clip = ArmClip(loop);
        AddEventTo(clip, time, "step");
        return clip;
    }
};
} // namespace

TEST_F(AnimatorClipEventTest, AnEventFiresOncePerPassOverItsTime)
{
    struct Case
    {
        const char* name;
        float eventTime;
        bool loop;
        float stateSpeed; // below 0: the clip plays backwards
        float step;
        int frames;
        int fired;
    };
    const Case cases[] = {
        // Frames that land on the event fire it once, in the frame that reaches it.
        {"loop, landing on it", 0.5f, true, 1, 0.25f, 8, 2},
        // 0.3 s frames pass 0.5 at 0.6 and at 1.5 (inside the frame to 1.5, on it or just past).
        {"loop, stepping over it", 0.5f, true, 1, 0.3f, 7, 2},
        // 0.6 s frames wrap over 0.75 (0.6 -> 1.2) and pass 1.75 (1.2 -> 1.8); 1.8 -> 2.4 passes none.
        {"loop, wrapping over it", 0.75f, true, 1, 0.6f, 4, 2},
        // A wrap landing on 0 leaves it to the next frame; 2.0 ends the run, so 0 and 1 fired.
        {"loop, at the start", 0, true, 1, 0.25f, 8, 2},
        // 0.625 s frames pass 0.25 at once, land on it at 1.25 and pass it again at 2.25.
        {"loop, wrapping onto it", 0.25f, true, 1, 0.625f, 4, 3},
        {"once, in the middle", 0.5f, false, 1, 0.25f, 8, 1},
        {"once, at the end", 1, false, 1, 0.3f, 6, 1},
        // Backwards the clip time runs 1, 0.75, ...; it passes 0.25 at 0.75 s and at 1.75 s.
        {"loop, backwards", 0.25f, true, -1, 0.25f, 8, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_Fired.clear();
        Animator& animator = AnimatorWithArm(PlayingController(ClipWithEvent(c.eventTime, c.loop), c.stateSpeed));
        ASSERT_TRUE(animator.IsInitialized());
        for (int frame = 0; frame < c.frames; ++frame)
            animator.Update(c.step);
        EXPECT_EQ(c.fired, s_Fired["step"]);
        EXPECT_EQ(&animator, s_Receiver) << "the animator receives the events";
    }
}

TEST_F(AnimatorClipEventTest, NoEventsFireWhileFiringIsOffOrWithoutTime)
{
    Animator& animator = AnimatorWithArm(PlayingController(ClipWithEvent(0.5f, true)));
    animator.SetFireEvents(false);
    animator.Update(0.75f);
    EXPECT_EQ(0, s_Fired["step"]);
    animator.SetFireEvents(true);
    animator.Update(0);
    EXPECT_EQ(0, s_Fired["step"]) << "a frame that plays no time passes no event";
    animator.Update(0.5f); // 0.75 -> 1.25 wraps past the end, not past 0.5
    EXPECT_EQ(0, s_Fired["step"]);
    animator.Update(0.5f);
    EXPECT_EQ(1, s_Fired["step"]);
}
// One batch of animators of two controllers, one playing a clip with an event and one a clip without:
// the first's animators hear theirs wherever they stand in the list, the second's hear nothing until
// their clip gains an event between passes.
TEST_F(AnimatorClipEventTest, EventsReachEveryAnimatorOfABatchOfMixedControllers)
{
    AnimatorController& loud = PlayingController(ClipWithEvent(0.5f, true));
    AnimationClip& quietClip = ArmClip(true);
    AnimatorController& quiet = PlayingController(quietClip);
    const bool loudAt[] = {false, true, true, false, false, true, false};
    std::vector<Animator*> animators;
    for (const bool isLoud : loudAt)
        animators.push_back(&AnimatorWithArm(isLoud ? loud : quiet));
    // Quarter-second frames over a looping one-second clip: the event's time is passed twice in 8 frames.
    auto Frames = [&](int count)
    {
        for (int frame = 0; frame < count; ++frame)
            Animator::UpdateAnimators(animators.data(), static_cast<int>(animators.size()), 0.25f, true, true, 0);
    };
    Frames(8);
    for (size_t i = 0; i < animators.size(); ++i)
        EXPECT_EQ(loudAt[i] ? 2 : 0, s_FiredOn[animators[i]]) << "animator " << i;
    AddEventTo(quietClip, 0.5f, "late");
    Frames(8);
    for (size_t i = 0; i < animators.size(); ++i)
        if (loudAt[i])
            EXPECT_EQ(4, s_FiredOn[animators[i]]) << "animator " << i;
        else
            EXPECT_LT(0, s_FiredOn[animators[i]]) << "animator " << i << " hears its clip's new event";
    EXPECT_EQ(12, s_Fired["step"]);
}
} // namespace AnimatorTesting
