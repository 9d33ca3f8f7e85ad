#pragma once
// A blend tree turns one or two float parameters into weighted clips. Its nodes are read-only blob
// records: node 0 is the root and every node comes after its parent, so one pass in array order
// propagates weights. A leaf has a clip id; a blend node (clip id -1) has children and 1D or 2D data.
#include <cstdint>

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"

namespace kinemo
{
enum BlendTreeType : uint32_t
{
    kSimple1D = 0,
    kSimpleDirectional2D = 1,
    kFreeformDirectional2D = 2,
    kFreeformCartesian2D = 3
};

const uint32_t kNoBlendTreeClip = 0xFFFFFFFFu;

struct float2
{
    float x = 0, y = 0;

    static const char* GetTypeString() { return "float2"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(x);
        TRANSFER(y);
    }
};

struct MotionNeighborList
{
    uint32_t m_NeighborCount = 0;
    OffsetPtr<uint32_t> m_NeighborArray; // child indexes

    static const char* GetTypeString() { return "MotionNeighborList"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_NeighborCount, "m_NeighborCount");
        TransferBlobArray(transfer, m_NeighborArray, m_NeighborCount, "m_NeighborArray");
    }
};

// One threshold per child, ascending. Its type-tree name is the two-dimensional record's, as the
// controller asset stores it.
struct Blend1dDataConstant
{
    uint32_t m_ChildCount = 0;
    OffsetPtr<float> m_ChildThresholdArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_ChildCount, "m_ChildCount");
        TransferBlobArray(transfer, m_ChildThresholdArray, m_ChildCount, "m_ChildThresholdArray");
    }
};

// Per child a position and its length; per ordered pair (i, j), at i + j * count, the pair vector and
// inverse average magnitude; per child the neighbours whose bands limit it. The authoring side computes
// the pair tables and neighbour lists.
struct Blend2dDataConstant
{
    uint32_t m_ChildCount = 0;
    OffsetPtr<float2> m_ChildPositionArray;
    uint32_t m_ChildMagnitudeCount = 0;
    OffsetPtr<float> m_ChildMagnitudeArray;
    uint32_t m_ChildPairVectorCount = 0;
    OffsetPtr<float2> m_ChildPairVectorArray;
    uint32_t m_ChildPairAvgMagInvCount = 0;
    OffsetPtr<float> m_ChildPairAvgMagInvArray;
    uint32_t m_ChildNeighborListCount = 0;
    OffsetPtr<MotionNeighborList> m_ChildNeighborListArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_ChildCount, "m_ChildCount");
        TransferBlobArray(transfer, m_ChildPositionArray, m_ChildCount, "m_ChildPositionArray");
        TransferBlobCount(transfer, m_ChildMagnitudeCount, "m_ChildMagnitudeCount");
        TransferBlobArray(transfer, m_ChildMagnitudeArray, m_ChildMagnitudeCount, "m_ChildMagnitudeArray");
        TransferBlobCount(transfer, m_ChildPairVectorCount, "m_ChildPairVectorCount");
        TransferBlobArray(transfer, m_ChildPairVectorArray, m_ChildPairVectorCount, "m_ChildPairVectorArray");
        TransferBlobCount(transfer, m_ChildPairAvgMagInvCount, "m_ChildPairAvgMagInvCount");
        TransferBlobArray(transfer, m_ChildPairAvgMagInvArray, m_ChildPairAvgMagInvCount, "m_ChildPairAvgMagInvArray");
        TransferBlobCount(transfer, m_ChildNeighborListCount, "m_ChildNeighborListCount");
        TransferBlobArray(transfer, m_ChildNeighborListArray, m_ChildNeighborListCount, "m_ChildNeighborListArray");
    }
};

struct BlendTreeNodeConstant
{
    uint32_t m_BlendType = kSimple1D;
    uint32_t m_BlendEventID = 0xFFFFFFFFu;  // float parameter for x
    uint32_t m_BlendEventYID = 0xFFFFFFFFu; // float parameter for y (2D types)
    uint32_t m_ChildCount = 0;
    OffsetPtr<uint32_t> m_ChildIndices; // node indexes, in child order
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    uint32_t m_ClipID = kNoBlendTreeClip;    // -1 marks a blend node
    uint32_t m_ClipIndex = kNoBlendTreeClip; // not read by the evaluation
    float m_Duration = 0;                    // the leaf lasts clip length x this; negative plays backwards
    float m_CycleOffset = 0;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_BlendType);
        TRANSFER(m_BlendEventID);
        TRANSFER(m_BlendEventYID);
        TransferBlobCount(transfer, m_ChildCount, "m_ChildCount");
        TransferBlobArray(transfer, m_ChildIndices, m_ChildCount, "m_ChildIndices");
        TransferOffsetPtr(transfer, m_Blend1dData, "m_Blend1dData");
        TransferOffsetPtr(transfer, m_Blend2dData, "m_Blend2dData");
        TRANSFER(m_ClipID);
        TRANSFER(m_ClipIndex);
        TRANSFER(m_Duration);
        TRANSFER(m_CycleOffset);
        TRANSFER(m_Mirror);
        transfer.Align();
    }

    bool IsLeaf() const { return m_ClipID != kNoBlendTreeClip; }
};

struct BlendTreeConstant
{
    uint32_t m_NodeCount = 0;
    OffsetPtr<BlobRecordPointer<BlendTreeNodeConstant>> m_NodeArray;

    static const char* GetTypeString() { return "BlendTreeConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_NodeCount, "m_NodeCount");
        TransferBlobArray(transfer, m_NodeArray, m_NodeCount, "m_NodeArray");
    }

    const BlendTreeNodeConstant& Node(uint32_t index) const { return *m_NodeArray[index].Get(); }
};

void InitBlendTreeNodeConstant(BlendTreeNodeConstant& node);

// Construction; every array is allocated from the allocator and linked by offset.
// A node with `childCount` child slots (indexes 0) and default members.
BlendTreeNodeConstant* CreateBlendTreeNodeConstant(uint32_t childCount, memory::Allocator& allocator);
// A leaf: the clip, duration 1, no cycle offset, not mirrored.
BlendTreeNodeConstant* CreateBlendTreeLeafConstant(uint32_t clipID, memory::Allocator& allocator);
Blend1dDataConstant* CreateBlend1dDataConstant(const float* thresholds, uint32_t count, memory::Allocator& allocator);
// Positions and their lengths; pair tables (count x count) and neighbour lists allocated and left zero.
Blend2dDataConstant* CreateBlend2dDataConstant(const float2* positions, uint32_t count, memory::Allocator& allocator);
BlendTreeConstant* CreateBlendTreeConstant(BlendTreeNodeConstant* const* nodes, uint32_t count,
                                           memory::Allocator& allocator);
// A tree of one leaf.
BlendTreeConstant* CreateSingleClipBlendTree(uint32_t clipID, memory::Allocator& allocator);

// Number of leaves, and their clip ids in node order (out sized by the count).
uint32_t CountBlendTreeLeaves(const BlendTreeConstant& tree);
void GetBlendTreeLeafClipIDs(const BlendTreeConstant& tree, uint32_t* out);
// The most leaves that can carry weight at once; 0 for a tree without nodes.
uint32_t CountMaxActiveLeaves(const BlendTreeConstant& tree);
} // namespace kinemo
