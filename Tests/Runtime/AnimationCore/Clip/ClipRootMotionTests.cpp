/*
 * Tests how root motion is taken from a clip between a previous and a current time. A wrapper
 * binds a straight-line curve to the motion position, and each test changes a few clip settings
 * before evaluating. The results checked are the step between the two times and the motion at the
 * current time, the start and the stop. Cases cover loop crossings in both directions, clamping,
 * an unbound motion slot, and the settings that turn, raise, hold or re-base the motion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationCore/Clip/ClipPose.h"
#include "Runtime/AnimationCore/Clip/ClipRootMotion.h"
#include "Runtime/AnimationCore/Clip/ClipSampling.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Tests/Runtime/AnimationCore/Support/ClipBuilder.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"

namespace
{
using namespace kinemo;

const float kTolerance = 1e-5f;

// MotionT.x runs from 0 at the start to 1 at the stop.
struct MotionClip
{
    ClipFixture fixture{LinearDenseRecipe({0}, {1})};
    memory::KinemoAllocator heap{kMemAnimation};
    ClipMemory* memory;
    // Refers to the constant inside the fixture, so the fixture must come first, and changes a
    // test makes here are seen by the next evaluation.
    ClipMuscleConstant& constant;

    explicit MotionClip(bool loop) : constant(*fixture.constant)
    {
        // Binds the motion position to the clip's first curve. With -1 in this slot the clip
        // counts as having no motion.
        constant.m_IndexArray[kMotionTSlot] = 0;
        constant.m_MotionStopX.t = float4(1, 0, 0, 0);
        constant.m_LoopTime = loop;
        memory = CreateClipMemory(fixture.clip(), 1, heap);
    }
    // The body runs before the members are destroyed, so the heap still exists when the clip
    // memory is returned to it.
    ~MotionClip() { DestroyClipMemory(memory, heap); }

    MotionOutput Evaluate(float previous, float current)
    {
        ClipMuscleInput input;
        input.m_PreviousTime = previous;
        input.m_Time = current;
        MotionOutput out;
        // The output needs defined values beforehand, since an evaluation with an unbound motion
        // slot leaves the start and stop as they were.
        InitMotionOutput(out);
        EvaluateClipRootMotion(constant, input, out, *memory);
        return out;
    }
};

struct SeamCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool loop;
    float previous, current, expectedDX;
};

class KinemoClipRootMotionSeam : public testing::TestWithParam<SeamCase>
{
};

// Across the seam the step is the sum of two parts: from 0.9 to 1.1 it is 0.1 up to the stop plus
// 0.1 from the start, 0.2 in all. From 0.2 to 0.75 the step of 0.55 exceeds half a cycle, so it
// runs backward, 0.2 to the start and 0.25 from the stop, giving -0.45. Without looping, 1.1 is
// held at 1 and only 0.1 remains.
TEST_P(KinemoClipRootMotionSeam, CarriesTheMotionAcrossTheLoop)
{
    const SeamCase& c = GetParam();
    MotionClip clip(c.loop);
    MotionOutput out = clip.Evaluate(c.previous, c.current);
    ExpectFloat4Near(float4(c.expectedDX, 0, 0, 0), out.m_DX.t, kTolerance);
    ExpectRotationNear(float4(0, 0, 0, 1), out.m_DX.q, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, KinemoClipRootMotionSeam,
                         testing::Values(SeamCase{"ForwardOverTheSeam", true, 0.9f, 1.1f, 0.2f},
                                         SeamCase{"BackwardOverTheSeam", true, 1.1f, 0.9f, -0.2f},
                                         // more than half a cycle forward counts as a backward crossing
                                         SeamCase{"LongStepIsABackwardCrossing", true, 0.2f, 0.75f, 0.75f - 1 - 0.2f},
                                         SeamCase{"ClampedAtTheEndWithoutLoop", false, 0.9f, 1.1f, 0.1f},
                                         SeamCase{"EqualTimes", true, 0.4f, 0.4f, 0},
                                         SeamCase{"Inside", false, 0.25f, 0.5f, 0.25f}),
                         [](const testing::TestParamInfo<SeamCase>& info) { return std::string(info.param.name); });

TEST(KinemoClipRootMotion, AnUnboundMotionSlotGivesIdentityAndLeavesStartAndStop)
{
    MotionClip clip(true);
    clip.constant.m_IndexArray[kMotionTSlot] = -1;
    ClipMuscleInput input;
    input.m_PreviousTime = 0.1f;
    input.m_Time = 0.3f;
    MotionOutput out;
    InitMotionOutput(out);
    // Values planted to show what gets written: the step must be reset to identity, while the 7 in
    // the start must survive.
    out.m_DX.t = float4(9, 9, 9, 0);
    out.m_MotionStartX.t = float4(7, 0, 0, 0);
    EvaluateClipRootMotion(clip.constant, input, out, *clip.memory);
    ExpectXformNear(xform(), out.m_DX, 0);
    ExpectXformNear(xform(), out.m_MotionX, 0);
    EXPECT_EQ(7.0f, out.m_MotionStartX.t.x);
}

// The offset multiplies the rotations of the motion and its start alike, so the rotation step
// between the two times stays identity. The position remains 0.5 along x, but the step is
// expressed in the turned frame, where 0.2 along x becomes 0.2 along z.
TEST(KinemoClipRootMotion, AnOrientationOffsetTurnsTheMotionButNotItsPosition)
{
    MotionClip clip(false);
    clip.constant.m_OrientationOffsetY = 90;
    MotionOutput out = clip.Evaluate(0.3f, 0.5f);
    const float4 quarter = AxisAngle(0, 1, 0, 1.5707964f);
    ExpectRotationNear(quarter, out.m_MotionX.q, kTolerance);
    ExpectRotationNear(quarter, out.m_MotionStartX.q, kTolerance);
    ExpectFloat4Near(float4(0.5f, 0, 0, 0), out.m_MotionX.t, kTolerance);
    ExpectRotationNear(float4(0, 0, 0, 1), out.m_DX.q, kTolerance);
    // The step along x, seen from the turned frame.
    ExpectFloat4Near(float4(0, 0, 0.2f, 0), out.m_DX.t, kTolerance);
}

// Offsets beyond 180 degrees are held at 180, so 270 gives a half turn and not a quarter turn the
// other way. The last check uses -0.5 radians converted to degrees and shows that the sign is
// kept.
TEST(KinemoClipRootMotion, TheOffsetRotationSaturatesAtAHalfTurn)
{
    ExpectRotationNear(float4(0, 1, 0, 0), OrientationOffsetRotation(180), 1e-3f);
    ExpectRotationNear(OrientationOffsetRotation(180), OrientationOffsetRotation(270), 1e-6f);
    ExpectRotationNear(AxisAngle(0, 1, 0, -0.5f), OrientationOffsetRotation(-0.5f * 57.29578f), 1e-6f);
}

// The level is added to the height of the current, start and stop motion alike, so it cancels in
// the step. The 0.2 expected along x is the motion from 0.3 to 0.5 and only happens to equal the
// level.
TEST(KinemoClipRootMotion, ALevelRaisesTheMotionButNotTheDelta)
{
    MotionClip clip(false);
    clip.constant.m_Level = 0.2f;
    MotionOutput out = clip.Evaluate(0.3f, 0.5f);
    EXPECT_NEAR(0.2f, out.m_MotionX.t.y, kTolerance);
    EXPECT_NEAR(0.2f, out.m_MotionStartX.t.y, kTolerance);
    EXPECT_NEAR(0.2f, out.m_MotionStopX.t.y, kTolerance);
    ExpectFloat4Near(float4(0.2f, 0, 0, 0), out.m_DX.t, kTolerance);
}

TEST(KinemoClipRootMotion, FlagsHoldOrRelateTheMotionToTheStart)
{
    MotionClip clip(false);
    // With the start at (0.5, 2), the first flag holds x and z at the start, so x stays 0.5 and
    // the step is zero. The second makes heights relative to the start: the curve's 0 becomes -2
    // and the start's own 2 becomes 0.
    clip.constant.m_MotionStartX.t = float4(0.5f, 2, 0, 0);
    clip.constant.m_LoopBlendPositionXZ = true;
    clip.constant.m_KeepOriginalPositionY = true;
    MotionOutput out = clip.Evaluate(0.3f, 0.5f);
    ExpectFloat4Near(float4(0, 0, 0, 0), out.m_DX.t, kTolerance);
    ExpectFloat4Near(float4(0.5f, -2, 0, 0), out.m_MotionX.t, kTolerance);
    ExpectFloat4Near(float4(0.5f, 0, 0, 0), out.m_MotionStartX.t, kTolerance);
}
} // namespace
