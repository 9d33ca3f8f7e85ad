/*
 * Queries and adjusts a human avatar by human bone id, muscle number or parameter index. The
 * fixture builds a humanoid constant, hands it to an avatar with SetAsset, and the tests then read
 * or edit the axes inside the avatar's own copy. They check node lookup, the answers of an avatar
 * without a rig, the change from degrees to radians, and the rotations made from muscle values and
 * bone poses.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationCore/Human/Hand.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"
#include "Tests/Runtime/Animator/AvatarTestFixture.h"

namespace
{
using namespace kinemo;

// The rig is a member, so it is constructed before SetUp starts the engine host. Its construction
// therefore cannot depend on registered classes.
class AvatarHumanQueries : public AvatarTest
{
  protected:
    // SetAsset copies the rig, so the right hand must be in place before the call; a later change
    // to rig would not reach the avatar.
    Avatar& HumanAvatar(bool rightHand)
    {
        if (rightHand)
        {
            rig.human->m_RightHand.Set(CreateHand(rig.chain));
            // Points the first right hand bone at node 19, which the lookup of human id 39 is
            // expected to return.
            rig.human->m_RightHand->m_HandBoneIndex[0] = 19;
            rig.human->m_HasRightHand = true;
        }
        Avatar& avatar = NewAvatar();
        avatar.SetAsset(rig.constant, rig.paths);
        return avatar;
    }
    // Returns a reference into the avatar's own constant, so an edit through it is seen by the
    // next query. Another SetAsset would replace the constant and leave the reference dangling.
    // The bone must have a node, as a lookup of -1 would index outside the array.
    Axes& AxesOfBone(Avatar& avatar, int bone)
    {
        const Skeleton& skeleton = *avatar.GetAsset()->m_Human->m_Skeleton;
        return skeleton.m_AxesArray[skeleton.m_Node[avatar.HumanIdToSkeletonIndex(bone)].m_AxesId];
    }
    HumanoidConstant rig;
};
} // namespace

TEST_F(AvatarHumanQueries, BonesFindTheirNodesAndAvatarsWithoutAHumanAnswerNeutrally)
{
    Avatar& avatar = HumanAvatar(true);
    // In this rig the left foot's node is its human bone number plus one.
    EXPECT_EQ(kLeftFoot + 1, avatar.HumanIdToSkeletonIndex(kLeftFoot));
    EXPECT_EQ(-1, avatar.HumanIdToSkeletonIndex(30)) << "no left hand";
    EXPECT_EQ(19, avatar.HumanIdToSkeletonIndex(39));
    EXPECT_EQ(-1, avatar.HumanIdToSkeletonIndex(54));
    EXPECT_NEAR(0.45f, avatar.GetAxisLength(kLeftUpperLeg), 1e-5f);
    EXPECT_TRUE(avatar.HasCollider(kHips));
    EXPECT_FALSE(avatar.HasCollider(24));

    // Without a rig, rotations come back as the identity, signs as ones, lengths as 0 and nodes as
    // -1, and the two setters at the end must simply return.
    Avatar& empty = NewAvatar();
    EXPECT_EQ(-1, empty.HumanIdToSkeletonIndex(0));
    EXPECT_EQ(0.0f, empty.GetAxisLength(0));
    ExpectFloat4Near(float4(0, 0, 0, 1), empty.GetPreRotation(0), 0);
    ExpectFloat4Near(float4(1, 1, 1, 0), empty.GetLimitSign(0), 0);
    ExpectFloat4Near(float4(0, 0, 0, 1), empty.GetZYRoll(0, float4(1, 1, 1, 0)), 0);
    empty.SetParameter(0, 3.0f);
    empty.SetMuscleMinMax(18, -1, 1);
}

TEST_F(AvatarHumanQueries, SetMuscleMinMaxStoresRadiansOnTheMusclesAxisOnly)
{
    Avatar& avatar = HumanAvatar(false);
    Axes& axes = AxesOfBone(avatar, kLeftUpperLeg);
    // Copied before the call, to show afterwards that the bone's other axes kept their limits.
    const float minX = axes.m_Limit.m_Min.x, maxY = axes.m_Limit.m_Max.y;
    // Muscle 18 is the z axis of the left upper leg. -60 degrees is stored as -1.0471976 and 40
    // degrees as 0.6981317.
    avatar.SetMuscleMinMax(18, -60, 40);
    EXPECT_FLOAT_EQ(-1.0471976f, axes.m_Limit.m_Min.z);
    EXPECT_FLOAT_EQ(0.6981317f, axes.m_Limit.m_Max.z);
    EXPECT_EQ(minX, axes.m_Limit.m_Min.x);
    EXPECT_EQ(maxY, axes.m_Limit.m_Max.y);
}

TEST_F(AvatarHumanQueries, SetParameterWritesTheSevenHumanParameters)
{
    Avatar& avatar = HumanAvatar(false);
    const Human& human = *avatar.GetAsset()->m_Human;
    for (int index = 0; index < 7; ++index)
        avatar.SetParameter(index, 0.1f * (index + 1));
    // Listed in the order of the parameter index: 0 is the arm twist with 0.1, and 6 the feet
    // spacing with 0.7.
    const float expected[7] = {human.m_ArmTwist,   human.m_ForeArmTwist, human.m_UpperLegTwist, human.m_LegTwist,
                               human.m_ArmStretch, human.m_LegStretch,   human.m_FeetSpacing};
    for (int index = 0; index < 7; ++index)
        EXPECT_FLOAT_EQ(0.1f * (index + 1), expected[index]) << index;
    // Index 7 is one past the last parameter and must leave the last one at 0.7.
    avatar.SetParameter(7, 9.0f);
    EXPECT_FLOAT_EQ(0.7f, human.m_FeetSpacing);
}

TEST_F(AvatarHumanQueries, ZYRollTurnsMuscleValuesIntoRotations)
{
    Avatar& avatar = HumanAvatar(false);
    ExpectFloat4Near(float4(0, 0, 0, 1), avatar.GetZYRoll(kLeftUpperLeg, float4(0, 0, 0, 0)), 0);
    Axes& axes = AxesOfBone(avatar, kLeftUpperLeg);
    // With an upper limit of 1 and signs of 1, a muscle value of 1 on z becomes one radian about
    // z.
    axes.m_Limit.m_Max = float4(1, 1, 1, 0);
    axes.m_Sgn = float4(1, 1, 1, 1);
    float4 r = avatar.GetZYRoll(kLeftUpperLeg, float4(0, 0, 1, 0));
    ExpectRotationNear(AxisAngle(0, 0, 1, 1.0f), r, 1e-4f);
    // A limit of 0 leaves the muscle no range, so the same value now gives exactly the identity.
    axes.m_Limit.m_Max.z = 0;
    ExpectFloat4Near(float4(0, 0, 0, 1), avatar.GetZYRoll(kLeftUpperLeg, float4(0, 0, 1, 0)), 0);
}

TEST_F(AvatarHumanQueries, ZYPostQOfTheRestPoseIsTheParentTimesThePreRotation)
{
    Avatar& avatar = HumanAvatar(false);
    const Axes& axes = AxesOfBone(avatar, kLeftLowerArm);
    const float4 parent = AxisAngle(0.2f, 1, 0.4f, 0.7f);
    // The rotation ends with the inverse of m_PostQ, so multiplying it by m_PostQ gives back
    // parent times m_PreQ, the value expected below.
    const float4 rest = quatMul(quatMul(parent, axes.m_PreQ), quatConj(axes.m_PostQ));
    ExpectRotationNear(quatMul(parent, axes.m_PreQ), avatar.GetZYPostQ(kLeftLowerArm, parent, rest), 1e-5f);
    // A twist about the bone is dropped.
    const float4 twisted =
        quatMul(quatMul(quatMul(parent, axes.m_PreQ), AxisAngle(1, 0, 0, 0.5f)), quatConj(axes.m_PostQ));
    ExpectRotationNear(quatMul(parent, axes.m_PreQ), avatar.GetZYPostQ(kLeftLowerArm, parent, twisted), 1e-4f);
}
