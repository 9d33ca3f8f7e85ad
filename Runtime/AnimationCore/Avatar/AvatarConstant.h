#pragma once
// The whole rig of an avatar as one relocatable blob: the avatar skeleton with its bind and default poses,
// the bare-name ids of its nodes, an optional Human with its own skeleton, the index maps between the two
// skeletons, and the root-motion node with its skeleton. Allocated from a kinemo allocator and freed with
// it as a whole (arrays replaced by a read are abandoned, not freed). Type tree "AvatarConstant", version 3.
#include <cstdint>

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Human/Human.h"
#include "Runtime/AnimationCore/Math/Xform.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"

namespace kinemo
{
struct alignas(16) AvatarConstant
{
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose; // bind pose, local
    OffsetPtr<SkeletonPose> m_DefaultPose;        // local
    uint32_t m_SkeletonNameIDCount = 0;
    OffsetPtr<uint32_t> m_SkeletonNameIDArray; // CRC-32 of each avatar node's bare name
    OffsetPtr<Human> m_Human;
    uint32_t m_HumanSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonIndexArray; // human node -> avatar node, -1 for none
    uint32_t m_HumanSkeletonReverseIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonReverseIndexArray; // avatar node -> human node, -1 for none
    int32_t m_RootMotionBoneIndex = -1;                  // avatar node, -1 for none
    xform m_RootMotionBoneX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    uint32_t m_RootMotionSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_RootMotionSkeletonIndexArray; // root-motion node -> avatar node, -1 for none

    static constexpr int kVersion = 3;
    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "AvatarConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (BlobTransferKindOf<TransferFunction>::value == BlobTransferKind::kTypeTree)
            transfer.SetVersion(kVersion);
        TransferOffsetPtr(transfer, m_AvatarSkeleton, "m_AvatarSkeleton");
        TransferOffsetPtr(transfer, m_AvatarSkeletonPose, "m_AvatarSkeletonPose");
        TransferOffsetPtr(transfer, m_DefaultPose, "m_DefaultPose");
        TransferBlobCount(transfer, m_SkeletonNameIDCount, "m_SkeletonNameIDCount");
        TransferBlobArray(transfer, m_SkeletonNameIDArray, m_SkeletonNameIDCount, "m_SkeletonNameIDArray");
        TransferOffsetPtr(transfer, m_Human, "m_Human");
        TransferBlobCount(transfer, m_HumanSkeletonIndexCount, "m_HumanSkeletonIndexCount");
        TransferBlobArray(transfer, m_HumanSkeletonIndexArray, m_HumanSkeletonIndexCount, "m_HumanSkeletonIndexArray");
        TransferBlobCount(transfer, m_HumanSkeletonReverseIndexCount, "m_HumanSkeletonReverseIndexCount");
        TransferBlobArray(transfer, m_HumanSkeletonReverseIndexArray, m_HumanSkeletonReverseIndexCount,
                          "m_HumanSkeletonReverseIndexArray");
        TRANSFER(m_RootMotionBoneIndex);
        TRANSFER(m_RootMotionBoneX);
        TransferOffsetPtr(transfer, m_RootMotionSkeleton, "m_RootMotionSkeleton");
        TransferOffsetPtr(transfer, m_RootMotionSkeletonPose, "m_RootMotionSkeletonPose");
        TransferBlobCount(transfer, m_RootMotionSkeletonIndexCount, "m_RootMotionSkeletonIndexCount");
        TransferBlobArray(transfer, m_RootMotionSkeletonIndexArray, m_RootMotionSkeletonIndexCount,
                          "m_RootMotionSkeletonIndexArray");
        transfer.Align();
    }
};

// A constant pointing at the given parts (all may be null; they must live in the same allocator or outlive
// the constant). With a human both skeleton index maps are built, otherwise with a root-motion node the
// root-motion index map. Null when the allocator fails.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionNode,
                                     const xform& rootMotionX, memory::Allocator& allocator);
// Frees the three index maps and the constant itself, not the parts it points at.
void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator);

// Why a constant read from a file cannot be evaluated (a node whose parent does not come before it, an axes
// index past the axes, a pose or index map shorter than its skeleton), or null when it is sound.
const char* FindAvatarConstantFault(const AvatarConstant& constant);
} // namespace kinemo
