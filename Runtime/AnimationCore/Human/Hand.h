#pragma once
// The finger mapping of one hand: five fingers of three phalanges (finger bone b = 3 * finger + phalanx)
// driven by 20 finger muscles (muscle m = 4 * finger + j; j 0 "1 Stretched", 1 "Spread", 2 "2 Stretched",
// 3 "3 Stretched"). A Hand is a blob record created from a kinemo allocator; the tables are constants.
#include <cstdint>

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Memory/Allocator.h"
#include "Runtime/AnimationCore/Skeleton/Axes.h"

namespace kinemo
{
struct Skeleton;
struct SkeletonPose;
struct HandPose;
struct Hand;

void HandResetBoneIndices(Hand& hand);

constexpr int kHandBoneCount = 15;
constexpr int kHandFingerCount = 5;
constexpr int kHandPhalanxCount = 3;
constexpr int kHandFingerMuscleKinds = 4;

struct Hand
{
    int32_t m_HandBoneIndex[kHandBoneCount]; // skeleton node of each finger bone, -1 when unmapped

    Hand() { HandResetBoneIndices(*this); }
    static const char* GetTypeString() { return "Hand"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobFixedArray(transfer, m_HandBoneIndex, "m_HandBoneIndex");
    }
};

Hand* CreateHand(memory::Allocator& allocator);

const BoneDefaults& GetHandBoneDefaults(uint32_t bone);
const char* HandFingerName(uint32_t finger);
const char* HandPhalanxName(uint32_t phalanx);
const char* HandMuscleName(uint32_t muscle);
// bone 0-14, axis 0 X, 1 Y, 2 Z: the finger muscle, or -1 where the axis has none.
int32_t HandMuscleIndex(uint32_t bone, uint32_t axis);
int32_t HandMuscleBone(uint32_t muscle);

// The axes of every mapped finger bone from a global pose; mirrorPreRotation is the set-up's pre-rotation
// flag (the builder passes true for the left hand).
void HandSetupAxes(const Hand& hand, const SkeletonPose& globalPose, Skeleton& skeleton, bool mirrorPreRotation);
// The local rotations of the mapped finger bones from a hand pose's finger muscles.
void HandApplyMuscles(const Hand& hand, const Skeleton& skeleton, const HandPose& pose, SkeletonPose& localPose);

void InitHandPose(HandPose& pose);
void CopyHandPoseFingers(const HandPose& source, HandPose& destination);
} // namespace kinemo
