/*
 * Stretches and solves a three-node limb by plain triangle geometry. The solve first bends the
 * middle joint until the start-to-end distance matches the start-to-goal distance, then turns the
 * start node to aim the limb at the goal. Work switches between local and global poses, so each
 * chain refresh must come before the next read of positions. The weight blends the middle evenly
 * but the start by a steeper curve.
 */
#include "Runtime/AnimationCore/Skeleton/Limb.h"

#include <algorithm>
#include <cmath>

#include "Runtime/AnimationCore/Math/Float4Ops.h"
#include "Runtime/AnimationCore/Skeleton/Axes.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"

namespace kinemo
{
namespace
{
// A zero-length bone has no angle of its own: it counts as straight.
float InteriorAngle(float a, float b, float opposite)
{
    if (!(a > 0 && b > 0))
        return 3.14159265f;
    // Law of cosines: sides 3 and 4 opposite 5 give 0, a right angle. The clamp handles distances
    // no triangle can have: sides 1 and 1 opposite 3 give -3.5, which becomes -1, a straight limb.
    float cosine = (a * a + b * b - opposite * opposite) * ops::Rcp1(2.0f * a * b);
    return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

// A straight limb has no plane of its own: bend about the Z axis of the middle joint's frame, the axis its
// bend muscle drives.
float4 FallbackBendAxis(const Skeleton& skeleton, const SkeletonPose& globalPose, int32_t middle)
{
    float4 q = globalPose.m_X[middle].q;
    int32_t axesId = skeleton.m_Node[middle].m_AxesId;
    if (axesId >= 0)
        q = quatNormalize(quatMul(q, skeleton.m_AxesArray[axesId].m_PostQ));
    return ops::Normalize3(ops::QuatRotate(q, float4(0, 0, 1, 0)));
}

float4 BlendRotation(const float4& from, const float4& to, float weight)
{
    // q and -q are the same rotation; flipping the target makes the blend take the shorter way.
    float4 target = ops::Dot4(from, to) < 0 ? ops::Scale4(to, -1.0f) : to;
    return quatNormalize(ops::Add4(from, ops::Scale4(ops::Sub4(target, from), weight)));
}
} // namespace

void SkeletonLimbStretch(const Skeleton&, int32_t start, int32_t middle, int32_t end, const float4& goal,
                         const float4& allowance, SkeletonPose& localPose, const SkeletonPose& globalPose)
{
    const xform* g = globalPose.m_X.Get();
    float upper = ops::Length3(ops::Sub4(g[middle].t, g[start].t));
    float lower = ops::Length3(ops::Sub4(g[end].t, g[middle].t));
    float distance = ops::Length3(ops::Sub4(goal, g[start].t));
    float ratio = distance * ops::Rcp1(upper + lower);
    float k = allowance.x;
    if (!(ratio > 1.0f - k))
        return;
    // With k = 0.1 stretching starts at ratio 0.9; ratio 1.0 gives x = 0.5 and factor 1.025, and
    // from 1.1 on the factor stays 1.1. The square makes the start smooth.
    float x = std::clamp((ratio - (1.0f - k)) * ops::Rcp1(2.0f * k), 0.0f, 1.0f);
    float factor = 1.0f + k * x * x;
    localPose.m_X[middle].t = ops::Scale4(localPose.m_X[middle].t, factor);
    localPose.m_X[end].t = ops::Scale4(localPose.m_X[end].t, factor);
}

void SkeletonTwoBoneSolve(const Skeleton& skeleton, int32_t start, int32_t middle, int32_t end, const float4& goal,
                          float weight, SkeletonPose& localPose, SkeletonPose& globalPose)
{
    if (!(weight > 0))
        return;
    xform* l = localPose.m_X.Get();
    xform* g = globalPose.m_X.Get();
    // Saved before the joint values are rewritten, since the blends need the incoming rotations.
    const float4 startRotation0 = l[start].q;
    const float4 middleRotation0 = l[middle].q;

    // Only the hinge bend (kept at 90 %) and the twist survive into the solve.
    float4 dof;
    SkeletonGetDoF(dof, skeleton, localPose, middle);
    SkeletonSetDoF(skeleton, localPose, float4(dof.x, 0.0f, dof.z * 0.9f, 0.0f), middle);
    // Rebuilds middle and end from the middle's parent, so changed local translations are picked
    // up here too.
    SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, end, middle);

    float4 toMiddle = ops::Sub4(g[middle].t, g[start].t);
    float4 toEnd = ops::Sub4(g[end].t, g[middle].t);
    float a = ops::Length3(toMiddle), b = ops::Length3(toEnd);
    float e = ops::Length3(ops::Sub4(g[end].t, g[start].t));
    float c = ops::Length3(ops::Sub4(goal, g[start].t));
    // Positive when the goal is nearer than the end node: with both bones 1, e = 1.414 is 90
    // degrees and c = 1 is 60, so the joint folds 30 degrees more about the axis.
    float turn = InteriorAngle(a, b, e) - InteriorAngle(a, b, c);
    float4 axis = ops::Normalize3(ops::Cross3(toMiddle, toEnd));
    if (ops::Dot3(axis, axis) == 0.0f)
        axis = FallbackBendAxis(skeleton, globalPose, middle);
    float s = std::sin(turn * 0.5f);
    float4 bend(axis.x * s, axis.y * s, axis.z * s, std::cos(turn * 0.5f));
    g[middle].q = quatNormalize(quatMul(bend, g[middle].q));
    // Only the middle's local rotation is wanted; the end's global position stays old until the
    // refresh after the blend.
    SkeletonPoseComputeLocalChain(skeleton, globalPose, localPose, middle, middle);
    l[middle].q = BlendRotation(middleRotation0, l[middle].q, weight);
    SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, end, middle);

    // Measured after the blend, so a partial weight still aims the end node along the goal
    // direction.
    float4 aim = ops::QuatArc(ops::Sub4(g[end].t, g[start].t), ops::Sub4(goal, g[start].t));
    g[start].q = quatNormalize(quatMul(aim, g[start].q));
    SkeletonPoseComputeLocalChain(skeleton, globalPose, localPose, start, start);
    // Falls off quickly: weight 0.5 leaves only 0.0625 of the original start rotation.
    float restore = std::pow(1.0f - weight, 4.0f);
    // q + f (k q0 - q): toward the start rotation by (1 - w)^4.
    float4 current = l[start].q;
    float4 original = ops::Dot4(startRotation0, current) < 0 ? ops::Scale4(startRotation0, -1.0f) : startRotation0;
    l[start].q = quatNormalize(ops::Add4(current, ops::Scale4(ops::Sub4(original, current), restore)));
}
} // namespace kinemo
