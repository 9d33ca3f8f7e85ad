/*
 * Fills a humanoid pose from flat per-curve arrays by looking up each channel's curve in
 * m_IndexArray; one template serves both sampled values and start values. The last function
 * instead samples the previous root and feet straight from the clip. EvaluateHumanClipRootMotion
 * reads those from the MotionOutput, so they must be written before it runs.
 */
#include "Runtime/AnimationCore/Clip/ClipPose.h"

#include "Runtime/AnimationCore/Clip/ClipSampling.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"

namespace kinemo
{
namespace
{
template <class Read> void FillPose(const ClipMuscleConstant& constant, Read read, HumanPose& out)
{
    const int32_t* index = constant.m_IndexArray;
    // An unbound slot must be caught here, as read would use -1 as an array index.
    auto value = [&](int slot, float fallback) { return index[slot] == -1 ? fallback : read(index[slot]); };
    auto transform = [&](xform& x, int first)
    {
        x.t = float4(value(first, 0), value(first + 1, 0), value(first + 2, 0), 0);
        // With no rotation curves bound, the fallback of 1 for w gives the identity rotation.
        x.q = quatNormalize(float4(value(first + 3, 0), value(first + 4, 0), value(first + 5, 0), value(first + 6, 1)));
    };
    transform(out.m_RootX, kRootTSlot);
    out.m_RootX.s = float4(1, 1, 1, 1);
    // Goal g owns seven slots from 14 + 7g, so goal 3 reads 35 to 41, right up to the first muscle
    // slot.
    for (int g = 0; g < kHumanGoalCount; ++g)
        transform(out.m_GoalArray[g].m_X, kGoalTSlot + 7 * g);
    for (int i = 0; i < kHumanMuscleCount; ++i)
        out.m_DoFArray[i] = value(kMuscleSlot + i, 0);
    for (int i = 0; i < kHandFingerMuscleCount; ++i)
    {
        out.m_LeftHandPose.m_DoFArray[i] = value(kLeftHandSlot + i, 0);
        out.m_RightHandPose.m_DoFArray[i] = value(kRightHandSlot + i, 0);
    }
}
} // namespace

void HumanPoseFromClipValues(const ClipMuscleConstant& constant, const float* values, HumanPose& out)
{
    FillPose(
        constant, [values](int32_t curve) { return values[curve]; }, out);
}

void HumanPoseFromClipStart(const ClipMuscleConstant& constant, const ValueDelta* deltas, HumanPose& out)
{
    FillPose(
        constant, [deltas](int32_t curve) { return deltas[curve].m_Start; }, out);
}

void EvaluateClipPreviousRootAndFeet(const ClipMuscleConstant& constant, const ClipMuscleInput& input,
                                     MotionOutput& out, ClipMemory& memory)
{
    // Gives the same clip time as CycleClipTime of the previous in-cycle time, so these transforms
    // match the root motion's previous sample.
    float time = ComputeClipTime(input.m_PreviousTime, constant.m_StartTime, constant.m_StopTime,
                                 constant.m_CycleOffset + input.m_CycleOffset, constant.m_LoopTime, input.m_Reverse,
                                 nullptr, nullptr);
    EvaluateRootX(out.m_PrevRootX, constant, memory, time);
    EvaluateGoalX(out.m_PrevLeftFootX, constant, memory, time, kLeftFootGoal);
    EvaluateGoalX(out.m_PrevRightFootX, constant, memory, time, kRightFootGoal);
}
} // namespace kinemo
