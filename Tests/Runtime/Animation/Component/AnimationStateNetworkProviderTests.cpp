// The network state provider: records in state order, counts clamped to the states, NaN refused; and the
// component's update from the player loop's animation step.
#include <gtest/gtest.h>

#include <limits>

#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Animation/State/WrapMode.h"
#include "Runtime/Objects/Managers/IAnimationStateNetworkProvider.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/Animation/Component/AnimationComponentFixture.h"

using AnimationComponentTesting::AnimationComponentTest;

TEST_F(AnimationComponentTest, NetworkRecordsAreClampedToTheStatesAndNaNIsRefused)
{
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    ASSERT_NE(provider, nullptr) << "the Animation class's start-up installs it";
    Animation& animation = AddAnimation({&ConstantClip("a", 1.0f), &ConstantClip("b", 2.0f)});
    EXPECT_EQ(provider->CountStates(animation), 2);

    NetworkStateRecord incoming[4];
    incoming[0].enabled = 1;
    incoming[0].weight = 0.5f;
    incoming[0].time = 0.25f;
    incoming[1].enabled = 1;
    incoming[1].weight = std::numeric_limits<float>::quiet_NaN();
    // Four records meet two states, so the last two are dropped. The NaN weight rejects its whole
    // record, including enabled = 1, which leaves state b off. The return value counts only
    // records applied, here 1.
    EXPECT_EQ(provider->WriteStates(animation, incoming, 4), 1);
    AnimationState& a = *animation.GetStateAtIndex(0);
    EXPECT_TRUE(a.IsEnabled());
    EXPECT_EQ(a.GetWeight(), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(a.GetTime()), 0.25f);
    EXPECT_FALSE(animation.GetStateAtIndex(1)->IsEnabled());

    NetworkStateRecord outgoing[4];
    // The buffer has room for four, but only one record per state is written.
    EXPECT_EQ(provider->ReadStates(animation, outgoing, 4), 2);
    EXPECT_EQ(outgoing[0].enabled, 1);
    EXPECT_EQ(outgoing[0].weight, 0.5f);
    EXPECT_EQ(outgoing[1].enabled, 0);
    // A negative capacity counts as zero, so nothing is written.
    EXPECT_EQ(provider->ReadStates(animation, outgoing, -3), 0);
}

TEST_F(AnimationComponentTest, ThePlayerLoopsAnimationStepsRunTheComponentOnItsList)
{
    Animation& animation = AddAnimation({&PositionClip("walk", "Child", 0.0f, 10.0f, 1.0f, kWrapLoop)});
    animation.Play("walk", 0);
    // The hook below reaches the component through the manager's list, not through Tick, so an
    // unlinked component would never move.
    ASSERT_TRUE(animation.IsLinked());
    // Halfway through a one-second rise from 0 to 10, x is 5.
    m_Time->SetTime(0.5);
    GetPlayerLoopHooks().legacyAnimationUpdate();
    EXPECT_NEAR(ChildX(), 5.0f, 1e-3f);

    // Animating physics moves it to the fixed-step list: the frame step leaves it alone.
    animation.SetAnimatePhysics(true);
    // If the frame step still updated the component, x would now be 7.5.
    m_Time->SetTime(0.75);
    GetPlayerLoopHooks().legacyAnimationUpdate();
    EXPECT_NEAR(ChildX(), 5.0f, 1e-3f);
    // Each round moves fixed time one step towards the current time, and the hook then serves the
    // fixed-step list. The final x depends on the step length, so it is only checked to have
    // passed 5.
    while (m_Time->StepFixedTime())
        GetPlayerLoopHooks().legacyAnimationUpdate();
    EXPECT_GT(ChildX(), 5.0f);
}
