/*
 * Splits a sampled humanoid clip into a motion frame that carries the character and a body pose
 * relative to that frame. The frame comes from the motion curves if the clip has them, otherwise
 * from the root's ground reference. On entry `out` must hold the unadjusted root and feet of the
 * previous time, and `values` the samples of the current time. The pose, previous feet and match
 * target are worked out unmirrored, and mirroring is applied at the end.
 */
#include "Runtime/AnimationCore/Clip/HumanClipRootMotion.h"

#include <algorithm>

#include "Runtime/AnimationCore/Clip/ClipPose.h"
#include "Runtime/AnimationCore/Clip/ClipRootMotion.h"
#include "Runtime/AnimationCore/Clip/ClipSampling.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Human/HumanPoseOps.h"

namespace kinemo
{
namespace
{
float4 Splat(float f)
{
    return float4(f, f, f, f);
}

// The ground reference of a root with feet relative to it: under the root, at the lowest of root and
// feet when heights come from the feet, turned by the root's yaw only.
xform MotionOf(const ClipMuscleConstant& constant, const xform& root, const xform& leftFoot, const xform& rightFoot)
{
    float h = root.t.y;
    // Feet are relative to the root, so they are composed with it before heights are compared. A
    // root at 1.0 with feet ending up at 0.1 and 0.0 gives 0.0.
    if (constant.m_HeightFromFeet)
        h = std::min(h, std::min(xformMul(root, leftFoot).t.y, xformMul(root, rightFoot).t.y));
    xform m;
    m.t = float4(root.t.x, h, root.t.z, 0);
    m.q = YawOf(root.q);
    return m;
}

xform Inverse(const xform& x)
{
    return xformInvMul(x, xform());
}
} // namespace

void EvaluateHumanClipRootMotion(const ClipMuscleConstant& constant, const ClipMuscleInput& input, const float* values,
                                 MotionOutput& out, HumanPose& pose, ClipMemory& memory)
{
    const CycleTimes u = ComputeCycleTimes(constant, input);
    const float tp = CycleClipTime(constant, u.previous);
    const float tc = CycleClipTime(constant, u.current);
    const bool loopPose = constant.m_LoopBlend && constant.m_LoopTime;
    const HumanPose& delta = constant.m_DeltaPose;

    HumanPoseFromClipValues(constant, values, pose);
    // Copied before the blend below changes pose in place; the motion frame is built from the
    // unblended root and feet.
    const xform R = pose.m_RootX;
    const xform sampledLeftFoot = pose.m_GoalArray[kLeftFootGoal].m_X;
    const xform sampledRightFoot = pose.m_GoalArray[kRightFootGoal].m_X;
    if (loopPose)
    {
        HumanPose scaled;
        ScaleHumanPose(scaled, delta, u.current);
        AddHumanPose(pose, pose, scaled);
    }

    // The delta takes the stop to the start (stop * delta = start), so its inverse recovers the
    // stop root and feet. Without rotation, a start height of 1.0 and a delta of 0.1 mean a stop
    // at 0.9.
    const xform S1 = xformMul(constant.m_StartX, Inverse(delta.m_RootX));
    const xform F0 = xformMul(constant.m_LeftFootStartX, Inverse(delta.m_GoalArray[kLeftFootGoal].m_X));
    const xform F1 = xformMul(constant.m_RightFootStartX, Inverse(delta.m_GoalArray[kRightFootGoal].m_X));

    const bool motionCurves = HasMotionCurves(constant);
    const xform A0 = MotionOf(constant, constant.m_StartX, constant.m_LeftFootStartX, constant.m_RightFootStartX);
    xform P, C, A, B;
    if (motionCurves)
    {
        // Motion curves are used without AdjustMotionX, and so are A and B, which keeps all four
        // in one space.
        EvaluateMotionX(P, constant, memory, tp);
        EvaluateMotionX(C, constant, memory, tc);
        A = constant.m_MotionStartX;
        B = constant.m_MotionStopX;
    }
    else
    {
        C = AdjustMotionX(MotionOf(constant, R, sampledLeftFoot, sampledRightFoot), A0, constant);
        P = AdjustMotionX(MotionOf(constant, out.m_PrevRootX, out.m_PrevLeftFootX, out.m_PrevRightFootX), A0, constant);
        A = AdjustMotionX(A0, A0, constant);
        B = AdjustMotionX(MotionOf(constant, S1, F0, F1), A0, constant);
    }
    out.m_MotionX = C;
    out.m_DX = MotionDelta(P, C, A, B, u, constant, input);

    // The loop pose spreads the difference between the stop and the start root over the cycle.
    const xform Arel = xformInvMul(A, constant.m_StartX);
    const xform Brel = xformInvMul(B, S1);
    // Solves Brel * cycleError = Arel: applied in full at the end of the cycle, it brings the root
    // back to where the cycle began.
    const xform cycleError = xformInvMul(Brel, Arel);
    auto correction = [&](float at) { return loopPose ? xformWeight(cycleError, Splat(at)) : xform(); };
    auto loopGoal = [&](const xform& goal, int g, float at)
    { return loopPose ? xformMul(goal, xformWeight(delta.m_GoalArray[g].m_X, Splat(at))) : goal; };

    pose.m_RootX = xformMul(xformInvMul(C, R), correction(u.current));
    // Goals are still relative to the root here, so the root must be final before they are carried
    // into the motion frame.
    for (int g = 0; g < kHumanGoalCount; ++g)
        pose.m_GoalArray[g].m_X = xformMul(pose.m_RootX, pose.m_GoalArray[g].m_X);

    // Repeats the steps of the current pose with P and u.previous; m_PrevRootX itself is left
    // unchanged.
    const xform previousRoot = xformMul(xformInvMul(P, out.m_PrevRootX), correction(u.previous));
    out.m_PrevLeftFootX = xformMul(previousRoot, loopGoal(out.m_PrevLeftFootX, kLeftFootGoal, u.previous));
    out.m_PrevRightFootX = xformMul(previousRoot, loopGoal(out.m_PrevRightFootX, kRightFootGoal, u.previous));

    // Target matching.
    const bool mirrored = input.m_Mirror != constant.m_Mirror;
    int target = std::min(5, std::max(0, static_cast<int>(input.m_TargetIndex)));
    // The mirrored result takes each side from the clip's opposite limb: left hand 4 becomes ((4 -
    // 2) ^ 1) + 2 = 5.
    if (mirrored && target >= 2)
        target = ((target - 2) ^ 1) + 2; // the other side's foot or hand
    // Handled apart because a looping clip would wrap 1 to 0 and match the start instead of the
    // stop.
    const bool atStop = input.m_TargetTime == 1.0f;
    const float ut = atStop ? 1.0f : InCycleTime(constant, input, input.m_TargetTime);
    const float tt = atStop ? constant.m_StopTime : CycleClipTime(constant, ut);
    xform T = S1;
    if (!atStop)
        EvaluateRootX(T, constant, memory, tt);
    if (target == 0)
    {
        xform M;
        if (motionCurves)
        {
            if (atStop)
                M = constant.m_MotionStopX;
            else
                EvaluateMotionX(M, constant, memory, tt);
        }
        else
        {
            // Without the flag these stay at their defaults, as MotionOf then ignores the feet.
            xform f0, f1;
            if (constant.m_HeightFromFeet)
            {
                EvaluateGoalX(f0, constant, memory, tt, kLeftFootGoal);
                EvaluateGoalX(f1, constant, memory, tt, kRightFootGoal);
            }
            M = AdjustMotionX(MotionOf(constant, T, f0, f1), A0, constant);
        }
        out.m_TargetX = xformInvMul(C, M);
    }
    else
    {
        // Gets the same loop correction as the pose, but at the target time, so the target agrees
        // with the blended body.
        xform body = xformMul(xformInvMul(C, T), correction(ut));
        if (target == 1)
            out.m_TargetX = body;
        else
        {
            const int g = target - 2;
            xform Gt;
            EvaluateGoalX(Gt, constant, memory, tt, g);
            out.m_TargetX = xformMul(body, loopGoal(Gt, g, ut));
        }
    }

    if (mirrored)
    {
        out.m_DX = MirrorXform(out.m_DX);
        out.m_TargetX = target >= 2 ? MirrorGoalX(out.m_TargetX, target - 2) : MirrorXform(out.m_TargetX);
        // The feet swap sides as well as reflect, so the left one is saved before it is
        // overwritten.
        const xform left = out.m_PrevLeftFootX;
        out.m_PrevLeftFootX = MirrorGoalX(out.m_PrevRightFootX, kLeftFootGoal);
        out.m_PrevRightFootX = MirrorGoalX(left, kRightFootGoal);
        MirrorHumanPose(pose);
    }
}
} // namespace kinemo
