/*
 * Checks on a humanoid T-pose rig how an animator finds, poses and samples bones, both with its
 * full transform hierarchy and after optimisation has flattened it. SetUpRig has to run first in a
 * test: it builds the avatar from the rig's transforms and fills m_Rig and m_Animator, on which
 * the helpers and tests depend. OptimizeTransformHierarchy then removes most bones and
 * DeoptimizeTransformHierarchy brings them back from the avatar, so bones are looked up again
 * after either call. The later tests pose the rig, through Update with IK goals or through
 * SampleClip, and read the result from the transforms.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Generic/GenericAnimationBinding.h"
#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Runtime/Animator/AnimatorUtility.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/AvatarBuilder.h"
#include "Runtime/Objects/Managers/ClassFieldTable.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/Animation/Generic/RuntimeClipBytes.h"
#include "Tests/Runtime/Animator/AnimatorClipFixture.h"
#include "Tests/Runtime/Animator/TPoseRig.h"

namespace AnimatorTesting
{
class AnimatorUtilityTest : public AnimatorClipBindingTest
{
  protected:
    // The T-pose rig with a probe on the left hand and an Animator on its root playing its own avatar.
    void SetUpRig()
    {
        m_Rig.reset(new TPoseRig());
        Avatar& avatar =
            *static_cast<Avatar*>(Object::Produce(Avatar::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(avatar.GetInstanceID());
        std::string error;
        // The avatar is built from the rig while all its bones are still there. It must be
        // complete before SetAvatar hands it to the animator, since optimised rigs and rebuilt
        // bones later rely on what it holds.
        ASSERT_TRUE(AvatarBuilder::BuildAvatar(error, avatar, *m_Rig->root, m_Rig->description,
                                               AvatarBuilder::kHumanoid, AvatarBuilder::kFilterBySkeletonNames))
            << error;
        m_Objects.push_back(m_Rig->root->GetInstanceID());
        m_Animator =
            static_cast<Animator*>(Object::Produce(Animator::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Rig->root->AddComponentInternal(m_Animator);
        m_Animator->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Animator->SetAvatar(&avatar);
        // This extra component is why b_LeftHand outlives an optimisation that does not list it.
        // Bones with nothing but a transform, such as b_LeftFoot, are removed.
        AnimatorProbe* probe = static_cast<AnimatorProbe*>(
            Object::Produce(AnimatorProbe::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Find("b_LeftHand")->GetGameObject()->AddComponentInternal(probe);
    }

    // The path of a transform below the rig's root, as clip bindings name it.
    std::string PathOf(const Transform& transform)
    {
        // Names are put in front while climbing, and the root's own name is left out, so the spine
        // gives "b_Hips/b_Spine". The transform has to lie below the root.
        std::string path = transform.GetName();
        for (const Transform* up = transform.GetParent(); up && up != &Root(); up = up->GetParent())
            path = std::string(up->GetName()) + "/" + path;
        return path;
    }

    Transform& Root() { return *static_cast<Transform*>(m_Rig->root->GetTransform()); }
    // Gives null for a bone that is gone, which the tests use to check removal.
    Transform* Find(const char* name) { return Root().FindDescendantByName(name); }

    std::unique_ptr<TPoseRig> m_Rig;
    Animator* m_Animator = nullptr;
};

TEST_F(AnimatorUtilityTest, OptimisationLeavesOneLevelOfKeptAndExposedTransforms)
{
    SetUpRig();
    // Taken before the flattening, so that the check below can tell the kept hand from a new
    // object of the same name.
    const int handID = Find("b_LeftHand")->GetInstanceID();
    // Names are looked up after the flattening: one level below the game object.
    AnimatorUtility::OptimizeTransformHierarchy(*m_Rig->root, {"b_Head", "b_Hips/b_Spine"});
    EXPECT_FALSE(m_Animator->GetHasTransformHierarchy());
    // The two are b_LeftHand, kept for its probe, and b_Head, exposed by its name.
    // "b_Hips/b_Spine" is a path into the old hierarchy and matches nothing in the flat one, so
    // there is no third.
    ASSERT_EQ(2, Root().GetChildrenCount());
    for (int i = 0; i < Root().GetChildrenCount(); ++i)
        EXPECT_EQ(0, Root().GetChild(i)->GetChildrenCount());
    ASSERT_NE(nullptr, Find("b_LeftHand"));
    EXPECT_EQ(handID, Find("b_LeftHand")->GetInstanceID());
    // The hand now hangs from the root and not from the lower arm, so its local position had to
    // change for the world x to stay at -0.7.
    EXPECT_NEAR(-0.7f, Find("b_LeftHand")->GetPosition().x, 1e-5f) << "the world placement stays";
    EXPECT_NE(nullptr, Find("b_Head"));
    EXPECT_EQ(nullptr, Find("b_Spine"));
    EXPECT_EQ(nullptr, Find("b_LeftFoot"));

    // Without a hierarchy a second optimisation changes nothing.
    AnimatorUtility::OptimizeTransformHierarchy(*m_Rig->root, {});
    EXPECT_EQ(2, Root().GetChildrenCount());
}

TEST_F(AnimatorUtilityTest, DeoptimisationRebuildsTheBonesAndReusesSurvivors)
{
    SetUpRig();
    AnimatorUtility::DeoptimizeTransformHierarchy(*m_Rig->root); // a kept hierarchy: nothing
    EXPECT_TRUE(m_Animator->GetHasTransformHierarchy());
    AnimatorUtility::OptimizeTransformHierarchy(*m_Rig->root, {});
    Transform* hand = Find("b_LeftHand");
    ASSERT_NE(nullptr, hand);
    const int handID = hand->GetInstanceID();
    // A position far from any pose of the rig: the -0.25 found afterwards can then only come from
    // the avatar's default pose, not from what the surviving hand still held.
    hand->SetLocalPosition(Vector3f(9, 9, 9));
    AnimatorUtility::DeoptimizeTransformHierarchy(*m_Rig->root);
    EXPECT_TRUE(m_Animator->GetHasTransformHierarchy());
    hand = Find("b_LeftHand");
    ASSERT_NE(nullptr, hand);
    EXPECT_EQ(handID, hand->GetInstanceID()) << "no duplicate";
    EXPECT_NEAR(-0.25f, hand->GetLocalPosition().x, 1e-5f) << "back to the default pose";
    ASSERT_NE(nullptr, hand->GetParent());
    EXPECT_STREQ("b_LeftLowerArm", hand->GetParent()->GetGameObject()->GetName());
    // The spine was neither exposed nor kept, so this one is newly made, and its name, parent and
    // local position all come from the avatar.
    Transform* spine = Root().FindChildByPath("b_Hips/b_Spine");
    ASSERT_NE(nullptr, spine);
    EXPECT_NEAR(0.1f, spine->GetLocalPosition().y, 1e-5f);
    // Only b_Hips is left directly below the root. A second child would be the hand still in its
    // flat place.
    EXPECT_EQ(1, Root().GetChildrenCount());
}

TEST_F(AnimatorUtilityTest, BonesAreFoundByPathAndAfterOptimisationByExposedName)
{
    const int kHead = 10, kLeftHand = 17, kJaw = 23;
    SetUpRig();
    m_Animator->SetRuntimeAnimatorController(&NewController());
    // No frame has run yet, so the bindings that the bone lookup goes through are built by hand.
    ASSERT_TRUE(m_Animator->EnsureBindings());
    Transform* hand = Find("b_LeftHand");
    EXPECT_EQ(hand, m_Animator->GetBoneTransform(kLeftHand));
    EXPECT_EQ(Find("b_Head"), m_Animator->GetBoneTransform(kHead));
    // Three ways to get null: a valid bone number that the rig does not map, a negative number and
    // one past the end.
    EXPECT_EQ(nullptr, m_Animator->GetBoneTransform(kJaw)) << "not mapped by the rig";
    EXPECT_EQ(nullptr, m_Animator->GetBoneTransform(-1));
    EXPECT_EQ(nullptr, m_Animator->GetBoneTransform(99));
    EXPECT_TRUE(m_Animator->IsBoneTransform(*hand));
    // Has the name of a real bone but lies outside the rig, so a check by name alone would take it
    // for one.
    Norvo::GameObject* stray = Norvo::CreateGameObjectUnchecked("b_LeftHand", "Transform", nullptr);
    m_Objects.push_back(stray->GetInstanceID());
    EXPECT_FALSE(m_Animator->IsBoneTransform(*static_cast<Transform*>(stray->GetTransform())))
        << "same name, outside the avatar";

    AnimatorUtility::OptimizeTransformHierarchy(*m_Rig->root, {"b_LeftHand"});
    // The flattening changed which transforms exist, so the bindings are brought up to date before
    // bones are asked for again. From here on only an exposed bone is found: the head is still in
    // the avatar but has no transform.
    m_Animator->EnsureBindings();
    hand = Find("b_LeftHand");
    ASSERT_NE(nullptr, hand);
    EXPECT_EQ(hand, m_Animator->GetBoneTransform(kLeftHand));
    EXPECT_TRUE(m_Animator->IsBoneTransform(*hand));
    EXPECT_EQ(nullptr, m_Animator->GetBoneTransform(kHead)) << "not exposed";
}

TEST_F(AnimatorUtilityTest, FootHeightsAndOptimisabilityFollowTheAvatar)
{
    SetUpRig();
    Avatar* avatar = m_Animator->GetAvatar();
    EXPECT_TRUE(m_Animator->IsOptimizable());
    // Without this check the comparison below would also pass if the animator and the avatar both
    // answered 0, which is what an animator without an avatar gives.
    EXPECT_GT(m_Animator->GetLeftFeetBottomHeight(), 0.0f);
    EXPECT_EQ(avatar->GetLeftFeetBottomHeight(), m_Animator->GetLeftFeetBottomHeight());
    EXPECT_EQ(avatar->GetRightFeetBottomHeight(), m_Animator->GetRightFeetBottomHeight());
    m_Animator->SetAvatar(nullptr);
    EXPECT_FALSE(m_Animator->IsOptimizable());
    EXPECT_EQ(0.0f, m_Animator->GetLeftFeetBottomHeight());
}

TEST_F(AnimatorUtilityTest, ExposedTransformsFollowTheAvatarPoseAndItsIKGoals)
{
    const int kLeftHandGoal = 2;
    SetUpRig();
    m_Animator->SetRuntimeAnimatorController(&NewController(2)); // layer 1 runs an IK pass
    AnimatorUtility::OptimizeTransformHierarchy(*m_Rig->root, {"b_LeftHand"});
    Transform* hand = Find("b_LeftHand");
    ASSERT_NE(nullptr, hand);
    // This frame runs before the probe exists, so no goal is set and the hand's position is the
    // plain pose that the goal is measured from.
    m_Animator->Update(0.1f);
    const Vector3f rest = hand->GetPosition();
    // A NaN or an infinity in any component carries over into the sum, so one test covers all
    // three.
    ASSERT_TRUE(std::isfinite(rest.x + rest.y + rest.z));

    const kinemo::float4 goal(rest.x + 0.05f, rest.y + 0.05f, rest.z, 0);
    AnimatorProbe& ik = AddProbe(*m_Animator);
    ik.onIK = [&](int)
    {
        // The goal is set inside the IK message because the same frame's pose must still take it
        // in. A weight of 1 asks for the full goal, with nothing left of the animated position.
        m_Animator->SetGoalPosition(kLeftHandGoal, goal);
        m_Animator->SetGoalWeightPosition(kLeftHandGoal, 1);
    };
    m_Animator->Update(0.1f);
    // The tolerance of 0.01 is well below the shift of 0.05, so a hand that stayed at rest would
    // fail.
    EXPECT_NEAR(goal.x, hand->GetPosition().x, 0.01f) << "the exposed hand reaches the goal that frame";
    EXPECT_NEAR(goal.y, hand->GetPosition().y, 0.01f);
}

TEST_F(AnimatorUtilityTest, AKeptHierarchyTakesTheHumanPoseOnItsBonesWithTheIKGoals)
{
    const int kLeftHandGoal = 2;
    SetUpRig();
    m_Animator->SetRuntimeAnimatorController(&NewController(2)); // layer 1 runs an IK pass
    Transform* hand = Find("b_LeftHand");
    ASSERT_NE(nullptr, hand);
    m_Animator->Update(0.1f);
    const Vector3f rest = hand->GetPosition();
    ASSERT_TRUE(std::isfinite(rest.x + rest.y + rest.z));
    // Here the hand is still a child of the lower arm, so its world position depends on the bones
    // above it. The goal is given in the same world terms as in the test with the flat hierarchy.
    EXPECT_EQ(Find("b_LeftLowerArm"), hand->GetParent()) << "the hierarchy stays";

    const kinemo::float4 goal(rest.x + 0.05f, rest.y + 0.05f, rest.z, 0);
    AnimatorProbe& ik = AddProbe(*m_Animator);
    ik.onIK = [&](int)
    {
        m_Animator->SetGoalPosition(kLeftHandGoal, goal);
        m_Animator->SetGoalWeightPosition(kLeftHandGoal, 1);
    };
    m_Animator->Update(0.1f);
    EXPECT_NEAR(goal.x, hand->GetPosition().x, 0.01f) << "the hand bone reaches the goal that frame";
    EXPECT_NEAR(goal.y, hand->GetPosition().y, 0.01f);
}
TEST_F(AnimatorUtilityTest, SamplingAClipWithoutItsDataPutsAHumanInItsDefaultPoseAndDeclines)
{
    SetUpRig();
    Transform& arm = *Find("b_LeftUpperArm");
    const Vector3f rootPosition = Root().GetPosition();
    auto* clip =
        static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(clip->GetInstanceID());
    clip->SetAnimationType(3);
    // Whatever the bone held before, it ends in the one pose of all muscles at 0.
    const Quaternionf before[2] = {Quaternionf(0, 0, 0.38268343f, 0.92387953f), Quaternionf(0.6f, 0, 0, 0.8f)};
    Quaternionf after[2];
    for (int i = 0; i < 2; ++i)
    {
        // Two unlike starts, 45 degrees about z and about 74 degrees about x. If sampling left the
        // bone alone or added to its rotation, the two results would differ.
        arm.SetLocalRotation(before[i]);
        // False says that the clip had nothing to sample, but the default pose is written all the
        // same. A caller cannot take false to mean that the bones are untouched.
        EXPECT_FALSE(m_Animator->SampleClip(*clip, 0.5f));
        after[i] = arm.GetLocalRotation();
    }
    // The absolute value is needed because q and -q are the same rotation. A result of 1 means
    // equal rotations, and 0.999 is about 5 degrees apart.
    const auto Dot = [](const Quaternionf& a, const Quaternionf& b)
    { return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w); };
    EXPECT_NEAR(1.0f, Dot(after[0], after[1]), 1e-5f);
    EXPECT_LT(Dot(after[0], before[0]), 0.999f);
    EXPECT_NEAR(rootPosition.x, Root().GetPosition().x, 1e-6f) << "the root stays";
}
namespace
{
// 1 for equal rotations whatever their sign. The limit of 0.99 used below stands for about 16
// degrees between the two.
float QuaternionDot(const Quaternionf& a, const Quaternionf& b)
{
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
}
} // namespace

TEST_F(AnimatorUtilityTest, SamplingAHumanClipPosesTheBonesFromItsMusclesAtEachTime)
{
    SetUpRig();
    Transform& arm = *Find("b_LeftUpperArm");
    // The reference: all muscles at 0, from a clip without runtime data.
    auto* empty =
        static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(empty->GetInstanceID());
    empty->SetAnimationType(3);
    // Sampled for its side effect: the call declines, but leaves the arm in the pose with all
    // muscles at 0, which is read next as the reference.
    EXPECT_FALSE(m_Animator->SampleClip(*empty, 0));
    const Quaternionf rest = arm.GetLocalRotation();

    // "Left Arm Down-Up" from -1 at 0 s to 1 at 1 s.
    const int muscle = 36;
    RuntimeClipRecipe recipe = LinearRuntimeClip({-1}, {1});
    recipe.animationType = 3;
    RuntimeClipBinding binding;
    binding.classID = ClassID::kAnimator;
    binding.customType = kMuscleCustomType;
    binding.attribute = muscle;
    recipe.bindings = {binding};
    // Links the muscle's slot to index 0, the recipe's only curve. The binding above names the
    // same muscle by its attribute.
    recipe.humanSlots = {{kinemo::kMuscleSlot + muscle, 0}};
    AnimationClip& clip = ClipOf(recipe);
    const Vector3f rootPosition = Root().GetPosition();

    Quaternionf at[3];
    const float times[3] = {0, 0.5f, 1};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(m_Animator->SampleClip(clip, times[i])) << times[i];
        at[i] = arm.GetLocalRotation();
    }
    // The curve runs linearly from -1 to 1, so at 0.5 s it is -1 + 2 * 0.5 = 0, the same muscle
    // value as in the reference pose.
    EXPECT_NEAR(1.0f, QuaternionDot(at[1], rest), 1e-5f) << "the muscle at 0 is the default pose";
    EXPECT_LT(QuaternionDot(at[0], rest), 0.99f) << "the arm is down";
    EXPECT_LT(QuaternionDot(at[2], rest), 0.99f) << "the arm is up";
    // Both ends differ from the rest pose, but that would also hold if they bent the arm the same
    // way. This check makes them differ from each other too.
    EXPECT_LT(QuaternionDot(at[0], at[2]), 0.99f);
    EXPECT_NEAR(rootPosition.x, Root().GetPosition().x, 1e-6f) << "node 0 is never written";
    // No controller was set, and SampleClip still posed the bones: sampling neither needs nor
    // builds the data that Update works with.
    EXPECT_FALSE(m_Animator->IsInitialized()) << "the animator's own evaluation is not built";
}

TEST_F(AnimatorUtilityTest, SamplingOnAnOptimisedHierarchyWritesTheFieldsOfTheExposedTransforms)
{
    SetUpRig();
    // Taken while the hierarchy is whole. After the flattening the hand is directly below the root
    // and its path would be just "b_LeftHand", while the clip is bound by the full path known to
    // the avatar.
    const std::string handPath = PathOf(*Find("b_LeftHand"));
    AnimatorUtility::OptimizeTransformHierarchy(*m_Rig->root, {"b_LeftHand"});
    ASSERT_FALSE(m_Animator->GetHasTransformHierarchy());
    Transform* hand = Find("b_LeftHand");
    ASSERT_NE(nullptr, hand);
    const Vector3f handPosition = hand->GetLocalPosition();

    // The hand's activity, 1 at 0 s to 0 at 1 s, found through the hand's avatar node.
    RuntimeClipRecipe recipe = LinearRuntimeClip({1}, {0});
    RuntimeClipBinding active;
    active.path = FieldPathHash(handPath.c_str());
    active.classID = ClassID::kGameObject;
    active.attribute = FieldPathHash("m_IsActive");
    recipe.bindings = {active};
    AnimationClip& clip = ClipOf(recipe);
    // The curve falls from 1 to 0, so it is 0.75 here, which still counts as active, and 0 at 1 s,
    // which switches the object off.
    EXPECT_TRUE(m_Animator->SampleClip(clip, 0.25f));
    EXPECT_TRUE(hand->GetGameObject()->IsActive());
    EXPECT_TRUE(m_Animator->SampleClip(clip, 1));
    EXPECT_FALSE(hand->GetGameObject()->IsActive());
    // The clip binds nothing but the activity, so the position must be exactly what it was before
    // the two samples.
    EXPECT_EQ(handPosition, hand->GetLocalPosition()) << "no bone transform to write";
}
} // namespace AnimatorTesting
