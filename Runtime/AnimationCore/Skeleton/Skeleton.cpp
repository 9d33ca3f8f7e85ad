/*
 * Builds hierarchy and pose blobs, copies poses between skeletons, and converts transforms between
 * parent-relative and global form. Conversions depend on parents being stored before their
 * children: whole poses go up the array to build globals and down it to build locals. Chain
 * versions follow parent links instead and touch only the nodes between two ends. Copies between
 * different skeletons match nodes by id through a linear search.
 */
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"

#include <algorithm>

namespace kinemo
{
Skeleton* CreateSkeleton(uint32_t nodeCount, uint32_t axesCount, memory::Allocator& allocator)
{
    Skeleton* skeleton = AllocateBlob<Skeleton>(allocator);
    if (!skeleton)
        return nullptr;
    skeleton->m_Count = nodeCount;
    skeleton->m_Node.Set(AllocateBlobArray<Node>(allocator, nodeCount));
    // Ids start at 0 rather than whatever the memory held.
    skeleton->m_ID.Set(AllocateBlobArray<uint32_t>(allocator, nodeCount));
    skeleton->m_AxesCount = axesCount;
    skeleton->m_AxesArray.Set(AllocateBlobArray<Axes>(allocator, axesCount));
    return skeleton;
}

void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator)
{
    if (!skeleton)
        return;
    // Arrays go first because their pointers live inside the skeleton record; the allocator must
    // be the one that created them.
    allocator.Deallocate(skeleton->m_AxesArray.Get());
    allocator.Deallocate(skeleton->m_ID.Get());
    allocator.Deallocate(skeleton->m_Node.Get());
    allocator.Deallocate(skeleton);
}

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    SkeletonPose* pose = AllocateBlob<SkeletonPose>(allocator);
    if (!pose)
        return nullptr;
    pose->m_Count = skeleton.m_Count;
    // Sized by the skeleton's node count, so the pose fits this skeleton or one with fewer nodes.
    pose->m_X.Set(AllocateBlobArray<xform>(allocator, skeleton.m_Count));
    return pose;
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    if (!pose)
        return;
    allocator.Deallocate(pose->m_X.Get());
    allocator.Deallocate(pose);
}

void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination)
{
    // The smaller count bounds both arrays; further destination transforms keep their values.
    uint32_t count = std::min(source.m_Count, destination.m_Count);
    const xform* from = source.m_X.Get();
    xform* to = destination.m_X.Get();
    for (uint32_t i = 0; i < count; ++i)
        to[i] = from[i];
}

void SkeletonPoseCopyIndexed(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                             const int32_t* index)
{
    const xform* from = source.m_X.Get();
    xform* to = destination.m_X.Get();
    // Entries of -1 are not skipped, so a map from SkeletonBuildIndexArray fits only when every
    // source node found a match.
    for (uint32_t i = 0; i < count; ++i)
        to[index[i]] = from[i];
}

void SkeletonPoseCopyById(const Skeleton& sourceSkeleton, const SkeletonPose& source,
                          const Skeleton& destinationSkeleton, SkeletonPose& destination)
{
    const xform* from = source.m_X.Get();
    xform* to = destination.m_X.Get();
    for (uint32_t i = 0; i < sourceSkeleton.m_Count; ++i)
    {
        // One full search per source node, so the cost grows with the product of both node counts.
        // If source ids repeat, the last one wins.
        int32_t match = SkeletonFindNode(destinationSkeleton, sourceSkeleton.m_ID[i]);
        if (match != -1)
            to[match] = from[i];
    }
}

int32_t SkeletonFindNode(const Skeleton& skeleton, uint32_t id)
{
    const uint32_t* ids = skeleton.m_ID.Get();
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
        if (ids[i] == id)
            return static_cast<int32_t>(i);
    return -1;
}

void SkeletonBuildIndexArray(int32_t* out, const Skeleton& source, const Skeleton& destination)
{
    for (uint32_t i = 0; i < source.m_Count; ++i)
        out[i] = SkeletonFindNode(destination, source.m_ID[i]);
}

void SkeletonBuildReverseIndexArray(int32_t* out, const int32_t* index, const Skeleton& source,
                                    const Skeleton& destination)
{
    // Cleared first, because destination nodes that no source maps to are not written by the
    // second loop.
    for (uint32_t i = 0; i < destination.m_Count; ++i)
        out[i] = -1;
    // Index {2, -1, 2} with three destination nodes gives {-1, -1, 2}: source 2 overwrites source
    // 0.
    for (uint32_t i = 0; i < source.m_Count; ++i)
        if (index[i] != -1)
            out[index[i]] = static_cast<int32_t>(i);
}

void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& localPose, SkeletonPose& globalPose)
{
    const Node* nodes = skeleton.m_Node.Get();
    const xform* local = localPose.m_X.Get();
    xform* global = globalPose.m_X.Get();
    if (skeleton.m_Count == 0)
        return;
    // The root has no parent, so its local transform is already global and the loop can start at
    // 1.
    global[0] = local[0];
    // Ascending order guarantees the parent's global is finished before a child multiplies by it.
    for (uint32_t i = 1; i < skeleton.m_Count; ++i)
        global[i] = xformMul(global[nodes[i].m_ParentId], local[i]);
}

void SkeletonPoseComputeLocal(const Skeleton& skeleton, const SkeletonPose& globalPose, SkeletonPose& localPose)
{
    const Node* nodes = skeleton.m_Node.Get();
    const xform* global = globalPose.m_X.Get();
    xform* local = localPose.m_X.Get();
    // Must precede the loop: m_Count - 1 on an unsigned zero would wrap to a huge index.
    if (skeleton.m_Count == 0)
        return;
    // Descending, so a parent's global transform is still unchanged when its children read it.
    for (uint32_t i = skeleton.m_Count - 1; i >= 1; --i)
        local[i] = xformInvMul(global[nodes[i].m_ParentId], global[i]);
    // Written last, since in an in-place run the root's children still need its global value.
    local[0] = global[0];
}

void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& localPose, SkeletonPose& globalPose,
                                    int32_t node, int32_t stop)
{
    int32_t parent = skeleton.m_Node[node].m_ParentId;
    if (parent == -1)
    {
        globalPose.m_X[node] = localPose.m_X[node];
        return;
    }
    // Recurses upward first, so parents are finished before their children. In a chain 0, 1, 2, 3
    // with node 3 and stop 2, node 2 is rebuilt from the existing global of node 1, then node 3
    // from node 2.
    if (node != stop)
        SkeletonPoseComputeGlobalChain(skeleton, localPose, globalPose, parent, stop);
    globalPose.m_X[node] = xformMul(globalPose.m_X[parent], localPose.m_X[node]);
}

void SkeletonPoseComputeGlobalChainQ(const Skeleton& skeleton, const SkeletonPose& localPose, SkeletonPose& globalPose,
                                     int32_t node, int32_t stop)
{
    int32_t parent = skeleton.m_Node[node].m_ParentId;
    if (parent == -1)
    {
        globalPose.m_X[node].q = localPose.m_X[node].q;
        return;
    }
    if (node != stop)
        SkeletonPoseComputeGlobalChainQ(skeleton, localPose, globalPose, parent, stop);
    // Normalising at each level keeps rounding errors from building up along the chain; global
    // translations are left as they were.
    globalPose.m_X[node].q = quatNormalize(quatMul(globalPose.m_X[parent].q, localPose.m_X[node].q));
}

void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& globalPose, SkeletonPose& localPose,
                                   int32_t node, int32_t stop)
{
    // Walks upward without recursion, because each local needs only two globals and no other
    // result. Going child first also means a parent is read before its own entry is written.
    for (int32_t i = node;;)
    {
        int32_t parent = skeleton.m_Node[i].m_ParentId;
        if (parent == -1)
        {
            localPose.m_X[i] = globalPose.m_X[i];
            return;
        }
        localPose.m_X[i] = xformInvMul(globalPose.m_X[parent], globalPose.m_X[i]);
        // Tested after the write, so the stop node itself is converted too.
        if (i == stop)
            return;
        i = parent;
    }
}

void SkeletonPoseComputeLocalChainQ(const Skeleton& skeleton, const SkeletonPose& globalPose, SkeletonPose& localPose,
                                    int32_t node, int32_t stop)
{
    for (int32_t i = node;;)
    {
        int32_t parent = skeleton.m_Node[i].m_ParentId;
        if (parent == -1)
        {
            localPose.m_X[i].q = globalPose.m_X[i].q;
            return;
        }
        // Removes the parent's global rotation from the left; local translations are not touched.
        localPose.m_X[i].q = quatNormalize(quatMul(quatConj(globalPose.m_X[parent].q), globalPose.m_X[i].q));
        if (i == stop)
            return;
        i = parent;
    }
}
} // namespace kinemo
