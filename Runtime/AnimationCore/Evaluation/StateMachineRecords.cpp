/*
 * Creates and destroys the memory, workspace and output that EvaluateStateMachine works on, sized
 * from the machine's motion-set count, its largest blend tree and the caller's number of clip
 * slots. A creator returns null if an allocation fails, after releasing what it had built. The
 * workspace and output creators do so through their own destroy functions, so they store the
 * motion-set count before the first child is allocated. Each record must be destroyed with the
 * allocator that created it.
 */
#include "Runtime/AnimationCore/Evaluation/StateMachineRecords.h"

#include <algorithm>

#include "Runtime/AnimationCore/Controller/ControllerConstant.h"

namespace kinemo
{
// The default state is stored unchecked; EvaluateStateMachine replaces an index outside the
// machine. A machine without motion sets is valid and needs no weights, so a null array counts as
// a failure only when the count is above 0.
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& machine, memory::Allocator& allocator)
{
    StateMachineMemory* memory = AllocateBlob<StateMachineMemory>(allocator);
    if (!memory)
        return nullptr;
    memory->m_CurrentStateIndex = machine.m_DefaultState;
    float* weights = AllocateBlobArray<float>(allocator, machine.m_MotionSetCount);
    if (machine.m_MotionSetCount && !weights)
    {
        allocator.Deallocate(memory);
        return nullptr;
    }
    // Zeroed rather than left to the first evaluation: a reader before it sees no weight, not garbage.
    std::fill(weights, weights + machine.m_MotionSetCount, 0.0f);
    memory->m_MotionSetAutoWeightArray.Set(weights);
    memory->m_MotionSetCount = machine.m_MotionSetCount;
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator)
{
    if (!memory)
        return;
    // The array is reachable only through the record, so it has to go first.
    allocator.Deallocate(memory->m_MotionSetAutoWeightArray.Get());
    allocator.Deallocate(memory);
}

namespace
{
// A motion set's blend-tree workspace serves whichever state is being evaluated, so it must fit
// the largest tree of the whole machine: trees of 3, 12 and 5 nodes call for 12. Tree indices that
// the evaluation would skip are skipped here too, and a machine without trees yields 0.
uint32_t LargestNodeCount(const StateMachineConstant& machine)
{
    uint32_t largest = 0;
    for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
    {
        const StateConstant* state = machine.m_StateConstantArray[s].Get();
        for (uint32_t m = 0; state && m < state->m_MotionSetCount; ++m)
        {
            int32_t tree = state->m_BlendTreeConstantIndexArray[m];
            if (tree >= 0 && static_cast<uint32_t>(tree) < state->m_BlendTreeCount)
                largest = std::max(largest, state->m_BlendTreeConstantArray[tree].Get()->m_NodeCount);
        }
    }
    return largest;
}
} // namespace

// Builds one input, output and workspace per motion set. The parameter layout, the
// consumed-trigger bytes and the clip lengths are left for the caller to fill in before an
// evaluation.
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& machine, uint32_t clipSlots,
                                                   memory::Allocator& allocator)
{
    StateMachineWorkspace* workspace = AllocateBlob<StateMachineWorkspace>(allocator);
    if (!workspace)
        return nullptr;
    const uint32_t count = machine.m_MotionSetCount;
    const uint32_t nodes = LargestNodeCount(machine);
    workspace->m_MotionSetCount = count;
    workspace->m_BlendTreeInputs = AllocateBlobArray<BlendTreeInput*>(allocator, count);
    workspace->m_BlendTreeOutputs = AllocateBlobArray<BlendTreeOutput*>(allocator, count);
    workspace->m_BlendTreeWorkspaces = AllocateBlobArray<BlendTreeWorkspace*>(allocator, count);
    // With no motion sets there is nothing to hold, so the three arrays may be null.
    bool complete = count == 0 ||
                    (workspace->m_BlendTreeInputs && workspace->m_BlendTreeOutputs && workspace->m_BlendTreeWorkspaces);
    for (uint32_t m = 0; complete && m < count; ++m)
    {
        workspace->m_BlendTreeInputs[m] = CreateBlendTreeInput(nullptr, nullptr, allocator);
        workspace->m_BlendTreeOutputs[m] = CreateBlendTreeOutput(clipSlots, allocator);
        workspace->m_BlendTreeWorkspaces[m] = CreateBlendTreeWorkspace(nodes, allocator);
        complete =
            workspace->m_BlendTreeInputs[m] && workspace->m_BlendTreeOutputs[m] && workspace->m_BlendTreeWorkspaces[m];
    }
    // The destroy function walks all count entries even if the loop stopped early, so entries that
    // were not reached must read as null.
    if (!complete)
    {
        DestroyStateMachineWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

// Also handles a workspace that was only partly built, which is why each array is tested before
// its entries are used. m_Values and m_ConsumedTriggers are not released here and stay with
// whoever set them.
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator)
{
    if (!workspace)
        return;
    for (uint32_t m = 0; m < workspace->m_MotionSetCount; ++m)
    {
        if (workspace->m_BlendTreeInputs)
            DestroyBlendTreeInput(workspace->m_BlendTreeInputs[m], allocator);
        if (workspace->m_BlendTreeOutputs)
            DestroyBlendTreeOutput(workspace->m_BlendTreeOutputs[m], allocator);
        if (workspace->m_BlendTreeWorkspaces)
            DestroyBlendTreeWorkspace(workspace->m_BlendTreeWorkspaces[m], allocator);
    }
    allocator.Deallocate(workspace->m_BlendTreeInputs);
    allocator.Deallocate(workspace->m_BlendTreeOutputs);
    allocator.Deallocate(workspace->m_BlendTreeWorkspaces);
    allocator.Deallocate(workspace);
}

namespace
{
// The five arrays run in parallel: entry n of each describes the same clip. With no clip slots the
// list stays without arrays, and its capacity of 0 keeps the evaluation from writing to it. On
// failure the arrays already allocated stay in the record for DestroyMotionSetOutput.
bool CreateMotionSetOutput(MotionSetOutput& output, uint32_t clipSlots, memory::Allocator& allocator)
{
    if (clipSlots == 0)
        return true;
    output.m_ClipIndices = AllocateBlobArray<uint32_t>(allocator, clipSlots);
    output.m_Weights = AllocateBlobArray<float>(allocator, clipSlots);
    output.m_Reverse = AllocateBlobArray<uint8_t>(allocator, clipSlots);
    output.m_Mirror = AllocateBlobArray<uint8_t>(allocator, clipSlots);
    output.m_CycleOffsets = AllocateBlobArray<float>(allocator, clipSlots);
    bool complete =
        output.m_ClipIndices && output.m_Weights && output.m_Reverse && output.m_Mirror && output.m_CycleOffsets;
    output.m_Capacity = complete ? clipSlots : 0;
    return complete;
}

void DestroyMotionSetOutput(MotionSetOutput& output, memory::Allocator& allocator)
{
    allocator.Deallocate(output.m_ClipIndices);
    allocator.Deallocate(output.m_Weights);
    allocator.Deallocate(output.m_Reverse);
    allocator.Deallocate(output.m_Mirror);
    allocator.Deallocate(output.m_CycleOffsets);
}

// Stops at the first motion set that fails and cleans up nothing itself; CreateStateMachineOutput
// then destroys the whole output.
bool CreateStateOutput(StateOutput& output, uint32_t motionSets, uint32_t clipSlots, memory::Allocator& allocator)
{
    if (motionSets == 0)
        return true;
    output.m_MotionSets = AllocateBlobArray<MotionSetOutput>(allocator, motionSets);
    bool complete = output.m_MotionSets != nullptr;
    for (uint32_t m = 0; complete && m < motionSets; ++m)
        complete = CreateMotionSetOutput(output.m_MotionSets[m], clipSlots, allocator);
    return complete;
}

void DestroyStateOutput(StateOutput& output, uint32_t motionSets, memory::Allocator& allocator)
{
    // Null when there are no motion sets, or when creation failed before this state's array
    // existed.
    if (!output.m_MotionSets)
        return;
    for (uint32_t m = 0; m < motionSets; ++m)
        DestroyMotionSetOutput(output.m_MotionSets[m], allocator);
    allocator.Deallocate(output.m_MotionSets);
}
} // namespace

StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& machine, uint32_t clipSlots,
                                             memory::Allocator& allocator)
{
    StateMachineOutput* output = AllocateBlob<StateMachineOutput>(allocator);
    if (!output)
        return nullptr;
    // The destroy function reads the count from the record, so it must be in place before a
    // failure can lead there.
    output->m_MotionSetCount = machine.m_MotionSetCount;
    // If the current state's lists fail, the next state's are not attempted, and its null array
    // makes DestroyStateOutput skip it.
    if (!CreateStateOutput(output->m_Current, machine.m_MotionSetCount, clipSlots, allocator) ||
        !CreateStateOutput(output->m_Next, machine.m_MotionSetCount, clipSlots, allocator))
    {
        DestroyStateMachineOutput(output, allocator);
        return nullptr;
    }
    return output;
}

void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator)
{
    if (!output)
        return;
    DestroyStateOutput(output->m_Current, output->m_MotionSetCount, allocator);
    DestroyStateOutput(output->m_Next, output->m_MotionSetCount, allocator);
    allocator.Deallocate(output);
}
} // namespace kinemo
