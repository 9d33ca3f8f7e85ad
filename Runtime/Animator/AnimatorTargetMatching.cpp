// Target matching: a script asks that a body part reach a position and rotation at a normalized time of
// layer 0's current state; every first pass inside the window bends the root motion by the share of the
// remaining error that this step covers. Runs in the animator's own evaluation job.
#include <cmath>

#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineRecords.h"
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
// Part 1 reads the pose's root and parts 2 to 5 read goals 0 to 3, hence the subtraction of
// kFirstGoalBodyPart wherever a goal is indexed.
const int kLastTargetBodyPart = 5;
const int kFirstGoalBodyPart = 2;

using kinemo::float4;

// The vector helpers work on x, y and z and return w as 0, so whatever quatRotate leaves in the
// fourth lane cannot leak into later sums.
float4 Rotate(const float4& q, const float4& v)
{
    float4 r(kinemo::simd::quatRotate(q.v(), v.v()));
    r.w = 0;
    return r;
}

float4 Add(const float4& a, const float4& b)
{
    return float4(a.x + b.x, a.y + b.y, a.z + b.z, 0);
}

float4 Sub(const float4& a, const float4& b)
{
    return float4(a.x - b.x, a.y - b.y, a.z - b.z, 0);
}

float4 Mul(const float4& a, const float4& b)
{
    return float4(a.x * b.x, a.y * b.y, a.z * b.z, 0);
}

float4 Scale(const float4& a, float s)
{
    return float4(a.x * s, a.y * s, a.z * s, 0);
}

// Component-wise; a zero scale component gives no correction on that axis.
float4 DivideByScale(const float4& a, const float4& s)
{
    return float4(s.x != 0 ? a.x / s.x : 0, s.y != 0 ? a.y / s.y : 0, s.z != 0 ? a.z / s.z : 0, 0);
}

// Includes w because it serves quaternions: as a squared length in MatchTarget and as a sign test
// in TargetMatching.
float Dot4(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

bool IsFinite(const float4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}
} // namespace

// Only records the request; TargetMatching does the bending later. Apart from a bad body part,
// which is logged, a request that cannot start is dropped silently, as is one made while another
// match runs or layer 0 is in transition.
void Animator::MatchTarget(const kinemo::float4& position, const kinemo::float4& rotation, int targetBodyPart,
                           const kinemo::float4& positionWeight, float rotationWeight, float startNormalizedTime,
                           float targetNormalizedTime)
{
    if (targetBodyPart < 0 || targetBodyPart > kLastTargetBodyPart)
    {
        NORVO_ERROR("Invalid Target Index");
        return;
    }
    if (IsMatchingTarget() || !IsInitialized() || GetLayerCount() == 0 || IsInTransition(0))
        return;
    const kinemo::StateMachineMemory* memory = LayerStateMachineMemory(0);
    if (!memory)
        return;
    // The integer part of the state time counts completed loops, and the window is given within
    // one loop, so it has to be moved into the right loop. For a window of 0.5 to 0.8, time 3.4
    // gives 3.5 to 3.8, time 3.6 starts at once and gives 3.6 to 3.8, and time 3.9 has missed it
    // and gives 4.5 to 4.8.
    const float t = memory->m_CurrentStatePreviousTime;
    const float i = std::floor(t);
    const float f = t - i;
    float start, end;
    if (f <= startNormalizedTime)
    {
        start = i + startNormalizedTime;
        end = i + targetNormalizedTime;
    }
    else if (f < targetNormalizedTime)
    {
        start = i + f;
        end = i + targetNormalizedTime;
    }
    else
    {
        start = i + startNormalizedTime + 1;
        end = i + targetNormalizedTime + 1;
    }
    AnimatorStateInfo state;
    GetAnimatorStateInfo(0, true, state);
    // A state that does not loop gets no second chance: at time 0.9 the window 0.5 to 0.8 has
    // moved to 1.5, which is beyond 0.8, so the request is dropped.
    if (!state.loop && start > targetNormalizedTime)
        return;
    m_MatchPositionWeight = float4(positionWeight.x, positionWeight.y, positionWeight.z, 0);
    m_MatchRotationWeight = rotationWeight;
    m_MatchStartTime = start;
    m_MatchStateID = state.nameID;
    m_MatchPosition = float4(position.x, position.y, position.z, 0);
    // An all-zero quaternion is no rotation and would spoil the later products, so identity
    // replaces it.
    m_MatchRotation = Dot4(rotation, rotation) > 0 ? rotation : float4(0, 0, 0, 1);
    m_EvaluationSet.m_AvatarInput->m_TargetIndex = targetBodyPart;
    // A window may wrap past the end of a loop: at time 2.5, 0.8 to 0.2 gives start 2.8 and end
    // 2.2, which becomes 3.2.
    m_EvaluationSet.m_AvatarInput->m_TargetTime = end < start ? end + 1 : end;
}

// Completing only raises a flag, which makes TargetMatching use full weight and the current pose
// as its target. Otherwise the match is dropped here, with the same values TargetMatching writes
// when one ends.
void Animator::InterruptMatchTarget(bool complete)
{
    if (complete)
    {
        m_CompleteMatch = true;
        return;
    }
    m_MatchStartTime = -1.0f;
    m_MatchStateID = -1;
}

void Animator::SetTarget(int targetBodyPart, float targetNormalizedTime)
{
    if (targetBodyPart < 0 || targetBodyPart > kLastTargetBodyPart)
    {
        NORVO_ERROR("Invalid Target Index");
        return;
    }
    if (!IsInitialized())
        return;
    // A match keeps its goal in the same two input fields, so writing them now would redirect it
    // midway.
    if (IsMatchingTarget())
    {
        NORVO_ERROR("Calling Animator::SetTarget while already Matching Target does not have any effect");
        return;
    }
    m_EvaluationSet.m_AvatarInput->m_TargetIndex = targetBodyPart;
    // Stored as given, with no loop count added, unlike the time MatchTarget computes.
    m_EvaluationSet.m_AvatarInput->m_TargetTime = targetNormalizedTime;
}

void Animator::TargetMatching()
{
    const bool layers = IsInitialized() && m_EvaluationSet.m_ControllerConstant->m_LayerCount > 0;
    const kinemo::StateMachineMemory* memory = nullptr;
    if (layers)
    {
        const kinemo::ControllerConstant& controller = *m_EvaluationSet.m_ControllerConstant;
        const uint32_t machine = controller.m_LayerArray[0].Get()->m_StateMachineIndex;
        const kinemo::ControllerMemory& controllerMemory = *m_EvaluationSet.m_AvatarMemory->m_ControllerMemory;
        // The index is checked against both counts because it is used on the memory array here and
        // on the constant array below. If it fails, memory stays null.
        if (machine < controllerMemory.m_StateMachineCount && machine < controller.m_StateMachineCount)
            memory = controllerMemory.m_StateMachineMemory[machine].Get();
    }
    if (IsMatchingTarget())
    {
        bool sameState = false;
        if (memory && !memory->m_InTransition)
        {
            const kinemo::StateMachineConstant& machine =
                *m_EvaluationSet.m_ControllerConstant
                     ->m_StateMachineArray
                         [m_EvaluationSet.m_ControllerConstant->m_LayerArray[0].Get()->m_StateMachineIndex]
                     .Get();
            if (memory->m_CurrentStateIndex < machine.m_StateConstantCount)
            {
                const kinemo::StateConstant& state = *machine.m_StateConstantArray[memory->m_CurrentStateIndex].Get();
                // Either hash may match, since the stored ID comes from the state info's nameID
                // and is compared with both the path and the name.
                sameState = static_cast<int>(state.m_PathID) == m_MatchStateID ||
                            static_cast<int>(state.m_NameID) == m_MatchStateID;
            }
        }
        // Leaving the state, entering a transition or having no state machine memory turns the
        // match into a completing one instead of cancelling it.
        if (!sameState)
            m_CompleteMatch = true;
    }
    if (!IsInitialized() || !IsMatchingTarget())
        return;
    kinemo::AvatarOutput& output = *m_EvaluationSet.m_AvatarOutput;
    kinemo::MotionOutput* motion = output.m_MotionOutput;
    if (!motion)
        return;
    const float t = memory ? memory->m_CurrentStatePreviousTime : 0.0f;
    const float d = memory ? memory->m_CurrentStateDuration : 1.0f;
    const float h = GetHumanScale();
    // Nothing to divide by: the step would only produce NaN in the root motion.
    if (t < m_MatchStartTime || d == 0 || h == 0)
        return;
    const kinemo::AvatarInput& input = *m_EvaluationSet.m_AvatarInput;
    // Delta time divided by the state's duration is this step in normalized time, and its share of
    // what remains is the weight. A 0.02 s step in a 2 s state covers 0.01; with 0.05 remaining
    // the weight is 0.2, on the next step 0.25, and finally 1, which spreads the correction
    // evenly.
    const float remaining = input.m_TargetTime - t;
    float w = 1.0f;
    if (remaining > 0)
        w = (input.m_DeltaTime / d) / remaining;
    const int part = input.m_TargetIndex;
    kinemo::xform target;
    if (!m_CompleteMatch)
    {
        // Keeps a step longer than the remaining time from overshooting and a negative one from
        // pushing away; fmax also turns NaN into 0.
        w = std::fmin(std::fmax(w, 0.0f), 1.0f);
        target = motion->m_TargetX; // its translation already at the human scale
    }
    else
    {
        // Completing aims with where the body part is in the pose now. Part 0, or a missing pose,
        // leaves the identity, so the avatar root itself is matched.
        w = 1;
        const kinemo::HumanPose* pose = output.m_HumanPose;
        target = kinemo::xform();
        if (pose && part == 1)
            target = pose->m_RootX;
        else if (pose && part >= kFirstGoalBodyPart && part <= kLastTargetBodyPart)
            target = pose->m_GoalArray[part - kFirstGoalBodyPart].m_X;
    }
    if (part >= kFirstGoalBodyPart && part <= kLastTargetBodyPart)
        target.q = kinemo::quatMul(target.q, kinemo::GoalRotationOffset(part - kFirstGoalBodyPart));

    if (std::isfinite(w))
    {
        const kinemo::xform& X = m_EvaluationSet.m_AvatarMemory->m_AvatarX;
        kinemo::xform& D = motion->m_DX;
        // Applies this step's root motion to the avatar to predict where the body part will land.
        // D.t is in units of human scale, hence the factor h.
        const float4 movedT = Add(X.t, Rotate(X.q, Mul(X.s, Scale(D.t, h))));
        const float4 movedQ = kinemo::quatMul(X.q, D.q);
        const float4 predicted = Add(movedT, Rotate(movedQ, Mul(Mul(X.s, D.s), target.t)));
        const float4 error = Sub(m_MatchPosition, predicted);
        // Brings the world error into the moved avatar's frame, where the position weights apply
        // per axis. The result is then rotated by D.q and divided by h to fit D.t: with no
        // rotation, unit scale, h of 2, an error of 1 and a weight of 0.2, D.t changes by 0.1.
        const float4 local = DivideByScale(Rotate(kinemo::quatConj(movedQ), error), X.s);
        const float4 u = Scale(Mul(local, m_MatchPositionWeight), w);
        const float4 correctedT = Add(D.t, Scale(Rotate(D.q, u), 1.0f / h));
        const float a = w * m_MatchRotationWeight;
        // Solves X.q * D.q * target.q = m_MatchRotation for D.q.
        float4 r = kinemo::quatMul(kinemo::quatMul(kinemo::quatConj(X.q), m_MatchRotation), kinemo::quatConj(target.q));
        // A quaternion and its negative are the same rotation; choosing the sign nearer to D.q
        // makes the blend take the short way round.
        if (Dot4(r, D.q) < 0)
            r = float4(-r.x, -r.y, -r.z, -r.w);
        const float4 blended((1 - a) * D.q.x + a * r.x, (1 - a) * D.q.y + a * r.y, (1 - a) * D.q.z + a * r.z,
                             (1 - a) * D.q.w + a * r.w);
        // A linear blend of unit quaternions is generally shorter than 1, so it is normalized
        // before it becomes a rotation.
        const float4 correctedQ = kinemo::quatNormalize(blended);
        // Translation and rotation are written together or not at all, so one non-finite result
        // leaves this step's root motion as it was.
        if (IsFinite(correctedT) && IsFinite(correctedQ))
        {
            D.t = float4(correctedT.x, correctedT.y, correctedT.z, D.t.w);
            D.q = correctedQ;
        }
    }
    // Full weight means the target time is reached or the match was completed, so it ends here.
    if (w >= 1)
    {
        m_MatchStartTime = -1.0f;
        m_MatchStateID = -1;
    }
}
