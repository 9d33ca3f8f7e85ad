// One animator clip posed onto the hierarchy at one time, outside the animator's own evaluation: a
// throw-away one-state controller over the clip gives the value layout and the bindings, the clip is
// sampled once and its values written. Everything lives in one chained allocator of the call, not the
// animator's, because the field writes may destroy the animator; its own set, state and parameters are
// left alone.
#include <cstring>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Component/AnimatorClipSampler.h"
#include "Runtime/Animation/Generic/AnimationSetBindings.h"
#include "Runtime/Animation/Generic/BindingSet.h"
#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/BlendTree/BlendTreeConstant.h"
#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Runtime/AnimationCore/Clip/ClipSampling.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarEvaluation.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Evaluation/StateClipEvaluation.h"
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Human/HumanPoseMask.h"
#include "Runtime/AnimationCore/Human/HumanRetarget.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
uint32_t NameID(const char* name)
{
    const uint32_t crc = CrcUpdate(CrcInit(), name, std::strlen(name));
    return CrcFinish(crc);
}

// One layer, one machine, one looping state playing only `clipID`; no parameters.
const kinemo::ControllerConstant* BuildOneStateController(uint32_t clipID, kinemo::memory::Allocator& allocator)
{
    using namespace kinemo;
    BlendTreeConstant* tree = CreateSingleClipBlendTree(clipID, allocator);
    if (!tree)
        return nullptr;
    StateConstant* state =
        CreateStateConstant(nullptr, 0, 1.0f, true, false, 0, &tree, 1, clipID, clipID, 0, true, allocator);
    StateMachineConstant* machine =
        state ? CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, allocator) : nullptr;
    LayerConstant* layer = machine ? CreateLayerConstant(0, 0, allocator) : nullptr;
    if (!layer)
        return nullptr;
    SetFullHumanPoseMask(layer->m_BodyMask);
    ValueArrayConstant* parameters = CreateValueArrayConstant(kFloatValue, 0, allocator);
    ValueArray* defaults = parameters ? CreateValueArray(*parameters, allocator) : nullptr;
    return CreateControllerConstant(1, &layer, 1, &machine, parameters, defaults, allocator);
}

const uint32_t kSamplingBlockSize = 262144; // bytes; one block holds a clip of a few hundred curves

// The bone transforms of a human avatar put into its default human pose, the root left where it is.
void PoseDefaultHumanPose(Transform& root, const kinemo::AvatarConstant& avatar, kinemo::memory::Allocator& allocator)
{
    using namespace kinemo;
    AvatarInput* input = CreateAvatarInput(allocator);
    AvatarMemory* memory = CreateAvatarMemory(allocator);
    AvatarWorkspace* workspace = CreateAvatarWorkspace(avatar, allocator);
    AvatarOutput* output = CreateAvatarOutput(avatar, true, allocator);
    SkeletonTransforms* bones = BuildSkeletonTransforms(root, avatar);
    if (input && memory && workspace && output && output->m_HumanPose && output->m_SkeletonPose && bones &&
        workspace->m_BodySkeletonPoseLocal)
    {
        const HumanPose defaultPose; // root at the origin, unrotated, unit scale; every muscle 0
        SkeletonPoseFromHumanPose(*avatar.m_Human, defaultPose, nullptr, memory->m_AvatarX, *output->m_HumanPose,
                                  *workspace->m_BodySkeletonPoseLocal, *workspace->m_BodySkeletonPoseGlobal);
        EvaluateAvatarEnd(avatar, *input, *output, *memory, *workspace);
        WriteSkeletonPose(*bones, *output->m_SkeletonPose);
        NotifyTransforms(root, nullptr, bones);
    }
    DestroySkeletonTransforms(bones);
    DestroyAvatarOutput(output, allocator);
    DestroyAvatarWorkspace(workspace, allocator);
    DestroyAvatarMemory(memory, allocator);
    DestroyAvatarInput(input, allocator);
}
} // namespace

bool Animator::SampleClipOn(Norvo::Component& animator, AnimationClip& clip, float time)
{
    return static_cast<Animator&>(animator).SampleClip(clip, time);
}

bool Animator::SampleClip(AnimationClip& clip, float time)
{
    if (!clip.IsAnimatorMotion())
        return false;
    Norvo::GameObject* gameObject = GetGameObject();
    Transform* root = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    // Without its hierarchy the animator's nodes have no transforms to pose.
    if (!root || !m_HasTransformHierarchy)
        return false;
    kinemo::memory::ChainedAllocator allocator(kSamplingBlockSize);
    Avatar* avatar = m_Avatar;
    const kinemo::AvatarConstant* avatarConstant = avatar ? avatar->GetAsset() : nullptr;
    if (!clip.GetRuntimeMuscleClip())
    {
        // Nothing to sample: a human stands in its default pose, and the caller may try its own way.
        if (avatarConstant && kinemo::AvatarIsHuman(*avatarConstant))
            PoseDefaultHumanPose(*root, *avatarConstant, allocator);
        return false;
    }
    const kinemo::ControllerConstant* controller = BuildOneStateController(NameID(clip.GetName()), allocator);
    if (!controller)
        return false;
    const std::vector<PPtr<AnimationClip>> clips{PPtr<AnimationClip>(&clip)};
    AnimationSetBindings* setBindings = BuildAnimationSetBindings(controller, clips, allocator);
    BindingSet* bindingSet = setBindings && setBindings->animationSet && setBindings->animationSet->m_ClipCount == 1
                                 ? BuildBindingSet(*setBindings, *root, avatarConstant, *controller, false, allocator)
                                 : nullptr;
    kinemo::AnimationSetMemory* setMemory =
        bindingSet ? kinemo::CreateAnimationSetMemory(*setBindings->animationSet, false, allocator) : nullptr;
    const kinemo::ClipMuscleConstant* muscle = setMemory ? setBindings->animationSet->m_Clips[0].m_Constant : nullptr;
    bool applied = false;
    if (muscle && !muscle->m_Clip.IsNull() && setMemory->m_ClipMemory[0] && setMemory->m_ClipOutput &&
        bindingSet->valueConstant)
    {
        kinemo::ValueArray* values = kinemo::CreateValueArray(*bindingSet->valueConstant, allocator);
        kinemo::ValueArrayMask* mask = kinemo::CreateValueArrayMask(*bindingSet->valueConstant, allocator);
        if (values && mask && bindingSet->values)
        {
            kinemo::CopyValueArray(*bindingSet->values, *values);
            kinemo::ClipInput input;
            input.m_Time = time;
            kinemo::SampleClip(*muscle->m_Clip, input, *setMemory->m_ClipMemory[0], *setMemory->m_ClipOutput);
            const kinemo::AnimationSet& set = *setBindings->animationSet;
            kinemo::BindClipValues(*bindingSet->values, set.m_Clips[0], setMemory->m_ClipOutput->m_Values,
                                   set.m_IntegerRemapStride, *values, *mask);
            WriteTransformValues(*bindingSet, *values, nullptr);
            NotifyTransforms(*root, bindingSet);
            // The field writes come last: their callbacks may destroy this animator (not the sampling data).
            WriteFloatValues(*bindingSet, *values);
            WritePPtrValues(*bindingSet, *values);
            applied = true;
        }
    }
    DestroyBindingSet(bindingSet, allocator);
    DestroyAnimationSetBindings(setBindings, allocator);
    return applied;
}
