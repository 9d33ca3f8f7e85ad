/*
 * Pins the numbering that ties human bones, their three axes and muscles together, with -1 where
 * no muscle or bone matches. It also fixes sample parents, required bones and default limits. The
 * name lists are shared state that InitializeNames fills and CleanupNames empties, so the name
 * test clears them before its first check and again at its end.
 */
#include <gtest/gtest.h>

#include "Runtime/Animator/HumanTrait.h"

TEST(HumanTrait, MusclesAndBonesMapBothWaysAcrossTheFingers)
{
    struct BoneAxis
    {
        int bone, axis, muscle;
    };
    // The fingers hold muscles 52 to 91, 20 for the 15 bones of a hand, so bone 39 starts the
    // second hand at 52 + 20 = 72. Bone 24 takes two muscles and bones 25 and 26 one each, which
    // gives 55 for bone 26.
    for (const BoneAxis& c :
         {BoneAxis{24, 0, -1}, BoneAxis{24, 1, 53}, BoneAxis{24, 2, 52}, BoneAxis{26, 2, 55}, BoneAxis{39, 2, 72},
          BoneAxis{53, 2, 91}, BoneAxis{1, 2, 18}, BoneAxis{54, 2, -1}, BoneAxis{-1, 0, -1}, BoneAxis{24, 3, -1}})
        EXPECT_EQ(c.muscle, HumanTrait::MuscleFromBone(c.bone, c.axis)) << c.bone << " axis " << c.axis;
    struct MuscleBone
    {
        int muscle, bone;
    };
    for (const MuscleBone& c : {MuscleBone{52, 24}, MuscleBone{53, 24}, MuscleBone{54, 25}, MuscleBone{55, 26},
                                MuscleBone{91, 53}, MuscleBone{92, -1}, MuscleBone{-1, -1}, MuscleBone{18, 1}})
        EXPECT_EQ(c.bone, HumanTrait::BoneFromMuscle(c.muscle)) << c.muscle;
    // Every muscle is found again from its bone.
    for (int m = 0; m < HumanTrait::kMuscleCount; ++m)
    {
        int bone = HumanTrait::BoneFromMuscle(m), found = 0;
        // Counting the hits instead of stopping at the first makes a muscle claimed by two axes
        // fail too.
        for (int axis = 0; axis < 3; ++axis)
            found += HumanTrait::MuscleFromBone(bone, axis) == m;
        EXPECT_EQ(1, found) << m;
    }
}

TEST(HumanTrait, ParentsRequiredBonesAndDefaultLimits)
{
    EXPECT_EQ(-1, HumanTrait::GetParentBone(0));
    EXPECT_EQ(-1, HumanTrait::GetParentBone(54));
    EXPECT_EQ(17, HumanTrait::GetParentBone(24));
    EXPECT_EQ(18, HumanTrait::GetParentBone(39));
    EXPECT_EQ(52, HumanTrait::GetParentBone(53));
    EXPECT_EQ(8, HumanTrait::GetParentBone(11));
    EXPECT_FALSE(HumanTrait::RequiredBone(24));
    EXPECT_TRUE(HumanTrait::RequiredBone(0));
    EXPECT_EQ(15, HumanTrait::RequiredBoneCount());
    EXPECT_EQ(-90.0f, HumanTrait::GetMuscleDefaultMin(18));
    EXPECT_EQ(50.0f, HumanTrait::GetMuscleDefaultMax(18));
    EXPECT_EQ(-25.0f, HumanTrait::GetMuscleDefaultMin(53));
    EXPECT_EQ(25.0f, HumanTrait::GetMuscleDefaultMax(53));
    EXPECT_EQ(0.0f, HumanTrait::GetMuscleDefaultMax(92));
}

TEST(HumanTrait, NameListsHoldEveryBoneAndMuscle)
{
    HumanTrait::CleanupNames();
    EXPECT_TRUE(HumanTrait::GetBoneNames().empty());
    HumanTrait::InitializeNames();
    std::vector<std::string> muscles = HumanTrait::GetMuscleNames(), bones = HumanTrait::GetBoneNames();
    ASSERT_EQ(92u, muscles.size());
    ASSERT_EQ(54u, bones.size());
    EXPECT_EQ("Left Thumb Spread", muscles[53]);
    EXPECT_EQ("Right Little 3 Stretched", muscles[91]);
    EXPECT_EQ("Left Upper Leg Front-Back", muscles[18]);
    EXPECT_EQ("Left Thumb Proximal", bones[24]);
    EXPECT_EQ("Right Little Distal", bones[53]);
    EXPECT_EQ("Jaw", bones[23]);
    // Finger bones of a hand run from 0 to 14, so 15 leaves just the side prefix.
    EXPECT_EQ("Left ", HumanTrait::FingerBoneName(15, true));
    EXPECT_EQ("Right Index Intermediate", HumanTrait::RightHandBoneName(4));
    HumanTrait::CleanupNames();
}
