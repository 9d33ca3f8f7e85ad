/*
 * Answers lookups about the humanoid rig from constant tables indexed by bone, muscle or goal
 * number, and fills and tests pose masks. The tables are positional and tied together: the bone
 * order runs through names, masses, default frames and the axis table, while the muscle order
 * links the muscle names to the two mapping tables. Inserting or moving an entry in one therefore
 * means changing the others in step. Some lookups answer an index outside the tables with -1 or
 * false, while others index straight into their array and rely on the caller for the range.
 */
#include "Runtime/AnimationCore/Human/HumanTables.h"

#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Human/HumanPoseMask.h"

namespace kinemo
{
namespace
{
// Position is the HumanBone value, so entry 8 must stay "Chest" as long as kChest is 8.
const char* const kBoneNames[kHumanBoneCount] = {
    "Hips",          "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",
    "RightFoot",     "Spine",        "Chest",         "Neck",         "Head",          "LeftShoulder",
    "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",
    "RightHand",     "LeftToes",     "RightToes",     "LeftEye",      "RightEye",      "Jaw"};

// Position is the muscle index stored in kMuscleByBoneAxis. The legs fill two blocks of eight,
// left 18 to 25 and right 26 to 33. The arms fill two blocks of nine, left 34 to 42 and right 43
// to 51. A left muscle's mirror is thus 8 or 9 further on: 21 "Left Lower Leg Stretch" pairs with
// 29.
const char* const kMuscleNames[kHumanMuscleCount] = {"Spine Front-Back",
                                                     "Spine Left-Right",
                                                     "Spine Twist Left-Right",
                                                     "Chest Front-Back",
                                                     "Chest Left-Right",
                                                     "Chest Twist Left-Right",
                                                     "Neck Nod Down-Up",
                                                     "Neck Tilt Left-Right",
                                                     "Neck Turn Left-Right",
                                                     "Head Nod Down-Up",
                                                     "Head Tilt Left-Right",
                                                     "Head Turn Left-Right",
                                                     "Left Eye Down-Up",
                                                     "Left Eye In-Out",
                                                     "Right Eye Down-Up",
                                                     "Right Eye In-Out",
                                                     "Jaw Close",
                                                     "Jaw Left-Right",
                                                     "Left Upper Leg Front-Back",
                                                     "Left Upper Leg In-Out",
                                                     "Left Upper Leg Twist In-Out",
                                                     "Left Lower Leg Stretch",
                                                     "Left Lower Leg Twist In-Out",
                                                     "Left Foot Up-Down",
                                                     "Left Foot Twist In-Out",
                                                     "Left Toes Up-Down",
                                                     "Right Upper Leg Front-Back",
                                                     "Right Upper Leg In-Out",
                                                     "Right Upper Leg Twist In-Out",
                                                     "Right Lower Leg Stretch",
                                                     "Right Lower Leg Twist In-Out",
                                                     "Right Foot Up-Down",
                                                     "Right Foot Twist In-Out",
                                                     "Right Toes Up-Down",
                                                     "Left Shoulder Down-Up",
                                                     "Left Shoulder Front-Back",
                                                     "Left Arm Down-Up",
                                                     "Left Arm Front-Back",
                                                     "Left Arm Twist In-Out",
                                                     "Left Forearm Stretch",
                                                     "Left Forearm Twist In-Out",
                                                     "Left Hand Down-Up",
                                                     "Left Hand In-Out",
                                                     "Right Shoulder Down-Up",
                                                     "Right Shoulder Front-Back",
                                                     "Right Arm Down-Up",
                                                     "Right Arm Front-Back",
                                                     "Right Arm Twist In-Out",
                                                     "Right Forearm Stretch",
                                                     "Right Forearm Twist In-Out",
                                                     "Right Hand Down-Up",
                                                     "Right Hand In-Out"};

// One bit per HumanBone value. Bits 0 to 7, 10 and 13 to 18 are set, which makes fifteen required
// bones: hips, legs, feet, spine, head, upper and lower arms, and hands. Chest, neck, shoulders,
// toes, eyes and jaw are optional.
const uint32_t kRequiredBones = 0x7E4FF;

// Per bone, the muscles of axes Z, Y, X.
const int32_t kMuscleByBoneAxis[kHumanBoneCount * 3] = {
    -1, -1, -1, 18, 19, 20, 26, 27, 28, 21, -1, 22, 29, -1, 30, 23, 24, -1, 31, 32, -1, 0,  1,  2,
    3,  4,  5,  6,  7,  8,  9,  10, 11, 34, 35, -1, 43, 44, -1, 36, 37, 38, 45, 46, 47, 39, -1, 40,
    48, -1, 49, 41, 42, -1, 50, 51, -1, 25, -1, -1, 33, -1, -1, 12, 13, -1, 14, 15, -1, 16, 17, -1};

// The inverse of kMuscleByBoneAxis without the axis; both must change together. Muscle 22 gives
// bone 3 here, and row 3 there holds 21, -1, 22.
const int32_t kBoneByMuscle[kHumanMuscleCount] = {
    7, 7, 7, 8, 8, 8, 9, 9,  9,  10, 10, 10, 21, 21, 22, 22, 23, 23, 1,  1,  1,  3,  3,  5,  5,  19,
    2, 2, 2, 4, 4, 6, 6, 20, 11, 11, 13, 13, 13, 15, 15, 17, 17, 12, 12, 14, 14, 14, 16, 16, 18, 18};

// Eyes and jaw weigh nothing, so they add nothing to a mass-weighted sum. Changing an entry means
// changing kHumanMassTotal too, which is a separate constant that nothing here recomputes.
const float kRawMass[kHumanBoneCount] = {12,   10, 10, 4,    4,    0.8f, 0.8f, 2.5f, 24,   1, 4, 0.5f,
                                         0.5f, 2,  2,  1.5f, 1.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0, 0, 0};

// Fills the sixth field with 1 for each bone, so the rows below list only what differs between
// bones.
BoneDefaults Row(float4 pre, float4 axis, float4 minimum, float4 maximum, float4 signs, int32_t mode)
{
    return BoneDefaults{pre, axis, minimum, maximum, signs, 1, mode};
}

// Takes the lanes in X, Y, Z order, the reverse of the Z, Y, X order in kMuscleByBoneAxis.
float4 Limits(float x, float y, float z)
{
    return float4(x, y, z, 0);
}

// Left and right bones share the same limits; mirroring is done through the signs and, for the
// arms, a negated pre. Apart from the hips, an axis without a muscle has limits of 0 to 0, such as
// Y of the lower legs. Some pre values are not unit length: (0.839, 0, 0, 1) has length of about
// 1.305, so it must be normalized before it can serve as a unit quaternion.
const BoneDefaults kBoneDefaults[kHumanBoneCount] = {
    Row({0, 0, 0, 1}, {-1, 0, 0, 0}, Limits(-40, -40, -40), Limits(40, 40, 40), {1, 1, 1, 1}, 0),
    Row({-0.268f, 0, 0, 1}, {1, 0, 0, 0}, Limits(-60, -60, -90), Limits(60, 60, 50), {1, 1, 1, 1}, 0),
    Row({-0.268f, 0, 0, 1}, {1, 0, 0, 0}, Limits(-60, -60, -90), Limits(60, 60, 50), {-1, -1, 1, 1}, 0),
    Row({0.839f, 0, 0, 1}, {1, 0, 0, 0}, Limits(-90, 0, -80), Limits(90, 0, 80), {1, 1, -1, 1}, 0),
    Row({0.839f, 0, 0, 1}, {1, 0, 0, 0}, Limits(-90, 0, -80), Limits(90, 0, 80), {-1, 1, -1, 1}, 0),
    Row({0, 0, 0, 1}, {1, 0, 0, 0}, Limits(0, -30, -50), Limits(0, 30, 50), {1, 1, 1, 1}, -2),
    Row({0, 0, 0, 1}, {1, 0, 0, 0}, Limits(0, -30, -50), Limits(0, 30, 50), {1, -1, 1, 1}, -2),
    Row({0, 0, 0, 1}, {-1, 0, 0, 0}, Limits(-40, -40, -40), Limits(40, 40, 40), {1, 1, 1, 1}, 0),
    Row({0, 0, 0, 1}, {-1, 0, 0, 0}, Limits(-40, -40, -40), Limits(40, 40, 40), {1, 1, 1, 1}, 0),
    Row({0, 0, 0, 1}, {-1, 0, 0, 0}, Limits(-40, -40, -40), Limits(40, 40, 40), {1, 1, 1, 1}, 0),
    Row({0, 0, 0, 1}, {-1, 0, 0, 0}, Limits(-40, -40, -40), Limits(40, 40, 40), {1, 1, 1, 1}, 2),
    Row({0, 0, 0, 1}, {0, 0, 1, 0}, Limits(0, -15, -15), Limits(0, 15, 30), {1, 1, -1, 1}, 0),
    Row({0, 0, 0, 1}, {0, 0, 1, 0}, Limits(0, -15, -15), Limits(0, 15, 30), {1, 1, 1, 1}, 0),
    Row({0, 0.268f, 0.364f, 1}, {0, 0, 1, 0}, Limits(-90, -100, -60), Limits(90, 100, 100), {1, 1, -1, 1}, 0),
    Row({0, -0.268f, -0.364f, 1}, {0, 0, 1, 0}, Limits(-90, -100, -60), Limits(90, 100, 100), {-1, 1, 1, 1}, 0),
    Row({0, 0.839f, 0, 1}, {0, 1, 0, 0}, Limits(-90, 0, -80), Limits(90, 0, 80), {1, 1, -1, 1}, 0),
    Row({0, -0.839f, 0, 1}, {0, 1, 0, 0}, Limits(-90, 0, -80), Limits(90, 0, 80), {-1, 1, 1, 1}, 0),
    Row({0, 0, 0, 1}, {0, 0, 1, 0}, Limits(0, -40, -80), Limits(0, 40, 80), {1, 1, -1, 1}, 0),
    Row({0, 0, 0, 1}, {0, 0, 1, 0}, Limits(0, -40, -80), Limits(0, 40, 80), {1, 1, 1, 1}, 0),
    Row({0, 0, 0, 1}, {1, 0, 0, 0}, Limits(0, 0, -50), Limits(0, 0, 50), {1, 1, 1, 1}, 3),
    Row({0, 0, 0, 1}, {1, 0, 0, 0}, Limits(0, 0, -50), Limits(0, 0, 50), {1, 1, 1, 1}, 3),
    Row({0, 0, 0, 1}, {1, 0, 0, 0}, Limits(0, -20, -10), Limits(0, 20, 15), {1, 1, -1, 1}, 3),
    Row({0, 0, 0, 1}, {1, 0, 0, 0}, Limits(0, -20, -10), Limits(0, 20, 15), {1, -1, -1, 1}, 3),
    Row({0.09f, 0, 0, 1}, {1, 0, 0, 0}, Limits(0, -10, -10), Limits(0, 10, 10), {1, 1, -1, 1}, 3)};

// Two lanes of this value square and sum to 1 within float rounding, which keeps the hand offsets
// unit quaternions.
const float kHalfSqrt2 = 0.707106829f;
// Indexed by goal number: goals 0 to 3 give bones 5, 6, 17 and 18.
const uint32_t kGoalBones[kHumanGoalCount] = {kLeftFoot, kRightFoot, kLeftHand, kRightHand};
} // namespace

const char* HumanBoneName(uint32_t bone)
{
    return kBoneNames[bone];
}

const char* HumanMuscleName(uint32_t muscle)
{
    return kMuscleNames[muscle];
}

bool IsRequiredHumanBone(uint32_t bone)
{
    // The range test must come first, since shifting a 32-bit value by 32 or more is undefined.
    return bone < kHumanBoneCount && ((kRequiredBones >> bone) & 1u) != 0;
}

int32_t MuscleOfBoneAxis(uint32_t bone, uint32_t axis)
{
    if (bone >= kHumanBoneCount || axis > 2)
        return -1;
    // Rows are stored Z, Y, X, so the axis is mirrored within its row. Bone 3 with axis 0 reads
    // entry 3 * 3 + 2 = 11, which is muscle 22, the left lower leg's twist; axis 1 reads entry 10,
    // which is -1.
    return kMuscleByBoneAxis[bone * 3 + (2 - axis)];
}

int32_t BoneOfMuscle(uint32_t muscle)
{
    return muscle < kHumanMuscleCount ? kBoneByMuscle[muscle] : -1;
}

float HumanBoneRawMass(uint32_t bone)
{
    return kRawMass[bone];
}

// The reference points into the static table, so it stays valid while the program runs. The float4
// constructor is not constexpr, so the table may be filled during startup; static initializers in
// other source files must not depend on it.
const BoneDefaults& HumanBoneDefaultsOf(uint32_t bone)
{
    return kBoneDefaults[bone];
}

float4 GoalRotationOffset(uint32_t goal)
{
    switch (goal)
    {
    case kLeftFootGoal:
    case kRightFootGoal:
        // Both feet share one offset, a turn of 120 degrees about the direction (1, -1, 1).
        return float4(0.5f, -0.5f, 0.5f, 0.5f);
    case kLeftHandGoal:
        // A half turn about the diagonal between X and Z: it swaps those two axes and reverses Y.
        return float4(kHalfSqrt2, 0, kHalfSqrt2, 0);
    default:
        // A quarter turn about Y. This branch serves the right hand, and a goal number out of
        // range ends up here too.
        return float4(0, kHalfSqrt2, 0, kHalfSqrt2);
    }
}

uint32_t GoalBone(uint32_t goal)
{
    return kGoalBones[goal];
}

void SetFullHumanPoseMask(HumanPoseMask& mask)
{
    mask.word0 = 0xFFFFFFFFu;
    // Only the low 27 bits of the second word are in use, giving 32 + 27 = 59 mask bits; the top
    // five are cleared.
    mask.word1 = 0x07FFFFFFu;
}

bool IsFullHumanPoseMask(const HumanPoseMask& mask)
{
    // The top five bits of word1 are masked off, so a mask with stray bits there still counts as
    // full.
    return mask.word0 == 0xFFFFFFFFu && (mask.word1 & 0x07FFFFFFu) == 0x07FFFFFFu;
}

bool MaskCoversBothLegs(const HumanPoseMask& mask)
{
    // Sixteen bits, both ends included; a single clear one makes the answer false. These are mask
    // positions, not muscle indices: the leg and toe muscles are numbered 18 to 33.
    for (uint32_t bit = 19; bit <= 34; ++bit)
        if (!mask.Test(bit))
            return false;
    return true;
}
} // namespace kinemo
