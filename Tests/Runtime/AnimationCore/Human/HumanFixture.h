#pragma once
// An upright humanoid, one skeleton node per human bone (node b + 1 plays bone b, node 0 is the root),
// every node with its own axes record, hips at height 1, arms out along x.
#include "Runtime/AnimationCore/Human/Human.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"

struct HumanFixture
{
    kinemo::memory::ChainedAllocator chain{1 << 16};
    kinemo::Skeleton* skeleton;
    kinemo::SkeletonPose* reference;
    kinemo::SkeletonPose* global;
    kinemo::Human* human;

    // Centre of mass height of this pose, from the mass-point rules by hand.
    static constexpr float kCentreOfMassHeight = 1.0576970f;

    HumanFixture()
    {
        using namespace kinemo;
        static const float kPositions[kHumanBoneCount][3] = {
            {0, 1, 0},          {-0.1f, 0.95f, 0},     {0.1f, 0.95f, 0},     {-0.1f, 0.5f, 0},  {0.1f, 0.5f, 0},
            {-0.1f, 0.1f, 0},   {0.1f, 0.1f, 0},       {0, 1.1f, 0},         {0, 1.3f, 0},      {0, 1.5f, 0},
            {0, 1.6f, 0},       {-0.05f, 1.45f, 0},    {0.05f, 1.45f, 0},    {-0.2f, 1.45f, 0}, {0.2f, 1.45f, 0},
            {-0.45f, 1.45f, 0}, {0.45f, 1.45f, 0},     {-0.7f, 1.45f, 0},    {0.7f, 1.45f, 0},  {-0.1f, 0, 0.1f},
            {0.1f, 0, 0.1f},    {-0.03f, 1.65f, 0.1f}, {0.03f, 1.65f, 0.1f}, {0, 1.55f, 0.05f}};
        static const int kParentBone[kHumanBoneCount] = {-1, 0,  0,  1,  2,  3,  4,  0, 7, 8,  9,  8,
                                                         8,  11, 12, 13, 14, 15, 16, 5, 6, 10, 10, 10};
        skeleton = CreateSkeleton(kHumanBoneCount + 1, kHumanBoneCount + 1, chain);
        global = CreateSkeletonPose(*skeleton, chain);
        reference = CreateSkeletonPose(*skeleton, chain);
        for (int b = 0; b < kHumanBoneCount; ++b)
        {
            skeleton->m_Node[b + 1].m_ParentId = kParentBone[b] + 1;
            skeleton->m_Node[b + 1].m_AxesId = b + 1;
            global->m_X[b + 1].t = float4(kPositions[b][0], kPositions[b][1], kPositions[b][2], 0);
        }
        human = BuildHuman(skeleton, reference, 0, kHumanBoneCount, chain);
    }

    void MapAll()
    {
        for (int b = 0; b < kinemo::kHumanBoneCount; ++b)
            human->m_HumanBoneIndex[b] = b + 1;
    }
};
