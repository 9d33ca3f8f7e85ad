/*
 * Turns a blend tree and its parameter values into a list of weighted leaves and one blended
 * duration. Evaluation gives the root weight 1 and pushes weights down in a single pass over the
 * nodes, which works because parents come before children. The workspace holds the weights in
 * between and is overwritten by each call, so evaluations running at the same time need separate
 * ones. Its capacity must cover the tree's nodes, while the output's capacity limits how many
 * leaves are reported.
 */
#include "Runtime/AnimationCore/BlendTree/BlendTreeEvaluation.h"

#include <cmath>

#include "Runtime/AnimationCore/Values/ValueArray.h"

namespace kinemo
{
// The input only refers to the layout and the values; both must outlive it, and destroying it
// leaves them alone.
BlendTreeInput* CreateBlendTreeInput(const ValueArrayConstant* values, const ValueArray* parameters,
                                     memory::Allocator& allocator)
{
    BlendTreeInput* input = AllocateBlob<BlendTreeInput>(allocator);
    if (input)
    {
        input->m_Values.Set(values);
        input->m_Parameters.Set(parameters);
    }
    return input;
}

void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator)
{
    allocator.Deallocate(input);
}

BlendTreeOutput* CreateBlendTreeOutput(uint32_t capacity, memory::Allocator& allocator)
{
    BlendTreeOutput* output = AllocateBlob<BlendTreeOutput>(allocator);
    if (!output)
        return nullptr;
    output->m_Leaves.Set(AllocateBlobArray<BlendTreeLeafOutput>(allocator, capacity));
    // With capacity 0 evaluation writes no leaf and reports duration 1.
    output->m_Capacity = output->m_Leaves.IsNull() ? 0 : capacity;
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator)
{
    if (!output)
        return;
    allocator.Deallocate(output->m_Leaves.Get());
    allocator.Deallocate(output);
}

// Child weights need no more room than node weights, because evaluation skips a node that claims
// more children than the tree has nodes.
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCapacity, memory::Allocator& allocator)
{
    BlendTreeWorkspace* workspace = AllocateBlob<BlendTreeWorkspace>(allocator);
    if (!workspace)
        return nullptr;
    workspace->m_NodeWeights.Set(AllocateBlobArray<float>(allocator, nodeCapacity));
    workspace->m_ChildWeights.Set(AllocateBlobArray<float>(allocator, nodeCapacity));
    workspace->m_IndexScratch.Set(AllocateBlobArray<uint32_t>(allocator, nodeCapacity));
    workspace->m_PositionScratch.Set(AllocateBlobArray<float2>(allocator, nodeCapacity));
    // One missing array sets the capacity to 0, so every tree with nodes counts as too large. The
    // arrays that did succeed stay linked and are freed with the workspace.
    bool complete = !workspace->m_NodeWeights.IsNull() && !workspace->m_ChildWeights.IsNull() &&
                    !workspace->m_IndexScratch.IsNull() && !workspace->m_PositionScratch.IsNull();
    workspace->m_NodeCapacity = complete ? nodeCapacity : 0;
    return workspace;
}

void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator)
{
    if (!workspace)
        return;
    allocator.Deallocate(workspace->m_NodeWeights.Get());
    allocator.Deallocate(workspace->m_ChildWeights.Get());
    allocator.Deallocate(workspace->m_IndexScratch.Get());
    allocator.Deallocate(workspace->m_PositionScratch.Get());
    allocator.Deallocate(workspace);
}

namespace
{
// A float parameter's value; 0 when the layout has no such float.
float BlendParameter(const BlendTreeInput& input, uint32_t id)
{
    const ValueArrayConstant* values = input.m_Values.Get();
    const ValueArray* parameters = input.m_Parameters.Get();
    // Lookup takes two steps: the id gives a position in the layout, and the entry there gives the
    // slot among the floats.
    int32_t position = FindValueIndex(values, id);
    if (position == -1 || !parameters)
        return 0;
    const ValueConstant& entry = values->m_ValueArray[position];
    if (entry.m_Type != kFloatValue || entry.m_Index >= parameters->m_FloatCount)
        return 0;
    return parameters->m_FloatValues[entry.m_Index];
}
} // namespace

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const BlendTreeClipLengths& clips, uint32_t indexOffset)
{
    BlendTreeLeafOutput* leaves = output.m_Leaves.Get();
    // The clip id alone marks a slot as unused. The other fields keep what an earlier call wrote,
    // so readers must test the id first.
    for (uint32_t i = 0; i < output.m_Capacity; ++i)
        leaves[i].m_ClipID = kNoBlendTreeClip;
    output.m_Duration = 0;

    // A workspace smaller than the tree would be written past its end: such a tree outputs nothing.
    const uint32_t nodeCount = tree.m_NodeCount <= workspace.m_NodeCapacity ? tree.m_NodeCount : 0;
    float* nodeWeights = workspace.m_NodeWeights.Get();
    const float* childWeights = workspace.m_ChildWeights.Get();
    // Clears the last call's weights, so a node that no parent reaches counts as weightless.
    for (uint32_t i = 0; i < nodeCount; ++i)
        nodeWeights[i] = 0;
    if (nodeCount > 0)
        nodeWeights[0] = 1;

    // Two counters: one numbers every leaf to find its clip length, the other only the leaves
    // written. With offset 4 and leaf weights 0, 0.25, 0.75, output slots 0 and 1 use lengths 5
    // and 6.
    uint32_t leafPosition = 0, outputCount = 0;
    for (uint32_t i = 0; i < nodeCount; ++i)
    {
        const BlendTreeNodeConstant& node = tree.Node(i);
        const float weight = nodeWeights[i];
        if (node.IsLeaf())
        {
            // Leaves beyond the capacity are dropped and add nothing to the duration either.
            if (weight > 0 && outputCount < output.m_Capacity)
            {
                uint32_t clip = indexOffset + leafPosition;
                // An unknown length counts as 0: the leaf is still output but adds no time.
                float length = clips.lengths && clip < clips.count ? clips.lengths[clip] : 0.0f;
                float scaled = length * node.m_Duration;
                BlendTreeLeafOutput& leaf = leaves[outputCount++];
                leaf.m_Weight = weight;
                leaf.m_ClipID = node.m_ClipID;
                // The sign only gives the direction; the duration uses the magnitude. Weights 0.25
                // and 0.75 with scaled lengths 2 and -2 give 0.5 + 1.5 = 2, the second leaf
                // reversed.
                leaf.m_Reverse = scaled < 0;
                leaf.m_CycleOffset = node.m_CycleOffset;
                leaf.m_Mirror = node.m_Mirror;
                output.m_Duration += weight * std::fabs(scaled);
            }
            ++leafPosition;
            continue;
        }
        // The child weight buffer holds at least as many entries as the tree has nodes, so this
        // bound keeps the writes inside it.
        if (node.m_ChildCount == 0 || node.m_ChildCount > nodeCount)
            continue;
        float x = BlendParameter(input, node.m_BlendEventID);
        float y = node.m_BlendType != kSimple1D ? BlendParameter(input, node.m_BlendEventYID) : 0.0f;
        // The results land in the workspace's child weights, which the next blend node overwrites,
        // so they are handed on at once.
        ComputeBlendChildWeights(node, workspace, x, y);
        for (uint32_t c = 0; c < node.m_ChildCount; ++c)
        {
            uint32_t child = node.m_ChildIndices[c];
            // A child at or before this node has already had its turn, so weight given to it would
            // go nowhere. Weights multiply down the tree: 0.4 under a parent of 0.5 becomes 0.2.
            // They are assigned, not added, so a node should have one parent.
            if (child > i && child < nodeCount)
                nodeWeights[child] = childWeights[c] * weight;
        }
    }
    // Without any leaf the duration is 1 instead of 0. Leaves whose lengths are all 0 still leave
    // it at 0.
    if (outputCount == 0)
        output.m_Duration = 1.0f;
}
} // namespace kinemo
