/*
 * Covers creation and destruction of skeletons and poses, conversion between local and global
 * transforms, and copying between skeletons by id. Whole-pose conversions visit all nodes; the
 * chain variants walk from one node up to a stop node or the root and leave other nodes alone.
 * Most tests start from one branched hierarchy, compute its global pose, disturb chosen transforms
 * and check which of them a call repairs. Index maps use -1 for a node with no counterpart.
 */
#include <gtest/gtest.h>

#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Tests/Runtime/AnimationCore/Support/AllocationCounter.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"

namespace
{
using namespace kinemo;

// Looser than single operations need, because errors build up over several products and the
// inverse.
const float kPoseTolerance = 1e-4f;

// 0 root; 1 and 4 children of 0; 2 child of 1; 3 child of 2. Ids 10, 11, ...
struct BranchedSkeleton
{
    // Comes first because the skeleton and both poses are allocated from it while the members are
    // being initialized.
    memory::ChainedAllocator chain{4096};
    Skeleton* skeleton = CreateSkeleton(5, 0, chain);
    SkeletonPose* local = CreateSkeletonPose(*skeleton, chain);
    SkeletonPose* global = CreateSkeletonPose(*skeleton, chain);

    BranchedSkeleton()
    {
        // Each parent has a lower index than its children, so one pass in index order meets
        // parents first.
        const int32_t parents[5] = {-1, 0, 1, 2, 0};
        for (uint32_t i = 0; i < 5; ++i)
        {
            skeleton->m_Node[i].m_ParentId = parents[i];
            skeleton->m_ID[i] = 10 + i;
            // Each node gets its own translation, rotation and scale, so a mix-up of two indices
            // cannot go unnoticed.
            float f = static_cast<float>(i);
            local->m_X[i] = MakeXform(float4(1 + f, -0.5f * f, 0.25f, 0), AxisAngle(1, f, 2, 0.3f + 0.2f * f),
                                      float4(1 + 0.1f * f, 0.8f, 1.2f, 1));
        }
    }
};

TEST(KinemoSkeleton, ANewSkeletonHasUnlinkedNodesZeroIdsAndDefaultAxes)
{
    memory::KinemoAllocator heap(kMemAnimation);
    Skeleton* skeleton = CreateSkeleton(3, 2, heap);
    ASSERT_NE(nullptr, skeleton);
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(-1, skeleton->m_Node[i].m_ParentId);
        EXPECT_EQ(-1, skeleton->m_Node[i].m_AxesId);
        EXPECT_EQ(0u, skeleton->m_ID[i]);
    }
    EXPECT_EQ(uint32_t(kAxesEuler), skeleton->m_AxesArray[1].m_Type);
    EXPECT_EQ(1.0f, skeleton->m_AxesArray[1].m_Length);
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, heap);
    ExpectXformNear(xform(), pose->m_X[2], 0);
    DestroySkeletonPose(pose, heap);
    // A null pose is accepted and ignored.
    DestroySkeletonPose(nullptr, heap);
    DestroySkeleton(skeleton, heap);

    // With a count of zero the arrays stay null, and the lookup has to answer -1 without reading
    // them.
    Skeleton* empty = CreateSkeleton(0, 0, heap);
    EXPECT_TRUE(empty->m_Node.IsNull());
    EXPECT_TRUE(empty->m_ID.IsNull());
    EXPECT_EQ(-1, SkeletonFindNode(*empty, 0));
    DestroySkeleton(empty, heap);
}

TEST(KinemoSkeleton, GlobalPoseComposesParentsAndLocalRoundTripsInPlace)
{
    BranchedSkeleton fixture;
    SkeletonPoseComputeGlobal(*fixture.skeleton, *fixture.local, *fixture.global);
    ExpectXformNear(fixture.local->m_X[0], fixture.global->m_X[0], 0);
    // Node 3 lies at the end of the path 0, 1, 2, 3, so its global transform is the product of
    // those four, root first.
    xform expected3 = xformMul(xformMul(xformMul(fixture.local->m_X[0], fixture.local->m_X[1]), fixture.local->m_X[2]),
                               fixture.local->m_X[3]);
    ExpectXformNear(expected3, fixture.global->m_X[3], kPoseTolerance);

    // Back to local inside the global pose itself.
    SkeletonPoseComputeLocal(*fixture.skeleton, *fixture.global, *fixture.global);
    for (uint32_t i = 0; i < 5; ++i)
        ExpectXformNear(fixture.local->m_X[i], fixture.global->m_X[i], kPoseTolerance);
}

TEST(KinemoSkeleton, OneNodeConversionsCopyTheRoot)
{
    memory::ChainedAllocator chain(1024);
    Skeleton* skeleton = CreateSkeleton(1, 0, chain);
    SkeletonPose* local = CreateSkeletonPose(*skeleton, chain);
    SkeletonPose* global = CreateSkeletonPose(*skeleton, chain);
    local->m_X[0] = MakeXform(float4(1, 2, 3, 0), AxisAngle(0, 1, 0, 1), float4(2, 2, 2, 1));
    // Without children only the root's copy remains, so the results must be equal without
    // tolerance.
    SkeletonPoseComputeGlobal(*skeleton, *local, *global);
    ExpectXformNear(local->m_X[0], global->m_X[0], 0);
    SkeletonPoseComputeLocal(*skeleton, *global, *local);
    ExpectXformNear(global->m_X[0], local->m_X[0], 0);
}

TEST(KinemoSkeleton, ConversionsAndLookupsAllocateNothing)
{
    BranchedSkeleton fixture;
    int32_t index[5];
    // Opened after the fixture has allocated its memory, so that only the calls below are counted.
    // The index array lives on the stack for the same reason.
    AllocationScope scope;
    SkeletonPoseComputeGlobal(*fixture.skeleton, *fixture.local, *fixture.global);
    SkeletonPoseComputeLocal(*fixture.skeleton, *fixture.global, *fixture.local);
    SkeletonPoseComputeGlobalChain(*fixture.skeleton, *fixture.local, *fixture.global, 3, 1);
    SkeletonPoseComputeLocalChain(*fixture.skeleton, *fixture.global, *fixture.local, 3, 1);
    SkeletonBuildIndexArray(index, *fixture.skeleton, *fixture.skeleton);
    SkeletonPoseCopyById(*fixture.skeleton, *fixture.local, *fixture.skeleton, *fixture.global);
    EXPECT_EQ(0u, scope.Count());
}

TEST(KinemoSkeleton, ChainsRecomputeFromTheStopNodeDown)
{
    BranchedSkeleton fixture;
    SkeletonPoseComputeGlobal(*fixture.skeleton, *fixture.local, *fixture.global);
    xform before[5];
    for (uint32_t i = 0; i < 5; ++i)
        before[i] = fixture.global->m_X[i];

    // node = stop: only node 2, from its parent's current global transform.
    fixture.global->m_X[1].t = float4(50, 0, 0, 0);
    fixture.local->m_X[3].t = float4(9, 9, 9, 0);
    SkeletonPoseComputeGlobalChain(*fixture.skeleton, *fixture.local, *fixture.global, 2, 2);
    ExpectXformNear(xformMul(fixture.global->m_X[1], fixture.local->m_X[2]), fixture.global->m_X[2], kPoseTolerance);
    ExpectXformNear(before[3], fixture.global->m_X[3], 0);

    // A stop node off the chain: the walk runs to the root, which is copied unchanged.
    SkeletonPoseComputeGlobalChain(*fixture.skeleton, *fixture.local, *fixture.global, 3, 4);
    // Node 1 loses the 50 set above, since the walk now passes through it and rebuilds it from the
    // root and its unchanged local transform.
    ExpectXformNear(before[1], fixture.global->m_X[1], kPoseTolerance);
    ExpectXformNear(xformMul(fixture.global->m_X[2], fixture.local->m_X[3]), fixture.global->m_X[3], kPoseTolerance);

    // Rotations only: translations untouched.
    fixture.global->m_X[3].t = float4(7, 7, 7, 0);
    fixture.local->m_X[3].q = AxisAngle(0, 0, 1, 0.4f);
    SkeletonPoseComputeGlobalChainQ(*fixture.skeleton, *fixture.local, *fixture.global, 3, 3);
    ExpectRotationNear(quatMul(fixture.global->m_X[2].q, fixture.local->m_X[3].q), fixture.global->m_X[3].q,
                       kPoseTolerance);
    ExpectFloat4Near(float4(7, 7, 7, 0), fixture.global->m_X[3].t, 0);
}

TEST(KinemoSkeleton, LocalChainsStopAfterTheStopNode)
{
    BranchedSkeleton fixture;
    SkeletonPoseComputeGlobal(*fixture.skeleton, *fixture.local, *fixture.global);
    // Saved before the 99 below marks node 1, so the walk to the root can be checked against it.
    xform untouched = fixture.local->m_X[1];
    fixture.local->m_X[1].t = float4(99, 0, 0, 0);
    for (uint32_t i : {2u, 3u})
        fixture.local->m_X[i] = xform();
    // The stop node itself is converted: nodes 3 and 2 are rebuilt, while node 1 keeps its marker.
    SkeletonPoseComputeLocalChain(*fixture.skeleton, *fixture.global, *fixture.local, 3, 2);
    EXPECT_EQ(99.0f, fixture.local->m_X[1].t.x);
    // A second fixture has the same starting transforms, so it supplies the expected values of the
    // nodes that were reset.
    BranchedSkeleton reference;
    for (uint32_t i : {2u, 3u})
        ExpectXformNear(reference.local->m_X[i], fixture.local->m_X[i], kPoseTolerance);
    // To the root: the root's local transform is its global one.
    SkeletonPoseComputeLocalChain(*fixture.skeleton, *fixture.global, *fixture.local, 3, -5);
    ExpectXformNear(untouched, fixture.local->m_X[1], kPoseTolerance);
    ExpectXformNear(fixture.global->m_X[0], fixture.local->m_X[0], 0);
    fixture.local->m_X[2].q = float4(0, 0, 0, 1);
    SkeletonPoseComputeLocalChainQ(*fixture.skeleton, *fixture.global, *fixture.local, 2, 2);
    ExpectRotationNear(reference.local->m_X[2].q, fixture.local->m_X[2].q, kPoseTolerance);
}

TEST(KinemoSkeleton, FindNodeTakesTheFirstMatch)
{
    BranchedSkeleton fixture;
    // Nodes 1 and 3 now share id 11; the lower index must win.
    fixture.skeleton->m_ID[3] = 11;
    EXPECT_EQ(1, SkeletonFindNode(*fixture.skeleton, 11));
    EXPECT_EQ(-1, SkeletonFindNode(*fixture.skeleton, 99));
}

TEST(KinemoSkeleton, IndexMapsAndTheirInverse)
{
    BranchedSkeleton source, destination;
    // destination ids: 10, 12, 99, 11, 98
    const uint32_t ids[5] = {10, 12, 99, 11, 98};
    for (uint32_t i = 0; i < 5; ++i)
        destination.skeleton->m_ID[i] = ids[i];
    int32_t forward[5], reverse[5];
    SkeletonBuildIndexArray(forward, *source.skeleton, *destination.skeleton);
    // Indexed by source node: id 11 is source node 1 and destination node 3, so entry 1 is 3. Ids
    // 13 and 14 are absent from the destination and give -1.
    const int32_t expectedForward[5] = {0, 3, 1, -1, -1};
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(expectedForward[i], forward[i]) << i;
    SkeletonBuildReverseIndexArray(reverse, forward, *source.skeleton, *destination.skeleton);
    // Indexed by destination node: forward[1] = 3 becomes reverse[3] = 1. Destination nodes 2 and
    // 4, which no entry points to, must be filled with -1.
    const int32_t expectedReverse[5] = {0, 2, -1, 1, -1};
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(expectedReverse[i], reverse[i]) << i;

    // The destination's global pose was never computed and still holds identities. Node 2, whose
    // id 99 has no match, must therefore remain the identity.
    SkeletonPoseCopyById(*source.skeleton, *source.local, *destination.skeleton, *destination.global);
    ExpectXformNear(source.local->m_X[1], destination.global->m_X[3], 0);
    ExpectXformNear(xform(), destination.global->m_X[2], 0);
    // The count covers source nodes 0 to 2, whose map entries are all valid; source node 2 goes to
    // forward[2] = 1.
    SkeletonPoseCopyIndexed(*source.local, *destination.local, 3, forward);
    ExpectXformNear(source.local->m_X[2], destination.local->m_X[1], 0);
}

TEST(KinemoSkeleton, PoseCopyTakesTheShorterCount)
{
    memory::ChainedAllocator chain(4096);
    Skeleton* five = CreateSkeleton(5, 0, chain);
    Skeleton* three = CreateSkeleton(3, 0, chain);
    SkeletonPose* from = CreateSkeletonPose(*five, chain);
    SkeletonPose* to = CreateSkeletonPose(*three, chain);
    for (uint32_t i = 0; i < 5; ++i)
        from->m_X[i].t = float4(float(i + 1), 0, 0, 0);
    // Copying five into three must stop after index 2, or it would write past the shorter pose.
    SkeletonPoseCopy(*from, *to);
    EXPECT_EQ(3.0f, to->m_X[2].t.x);
    // In the other direction nodes 3 and 4 have no source, so node 3 keeps its 4.
    SkeletonPoseCopy(*to, *from);
    EXPECT_EQ(4.0f, from->m_X[3].t.x);
}
} // namespace
