/*
 * Builds, frees and checks the record that ties an avatar's skeletons, poses and human together.
 * Creation links the given parts and derives the node index maps, the avatar-to-human map being
 * made from the human-to-avatar one. The fault check takes skeletons first, then poses, index maps
 * and human bones, since the later tests measure against the skeletons' node counts. It stops at
 * the first fault.
 */
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"

#include "Runtime/AnimationCore/Human/Hand.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"

namespace kinemo
{
namespace
{
// The map has one entry per source node: 20 source nodes and 60 destination nodes give 20 entries.
// The count is written through the reference and becomes 0 when the allocation fails, so a loop
// over it never touches the null map.
int32_t* BuildIndexMap(const Skeleton& source, const Skeleton& destination, uint32_t& count,
                       memory::Allocator& allocator)
{
    int32_t* map = AllocateBlobArray<int32_t>(allocator, source.m_Count);
    count = map ? source.m_Count : 0;
    if (map)
        SkeletonBuildIndexArray(map, source, destination);
    return map;
}

// A missing skeleton passes, because the parts of a rig are optional. The returned texts are
// string literals, so nobody frees them.
const char* FindSkeletonFault(const Skeleton* skeleton)
{
    if (!skeleton)
        return nullptr;
    // Has to precede the loop, which reads the node array.
    if (skeleton->m_Count > 0 && (skeleton->m_Node.IsNull() || skeleton->m_ID.IsNull()))
        return "a skeleton counts nodes it does not hold";
    for (uint32_t i = 0; i < skeleton->m_Count; ++i)
    {
        const Node& node = skeleton->m_Node[i];
        // A parent index below the node's own rules out cycles and lets one pass in array order
        // meet parents first. Node 3 may name -1 to 2, node 0 only -1.
        if (node.m_ParentId < -1 || node.m_ParentId >= static_cast<int32_t>(i))
            return "a skeleton node's parent does not come before it";
        // The test above already forces node 0 to be a root, so this leaves it as the only one.
        if (i > 0 && node.m_ParentId == -1)
            return "a skeleton has a second root node";
        // -1 means no axes, and is the only value that passes when the axes count is 0.
        if (node.m_AxesId < -1 || node.m_AxesId >= static_cast<int32_t>(skeleton->m_AxesCount))
            return "a skeleton node's axes index is past the axes count";
    }
    return nullptr;
}

uint32_t NodeCount(const Skeleton* skeleton)
{
    return skeleton ? skeleton->m_Count : 0;
}

// A missing pose passes, and so does one with more transforms than nodes. Without a skeleton the
// node count is 0, so no pose is too short.
bool PoseTooShort(const SkeletonPose* pose, const Skeleton* skeleton)
{
    return pose && pose->m_Count < NodeCount(skeleton);
}

// -1 stands for none and passes; a limit of 5 accepts -1 to 4, a limit of 0 only -1. With count 0
// the pointer is not read, so an absent array passes.
bool IndicesInRange(const int32_t* indices, uint32_t count, uint32_t limit)
{
    for (uint32_t i = 0; i < count; ++i)
        if (indices[i] < -1 || indices[i] >= static_cast<int32_t>(limit))
            return false;
    return true;
}
} // namespace

// Null comes back only when the record itself cannot be allocated. A later failure still returns
// the record, and an index map that failed is null with count 0.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionNode,
                                     const xform& rootMotionX, memory::Allocator& allocator)
{
    AvatarConstant* constant = AllocateBlob<AvatarConstant>(allocator);
    if (!constant)
        return nullptr;
    constant->m_AvatarSkeleton.Set(skeleton);
    constant->m_AvatarSkeletonPose.Set(skeletonPose);
    constant->m_DefaultPose.Set(defaultPose);
    constant->m_Human.Set(human);
    constant->m_RootMotionBoneIndex = rootMotionNode;
    constant->m_RootMotionBoneX = rootMotionX;
    constant->m_RootMotionSkeleton.Set(rootMotionSkeleton);
    if (rootMotionSkeleton)
        constant->m_RootMotionSkeletonPose.Set(CreateSkeletonPose(*rootMotionSkeleton, allocator));
    // Every index map has the avatar skeleton on one side, so none can be built without it.
    if (!skeleton)
        return constant;
    // A human without a skeleton is treated like no human and falls to the root-motion branch.
    if (human && !human->m_Skeleton.IsNull())
    {
        const Skeleton& humanSkeleton = *human->m_Skeleton;
        constant->m_HumanSkeletonIndexArray.Set(
            BuildIndexMap(humanSkeleton, *skeleton, constant->m_HumanSkeletonIndexCount, allocator));
        int32_t* reverse = AllocateBlobArray<int32_t>(allocator, skeleton->m_Count);
        if (reverse)
        {
            // 0 is a valid node index, so avatar nodes without a human counterpart need -1 in
            // place before the matches are written.
            for (uint32_t i = 0; i < skeleton->m_Count; ++i)
                reverse[i] = -1;
            // If the forward map failed, the reverse map keeps its full length and says none for
            // each avatar node.
            if (!constant->m_HumanSkeletonIndexArray.IsNull())
                SkeletonBuildReverseIndexArray(reverse, constant->m_HumanSkeletonIndexArray.Get(), humanSkeleton,
                                               *skeleton);
            constant->m_HumanSkeletonReverseIndexCount = skeleton->m_Count;
        }
        constant->m_HumanSkeletonReverseIndexArray.Set(reverse);
    }
    else if (rootMotionNode != -1 && rootMotionSkeleton)
        constant->m_RootMotionSkeletonIndexArray.Set(
            BuildIndexMap(*rootMotionSkeleton, *skeleton, constant->m_RootMotionSkeletonIndexCount, allocator));
    return constant;
}

void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator)
{
    if (!constant)
        return;
    // The maps are reached through the record's own pointers, so the record goes last.
    allocator.Deallocate(constant->m_HumanSkeletonIndexArray.Get());
    allocator.Deallocate(constant->m_HumanSkeletonReverseIndexArray.Get());
    allocator.Deallocate(constant->m_RootMotionSkeletonIndexArray.Get());
    allocator.Deallocate(constant);
}

const char* FindAvatarConstantFault(const AvatarConstant& constant)
{
    const Skeleton* avatar = constant.m_AvatarSkeleton.Get();
    const Skeleton* rootMotion = constant.m_RootMotionSkeleton.Get();
    const Human* human = constant.m_Human.Get();
    const Skeleton* humanSkeleton = human ? human->m_Skeleton.Get() : nullptr;
    for (const Skeleton* skeleton : {avatar, rootMotion, humanSkeleton})
        if (const char* fault = FindSkeletonFault(skeleton))
            return fault;
    if (PoseTooShort(constant.m_AvatarSkeletonPose.Get(), avatar) ||
        PoseTooShort(constant.m_DefaultPose.Get(), avatar) ||
        PoseTooShort(constant.m_RootMotionSkeletonPose.Get(), rootMotion) ||
        (human && PoseTooShort(human->m_SkeletonPose.Get(), humanSkeleton)))
        return "a skeleton pose holds fewer transforms than its skeleton has nodes";
    const uint32_t avatarCount = NodeCount(avatar), humanCount = NodeCount(humanSkeleton);
    // The limit is the node count of the skeleton the entries point into, not the one that indexes
    // the map. With 60 avatar and 25 human nodes, forward entries reach 59 and reverse entries 24.
    if (!IndicesInRange(constant.m_HumanSkeletonIndexArray.Get(), constant.m_HumanSkeletonIndexCount, avatarCount) ||
        !IndicesInRange(constant.m_HumanSkeletonReverseIndexArray.Get(), constant.m_HumanSkeletonReverseIndexCount,
                        humanCount) ||
        !IndicesInRange(constant.m_RootMotionSkeletonIndexArray.Get(), constant.m_RootMotionSkeletonIndexCount,
                        avatarCount))
        return "a skeleton index map names a node past its skeleton";
    if (constant.m_RootMotionBoneIndex < -1 || constant.m_RootMotionBoneIndex >= static_cast<int32_t>(avatarCount))
        return "the root-motion node is past the avatar skeleton";
    if (human)
    {
        if (!IndicesInRange(human->m_HumanBoneIndex, kHumanBoneCount, humanCount))
            return "a human bone names a node past the human skeleton";
        // With an empty human skeleton the range test above has left only -1, so requiring bones
        // would reject every such human.
        for (uint32_t bone = 0; humanCount > 0 && bone < kHumanBoneCount; ++bone)
            if (IsRequiredHumanBone(bone) && human->m_HumanBoneIndex[bone] < 0)
                return "a human misses one of its required bones";
        // Finger bones index the human skeleton, as body bones do; a missing hand is skipped.
        for (const Hand* hand : {human->m_LeftHand.Get(), human->m_RightHand.Get()})
            if (hand && !IndicesInRange(hand->m_HandBoneIndex, kHandBoneCount, humanCount))
                return "a finger bone names a node past the human skeleton";
        if (!IndicesInRange(human->m_ColliderIndex, kHumanBoneCount, human->m_ColliderCount))
            return "a human bone names a collider past the collider array";
    }
    return nullptr;
}
} // namespace kinemo
