/*
 * Checks which animators the manager lists and when it runs them. The fixture replaces the
 * manager's batch function with a recorder, so a pass leaves an entry in s_Calls in place of
 * evaluating animators. Frame advances the clock and calls the player loop hooks in frame order,
 * and the tests then read the recorded deltas and pass flags. Since s_Calls is shared by the
 * tests, SetUp empties it, and WarmUp empties it again after its own frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animator/AnimatorManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/Animator/AnimatorTestFixture.h"

namespace AnimatorTesting
{
namespace
{
struct BatchCall
{
    int count;
    float delta;
    bool first;
    bool second;
    float unscaled;
};
std::vector<BatchCall> s_Calls;

// Matches the manager's batch signature. The animator array is ignored; its count, both deltas and
// the pass flags are kept in call order.
void RecordBatch(Animator* const*, int count, float delta, bool first, bool second, float unscaled)
{
    s_Calls.push_back({count, delta, first, second, unscaled});
}

class AnimatorManagerTest : public AnimatorTest
{
  protected:
    void SetUp() override
    {
        AnimatorTest::SetUp();
        s_Calls.clear();
        GetAnimatorManager()->SetBatchFunction(&RecordBatch);
    }
    AnimatorManager& Manager() { return *GetAnimatorManager(); }
    // The time manager's start-up frames, after which frames follow the clock.
    void WarmUp()
    {
        for (int i = 0; i < 3; ++i)
            Frame(0.02);
        s_Calls.clear();
    }
    // The four loop steps as one player frame calls them.
    void Frame(double seconds)
    {
        AdvanceClock(seconds);
        PlayerLoopHooks& hooks = GetPlayerLoopHooks();
        // A frame may hold no fixed step or several. Each runs both of its passes before the next
        // begins, and all of them come before the frame's normal passes.
        while (m_Time->StepFixedTime())
        {
            hooks.animatorFixedFirstPass();
            hooks.animatorFixedSecondPass();
        }
        hooks.animatorFirstPass();
        hooks.animatorSecondPass();
    }
};
} // namespace

TEST_F(AnimatorManagerTest, TheClassStartUpFillsTheFourLoopSteps)
{
    // Frame calls these hooks without a null check, so the other tests here depend on all four
    // being filled.
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    EXPECT_NE(nullptr, hooks.animatorFixedSecondPass);
    EXPECT_NE(nullptr, hooks.animatorSecondPass);
    EXPECT_NE(nullptr, hooks.animatorFirstPass);
    EXPECT_NE(nullptr, hooks.animatorFixedFirstPass);
}

TEST_F(AnimatorManagerTest, OnlyAnEnabledAnimatorOnAnActiveObjectWithAControllerIsAdded)
{
    AnimatorController& controller = NewController();
    Animator& listed = NewAnimator(&controller, "listed");
    Animator& withoutController = NewAnimator(nullptr, "none");
    Animator& disabled = NewAnimator(&controller, "disabled");
    disabled.SetEnabled(false);
    Animator& inactive = NewAnimator(&controller, "inactive");
    inactive.GetGameObject()->Deactivate(0);
    EXPECT_TRUE(listed.IsInManagerList());
    EXPECT_FALSE(withoutController.IsInManagerList());
    EXPECT_FALSE(disabled.IsInManagerList());
    EXPECT_FALSE(inactive.IsInManagerList());
    // Called directly, the manager applies the same conditions.
    Manager().AddAnimator(disabled);
    Manager().AddAnimator(withoutController);
    // Only "listed" remains: the two direct calls added neither the disabled animator nor the one
    // without a controller.
    EXPECT_EQ(1u, Manager().GetAnimators().size());
    // A controller given later joins; one taken away leaves.
    withoutController.SetRuntimeAnimatorController(&controller);
    EXPECT_TRUE(withoutController.IsInManagerList());
    withoutController.SetRuntimeAnimatorController(nullptr);
    EXPECT_FALSE(withoutController.IsInManagerList());
}

TEST_F(AnimatorManagerTest, RemovingTheFirstOfThreeMovesTheThirdIntoItsPlace)
{
    AnimatorController& controller = NewController();
    Animator& a = NewAnimator(&controller, "a");
    Animator& b = NewAnimator(&controller, "b");
    Animator& c = NewAnimator(&controller, "c");
    Manager().RemoveAnimator(a);
    EXPECT_FALSE(a.IsInManagerList());
    // The last entry fills the gap, so {a, b, c} becomes {c, b} and list order is not kept. Had c
    // kept its old index 2, the next removal would point past the end of a list of two.
    EXPECT_EQ((std::vector<Animator*>{&c, &b}), Manager().GetAnimators());
    // c's recorded position followed it: removing it now takes the right entry.
    Manager().RemoveAnimator(c);
    EXPECT_EQ((std::vector<Animator*>{&b}), Manager().GetAnimators());
    Manager().RemoveAnimator(b);
    EXPECT_TRUE(Manager().GetAnimators().empty());
    EXPECT_FALSE(b.IsInManagerList());
}

TEST_F(AnimatorManagerTest, ATimeScaleOfZeroStillAnimatesWithAScaledDeltaOfZero)
{
    NewAnimator(&NewController());
    m_Time->SetTimeScale(0);
    WarmUp();
    Frame(0.05);
    // One normal frame gives two calls, the first pass and then the second, with no fixed-step
    // calls between or before them.
    ASSERT_EQ(2u, s_Calls.size());
    EXPECT_TRUE(s_Calls[0].first && !s_Calls[0].second);
    EXPECT_TRUE(!s_Calls[1].first && s_Calls[1].second);
    for (const BatchCall& call : s_Calls)
    {
        // The scaled delta is the clock's 0.05 times a scale of 0, while the unscaled delta still
        // follows the clock.
        EXPECT_EQ(0.0f, call.delta);
        EXPECT_NEAR(0.05f, call.unscaled, 1e-4f);
    }
}

TEST_F(AnimatorManagerTest, AFrameWithoutTimeAnimatesNothing)
{
    // The arguments are scaled delta, time scale and unscaled delta. A scaled delta of zero is
    // accepted only when the time scale is zero too and unscaled time has moved; with a scale of 1
    // it means that no time has passed.
    EXPECT_FALSE(AnimatorManager::ShouldAnimate(0, 1, 0.1f));
    EXPECT_FALSE(AnimatorManager::ShouldAnimate(0, 0, 0));
    EXPECT_TRUE(AnimatorManager::ShouldAnimate(0, 0, 0.1f));
    EXPECT_TRUE(AnimatorManager::ShouldAnimate(0.02f, 1, 0.02f));
}

TEST_F(AnimatorManagerTest, APhysicsAnimatorRunsOnlyInFixedSteps)
{
    Animator& animator = NewAnimator(&NewController());
    animator.SetUpdateMode(Animator::kUpdateAnimatePhysics);
    // The animator was created in the default mode, so changing the mode has to bring it into the
    // physics list.
    ASSERT_EQ(1u, Manager().GetPhysicsAnimators().size());
    m_Time->SetFixedDeltaTime(0.02f);
    WarmUp();
    // 0.05 seconds is two and a half fixed steps, so the number run depends on the time carried
    // over. The test therefore asks only for complete pairs of passes.
    Frame(0.05);
    ASSERT_FALSE(s_Calls.empty());
    EXPECT_EQ(0u, s_Calls.size() % 2);
    for (size_t i = 0; i < s_Calls.size(); ++i)
    {
        // A batch from the normal passes would show the frame's 0.05 here. Fixed steps pass the
        // fixed delta and an unscaled delta of 0.
        EXPECT_FLOAT_EQ(0.02f, s_Calls[i].delta);
        EXPECT_EQ(0.0f, s_Calls[i].unscaled);
        EXPECT_EQ(i % 2 == 0, s_Calls[i].first);
    }
    s_Calls.clear();
    // Called outside the loop, each fixed pass still makes exactly one batch call for the physics
    // list.
    Manager().FixedFirstPass();
    Manager().FixedSecondPass();
    EXPECT_EQ(2u, s_Calls.size());
}
} // namespace AnimatorTesting
