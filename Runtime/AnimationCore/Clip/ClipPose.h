#pragma once
// A sampled clip turned into what the evaluation works with: the humanoid pose from its values (or from
// its start values), and the previous root and feet a humanoid clip's root motion starts from.
#include "Runtime/AnimationCore/Clip/ClipConstant.h"

namespace kinemo
{
struct ClipMemory;
struct MotionOutput;

// The per-clip input of an evaluation.
struct ClipMuscleInput
{
    float m_Time = 0;          // normalized time now
    float m_PreviousTime = 0;  // normalized time of the previous evaluation
    int32_t m_TargetIndex = 0; // 0 motion, 1 body, 2-5 left foot, right foot, left hand, right hand
    float m_TargetTime = 1;    // normalized; 1 when no target matching is asked
    bool m_Reverse = false;
    bool m_Mirror = false; // exclusive-or with the constant's m_Mirror
    float m_CycleOffset = 0;
};

// values: the clip's sampled values in clip curve order. Writes the root, the goal transforms (not their
// weights or scales), the muscles and both hands' finger muscles; nothing else.
void HumanPoseFromClipValues(const ClipMuscleConstant& constant, const float* values, HumanPose& out);
// The same from m_ValueArrayDelta's start values.
void HumanPoseFromClipStart(const ClipMuscleConstant& constant, const ValueDelta* deltas, HumanPose& out);
// m_PrevRootX and the previous feet (relative to that root) at the previous time; nothing else.
void EvaluateClipPreviousRootAndFeet(const ClipMuscleConstant& constant, const ClipMuscleInput& input,
                                     MotionOutput& out, ClipMemory& memory);
} // namespace kinemo
