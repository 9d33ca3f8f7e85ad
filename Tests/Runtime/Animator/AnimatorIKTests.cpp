/*
 * Checks Animator's IK goals, target matching and statistics text, partly through its own calls
 * and partly by reading and writing the records behind GetEvaluationSet. Most tests start from
 * NewHuman, which joins a humanoid avatar to a controller. The matching tests write the current
 * state's time into the state machine memory, so that MatchTarget and TargetMatching can be tried
 * at an exact point of a loop without playing up to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineRecords.h"
#include "Runtime/Animator/AnimatorStatistics.h"
#include "Runtime/Animator/Avatar.h"
#include "Tests/Runtime/Animator/AnimatorTestFixture.h"
#include "Tests/Runtime/Animator/AvatarTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace AnimatorTesting
{
namespace
{
const float kTolerance = 1e-5f;

// The state machine memory at index 0, as a mutable reference: a test writes the state's time or
// duration here and the next animator call reads it. The pointers are followed unchecked, so the
// animator needs its controller first.
kinemo::StateMachineMemory& Machine(Animator& animator)
{
    return *animator.GetEvaluationSet().m_AvatarMemory->m_ControllerMemory->m_StateMachineMemory[0];
}
} // namespace

class AnimatorIKTest : public AnimatorTest
{
  protected:
    // A humanoid animator on the two-state controller.
    Animator& NewHuman(uint32_t layers = 1)
    {
        Avatar& avatar =
            *static_cast<Avatar*>(Object::Produce(Avatar::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(avatar.GetInstanceID());
        avatar.SetAsset(m_Rig.constant, m_Rig.paths);
        // The animator starts without a controller and gets it last, so the humanoid avatar is
        // already in place when the controller arrives.
        Animator& animator = NewAnimator(nullptr);
        animator.SetAvatar(&avatar);
        animator.SetRuntimeAnimatorController(&NewController(layers));
        return animator;
    }

    HumanoidConstant m_Rig;
};

TEST_F(AnimatorIKTest, GoalsOutsideTheFourAreReportedAndAnswerNeutralValues)
{
    Animator& animator = NewHuman();
    LogCapture log;
    // Valid goals are 0 to 3. Index 4 is the first past the end, -1 lies below the range, and each
    // of the three bad calls, reads and write alike, must log exactly one message.
    kinemo::float4 p = animator.GetGoalPosition(4);
    EXPECT_EQ(0.0f, p.x + p.y + p.z);
    kinemo::float4 q = animator.GetGoalRotation(-1);
    EXPECT_EQ(1.0f, q.w);
    animator.SetGoalWeightPosition(7, 1);
    EXPECT_EQ(3u, log.CountContaining("Invalid Goal Index")) << log.All();
}

TEST_F(AnimatorIKTest, GoalsReadBackWhatWasSet)
{
    Animator& animator = NewHuman();
    ASSERT_TRUE(animator.IsHuman());
    // The w of 9 is there to be dropped: a goal position reads back with w 0.
    animator.SetGoalPosition(2, kinemo::float4(1, 2, 3, 9));
    const kinemo::float4 p = animator.GetGoalPosition(2);
    EXPECT_EQ(1.0f, p.x);
    EXPECT_EQ(3.0f, p.z);
    EXPECT_EQ(0.0f, p.w);
    // Sine and cosine of 45 degrees, which makes a quarter turn about y. It is already of unit
    // length, so normalizing it would change nothing beyond rounding.
    const float half = std::sqrt(0.5f);
    animator.SetGoalRotation(3, kinemo::float4(0, half, 0, half));
    const kinemo::float4 q = animator.GetGoalRotation(3);
    EXPECT_NEAR(half, q.y, kTolerance);
    EXPECT_NEAR(half, q.w, kTolerance);
    animator.SetGoalWeightRotation(0, 0.75f);
    EXPECT_EQ(0.75f, animator.GetGoalWeightRotation(0));
    animator.SetLookAtHeadWeight(0.5f);
    // The head weight is one component, z, of the look-at weights in the human pose.
    EXPECT_EQ(0.5f, animator.GetEvaluationSet().m_AvatarOutput->m_HumanPose->m_LookAtWeight.z);
}

TEST_F(AnimatorIKTest, AGenericAnimatorIgnoresGoalsQuietly)
{
    // No avatar is given here, so goal writes are dropped without a message and reads give the
    // neutral values: zero position, identity rotation.
    Animator& animator = NewAnimator(&NewController());
    LogCapture log;
    animator.SetGoalPosition(1, kinemo::float4(1, 1, 1, 0));
    EXPECT_EQ(0.0f, animator.GetGoalPosition(1).x);
    EXPECT_EQ(1.0f, animator.GetBodyRotation().w);
    EXPECT_EQ(0u, log.Count());
}

TEST_F(AnimatorIKTest, TheMatchWindowFollowsTheCurrentLoop)
{
    struct Case
    {
        // Normalized state times: the whole part counts finished loops, the fraction is the place
        // within the loop.
        float now, start, end;
    };
    // The requested window is 0.2 to 0.5 of a loop. At 3.7 it has passed in loop 3, so it moves to
    // loop 4: 4.2 to 4.5. At 3.3 it is already open, so it starts now and still ends at 3.5. At
    // 3.1 it lies ahead, at 3.2 to 3.5.
    const Case cases[] = {{3.7f, 4.2f, 4.5f}, {3.3f, 3.3f, 3.5f}, {3.1f, 3.2f, 3.5f}};
    for (const Case& c : cases)
    {
        // Each case takes a new animator, because the match begun by the previous case is still
        // active on the old one.
        Animator& animator = NewHuman();
        // Must be written before MatchTarget, which places the window relative to this time.
        Machine(animator).m_CurrentStatePreviousTime = c.now;
        animator.MatchTarget(kinemo::float4(0, 0, 0, 0), kinemo::float4(0, 0, 0, 0), 0, kinemo::float4(1, 1, 1, 0), 0,
                             0.2f, 0.5f);
        ASSERT_TRUE(animator.IsMatchingTarget()) << c.now;
        EXPECT_NEAR(c.start, animator.GetMatchStartTime(), kTolerance) << c.now;
        EXPECT_NEAR(c.end, animator.GetEvaluationSet().m_AvatarInput->m_TargetTime, kTolerance) << c.now;
        // A zero rotation is stored as the identity.
        EXPECT_EQ(1.0f, animator.GetTargetRotation().w);
    }
}

TEST_F(AnimatorIKTest, SetTargetDuringAMatchIsReportedAndChangesNothing)
{
    Animator& animator = NewHuman();
    LogCapture log;
    animator.SetTarget(9, 0.5f);
    EXPECT_TRUE(log.Contains("Invalid Target Index"));
    animator.MatchTarget(kinemo::float4(0, 0, 0, 0), kinemo::float4(0, 0, 0, 1), 4, kinemo::float4(1, 1, 1, 0), 1, 0,
                         0.5f);
    ASSERT_TRUE(animator.IsMatchingTarget());
    // The running match owns the target index and time, so they stay 4 and 0.5 rather than
    // becoming 1 and 0.9.
    animator.SetTarget(1, 0.9f);
    EXPECT_TRUE(log.Contains("Calling Animator::SetTarget while already Matching Target does not have any effect"));
    EXPECT_EQ(4, animator.GetEvaluationSet().m_AvatarInput->m_TargetIndex);
    EXPECT_NEAR(0.5f, animator.GetEvaluationSet().m_AvatarInput->m_TargetTime, kTolerance);
    animator.InterruptMatchTarget(false);
    EXPECT_FALSE(animator.IsMatchingTarget());
    // The same call as before, now accepted because the match has been interrupted.
    animator.SetTarget(1, 0.9f);
    EXPECT_EQ(1, animator.GetEvaluationSet().m_AvatarInput->m_TargetIndex);
}

TEST_F(AnimatorIKTest, PositionWeightsChooseTheCorrectedAxesAndTheMatchEndsWithItsWindow)
{
    Animator& animator = NewHuman();
    animator.Update(0);
    const AnimatorEvaluationSet& set = animator.GetEvaluationSet();
    kinemo::MotionOutput& motion = *set.m_AvatarOutput->m_MotionOutput;
    // With the step's motion, the target's offset and the avatar root all at identity, the error
    // to correct is the requested position itself, (1, 2, 3). They are reset after Update so that
    // nothing it wrote takes part.
    motion.m_DX = kinemo::xform();
    motion.m_TargetX = kinemo::xform();
    set.m_AvatarMemory->m_AvatarX = kinemo::xform();
    // A window of 0.5 to 0.6 of a one-second state, reached its end: the whole error at once.
    Machine(animator).m_CurrentStateDuration = 1;
    // Time 0.5 lies inside the requested 0 to 0.6, so the match is already open when it is made.
    Machine(animator).m_CurrentStatePreviousTime = 0.5f;
    animator.MatchTarget(kinemo::float4(1, 2, 3, 0), kinemo::float4(0, 0, 0, 1), 0, kinemo::float4(1, 0, 1, 0), 0, 0,
                         0.6f);
    ASSERT_TRUE(animator.IsMatchingTarget());
    Machine(animator).m_CurrentStatePreviousTime = 0.6f;
    set.m_AvatarInput->m_DeltaTime = 0.1f;
    // Called directly, so only the matching step works on the records prepared above.
    animator.TargetMatching();
    // The root motion is stored in units of the human scale; multiplying by it gives back the
    // requested distances. The weights (1, 0, 1) keep x = 1 and z = 3 and drop the 2 on y.
    const float h = animator.GetHumanScale();
    EXPECT_NEAR(1.0f, motion.m_DX.t.x * h, 1e-4f);
    EXPECT_NEAR(0.0f, motion.m_DX.t.y * h, 1e-4f);
    EXPECT_NEAR(3.0f, motion.m_DX.t.z * h, 1e-4f);
    EXPECT_NEAR(1.0f, motion.m_DX.q.w, 1e-6f) << "rotation weight 0 keeps the rotation";
    EXPECT_FALSE(animator.IsMatchingTarget());
}

TEST_F(AnimatorIKTest, AStateOfNoLengthGetsNoCorrectionAndNoNaN)
{
    Animator& animator = NewHuman();
    animator.MatchTarget(kinemo::float4(1, 2, 3, 0), kinemo::float4(0, 0, 0, 1), 0, kinemo::float4(1, 1, 1, 0), 1, 0,
                         0.5f);
    animator.Update(0); // d = dt = 0 for a state without clips
    // Time passes, but the state has no length to measure it against. Dividing the zero step by
    // the zero remainder would give NaN, so the correction has to stay exactly zero and the match
    // stays pending.
    animator.Update(0.1f);
    const kinemo::float4 d = animator.GetDeltaPosition();
    const kinemo::float4 q = animator.GetDeltaRotation();
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z));
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.w));
    EXPECT_EQ(0.0f, d.x);
    EXPECT_TRUE(animator.IsMatchingTarget());
}

TEST(AnimatorStatisticsText, SharesHaveOneDecimalAndAZeroTotalShowsZero)
{
    AnimationClipStats totals;
    totals.totalCurves = 10;
    totals.constantCurves = 4;
    totals.denseCurves = 6;
    totals.positionCurves = 3;
    // Shares are taken of totalCurves: 4 of 10 is 40.0%, 6 of 10 is 60.0%. The position count is
    // printed as it is and takes no part in them.
    EXPECT_EQ("Clip Count: 1\nCurves Pos: 3 Rot: 0 Scale: 0 Muscles: 0 Generic: 0 PPtr: 0\n"
              "Curves Count: 10 Constant: 4 (40.0%) Dense: 6 (60.0%) Stream: 0 (0.0%)\n",
              FormatAnimatorStatistics(1, totals));
    // With no curves each share would be 0 / 0, so it has to be printed as 0.0%.
    EXPECT_EQ("Clip Count: 0\nCurves Pos: 0 Rot: 0 Scale: 0 Muscles: 0 Generic: 0 PPtr: 0\n"
              "Curves Count: 0 Constant: 0 (0.0%) Dense: 0 (0.0%) Stream: 0 (0.0%)\n",
              FormatAnimatorStatistics(0, AnimationClipStats()));
}

TEST_F(AnimatorIKTest, StatisticsBeforeABuildSayNotInitialized)
{
    EXPECT_EQ("Not initialized", NewAnimator(nullptr, "bare").GetStats());
    // find returns 0 only when the text begins with this line, so the check covers its place as
    // well as its presence.
    EXPECT_EQ(0u, NewAnimator(&NewController()).GetStats().find("Clip Count: 0\n"));
}
} // namespace AnimatorTesting
