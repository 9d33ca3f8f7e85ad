// The legacy animation manager's walk: which list each player-loop step updates, and components that
// leave or join while it walks.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Runtime/Animation/Manager/LegacyAnimationManager.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/Animation/State/AnimationStateFixture.h"

namespace
{
using AnimationStateTesting::AnimationStateTest;

// A test owner in the manager's lists: records the times it was updated with.
class Recorder final : public LegacyAnimationUpdatable
{
  public:
    // The node is given its owner, which is how a walk over the list gets from an entry to
    // UpdateAnimation.
    Recorder() : node(this) {}
    void UpdateAnimation(double globalTime) override
    {
        // Recorded before the callback, so the call is counted whatever the callback does to the
        // lists.
        times.push_back(globalTime);
        if (onUpdate)
            onUpdate();
    }
    LegacyAnimationNode node;
    std::vector<double> times;
    std::function<void()> onUpdate;
};

class LegacyAnimationManagerTest : public AnimationStateTest
{
  protected:
    LegacyAnimationManager& Manager()
    {
        LegacyAnimationManager* manager = GetLegacyAnimationManager();
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and can't be used
        // in a function that returns something.
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    // One player frame's two legacy animation steps: every fixed step, then the frame's step.
    void Frame(double seconds)
    {
        m_Clock += seconds;
        m_Time->SetTime(m_Clock);
        // Each successful StepFixedTime puts the TimeManager into one fixed step, and the hook
        // call inside the loop belongs to that step. Once it returns false, the call after the
        // loop counts as the frame's. The new time must be set first, since it decides how many
        // steps are due.
        while (m_Time->StepFixedTime())
            GetPlayerLoopHooks().legacyAnimationUpdate();
        GetPlayerLoopHooks().legacyAnimationUpdate();
    }
    double m_Clock = 0.0;
};
} // namespace

TEST_F(LegacyAnimationManagerTest, TheModuleFillsThePlayerLoopSlot)
{
    EXPECT_NE(GetLegacyAnimationManager(), nullptr);
    EXPECT_NE(GetPlayerLoopHooks().legacyAnimationUpdate, nullptr);
}

// The same hook serves both lists: inside a fixed step it updates the physics list, otherwise the
// frame list.
TEST_F(LegacyAnimationManagerTest, APhysicsComponentAdvancesOncePerFixedStepAndNotInTheFrame)
{
    Recorder physics, frame;
    Manager().GetPhysicsList().PushBack(physics.node);
    Manager().GetFrameList().PushBack(frame.node);
    // Takes whatever steps are due at time 0, and the records are then cleared, so the counts
    // below belong to the next frame alone.
    Frame(0.0);
    physics.times.clear();
    frame.times.clear();

    // The extra millisecond keeps rounding from losing the third step when the time is just about
    // three steps long.
    Frame(3 * m_Time->GetFixedDeltaTime() + 0.001);
    ASSERT_EQ(physics.times.size(), 3u);
    EXPECT_LT(physics.times[0], physics.times[1]);
    EXPECT_LT(physics.times[1], physics.times[2]);
    ASSERT_EQ(frame.times.size(), 1u);
    EXPECT_DOUBLE_EQ(frame.times[0], m_Time->GetCurTime());
}

// The doomed component sits between the other two and is deleted after `first` is updated but
// before its own turn. The walk must neither touch it nor lose its way to `last`.
TEST_F(LegacyAnimationManagerTest, AComponentDestroyedByAnotherDuringTheWalkIsSkipped)
{
    Recorder first, last;
    auto* doomed = new Recorder();
    Manager().GetFrameList().PushBack(first.node);
    Manager().GetFrameList().PushBack(doomed->node);
    Manager().GetFrameList().PushBack(last.node);
    first.onUpdate = [&] { delete doomed; };
    Manager().Update();
    EXPECT_EQ(first.times.size(), 1u);
    EXPECT_EQ(last.times.size(), 1u);
    // Both stay in the list, in their order.
    first.onUpdate = nullptr;
    std::vector<Recorder*> order;
    // The earlier callback has to be gone before the next update, as it would delete the same
    // object twice.
    first.onUpdate = [&] { order.push_back(&first); };
    last.onUpdate = [&] { order.push_back(&last); };
    Manager().Update();
    EXPECT_EQ(order, (std::vector<Recorder*>{&first, &last}));
}

TEST_F(LegacyAnimationManagerTest, AComponentJoiningDuringTheWalkIsFirstUpdatedByTheNextCall)
{
    Recorder first, joining;
    Manager().GetFrameList().PushBack(first.node);
    first.onUpdate = [&]
    {
        // The callback runs again in the second update, when the node is already in the list; the
        // check keeps it from being added twice.
        if (!joining.node.IsLinked())
            Manager().GetFrameList().PushBack(joining.node);
    };
    // The new node is at the back of the list being walked, yet it waits: the counts are 1 and 0
    // after this call, and 2 and 1 after the next.
    Manager().Update();
    EXPECT_EQ(first.times.size(), 1u);
    EXPECT_TRUE(joining.times.empty());
    Manager().Update();
    EXPECT_EQ(joining.times.size(), 1u);
    EXPECT_EQ(first.times.size(), 2u);
}

// The recorder outlives the manager here, so its node must not go on pointing into a destroyed
// list. The player loop slot is emptied as well, or the next step would call into a manager that
// is gone.
TEST_F(LegacyAnimationManagerTest, DestroyingTheManagerUnlinksEveryNode)
{
    Recorder frame;
    Manager().GetFrameList().PushBack(frame.node);
    DestroyLegacyAnimationManager();
    EXPECT_FALSE(frame.node.IsLinked());
    EXPECT_EQ(GetPlayerLoopHooks().legacyAnimationUpdate, nullptr);
    EXPECT_EQ(GetLegacyAnimationManager(), nullptr);
}
