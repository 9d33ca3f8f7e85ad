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
#include "Runtime/AnimationCore/Clip/ClipPose.h"
#include "Runtime/AnimationCore/Clip/ClipSampling.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarEvaluation.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Evaluation/StateClipEvaluation.h"
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Human/HumanPoseMask.h"
#include "Runtime/AnimationCore/Human/HumanPoseOps.h"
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

namespace
{
// The human part of one sampled clip: the root pose from its muscle curves, the skeleton pose from it,
// written onto the bone transforms.
void PoseHumanFromClip(const kinemo::AvatarConstant& avatar, const kinemo::ClipMuscleConstant& muscle,
                       const float* curves, const kinemo::ControllerConstant& controller,
                       kinemo::memory::Allocator& allocator, const SkeletonTransforms& bones)
{
    using namespace kinemo;
    AvatarInput* input = CreateAvatarInput(allocator);
    AvatarMemory* memory = CreateAvatarMemory(allocator);
    AvatarWorkspace* workspace = CreateAvatarWorkspace(avatar, allocator);
    AvatarOutput* output = CreateAvatarOutput(avatar, true, allocator);
    if (input && memory && workspace && output && output->m_HumanPose && output->m_HumanPoseBase &&
        output->m_SkeletonPose && workspace->m_BodySkeletonPoseLocal)
    {
        HumanPoseFromClipValues(muscle, curves, *output->m_HumanPoseBase);
        CopyHumanPose(*output->m_HumanPose, *output->m_HumanPoseBase, false);
        EvaluateHumanPose(avatar, *input, *output, *memory, *workspace, &controller);
        EvaluateAvatarEnd(avatar, *input, *output, *memory, *workspace);
        WriteSkeletonPose(bones, *output->m_SkeletonPose);
    }
    DestroyAvatarOutput(output, allocator);
    DestroyAvatarWorkspace(workspace, allocator);
    DestroyAvatarMemory(memory, allocator);
    DestroyAvatarInput(input, allocator);
}

// Curve-driven parameters of the sampling controller take the sampled values (its own, never the
// animator's).
void CopyCurveParameters(const kinemo::ControllerConstant& controller, const kinemo::AnimationSet& set,
                         const kinemo::ValueArrayConstant& layout, const kinemo::ValueArray& values,
                         kinemo::memory::Allocator& allocator)
{
    if (controller.m_Values.IsNull() || !set.m_ControllerValueMap || set.m_ControllerValueCount == 0)
        return;
    kinemo::ValueArray* parameters = kinemo::CreateValueArray(*controller.m_Values, allocator);
    if (parameters)
        kinemo::CopyValueArrayByDestinationMap(layout, values, *controller.m_Values, *parameters,
                                               set.m_ControllerValueMap);
    kinemo::DestroyValueArray(parameters, allocator);
}
} // namespace

bool Animator::SampleClip(AnimationClip& clip, float time)
{
    if (!clip.IsAnimatorMotion())
        return false;
    Norvo::GameObject* gameObject = GetGameObject();
    Transform* root = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    if (!root)
        return false;
    kinemo::memory::ChainedAllocator allocator(kSamplingBlockSize);
    Avatar* avatar = m_Avatar;
    const kinemo::AvatarConstant* avatarConstant = avatar ? avatar->GetAsset() : nullptr;
    const bool human = avatarConstant && kinemo::AvatarIsHuman(*avatarConstant);
    if (!clip.GetRuntimeMuscleClip())
    {
        // Nothing to sample: a human stands in its default pose, and the caller may try its own way.
        if (human && m_HasTransformHierarchy)
            PoseDefaultHumanPose(*root, *avatarConstant, allocator);
        return false;
    }
    const kinemo::ControllerConstant* controller = BuildOneStateController(NameID(clip.GetName()), allocator);
    if (!controller)
        return false;
    const std::vector<PPtr<AnimationClip>> clips{PPtr<AnimationClip>(&clip)};
    AnimationSetBindings* setBindings = BuildAnimationSetBindings(controller, clips, allocator);
    BindingSet* bindingSet = nullptr;
    if (setBindings && setBindings->animationSet && setBindings->animationSet->m_ClipCount == 1)
    {
        // An optimised hierarchy has no bones to write: its values go to the avatar's nodes, and only
        // the fields and references of the transforms it kept are written.
        if (m_HasTransformHierarchy)
            bindingSet = BuildBindingSet(*setBindings, *root, avatarConstant, *controller, false, allocator);
        else if (avatarConstant && !avatarConstant->m_AvatarSkeleton.IsNull())
            bindingSet = BuildBindingSetFromAvatar(*setBindings, *root, *avatarConstant, *controller, false, allocator);
    }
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
            kinemo::SetValueArrayMask(*mask, 0);
            const kinemo::AnimationSet& set = *setBindings->animationSet;
            const float* curves = setMemory->m_ClipOutput->m_Values;
            kinemo::BindClipValues(*bindingSet->values, set.m_Clips[0], curves, set.m_IntegerRemapStride, *values,
                                   *mask);
            CopyCurveParameters(*controller, set, *bindingSet->valueConstant, *values, allocator);
            SkeletonTransforms* bones =
                human && m_HasTransformHierarchy ? BuildSkeletonTransforms(*root, *avatarConstant) : nullptr;
            if (bones)
                PoseHumanFromClip(*avatarConstant, *muscle, curves, *controller, allocator, *bones);
            WriteTransformValues(*bindingSet, *values, nullptr);
            NotifyTransforms(*root, bindingSet, bones);
            DestroySkeletonTransforms(bones);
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
