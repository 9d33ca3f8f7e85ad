/*
 * Measures how far a clip's motion frame moves between the previous and the current evaluation.
 * Both times are brought into the cycle and sampled, and AdjustMotionX puts the samples and the
 * clip's start and stop into one adjusted frame. MotionDelta then takes the step between them,
 * passing through stop and start when the cycle wrapped. The humanoid root motion reuses these
 * helpers with transforms of its own.
 */
#include "Runtime/AnimationCore/Clip/ClipRootMotion.h"

#include <cmath>

#include "Runtime/AnimationCore/Clip/ClipPose.h"
#include "Runtime/AnimationCore/Clip/ClipSampling.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"

namespace kinemo
{
float InCycleTime(const ClipMuscleConstant& constant, const ClipMuscleInput& input, float normalizedTime)
{
    float u = 0;
    ComputeClipTime(normalizedTime, 0, 1, constant.m_CycleOffset + input.m_CycleOffset, constant.m_LoopTime,
                    input.m_Reverse, &u, nullptr);
    return u;
}

CycleTimes ComputeCycleTimes(const ClipMuscleConstant& constant, const ClipMuscleInput& input)
{
    return CycleTimes{InCycleTime(constant, input, input.m_PreviousTime), InCycleTime(constant, input, input.m_Time)};
}

float CycleClipTime(const ClipMuscleConstant& constant, float u)
{
    // Must stay the same mapping that ComputeClipTime ends with, as in-cycle times from there
    // become clip seconds here.
    return constant.m_StartTime + (constant.m_StopTime - constant.m_StartTime) * u;
}

float4 YawOf(const float4& q)
{
    return quatNormalize(float4(0, q.y, 0, q.w));
}

xform MirrorXform(const xform& x)
{
    xform r = x;
    r.t.x = -x.t.x;
    r.q.y = -x.q.y;
    r.q.z = -x.q.z;
    return r;
}

float4 OrientationOffsetRotation(float degrees)
{
    const float theta = degrees * 0.017453292f;
    const float sign = theta > 0 ? 1.0f : (theta < 0 ? -1.0f : 0.0f);
    // volatile keeps the single-precision rounding of the add and subtract as written.
    volatile float half = std::fabs(theta) * 0.5f + 1.5707964f;
    // h is half the angle, kept just short of a quarter turn, where tan runs to infinity. For 90
    // degrees h is 0.785 and tan(h) is 1, giving y = w = 0.707; 270 degrees is clamped to almost a
    // half turn.
    float h = sign * (half - 1.5707964f);
    h = h < -1.5707954f ? -1.5707954f : (h > 1.5707954f ? 1.5707954f : h);
    return quatNormalize(float4(0, std::tan(h), 0, 1));
}

xform AdjustMotionX(const xform& x, const xform& reference, const ClipMuscleConstant& constant)
{
    const float4 referenceYaw = YawOf(reference.q);
    // Under loop blend the yaw no longer depends on x, so turning drops out of the delta.
    float4 r = constant.m_LoopBlendOrientation ? referenceYaw : YawOf(x.q);
    if (constant.m_KeepOriginalOrientation)
        r = quatNormalize(quatMul(quatConj(referenceYaw), r));
    r = quatNormalize(quatMul(OrientationOffsetRotation(constant.m_OrientationOffsetY), r));

    float y = constant.m_LoopBlendPositionY ? reference.t.y : x.t.y;
    if (constant.m_KeepOriginalPositionY)
        y -= reference.t.y;
    // Without loop blend, x at 1.2, reference at 1.0 and a level of 0.1 give 0.3 when
    // keep-original is set and 1.3 when it is not.
    y += constant.m_Level;

    float px = x.t.x, pz = x.t.z;
    if (constant.m_LoopBlendPositionXZ)
    {
        px = reference.t.x;
        pz = reference.t.z;
    }
    if (constant.m_KeepOriginalPositionXZ)
    {
        px -= reference.t.x;
        pz -= reference.t.z;
    }
    xform result;
    result.t = float4(px, y, pz, 0);
    result.q = r;
    return result;
}

xform MotionDelta(const xform& P, const xform& C, const xform& A, const xform& B, const CycleTimes& u,
                  const ClipMuscleConstant& constant, const ClipMuscleInput& input)
{
    if (constant.m_LoopTime && std::fabs(u.current - u.previous) > 0.5f)
    {
        // From 0.9 to 0.1 the step is P to B followed by A to C; a plain inverse(P) * C would jump
        // back by most of the clip.
        if (u.current < u.previous) // forward over the seam
            return xformInvMul(P, xformMul(B, xformInvMul(A, C)));
        return xformInvMul(P, xformMul(A, xformInvMul(B, C)));
    }
    // Equal times return an exact identity, free of the rounding in inverse(P) * P.
    bool same = constant.m_LoopTime ? u.current == u.previous : input.m_Time == input.m_PreviousTime;
    if (same)
        return xform();
    return xformInvMul(P, C);
}

void EvaluateClipRootMotion(const ClipMuscleConstant& constant, const ClipMuscleInput& input, MotionOutput& out,
                            ClipMemory& memory)
{
    out.m_DX = xform();
    out.m_MotionX = xform();
    if (constant.m_IndexArray[kMotionTSlot] == -1)
        return;
    CycleTimes u = ComputeCycleTimes(constant, input);
    xform P0, C0;
    // Sampling previous before current keeps the streamed memory moving forward; the other order
    // would replay the stream on a forward step.
    EvaluateMotionX(P0, constant, memory, CycleClipTime(constant, u.previous));
    EvaluateMotionX(C0, constant, memory, CycleClipTime(constant, u.current));
    const xform& reference = constant.m_MotionStartX;
    xform P = AdjustMotionX(P0, reference, constant);
    xform C = AdjustMotionX(C0, reference, constant);
    xform A = AdjustMotionX(constant.m_MotionStartX, reference, constant);
    xform B = AdjustMotionX(constant.m_MotionStopX, reference, constant);
    out.m_MotionX = C;
    out.m_MotionStartX = A;
    out.m_MotionStopX = B;
    out.m_DX = MotionDelta(P, C, A, B, u, constant, input);
}
} // namespace kinemo
