/*
 * Adjusts an animated pose so that the head and eyes turn to a look target and the hands and feet
 * reach their goals. SolveHumanIK runs the look-at, then limb positions, then end rotations, and
 * FixHumanTwist is a separate pass that shares limb twist between neighbouring bones. Local and
 * global poses are edited together: a step that changes one brings the other and the nodes below
 * back in line, because the next step reads both. The global pose must therefore match the local
 * one on entry. Rotations are compared in each bone's axes frame, reached by multiplying with its
 * m_PostQ on the right.
 */
#include "Runtime/AnimationCore/Human/HumanIK.h"

#include <algorithm>
#include <cmath>

#include "Runtime/AnimationCore/Human/Human.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Runtime/AnimationCore/Math/Float4Ops.h"
#include "Runtime/AnimationCore/Skeleton/Limb.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"

namespace kinemo
{
namespace
{
const float kLookDegreesToRadians = 0.0174532924f;

struct GoalBones
{
    int end, upper, middle;
};
// Indexed by goal number, feet before hands. SolveLimbPositions relies on that order when it picks
// leg or arm stretch.
const GoalBones kIKGoalBones[kHumanGoalCount] = {{kLeftFoot, kLeftUpperLeg, kLeftLowerLeg},
                                                 {kRightFoot, kRightUpperLeg, kRightLowerLeg},
                                                 {kLeftHand, kLeftUpperArm, kLeftLowerArm},
                                                 {kRightHand, kRightUpperArm, kRightLowerArm}};

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

int32_t NodeOf(const Human& human, int bone)
{
    return human.m_HumanBoneIndex[bone];
}

// The node must be a mapped one, since it is used as an index directly. Null means that the node
// has no axes, and callers then use the plain rotation.
const Axes* AxesOfNode(const Human& human, int32_t node)
{
    int32_t axesId = human.m_Skeleton->m_Node[node].m_AxesId;
    return axesId < 0 ? nullptr : &human.m_Skeleton->m_AxesArray[axesId];
}

// atan for |x| <= 1, odd polynomial (error below 2e-6 rad), extended to atan2.
float AtanUnit(float x)
{
    float x2 = x * x;
    // At x = 1 the coefficients sum to 0.7853965, against pi / 4 = 0.7853982.
    return x * (0.99997726f + x2 * (-0.33262347f +
                                    x2 * (0.19354346f + x2 * (-0.11643287f + x2 * (0.05265332f + x2 * -0.01172120f)))));
}

float Atan2(float y, float x)
{
    const float kPi = 3.14159265f, kHalfPi = 1.57079633f;
    if (x == 0.0f && y == 0.0f)
        return 0.0f;
    // Dividing the smaller magnitude by the larger keeps the ratio within the polynomial's range
    // of -1 to 1.
    if (std::fabs(x) >= std::fabs(y))
    {
        float a = AtanUnit(y * ops::Rcp1(x));
        // For negative x the result is moved by half a turn toward the sign of y: y = 1, x = -1
        // gives -45 + 180 = 135 degrees.
        return x > 0 ? a : (y >= 0 ? a + kPi : a - kPi);
    }
    float a = AtanUnit(x * ops::Rcp1(y));
    return y > 0 ? kHalfPi - a : -kHalfPi - a;
}

bool IsDescendant(const Skeleton& skeleton, int32_t node, int32_t ancestor)
{
    // Parents have lower indices than their children, so the walk can stop once it drops below the
    // ancestor. This also ends it at a root's negative parent.
    for (int32_t p = skeleton.m_Node[node].m_ParentId; p >= ancestor; p = skeleton.m_Node[p].m_ParentId)
        if (p == ancestor)
            return true;
    return false;
}

// Globals of every node below `node` from L (children always follow their parents).
void RefreshDescendants(const Skeleton& skeleton, const SkeletonPose& localPose, SkeletonPose& globalPose, int32_t node)
{
    // Going upwards through the indices means a parent's global is already refreshed when its
    // child reads it. The global of the starting node is not recomputed, so it must be right
    // beforehand.
    for (uint32_t i = static_cast<uint32_t>(node) + 1; i < skeleton.m_Count; ++i)
        if (IsDescendant(skeleton, static_cast<int32_t>(i), node))
            globalPose.m_X[i] = xformMul(globalPose.m_X[skeleton.m_Node[i].m_ParentId], localPose.m_X[i]);
}

// Turns a node's global rotation on the left, then brings its local rotation and its subtree in line.
void RotateGlobal(const Skeleton& skeleton, SkeletonPose& localPose, SkeletonPose& globalPose, int32_t node,
                  const float4& rotation)
{
    globalPose.m_X[node].q = quatNormalize(quatMul(rotation, globalPose.m_X[node].q));
    // Locals below the node are left alone, so the subtree turns rigidly with it.
    SkeletonPoseComputeLocalChainQ(skeleton, globalPose, localPose, node, node);
    RefreshDescendants(skeleton, localPose, globalPose, node);
}

float4 TransformPoint(const xform& x, const float4& p)
{
    return ops::Add4(x.t, ops::QuatRotate(x.q, float4(_mm_mul_ps(x.s.v(), p.v()))));
}

struct LookRay
{
    float4 origin;
    float4 frame;
};

LookRay HeadLookRay(const Human& human, const SkeletonPose& globalPose)
{
    int32_t head = NodeOf(human, kHead);
    const xform& headX = globalPose.m_X[head];
    LookRay ray;
    int32_t leftEye = NodeOf(human, kLeftEye), rightEye = NodeOf(human, kRightEye);
    if (leftEye >= 0 && rightEye >= 0)
    {
        // The reference pose is local, so these are eye positions in the head's frame, given that
        // the eyes are direct children of the head. Using it rather than the current pose keeps
        // the ray's origin steady while the eyes move.
        const xform* reference = human.m_SkeletonPose->m_X.Get();
        float4 middle = ops::Scale4(ops::Add4(reference[leftEye].t, reference[rightEye].t), 0.5f);
        middle.w = 0;
        ray.origin = TransformPoint(headX, middle);
    }
    else
        ray.origin = headX.t;
    ray.frame = ToAxesFrame(human, head, headX.q);
    return ray;
}

// LookRotation negates these axes: the head looks along -Y of its axes frame and an eye along +X.
const float4 kHeadLookAxis(0, 1, 0, 0);
const float4 kEyeLookAxis(-1, 0, 0, 0);

void HeadStep(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose, int bone, const float4& target,
              float weight)
{
    int32_t node = NodeOf(human, bone);
    if (node < 0)
        return;
    // Taken anew on each call, because the previous step moved the head. The ray belongs to the
    // head even when the bone being turned is the spine, chest or neck.
    LookRay ray = HeadLookRay(human, globalPose);
    float4 r = LookRotation(globalPose.m_X[node], ray.origin, ray.frame, kHeadLookAxis, target, weight);
    RotateGlobal(*human.m_Skeleton, localPose, globalPose, node, r);
}

void EyeStep(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose, int bone, const float4& target,
             float weight)
{
    int32_t node = NodeOf(human, bone);
    if (node < 0)
        return;
    const xform& eye = globalPose.m_X[node];
    float4 frame = ToAxesFrame(human, node, eye.q);
    float4 r = LookRotation(eye, eye.t, frame, kEyeLookAxis, target, weight);
    RotateGlobal(*human.m_Skeleton, localPose, globalPose, node, r);
}

// Keeps the look target within (1 - clampWeight) x 180 degrees of the rest look direction.
float4 ClampLookTarget(const float4& target, const float4& origin, const float4& rest, float clampWeight)
{
    // Cosine of half the allowed angle, to compare with q.w, which is the cosine of half the angle
    // from rest to target. A clamp weight of 0.5 allows 90 degrees, so c = cos 45 = 0.707.
    float c = std::cos((1.0f - clampWeight) * 180.0f * kLookDegreesToRadians * 0.5f);
    float4 offset = ops::Sub4(target, origin);
    float n = ops::Length3(offset);
    if (!(n > 0))
        return target;
    float4 q = ops::QuatArc(rest, offset);
    // Both signs of a quaternion are the same rotation; this one has the angle of 180 degrees or
    // less that the test below needs.
    if (q.w < 0)
        q = ops::Scale4(q, -1.0f);
    if (!(c > q.w))
        return target;
    // The ratio is 1 at the edge of the cone and falls to 0 for a target straight behind. There
    // the axis vanishes and w = c + (1 - c) = 1, which is the rest direction, so the look eases
    // back to the front instead of jumping from one side to the other.
    float ratio = q.w * ops::Rcp1(c);
    float4 axis = ops::Scale4(float4(q.x, q.y, q.z, 0), ratio);
    float w = c + (1.0f - c) * (1.0f - ratio);
    float4 v = ops::Scale4(rest, n);
    // Quaternion rotation of v written out. V has the target's distance, so mainly the direction
    // changes.
    float4 moved = ops::Add4(ops::Add4(ops::Scale4(v, 2 * w * w - 1), ops::Scale4(axis, 2 * ops::Dot3(axis, v))),
                             ops::Scale4(ops::Cross3(axis, v), 2 * w));
    float4 result = ops::Add4(origin, moved);
    result.w = target.w;
    return result;
}

void SolveLookAt(const Human& human, const HumanPose& pose, SkeletonPose& localPose, SkeletonPose& globalPose)
{
    if (NodeOf(human, kHead) < 0)
        return;
    float clampWeight = Clamp01(pose.m_LookAtWeight.x);
    float body = Clamp01(pose.m_LookAtWeight.y);
    float head = Clamp01(pose.m_LookAtWeight.z);
    float eyes = Clamp01(pose.m_LookAtWeight.w);
    float4 target = pose.m_LookAtPosition;
    target.w = 0;
    if (clampWeight > 0)
    {
        LookRay ray = HeadLookRay(human, globalPose);
        // The cone is centred on where the head looks before any of the steps below turn it.
        float4 rest = ops::Scale4(ops::QuatRotate(ray.frame, kHeadLookAxis), -1.0f);
        target = ClampLookTarget(target, ray.origin, rest, clampWeight);
    }
    if (body > 0)
    {
        bool chest = NodeOf(human, kChest) >= 0;
        // With a chest present the spine takes half the body weight and the chest then works on
        // what is left, which spreads the bend over both. Without one the spine takes it all.
        HeadStep(human, localPose, globalPose, kSpine, target, chest ? 0.5f * body : body);
        if (chest)
            HeadStep(human, localPose, globalPose, kChest, target, body);
    }
    if (head > 0)
    {
        HeadStep(human, localPose, globalPose, kNeck, target, 0.5f * head);
        // The ray starts between the eyes but the head turns about its own joint, so a single turn
        // does not land exactly on the target. Each pass measures again and corrects the rest. The
        // weight is squared, so 0.5 acts as 0.25 in each pass.
        for (int i = 0; i < 3; ++i)
            HeadStep(human, localPose, globalPose, kHead, target, head * head);
    }
    // The eyes go last because every earlier step carries them along with the head.
    if (eyes > 0)
    {
        EyeStep(human, localPose, globalPose, kLeftEye, target, eyes);
        EyeStep(human, localPose, globalPose, kRightEye, target, eyes);
    }
}

bool LimbMapped(const Human& human, const GoalBones& bones)
{
    return NodeOf(human, bones.end) >= 0 && NodeOf(human, bones.upper) >= 0 && NodeOf(human, bones.middle) >= 0;
}

void SolveLimbPositions(const Human& human, const HumanPose& pose, SkeletonPose& localPose, SkeletonPose& globalPose)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    for (int goal = 0; goal < kHumanGoalCount; ++goal)
    {
        const HumanGoal& g = pose.m_GoalArray[goal];
        const GoalBones& bones = kIKGoalBones[goal];
        // Written as a negated comparison so that a NaN weight is skipped as well.
        if (!(g.m_WeightT > 0) || !LimbMapped(human, bones))
            continue;
        float w = Clamp01(g.m_WeightT);
        int32_t end = NodeOf(human, bones.end), upper = NodeOf(human, bones.upper);
        int32_t middle = NodeOf(human, bones.middle);
        // Earlier steps may have moved this limb, so its globals are rebuilt before the end
        // position is read.
        SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, end, upper);
        float4 endPosition = globalPose.m_X[end].t;
        float4 target = ops::Add4(endPosition, ops::Scale4(ops::Sub4(g.m_X.t, endPosition), w));
        target.w = 0;
        // Stretch fades in with the goal: the default 0.05 at weight 0.5 allows 0.025.
        float stretch = w * (goal < kLeftHandGoal ? human.m_LegStretch : human.m_ArmStretch);
        SkeletonLimbStretch(skeleton, upper, middle, end, target, float4(stretch, stretch, stretch, stretch), localPose,
                            globalPose);
        // The stretch step can change the limb's locals, so the globals are rebuilt before the
        // two-bone solve, and again after it. The chain stops at the end bone, which is why the
        // nodes below it are refreshed separately.
        SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, end, upper);
        SkeletonTwoBoneSolve(skeleton, upper, middle, end, target, w, localPose, globalPose);
        SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, end, upper);
        RefreshDescendants(skeleton, localPose, globalPose, end);
    }
}

void SolveLimbRotations(const Human& human, const HumanPose& pose, SkeletonPose& localPose, SkeletonPose& globalPose)
{
    for (int goal = 0; goal < kHumanGoalCount; ++goal)
    {
        const HumanGoal& g = pose.m_GoalArray[goal];
        if (!(g.m_WeightR > 0) || !LimbMapped(human, kIKGoalBones[goal]))
            continue;
        float w = Clamp01(g.m_WeightR);
        int32_t end = NodeOf(human, kIKGoalBones[goal].end);
        float4 current = ToAxesFrame(human, end, globalPose.m_X[end].q);
        // Opposite quaternions are the same rotation, so the goal is flipped to the nearer sign.
        // Without this the linear blend below could take the long way round or cancel to almost
        // nothing.
        float4 wanted = ops::Dot4(current, g.m_X.q) < 0 ? ops::Scale4(g.m_X.q, -1.0f) : g.m_X.q;
        float4 blended = quatNormalize(ops::Add4(current, ops::Scale4(ops::Sub4(wanted, current), w)));
        SetEndRotation(human, FromAxesFrame(human, end, blended), goal, localPose, globalPose);
    }
}

// r = swing x twist in a joint frame; the twist is the part about X.
float TwistAngle(const float4& r)
{
    // Twist about X depends only on x and w: (0.707, 0, 0, 0.707) gives 2 * 45 = 90 degrees.
    return 2.0f * Atan2(r.x, r.w);
}

float4 TwistAbout(float angle)
{
    return float4(std::sin(angle * 0.5f), 0, 0, std::cos(angle * 0.5f));
}

// Undoes LocalFromJoint: local = pre * joint * conj(post), so joint = conj(pre) * local * post.
// Without axes both return their input.
float4 JointRotation(const Axes* axes, const float4& local)
{
    if (!axes)
        return local;
    return quatNormalize(quatMul(quatMul(quatConj(axes->m_PreQ), local), axes->m_PostQ));
}

float4 LocalFromJoint(const Axes* axes, const float4& joint)
{
    if (!axes)
        return joint;
    return quatNormalize(quatMul(quatMul(axes->m_PreQ, joint), quatConj(axes->m_PostQ)));
}

// A rotation by `angle` about the node's joint X axis, in the node's own frame (applied on the right).
float4 TwistInNodeFrame(const Axes* axes, float angle)
{
    float4 twist = TwistAbout(angle);
    if (!axes)
        return twist;
    // With local = pre * joint * conj(post), multiplying by this on the right gives pre * joint *
    // twist * conj(post), so the twist is added inside the joint frame.
    return quatNormalize(quatMul(quatMul(axes->m_PostQ, twist), quatConj(axes->m_PostQ)));
}
} // namespace

float4 ToAxesFrame(const Human& human, int32_t node, const float4& rotation)
{
    const Axes* axes = AxesOfNode(human, node);
    return axes ? quatNormalize(quatMul(rotation, axes->m_PostQ)) : rotation;
}

float4 FromAxesFrame(const Human& human, int32_t node, const float4& rotation)
{
    const Axes* axes = AxesOfNode(human, node);
    return axes ? quatNormalize(quatMul(rotation, quatConj(axes->m_PostQ))) : rotation;
}

// Finds the turn about the pivot that brings the look ray toward the target. The pivot may be a
// different joint from the ray's origin, so it compares the directions from the pivot to two
// points: the target, and the point on the ray at the target's distance.
float4 LookRotation(const xform& pivot, const float4& origin, const float4& frame, const float4& axis,
                    const float4& target, float weight)
{
    float4 direction = ops::Scale4(ops::QuatRotate(frame, axis), -1.0f);
    float4 lookPoint = ops::Add4(origin, ops::Scale4(direction, ops::Length3(ops::Sub4(target, origin))));
    float4 u = ops::Normalize3(ops::Sub4(lookPoint, pivot.t));
    float4 v = ops::Normalize3(ops::Sub4(target, pivot.t));
    float4 r(0, 0, 0, 1);
    if (ops::Dot3(u, u) > 0 && ops::Dot3(v, v) > 0)
    {
        float4 c = ops::Cross3(u, v);
        // Cross product and 1 + dot form the unnormalised quaternion from u to v: for X to Y it is
        // (0, 0, 1, 1), a quarter turn about Z. Exactly opposite directions give all zeros and no
        // defined axis, so the identity is kept.
        float4 arc(c.x, c.y, c.z, 1.0f + ops::Dot3(u, v));
        if (ops::Dot4(arc, arc) > 1e-30f)
            r = quatNormalize(arc);
    }
    // Scaling the vector part scales the tangent of the half angle, not the angle: half weight on
    // a 90 degree turn gives about 53 degrees.
    return quatNormalize(float4(weight * r.x, weight * r.y, weight * r.z, r.w));
}

void SetEndRotation(const Human& human, const float4& rotation, int goal, SkeletonPose& localPose,
                    SkeletonPose& globalPose)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    int32_t end = NodeOf(human, kIKGoalBones[goal].end), middle = NodeOf(human, kIKGoalBones[goal].middle);
    if (end < 0 || middle < 0)
        return;
    xform* g = globalPose.m_X.Get();
    xform* l = localPose.m_X.Get();
    const Axes* endAxes = AxesOfNode(human, end);
    // The rotation the end bone would need under the middle bone as it stands. Its twist part is
    // handed to the middle bone below, so the wrist or ankle is left mainly with the swing.
    float4 wantedLocal = quatNormalize(quatMul(quatConj(g[middle].q), rotation));
    float twist = TwistAngle(JointRotation(endAxes, wantedLocal));
    l[middle].q = quatNormalize(quatMul(l[middle].q, TwistInNodeFrame(AxesOfNode(human, middle), twist)));
    SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, middle, middle);
    // Gives the end its new position, which assumes it is a direct child of the middle node. The
    // rotation is then overwritten with the requested one, and the local is derived from that.
    g[end] = xformMul(g[middle], l[end]);
    g[end].q = rotation;
    SkeletonPoseComputeLocalChainQ(skeleton, globalPose, localPose, end, end);
    RefreshDescendants(skeleton, localPose, globalPose, end);
}

void DistributeTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose, int parentBone,
                     int childBone, float factor)
{
    int32_t parent = NodeOf(human, parentBone), child = NodeOf(human, childBone);
    // A factor of 1 means the parent keeps all its twist, so there is nothing to move.
    if (parent < 0 || child < 0 || factor == 1.0f)
        return;
    const Skeleton& skeleton = *human.m_Skeleton;
    xform* l = localPose.m_X.Get();
    xform* g = globalPose.m_X.Get();
    const Axes* axes = AxesOfNode(human, parent);
    float4 joint = JointRotation(axes, l[parent].q);
    float twist = TwistAngle(joint);
    // Joint = swing * twist, so removing the twist on the right leaves the swing. The parent gets
    // back only its share: 60 degrees at factor 0.5 leaves 30, and the child's local rotation
    // takes up the rest because its global one is held.
    float4 swing = quatNormalize(quatMul(joint, quatConj(TwistAbout(twist))));
    l[parent].q = LocalFromJoint(axes, quatMul(swing, TwistAbout(factor * twist)));
    // Saved before the parent changes, as it is needed to work out the child's new local rotation.
    const float4 childRotation = g[child].q;
    SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, parent, parent);
    l[child].q = quatNormalize(quatMul(quatConj(g[parent].q), childRotation));
    g[child] = xformMul(g[parent], l[child]);
    g[child].q = childRotation;
    RefreshDescendants(skeleton, localPose, globalPose, child);
}

void FixHumanTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose)
{
    struct Pair
    {
        int parent, child;
        float Human::*factor;
    };
    // Within each limb the lower pair comes first. Twist that the upper bone then passes down
    // stays in the lower bone; in the other order part of it would be passed on again to the hand
    // or foot.
    static const Pair kPairs[] = {{kLeftLowerArm, kLeftHand, &Human::m_ForeArmTwist},
                                  {kLeftUpperArm, kLeftLowerArm, &Human::m_ArmTwist},
                                  {kRightLowerArm, kRightHand, &Human::m_ForeArmTwist},
                                  {kRightUpperArm, kRightLowerArm, &Human::m_ArmTwist},
                                  {kLeftLowerLeg, kLeftFoot, &Human::m_LegTwist},
                                  {kLeftUpperLeg, kLeftLowerLeg, &Human::m_UpperLegTwist},
                                  {kRightLowerLeg, kRightFoot, &Human::m_LegTwist},
                                  {kRightUpperLeg, kRightLowerLeg, &Human::m_UpperLegTwist}};
    for (const Pair& pair : kPairs)
        DistributeTwist(human, localPose, globalPose, pair.parent, pair.child, human.*pair.factor);
}

void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& localPose, SkeletonPose& globalPose)
{
    // The look-at bends the spine and carries the arms with it, so it must come before the hand
    // goals. Rotations come last because solving positions turns the end bones.
    SolveLookAt(human, pose, localPose, globalPose);
    SolveLimbPositions(human, pose, localPose, globalPose);
    SolveLimbRotations(human, pose, localPose, globalPose);
}
} // namespace kinemo
