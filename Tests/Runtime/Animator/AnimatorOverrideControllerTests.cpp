/*
 * Puts an override controller between an animator and a base controller and checks which of the
 * base's clips it swaps. A test makes clips, a base that holds them and an override on that base,
 * then looks at the resulting clip list, at lookups by name and at how a change reaches the
 * animator that uses the override. The base's clip order matters, because a replacement takes over
 * the slot of the clip it replaces.
 */
#include <gtest/gtest.h>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animator/AnimatorOverrideController.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Tests/Runtime/Animator/AnimatorTestFixture.h"

namespace AnimatorTesting
{
namespace
{
class AnimatorOverrideTest : public AnimatorTest
{
  protected:
    AnimationClip& NewClip(const char* name)
    {
        auto* clip = static_cast<AnimationClip*>(
            Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clip->SetName(name);
        // TearDown finds clips by this ID, so a test may destroy a clip early; the lookup then
        // gives null and the clip is passed over.
        m_Objects.push_back(clip->GetInstanceID());
        return *clip;
    }
    // The fixture's controller playing `clips`.
    AnimatorController& NewBase(const AnimationClipVector& clips)
    {
        // NewController leaves its clip list empty, so a second controller takes the first one's
        // constant and name table together with `clips`.
        AnimatorController& built = NewController();
        AnimatorController& base = NewController();
        base.SetAsset(built.GetControllerConstant(), built.GetTOS(), clips);
        base.AwakeFromLoad(kDefaultAwakeFromLoad);
        return base;
    }
    AnimatorOverrideController& NewOverride(RuntimeAnimatorController* base)
    {
        auto* controller = static_cast<AnimatorOverrideController*>(
            Object::Produce(AnimatorOverrideController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(controller->GetInstanceID());
        controller->SetController(base);
        return *controller;
    }
};
} // namespace

TEST_F(AnimatorOverrideTest, AnOverrideReplacesItsClipAndAMissingOneFallsBackToTheOriginal)
{
    AnimationClip& walk = NewClip("walk");
    AnimationClip& run = NewClip("run");
    AnimationClip& fast = NewClip("fast");
    AnimatorController& base = NewBase({&walk, &run});
    AnimatorOverrideController& override = NewOverride(&base);
    override.SetClipByName("walk", &fast);
    // The list keeps the base's order: {walk, run} becomes {fast, run}.
    EXPECT_EQ((AnimationClipVector{&fast, &run}), override.GetAnimationClips());
    EXPECT_EQ(&fast, override.GetClipByName("walk", true));
    // A base clip without an override answers null here, not the clip itself.
    EXPECT_EQ(nullptr, override.GetClipByName("run", true));
    EXPECT_EQ("Walk", override.StringFromID(kWalkID));
    EXPECT_EQ(base.GetControllerConstant(), override.GetControllerConstant());

    // The entry for "walk" survives this; only the clip it refers to is gone, so the list goes
    // back to the base clip.
    DestroySingleObject(&fast);
    EXPECT_EQ((AnimationClipVector{&walk, &run}), override.GetAnimationClips());
    EXPECT_EQ(&walk, override.GetClipByName("walk", true));
    // The flag decides what an entry with a missing override gives: true falls back to the
    // original, false gives the stored null.
    EXPECT_EQ(nullptr, override.GetClipByName("walk", false));
    // The dependency list keeps the stored (now missing) override.
    EXPECT_EQ(nullptr, override.GetDependencyClips()[0].Get());
}

TEST_F(AnimatorOverrideTest, SameNamedBaseClipsOverrideOnlyTheFirst)
{
    AnimationClip& first = NewClip("walk");
    AnimationClip& second = NewClip("walk");
    AnimationClip& fast = NewClip("fast");
    AnimatorOverrideController& override = NewOverride(&NewBase({&first, &second}));
    override.SetClipByName("walk", &fast);
    // Setting the same name again must reuse its entry, so the count below stays 1.
    override.SetClipByName("walk", &fast);
    EXPECT_EQ(1u, override.GetOverrides().size());
    EXPECT_EQ((AnimationClipVector{&fast, &second}), override.GetAnimationClips());
}

TEST_F(AnimatorOverrideTest, AChangeRebuildsItsAnimators)
{
    AnimationClip& walk = NewClip("walk");
    AnimationClip& fast = NewClip("fast");
    AnimatorController& base = NewBase({&walk});
    AnimatorOverrideController& override = NewOverride(&base);
    Animator& animator = NewAnimator(nullptr);
    animator.SetRuntimeAnimatorController(&override);
    ASSERT_TRUE(animator.IsInitialized());
    override.SetClipByName("walk", &fast);
    EXPECT_FALSE(animator.IsInitialized());
    // Binding again here makes the next loss of initialization attributable to the base clip's
    // notification alone.
    EXPECT_TRUE(animator.EnsureBindings());
    // A change of the base reaches the override's animators too.
    walk.NotifyUsers(Messages::kDidModifyMotion);
    EXPECT_FALSE(animator.IsInitialized());
    EXPECT_TRUE(animator.EnsureBindings());
    fast.NotifyUsers(Messages::kDidModifyMotion);
    EXPECT_FALSE(animator.IsInitialized());
}

TEST_F(AnimatorOverrideTest, WithoutABaseTheOverridesStayAndTheBindingsAreNull)
{
    AnimationClip& walk = NewClip("walk");
    AnimationClip& fast = NewClip("fast");
    AnimatorOverrideController& override = NewOverride(&NewBase({&walk}));
    override.SetClipByName("walk", &fast);
    // Bindings exist while there is a base, so the null further down comes from removing it.
    ASSERT_NE(nullptr, override.GetClipBindings());
    override.SetController(nullptr);
    EXPECT_EQ(nullptr, override.GetClipBindings());
    EXPECT_EQ(nullptr, override.GetControllerConstant());
    EXPECT_EQ(1u, override.GetOverrides().size());
    // Starts on a working controller, so the result shows that switching to an override without a
    // base leaves the animator uninitialized.
    Animator& animator = NewAnimator(&NewController());
    animator.SetRuntimeAnimatorController(&override);
    EXPECT_FALSE(animator.IsInitialized());
}
} // namespace AnimatorTesting
