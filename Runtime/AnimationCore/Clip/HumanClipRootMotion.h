#pragma once
// Root motion of a humanoid clip. From the pose sampled at the current time it derives the motion (the
// ground transform of the body root, or the clip's motion curves when it has them), removes it from the
// pose so the root and goals are relative to the motion, applies the loop pose, finds the target of
// target matching and mirrors the result when asked. Call after EvaluateClipPreviousRootAndFeet has
// filled out's previous root and feet, and after the clip was sampled into `values`.
#include "Runtime/AnimationCore/Clip/ClipConstant.h"

namespace kinemo
{
struct ClipMemory;
struct ClipMuscleInput;
struct MotionOutput;

// Writes m_DX, m_MotionX, m_PrevLeftFootX, m_PrevRightFootX, m_TargetX and the whole pose.
void EvaluateHumanClipRootMotion(const ClipMuscleConstant& constant, const ClipMuscleInput& input, const float* values,
                                 MotionOutput& out, HumanPose& pose, ClipMemory& memory);
} // namespace kinemo
