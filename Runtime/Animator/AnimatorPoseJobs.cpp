// The second-pass jobs of one animator: the human pose from the muscles, the IK step with the avatar's
// final skeleton pose, and the pose write. Each touches only its own animator's data. Without a transform
// hierarchy the pose is kept, in world space, for the skinned renderers that take their bones from it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Animation/Generic/BindingSet.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarEvaluation.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
bool PoseAvatarIsHuman(const kinemo::AvatarConstant& avatar)
{
    return !avatar.m_Human.IsNull() && !avatar.m_Human->m_Skeleton.IsNull() && avatar.m_Human->m_Skeleton->m_Count > 0;
}

bool IsQuietSubtree(const Transform& transform);

// Every child resolved (resolving may load: main thread only) and quiet.
bool AreChildrenQuietNow(const Transform& transform)
{
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        if (!transform.IsChildResolved(i))
            return false;
        if (const Transform* child = transform.GetChild(i))
            if (!IsQuietSubtree(*child))
                return false;
    }
    return true;
}

// Announcing a change here reaches no script, no component and no change watch (whose pending list is
// shared and kept in the main thread's order), and no new parent waits to be announced.
bool IsQuietTransform(const Transform& transform)
{
    return !transform.WantsTransformChanged() && transform.GetChangeWatchId() < 0 &&
           !(transform.GetPendingChangeMask() & (kParentChanged | kSiblingOrderChanged));
}

bool IsQuietSubtree(const Transform& transform)
{
    return IsQuietTransform(transform) && AreChildrenQuietNow(transform);
}
} // namespace

bool Animator::AreChildrenQuiet(const Transform& root)
{
    // Taken before the walk. Only a quiet finding is kept: a loud one may turn quiet unannounced (a child
    // resolved meanwhile), so it is looked at again next time.
    const uint32_t count = Transform::GetHierarchyChangeCount();
    if (m_ChildrenQuiet && m_QuietChildrenCount == count)
        return true;
    m_ChildrenQuiet = AreChildrenQuietNow(root);
    m_QuietChildrenCount = count;
    return m_ChildrenQuiet;
}

// Announces the bound transforms' changes from the job when nobody hears them. A root that did not change
// announces nothing itself, so its own listeners (its animator among them) do not count.
bool Animator::NotifyBoundTransformsInJob(Transform& root)
{
    const BindingSet* set = m_EvaluationSet.m_BindingSet;
    if (!set || !set->transformMask)
        return true;
    if ((root.GetPendingChangeMask() != 0 && !IsQuietTransform(root)) || !AreChildrenQuiet(root))
        return false;
    root.FlushDeferredChanges();
    return true;
}

void Animator::SetPoseFlags(bool ikStep, bool write)
{
    kinemo::ControllerWorkspace* workspace = m_EvaluationSet.m_AvatarWorkspace->m_ControllerWorkspace;
    if (!workspace)
        return;
    workspace->m_IKStepRequested = ikStep;
    workspace->m_WritePose = write;
}

int32_t Animator::HumanPoseJob(void* object)
{
    AnimatorEvaluationSet& set = static_cast<Animator*>(object)->m_EvaluationSet;
    kinemo::EvaluateHumanPose(*set.m_AvatarConstant, *set.m_AvatarInput, *set.m_AvatarOutput, *set.m_AvatarMemory,
                              *set.m_AvatarWorkspace, set.m_ControllerConstant);
    return 0;
}

int32_t Animator::IKJob(void* object)
{
    AnimatorEvaluationSet& set = static_cast<Animator*>(object)->m_EvaluationSet;
    const kinemo::ControllerWorkspace* workspace = set.m_AvatarWorkspace->m_ControllerWorkspace;
    if (!workspace || !workspace->m_IKStepRequested)
        return 0;
    kinemo::EvaluateAvatarIK(*set.m_AvatarConstant, *set.m_AvatarInput, *set.m_AvatarOutput, *set.m_AvatarMemory,
                             *set.m_AvatarWorkspace, true);
    kinemo::EvaluateAvatarEnd(*set.m_AvatarConstant, *set.m_AvatarInput, *set.m_AvatarOutput, *set.m_AvatarMemory,
                              *set.m_AvatarWorkspace);
    return 0;
}

int32_t Animator::WriteVisiblePoseJob(void* object)
{
    Animator& animator = *static_cast<Animator*>(object);
    if (!animator.IsHuman())
        animator.SetPoseFlags(false, true);
    WritePoseJob(object);
    return animator.NeedsPoseStep(s_PoseWritePass) ? 1 : 0;
}

bool Animator::NeedsPoseStep(uint32_t pass) const
{
    const AnimatorEvaluationSet& set = m_EvaluationSet;
    if (m_BonePosePending || !m_HasTransformHierarchy || m_RecorderMode == kRecorderRecording ||
        set.m_AvatarMemory->m_FirstEval)
        return true;
    const BindingSet* bindingSet = set.m_BindingSet;
    if (!bindingSet)
        return false;
    const bool written = m_PoseWritePass == pass && m_TransformsWritten;
    return !written || !m_TransformsNotified || !bindingSet->floatTargets.empty() || !bindingSet->pptrTargets.empty();
}

int32_t Animator::WritePoseJob(void* object)
{
    Animator& animator = *static_cast<Animator*>(object);
    AnimatorEvaluationSet& set = animator.m_EvaluationSet;
    kinemo::ControllerWorkspace* workspace = set.m_AvatarWorkspace->m_ControllerWorkspace;
    if (!workspace || !workspace->m_WritePose)
        return 0;
    workspace->m_WritePose = false;
    const kinemo::AvatarConstant& avatar = *set.m_AvatarConstant;
    // With a hierarchy the bound transforms are written here when no other animator's job can touch
    // them; the bones of a human and everything that sends messages follow on the main thread.
    if (animator.m_HasTransformHierarchy)
    {
        if (animator.m_WritesTransformsInJob)
        {
            animator.WriteGenericTransforms();
            animator.m_TransformsWritten = true;
            // On the workers, with nobody to hear them, the changes are announced here too; without
            // workers the main thread announces them as cheaply as this would.
            Transform* root = static_cast<Transform*>(animator.GetGameObject()->GetTransform());
            JobScheduler* scheduler = GetJobScheduler();
            animator.m_TransformsNotified =
                root && scheduler && scheduler->GetWorkerCount() > 0 && animator.NotifyBoundTransformsInJob(*root);
            animator.m_PoseWritePass = s_PoseWritePass;
        }
        animator.m_BonePosePending = PoseAvatarIsHuman(avatar) && set.m_AvatarOutput->m_SkeletonPose;
        return 0;
    }
    const kinemo::Skeleton* skeleton = avatar.m_AvatarSkeleton.IsNull() ? nullptr : avatar.m_AvatarSkeleton.Get();
    kinemo::SkeletonPose* pose = set.m_AvatarOutput->m_SkeletonPose;
    if (!skeleton || skeleton->m_Count == 0 || !pose || pose->m_Count < skeleton->m_Count ||
        avatar.m_AvatarSkeletonPose.IsNull())
        return 0;
    const bool human = PoseAvatarIsHuman(avatar);
    // The nodes the clips' curves drive take their values; every other node the human leaves alone
    // takes its default.
    const int32_t* map = set.m_GenericBindings.m_SkeletonTQSMap;
    std::vector<int32_t> unbound;
    if (!map)
    {
        unbound.assign(3 * static_cast<size_t>(skeleton->m_Count), -1);
        map = unbound.data();
    }
    const kinemo::ValueArray none;
    const kinemo::ValueArray& values = set.m_AvatarOutput->m_Values ? *set.m_AvatarOutput->m_Values : none;
    const int32_t* reverse = human && !avatar.m_HumanSkeletonReverseIndexArray.IsNull()
                                 ? avatar.m_HumanSkeletonReverseIndexArray.Get()
                                 : nullptr;
    kinemo::ValuesToSkeletonPose(skeleton->m_Count, *avatar.m_AvatarSkeletonPose, values, map, *pose, reverse, 1);
    if (!human)
        pose->m_X[0] = set.m_AvatarMemory->m_AvatarX;
    kinemo::SkeletonPoseComputeGlobal(*skeleton, *pose, *pose);
    set.m_AvatarMemory->m_SkeletonPoseOutputReady = true;
    return 0;
}

void Animator::WriteExposedTransforms()
{
    const AnimatorEvaluationSet& set = m_EvaluationSet;
    const kinemo::SkeletonPose* pose = set.m_AvatarOutput ? set.m_AvatarOutput->m_SkeletonPose : nullptr;
    if (!set.m_RootChildBindings || !pose || !set.m_AvatarMemory->m_SkeletonPoseOutputReady)
        return;
    WriteRootChildren(*set.m_RootChildBindings, *pose);
}

void Animator::WriteBonePose()
{
    if (!m_BonePosePending)
        return;
    m_BonePosePending = false;
    const AnimatorEvaluationSet& set = m_EvaluationSet;
    const kinemo::AvatarConstant* avatar = set.m_AvatarConstant;
    const kinemo::SkeletonPose* pose = set.m_AvatarOutput ? set.m_AvatarOutput->m_SkeletonPose : nullptr;
    if (!avatar || !pose || avatar->m_HumanSkeletonReverseIndexArray.IsNull())
        return;
    const uint32_t count = std::min(pose->m_Count, avatar->m_HumanSkeletonReverseIndexCount);
    if (m_BoneNodes.size() != count)
    {
        m_BoneNodes.assign(count, PPtr<Transform>());
        Transform* root = GetAvatarRoot();
        for (uint32_t n = 1; root && n < count; ++n)
            if (avatar->m_HumanSkeletonReverseIndexArray[n] != -1)
                m_BoneNodes[n] = NodeTransform(*root, n);
    }
    // Node 0 is the avatar root, which root motion places.
    for (uint32_t n = 1; n < count; ++n)
    {
        if (avatar->m_HumanSkeletonReverseIndexArray[n] == -1)
            continue;
        Transform* bone = m_BoneNodes[n];
        if (!bone)
            continue;
        const kinemo::xform& x = pose->m_X[n];
        const kinemo::float4 q = kinemo::quatNormalize(x.q);
        if (!std::isfinite(x.t.x + x.t.y + x.t.z) || !std::isfinite(q.x + q.y + q.z + q.w))
            continue;
        bone->SetLocalPosition(Vector3f(x.t.x, x.t.y, x.t.z));
        bone->SetLocalRotation(Quaternionf(q.x, q.y, q.z, q.w));
    }
}
