#pragma once
// HumanFixture set up as the builder sets a human up, with the local, global and work poses that the
// retargeting and IK steps write.
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Human/HumanPoseOps.h"
#include "Runtime/AnimationCore/Human/HumanRetarget.h"
#include "Tests/Runtime/AnimationCore/Human/HumanFixture.h"

struct PosedHumanFixture : HumanFixture
{
    kinemo::SkeletonPose* local;
    kinemo::SkeletonPose* posed;
    kinemo::HumanPose pose;
    kinemo::HumanPose work;

    // Bones listed in `unmapped` are left out before the set-up.
    explicit PosedHumanFixture(std::initializer_list<int> unmapped = {})
    {
        using namespace kinemo;
        MapAll();
        for (int bone : unmapped)
            human->m_HumanBoneIndex[bone] = -1;
        FoldMissingBoneMasses(*human);
        InitHumanFromPose(*human, *global);
        BuildHumanColliders(*human, *global);
        local = CreateSkeletonPose(*skeleton, chain);
        posed = CreateSkeletonPose(*skeleton, chain);
        ClearHumanPose(pose);
    }

    // The pose placed with an identity avatar transform; `posed` then holds the final globals.
    void Place(const kinemo::xform& avatarX = kinemo::xform())
    {
        kinemo::SkeletonPoseFromHumanPose(*human, pose, nullptr, avatarX, work, *local, *posed);
        kinemo::SkeletonPoseComputeGlobal(*skeleton, *local, *posed);
    }
    // As Place, with the muscles of `muscleSource` shown.
    void PlaceWithMuscles(const kinemo::HumanPose& muscleSource)
    {
        kinemo::SkeletonPoseFromHumanPose(*human, pose, &muscleSource, kinemo::xform(), work, *local, *posed);
        kinemo::SkeletonPoseComputeGlobal(*skeleton, *local, *posed);
    }
    const kinemo::xform& Global(int bone) const { return posed->m_X[human->m_HumanBoneIndex[bone]]; }
    const kinemo::xform& Local(int bone) const { return local->m_X[human->m_HumanBoneIndex[bone]]; }
};
