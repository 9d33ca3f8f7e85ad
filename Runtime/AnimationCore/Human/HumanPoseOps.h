#pragma once
// Whole-pose arithmetic in muscle space: the root and goal transforms, the 52 muscles and both hands'
// finger muscles. Everything else of a pose (look-at, goal weights, hand grab fields) stays as the
// destination had it unless an operation says otherwise. In place on caller-owned poses; nothing
// allocates. The destination may be an operand of the add and subtract.
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Human/HumanPoseMask.h"

namespace kinemo
{
void ClearHumanPose(HumanPose& pose);
void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly);
// Unmasked parts become identity or 0.
void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
void ScaleHumanPose(HumanPose& destination, const HumanPose& source, float weight);
void AddHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b);
void SubtractHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b);
// Left and right exchanged across the plane x = 0; twice gives the pose back exactly.
void MirrorHumanPose(HumanPose& pose);
// Weighted sum (weights not normalised); missing weight pulls rotations toward identity.
void BlendHumanPoses(HumanPose& destination, const HumanPose* const* sources, const float* weights, int count);
// Layers: nothing for weight <= 0; weight >= 1 copies the masked parts of an override layer.
void BlendHumanPoseLayer(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask);
void AddHumanPoseLayer(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask);

// The goal transform mirrored across x = 0, its frame turned back to a goal frame of the other side.
xform MirrorGoalX(const xform& x, int goal);
} // namespace kinemo
