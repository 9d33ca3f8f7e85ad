/*
 * Checks the animation module that skinning code reaches through GetIAnimation, from mapping bone
 * hashes to skeleton nodes up to writing skin matrices. Characters are built from one humanoid
 * rig, with or without a transform hierarchy. Before any evaluation the matrices come from the
 * default pose of the avatar, and after Animator::Update they come from the evaluated global pose,
 * including IK goals set in the callback. The last test runs the matrix job directly on a handmade
 * pose.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/KinemoAnimation.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/Animator/AnimatorTestFixture.h"
#include "Tests/Runtime/Animator/AvatarTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace AnimatorTesting
{
class KinemoAnimationTest : public AnimatorTest
{
  protected:
    // Builds an animator with the rig's avatar and a new controller of the given number of layers.
    // The hierarchy flag is set before the avatar is assigned. The avatar's instance ID goes into
    // m_Objects, the fixture's list of objects.
    Animator& NewCharacter(bool keepHierarchy, uint32_t layers = 1)
    {
        Avatar& avatar =
            *static_cast<Avatar*>(Object::Produce(Avatar::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(avatar.GetInstanceID());
        avatar.SetName("Hero Avatar");
        avatar.SetAsset(m_Rig.constant, m_Rig.paths);
        Animator& animator = NewAnimator(nullptr);
        animator.SetHasTransformHierarchy(keepHierarchy);
        animator.SetAvatar(&avatar);
        animator.SetRuntimeAnimatorController(&NewController(layers));
        return animator;
    }

    IAnimation& Module() { return *GetIAnimation(); }

    HumanoidConstant m_Rig;
};

TEST_F(KinemoAnimationTest, TheAnimatorClassInstallsTheModule)
{
    ASSERT_NE(nullptr, GetIAnimation());
    EXPECT_NE(nullptr, dynamic_cast<KinemoAnimation*>(GetIAnimation()));
    EXPECT_NE(nullptr, Module().GetSkinMatricesJob());
}

TEST_F(KinemoAnimationTest, BoneHashesMapToSkeletonNodesOnlyWithoutTheHierarchy)
{
    // The order differs from that of the skeleton on purpose: in this rig hash 1000 + n belongs to
    // node n, so the result must be 1, 0, 5 in input order.
    const uint32_t hashes[3] = {1001, 1000, 1005};
    uint16_t indices[3] = {};
    LogCapture log;
    EXPECT_FALSE(Module().MapBoneHashesToSkeleton(NewCharacter(true), hashes, 3, indices));
    EXPECT_EQ(0u, log.Count()) << "a kept hierarchy is not an error";

    Animator& optimised = NewCharacter(false);
    ASSERT_TRUE(Module().MapBoneHashesToSkeleton(optimised, hashes, 3, indices));
    EXPECT_EQ(1, indices[0]);
    EXPECT_EQ(0, indices[1]);
    EXPECT_EQ(5, indices[2]);
    // A count of zero has nothing to mismatch and succeeds.
    EXPECT_TRUE(Module().MapBoneHashesToSkeleton(optimised, hashes, 0, indices));

    // Two hashes are unknown, yet the whole call must log one message, not one for each hash.
    const uint32_t unknown[3] = {1001, 77, 78};
    EXPECT_FALSE(Module().MapBoneHashesToSkeleton(optimised, unknown, 3, indices));
    EXPECT_EQ(1u, log.CountContaining("The input bones do not match the skeleton of the Avatar(Hero Avatar).\n"
                                      "Please check if the Avatar is generated in optimized mode"))
        << log.All();
    EXPECT_EQ(1u, log.Count());
}

TEST_F(KinemoAnimationTest, BeforeAnyEvaluationTheDefaultPoseStandsAtTheAnimator)
{
    Animator& animator = NewCharacter(false);
    Transform& transform = *static_cast<Transform*>(animator.GetGameObject()->GetTransform());
    transform.SetPosition(Vector3f(5, 0, 0));
    transform.SetLocalScale(Vector3f(1, 1, 1));
    // A null pose means nothing has been evaluated, which is the state that makes
    // ComputeBoneSkinMatrices fall back to the default pose.
    ASSERT_EQ(nullptr, Module().GetAnimatorGlobalPose(animator));
    const kinemo::SkeletonPose& defaults = *m_Rig.constant->m_DefaultPose;
    // Node 1 has to be a direct child of node 0, because the check on its matrix adds a single
    // local offset to the animator's x of 5. A deeper node would need the offsets of its whole
    // parent chain.
    ASSERT_EQ(0, m_Rig.constant->m_AvatarSkeleton->m_Node[1].m_ParentId);
    const uint16_t indices[2] = {0, 1};
    Matrix4x4f matrices[2];
    ASSERT_TRUE(Module().ComputeBoneSkinMatrices(animator, indices, 2, matrices));
    EXPECT_NEAR(5.0f, matrices[0].Get(0, 3), 1e-5f);
    EXPECT_NEAR(5.0f + defaults.m_X[1].t.x, matrices[1].Get(0, 3), 1e-5f);
    EXPECT_NEAR(defaults.m_X[1].t.y, matrices[1].Get(1, 3), 1e-5f);
    EXPECT_NEAR(1.0f, matrices[0].Get(1, 1), 1e-5f) << "the lossy scale of the animator";
    // An index beyond the skeleton makes the call return false.
    const uint16_t outside[1] = {999};
    EXPECT_FALSE(Module().ComputeBoneSkinMatrices(animator, outside, 1, matrices));
}

TEST_F(KinemoAnimationTest, AfterASecondPassTheSkinFollowsTheAvatarPoseAndItsIKGoals)
{
    Animator& animator = NewCharacter(false, 2); // layer 1 runs an IK pass
    Transform& transform = *static_cast<Transform*>(animator.GetGameObject()->GetTransform());
    transform.SetLocalScale(Vector3f(1, 1, 1));
    const kinemo::AvatarConstant& constant = *m_Rig.constant;
    // Two lookups lead to the hand: human bone 17 gives a node of the human skeleton, and
    // m_HumanSkeletonIndexArray turns that into the node of the avatar skeleton that the poses are
    // indexed by.
    const int32_t humanHand = constant.m_Human->m_HumanBoneIndex[17]; // LeftHand
    const uint16_t hand[1] = {static_cast<uint16_t>(constant.m_HumanSkeletonIndexArray[humanHand])};
    animator.Update(0.1f);
    const auto* pose = static_cast<const kinemo::SkeletonPose*>(Module().GetAnimatorGlobalPose(animator));
    ASSERT_NE(nullptr, pose);
    Matrix4x4f matrix;
    ASSERT_TRUE(Module().ComputeBoneSkinMatrices(animator, hand, 1, &matrix));
    // Held by value, so the goal is still measured from the first pose after the second update.
    const kinemo::float4 rest = pose->m_X[hand[0]].t;
    EXPECT_NEAR(rest.x, matrix.Get(0, 3), 1e-5f) << "the matrices come from the avatar pose";
    ASSERT_TRUE(std::isfinite(rest.x) && std::isfinite(rest.y) && std::isfinite(rest.z));

    const kinemo::float4 goal(rest.x + 0.05f, rest.y + 0.05f, rest.z, 0);
    AnimatorProbe& probe = AddProbe(animator);
    // The goal is set inside the IK callback with full weight, so it has to take effect within the
    // Update that invokes it. The lambda captures locals by reference, which is fine because they
    // outlive that call.
    probe.onIK = [&](int)
    {
        animator.SetGoalPosition(2, goal);
        animator.SetGoalWeightPosition(2, 1);
    };
    animator.Update(0.1f);
    ASSERT_FALSE(probe.ikLayers.empty());
    // The pose is fetched again after the update instead of relying on the earlier pointer.
    pose = static_cast<const kinemo::SkeletonPose*>(Module().GetAnimatorGlobalPose(animator));
    ASSERT_NE(nullptr, pose);
    EXPECT_NEAR(goal.x, pose->m_X[hand[0]].t.x, 0.01f) << "the goal moves the hand in the same frame";
    EXPECT_NEAR(goal.y, pose->m_X[hand[0]].t.y, 0.01f);
}

TEST_F(KinemoAnimationTest, TheJobNormalisesRotationsAndAppliesBaseAndBindPose)
{
    kinemo::memory::ChainedAllocator chain(1 << 12);
    kinemo::SkeletonPose pose;
    kinemo::xform bones[1];
    bones[0].t = kinemo::float4(1, 2, 3, 0);
    bones[0].q = kinemo::float4(0, 0, 0, 2); // twice the identity
    pose.m_Count = 1;
    pose.m_X.Set(bones);
    const uint16_t indices[1] = {0};
    Matrix4x4f bind, output;
    bind.SetTranslate(Vector3f(0, 0, 10));
    SkinMatricesJobRecord record;
    record.pose = &pose;
    record.boneIndices = indices;
    // Base, bone and bind translations add up because the normalised rotation is the identity: x
    // is 100 + 1 + 0 = 101 and z is 0 + 3 + 10 = 13. Using the quaternion of length 2 as it is
    // would disturb the diagonal.
    record.baseMatrix.SetTranslate(Vector3f(100, 0, 0));
    record.count = 1;
    record.bindPoses = &bind;
    record.output = &output;
    EXPECT_EQ(0, Module().GetSkinMatricesJob()(&record));
    EXPECT_NEAR(1.0f, output.Get(0, 0), 1e-5f) << "unit rotation, no scale from the length";
    EXPECT_NEAR(1.0f, output.Get(1, 1), 1e-5f);
    EXPECT_NEAR(101.0f, output.Get(0, 3), 1e-5f);
    EXPECT_NEAR(13.0f, output.Get(2, 3), 1e-5f);
}
} // namespace AnimatorTesting
