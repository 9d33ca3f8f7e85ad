#pragma once
// Two operations on a three-node limb (start, middle, end) of a skeleton: a soft stretch toward a goal at
// or past full reach, and the analytic two-bone solve that bends the middle joint and aims the start node.
// Both treat the limb as plain geometry (no joint limits) and expect G to hold the current globals of the
// three nodes; they allocate nothing.
#include <cstdint>

#include "Runtime/AnimationCore/Math/Float4.h"

namespace kinemo
{
struct Skeleton;
struct SkeletonPose;

// Lengthens the middle and end nodes' local translations by up to `allowance` (a fraction of the limb,
// same value in every lane) once the goal is past (1 - allowance) of the straight length. Writes L only.
void SkeletonLimbStretch(const Skeleton& skeleton, int32_t start, int32_t middle, int32_t end, const float4& goal,
                         const float4& allowance, SkeletonPose& localPose, const SkeletonPose& globalPose);
// Bends and aims so that the end node reaches the goal at weight 1. Writes L, uses G as scratch: the chain's
// globals are stale on return. Weight 0 (or less) leaves everything untouched.
void SkeletonTwoBoneSolve(const Skeleton& skeleton, int32_t start, int32_t middle, int32_t end, const float4& goal,
                          float weight, SkeletonPose& localPose, SkeletonPose& globalPose);
} // namespace kinemo
