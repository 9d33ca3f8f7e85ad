/*
 * Translates between muscles, bones and axes of the human body and both hands, and supplies their
 * names and default limits. One numbering covers everything: body entries come first, then the
 * left hand, then the right, so each lookup picks the range, subtracts its first index, asks the
 * body or hand table, and adds the offset back where the answer is an index. Both hands share the
 * same hand tables. The default limits are found by going from muscle to bone and then back over
 * the bone's axes. Only the two name lists are mutable state; they are filled by InitializeNames
 * and emptied by CleanupNames.
 */
#include "Runtime/Animator/HumanTrait.h"

#include "Runtime/AnimationCore/Human/Hand.h"
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"

namespace HumanTrait
{
namespace
{
std::vector<std::string> gMuscleNames;
std::vector<std::string> gBoneNames;

// Indexed by bone, with -1 for the root. Every parent has a lower index than its child, so a walk
// in index order meets parents first. Fingers form chains of three: bone 24 hangs from 17, 25 from
// 24 and 26 from 25; the right hand's chains start from 18 in the same way.
const int kParentBone[kBoneCount] = {-1, 0,  0,  1,  2,  3,  4,  0,  7,  8,  9,  8,  8,  11, 12, 13, 14, 15,
                                     16, 5,  6,  10, 10, 10, 17, 24, 25, 17, 27, 28, 17, 30, 31, 17, 33, 34,
                                     17, 36, 37, 18, 39, 40, 18, 42, 43, 18, 45, 46, 18, 48, 49, 18, 51, 52};

// The trailing space is part of the result, because the finger name is appended directly.
const char* Side(bool left)
{
    return left ? "Left " : "Right ";
}

// Also returns the muscle's bone in the full numbering, which DefaultLimit needs for its axis
// search. When the result is null the bone is -1.
const kinemo::BoneDefaults* DefaultsOfMuscle(int muscle, int& bone)
{
    bone = BoneFromMuscle(muscle);
    if (bone < 0)
        return nullptr;
    if (muscle < kinemo::kHumanMuscleCount)
        return &kinemo::HumanBoneDefaultsOf(static_cast<uint32_t>(bone));
    // Both hands read the same defaults, so the bone is reduced to its index within its hand: bone
    // 41 of the right hand becomes 2, as does bone 26 of the left.
    int fingerBone = bone - (muscle < kRightHandFirstMuscle ? kLeftHandFirstBone : kRightHandFirstBone);
    return &kinemo::GetHandBoneDefaults(static_cast<uint32_t>(fingerBone));
}

float DefaultLimit(int muscle, bool maximum)
{
    int bone = -1;
    const kinemo::BoneDefaults* defaults = DefaultsOfMuscle(muscle, bone);
    if (!defaults)
        return 0.0f;
    const kinemo::float4& limit = maximum ? defaults->maximum : defaults->minimum;
    // The muscle does not carry its axis, so the axes are tried until MuscleFromBone gives this
    // muscle back. A match on axis 1, for instance, selects the y lane of the limit.
    for (int axis = 0; axis < 3; ++axis)
        if (MuscleFromBone(bone, axis) == muscle)
            return axis == 0 ? limit.x : (axis == 1 ? limit.y : limit.z);
    return 0.0f;
}
} // namespace

// Names are appended in numbering order, so a list position is the muscle or bone index. Because
// nothing is cleared first, a second call without CleanupNames would double both lists.
void InitializeNames()
{
    gMuscleNames.reserve(kMuscleCount);
    for (int m = 0; m < kinemo::kHumanMuscleCount; ++m)
        gMuscleNames.emplace_back(kinemo::HumanMuscleName(static_cast<uint32_t>(m)));
    // Left must come before right: the left hand's names start at 52 and the right hand's at 72,
    // as the index constants say.
    for (bool left : {true, false})
        for (int j = 0; j < kinemo::kHandFingerMuscleCount; ++j)
            gMuscleNames.push_back(FingerMuscleName(j, left));
    gBoneNames.reserve(kBoneCount);
    for (int b = 0; b < kinemo::kHumanBoneCount; ++b)
        gBoneNames.emplace_back(kinemo::HumanBoneName(static_cast<uint32_t>(b)));
    for (bool left : {true, false})
        for (int i = 0; i < kinemo::kHandBoneCount; ++i)
            gBoneNames.push_back(FingerBoneName(i, left));
}

// Swapping with an empty temporary releases the storage as well; clear() would keep the capacity.
void CleanupNames()
{
    std::vector<std::string>().swap(gMuscleNames);
    std::vector<std::string>().swap(gBoneNames);
}

std::vector<std::string> GetMuscleNames()
{
    return gMuscleNames;
}

std::vector<std::string> GetBoneNames()
{
    return gBoneNames;
}

int BodyBoneCount()
{
    return kinemo::kHumanBoneCount;
}

int LeftHandBoneCount()
{
    return kinemo::kHandBoneCount;
}

int RightHandBoneCount()
{
    return kinemo::kHandBoneCount;
}

std::string BodyBoneName(int bone)
{
    return bone >= 0 && bone < kinemo::kHumanBoneCount ? kinemo::HumanBoneName(static_cast<uint32_t>(bone)) : "";
}

// Reduces the index to its range before asking for the name: bone 40 is right-hand bone 1, which
// FingerBoneName splits into finger 0, phalanx 1.
std::string BoneName(int bone)
{
    if (bone < 0 || bone >= kBoneCount)
        return "";
    if (bone < kLeftHandFirstBone)
        return BodyBoneName(bone);
    if (bone < kRightHandFirstBone)
        return LeftHandBoneName(bone - kLeftHandFirstBone);
    return RightHandBoneName(bone - kRightHandFirstBone);
}

std::string LeftHandBoneName(int fingerBone)
{
    return FingerBoneName(fingerBone, true);
}

std::string RightHandBoneName(int fingerBone)
{
    return FingerBoneName(fingerBone, false);
}

// A hand has three phalanges per finger, so index 7 is finger 2, phalanx 1. An index outside the
// hand gives just the side prefix, not an empty string.
std::string FingerBoneName(int fingerBone, bool left)
{
    std::string name = Side(left);
    if (fingerBone >= 0 && fingerBone < kinemo::kHandBoneCount)
        name = name + kinemo::HandFingerName(static_cast<uint32_t>(fingerBone / 3)) + " " +
               kinemo::HandPhalanxName(static_cast<uint32_t>(fingerBone % 3));
    return name;
}

// Fingers have four muscles each, so index 7 is finger 1, muscle 3. As with the bones, an index
// outside the hand gives only the side prefix.
std::string FingerMuscleName(int fingerMuscle, bool left)
{
    std::string name = Side(left);
    if (fingerMuscle >= 0 && fingerMuscle < kinemo::kHandFingerMuscleCount)
        name = name + kinemo::HandFingerName(static_cast<uint32_t>(fingerMuscle / 4)) + " " +
               kinemo::HandMuscleName(static_cast<uint32_t>(fingerMuscle % 4));
    return name;
}

// Muscle 75, for example, is right-hand muscle 3; the hand table gives its bone within the hand,
// and adding 39 returns it to the full numbering.
int BoneFromMuscle(int muscle)
{
    if (muscle < 0 || muscle >= kMuscleCount)
        return -1;
    if (muscle < kLeftHandFirstMuscle)
        return kinemo::BoneOfMuscle(static_cast<uint32_t>(muscle));
    if (muscle < kRightHandFirstMuscle)
        return kinemo::HandMuscleBone(static_cast<uint32_t>(muscle - kLeftHandFirstMuscle)) + kLeftHandFirstBone;
    return kinemo::HandMuscleBone(static_cast<uint32_t>(muscle - kRightHandFirstMuscle)) + kRightHandFirstBone;
}

int MuscleFromBone(int bone, int axis)
{
    if (bone < 0 || bone >= kBoneCount || axis < 0 || axis > 2)
        return -1;
    if (bone < kLeftHandFirstBone)
        return kinemo::MuscleOfBoneAxis(static_cast<uint32_t>(bone), static_cast<uint32_t>(axis));
    bool left = bone < kRightHandFirstBone;
    int fingerBone = bone - (left ? kLeftHandFirstBone : kRightHandFirstBone);
    int muscle = kinemo::HandMuscleIndex(static_cast<uint32_t>(fingerBone), static_cast<uint32_t>(axis));
    // The miss is tested before the offset is added. Otherwise -1 would become 51 for the left
    // hand, a valid body muscle, or 71 for the right, a left-hand muscle.
    return muscle < 0 ? -1 : muscle + (left ? kLeftHandFirstMuscle : kRightHandFirstMuscle);
}

// The range test comes before the cast, which would turn a negative index into a huge unsigned
// one.
bool RequiredBone(int bone)
{
    return bone >= 0 && bone < kinemo::kHumanBoneCount && kinemo::IsRequiredHumanBone(static_cast<uint32_t>(bone));
}

int RequiredBoneCount()
{
    int count = 0;
    for (int b = 0; b < kinemo::kHumanBoneCount; ++b)
        count += RequiredBone(b);
    return count;
}

int GetParentBone(int bone)
{
    return bone >= 0 && bone < kBoneCount ? kParentBone[bone] : -1;
}

float GetMuscleDefaultMin(int muscle)
{
    return DefaultLimit(muscle, false);
}

float GetMuscleDefaultMax(int muscle)
{
    return DefaultLimit(muscle, true);
}
} // namespace HumanTrait
