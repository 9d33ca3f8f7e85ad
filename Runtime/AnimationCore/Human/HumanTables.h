#pragma once
// The fixed humanoid vocabulary: 24 bones, 52 muscles, which muscle drives which bone axis, the bones'
// default frames and limits, and the raw masses. Constant data; every lookup is safe from any thread.
#include <cstdint>

#include "Runtime/AnimationCore/Math/Float4.h"
#include "Runtime/AnimationCore/Skeleton/Axes.h"

namespace kinemo
{
enum HumanBone
{
    kHips = 0,
    kLeftUpperLeg,
    kRightUpperLeg,
    kLeftLowerLeg,
    kRightLowerLeg,
    kLeftFoot,
    kRightFoot,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kRightShoulder,
    kLeftUpperArm,
    kRightUpperArm,
    kLeftLowerArm,
    kRightLowerArm,
    kLeftHand,
    kRightHand,
    kLeftToes,
    kRightToes,
    kLeftEye,
    kRightEye,
    kJaw
};

constexpr float kHumanMassTotal = 82.5f;

// bone 0-23 and muscle 0-51; no range check.
const char* HumanBoneName(uint32_t bone);
const char* HumanMuscleName(uint32_t muscle);
bool IsRequiredHumanBone(uint32_t bone);
// axis 0 X (twist), 1 Y, 2 Z; -1 outside the tables or where the axis has no muscle.
int32_t MuscleOfBoneAxis(uint32_t bone, uint32_t axis);
int32_t BoneOfMuscle(uint32_t muscle);
// The raw table mass (the masses sum to kHumanMassTotal); bone 0-23.
float HumanBoneRawMass(uint32_t bone);
// bone 0-23; no range check.
const BoneDefaults& HumanBoneDefaultsOf(uint32_t bone);
// goal 0-3: the rotation from the goal's bone frame to the goal frame.
float4 GoalRotationOffset(uint32_t goal);
// The human bone each goal sits on.
uint32_t GoalBone(uint32_t goal);
} // namespace kinemo
