#pragma once
// Placing a muscle-space HumanPose on the human's skeleton: root and goals into the avatar's space and
// scale, every bone's muscles into its local rotation, and the hips placed so that the posed body's
// centre of mass and body frame land on the pose's root. Stateless; every pose is the caller's, the Human
// is only read, so different avatars convert on different threads. Nothing allocates.
#include "Runtime/AnimationCore/Math/Xform.h"

namespace kinemo
{
struct Human;
struct HumanPose;
struct SkeletonPose;

// Moves the muscles of absent optional bones (neck, chest, shoulders) onto the bones that carry them.
void FoldMissingBoneMuscles(const Human& human, HumanPose& pose);
// One bone's local rotation from its X, Y and Z muscles; nothing for an unmapped bone.
void ApplyBoneMuscles(const Human& human, const HumanPose& pose, SkeletonPose& localPose, uint32_t bone);
// Bones 1 to 23 in order, then the hands that exist.
void ApplyHumanMuscles(const Human& human, const HumanPose& pose, SkeletonPose& localPose);
// source is expressed through `avatarX` into `work`; localPose and globalPose get the skeleton pose
// (globalPose as it was before the hips were placed: callers that need the final globals recompute them).
// With `muscleSource` the goals come from it and the skeleton shows its muscles, while the hips stay
// where source's muscles put the centre of mass.
void SkeletonPoseFromHumanPose(const Human& human, const HumanPose& source, const HumanPose* muscleSource,
                               const xform& avatarX, HumanPose& work, SkeletonPose& localPose,
                               SkeletonPose& globalPose);
} // namespace kinemo
