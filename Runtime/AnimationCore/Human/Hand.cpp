/*
 * Turns the finger muscles of a hand pose into local finger rotations. Constant tables tie each
 * finger bone to its muscles and rest axes, and m_HandBoneIndex ties it to a skeleton node. Fill
 * that array first, then run HandSetupAxes once on a global pose, then HandApplyMuscles for each
 * pose. Both loops pass over unmapped bones, so a hand with missing phalanges still works.
 */
#include "Runtime/AnimationCore/Human/Hand.h"

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"

namespace kinemo
{
namespace
{
const char* const kFingerNames[kHandFingerCount] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kPhalanxNames[kHandPhalanxCount] = {"Proximal", "Intermediate", "Distal"};
const char* const kFingerMuscleNames[kHandFingerMuscleKinds] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};

// Per phalanx, the finger muscle kind of axes Z, Y, X.
const int32_t kMuscleByPhalanxAxis[kHandPhalanxCount * 3] = {0, 1, -1, 2, -1, -1, 3, -1, -1};
// The inverse of HandMuscleIndex: each finger's four entries are 3f, 3f, 3f + 1, 3f + 2, because
// both of the first two muscles move the proximal bone. Muscle 7 gives bone 5.
const int32_t kFingerBoneByMuscle[kHandFingerCount * kHandFingerMuscleKinds] = {0, 0, 1, 2, 3,  3,  4,  5,  6,  6,
                                                                                7, 8, 9, 9, 10, 11, 12, 12, 13, 14};

BoneDefaults Row(float4 pre, float4 axis, float y0, float z0, float y1, float z1, float4 signs)
{
    return BoneDefaults{pre, axis, float4(0, y0, z0, 0), float4(0, y1, z1, 0), signs, 1, 0};
}

const float4 kYAxis(0, 1, 0, 0);
const float4 kZAxis(0, 0, 1, 0);
#define KINEMO_OTHER_PHALANX Row({0, 0, 0.33f, 1}, kZAxis, 0, -45, 0, 45, {-1, 1, -1, -1})

// A row's position is its bone number, 3 * finger + phalanx, so rows can't be reordered. The thumb
// has three rows of its own; the other fingers share one row for their outer two phalanges, whose
// Y range is zero because they have no spread.
const BoneDefaults kHandBoneDefaults[kHandBoneCount] = {
    Row({0, 0.125f, 0.125f, 1}, kYAxis, -25, -20, 25, 20, {-1, -1, 1, -1}),
    Row({0, -0.2f, 0, 1}, kYAxis, 0, -40, 0, 35, {-1, 1, 1, -1}),
    Row({0, -0.2f, 0, 1}, kYAxis, 0, -40, 0, 35, {-1, 1, 1, -1}),
    Row({0, 0.08f, 0.3f, 1}, kZAxis, -20, -50, 20, 50, {-1, -1, -1, -1}),
    KINEMO_OTHER_PHALANX,
    KINEMO_OTHER_PHALANX,
    Row({0, 0.04f, 0.3f, 1}, kZAxis, -7.5f, -50, 7.5f, 50, {-1, -1, -1, -1}),
    KINEMO_OTHER_PHALANX,
    KINEMO_OTHER_PHALANX,
    Row({0, -0.04f, 0.3f, 1}, kZAxis, -7.5f, -50, 7.5f, 50, {-1, 1, -1, -1}),
    KINEMO_OTHER_PHALANX,
    KINEMO_OTHER_PHALANX,
    Row({0, -0.08f, 0.3f, 1}, kZAxis, -20, -50, 20, 50, {-1, 1, -1, -1}),
    KINEMO_OTHER_PHALANX,
    KINEMO_OTHER_PHALANX};
#undef KINEMO_OTHER_PHALANX
} // namespace

Hand* CreateHand(memory::Allocator& allocator)
{
    Hand* hand = AllocateBlob<Hand>(allocator);
    if (hand)
        HandResetBoneIndices(*hand);
    return hand;
}

void HandResetBoneIndices(Hand& hand)
{
    for (int32_t& index : hand.m_HandBoneIndex)
        index = -1;
}

const BoneDefaults& GetHandBoneDefaults(uint32_t bone)
{
    return kHandBoneDefaults[bone];
}

const char* HandFingerName(uint32_t finger)
{
    return kFingerNames[finger];
}

const char* HandPhalanxName(uint32_t phalanx)
{
    return kPhalanxNames[phalanx];
}

const char* HandMuscleName(uint32_t muscle)
{
    // Takes the kind within a finger, 0 to 3, not the full muscle number: for muscle 7 pass 7 % 4
    // = 3.
    return kFingerMuscleNames[muscle];
}

int32_t HandMuscleIndex(uint32_t bone, uint32_t axis)
{
    if (bone >= kHandBoneCount || axis > 2)
        return -1;
    // The table stores Z first, hence 2 - axis. Bone 5 about Z reads entry 2 * 3 + 0, kind 3, and
    // finger 1 adds 4, giving muscle 7.
    int32_t kind = kMuscleByPhalanxAxis[(bone % 3) * 3 + (2 - axis)];
    return kind < 0 ? -1 : kind + 4 * static_cast<int32_t>(bone / 3);
}

int32_t HandMuscleBone(uint32_t muscle)
{
    return muscle < kHandFingerCount * kHandFingerMuscleKinds ? kFingerBoneByMuscle[muscle] : -1;
}

void HandSetupAxes(const Hand& hand, const SkeletonPose& globalPose, Skeleton& skeleton, bool mirrorPreRotation)
{
    for (int f = 0; f < kHandFingerCount; ++f)
        for (int p = 0; p < kHandPhalanxCount; ++p)
        {
            int32_t node = hand.m_HandBoneIndex[3 * f + p];
            if (node < 0)
                continue;
            // These values stay when neither neighbour is usable, such as a proximal bone whose
            // intermediate one is unmapped.
            int32_t child = -1;
            float factor = 1.0f;
            if (p <= 1 && hand.m_HandBoneIndex[3 * f + p + 1] >= 0)
                child = hand.m_HandBoneIndex[3 * f + p + 1];
            else if (p >= 1 && hand.m_HandBoneIndex[3 * f + p - 1] >= 0)
            {
                // No next phalanx: point away from the previous one, three quarters as long.
                child = hand.m_HandBoneIndex[3 * f + p - 1];
                factor = -0.75f;
            }
            SkeletonSetupAxes(skeleton, globalPose, GetHandBoneDefaults(3 * f + p), node, child, mirrorPreRotation,
                              factor);
        }
}

void HandApplyMuscles(const Hand& hand, const Skeleton& skeleton, const HandPose& pose, SkeletonPose& localPose)
{
    // Skips 1, the spread muscle, which is read separately for the proximal bone. The index
    // finger's intermediate bone bends with entry 4 + 2 = 6.
    static const int kBendMuscle[kHandPhalanxCount] = {0, 2, 3};
    for (int f = 0; f < kHandFingerCount; ++f)
        for (int p = 0; p < kHandPhalanxCount; ++p)
        {
            int32_t node = hand.m_HandBoneIndex[3 * f + p];
            if (node < 0)
                continue;
            float z = pose.m_DoFArray[4 * f + kBendMuscle[p]];
            float y = p == 0 ? pose.m_DoFArray[4 * f + 1] : 0.0f;
            SkeletonSetDoF(skeleton, localPose, float4(0, y, z, 0), node);
        }
}

void InitHandPose(HandPose& pose)
{
    pose = HandPose();
}

void CopyHandPoseFingers(const HandPose& source, HandPose& destination)
{
    // Only the finger muscles are copied; the destination's other fields keep their values.
    for (int i = 0; i < kHandFingerMuscleCount; ++i)
        destination.m_DoFArray[i] = source.m_DoFArray[i];
}
} // namespace kinemo
