/*
 * Creates and destroys the per-animator records that the avatar steps work on, sized by what the
 * avatar is: human, root motion only, or neither. The create functions answer null when an
 * allocation fails, and those that build several parts first release what they had obtained.
 * Whatever a record points to is released before the record itself, and a destroy call must get
 * the allocator that the create call used.
 */
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"

namespace kinemo
{
AvatarInput* CreateAvatarInput(memory::Allocator& allocator)
{
    return AllocateBlob<AvatarInput>(allocator);
}

void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator)
{
    if (!input)
        return;
    // The list belongs to the input, and its pointer lives inside the record, so it has to go
    // first.
    allocator.Deallocate(input->m_GotoStateInfos);
    allocator.Deallocate(input);
}

AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator)
{
    return AllocateBlob<AvatarMemory>(allocator);
}

void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator)
{
    allocator.Deallocate(memory);
}

// A human with an avatar skeleton gets three body poses and a human pose; otherwise an avatar with
// a root motion skeleton gets two poses. An avatar that fits neither gets a workspace without
// poses, which is a valid result and not a failure.
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& avatar, memory::Allocator& allocator)
{
    AvatarWorkspace* workspace = AllocateBlob<AvatarWorkspace>(allocator);
    if (!workspace)
        return nullptr;
    bool complete = true;
    if (AvatarIsHuman(avatar) && !avatar.m_AvatarSkeleton.IsNull())
    {
        const Skeleton& skeleton = *avatar.m_Human->m_Skeleton;
        workspace->m_BodySkeletonPoseLocal = CreateSkeletonPose(skeleton, allocator);
        workspace->m_BodySkeletonPoseGlobal = CreateSkeletonPose(skeleton, allocator);
        // EvaluateAvatarEnd needs this third pose: it holds the global transforms while the global
        // buffer is reused for the final local pose.
        workspace->m_BodySkeletonPoseWork = CreateSkeletonPose(skeleton, allocator);
        workspace->m_HumanPose = AllocateBlob<HumanPose>(allocator);
        complete = workspace->m_BodySkeletonPoseLocal && workspace->m_BodySkeletonPoseGlobal &&
                   workspace->m_BodySkeletonPoseWork && workspace->m_HumanPose;
    }
    else if (AvatarHasRootMotionNode(avatar) && !avatar.m_RootMotionSkeleton.IsNull())
    {
        const Skeleton& skeleton = *avatar.m_RootMotionSkeleton;
        workspace->m_RootMotionSkeletonPoseLocal = CreateSkeletonPose(skeleton, allocator);
        workspace->m_RootMotionSkeletonPoseGlobal = CreateSkeletonPose(skeleton, allocator);
        complete = workspace->m_RootMotionSkeletonPoseLocal && workspace->m_RootMotionSkeletonPoseGlobal;
    }
    // Cleanup hands over a partly filled record, including the pointers of the branch that was not
    // taken, so it depends on AllocateBlob leaving unset pointers null.
    if (!complete)
    {
        DestroyAvatarWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator)
{
    if (!workspace)
        return;
    DestroySkeletonPose(workspace->m_BodySkeletonPoseLocal, allocator);
    DestroySkeletonPose(workspace->m_BodySkeletonPoseGlobal, allocator);
    DestroySkeletonPose(workspace->m_BodySkeletonPoseWork, allocator);
    DestroySkeletonPose(workspace->m_RootMotionSkeletonPoseLocal, allocator);
    DestroySkeletonPose(workspace->m_RootMotionSkeletonPoseGlobal, allocator);
    allocator.Deallocate(workspace->m_HumanPose);
    allocator.Deallocate(workspace);
}

AvatarOutput* CreateAvatarOutput(const AvatarConstant& avatar, bool hasTransformHierarchy, memory::Allocator& allocator)
{
    AvatarOutput* output = AllocateBlob<AvatarOutput>(allocator);
    if (!output)
        return nullptr;
    // Read once, because it decides on the skeleton pose, the motion output and the human poses
    // alike.
    const bool human = !avatar.m_Human.IsNull();
    bool complete = true;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    // A generic avatar with a transform hierarchy gets no skeleton pose here, whereas a human gets
    // one either way. An empty skeleton gets none, and that does not count as a failure.
    if (skeleton && skeleton->m_Count > 0 && (!hasTransformHierarchy || human))
    {
        output->m_SkeletonPose = CreateSkeletonPose(*skeleton, allocator);
        complete = output->m_SkeletonPose != nullptr;
    }
    if (AvatarHasRootMotionNode(avatar) || human)
    {
        output->m_MotionOutput = AllocateBlob<MotionOutput>(allocator);
        // Keeps an earlier failure: a later success must not turn complete back to true.
        complete = complete && output->m_MotionOutput;
    }
    if (human)
    {
        output->m_HumanPoseBase = AllocateBlob<HumanPose>(allocator);
        output->m_HumanPose = AllocateBlob<HumanPose>(allocator);
        complete = complete && output->m_HumanPoseBase && output->m_HumanPose;
    }
    if (!complete)
    {
        DestroyAvatarOutput(output, allocator);
        return nullptr;
    }
    return output;
}

void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator)
{
    if (!output)
        return;
    // The create function does not fill m_Values, yet the output owns whatever array is stored
    // there, so it is released along with the rest.
    DestroyValueArray(output->m_Values, allocator);
    DestroySkeletonPose(output->m_SkeletonPose, allocator);
    allocator.Deallocate(output->m_MotionOutput);
    allocator.Deallocate(output->m_HumanPoseBase);
    allocator.Deallocate(output->m_HumanPose);
    allocator.Deallocate(output);
}
} // namespace kinemo
