/*
 * Drives AvatarBuilder::BuildAvatar with a T-pose rig and inspects what lands in the avatar's
 * constant. The successful builds cover node order and path hashes, the human skeleton with its
 * index maps, the scale, the muscle limits and the root motion chain. The last test breaks a rig
 * in one way per case and compares the whole error text. A test edits the rig's transforms or
 * description first and then calls the fixture's Build, which puts the message in the shared error
 * string that the assertions print.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Human/Hand.h"
#include "Runtime/AnimationCore/Human/HumanPoseOps.h"
#include "Runtime/AnimationCore/Human/HumanRetarget.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Runtime/AnimationCore/Math/Float4Ops.h"
#include "Runtime/Animator/AvatarBuilder.h"
#include "Runtime/Animator/HumanTrait.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"
#include "Tests/Runtime/Animator/AvatarTestFixture.h"
#include "Tests/Runtime/Animator/TPoseRig.h"

namespace
{
using namespace kinemo;

// Runs the CRC over the whole text in its three steps, init, update and finish. The tests use it
// to work out the ids they expect in m_ID, m_SkeletonNameIDArray and the keys of the path table.
uint32_t Crc(const std::string& text)
{
    return CrcFinish(CrcUpdate(CrcInit(), text.data(), text.size()));
}

// Keeps the error string beside the avatars, so that a test can build more than once and still
// print the latest reason.
class AvatarBuilderTest : public AvatarTest
{
  protected:
    // The defaults describe a humanoid whose transforms are filtered by the names listed in the
    // description. The generic root motion test passes 0 as options and so builds without that
    // filter.
    bool Build(TPoseRig& rig, Avatar& avatar, int type = AvatarBuilder::kHumanoid,
               int options = AvatarBuilder::kFilterBySkeletonNames)
    {
        return AvatarBuilder::BuildAvatar(error, avatar, *rig.root, rig.description, type, options);
    }
    std::string error;
};
} // namespace

TEST_F(AvatarBuilderTest, AHumanoidRigBecomesAHumanAvatar)
{
    TPoseRig rig(true);
    // The false keeps b_Prop out of description.m_Skeleton although it hangs under the hips. With
    // the name filter on, the node count must then equal the length of that list.
    rig.AddTransform("b_Prop", "b_Hips", false);
    Avatar& avatar = NewAvatar();
    ASSERT_TRUE(Build(rig, avatar)) << error;
    EXPECT_TRUE(error.empty());
    ASSERT_TRUE(avatar.IsHuman());
    EXPECT_FALSE(avatar.HasRootMotion());
    const AvatarConstant& constant = *avatar.GetAsset();
    const Skeleton& skeleton = *constant.m_AvatarSkeleton;
    // Stops the test on a mismatch, because the lines below index nodes up to 8 without a check of
    // their own.
    ASSERT_EQ(rig.description.m_Skeleton.size(), skeleton.m_Count) << "the unlisted prop has no node";
    EXPECT_EQ(0u, skeleton.m_ID[0]) << "the game object itself has the empty path";
    // The game object's name id is 0 as well, not a hash of its name.
    EXPECT_EQ(0u, constant.m_SkeletonNameIDArray[0]);
    // m_ID hashes the path below the game object, whose own name is left out, while
    // m_SkeletonNameIDArray hashes the bare name. Node 8 shows the difference: "b_Hips/b_Spine" in
    // one and "b_Spine" in the other.
    EXPECT_EQ(Crc("b_Hips"), skeleton.m_ID[1]);
    // Depth first: root, hips, both legs (three nodes each), then the spine.
    EXPECT_EQ(Crc("b_Hips/b_Spine"), skeleton.m_ID[8]);
    // Nodes 2 to 7 belong to the legs, so the spine's parent is the hips at 1 and not the node
    // just before it.
    EXPECT_EQ(1, skeleton.m_Node[8].m_ParentId);
    EXPECT_EQ(Crc("b_Spine"), constant.m_SkeletonNameIDArray[8]);
    EXPECT_EQ("b_Hips/b_Spine", avatar.GetTOS().at(Crc("b_Hips/b_Spine")));

    const Human& human = *constant.m_Human;
    const Skeleton& humanSkeleton = *human.m_Skeleton;
    EXPECT_EQ(1u + 19 + 3, humanSkeleton.m_Count) << "the hips' parent, the body bones and the finger";
    EXPECT_EQ(0u, humanSkeleton.m_ID[0]);
    // The hips' parent takes human node 0, which moves the hips to 1. A human bone without a
    // transform, here the jaw, holds -1.
    EXPECT_EQ(1, human.m_HumanBoneIndex[kHips]);
    EXPECT_EQ(-1, human.m_HumanBoneIndex[kJaw]);
    EXPECT_TRUE(human.m_HasLeftHand);
    EXPECT_FALSE(human.m_HasRightHand);
    // Human ids run on past the body bones into the fingers, so this lookup goes through the left
    // hand's own index table.
    EXPECT_GE(avatar.HumanIdToSkeletonIndex(27), 0) << "Left Index Proximal";
    // The scale is the centre of mass height, a little above the hips at 1.
    EXPECT_GT(avatar.GetHumanScale(), 1.0f);
    EXPECT_LT(avatar.GetHumanScale(), 1.15f);
    // The array is indexed by human node and gives the avatar node. Both skeletons start with the
    // root and then the hips, so entry 1 is 1.
    EXPECT_EQ(constant.m_HumanSkeletonIndexArray[1], 1) << "the human hips are the avatar hips";
    EXPECT_EQ(nullptr, FindAvatarConstantFault(constant));
}

TEST_F(AvatarBuilderTest, TheBuiltHumanPlacesAZeroPoseWithItsCentreOfMassOnTheRoot)
{
    TPoseRig rig;
    Avatar& avatar = NewAvatar();
    ASSERT_TRUE(Build(rig, avatar)) << error;
    const Human& human = *avatar.GetAsset()->m_Human;
    // Both poses are allocated from this chain, so it has to outlive them.
    memory::ChainedAllocator chain(4096);
    SkeletonPose* local = CreateSkeletonPose(*human.m_Skeleton, chain);
    SkeletonPose* global = CreateSkeletonPose(*human.m_Skeleton, chain);
    HumanPose pose, work;
    ClearHumanPose(pose);
    // The root translation is in units of the human's scale. With a scale s, the centre of mass is
    // expected at (0.2s, s, 0).
    pose.m_RootX.t = float4(0.2f, 1, 0, 0);
    SkeletonPoseFromHumanPose(human, pose, nullptr, xform(), work, *local, *global);
    // The centre of mass is measured on global transforms, so they are computed again from the
    // local pose. The test does not rely on what the call above left in global.
    SkeletonPoseComputeGlobal(*human.m_Skeleton, *local, *global);
    ExpectFloat4Near(ops::Scale4(pose.m_RootX.t, human.m_Scale), HumanCenterOfMass(human, *global), 1e-4f);
}

TEST_F(AvatarBuilderTest, ModifiedLimitsReplaceTheDefaultsInRadians)
{
    TPoseRig rig;
    ::HumanBone* leg = rig.Record("LeftUpperLeg");
    // The description holds degrees and the constant radians: -10 becomes about -0.1745 and 30
    // about 0.5236.
    leg->m_Limit.m_Min = Vector3f(-10, -20, -30);
    leg->m_Limit.m_Max = Vector3f(10, 20, 30);
    // This flag decides whether the record's limits count. The right leg gets limits without it,
    // and they must be ignored.
    leg->m_Limit.m_Modified = 1;
    rig.Record("RightUpperLeg")->m_Limit.m_Min = Vector3f(-1, -1, -1); // not marked modified
    Avatar& avatar = NewAvatar();
    ASSERT_TRUE(Build(rig, avatar)) << error;
    const Skeleton& skeleton = *avatar.GetAsset()->m_Human->m_Skeleton;
    // Goes from the human bone to its node in the human skeleton, then by the node's m_AxesId to
    // the axes that hold the limit. A bone without a node would give -1 as the node index, so this
    // works only for mapped bones.
    const Limit& limit =
        skeleton.m_AxesArray[skeleton.m_Node[avatar.HumanIdToSkeletonIndex(kLeftUpperLeg)].m_AxesId].m_Limit;
    ExpectFloat4Near(float4(-10 * 0.017453292f, -20 * 0.017453292f, -30 * 0.017453292f, 0), limit.m_Min, 1e-7f);
    EXPECT_FLOAT_EQ(30 * 0.017453292f, limit.m_Max.z);
    EXPECT_NE(
        -1 * 0.017453292f,
        skeleton.m_AxesArray[skeleton.m_Node[avatar.HumanIdToSkeletonIndex(kRightUpperLeg)].m_AxesId].m_Limit.m_Min.x);
}

TEST_F(AvatarBuilderTest, GenericRigsCarryTheirRootMotionChain)
{
    TPoseRig rig;
    Avatar& avatar = NewAvatar();
    // The root motion bone is given by its bare transform name, not by its path.
    rig.description.m_RootMotionBoneName = "b_Spine";
    ASSERT_TRUE(Build(rig, avatar, AvatarBuilder::kGeneric, 0)) << error;
    EXPECT_FALSE(avatar.IsHuman());
    ASSERT_TRUE(avatar.HasRootMotion());
    const AvatarConstant& constant = *avatar.GetAsset();
    const Skeleton& chain = *constant.m_RootMotionSkeleton;
    // The chain holds just the nodes from the game object down to the root motion bone, leaving
    // out the legs. Its parent indices count within the chain: -1 for the root, 0 for the hips and
    // 1 for the spine.
    ASSERT_EQ(3u, chain.m_Count) << "Root, hips, spine";
    EXPECT_EQ(-1, chain.m_Node[0].m_ParentId);
    EXPECT_EQ(1, chain.m_Node[2].m_ParentId);
    EXPECT_EQ(Crc("b_Hips/b_Spine"), chain.m_ID[2]);
    // The index array leads from chain nodes back to avatar nodes, so its last entry has to be the
    // root motion bone itself.
    EXPECT_EQ(constant.m_RootMotionBoneIndex, constant.m_RootMotionSkeletonIndexArray[2]);
    // The reference pose comes from the description: the spine sits 1.1 above the root.
    ExpectFloat4Near(float4(0, 1.1f, 0, 0), constant.m_RootMotionBoneX.t, 1e-6f);

    // Builds from the same rig with the name cleared, so the missing chain can only be due to the
    // empty name.
    Avatar& plain = NewAvatar();
    rig.description.m_RootMotionBoneName.clear();
    ASSERT_TRUE(Build(rig, plain, AvatarBuilder::kGeneric, 0)) << error;
    EXPECT_FALSE(plain.HasRootMotion());
}

TEST_F(AvatarBuilderTest, EveryRefusalNamesItsReason)
{
    // One way to spoil a rig. The damage lambdas capture nothing, which lets them convert to the
    // plain function pointer.
    struct Case
    {
        const char* name;
        void (*damage)(TPoseRig&);
        int type;
        const char* message;
    };
    const Case cases[] = {
        {"required bone missing", [](TPoseRig& r) { r.ForgetBone("Head"); }, AvatarBuilder::kHumanoid,
         "AvatarBuilder 'Root': Required human bone 'Head' not found"},
        {"duplicate human bone",
         [](TPoseRig& r) {
             // Adds a second record for Spine after the rig's own one. The message names the later
             // record's transform first, then the earlier one's.
             r.description.m_Human.push_back(::HumanBone{"b_Neck", "Spine", HumanLimit()});
         },
         AvatarBuilder::kHumanoid,
         "AvatarBuilder 'Root': Found duplicate human bone 'Spine' with transform 'b_Neck' and 'b_Spine'"},
        {"duplicate transform",
         [](TPoseRig& r)
         {
             // The rig's own Chest record has to go first. Otherwise Chest would be listed twice,
             // which is the duplicate human bone of the case above.
             r.ForgetBone("Chest");
             r.description.m_Human.push_back(::HumanBone{"b_Spine", "Chest", HumanLimit()});
         },
         AvatarBuilder::kHumanoid,
         "AvatarBuilder 'Root': Found duplicate transform 'b_Spine' for human bone 'Chest' and 'Spine'"},
        {"hips not found", [](TPoseRig& r) { r.Record("Hips")->m_BoneName = "b_Nope"; }, AvatarBuilder::kHumanoid,
         "AvatarBuilder 'Root': Transform 'b_Nope' for human bone 'Hips' not found"},
        {"required transform not found", [](TPoseRig& r) { r.Record("Head")->m_BoneName = "b_Missing"; },
         AvatarBuilder::kHumanoid, "AvatarBuilder 'Root': Transform 'b_Missing' for human bone 'Head' not found"},
        {"hips without parent", [](TPoseRig& r) { r.Record("Hips")->m_BoneName = "Root"; }, AvatarBuilder::kHumanoid,
         "AvatarBuilder 'Root': Hips bone 'Root' must have a parent"},
        {"hips on the root, under a namesake of a listed bone",
         [](TPoseRig& r)
         {
             // The new transform starts as a child of Root, so it is detached before Root is put
             // under it; the other order would make a loop. Its name matches a listed bone, so a
             // check by name alone would accept it as the hips' parent.
             Transform* outside = r.AddTransform("b_Spine", "Root", false);
             outside->SetParent(nullptr, kLocalPositionStays);
             r.Find("Root")->SetParent(outside, kLocalPositionStays);
             r.Record("Hips")->m_BoneName = "Root";
         },
         AvatarBuilder::kHumanoid,
         "AvatarBuilder 'Root': Hips bone parent 'b_Spine' must be included in the HumanDescription Skeleton"},
        {"hips parent filtered out", [](TPoseRig& r) { r.ForgetSkeletonEntry("Root"); }, AvatarBuilder::kHumanoid,
         "AvatarBuilder 'Root': Hips bone parent 'Root' must be included in the HumanDescription Skeleton"},
        {"hips on the game object, its outside parent's name listed",
         [](TPoseRig& r)
         {
             // Here the name World really is in the description, but it belongs to a second
             // transform below the hips. The hips' actual parent lies outside the game object
             // being built, so the build must still be refused.
             Transform* world = r.AddTransform("World", "Root", false);
             world->SetParent(nullptr, kLocalPositionStays);
             r.Find("Root")->SetParent(world, kLocalPositionStays);
             r.AddTransform("World", "b_Hips", true);
             r.Record("Hips")->m_BoneName = "Root";
         },
         AvatarBuilder::kHumanoid,
         "AvatarBuilder 'Root': Hips bone parent 'World' must be included in the HumanDescription Skeleton"},
        {"not an ancestor",
         [](TPoseRig& r)
         {
             // With the hands swapped, both transforms exist and are used once, but the left lower
             // arm no longer leads to the transform given for the left hand.
             r.Record("LeftHand")->m_BoneName = "b_RightHand";
             r.Record("RightHand")->m_BoneName = "b_LeftHand";
         },
         AvatarBuilder::kHumanoid,
         "AvatarBuilder 'Root': Transform 'b_LeftLowerArm' is not an ancestor of 'b_RightHand'"},
        {"listed parent left out", [](TPoseRig& r) { r.ForgetBone("Chest", true); }, AvatarBuilder::kHumanoid,
         "AvatarBuilder 'Root': Transform 'b_Neck' has a parent 'b_Chest' that must be included in the "
         "HumanDescription Skeleton"},
        {"root motion not found", [](TPoseRig& r) { r.description.m_RootMotionBoneName = "b_Tail"; },
         AvatarBuilder::kGeneric, "AvatarBuilder 'Root': Cannot find root motion transform 'b_Tail'"},
    };
    for (const Case& c : cases)
    {
        // The damage changes transforms as well as the description, so a case cannot reuse the rig
        // of the one before.
        TPoseRig rig;
        c.damage(rig);
        Avatar& avatar = NewAvatar();
        EXPECT_FALSE(Build(rig, avatar, c.type)) << c.name;
        // The string is shared by the cases, so an exact match also shows that nothing from an
        // earlier refusal is left in it.
        EXPECT_EQ(c.message, error) << c.name;
        EXPECT_FALSE(avatar.IsValid()) << c.name << ": the avatar is not touched";
    }
}
