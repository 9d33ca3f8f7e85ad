/*
 * Builds and frees the two records a controller needs on an avatar: the memory that lasts between
 * evaluations and the scratch workspace. Two avatar predicates decide the optional parts: a human
 * avatar or a root-motion node brings motion outputs, and a human avatar also brings human poses.
 * The evaluation tests the same predicates before it touches those parts, so the conditions here
 * and there must change together. The creators carry a running success flag through their steps,
 * skip later stages once it drops, and return null instead of a partly built record. The
 * destroyers free elements first, then the arrays that hold them, then the record.
 */
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"

#include <algorithm>

#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"

namespace kinemo
{
// True when the avatar has a human block whose skeleton exists and has at least one node; the
// tests run in this order because each later one dereferences what was checked before. A human
// block with an empty skeleton counts as not human, so it gets no human poses and no feet
// handling.
bool AvatarIsHuman(const AvatarConstant& avatar)
{
    const Human* human = avatar.m_Human.Get();
    return human && !human->m_Skeleton.IsNull() && human->m_Skeleton->m_Count > 0;
}

// Index -1 means that the avatar has no root-motion node. The two predicates are independent of
// each other, so code that needs a motion output tests both.
bool AvatarHasRootMotionNode(const AvatarConstant& avatar)
{
    return avatar.m_RootMotionBoneIndex != -1;
}

namespace
{
// Bools and triggers share the bool part of the parameter values, one consumed-trigger byte each.
uint32_t BoolParameterCount(const ControllerConstant& controller)
{
    const ValueArrayConstant* parameters = controller.m_Values.Get();
    uint32_t count = 0;
    // The null test sits in the loop condition, so a controller without parameters counts as 0.
    // For parameters of type float, bool, trigger and bool the result is 3.
    for (uint32_t i = 0; parameters && i < parameters->m_Count; ++i)
    {
        const uint32_t kind = parameters->m_ValueArray[i].m_Type;
        count += kind == kBoolValue || kind == kTriggerValue ? 1 : 0;
    }
    return count;
}

// Frees what the four pointers of one layer's snapshot refer to, but not the state itself, which
// is an element of the array that DestroyControllerMemory frees afterwards.
void DestroyBlendingState(BlendingState& state, memory::Allocator& allocator)
{
    DestroyValueArray(state.m_DynamicValuesBlending.Get(), allocator);
    DestroyValueArrayMask(state.m_DynamicValuesBlendingMask.Get(), allocator);
    allocator.Deallocate(state.m_MotionBlending.Get());
    allocator.Deallocate(state.m_HumanPoseBlending.Get());
}

// Fills one layer's snapshot, laid out like the animator's generic values so that a layer result
// can be copied into it without a mapping. Nothing is freed here on failure: the caller gets false
// and destroys the whole memory, including the parts this call did allocate.
bool CreateBlendingState(BlendingState& state, bool motion, bool human, const ValueArrayConstant& values,
                         memory::Allocator& allocator)
{
    state.m_DynamicValuesBlending.Set(CreateValueArray(values, allocator));
    state.m_DynamicValuesBlendingMask.Set(CreateValueArrayMask(values, allocator));
    bool complete = !state.m_DynamicValuesBlending.IsNull() && !state.m_DynamicValuesBlendingMask.IsNull();
    // A human avatar needs the motion output even without a root-motion node, because the feet
    // speeds are worked out from the previous foot transforms in it.
    if (motion || human)
    {
        state.m_MotionBlending.Set(AllocateBlob<MotionOutput>(allocator));
        complete = complete && !state.m_MotionBlending.IsNull();
    }
    if (human)
    {
        state.m_HumanPoseBlending.Set(AllocateBlob<HumanPose>(allocator));
        complete = complete && !state.m_HumanPoseBlending.IsNull();
    }
    return complete;
}
} // namespace

// The controller, the avatar and the values layout decide the sizes; the animation set does not,
// as the clip slots live in the workspace. The result starts with the default parameters and
// default layer weights and belongs to the caller, who frees it with DestroyControllerMemory.
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const AnimationSet&, const ValueArrayConstant& values,
                                         memory::Allocator& allocator)
{
    ControllerMemory* memory = AllocateBlob<ControllerMemory>(allocator);
    if (!memory)
        return nullptr;
    const bool human = AvatarIsHuman(avatar);
    const bool motion = AvatarHasRootMotionNode(avatar);
    memory->m_LayerCount = controller.m_LayerCount;
    memory->m_StateMachineCount = controller.m_StateMachineCount;
    BlendingState* states = AllocateBlobArray<BlendingState>(allocator, controller.m_LayerCount);
    float* weights = AllocateBlobArray<float>(allocator, controller.m_LayerCount);
    OffsetPtr<StateMachineMemory>* machines =
        AllocateBlobArray<OffsetPtr<StateMachineMemory>>(allocator, controller.m_StateMachineCount);
    memory->m_InteruptedTransitionsBlendingStateArray.Set(states);
    memory->m_LayerWeights.Set(weights);
    memory->m_StateMachineMemory.Set(machines);
    // A null array is a failure only when it should hold something; with a count of 0 a null
    // result is accepted.
    bool complete =
        (controller.m_LayerCount == 0 || (states && weights)) && (controller.m_StateMachineCount == 0 || machines);
    if (!complete)
    {
        // Counts back to 0 so that the destroy below walks only what exists.
        memory->m_LayerCount = memory->m_StateMachineCount = 0;
        DestroyControllerMemory(memory, allocator);
        allocator.Deallocate(states);
        allocator.Deallocate(weights);
        allocator.Deallocate(machines);
        return nullptr;
    }
    // A controller without parameters keeps a null value array, which is a valid state:
    // EvaluateStateMachines and EvaluateLayers test for it. Without a default block the array
    // stays as CreateValueArray made it.
    if (const ValueArrayConstant* parameters = controller.m_Values.Get())
    {
        memory->m_Values.Set(CreateValueArray(*parameters, allocator));
        complete = !memory->m_Values.IsNull();
        if (complete && !controller.m_DefaultValues.IsNull())
            CopyValueArray(*controller.m_DefaultValues, *memory->m_Values);
    }
    for (uint32_t l = 0; complete && l < controller.m_LayerCount; ++l)
    {
        // Layer 0 gets its stored weight too, although LayerWeight answers 1 for it without
        // looking here.
        weights[l] = controller.m_LayerArray[l].Get()->m_DefaultWeight;
        complete = CreateBlendingState(states[l], motion, human, values, allocator);
    }
    for (uint32_t s = 0; complete && s < controller.m_StateMachineCount; ++s)
    {
        machines[s].Set(CreateStateMachineMemory(*controller.m_StateMachineArray[s].Get(), allocator));
        complete = !machines[s].IsNull();
    }
    // The destroy walks the full counts, not the number built so far, so elements the two loops
    // did not reach must still hold null pointers from their allocation.
    if (!complete)
    {
        DestroyControllerMemory(memory, allocator);
        return nullptr;
    }
    return memory;
}

void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator)
{
    if (!memory)
        return;
    // Each array pointer is tested before its elements are walked, and the arrays are freed after
    // the loops because they hold the pointers the loops read.
    if (OffsetPtr<StateMachineMemory>* machines = memory->m_StateMachineMemory.Get())
        for (uint32_t s = 0; s < memory->m_StateMachineCount; ++s)
            DestroyStateMachineMemory(machines[s].Get(), allocator);
    if (BlendingState* states = memory->m_InteruptedTransitionsBlendingStateArray.Get())
        for (uint32_t l = 0; l < memory->m_LayerCount; ++l)
            DestroyBlendingState(states[l], allocator);
    DestroyValueArray(memory->m_Values.Get(), allocator);
    allocator.Deallocate(memory->m_StateMachineMemory.Get());
    allocator.Deallocate(memory->m_InteruptedTransitionsBlendingStateArray.Get());
    allocator.Deallocate(memory->m_LayerWeights.Get());
    allocator.Deallocate(memory);
}

// Allocates the slots a layer's clips are sampled into: slot k has a value array, a weight and,
// where requested, a motion output and a human pose. The flags must match the avatar predicates,
// since EvaluateLayer indexes the optional arrays on the strength of those alone.
BlendInputs* CreateBlendInputs(uint32_t count, bool motions, bool human, const ValueArrayConstant& values,
                               memory::Allocator& allocator)
{
    BlendInputs* inputs = AllocateBlob<BlendInputs>(allocator);
    if (!inputs)
        return nullptr;
    inputs->m_Count = count;
    inputs->m_Values = AllocateBlobArray<ValueArray*>(allocator, count);
    inputs->m_Weights = AllocateBlobArray<float>(allocator, count);
    if (motions || human)
        inputs->m_Motions = AllocateBlobArray<MotionOutput*>(allocator, count);
    if (human)
        inputs->m_HumanPoses = AllocateBlobArray<HumanPose*>(allocator, count);
    // Optional arrays matter only when they were requested: with motions set and human clear, a
    // null pose array is fine but a null motion array is a failure.
    bool complete = count == 0 || (inputs->m_Values && inputs->m_Weights &&
                                   (!(motions || human) || inputs->m_Motions) && (!human || inputs->m_HumanPoses));
    for (uint32_t k = 0; complete && k < count; ++k)
    {
        inputs->m_Weights[k] = 0;
        inputs->m_Values[k] = CreateValueArray(values, allocator);
        complete = inputs->m_Values[k] != nullptr;
        // The flag is tested before the allocation, so once a part of the slot fails, the parts
        // after it are not allocated and keep their null.
        if (inputs->m_Motions)
            complete = complete && (inputs->m_Motions[k] = AllocateBlob<MotionOutput>(allocator)) != nullptr;
        if (inputs->m_HumanPoses)
            complete = complete && (inputs->m_HumanPoses[k] = AllocateBlob<HumanPose>(allocator)) != nullptr;
    }
    if (!complete)
    {
        DestroyBlendInputs(inputs, allocator);
        return nullptr;
    }
    return inputs;
}

void DestroyBlendInputs(BlendInputs* inputs, memory::Allocator& allocator)
{
    if (!inputs)
        return;
    // Runs over the full count even when creation stopped halfway, which is why the arrays are
    // tested one by one and why unfilled elements have to be null.
    for (uint32_t k = 0; k < inputs->m_Count; ++k)
    {
        if (inputs->m_Values)
            DestroyValueArray(inputs->m_Values[k], allocator);
        if (inputs->m_Motions)
            allocator.Deallocate(inputs->m_Motions[k]);
        if (inputs->m_HumanPoses)
            allocator.Deallocate(inputs->m_HumanPoses[k]);
    }
    allocator.Deallocate(inputs->m_Values);
    allocator.Deallocate(inputs->m_Motions);
    allocator.Deallocate(inputs->m_HumanPoses);
    allocator.Deallocate(inputs->m_Weights);
    allocator.Deallocate(inputs);
}

// Allocates the scratch of one evaluation. Slots, layer results and masks exist once and are
// reused by the layers in turn, so a layer's results have to be mixed into the output before the
// next layer is evaluated.
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& controller, const AvatarConstant& avatar,
                                               const AnimationSet& set, const ValueArrayConstant& values,
                                               memory::Allocator& allocator)
{
    ControllerWorkspace* workspace = AllocateBlob<ControllerWorkspace>(allocator);
    if (!workspace)
        return nullptr;
    const bool human = AvatarIsHuman(avatar);
    const bool motion = AvatarHasRootMotionNode(avatar);
    const uint32_t slots = set.m_ClipSlotsPerLayer;
    const uint32_t machineCount = controller.m_StateMachineCount;
    workspace->m_StateMachineWorkspace = AllocateBlobArray<StateMachineWorkspace*>(allocator, machineCount);
    workspace->m_StateMachineOutput = AllocateBlobArray<StateMachineOutput*>(allocator, machineCount);
    bool complete = machineCount == 0 || (workspace->m_StateMachineWorkspace && workspace->m_StateMachineOutput);
    // The count is stored once both pointer arrays exist, since the destroy indexes both of them
    // by it without a test.
    if (complete)
        workspace->m_StateMachineCount = machineCount;
    uint32_t motionSets = 0;
    for (uint32_t s = 0; complete && s < machineCount; ++s)
    {
        const StateMachineConstant& machine = *controller.m_StateMachineArray[s].Get();
        workspace->m_StateMachineOutput[s] = CreateStateMachineOutput(machine, slots, allocator);
        workspace->m_StateMachineWorkspace[s] = CreateStateMachineWorkspace(machine, slots, allocator);
        complete = workspace->m_StateMachineOutput[s] && workspace->m_StateMachineWorkspace[s];
        // One timing-weight array serves the machines in turn, so it takes the largest motion-set
        // count: machines with 1, 3 and 2 sets share 3 floats.
        motionSets = std::max(motionSets, machine.m_MotionSetCount);
    }
    if (complete && motionSets)
    {
        workspace->m_MotionSetTimingWeights = AllocateBlobArray<float>(allocator, motionSets);
        complete = workspace->m_MotionSetTimingWeights != nullptr;
        if (complete)
        {
            std::fill(workspace->m_MotionSetTimingWeights, workspace->m_MotionSetTimingWeights + motionSets, 0.0f);
            workspace->m_MotionSetTimingWeightCount = motionSets;
        }
    }
    if (complete)
    {
        workspace->m_BlendInputs = CreateBlendInputs(slots, motion, human, values, allocator);
        workspace->m_LayerValues.Set(CreateValueArray(values, allocator));
        workspace->m_ClipStartValues = CreateValueArray(values, allocator);
        workspace->m_ClipStopValues = CreateValueArray(values, allocator);
        workspace->m_ClipMask = CreateValueArrayMask(values, allocator);
        workspace->m_LayerClipMask = CreateValueArrayMask(values, allocator);
        workspace->m_UntouchedMask = CreateValueArrayMask(values, allocator);
        // The allocations above run without a test in between, as one failure does not disturb the
        // others and the destroy frees whatever was made.
        complete = workspace->m_BlendInputs && !workspace->m_LayerValues.IsNull() && workspace->m_ClipStartValues &&
                   workspace->m_ClipStopValues && workspace->m_ClipMask && workspace->m_LayerClipMask &&
                   workspace->m_UntouchedMask;
        if (motion || human)
        {
            workspace->m_LayerMotion.Set(AllocateBlob<MotionOutput>(allocator));
            complete = complete && !workspace->m_LayerMotion.IsNull();
        }
        if (human)
        {
            workspace->m_LayerHumanPose.Set(AllocateBlob<HumanPose>(allocator));
            complete = complete && !workspace->m_LayerHumanPose.IsNull();
        }
    }
    // Room for the case in which every layer fills all its slots: 3 layers with 8 slots give 24
    // records. The capacity stays 0 when there is no array.
    const uint32_t records = controller.m_LayerCount * slots;
    if (complete && records)
    {
        workspace->m_ClipRecords = AllocateBlobArray<ClipEvaluationRecord>(allocator, records);
        complete = workspace->m_ClipRecords != nullptr;
        workspace->m_ClipRecordCapacity = complete ? records : 0;
    }
    // These bytes share their index with the bool values that EvaluateStateMachines resets after
    // the machines have run.
    const uint32_t triggers = BoolParameterCount(controller);
    if (complete && triggers)
    {
        workspace->m_ConsumedTriggers = AllocateBlobArray<uint8_t>(allocator, triggers);
        complete = workspace->m_ConsumedTriggers != nullptr;
        workspace->m_ConsumedTriggerCount = complete ? triggers : 0;
    }
    // Indexed like the clips of the set. The lengths mean nothing until RefreshClipLengths has
    // filled them at the start of a state-machine pass.
    if (complete && set.m_ClipCount)
    {
        workspace->m_ClipLengths = AllocateBlobArray<float>(allocator, set.m_ClipCount);
        complete = workspace->m_ClipLengths != nullptr;
        workspace->m_ClipLengthCount = complete ? set.m_ClipCount : 0;
    }
    if (!complete)
    {
        DestroyControllerWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator)
{
    if (!workspace)
        return;
    for (uint32_t s = 0; s < workspace->m_StateMachineCount; ++s)
    {
        DestroyStateMachineWorkspace(workspace->m_StateMachineWorkspace[s], allocator);
        DestroyStateMachineOutput(workspace->m_StateMachineOutput[s], allocator);
    }
    allocator.Deallocate(workspace->m_StateMachineWorkspace);
    allocator.Deallocate(workspace->m_StateMachineOutput);
    allocator.Deallocate(workspace->m_MotionSetTimingWeights);
    // Frees slot 0's own value array as well, which BlendSlotValues swaps out during a blend and
    // must have put back by now.
    DestroyBlendInputs(workspace->m_BlendInputs, allocator);
    DestroyValueArray(workspace->m_LayerValues.Get(), allocator);
    allocator.Deallocate(workspace->m_LayerMotion.Get());
    allocator.Deallocate(workspace->m_LayerHumanPose.Get());
    allocator.Deallocate(workspace->m_ClipRecords);
    DestroyValueArray(workspace->m_ClipStartValues, allocator);
    DestroyValueArray(workspace->m_ClipStopValues, allocator);
    DestroyValueArrayMask(workspace->m_ClipMask, allocator);
    DestroyValueArrayMask(workspace->m_LayerClipMask, allocator);
    DestroyValueArrayMask(workspace->m_UntouchedMask, allocator);
    allocator.Deallocate(workspace->m_ConsumedTriggers);
    allocator.Deallocate(workspace->m_ClipLengths);
    allocator.Deallocate(workspace);
}
} // namespace kinemo
