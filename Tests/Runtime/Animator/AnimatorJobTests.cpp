#include <gtest/gtest.h>

#include <vector>

#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Tests/Runtime/Animator/AnimatorTestFixture.h"

namespace AnimatorTesting
{
namespace
{
struct Pose
{
    uint32_t state;
    float time;
    bool operator==(const Pose& other) const { return state == other.state && time == other.time; }
};

class AnimatorJobTest : public AnimatorTest
{
  protected:
    void TearDown() override
    {
        DestroyJobScheduler();
        AnimatorTest::TearDown();
    }

    // 200 animators of one controller at different speeds, run for a few frames of both passes.
    std::vector<Pose> Run(bool workers)
    {
        if (workers)
            CreateJobScheduler();
        AnimatorController& controller = NewController(2);
        std::vector<Animator*> animators;
        for (int i = 0; i < 200; ++i)
        {
            Animator& animator = NewAnimator(&controller, "a");
            animator.SetSpeed(0.5f + 0.01f * static_cast<float>(i));
            animators.push_back(&animator);
        }
        for (int frame = 0; frame < 5; ++frame)
        {
            Animator::UpdateAnimators(animators.data(), 200, 1.0f / 30, true, false, 0);
            Animator::UpdateAnimators(animators.data(), 200, 1.0f / 30, false, true, 0);
        }
        std::vector<Pose> poses;
        for (Animator* animator : animators)
            poses.push_back({StateIndex(*animator), StateTime(*animator)});
        for (Animator* animator : animators)
            DestroySingleObject(animator);
        DestroyJobScheduler();
        return poses;
    }
};
} // namespace

TEST_F(AnimatorJobTest, AnimatorsOnTheWorkersReachTheStatesOfASerialRun)
{
    const std::vector<Pose> serial = Run(false);
    const std::vector<Pose> parallel = Run(true);
    ASSERT_EQ(serial.size(), parallel.size());
    for (size_t i = 0; i < serial.size(); ++i)
        EXPECT_TRUE(serial[i] == parallel[i]) << "animator " << i;
    EXPECT_NE(serial.front().time, serial.back().time);
}

TEST_F(AnimatorJobTest, MoreAnimatorsThanEveryFreeGroupStillRunInline)
{
    CreateJobScheduler();
    JobScheduler& scheduler = *GetJobScheduler();
    std::vector<int> taken;
    for (int group; (group = scheduler.BeginGroup(1)) >= 0;)
        taken.push_back(group);
    Animator& animator = NewAnimator(&NewController());
    animator.Update(0.25f);
    EXPECT_NEAR(0.25f, StateTime(animator), 1e-5f);
    for (int group : taken)
        scheduler.WaitForGroup(group);
}
} // namespace AnimatorTesting
