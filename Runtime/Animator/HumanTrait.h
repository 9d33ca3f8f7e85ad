#pragma once
// The fixed humanoid vocabulary with the fingers: 54 bones (24 body, then 15 per hand, left first) and
// 92 muscles (52 body, then 20 per hand, left first), their names, which muscle drives which bone axis,
// the required bones, the bone parents and the default muscle limits. Pure lookups, except the two name
// lists, which the animator class builds at start-up (InitializeNames) and drops at clean-up.
#include <string>
#include <vector>

namespace HumanTrait
{
constexpr int kBoneCount = 54;
constexpr int kMuscleCount = 92;
constexpr int kLeftHandFirstBone = 24;
constexpr int kRightHandFirstBone = 39;
constexpr int kLeftHandFirstMuscle = 52;
constexpr int kRightHandFirstMuscle = 72;

// Main thread; CleanupNames must run before the lists are built again.
void InitializeNames();
void CleanupNames();
std::vector<std::string> GetMuscleNames();
std::vector<std::string> GetBoneNames();

int BodyBoneCount();
int LeftHandBoneCount();
int RightHandBoneCount();
std::string BodyBoneName(int bone);
// Any of the 54 bones; empty outside them.
std::string BoneName(int bone);
std::string LeftHandBoneName(int fingerBone);
std::string RightHandBoneName(int fingerBone);
// "Left " or "Right ", then the finger and phalanx (or kind) for an index within the hand.
std::string FingerBoneName(int fingerBone, bool left);
std::string FingerMuscleName(int fingerMuscle, bool left);

// -1 outside the tables or where the axis (0 X, 1 Y, 2 Z) has no muscle.
int BoneFromMuscle(int muscle);
int MuscleFromBone(int bone, int axis);
bool RequiredBone(int bone);
int RequiredBoneCount();
int GetParentBone(int bone);
// Degrees; 0 for a muscle outside the tables.
float GetMuscleDefaultMin(int muscle);
float GetMuscleDefaultMax(int muscle);
} // namespace HumanTrait
