#pragma once
// Evaluating a blend tree: weights flow from the root (weight 1) down to the leaves, and the weighted
// leaves come out with their clip ids and the tree's duration. The records are created once, before any
// evaluation, through a kinemo allocator; evaluation and the weight functions allocate nothing.
#include <cstdint>

#include "Runtime/AnimationCore/BlendTree/BlendTreeConstant.h"

namespace kinemo
{
struct ValueArrayConstant;
struct ValueArray;

struct BlendTreeInput
{
    OffsetPtr<const ValueArrayConstant> m_Values; // the controller's parameter layout
    OffsetPtr<const ValueArray> m_Parameters;
};

struct BlendTreeLeafOutput
{
    float m_Weight = 0;
    uint32_t m_ClipID = 0; // -1 ends the list
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0;
};

struct BlendTreeOutput
{
    OffsetPtr<BlendTreeLeafOutput> m_Leaves;
    uint32_t m_Capacity = 0;
    float m_Duration = 0;
};

// Arrays of the node capacity (the largest node count of the trees it serves).
struct BlendTreeWorkspace
{
    uint32_t m_NodeCapacity = 0;
    OffsetPtr<float> m_NodeWeights;
    OffsetPtr<float> m_ChildWeights;
    OffsetPtr<uint32_t> m_IndexScratch;
    OffsetPtr<float2> m_PositionScratch;
};

// Clip lengths (stop time - start time) of the controller's clip list; the leaf at position k of a tree
// uses entry indexOffset + k. A position beyond the list, like a record without a clip, has length 0.
struct BlendTreeClipLengths
{
    const float* lengths = nullptr;
    uint32_t count = 0;
};

BlendTreeInput* CreateBlendTreeInput(const ValueArrayConstant* values, const ValueArray* parameters,
                                     memory::Allocator& allocator);
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator);
BlendTreeOutput* CreateBlendTreeOutput(uint32_t capacity, memory::Allocator& allocator);
void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator);
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCapacity, memory::Allocator& allocator);
void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator);

// Fills the output: the weighted leaves in node order (clip id -1 after the last), and the duration
// sum of weight x |clip length x leaf duration|, or 1 when no leaf carries weight. The output's capacity
// must hold the tree's weighted leaves (CountMaxActiveLeaves); the workspace's node capacity its nodes.
// A blend node whose parameter is missing blends as if it were 0; a node of an unknown blend type gives
// its children no weight.
void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const BlendTreeClipLengths& clips, uint32_t indexOffset);

// One weight per child of the node into the workspace's child weights.
void ComputeBlendChildWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float x, float y);

// The four weight functions, one weight per child into `weights`. Degenerate data (equal neighbouring
// thresholds, opposite directions, bands that cancel out) gives finite weights.
void Blend1dWeights(const Blend1dDataConstant& data, float x, float* weights);
void BlendSimpleDirectional2dWeights(const Blend2dDataConstant& data, float x, float y, float* weights);
void BlendFreeformDirectional2dWeights(const Blend2dDataConstant& data, float x, float y, float* weights,
                                       float2* polarScratch);
void BlendFreeformCartesian2dWeights(const Blend2dDataConstant& data, float x, float y, float* weights,
                                     float2* offsetScratch);
} // namespace kinemo
