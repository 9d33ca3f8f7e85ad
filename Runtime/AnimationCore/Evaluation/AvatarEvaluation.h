#pragma once
// The avatar steps that follow a controller evaluation: root motion into the avatar transform, for a
// humanoid the retarget onto its skeleton, feet placement, the IK pass and the skeleton pose, and for an
// avatar without transforms the skeleton pose from the generic values. Each step works on one animator's
// records and allocates nothing.
#include <cstdint>

namespace kinemo
{
struct AvatarConstant;
struct AvatarInput;
struct AvatarMemory;
struct AvatarOutput;
struct AvatarWorkspace;
struct ControllerConstant;
struct SkeletonPose;
struct ValueArray;

enum LegSide
{
    kLeftLeg,
    kRightLeg
};

void EvaluateRootMotion(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                        AvatarMemory& memory, AvatarWorkspace& workspace);
void EvaluateHumanPose(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller);
void EvaluateFootIK(LegSide leg, const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                    AvatarMemory& memory, AvatarWorkspace& workspace);
void EvaluateAvatarIK(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                      AvatarMemory& memory, AvatarWorkspace& workspace, bool ikStepRequested);
void EvaluateAvatarEnd(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace);

// nodeValueMap: per avatar node three generic value indexes (position, rotation, scale), -1 unbound.
// Nodes the human drives (reverseIndex entry not -1) are left alone.
void ValuesToSkeletonPose(uint32_t nodeCount, const SkeletonPose& defaultPose, const ValueArray& values,
                          const int32_t* nodeValueMap, SkeletonPose& pose, const int32_t* reverseIndex,
                          uint32_t firstNode);
void SkeletonPoseToValues(const AvatarConstant& avatar, const SkeletonPose& pose, const int32_t* nodeValueMap,
                          ValueArray& values);
} // namespace kinemo
