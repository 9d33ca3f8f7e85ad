/*
 * Checks how a human pose is placed on a particular skeleton: muscles of missing bones move to
 * their neighbours, and the root and the goals are scaled to the avatar. A test edits the
 * fixture's pose and places it, then reads the joints from the local and global poses and the
 * adapted muscles and goals from the working pose. Placing has to be repeated after each edit.
 * Where no simple number exists, a second fixture posed another way supplies the expected joints.
 */
#include <gtest/gtest.h>

#include "Runtime/AnimationCore/Human/Human.h"
#include "Runtime/AnimationCore/Human/HumanRetarget.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Runtime/AnimationCore/Math/Float4Ops.h"
#include "Tests/Runtime/AnimationCore/Human/PosedHumanFixture.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"

namespace
{
using namespace kinemo;

// Indices into the muscle array; neck and head, and shoulder and arm, are the pairs between which
// values are folded.
const int kNeckNod = 6, kHeadNod = 9, kLeftShoulderDownUp = 34, kLeftArmDownUp = 36;

TEST(KinemoRetarget, AMissingNeckFoldsItsMusclesIntoTheHead)
{
    PosedHumanFixture folded({kNeck});
    folded.pose.m_DoFArray[kHeadNod] = 0.3f;
    folded.pose.m_DoFArray[kNeckNod] = 0.2f;
    folded.Place();
    // The neck's value is added in full, 0.3 + 0.2 = 0.5, and its own slot is cleared so that it
    // cannot count twice.
    EXPECT_NEAR(0.5f, folded.work.m_DoFArray[kHeadNod], 1e-6f);
    EXPECT_EQ(0.0f, folded.work.m_DoFArray[kNeckNod]);

    // Puts the folded sum straight on the head; the same joint rotation shows that folding takes
    // place before the muscles are applied.
    PosedHumanFixture direct({kNeck});
    direct.pose.m_DoFArray[kHeadNod] = 0.5f;
    direct.Place();
    ExpectRotationNear(direct.Local(kHead).q, folded.Local(kHead).q, 1e-6f);
    EXPECT_GT(std::fabs(folded.Local(kHead).q.x) + std::fabs(folded.Local(kHead).q.z), 1e-3f) << "the head nods";
}

TEST(KinemoRetarget, AMissingShoulderPassesPartOfItsMusclesToTheArm)
{
    PosedHumanFixture f({kLeftShoulder});
    f.pose.m_DoFArray[kLeftShoulderDownUp] = 1.0f;
    f.pose.m_DoFArray[kLeftArmDownUp] = 0.1f;
    FoldMissingBoneMuscles(*f.human, f.pose);
    // Unlike the neck, the shoulder hands on just a share: 0.1 + 0.15 * 1.0 = 0.25. Its slot is
    // cleared all the same, and the pose is changed in place.
    EXPECT_NEAR(0.25f, f.pose.m_DoFArray[kLeftArmDownUp], 1e-6f);
    EXPECT_EQ(0.0f, f.pose.m_DoFArray[kLeftShoulderDownUp]);
    // Chest and neck are mapped, so nothing else moves.
    PosedHumanFixture full;
    full.pose.m_DoFArray[kNeckNod] = 0.4f;
    FoldMissingBoneMuscles(*full.human, full.pose);
    EXPECT_EQ(0.4f, full.pose.m_DoFArray[kNeckNod]);
}

TEST(KinemoRetarget, TheRootLandsOnNodeZeroInTheAvatarsSpaceAndScale)
{
    PosedHumanFixture f;
    f.pose.m_RootX.t = float4(0.5f, 1.2f, 0.3f, 0);
    f.pose.m_RootX.s = float4(1.5f, 1.5f, 1.5f, 1);
    xform avatarX;
    avatarX.s = float4(2, 2, 2, 1);
    f.Place(avatarX);
    const float scale = f.human->m_Scale;
    // Position is multiplied by the avatar scale and the human scale, but not by the root's own
    // scale of 1.5. That one enters the node's scale below, 2 * 1.5 = 3.
    ExpectFloat4Near(float4(2 * scale * 0.5f, 2 * scale * 1.2f, 2 * scale * 0.3f, 0), f.local->m_X[0].t, 1e-5f);
    ExpectFloat4Near(float4(3, 3, 3, 1), f.local->m_X[0].s, 1e-6f);
}

TEST(KinemoRetarget, AZeroPosePutsTheCentreOfMassOnTheRoot)
{
    PosedHumanFixture f;
    f.pose.m_RootX.t = float4(0, 1, 0, 0);
    f.Place();
    // Root positions are in units of the human scale, so a height of 1 lands at exactly that
    // scale.
    ExpectFloat4Near(float4(0, f.human->m_Scale, 0, 0), f.local->m_X[0].t, 1e-6f);
    ExpectRotationNear(float4(0, 0, 0, 1), f.local->m_X[0].q, 1e-6f);
    ExpectFloat4Near(f.local->m_X[0].t, HumanCenterOfMass(*f.human, *f.posed), 1e-5f);

    // Bent muscles move the body, but the centre of mass stays on the root.
    f.pose.m_DoFArray[18] = 0.8f; // left upper leg front-back
    f.pose.m_DoFArray[12] = -0.5f;
    f.Place();
    ExpectFloat4Near(f.local->m_X[0].t, HumanCenterOfMass(*f.human, *f.posed), 1e-5f);
}

TEST(KinemoRetarget, FeetGoalsDropByTheFootHeightAndHandGoalsDoNot)
{
    PosedHumanFixture f;
    // A turned goal is used because the foot offset runs along the goal's own x axis; with an
    // identity rotation an offset in avatar space would pass too.
    const float4 turn = AxisAngle(0, 1, 0, 0.6f);
    for (int goal = 0; goal < kHumanGoalCount; ++goal)
    {
        f.pose.m_GoalArray[goal].m_X.t = float4(0.1f * goal, 0.2f, 0.3f, 0);
        f.pose.m_GoalArray[goal].m_X.q = turn;
    }
    xform avatarX;
    avatarX.s = float4(2, 2, 2, 1);
    f.Place(avatarX);
    const float scale = f.human->m_Scale;
    for (int goal = 0; goal < kHumanGoalCount; ++goal)
    {
        float4 expected = ops::Scale4(f.pose.m_GoalArray[goal].m_X.t, 2 * scale);
        if (goal < kLeftHandGoal)
        {
            float height = HumanFootHeight(*f.human, goal == kLeftFootGoal);
            // The drop is multiplied by the avatar scale alone, as the foot height is already
            // measured on this skeleton, whereas the goal position also takes the human scale.
            expected = ops::Add4(expected, ops::QuatRotate(turn, float4(-height * 2, 0, 0, 0)));
        }
        ExpectFloat4Near(expected, f.work.m_GoalArray[goal].m_X.t, 1e-5f);
    }
}

TEST(KinemoRetarget, ASecondPoseShowsItsMusclesWhileTheHipsFollowTheFirst)
{
    PosedHumanFixture f;
    // Copied from the first pose, so the two differ in just the two muscles set below.
    HumanPose second = f.pose;
    second.m_DoFArray[18] = 0.9f;
    second.m_DoFArray[kHeadNod] = -0.4f;
    f.PlaceWithMuscles(second);

    PosedHumanFixture first;
    first.Place();
    PosedHumanFixture shown;
    shown.pose = second;
    shown.Place();
    const int hips = f.human->m_HumanBoneIndex[kHips];
    // The hips equal those of a fixture placed with the first pose alone, although the leg and
    // head rotations match one placed with the second.
    ExpectXformNear(first.local->m_X[hips], f.local->m_X[hips], 1e-6f);
    ExpectRotationNear(shown.Local(kLeftUpperLeg).q, f.Local(kLeftUpperLeg).q, 1e-6f);
    ExpectRotationNear(shown.Local(kHead).q, f.Local(kHead).q, 1e-6f);
}
} // namespace
