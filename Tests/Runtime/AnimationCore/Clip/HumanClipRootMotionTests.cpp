/*
 * Evaluates a humanoid clip made of constant curves and checks how its root is split into a motion
 * transform and a pose relative to it. StandingClip builds the clip, and its Evaluate runs the
 * steps in order: previous root and feet, clip time, sampling, root motion. Each test changes a
 * few settings, curve values or slots first and then reads the motion output and the pose. Since
 * the curves do not change over time, every difference in the results comes from those settings
 * and the input.
 */
#include <gtest/gtest.h>

#include "Runtime/AnimationCore/Clip/ClipPose.h"
#include "Runtime/AnimationCore/Clip/ClipSampling.h"
#include "Runtime/AnimationCore/Clip/HumanClipRootMotion.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Tests/Runtime/AnimationCore/Support/AllocationCounter.h"
#include "Tests/Runtime/AnimationCore/Support/ClipBuilder.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"
#include "Tests/Runtime/AnimationCore/Support/PoseExpect.h"

namespace
{
using namespace kinemo;

const float kTolerance = 1e-5f;

// A standing humanoid as constant curves: root at (0.5, 1.2, 0), feet below it, one muscle at 0.5.
struct StandingClip
{
    ClipFixture fixture;
    memory::KinemoAllocator heap{kMemAnimation};
    ClipMemory* memory;
    ClipOutput* output;
    // Refers to the constant owned by the fixture, which is declared earlier and so is constructed
    // first. Changes made through it before Evaluate are seen by the evaluation.
    ClipMuscleConstant& constant;
    MotionOutput out;
    HumanPose pose;

    static ClipRecipe Recipe()
    {
        ClipRecipe recipe;
        // Curves 0 to 2 are the root position, 3 to 5 the left foot, 6 to 8 the right foot, and 9
        // and 10 the first two muscles. The feet are given relative to the root, so -0.9 means a
        // height of 1.2 - 0.9 = 0.3.
        recipe.constants = {0.5f, 1.2f, 0, -0.1f, -0.9f, 0.2f, 0.1f, -0.95f, -0.1f, 0.5f, 0.3f};
        return recipe;
    }

    StandingClip() : fixture(Recipe()), constant(*fixture.constant)
    {
        // The position in this list is the curve index: the loop binds slots[i] to curve i, so the
        // order must match the recipe. A goal takes seven slots, three for position and four for
        // rotation, which is why the right foot begins at kGoalTSlot + 7.
        const int slots[] = {kRootTSlot,     kRootTSlot + 1, kRootTSlot + 2, kGoalTSlot,
                             kGoalTSlot + 1, kGoalTSlot + 2, kGoalTSlot + 7, kGoalTSlot + 8,
                             kGoalTSlot + 9, kMuscleSlot,    kMuscleSlot + 1};
        for (int i = 0; i < 11; ++i)
            constant.m_IndexArray[slots[i]] = i;
        // The start transforms repeat the values of the curves. If they differed, the clip would
        // no longer describe a figure that stands still.
        constant.m_StartX.t = float4(0.5f, 1.2f, 0, 0);
        constant.m_LeftFootStartX.t = float4(-0.1f, -0.9f, 0.2f, 0);
        constant.m_RightFootStartX.t = float4(0.1f, -0.95f, -0.1f, 0);
        memory = CreateClipMemory(fixture.clip(), 11, heap);
        output = CreateClipOutput(11, heap);
    }
    ~StandingClip()
    {
        DestroyClipOutput(output, heap);
        DestroyClipMemory(memory, heap);
    }

    // The order matters. The output is reset first, so one clip can be evaluated repeatedly, and
    // the previous root and feet are then stored in it. The current time is sampled last, because
    // EvaluateHumanClipRootMotion needs those values for the current time together with the output
    // already holding the previous ones.
    void Evaluate(const ClipMuscleInput& input)
    {
        InitMotionOutput(out);
        EvaluateClipPreviousRootAndFeet(constant, input, out, *memory);
        float u = 0;
        float time = ComputeClipTime(input.m_Time, constant.m_StartTime, constant.m_StopTime,
                                     constant.m_CycleOffset + input.m_CycleOffset, constant.m_LoopTime, input.m_Reverse,
                                     &u, nullptr);
        SampleClip(fixture.clip(), ClipInput{time}, *memory, *output);
        EvaluateHumanClipRootMotion(constant, input, output->m_Values, out, pose, *memory);
    }
};

// Both times are normalized, so 0.4 means 40 percent of the way from the clip's start to its stop.
ClipMuscleInput At(float previous, float current)
{
    ClipMuscleInput input;
    input.m_PreviousTime = previous;
    input.m_Time = current;
    return input;
}

TEST(KinemoHumanClipRootMotion, HeightFromFeetPutsTheMotionUnderTheLowerFoot)
{
    StandingClip clip;
    clip.constant.m_HeightFromFeet = true;
    clip.Evaluate(At(0.2f, 0.4f));
    // The feet are at heights 1.2 - 0.9 = 0.3 and 1.2 - 0.95 = 0.25. The motion takes the lower
    // one, 0.25, which leaves 0.95 for the root in the pose. The left foot then stands at 0.95 -
    // 0.9 = 0.05 and the right foot at 0.
    ExpectFloat4Near(float4(0.5f, 0.25f, 0, 0), clip.out.m_MotionX.t, kTolerance);
    ExpectFloat4Near(float4(0, 0.95f, 0, 0), clip.pose.m_RootX.t, kTolerance);
    EXPECT_NEAR(0.05f, clip.pose.m_GoalArray[kLeftFootGoal].m_X.t.y, kTolerance);
    EXPECT_NEAR(0.0f, clip.pose.m_GoalArray[kRightFootGoal].m_X.t.y, kTolerance);
    ExpectXformNear(xform(), clip.out.m_DX, kTolerance); // a clip that stands still
}

TEST(KinemoHumanClipRootMotion, FeetAboveTheRootLeaveTheRootsHeight)
{
    StandingClip clip;
    clip.constant.m_HeightFromFeet = true;
    // Values 4 and 7 are the heights of the left and right foot. At 1.2 + 0.3 and 1.2 + 0.1 both
    // lie above the root, so the lower foot would raise the motion to 1.3. The root's own 1.2 is
    // kept as the upper limit.
    clip.fixture.clip().m_ConstantClip.data[4] = 0.3f;
    clip.fixture.clip().m_ConstantClip.data[7] = 0.1f;
    clip.Evaluate(At(0.2f, 0.4f));
    EXPECT_NEAR(1.2f, clip.out.m_MotionX.t.y, kTolerance);
}

TEST(KinemoHumanClipRootMotion, TheLoopPoseAddsTheCyclesShareOfTheDelta)
{
    StandingClip clip;
    clip.constant.m_DeltaPose.m_DoFArray[0] = 0.1f;
    clip.constant.m_LoopBlend = true;
    clip.constant.m_LoopTime = true;
    clip.Evaluate(At(0.4f, 0.6f));
    // At 0.6 of the cycle the pose gets 0.6 of the delta: 0.5 + 0.6 * 0.1 = 0.56. The second
    // evaluation shows that loop blending has no effect unless the clip also loops in time.
    EXPECT_NEAR(0.56f, clip.pose.m_DoFArray[0], kTolerance);
    clip.constant.m_LoopTime = false;
    clip.Evaluate(At(0.4f, 0.6f));
    EXPECT_NEAR(0.5f, clip.pose.m_DoFArray[0], kTolerance);
}

TEST(KinemoHumanClipRootMotion, MirroredInputOnAMirroredClipMirrorsNothing)
{
    StandingClip plain, both;
    both.constant.m_Mirror = true;
    ClipMuscleInput input = At(0.2f, 0.4f);
    // A target is requested as well, so the comparison also covers the target transform, which is
    // computed for another time than the pose.
    input.m_TargetIndex = 2;
    input.m_TargetTime = 0.7f;
    plain.Evaluate(input);
    input.m_Mirror = true;
    both.Evaluate(input);
    ExpectHumanPoseEq(plain.pose, both.pose);
    ExpectMotionOutputEq(plain.out, both.out);
}

TEST(KinemoHumanClipRootMotion, MirroringSwapsTheFeetAndNegatesSideMuscles)
{
    StandingClip plain, mirrored;
    plain.Evaluate(At(0.2f, 0.4f));
    ClipMuscleInput input = At(0.2f, 0.4f);
    input.m_Mirror = true;
    mirrored.Evaluate(input);
    EXPECT_FLOAT_EQ(plain.pose.m_DoFArray[0], mirrored.pose.m_DoFArray[0]);
    // Muscle 0 keeps its 0.5, while muscle 1 goes from 0.3 to -0.3.
    EXPECT_FLOAT_EQ(-plain.pose.m_DoFArray[1], mirrored.pose.m_DoFArray[1]);
    // The right foot's x of 0.1 becomes -0.1 and moves to the left goal. Negating without swapping
    // would put the left foot on the right side.
    EXPECT_NEAR(-plain.pose.m_GoalArray[kRightFootGoal].m_X.t.x, mirrored.pose.m_GoalArray[kLeftFootGoal].m_X.t.x,
                kTolerance);
    EXPECT_NEAR(-plain.out.m_PrevRightFootX.t.x, mirrored.out.m_PrevLeftFootX.t.x, kTolerance);
}

TEST(KinemoHumanClipRootMotion, TargetAtTheStopIsTheStopRootsGroundRelativeToTheMotion)
{
    StandingClip clip;
    clip.constant.m_DeltaPose.m_RootX.t = float4(-1, 0, 0, 0); // the stop root is 1 further along x
    ClipMuscleInput input = At(0.2f, 0.4f);
    input.m_TargetIndex = 0;
    input.m_TargetTime = 1;
    clip.Evaluate(input);
    // The current root is at x = 0.5 and the stop root at 1.5, so the target is 1 away from the
    // motion. The height is 0 because the target is taken on the ground and not at the root's 1.2.
    ExpectFloat4Near(float4(1, 0, 0, 0), clip.out.m_TargetX.t, kTolerance);
}

TEST(KinemoHumanClipRootMotion, ATiltedRootKeepsItsTiltInThePoseAndNotInTheMotion)
{
    StandingClip clip;
    const float4 tilt = AxisAngle(1, 0, 0, 0.5235988f);
    clip.fixture.clip().m_ConstantClip.data[9] = tilt.x; // the two muscle curves now drive RootQ.x and RootQ.w
    clip.fixture.clip().m_ConstantClip.data[10] = tilt.w;
    // The muscles must be unbound, or the two rotation values would also be read as muscle values.
    // RootQ.y and RootQ.z stay unbound and read 0, which completes a rotation of 30 degrees about
    // x.
    clip.constant.m_IndexArray[kMuscleSlot] = clip.constant.m_IndexArray[kMuscleSlot + 1] = -1;
    clip.constant.m_IndexArray[kRootTSlot + 3] = 9;
    clip.constant.m_IndexArray[kRootTSlot + 6] = 10;
    clip.Evaluate(At(0.2f, 0.4f));
    // A tilt about x does not turn the heading, so nothing of it goes into the motion and the pose
    // must keep it all.
    ExpectRotationNear(float4(0, 0, 0, 1), clip.out.m_MotionX.q, kTolerance);
    ExpectRotationNear(tilt, clip.pose.m_RootX.q, kTolerance);
    // The goals turn with the root: the left foot's offset rotated by the tilt.
    const xform foot = MakeXform(float4(-0.1f, -0.9f, 0.2f, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1));
    ExpectXformNear(xformMul(clip.pose.m_RootX, foot), clip.pose.m_GoalArray[kLeftFootGoal].m_X, kTolerance);
}

TEST(KinemoHumanClipRootMotion, MotionCurvesIgnoreTheMotionFrameSettings)
{
    StandingClip clip;
    clip.constant.m_IndexArray[kMotionTSlot] = 0; // MotionT.x from the root's x curve (0.5)
    // The three settings would move or turn a motion derived from the root. Once a motion channel
    // is bound, the motion is read from the curves alone: x is 0.5, and the unbound height is 0.
    clip.constant.m_OrientationOffsetY = 90;
    clip.constant.m_Level = 0.3f;
    clip.constant.m_KeepOriginalPositionXZ = true;
    clip.Evaluate(At(0.2f, 0.4f));
    ExpectXformNear(MakeXform(float4(0.5f, 0, 0, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1)), clip.out.m_MotionX,
                    kTolerance);
    // The root is relative to that motion: 0.5 - 0.5 = 0 in x, and the full 1.2 in height, as the
    // motion has none.
    ExpectFloat4Near(float4(0, 1.2f, 0, 0), clip.pose.m_RootX.t, kTolerance);
}

TEST(KinemoClipPose, StartValuesFillThePoseAndUnboundGoalsAreIdentity)
{
    StandingClip clip;
    for (int c = 0; c < 11; ++c)
        clip.constant.m_ValueArrayDelta[c].m_Start = 0.1f * c;
    HumanPose pose;
    // No slot of goal 3 is bound. Its transform is filled with other values first, so that finding
    // the identity afterwards shows it was written and not merely left alone.
    pose.m_GoalArray[3].m_X.t = float4(5, 5, 5, 0);
    pose.m_GoalArray[3].m_WeightT = 0.5f;
    HumanPoseFromClipStart(clip.constant, clip.constant.m_ValueArrayDelta.Get(), pose);
    ExpectFloat4Near(float4(0, 0.1f, 0.2f, 0), pose.m_RootX.t, kTolerance);
    EXPECT_NEAR(0.9f, pose.m_DoFArray[0], kTolerance);
    ExpectXformNear(xform(), pose.m_GoalArray[3].m_X, 0);
    EXPECT_EQ(0.5f, pose.m_GoalArray[3].m_WeightT); // weights are not the clip's
}

TEST(KinemoHumanClipRootMotion, EvaluationAllocatesNothing)
{
    StandingClip clip;
    clip.constant.m_HeightFromFeet = true;
    // Several optional paths are switched on at once: height from feet, loop blending, a target
    // and mirroring. The time step from 0.9 to 1.1 also crosses the end of the cycle.
    clip.constant.m_LoopBlend = clip.constant.m_LoopTime = true;
    ClipMuscleInput input = At(0.9f, 1.1f);
    input.m_TargetIndex = 3;
    input.m_TargetTime = 0.5f;
    input.m_Mirror = true;
    AllocationScope scope;
    clip.Evaluate(input);
    EXPECT_EQ(0u, scope.Count());
}
} // namespace
