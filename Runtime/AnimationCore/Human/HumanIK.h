#pragma once
// Corrections of a humanoid pose already placed on its skeleton (HumanRetarget.h): look-at with body, head
// and eye weights, the four limb goals (position, then rotation) and the twist pass that spreads twist
// along the limbs. They work on the human skeleton's local pose L and global pose G, which must agree on
// the way in and agree for every bone touched on the way out. Stateless and allocation-free; the Human is
// only read.
#include <cstdint>

#include "Runtime/AnimationCore/Math/Xform.h"

namespace kinemo
{
struct Human;
struct HumanPose;
struct SkeletonPose;

// A node's global rotation into and out of its joint frame (its axes' post-rotation); unchanged for a node
// without axes.
float4 ToAxesFrame(const Human& human, int32_t node, const float4& rotation);
float4 FromAxesFrame(const Human& human, int32_t node, const float4& rotation);

// Look-at, then limb positions, then limb rotations, from the pose's look-at and goal fields.
void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& localPose, SkeletonPose& globalPose);
// One look step: the rotation (scaled toward identity by weight) that turns the look ray of origin o and
// direction -rotate(frame, axis) about the pivot so that it passes through the target.
float4 LookRotation(const xform& pivot, const float4& origin, const float4& frame, const float4& axis,
                    const float4& target, float weight);
// The goal's end bone takes the global rotation exactly; the twist of its new local rotation moves into
// the middle bone, so only the swing stays in the end bone.
void SetEndRotation(const Human& human, const float4& rotation, int goal, SkeletonPose& localPose,
                    SkeletonPose& globalPose);
void FixHumanTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose);
// The parent keeps factor x its twist; the child's global rotation does not change.
void DistributeTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose, int parentBone,
                     int childBone, float factor);
} // namespace kinemo
