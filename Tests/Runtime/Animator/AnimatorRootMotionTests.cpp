// Root motion of a humanoid: a clip's motion curves move the character in units of its human scale,
// whether the animator moves its transform itself or a script takes the move from "OnAnimatorMove".
#include "Runtime/Animation/Generic/GenericAnimationBinding.h"
#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Tests/Runtime/Animator/AnimatorClipFixture.h"
#include "Tests/Runtime/Animator/AvatarTestFixture.h"

namespace AnimatorTesting
{
namespace
{
const float kHumanScale = 1.058f;

class AnimatorRootMotionTest : public AnimatorClipBindingTest
{
  protected:
    // A looping humanoid clip whose motion runs 1 forward along z over its second, without turning.
    AnimationClip& WalkClip()
    {
        RuntimeClipRecipe recipe = LinearRuntimeClip({0}, {1});
        recipe.animationType = 3;
        recipe.loopTime = true;
        // Curve 0 is MotionT.z; the constants after it MotionT.x, MotionT.y and MotionQ.
        recipe.constants = {0, 0, 0, 0, 0, 1};
        const int slots[7] = {2, 0, 1, 3, 4, 5, 6};
        RuntimeClipBinding binding;
        binding.classID = ClassID::kAnimator;
        binding.customType = kMuscleCustomType;
        for (int curve = 0; curve < 7; ++curve)
        {
            binding.attribute = static_cast<uint32_t>(kinemo::kMotionTSlot + slots[curve]);
            recipe.bindings.push_back(binding);
            recipe.humanSlots.push_back({kinemo::kMotionTSlot + slots[curve], curve});
        }
        return ClipOf(recipe);
    }

    // A humanoid of human scale 1.058 walking.
    Animator& Walker()
    {
        m_Rig.constant->m_Human->m_Scale = kHumanScale;
        Avatar& avatar =
            *static_cast<Avatar*>(Object::Produce(Avatar::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(avatar.GetInstanceID());
        avatar.SetAsset(m_Rig.constant, m_Rig.paths);
        Animator& animator = NewAnimator(nullptr);
        TransformOf(animator).SetLocalScale(Vector3f(1, 1, 1));
        animator.SetAvatar(&avatar);
        animator.SetRuntimeAnimatorController(&PlayingController(WalkClip()));
        return animator;
    }

    static Transform& TransformOf(Animator& animator)
    {
        return *static_cast<Transform*>(animator.GetGameObject()->GetTransform());
    }

    HumanoidConstant m_Rig;
};
} // namespace

TEST_F(AnimatorRootMotionTest, AHumanMovesByItsScaledMotion)
{
    Animator& animator = Walker();
    ASSERT_TRUE(animator.IsHuman());
    ASSERT_EQ(kHumanScale, animator.GetHumanScale());
    animator.Update(0.5f);
    EXPECT_NEAR(0.529f, animator.GetDeltaPosition().z, 1e-5f);
    EXPECT_NEAR(0.529f, TransformOf(animator).GetPosition().z, 1e-5f);
    EXPECT_NEAR(0.0f, TransformOf(animator).GetPosition().x, 1e-5f);
    animator.Update(0.25f);
    EXPECT_NEAR(0.2645f, animator.GetDeltaPosition().z, 1e-5f);
    EXPECT_NEAR(0.7935f, TransformOf(animator).GetPosition().z, 1e-5f);
    EXPECT_NEAR(0.7935f, animator.GetEvaluationSet().m_AvatarMemory->m_AvatarX.t.z, 1e-5f);
}

TEST_F(AnimatorRootMotionTest, OnAnimatorMoveSeesTheScaledDeltaAndTheTransformStaysWithTheScript)
{
    Animator& animator = Walker();
    float seen = 0;
    AddProbe(animator).onMove = [&] { seen = animator.GetDeltaPosition().z; };
    animator.Update(0.5f);
    EXPECT_NEAR(0.529f, seen, 1e-5f);
    EXPECT_EQ(0.0f, TransformOf(animator).GetPosition().z) << "the script did not move it";
}

TEST_F(AnimatorRootMotionTest, TheTargetStandsAtTheHumanScaleAheadOfTheMovedCharacter)
{
    Animator& animator = Walker();
    animator.SetTarget(0, 0.75f); // the root, at three quarters of the state
    animator.Update(0.5f);
    // The clip's motion at 0.75 is 0.25 ahead of the current 0.5: 0.2645 at scale 1.058, after the 0.529
    // the character walked.
    EXPECT_NEAR(0.7935f, animator.GetTargetPosition().z, 1e-5f);
    EXPECT_NEAR(0.0f, animator.GetTargetPosition().x, 1e-5f);
    EXPECT_NEAR(1.0f, animator.GetTargetRotation().w, 1e-5f);
}

TEST_F(AnimatorRootMotionTest, TheDeltaTurnsWithTheCharacter)
{
    Animator& animator = Walker();
    // A quarter turn about y: its forward is +x.
    TransformOf(animator).SetRotation(Quaternionf(0, 0.70710677f, 0, 0.70710677f));
    animator.Update(0.5f);
    EXPECT_NEAR(0.529f, animator.GetDeltaPosition().x, 1e-5f);
    EXPECT_NEAR(0.529f, TransformOf(animator).GetPosition().x, 1e-5f);
    EXPECT_NEAR(0.0f, TransformOf(animator).GetPosition().z, 1e-5f);
}
} // namespace AnimatorTesting
