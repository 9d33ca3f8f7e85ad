/*
 * Builds blend trees from allocator-backed records and answers questions about their leaves. Nodes
 * are made first, their child indexes and blend data filled in by the caller, and then gathered
 * into a tree that points at them. A count is set only when its array exists, so a failed array
 * leaves an empty record instead of a count without data. Leaf ids are fetched in two steps: count
 * the leaves to size the buffer, then fill it.
 */
#include "Runtime/AnimationCore/BlendTree/BlendTreeConstant.h"

#include <cmath>

namespace kinemo
{
// Sets the same values as the member initializers. It has no allocator, so arrays the node pointed
// at are unlinked, not freed.
void InitBlendTreeNodeConstant(BlendTreeNodeConstant& node)
{
    node.m_BlendType = kSimple1D;
    node.m_BlendEventID = 0xFFFFFFFFu;
    node.m_BlendEventYID = 0xFFFFFFFFu;
    node.m_ChildCount = 0;
    node.m_ChildIndices.Reset();
    node.m_Blend1dData.Reset();
    node.m_Blend2dData.Reset();
    node.m_ClipID = kNoBlendTreeClip;
    node.m_ClipIndex = kNoBlendTreeClip;
    node.m_Duration = 0;
    node.m_CycleOffset = 0;
    node.m_Mirror = false;
}

BlendTreeNodeConstant* CreateBlendTreeNodeConstant(uint32_t childCount, memory::Allocator& allocator)
{
    BlendTreeNodeConstant* node = AllocateBlob<BlendTreeNodeConstant>(allocator);
    if (!node)
        return nullptr;
    node->m_ChildIndices.Set(AllocateBlobArray<uint32_t>(allocator, childCount));
    // A failed index array leaves a node without children; null is returned only when the node
    // itself fails.
    node->m_ChildCount = node->m_ChildIndices.IsNull() ? 0 : childCount;
    return node;
}

BlendTreeNodeConstant* CreateBlendTreeLeafConstant(uint32_t clipID, memory::Allocator& allocator)
{
    BlendTreeNodeConstant* node = CreateBlendTreeNodeConstant(0, allocator);
    if (!node)
        return nullptr;
    node->m_ClipID = clipID;
    // The duration scales the clip length, so 1 plays a 2 second clip in 2 seconds.
    node->m_Duration = 1.0f;
    return node;
}

Blend1dDataConstant* CreateBlend1dDataConstant(const float* thresholds, uint32_t count, memory::Allocator& allocator)
{
    Blend1dDataConstant* data = AllocateBlob<Blend1dDataConstant>(allocator);
    if (!data)
        return nullptr;
    float* values = AllocateBlobArray<float>(allocator, count);
    // Thresholds are copied in the given order without sorting, so the caller has to pass them
    // ascending.
    for (uint32_t i = 0; values && i < count; ++i)
        values[i] = thresholds[i];
    data->m_ChildThresholdArray.Set(values);
    data->m_ChildCount = values ? count : 0;
    return data;
}

Blend2dDataConstant* CreateBlend2dDataConstant(const float2* positions, uint32_t count, memory::Allocator& allocator)
{
    Blend2dDataConstant* data = AllocateBlob<Blend2dDataConstant>(allocator);
    // No children gives a valid record without arrays.
    if (!data || count == 0)
        return data;
    float2* childPositions = AllocateBlobArray<float2>(allocator, count);
    float* magnitudes = AllocateBlobArray<float>(allocator, count);
    float2* pairVectors = AllocateBlobArray<float2>(allocator, count * count);
    float* pairAverages = AllocateBlobArray<float>(allocator, count * count);
    MotionNeighborList* neighbors = AllocateBlobArray<MotionNeighborList>(allocator, count);
    // All or nothing: if one of the five arrays is missing, the counts stay 0 and no array is
    // linked.
    if (!childPositions || !magnitudes || !pairVectors || !pairAverages || !neighbors)
        return data;
    for (uint32_t i = 0; i < count; ++i)
    {
        childPositions[i] = positions[i];
        // Euclidean length: position (3, 4) gives 5.
        magnitudes[i] = std::sqrt(positions[i].x * positions[i].x + positions[i].y * positions[i].y);
    }
    data->m_ChildCount = data->m_ChildMagnitudeCount = data->m_ChildNeighborListCount = count;
    // One entry per ordered pair: 3 children need 9, and pair (1, 2) sits at 1 + 2 * 3 = 7.
    data->m_ChildPairVectorCount = data->m_ChildPairAvgMagInvCount = count * count;
    data->m_ChildPositionArray.Set(childPositions);
    data->m_ChildMagnitudeArray.Set(magnitudes);
    data->m_ChildPairVectorArray.Set(pairVectors);
    data->m_ChildPairAvgMagInvArray.Set(pairAverages);
    data->m_ChildNeighborListArray.Set(neighbors);
    return data;
}

// Nodes are linked, not copied, so they must live as long as the tree. Their position in the input
// becomes the index that child lists use, so parents go before children.
BlendTreeConstant* CreateBlendTreeConstant(BlendTreeNodeConstant* const* nodes, uint32_t count,
                                           memory::Allocator& allocator)
{
    BlendTreeConstant* tree = AllocateBlob<BlendTreeConstant>(allocator);
    if (!tree)
        return nullptr;
    BlobRecordPointer<BlendTreeNodeConstant>* array =
        AllocateBlobArray<BlobRecordPointer<BlendTreeNodeConstant>>(allocator, count);
    for (uint32_t i = 0; array && i < count; ++i)
        array[i].Set(nodes[i]);
    tree->m_NodeArray.Set(array);
    tree->m_NodeCount = array ? count : 0;
    return tree;
}

BlendTreeConstant* CreateSingleClipBlendTree(uint32_t clipID, memory::Allocator& allocator)
{
    BlendTreeNodeConstant* leaf = CreateBlendTreeLeafConstant(clipID, allocator);
    return leaf ? CreateBlendTreeConstant(&leaf, 1, allocator) : nullptr;
}

// A flat scan that also counts leaves no parent refers to. Evaluation numbers leaves in this same
// order.
uint32_t CountBlendTreeLeaves(const BlendTreeConstant& tree)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < tree.m_NodeCount; ++i)
        if (tree.Node(i).IsLeaf())
            ++count;
    return count;
}

// Writes one id per leaf without a bound check, and keeps duplicates when leaves share a clip.
void GetBlendTreeLeafClipIDs(const BlendTreeConstant& tree, uint32_t* out)
{
    for (uint32_t i = 0; i < tree.m_NodeCount; ++i)
        if (tree.Node(i).IsLeaf())
            *out++ = tree.Node(i).m_ClipID;
}

namespace
{
// Depth is bounded by the node count: children come after their parents, so data that points a child
// back up (or at itself) is cut off instead of recursing forever.
uint32_t CountActiveBelow(const BlendTreeConstant& tree, uint32_t index)
{
    const BlendTreeNodeConstant& node = tree.Node(index);
    if (node.IsLeaf())
        return 1;
    // A 1D node is taken to weight at most two neighbouring children at once, so its result is the
    // largest sum of adjacent counts; other types add up all children. Child counts 1, 3, 2 give
    // pairs 1, 4, 5, so 5 in 1D and 6 otherwise.
    uint32_t result = 0, previous = 0;
    for (uint32_t c = 0; c < node.m_ChildCount; ++c)
    {
        uint32_t child = node.m_ChildIndices[c];
        uint32_t count = child > index && child < tree.m_NodeCount ? CountActiveBelow(tree, child) : 0;
        if (node.m_BlendType != kSimple1D)
            result += count;
        else
        {
            uint32_t pair = count + previous;
            if (pair > result)
                result = pair;
        }
        previous = count;
    }
    return result;
}
} // namespace

// Starts at the root, so unlike the flat leaf count it ignores leaves that cannot be reached from
// there.
uint32_t CountMaxActiveLeaves(const BlendTreeConstant& tree)
{
    return tree.m_NodeCount == 0 ? 0 : CountActiveBelow(tree, 0);
}
} // namespace kinemo
