#pragma once
// Root motion of a clip: the in-cycle times of an evaluation, the motion-frame adjustment the clip's
// settings apply (orientation offset, level, keep-original and loop-blend flags), the rule that carries
// the delta across a loop seam, and the root motion of a clip with motion curves (generic avatars).
// The humanoid form is HumanClipRootMotion.h. Transforms here have unit scale.
#include "Runtime/AnimationCore/Clip/ClipConstant.h"

namespace kinemo
{
struct ClipMemory;
struct ClipMuscleInput;
struct MotionOutput;

struct CycleTimes
{
    float previous; // in-cycle normalized times
    float current;
};
CycleTimes ComputeCycleTimes(const ClipMuscleConstant& constant, const ClipMuscleInput& input);
float CycleClipTime(const ClipMuscleConstant& constant, float u);
float InCycleTime(const ClipMuscleConstant& constant, const ClipMuscleInput& input, float normalizedTime);

// normalise(0, q.y, 0, q.w): the rotation's part about the vertical axis.
float4 YawOf(const float4& q);
// Reflection in the plane x = 0.
xform MirrorXform(const xform& x);
// The rotation m_OrientationOffsetY stands for; saturates at a half turn.
float4 OrientationOffsetRotation(float degrees);
xform AdjustMotionX(const xform& x, const xform& reference, const ClipMuscleConstant& constant);
// From adjusted transforms at the previous (P) and current (C) time and at the clip's start (A) and
// stop (B); at most one seam per evaluation, a step over half a cycle counts as a crossing.
xform MotionDelta(const xform& P, const xform& C, const xform& A, const xform& B, const CycleTimes& u,
                  const ClipMuscleConstant& constant, const ClipMuscleInput& input);

// Writes m_DX, m_MotionX, m_MotionStartX and m_MotionStopX only (the last two only when slot 0 is bound).
void EvaluateClipRootMotion(const ClipMuscleConstant& constant, const ClipMuscleInput& input, MotionOutput& out,
                            ClipMemory& memory);
} // namespace kinemo
