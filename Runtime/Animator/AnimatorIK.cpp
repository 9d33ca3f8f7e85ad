// IK goals, look-at, body and root of the live evaluation set. The goal and look-at setters write the
// working human pose between the IK passes ("OnAnimatorIK"); the next evaluation overwrites them with the
// animation's own values.
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Human/Human.h"
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
// The getters return these when the state they read is absent, so a caller gets a zero vector or a
// unit quaternion, not an error.
const kinemo::float4 kZero(0, 0, 0, 0);
const kinemo::float4 kIdentity(0, 0, 0, 1);

// Each goal accessor calls this before it indexes m_GoalArray. A bad index is logged and the
// accessor then returns its neutral value or leaves the pose alone.
bool ValidGoal(int goal)
{
    // The count is cast to int so that a negative goal is compared as signed.
    if (goal >= 0 && goal < static_cast<int>(kinemo::kHumanGoalCount))
        return true;
    NORVO_ERROR("Invalid Goal Index");
    return false;
}

// Clears w on the way in and on the way out, so (1, 2, 3, 1) is stored and read back as (1, 2, 3,
// 0).
kinemo::float4 Point(const kinemo::float4& p)
{
    return kinemo::float4(p.x, p.y, p.z, 0);
}
} // namespace

// The pose belongs to the output, but it is handed out only while the avatar memory exists too.
// The result can still be null when the output holds no human pose, so each caller tests it:
// getters fall back to a neutral value, setters do nothing.
kinemo::HumanPose* Animator::HumanPoseForIK() const
{
    const AnimatorEvaluationSet& set = m_EvaluationSet;
    return set.m_AvatarMemory && set.m_AvatarOutput ? set.m_AvatarOutput->m_HumanPose : nullptr;
}

kinemo::float4 Animator::GetGoalPosition(int goal) const
{
    if (!ValidGoal(goal))
        return kZero;
    const kinemo::HumanPose* pose = HumanPoseForIK();
    return pose ? Point(pose->m_GoalArray[goal].m_X.t) : kZero;
}

void Animator::SetGoalPosition(int goal, const kinemo::float4& position)
{
    if (!ValidGoal(goal))
        return;
    if (kinemo::HumanPose* pose = HumanPoseForIK())
        pose->m_GoalArray[goal].m_X.t = Point(position);
}

kinemo::float4 Animator::GetGoalRotation(int goal) const
{
    if (!ValidGoal(goal))
        return kIdentity;
    const kinemo::HumanPose* pose = HumanPoseForIK();
    if (!pose)
        return kIdentity;
    // The stored rotation excludes the goal's fixed offset, which is multiplied back on the right
    // here. Normalizing covers a stored quaternion that is not of unit length.
    return kinemo::quatNormalize(kinemo::quatMul(pose->m_GoalArray[goal].m_X.q, kinemo::GoalRotationOffset(goal)));
}

void Animator::SetGoalRotation(int goal, const kinemo::float4& rotation)
{
    if (!ValidGoal(goal))
        return;
    // Inverse of the getter: with offset o, r is stored as r * conj(o), and reading gives r *
    // conj(o) * o = r. This holds for a unit o, whose conjugate is its inverse. Both sides must
    // keep the same offset and multiplication order.
    if (kinemo::HumanPose* pose = HumanPoseForIK())
        pose->m_GoalArray[goal].m_X.q = kinemo::quatMul(rotation, kinemo::quatConj(kinemo::GoalRotationOffset(goal)));
}

float Animator::GetGoalWeightPosition(int goal) const
{
    if (!ValidGoal(goal))
        return 0;
    const kinemo::HumanPose* pose = HumanPoseForIK();
    return pose ? pose->m_GoalArray[goal].m_WeightT : 0.0f;
}

void Animator::SetGoalWeightPosition(int goal, float weight)
{
    if (!ValidGoal(goal))
        return;
    // The weight is stored as given, with no clamping here.
    if (kinemo::HumanPose* pose = HumanPoseForIK())
        pose->m_GoalArray[goal].m_WeightT = weight;
}

float Animator::GetGoalWeightRotation(int goal) const
{
    if (!ValidGoal(goal))
        return 0;
    const kinemo::HumanPose* pose = HumanPoseForIK();
    return pose ? pose->m_GoalArray[goal].m_WeightR : 0.0f;
}

void Animator::SetGoalWeightRotation(int goal, float weight)
{
    if (!ValidGoal(goal))
        return;
    if (kinemo::HumanPose* pose = HumanPoseForIK())
        pose->m_GoalArray[goal].m_WeightR = weight;
}

void Animator::SetLookAtPosition(const kinemo::float4& position)
{
    if (kinemo::HumanPose* pose = HumanPoseForIK())
        pose->m_LookAtPosition = Point(position);
}

void Animator::SetLookAtClampWeight(float weight)
{
    // The four look-at weights share one vector: x clamp, y body, z head, w eyes. Each setter
    // changes its own component and keeps the other three.
    if (kinemo::HumanPose* pose = HumanPoseForIK())
        pose->m_LookAtWeight.x = weight;
}

void Animator::SetLookAtBodyWeight(float weight)
{
    if (kinemo::HumanPose* pose = HumanPoseForIK())
        pose->m_LookAtWeight.y = weight;
}

void Animator::SetLookAtHeadWeight(float weight)
{
    if (kinemo::HumanPose* pose = HumanPoseForIK())
        pose->m_LookAtWeight.z = weight;
}

void Animator::SetLookAtEyesWeight(float weight)
{
    if (kinemo::HumanPose* pose = HumanPoseForIK())
        pose->m_LookAtWeight.w = weight;
}

kinemo::float4 Animator::GetBodyPosition() const
{
    const kinemo::HumanPose* pose = HumanPoseForIK();
    return pose ? Point(pose->m_RootX.t) : kZero;
}

void Animator::SetBodyPosition(const kinemo::float4& position)
{
    if (kinemo::HumanPose* pose = HumanPoseForIK())
        pose->m_RootX.t = Point(position);
}

kinemo::float4 Animator::GetBodyRotation() const
{
    const kinemo::HumanPose* pose = HumanPoseForIK();
    // The setter stores the rotation as it comes, so unit length is restored on reading.
    return pose ? kinemo::quatNormalize(pose->m_RootX.q) : kIdentity;
}

void Animator::SetBodyRotation(const kinemo::float4& rotation)
{
    if (kinemo::HumanPose* pose = HumanPoseForIK())
        pose->m_RootX.q = rotation;
}

kinemo::float4 Animator::GetRootPosition() const
{
    // The root transform is in the avatar memory, not in the human pose, so the root accessors
    // work without an output or a human pose.
    const kinemo::AvatarMemory* memory = m_EvaluationSet.m_AvatarMemory;
    return memory ? Point(memory->m_AvatarX.t) : kZero;
}

void Animator::SetRootPosition(const kinemo::float4& position)
{
    if (kinemo::AvatarMemory* memory = m_EvaluationSet.m_AvatarMemory)
        memory->m_AvatarX.t = Point(position);
}

kinemo::float4 Animator::GetRootRotation() const
{
    const kinemo::AvatarMemory* memory = m_EvaluationSet.m_AvatarMemory;
    return memory ? kinemo::quatNormalize(memory->m_AvatarX.q) : kIdentity;
}

void Animator::SetRootRotation(const kinemo::float4& rotation)
{
    if (kinemo::AvatarMemory* memory = m_EvaluationSet.m_AvatarMemory)
        memory->m_AvatarX.q = rotation;
}

float Animator::GetPivotWeight() const
{
    const kinemo::AvatarMemory* memory = m_EvaluationSet.m_AvatarMemory;
    return memory ? memory->m_PivotWeight : 0.0f;
}

float Animator::GetGravityWeight() const
{
    const kinemo::AvatarOutput* output = m_EvaluationSet.m_AvatarOutput;
    // The motion output is a separate pointer that may be null even when the output exists, so all
    // three are tested before the read.
    return m_EvaluationSet.m_AvatarMemory && output && output->m_MotionOutput ? output->m_MotionOutput->m_GravityWeight
                                                                              : 0.0f;
}

float Animator::GetFeetPivotActive() const
{
    const kinemo::AvatarInput* input = m_EvaluationSet.m_AvatarInput;
    return m_EvaluationSet.m_AvatarMemory && input ? input->m_FeetPivotActive : 0.0f;
}

void Animator::SetFeetPivotActive(float active)
{
    // This flag and the two below are kept in the avatar input. Without both memory and input the
    // call is dropped and nothing is remembered for later.
    if (m_EvaluationSet.m_AvatarMemory && m_EvaluationSet.m_AvatarInput)
        m_EvaluationSet.m_AvatarInput->m_FeetPivotActive = active;
}

bool Animator::GetStabilizeFeet() const
{
    const kinemo::AvatarInput* input = m_EvaluationSet.m_AvatarInput;
    return m_EvaluationSet.m_AvatarMemory && input && input->m_StabilizeFeet;
}

void Animator::SetStabilizeFeet(bool stabilize)
{
    if (m_EvaluationSet.m_AvatarMemory && m_EvaluationSet.m_AvatarInput)
        m_EvaluationSet.m_AvatarInput->m_StabilizeFeet = stabilize;
}

bool Animator::GetLayersAffectMassCenter() const
{
    const kinemo::AvatarInput* input = m_EvaluationSet.m_AvatarInput;
    return m_EvaluationSet.m_AvatarMemory && input && input->m_LayersAffectMassCenter;
}

void Animator::SetLayersAffectMassCenter(bool affect)
{
    if (m_EvaluationSet.m_AvatarMemory && m_EvaluationSet.m_AvatarInput)
        m_EvaluationSet.m_AvatarInput->m_LayersAffectMassCenter = affect;
}

bool Animator::IsHuman() const
{
    // The constant may be an owned default one, so a non-null pointer alone does not tell that the
    // avatar is human.
    const kinemo::AvatarConstant* avatar = m_EvaluationSet.m_AvatarConstant;
    return avatar && kinemo::AvatarIsHuman(*avatar);
}

bool Animator::HasRootMotion() const
{
    const kinemo::AvatarConstant* avatar = m_EvaluationSet.m_AvatarConstant;
    return avatar && kinemo::AvatarHasRootMotionNode(*avatar);
}

float Animator::GetHumanScale() const
{
    // Read from the avatar itself, not from the evaluation set, so the scale does not depend on
    // the set being built. With no avatar the scale is neutral.
    Avatar* avatar = m_Avatar;
    return avatar ? avatar->GetHumanScale() : 1.0f;
}

kinemo::float4 Animator::GetTargetRotation() const
{
    const kinemo::AvatarInput* input = m_EvaluationSet.m_AvatarInput;
    // Target indices 2 to 5 stand for goals 0 to 3; for any other index, or without an input, the
    // target rotation is returned unchanged.
    if (!input || input->m_TargetIndex < 2 || input->m_TargetIndex > 5)
        return m_TargetRotation;
    // The goal's offset is applied on the right, as in GetGoalRotation; index 3, for example, uses
    // the offset of goal 1. The range test above keeps the goal index within 0 to 3, so ValidGoal
    // is not needed.
    return kinemo::quatMul(m_TargetRotation,
                           kinemo::quatNormalize(kinemo::GoalRotationOffset(input->m_TargetIndex - 2)));
}

// Tells the caller whether to log a warning about this parameter, true at most once per id while
// the id stays in the list: asking twice for id 7 gives true, then false.
bool Animator::TakeParameterWarning(uint32_t id)
{
    // Returns before the id is recorded, so a warning suppressed here can still be given once
    // logging is turned on.
    if (!m_LogWarnings)
        return false;
    for (uint32_t warned : m_WarnedParameters)
        if (warned == id)
            return false;
    m_WarnedParameters.push_back(id);
    return true;
}
