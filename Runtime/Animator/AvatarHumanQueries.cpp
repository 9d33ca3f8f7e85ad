// Avatar's human bone and axes queries and setters; they read and write the human skeleton's axes in the
// avatar's blob directly.
#include <cmath>

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Human/Hand.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/HumanTrait.h"

namespace
{
using kinemo::float4;

// This is pi / 180: a limit of 90 degrees is stored as about 1.5708.
const float kMuscleDegreesToRadians = 0.017453292f;

// Gives the human part of the avatar's data, or null when the constant, the human or its skeleton
// is missing or the skeleton has no nodes. A caller that gets a human may follow m_Skeleton
// without another test.
kinemo::Human* MutableHumanOf(kinemo::AvatarConstant* constant)
{
    if (!constant || constant->m_Human.IsNull())
        return nullptr;
    kinemo::Human* human = constant->m_Human.Get();
    return !human->m_Skeleton.IsNull() && human->m_Skeleton->m_Count > 0 ? human : nullptr;
}

float& Component(float4& v, int k)
{
    return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}

float ComponentOf(const float4& v, int k)
{
    return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}

// Turns a normalised muscle value into an angle, with a separate scale for each side of zero. With
// limits -0.5 and 1.0, u = -1 gives -0.5 and u = 0.5 gives 0.5. A side whose limit is zero gives
// 0, and a side whose limit has the opposite sign passes u through unscaled.
float UnprojectLimit(float u, float minimum, float maximum)
{
    if (u < 0)
        return minimum < 0 ? u * -minimum : (minimum > 0 ? u : 0.0f);
    return maximum > 0 ? u * maximum : (maximum < 0 ? u : 0.0f);
}

// tan(h) by the core's rational approximation of the half-angle tangent.
float ZYRollTangent(float angle)
{
    // Negative zero also ends here and comes back as plain 0, so no sign of zero reaches the
    // products in GetZYRoll.
    if (angle == 0.0f)
        return 0.0f;
    // A float between 1 and 2 has steps of about 1.2e-7, so adding the quarter turn drops the
    // finer bits of the half angle; an angle of 1e-8 ends as 0. The volatile keeps the compiler
    // from cancelling the addition against the subtraction below.
    volatile float shifted = std::fabs(angle) * 0.5f + 1.5707964f; // rounds the half angle as stored data does
    float h = std::copysign(shifted - 1.5707964f, angle);
    // Holds the half angle to about a quarter turn either way, where the tangent grows without
    // bound; larger angles give the same result as the bound.
    h = std::fmin(std::fmax(h, -1.5707954f), 1.5707973f);
    float h2 = h * h;
    // For an angle of 1, h is 0.5 and h2 is 0.25, so the denominator is about 0.89333, the
    // numerator about 0.48803 and the result about 0.5463, which is tan(0.5).
    float denominator = 1.0f + h2 * (-0.42911619f + 0.0097099366f * h2);
    return h * (1.0f - 0.09578230f * h2) * _mm_cvtss_f32(kinemo::simd::rcp(_mm_set1_ps(denominator)));
}

float4 Normalised(const float4& q)
{
    return kinemo::quatNormalize(q);
}

// A one-node skeleton over the bone's axes, so the core's degree-of-freedom conversions can run on it.
struct SingleNode
{
    kinemo::Node node;
    kinemo::Axes axes;
    kinemo::xform x;
    kinemo::Skeleton skeleton;
    kinemo::SkeletonPose pose;

    // The axes are copied, so a conversion that runs on this skeleton leaves the avatar's own axes
    // alone. The single node is a root (parent -1) and uses axes entry 0, while the pose refers to
    // x, which holds the input rotation and later receives the result.
    SingleNode(const kinemo::Axes& boneAxes, const float4& rotation) : axes(boneAxes)
    {
        node.m_ParentId = -1;
        node.m_AxesId = 0;
        x.q = rotation;
        skeleton.m_Count = 1;
        skeleton.m_Node.Set(&node);
        skeleton.m_AxesCount = 1;
        skeleton.m_AxesArray.Set(&axes);
        pose.m_Count = 1;
        pose.m_X.Set(&x);
    }
    // The skeleton and pose refer to members of this same object, so a copy would still refer to
    // the members of its source.
    SingleNode(const SingleNode&) = delete;
    SingleNode& operator=(const SingleNode&) = delete;
};
} // namespace

// Bone ids run through the body, then the left hand, then the right hand, and each range has its
// own index table. An id outside the ranges or a missing hand gives -1, and callers take any
// negative index as no bone.
int32_t Avatar::HumanIdToSkeletonIndex(int bone) const
{
    const kinemo::Human* human = MutableHumanOf(m_Avatar);
    if (!human || bone < 0 || bone >= HumanTrait::kBoneCount)
        return -1;
    if (bone < HumanTrait::kLeftHandFirstBone)
        return human->m_HumanBoneIndex[bone];
    bool left = bone < HumanTrait::kRightHandFirstBone;
    const kinemo::Hand* hand = left ? human->m_LeftHand.Get() : human->m_RightHand.Get();
    if (!hand)
        return -1;
    // Hand tables count from their own first bone, so the id is rebased: kRightHandFirstBone reads
    // entry 0 of the right hand.
    return hand->m_HandBoneIndex[bone - (left ? HumanTrait::kLeftHandFirstBone : HumanTrait::kRightHandFirstBone)];
}

// Returns a pointer into the avatar's data, not a copy, which is what lets SetMuscleMinMax write
// through it. Null means that the bone has no node, that the index lies past the skeleton or that
// the node has no axes.
const kinemo::Axes* Avatar::BoneAxes(int bone) const
{
    int32_t node = HumanIdToSkeletonIndex(bone);
    if (node < 0)
        return nullptr;
    // A node index of 0 or more proves that MutableHumanOf found a human with a skeleton, so this
    // chain needs no null tests.
    const kinemo::Skeleton& skeleton = *m_Avatar->m_Human->m_Skeleton;
    if (static_cast<uint32_t>(node) >= skeleton.m_Count)
        return nullptr;
    int32_t axesId = skeleton.m_Node[node].m_AxesId;
    return axesId < 0 ? nullptr : &skeleton.m_AxesArray[axesId];
}

float Avatar::GetAxisLength(int bone) const
{
    const kinemo::Axes* axes = BoneAxes(bone);
    return axes ? axes->m_Length : 0.0f;
}

float4 Avatar::GetPreRotation(int bone) const
{
    const kinemo::Axes* axes = BoneAxes(bone);
    return axes ? Normalised(axes->m_PreQ) : float4(0, 0, 0, 1);
}

float4 Avatar::GetPostRotation(int bone) const
{
    const kinemo::Axes* axes = BoneAxes(bone);
    return axes ? Normalised(axes->m_PostQ) : float4(0, 0, 0, 1);
}

float4 Avatar::GetLimitSign(int bone) const
{
    const kinemo::Axes* axes = BoneAxes(bone);
    return axes ? float4(axes->m_Sgn.x, axes->m_Sgn.y, axes->m_Sgn.z, 0) : float4(1, 1, 1, 0);
}

float4 Avatar::GetZYRoll(int bone, const float4& uvw) const
{
    const kinemo::Axes* axes = BoneAxes(bone);
    if (!axes)
        return float4(0, 0, 0, 1);
    float v[3];
    for (int k = 0; k < 3; ++k)
    {
        float angle = UnprojectLimit(ComponentOf(uvw, k), ComponentOf(axes->m_Limit.m_Min, k),
                                     ComponentOf(axes->m_Limit.m_Max, k));
        // The sign bit is read rather than compared with zero, so a stored -0 also flips the axis.
        v[k] = ZYRollTangent(angle) * (std::signbit(ComponentOf(axes->m_Sgn, k)) ? -1.0f : 1.0f);
    }
    // This is the swing (0, y, z, 1) multiplied by the roll (x, 0, 0, 1), written out for the
    // three half-angle tangents. Tangents (1, 0, 1) give (1, 1, 1, 1), which normalises to (0.5,
    // 0.5, 0.5, 0.5).
    float4 r = Normalised(float4(v[0], v[1] + v[0] * v[2], v[2] - v[0] * v[1], 1.0f));
    return Normalised(r);
}

// Removes the roll from a bone's rotation and appends the post rotation. The work happens in the
// parent's frame, and the conjugate undoes parentQ only if parentQ has unit length.
float4 Avatar::GetZYPostQ(int bone, const float4& parentQ, const float4& q) const
{
    const kinemo::Axes* axes = BoneAxes(bone);
    if (!axes)
        return float4(0, 0, 0, 1);
    float4 local = Normalised(kinemo::quatMul(kinemo::quatConj(parentQ), q));
    SingleNode single(*axes, local);
    float4 uvw;
    kinemo::SkeletonGetDoF(uvw, single.skeleton, single.pose, 0);
    // x is the roll. With it cleared, SkeletonSetDoF rebuilds the rotation in single.x.q from y
    // and z alone.
    uvw.x = 0;
    uvw.w = 0;
    kinemo::SkeletonSetDoF(single.skeleton, single.pose, uvw, 0);
    float4 withPost = kinemo::quatMul(single.x.q, axes->m_PostQ);
    return Normalised(Normalised(kinemo::quatMul(parentQ, withPost)));
}

bool Avatar::HasCollider(int bone) const
{
    const kinemo::Human* human = MutableHumanOf(m_Avatar);
    return human && bone >= 0 && bone < kinemo::kHumanBoneCount && human->m_ColliderIndex[bone] != -1;
}

void Avatar::SetMuscleMinMax(int muscle, float minDegrees, float maxDegrees)
{
    int bone = HumanTrait::BoneFromMuscle(muscle);
    // BoneAxes returns null for a negative bone, so it can run before the bone is tested. The cast
    // gives write access to the shared axes, so the new limits apply to whatever reads this
    // avatar's data.
    kinemo::Axes* axes = const_cast<kinemo::Axes*>(BoneAxes(bone));
    if (bone < 0 || !axes)
        return;
    // A bone has up to three muscles, one per axis; the loop finds the axis of this muscle and
    // leaves the limits of the other two unchanged.
    for (int k = 0; k < 3; ++k)
        if (HumanTrait::MuscleFromBone(bone, k) == muscle)
        {
            Component(axes->m_Limit.m_Min, k) = minDegrees * kMuscleDegreesToRadians;
            Component(axes->m_Limit.m_Max, k) = maxDegrees * kMuscleDegreesToRadians;
            return;
        }
}

void Avatar::SetParameter(int index, float value)
{
    kinemo::Human* human = m_Avatar && !m_Avatar->m_Human.IsNull() ? m_Avatar->m_Human.Get() : nullptr;
    if (!human)
        return;
    // The position in this array is the meaning of index, from 0 for the arm twist to 6 for the
    // feet spacing, so reordering it changes what callers set. An index outside it is ignored, and
    // the value is stored without clamping.
    float* fields[] = {&human->m_ArmTwist,   &human->m_ForeArmTwist, &human->m_UpperLegTwist, &human->m_LegTwist,
                       &human->m_ArmStretch, &human->m_LegStretch,   &human->m_FeetSpacing};
    if (index >= 0 && index < static_cast<int>(sizeof(fields) / sizeof(fields[0])))
        *fields[index] = value;
}
