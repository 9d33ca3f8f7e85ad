#pragma once
// The core's flat description of a transform hierarchy, and its poses (one xform per node, local to the
// parent or global to the skeleton root). Both are blobs (see Blob/BlobTransfer.h), created and destroyed
// through a kinemo allocator by the routines below.
//
// Invariants every producer keeps and the conversions rely on (nothing checks them at evaluation time):
// node 0 is the root (parent -1), every other node's parent has a smaller index, node ids are unique
// where lookups by id are used, and a pose used with a skeleton has at least m_Count transforms.
// Conversions and lookups allocate nothing.
#include <cstdint>

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Math/Xform.h"
#include "Runtime/AnimationCore/Skeleton/Axes.h"

namespace kinemo
{
struct Node
{
    int32_t m_ParentId = -1;
    int32_t m_AxesId = -1;

    static const char* GetTypeString() { return "Node"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_ParentId);
        TRANSFER(m_AxesId);
    }
};

struct Skeleton
{
    uint32_t m_Count = 0; // shared by m_Node and m_ID
    OffsetPtr<Node> m_Node;
    OffsetPtr<uint32_t> m_ID; // CRC-32 of each node's path below the skeleton's top
    uint32_t m_AxesCount = 0;
    OffsetPtr<Axes> m_AxesArray;

    static const char* GetTypeString() { return "Skeleton"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_Count, "m_Count");
        TransferBlobArray(transfer, m_Node, m_Count, "m_Node");
        TransferBlobArray(transfer, m_ID, m_Count, "m_ID", kBlobCountShared);
        TransferBlobCount(transfer, m_AxesCount, "m_AxesCount");
        TransferBlobArray(transfer, m_AxesArray, m_AxesCount, "m_AxesArray");
    }
};

struct alignas(16) SkeletonPose
{
    uint32_t m_Count = 0;
    OffsetPtr<xform> m_X;

    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "SkeletonPose"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobCount(transfer, m_Count, "m_Count");
        TransferBlobArray(transfer, m_X, m_Count, "m_X");
    }
};

// Nodes (-1, -1), ids 0, `axesCount` default axes records. Null when the allocator fails.
Skeleton* CreateSkeleton(uint32_t nodeCount, uint32_t axesCount, memory::Allocator& allocator);
void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator);
// One identity transform per node of the skeleton.
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);

// The first min(source, destination) transforms.
void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination);
// destination[index[i]] = source[i] for i < count; every index must be a node of the destination.
void SkeletonPoseCopyIndexed(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                             const int32_t* index);
// Each source transform to the first destination node with the same id; unmatched nodes are left alone.
void SkeletonPoseCopyById(const Skeleton& sourceSkeleton, const SkeletonPose& source,
                          const Skeleton& destinationSkeleton, SkeletonPose& destination);

// Index of the first node with the id, or -1.
int32_t SkeletonFindNode(const Skeleton& skeleton, uint32_t id);
// out[i] = the destination node with source node i's id, or -1 (one entry per source node).
void SkeletonBuildIndexArray(int32_t* out, const Skeleton& source, const Skeleton& destination);
// out[d] = the last source node mapped to destination node d, or -1 (one entry per destination node).
void SkeletonBuildReverseIndexArray(int32_t* out, const int32_t* index, const Skeleton& source,
                                    const Skeleton& destination);

// Whole poses. The local form may run in place (globalPose and localPose the same object).
void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& localPose, SkeletonPose& globalPose);
void SkeletonPoseComputeLocal(const Skeleton& skeleton, const SkeletonPose& globalPose, SkeletonPose& localPose);
// One chain: the transforms from `stop` down to `node` are recomputed; the stop node's parent is used as
// it is. A stop node off the chain makes the walk run to the root. The Q forms touch rotations only.
void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& localPose, SkeletonPose& globalPose,
                                    int32_t node, int32_t stop);
void SkeletonPoseComputeGlobalChainQ(const Skeleton& skeleton, const SkeletonPose& localPose, SkeletonPose& globalPose,
                                     int32_t node, int32_t stop);
void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& globalPose, SkeletonPose& localPose,
                                   int32_t node, int32_t stop);
void SkeletonPoseComputeLocalChainQ(const Skeleton& skeleton, const SkeletonPose& globalPose, SkeletonPose& localPose,
                                    int32_t node, int32_t stop);
} // namespace kinemo
