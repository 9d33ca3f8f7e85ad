/*
 * Checks the bone and muscle tables, the set-up of a human from a reference pose, and the hand.
 * The skeleton comes from a fixture with simple coordinates, so lengths, masses and collider sizes
 * can be worked out by hand. Set-up has an order: bones are mapped to nodes first, then the human
 * is initialised from the global pose, and colliders are built last from the resulting axes. Hands
 * follow the same pattern, with finger bones mapped before their axes are set up and muscles
 * applied.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationCore/Human/Hand.h"
#include "Runtime/AnimationCore/Human/Human.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Tests/Runtime/AnimationCore/Human/HumanFixture.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"

namespace
{
using namespace kinemo;

TEST(KinemoHumanTables, MusclesBonesAndAxesAgree)
{
    EXPECT_EQ(-1, MuscleOfBoneAxis(kHips, 0));
    EXPECT_EQ(-1, MuscleOfBoneAxis(kHips, 2));
    EXPECT_EQ(-1, MuscleOfBoneAxis(kLeftLowerLeg, 1));
    EXPECT_EQ(2, MuscleOfBoneAxis(kSpine, 0));
    // Bone 24 and axis 3 lie just past the end of their ranges; the lookup answers -1, the same as
    // for an axis without a muscle.
    EXPECT_EQ(-1, MuscleOfBoneAxis(24, 0));
    EXPECT_EQ(-1, MuscleOfBoneAxis(7, 3));
    EXPECT_EQ(19, BoneOfMuscle(25));
    EXPECT_EQ(-1, BoneOfMuscle(52));
    // Every muscle sits on exactly the bone axis that names it.
    for (uint32_t muscle = 0; muscle < kHumanMuscleCount; ++muscle)
    {
        // Counts matches over the three axes, each comparison adding 0 or 1. Expecting exactly 1
        // catches a muscle that is missing from its bone as well as one listed on two axes.
        int found = 0;
        for (uint32_t axis = 0; axis < 3; ++axis)
            found += MuscleOfBoneAxis(BoneOfMuscle(muscle), axis) == static_cast<int32_t>(muscle);
        EXPECT_EQ(1, found) << HumanMuscleName(muscle);
    }
    EXPECT_STREQ("Hips", HumanBoneName(0));
    EXPECT_STREQ("Jaw", HumanBoneName(23));
    EXPECT_STREQ("Right Hand In-Out", HumanMuscleName(51));
    EXPECT_TRUE(IsRequiredHumanBone(kHead));
    EXPECT_FALSE(IsRequiredHumanBone(kChest));
    EXPECT_FALSE(IsRequiredHumanBone(30));
}

TEST(KinemoHumanTables, FingerMusclesFollowTheirPhalanges)
{
    // Each finger has three bones and four muscles, so finger f starts at bone 3f and muscle 4f.
    // Bone 14 is the last bone of finger 4, and its bend is muscle 4 * 4 + 3 = 19.
    EXPECT_EQ(6, HandMuscleIndex(4, 2));
    EXPECT_EQ(-1, HandMuscleIndex(4, 1));
    EXPECT_EQ(-1, HandMuscleIndex(0, 0));
    EXPECT_EQ(1, HandMuscleIndex(0, 1));
    EXPECT_EQ(19, HandMuscleIndex(14, 2));
    for (uint32_t m = 0; m < 20; ++m)
    {
        int32_t bone = HandMuscleBone(m);
        bool found = false;
        // One matching axis is enough, since a phalanx may carry a bend and a spread muscle.
        for (uint32_t axis = 0; axis < 3; ++axis)
            found = found || HandMuscleIndex(bone, axis) == static_cast<int32_t>(m);
        EXPECT_TRUE(found) << m;
    }
    EXPECT_STREQ("Little", HandFingerName(4));
    EXPECT_STREQ("Distal", HandPhalanxName(2));
}

TEST(KinemoHuman, AFreshHumanHasNormalisedMassesAndNothingMapped)
{
    HumanFixture f;
    float sum = 0;
    for (int b = 0; b < kHumanBoneCount; ++b)
    {
        sum += f.human->m_HumanBoneMass[b];
        EXPECT_EQ(-1, f.human->m_HumanBoneIndex[b]);
        EXPECT_EQ(-1, f.human->m_ColliderIndex[b]);
    }
    // Masses are fractions of the whole body, which lets a centre of mass be a plain weighted sum.
    EXPECT_NEAR(1.0f, sum, 1e-6f);
    EXPECT_EQ(1.0f, f.human->m_Scale);
    EXPECT_EQ(kHumanBoneCount, static_cast<int>(f.human->m_ColliderCount));
    EXPECT_EQ(1u, f.human->m_ColliderArray[0].m_Type);
    EXPECT_FALSE(f.human->m_HasLeftHand);
    EXPECT_TRUE(f.human->m_LeftHand.IsNull());
}

TEST(KinemoHuman, UnmappedBonesHandTheirMassOnInOrder)
{
    HumanFixture f;
    f.MapAll();
    for (int b : {kChest, kNeck, kLeftShoulder, kRightShoulder, kLeftToes})
        f.human->m_HumanBoneIndex[b] = -1;
    FoldMissingBoneMasses(*f.human);
    // Neck and shoulders would naturally hand their mass to the chest, which is missing too, so it
    // has to end up on the spine: 28.5 / 82.5 = 0.345. Folding the chest too early would strand
    // their share there.
    EXPECT_NEAR((2.5f + 24 + 1 + 0.5f + 0.5f) / 82.5f, f.human->m_HumanBoneMass[kSpine], 1e-6f);
    EXPECT_EQ(0.0f, f.human->m_HumanBoneMass[kChest]);
    EXPECT_EQ(0.0f, f.human->m_HumanBoneMass[kNeck]);
    // The left foot gains the mass of its missing toes, 0.8 + 0.2 = 1.0, while the right foot
    // keeps 0.8 because its toes are mapped.
    EXPECT_NEAR(1.0f / 82.5f, f.human->m_HumanBoneMass[kLeftFoot], 1e-6f);
    EXPECT_NEAR(0.8f / 82.5f, f.human->m_HumanBoneMass[kRightFoot], 1e-6f);
}

TEST(KinemoHuman, TheScaleIsTheCentreOfMassHeightNotTheHips)
{
    HumanFixture f;
    f.MapAll();
    // Needs the bone mapping from the line above, because masses and lengths are looked up through
    // it.
    InitHumanFromPose(*f.human, *f.global);
    EXPECT_NEAR(HumanFixture::kCentreOfMassHeight, f.human->m_Scale, 1e-5f);
    // The toes sit forward of the body (0.2 of 82.5 each at z = 0.1).
    ExpectFloat4Near(float4(0, HumanFixture::kCentreOfMassHeight, 0.04f / 82.5f, 0), f.human->m_RootX.t, 1e-5f);
    // Upright, right along +x: the body frame is the identity.
    ExpectRotationNear(float4(0, 0, 0, 1), f.human->m_RootX.q, 1e-5f);
    EXPECT_NEAR(0.1f, HumanFootHeight(*f.human, true), 1e-6f);
    // Distance from the upper leg to the lower leg, 0.95 - 0.5 = 0.45.
    EXPECT_NEAR(0.45f, HumanBoneAxesOf(*f.human, kLeftUpperLeg).m_Length, 1e-5f);
    // Toes have no child bone to measure to, so the distance to the foot is used: 0.1 down and 0.1
    // forward, halved to about 0.071.
    EXPECT_NEAR(0.5f * std::sqrt(0.02f), HumanBoneAxesOf(*f.human, kLeftToes).m_Length, 1e-5f); // half the way back
    EXPECT_EQ(3u, HumanBoneAxesOf(*f.human, 40).m_Type); // out of range: default axes
    // The reference pose is stored local: the lower leg below its upper leg.
    ExpectFloat4Near(float4(0, -0.45f, 0, 0), f.reference->m_X[kLeftLowerLeg + 1].t, 1e-6f);
}

TEST(KinemoHuman, CollidersAreSizedFromTheBonesAndTheBodyWidths)
{
    HumanFixture f;
    f.MapAll();
    // An unmapped bone must get no collider, which its index of -1 shows.
    f.human->m_HumanBoneIndex[kJaw] = -1;
    InitHumanFromPose(*f.human, *f.global);
    BuildHumanColliders(*f.human, *f.global);
    EXPECT_EQ(0, f.human->m_ColliderIndex[kHips]);
    EXPECT_EQ(-1, f.human->m_ColliderIndex[kJaw]);
    const Collider& hips = f.human->m_ColliderArray[0];
    // Distances between the paired joints in the fixture: upper legs at x = -0.1 and 0.1, upper
    // arms at -0.2 and 0.2.
    const float hipWidth = 0.2f, shoulderWidth = 0.4f;
    ExpectFloat4Near(float4(0, 0, 0, 0), hips.m_X.t, 1e-6f);
    EXPECT_NEAR(hipWidth, hips.m_X.s.y, 1e-6f);
    EXPECT_NEAR(1.5f * hipWidth, hips.m_X.s.z, 1e-6f);
    const Collider& leg = f.human->m_ColliderArray[f.human->m_ColliderIndex[kLeftUpperLeg]];
    EXPECT_EQ(4u, leg.m_Type);
    EXPECT_NEAR(0.45f, leg.m_X.s.x, 1e-5f);
    // Half of the bone length of 0.45, which centres the collider between the two joints.
    EXPECT_NEAR(0.225f, leg.m_X.t.x, 1e-5f);
    EXPECT_NEAR(0.175f * 0.45f, leg.m_X.s.y, 1e-5f);
    EXPECT_EQ(-70.0f, leg.m_MinLimitX);
    const Collider& foot = f.human->m_ColliderArray[f.human->m_ColliderIndex[kRightFoot]];
    // The foot is sized from the shoulder width and not from its own bone: -0.25 * 0.85 * 0.4 =
    // -0.085.
    EXPECT_NEAR(-0.25f * 0.85f * shoulderWidth, foot.m_X.t.y, 1e-6f);
    const Collider& rightForearm = f.human->m_ColliderArray[f.human->m_ColliderIndex[kRightLowerArm]];
    EXPECT_EQ(130.0f, rightForearm.m_MaxLimitX);
    EXPECT_EQ(1u, rightForearm.m_YMotionType);
}

TEST(KinemoHand, ABoneWithoutNextPhalanxPointsAwayFromThePreviousOne)
{
    HumanFixture f;
    Hand* hand = CreateHand(f.chain);
    for (int b = 0; b < kHandBoneCount; ++b)
        EXPECT_EQ(-1, hand->m_HandBoneIndex[b]);
    // Index finger proximal and intermediate only, on nodes 18 and 16 (0.25 apart); a lone thumb distal.
    hand->m_HandBoneIndex[3] = 18;
    // The finger has no distal bone, so the intermediate one has to take its length from the
    // proximal: 0.75 * 0.25 = 0.1875.
    hand->m_HandBoneIndex[4] = 16;
    hand->m_HandBoneIndex[2] = 12;
    HandSetupAxes(*hand, *f.global, *f.skeleton, true);
    EXPECT_NEAR(0.25f, f.skeleton->m_AxesArray[18].m_Length, 1e-5f);
    EXPECT_NEAR(0.75f * 0.25f, f.skeleton->m_AxesArray[16].m_Length, 1e-5f);
    EXPECT_EQ(1.0f, f.skeleton->m_AxesArray[12].m_Length); // no neighbour: the factor itself
}

TEST(KinemoHand, FingerMusclesDriveTheirPhalangesOnly)
{
    HumanFixture f;
    Hand* hand = CreateHand(f.chain);
    hand->m_HandBoneIndex[6] = 18; // middle proximal
    // The intermediate bone, number 7, stays unmapped, so muscle 10 has a value but no joint to
    // turn.
    hand->m_HandBoneIndex[8] = 16; // middle distal
    HandSetupAxes(*hand, *f.global, *f.skeleton, true);
    SkeletonPose* local = CreateSkeletonPose(*f.skeleton, f.chain);
    SkeletonPose* expected = CreateSkeletonPose(*f.skeleton, f.chain);
    HandPose pose;
    InitHandPose(pose);
    // Starts at 0.05 and not at 0, so a muscle applied to the wrong joint or axis leaves a visible
    // rotation.
    for (int m = 0; m < kHandFingerMuscleCount; ++m)
        pose.m_DoFArray[m] = 0.05f * (m + 1);
    HandApplyMuscles(*hand, *f.skeleton, pose, *local);
    // Middle finger muscles 8-11: bend 8 and spread 9 on the proximal, bend 11 on the distal.
    SkeletonSetDoF(*f.skeleton, *expected, float4(0, pose.m_DoFArray[9], pose.m_DoFArray[8], 0), 18);
    // Bend goes into the z channel and spread into y, as in the call above.
    SkeletonSetDoF(*f.skeleton, *expected, float4(0, 0, pose.m_DoFArray[11], 0), 16);
    // Compares the whole skeleton with zero tolerance, so the fourteen unrelated finger muscles or
    // the missing phalanx may not disturb another node.
    for (uint32_t node = 0; node < f.skeleton->m_Count; ++node)
        ExpectXformNear(expected->m_X[node], local->m_X[node], 0);
}
} // namespace
