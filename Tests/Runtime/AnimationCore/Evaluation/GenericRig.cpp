/*
 * Builds a small animation controller with its clips and bindings, and steps it for the tests. The
 * constructor works bottom up because each Create* call takes parts made before it: conditions,
 * transitions, states, state machine, layers and controller, then the avatar, the animation set
 * and its clips. The animator comes last, since its records are created from those constants. One
 * step runs the state machines and then the layers over the same memory and workspace.
 */
#include "Tests/Runtime/AnimationCore/Evaluation/GenericRig.h"

#include "Runtime/AnimationCore/BlendTree/BlendTreeConstant.h"
#include "Runtime/AnimationCore/Evaluation/LayerEvaluation.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"

using namespace kinemo;

namespace
{
BlendTreeConstant* MakeSpeedTree(memory::Allocator& allocator)
{
    BlendTreeNodeConstant* nodes[4];
    nodes[0] = CreateBlendTreeNodeConstant(3, allocator);
    nodes[0]->m_BlendEventID = kSpeedID;
    float thresholds[3] = {0, 1, 2};
    for (uint32_t i = 0; i < 3; ++i)
    {
        nodes[i + 1] = CreateBlendTreeLeafConstant(2 + i, allocator);
        nodes[i + 1]->m_Duration = 1;
        nodes[0]->m_ChildIndices[i] = i + 1;
    }
    nodes[0]->m_Blend1dData.Set(CreateBlend1dDataConstant(thresholds, 3, allocator));
    return CreateBlendTreeConstant(nodes, 4, allocator);
}

// Clip positions in the animation set, as CreateControllerConstant numbers the leaves.
const uint32_t kClipIds[6] = {1, 2, 3, 4, 11, 12};
} // namespace

GenericRig::GenericRig(RigOptions options)
{
    ConditionConstant* jump = CreateConditionConstant(1, kJumpID, 0, 0, chain);
    TransitionConstant* toRun = CreateTransitionConstant(&jump, 1, 1, chain);
    toRun->m_TransitionDuration = 0.5f;
    ConditionConstant* exit = CreateConditionConstant(5, 0, 0, 0.9f, chain);
    TransitionConstant* toIdle = CreateTransitionConstant(&exit, 1, 0, chain);
    toIdle->m_TransitionDuration = 0;
    // The position in these arrays is the motion set: entry 0 plays on layer 0 and entry 1 on
    // layer 1.
    BlendTreeConstant* idleTrees[2] = {CreateSingleClipBlendTree(1, chain), CreateSingleClipBlendTree(11, chain)};
    BlendTreeConstant* runTrees[2] = {MakeSpeedTree(chain), CreateSingleClipBlendTree(12, chain)};
    StateConstant* states[2] = {
        CreateStateConstant(&toRun, 1, 1.0f, false, false, 0, idleTrees, 2, kIdleID, kIdleID, 0, true, chain),
        CreateStateConstant(&toIdle, 1, 1.0f, false, false, 0, runTrees, 2, kRunID, kRunID, 0, true, chain)};
    StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, 2, chain);
    // Both layers name state machine 0, so one state machine memory drives them and they change
    // state together.
    LayerConstant* layers[2] = {CreateLayerConstant(0, 0, chain), CreateLayerConstant(0, 1, chain)};
    layers[0]->m_DefaultWeight = 1;
    layers[1]->m_DefaultWeight = 0.5f;
    // Each kind has its own value array, so speed is float 0 and jump, a trigger kept among the
    // bools, is bool 0. SetSpeed, SetJump and Jump rely on these positions.
    uint32_t kinds[2] = {kFloatValue, kTriggerValue};
    ValueArrayConstant* parameters = CreateValueArrayConstantFromKinds(kinds, 2, chain);
    parameters->m_ValueArray[0].m_ID = kSpeedID;
    parameters->m_ValueArray[1].m_ID = kJumpID;
    controller = CreateControllerConstant(options.noLayers ? 0 : 2, layers, 1, &machine, parameters,
                                          CreateValueArray(*parameters, chain), chain);

    avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), chain);
    if (options.rootMotionNode)
        avatar->m_RootMotionBoneIndex = 0;

    set = CreateAnimationSet(*controller, 6, heap);
    generic = CreateValueArrayConstant(kFloatValue, 4, heap);
    for (uint32_t i = 0; i < 4; ++i)
        generic->m_ValueArray[i].m_ID = 100 + i;
    set->m_GenericValues = generic;
    set->m_IntegerRemapStride = 4;
    // The defaults are negative and the clip values positive, so a test can tell an untouched
    // float from an animated one.
    defaults = CreateValueArray(*generic, chain);
    for (uint32_t i = 0; i < 4; ++i)
        defaults->m_FloatValues[i] = -1.0f - static_cast<float>(i);
    for (uint32_t c = 0; c < 6; ++c)
    {
        // Clip 3 gives 30 and clip 11 gives 1100, so a blended value shows which clips went into
        // it.
        float value = kClipIds[c] < 10 ? 10.0f * kClipIds[c] : 100.0f * kClipIds[c];
        clips.push_back(std::make_unique<ClipFixture>(LinearDenseRecipe({value}, {value})));
        AnimationSetClip& entry = set->m_Clips[c];
        entry.m_Constant = clips.back()->constant;
        entry.m_ClipIndex = static_cast<int32_t>(c);
        entry.m_CurveCount = 1;
        // An index of -1 marks a float the clip does not animate. One entry is then bound to curve
        // 0: float 0 for clips 1 to 4, float 1 for clips 11 and 12, which keeps the two layers off
        // each other's values.
        entry.m_FloatIndex = static_cast<int16_t*>(heap.Allocate(4 * sizeof(int16_t), 2));
        for (uint32_t i = 0; i < 4; ++i)
            entry.m_FloatIndex[i] = -1;
        entry.m_FloatIndex[kClipIds[c] < 10 ? 0 : 1] = 0;
    }
    for (uint32_t l = 0; l < set->m_LayerCount; ++l)
    {
        set->m_LayerMasks[l] = CreateValueArrayMask(*generic, heap);
        SetValueArrayMask(*set->m_LayerMasks[l], 1);
    }
    bindings.m_DynamicValuesConstant = generic;
    bindings.m_DynamicValuesDefault = defaults;
    bindings.m_RootMotionLayerMask = rootMotionLayers;
    bindings.m_Avatar = avatar;
    bindings.m_Controller = controller;
    bindings.m_AnimationSet = set;

    // The members filled below are shortcuts to records the animator owns, valid only until it is
    // reset.
    animator = std::make_unique<Animator>(*this);
    setMemory = animator->setMemory;
    input = animator->input;
    memory = animator->memory;
    workspace = animator->workspace;
    output = animator->output;
    controllerMemory = animator->controllerMemory;
    controllerWorkspace = animator->controllerWorkspace;
}

GenericRig::~GenericRig()
{
    // Reset by hand because members are destroyed after this body, when the set the records were
    // created from would already be gone.
    animator.reset();
    DestroyAnimationSet(set, heap);
}

// In the animator's order: avatar memory, input, workspace and output, then the controller records.
GenericRig::Animator::Animator(GenericRig& owner) : rig(owner)
{
    memory::Allocator& heap = rig.heap;
    setMemory = CreateAnimationSetMemory(*rig.set, false, heap);
    memory = CreateAvatarMemory(heap);
    input = CreateAvatarInput(heap);
    input->m_GotoStateInfos = AllocateBlobArray<GotoStateInfo>(heap, 2);
    workspace = CreateAvatarWorkspace(*rig.avatar, heap);
    output = CreateAvatarOutput(*rig.avatar, true, heap);
    output->m_Values = CreateValueArray(*rig.generic, heap);
    controllerMemory = CreateControllerMemory(*rig.controller, *rig.avatar, *rig.set, *rig.generic, heap);
    controllerWorkspace = CreateControllerWorkspace(*rig.controller, *rig.avatar, *rig.set, *rig.generic, heap);
    // EvaluateLayers is not handed the controller records as arguments; it gets the avatar memory
    // and workspace, which carry these links to them.
    memory->m_ControllerMemory.Set(controllerMemory);
    workspace->m_ControllerWorkspace = controllerWorkspace;
}

GenericRig::Animator::~Animator()
{
    memory::Allocator& heap = rig.heap;
    DestroyControllerWorkspace(controllerWorkspace, heap);
    DestroyControllerMemory(controllerMemory, heap);
    DestroyAvatarOutput(output, heap);
    DestroyAvatarWorkspace(workspace, heap);
    DestroyAvatarInput(input, heap);
    DestroyAvatarMemory(memory, heap);
    DestroyAnimationSetMemory(setMemory, heap);
}

void GenericRig::Animator::Evaluate(float deltaTime)
{
    input->m_DeltaTime = deltaTime;
    // The state machines go first because they settle the states, times and clip lists that the
    // layers then sample.
    EvaluateStateMachines(*rig.avatar, *input, *output, *controllerMemory, *workspace, rig.controller, *rig.set);
    EvaluateLayers(rig.bindings, *input, *output, *memory, *workspace, *setMemory);
}

// Writes to the rig's own animator; a second Animator over the same rig keeps its own parameters.
void GenericRig::SetSpeed(float speed)
{
    controllerMemory->m_Values->m_FloatValues[0] = speed;
}

void GenericRig::SetJump(bool on)
{
    controllerMemory->m_Values->m_BoolValues[0] = on;
}

bool GenericRig::Jump() const
{
    return controllerMemory->m_Values->m_BoolValues[0];
}
