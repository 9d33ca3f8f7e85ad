/*
 * Builds a Human and derives its reference data from one global pose. Masses of unmapped bones are
 * folded into mapped neighbours, then the centre of mass and body frame become the root, each
 * mapped bone gets its axes in the shared skeleton, and colliders are sized from those axes. Each
 * stage reads what the one before wrote, so the bone indices must be filled before the masses are
 * folded, and the axes must exist before the colliders are built. The centre and frame functions
 * can also be called on later poses, where the frame is measured against the stored root.
 */
#include "Runtime/AnimationCore/Human/Human.h"

#include <cmath>

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"

namespace kinemo
{
namespace
{
float4 Add(const float4& a, const float4& b)
{
    return float4(_mm_add_ps(a.v(), b.v()));
}

float4 Sub(const float4& a, const float4& b)
{
    return float4(_mm_sub_ps(a.v(), b.v()));
}

float4 Scale(const float4& a, float f)
{
    return float4(_mm_mul_ps(a.v(), simd::splat(f)));
}

float Length3(const float4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The w lane is scaled with the others but takes no part in the length, so it is cleared
// afterwards.
float4 Normalize3(const float4& v)
{
    float4 r(_mm_mul_ps(v.v(), simd::rsqrt(simd::dot3(v.v(), v.v()))));
    r.w = 0;
    return r;
}

bool Mapped(const Human& human, int bone)
{
    return human.m_HumanBoneIndex[bone] >= 0;
}

// Indexes without a check: an unmapped bone's -1 would read before the array, so callers must know
// that the bone is mapped.
float4 P(const Human& human, const SkeletonPose& pose, int bone)
{
    return pose.m_X[human.m_HumanBoneIndex[bone]].t;
}

// A rotation from the orthonormal columns x, y, z.
float4 QuatFromColumns(const float4& x, const float4& y, const float4& z)
{
    float m00 = x.x, m11 = y.y, m22 = z.z;
    float trace = m00 + m11 + m22;
    float4 q;
    // Each branch computes one quaternion component from a square root and divides by it, so the
    // branch is chosen to keep that component well above zero. The identity has trace 3, s = 4 and
    // w = 1.
    if (trace > 0)
    {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = float4((y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s);
    }
    else if (m00 > m11 && m00 > m22)
    {
        // Reached by turns near 180 degrees, where w is close to zero. A half turn about X has the
        // diagonal 1, -1, -1, so s = 4 and x = 1.
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = float4(0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s);
    }
    else if (m11 > m22)
    {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = float4((y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s);
    }
    else
    {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = float4((z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s);
    }
    return quatNormalize(q);
}

// Returns the node of the first mapped bone in list order, and through which its place in the
// list. Unmapped entries are counted too, so the place can index a parallel table such as
// kHeadFactors; both results are -1 when nothing is mapped.
int32_t FirstMapped(const Human& human, std::initializer_list<int> bones, int* which)
{
    int k = 0;
    for (int bone : bones)
    {
        if (Mapped(human, bone))
        {
            *which = k;
            return human.m_HumanBoneIndex[bone];
        }
        ++k;
    }
    *which = -1;
    return -1;
}

// Moves the mass instead of dropping it, so the total over all bones is unchanged. Clearing the
// source makes a second call add nothing.
void Fold(Human& human, int from, int to)
{
    if (Mapped(human, from))
        return;
    human.m_HumanBoneMass[to] += human.m_HumanBoneMass[from];
    human.m_HumanBoneMass[from] = 0;
}
} // namespace

Human::Human()
{
    for (int b = 0; b < kHumanBoneCount; ++b)
    {
        m_HumanBoneIndex[b] = -1;
        m_ColliderIndex[b] = -1;
        m_HumanBoneMass[b] = HumanBoneRawMass(b) / kHumanMassTotal;
    }
}

Human* BuildHuman(Skeleton* skeleton, SkeletonPose* skeletonPose, uint32_t handleCount, uint32_t colliderCount,
                  memory::Allocator& allocator)
{
    // Only failure to allocate the human itself returns null. If an array can't be allocated its
    // count becomes 0, and the loops bounded by that count then do nothing.
    Human* human = AllocateBlob<Human>(allocator);
    if (!human)
        return nullptr;
    human->m_Skeleton.Set(skeleton);
    human->m_SkeletonPose.Set(skeletonPose);
    human->m_Handles.Set(AllocateBlobArray<Handle>(allocator, handleCount));
    human->m_HandlesCount = human->m_Handles.IsNull() ? 0 : handleCount;
    human->m_ColliderArray.Set(AllocateBlobArray<Collider>(allocator, colliderCount));
    human->m_ColliderCount = human->m_ColliderArray.IsNull() ? 0 : colliderCount;
    return human;
}

void DestroyHuman(Human* human, memory::Allocator& allocator)
{
    if (!human)
        return;
    // The array pointers live inside the human, so the arrays are freed before it is destroyed.
    // The skeleton, reference pose and hands are not freed here and stay with their owner.
    allocator.Deallocate(human->m_Handles.Get());
    allocator.Deallocate(human->m_ColliderArray.Get());
    human->~Human();
    allocator.Deallocate(human);
}

void FoldMissingBoneMasses(Human& human)
{
    // The chest must be folded after the neck and shoulders. With no neck and no chest, the neck's
    // mass goes to the chest and then on to the spine; in the other order it would stay on the
    // unmapped chest, which HumanCenterOfMass skips.
    Fold(human, kNeck, kChest);
    Fold(human, kLeftShoulder, kChest);
    Fold(human, kRightShoulder, kChest);
    Fold(human, kChest, kSpine);
    Fold(human, kLeftToes, kLeftFoot);
    Fold(human, kRightToes, kRightFoot);
}

// Estimates where a bone's mass sits, mostly between its own joint and the next ones. Neighbours
// are read without a check except around the chest, so the hips need both upper legs and the
// spine, a limb bone needs the next one down, and the neck needs the head.
float4 HumanBoneMassPoint(const Human& human, const SkeletonPose& pose, uint32_t bone)
{
    auto mid = [&](int a, int b) { return Scale(Add(P(human, pose, a), P(human, pose, b)), 0.5f); };
    switch (bone)
    {
    case kHips:
        return Scale(Add(Add(P(human, pose, kLeftUpperLeg), P(human, pose, kRightUpperLeg)), P(human, pose, kSpine)),
                     1.0f / 3.0f);
    case kLeftUpperLeg:
    case kRightUpperLeg:
    case kLeftLowerLeg:
    case kRightLowerLeg:
        // Left and right bones alternate in the numbering, so bone + 2 is the next bone down on
        // the same side.
        return mid(bone, bone + 2);
    case kSpine:
        if (Mapped(human, kChest))
            return mid(kSpine, kChest);
        // Without a chest the spine stands for the whole torso, so its point lies close to the
        // line between the upper arms: 0.1 of the spine plus 0.45 of each arm.
        return Add(Scale(P(human, pose, kSpine), 0.1f),
                   Scale(Add(P(human, pose, kLeftUpperArm), P(human, pose, kRightUpperArm)), 0.45f));
    case kChest:
        if (Mapped(human, kNeck) && Mapped(human, kLeftShoulder) && Mapped(human, kRightShoulder))
            return Scale(Add(Add(P(human, pose, kChest), P(human, pose, kNeck)),
                             Add(P(human, pose, kLeftShoulder), P(human, pose, kRightShoulder))),
                         0.25f);
        return Scale(Add(Add(P(human, pose, kLeftUpperArm), P(human, pose, kChest)), P(human, pose, kRightUpperArm)),
                     1.0f / 3.0f);
    case kNeck:
        return mid(kNeck, kHead);
    case kLeftShoulder:
    case kRightShoulder:
    case kLeftUpperArm:
    case kRightUpperArm:
    case kLeftLowerArm:
    case kRightLowerArm:
        return mid(bone, bone + 2);
    default:
        return P(human, pose, bone);
    }
}

float4 HumanCenterOfMass(const Human& human, const SkeletonPose& globalPose)
{
    float4 sum(0, 0, 0, 0);
    float mass = 0;
    for (int b = 0; b < kHumanBoneCount; ++b)
        if (Mapped(human, b))
        {
            sum = Add(sum, Scale(HumanBoneMassPoint(human, globalPose, b), human.m_HumanBoneMass[b]));
            mass += human.m_HumanBoneMass[b];
        }
    // Dividing by the mass actually summed keeps this a true average even if the mapped bones
    // don't add up to 1. At least one mapped bone must have mass.
    float4 c(_mm_mul_ps(sum.v(), simd::rcp(simd::splat(mass))));
    c.w = 0;
    return c;
}

float4 HumanBodyFrame(const Human& human, const SkeletonPose& globalPose)
{
    float4 lua = P(human, globalPose, kLeftUpperArm), rua = P(human, globalPose, kRightUpperArm);
    float4 lul = P(human, globalPose, kLeftUpperLeg), rul = P(human, globalPose, kRightUpperLeg);
    // Up runs from the midpoint of the upper legs to the midpoint of the upper arms. Right adds
    // the left-to-right lines of hips and shoulders, so a twisted torso gives a direction between
    // the two.
    float4 up = Sub(Scale(Add(lua, rua), 0.5f), Scale(Add(lul, rul), 0.5f));
    float4 right = Add(Sub(rul, lul), Sub(rua, lua));
    float4 y = Normalize3(up);
    float4 z = Normalize3(float4(simd::cross(right.v(), y.v())));
    // The right vector need not be perpendicular to up, so X is rebuilt from Y and Z to make the
    // three columns orthogonal.
    float4 x(simd::cross(y.v(), z.v()));
    float4 q = QuatFromColumns(x, y, z);
    // Expressed relative to the reference root, so after InitHumanFromPose the reference pose
    // itself gives the identity.
    return quatNormalize(quatMul(q, quatConj(human.m_RootX.q)));
}

void InitHumanFromPose(Human& human, const SkeletonPose& globalPose)
{
    // HumanBodyFrame multiplies by the conjugate of this rotation, so it is reset first. Otherwise
    // a second call would store a frame relative to the old one.
    human.m_RootX = xform();
    float4 centre = HumanCenterOfMass(human, globalPose);
    float4 frame = HumanBodyFrame(human, globalPose);
    human.m_RootX.t = centre;
    human.m_RootX.q = frame;
    // Taken as a height above y = 0, so the reference pose has to stand on that plane.
    human.m_Scale = centre.y;

    Skeleton& skeleton = *human.m_Skeleton;
    if (!human.m_SkeletonPose.IsNull())
        SkeletonPoseComputeLocal(skeleton, globalPose, *human.m_SkeletonPose);

    for (int bone = 0; bone < kHumanBoneCount; ++bone)
    {
        int32_t node = human.m_HumanBoneIndex[bone];
        if (node < 0)
            continue;
        // Child is the node the bone's axis is aimed with, and -1 means there is none. A negative
        // factor points away from that node, and its size scales the length.
        int32_t child = -1;
        float factor = 1.0f;
        int which = -1;
        switch (bone)
        {
        case kHips:
            child = human.m_HumanBoneIndex[kSpine];
            break;
        case kLeftUpperLeg:
        case kRightUpperLeg:
        case kLeftLowerLeg:
        case kRightLowerLeg:
        case kLeftShoulder:
        case kRightShoulder:
        case kLeftUpperArm:
        case kRightUpperArm:
        case kLeftLowerArm:
        case kRightLowerArm:
            child = human.m_HumanBoneIndex[bone + 2];
            break;
        case kLeftFoot:
        case kRightFoot:
            // The foot has no child to aim at; its height above y = 0 goes in through the factor,
            // and HumanFootHeight reads the resulting length.
            factor = -globalPose.m_X[node].t.y;
            break;
        case kSpine:
            child = FirstMapped(human, {kChest, kNeck, kHead}, &which);
            break;
        case kChest:
            child = FirstMapped(human, {kNeck, kHead}, &which);
            break;
        case kNeck:
            child = human.m_HumanBoneIndex[kHead];
            break;
        case kHead:
        {
            // The head has no bone beyond it, so it points away from the nearest mapped bone
            // below. The further down that bone is, the longer the span and the smaller the share:
            // with no neck, the chest is used at half length.
            static const float kHeadFactors[3] = {-1.0f, -0.5f, -0.25f};
            child = FirstMapped(human, {kNeck, kChest, kSpine}, &which);
            factor = which >= 0 ? kHeadFactors[which] : 1.0f;
            break;
        }
        case kLeftHand:
        case kRightHand:
            // Bone - 2 is the lower arm on the same side, so the hand continues the forearm at
            // half its length.
            child = human.m_HumanBoneIndex[bone - 2];
            factor = -0.5f;
            break;
        case kLeftToes:
        case kRightToes:
            child = human.m_HumanBoneIndex[bone - 14];
            factor = 0.5f;
            break;
        default: // eyes, jaw
            factor = 0.1f;
            break;
        }
        SkeletonSetupAxes(skeleton, globalPose, HumanBoneDefaultsOf(bone), node, child, true, factor);
    }
}

Axes HumanBoneAxesOf(const Human& human, uint32_t bone)
{
    // The range test comes first because it guards the index read after it. An unmapped bone, a
    // missing skeleton or a node without axes all give default axes instead of an error.
    if (bone >= kHumanBoneCount || human.m_HumanBoneIndex[bone] < 0 || human.m_Skeleton.IsNull())
        return Axes();
    const Skeleton& skeleton = *human.m_Skeleton;
    int32_t axesId = skeleton.m_Node[human.m_HumanBoneIndex[bone]].m_AxesId;
    return axesId < 0 ? Axes() : skeleton.m_AxesArray[axesId];
}

float HumanFootHeight(const Human& human, bool left)
{
    return HumanBoneAxesOf(human, left ? kLeftFoot : kRightFoot).m_Length;
}

namespace
{
// One line of collider settings, in the order the rows below are written: {4, {2, 1, 2}, true, 0,
// 130, 0, 10} is type 4, motions 2, 1, 2, X from 0 to 130 degrees, Y up to 0 and Z up to 10. With
// limits false the collider keeps its default limits.
struct ColliderRow
{
    uint32_t type;
    uint32_t motion[3];
    bool limits;
    float minX, maxX, maxY, maxZ;
};

void SetLimits(Collider& c, const ColliderRow& row)
{
    c.m_Type = row.type;
    c.m_XMotionType = row.motion[0];
    c.m_YMotionType = row.motion[1];
    c.m_ZMotionType = row.motion[2];
    if (row.limits)
    {
        c.m_MinLimitX = row.minX;
        c.m_MaxLimitX = row.maxX;
        c.m_MaxLimitY = row.maxY;
        c.m_MaxLimitZ = row.maxZ;
    }
}
} // namespace

void BuildHumanColliders(Human& human, const SkeletonPose& globalPose)
{
    // Body widths measured between the upper arms and between the upper legs. They size the parts
    // whose own length says little about their thickness, such as torso, head and feet.
    float shoulders = Length3(Sub(P(human, globalPose, kLeftUpperArm), P(human, globalPose, kRightUpperArm)));
    float hips = Length3(Sub(P(human, globalPose, kLeftUpperLeg), P(human, globalPose, kRightUpperLeg)));
    uint32_t next = 0;
    for (int bone = 0; bone < kHumanBoneCount; ++bone)
    {
        // Once the array is full, the remaining bones get no collider and their index is left as
        // it was, -1 from the constructor.
        if (!Mapped(human, bone) || next >= human.m_ColliderCount)
            continue;
        human.m_ColliderIndex[bone] = static_cast<int32_t>(next);
        Collider& c = human.m_ColliderArray[next++];
        float L = HumanBoneAxesOf(human, bone).m_Length;
        // By default the shape spans the bone along X: a length of 0.4 gives size 0.4 centred at
        // 0.2, from the joint to the bone's end.
        c.m_X.s.x = L;
        c.m_X.t.x = L / 2;
        auto place = [&](float cy, float sy, float sz)
        {
            c.m_X.t.y = cy;
            c.m_X.s.y = sy;
            c.m_X.s.z = sz;
        };
        switch (bone)
        {
        case kHips:
            SetLimits(c, {1, {0, 0, 0}, false, 0, 0, 0, 0});
            c.m_X.t.x = 0;
            place(0, hips, 1.5f * hips);
            break;
        case kLeftUpperLeg:
        case kRightUpperLeg:
            SetLimits(c, {4, {2, 2, 2}, true, -70, 10, 45, 60});
            place(0, 0.175f * L, 0.175f * L);
            break;
        case kLeftLowerLeg:
        case kRightLowerLeg:
            SetLimits(c, {4, {2, 1, 2}, true, 0, 130, 0, 10});
            place(0, 0.175f * L, 0.175f * L);
            break;
        case kLeftFoot:
        case kRightFoot:
            SetLimits(c, {1, {2, 2, 2}, true, -45, 20, 30, 50});
            // The shape is moved by a quarter of its Y size. With shoulders 0.4 apart the size is
            // 0.34 and the centre -0.085, so it reaches from -0.255 to 0.085.
            place(-0.25f * 0.85f * shoulders, 0.85f * shoulders, 0.4f * shoulders);
            break;
        case kSpine:
            SetLimits(c, {2, {2, 2, 2}, true, -7, 7, 7, 7});
            place(0, 0.8f * hips, 1.2f * hips);
            break;
        case kChest:
            SetLimits(c, {1, {2, 2, 2}, true, -11, 11, 11, 11});
            place(0, 0.6f * shoulders, shoulders);
            break;
        case kNeck:
            SetLimits(c, {2, {2, 2, 2}, true, -10, 10, 20, 5});
            place(0.1f * L, 0.33f * L, 0.33f * L);
            break;
        case kHead:
            SetLimits(c, {2, {2, 2, 2}, true, -5, 8, 20, 10});
            place(0.2f * 0.6f * shoulders, 0.45f * shoulders, 0.4f * shoulders);
            // Replaces the length set above, so the head's size follows the shoulder width on all
            // three axes; the centre on X is still half the bone length.
            c.m_X.s.x = 0.6f * shoulders;
            break;
        case kLeftShoulder:
        case kRightShoulder:
            SetLimits(c, {0, {0, 0, 0}, false, 0, 0, 0, 0});
            place(0, 0.2f * shoulders, 0.1f * shoulders);
            break;
        case kLeftUpperArm:
        case kRightUpperArm:
            SetLimits(c, {4, {2, 2, 2}, true, -100, 100, 20, 45});
            place(0, 0.25f * L, 0.25f * L);
            break;
        // The lower arms are split by side because their X ranges mirror each other: -130 to 0 on
        // the left, 0 to 130 on the right.
        case kLeftLowerArm:
            SetLimits(c, {4, {2, 1, 2}, true, -130, 0, 5, 20});
            place(0, 0.25f * L, 0.25f * L);
            break;
        case kRightLowerArm:
            SetLimits(c, {4, {2, 1, 2}, true, 0, 130, 5, 20});
            place(0, 0.25f * L, 0.25f * L);
            break;
        case kLeftHand:
        case kRightHand:
            SetLimits(c, {1, {2, 2, 2}, true, -30, 30, 40, 25});
            place(0, 0.2f * L, 0.5f * L);
            break;
        case kLeftToes:
        case kRightToes:
            SetLimits(c, {0, {0, 0, 0}, false, 0, 0, 0, 0});
            place(-0.1f * shoulders, 0.2f * shoulders, 0.4f * shoulders);
            break;
        default: // eyes, jaw: only the length
            SetLimits(c, {0, {0, 0, 0}, false, 0, 0, 0, 0});
            break;
        }
    }
}
} // namespace kinemo
