/*
 * Builds the smallest scene in which a clip can move something: a recipe becomes a clip, the clip
 * is wrapped in a one-state controller, and the controller drives an animator with a child. Tests
 * chain the helpers in that order, usually as AnimatorWithArm(PlayingController(MoveClip())). The
 * transforms of the newest animator are left in shared members, which the tests read after
 * updating it.
 */
#pragma once
// Animators playing clips: a one-state controller on one clip, clips from runtime clip recipes, and an
// animator whose game object has a child "Arm".
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/AnimationCore/BlendTree/BlendTreeConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Human/HumanPoseMask.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/Objects/Managers/ClassFieldTable.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/Animation/Generic/RuntimeClipBytes.h"
#include "Tests/Runtime/Animator/AnimatorTestFixture.h"

namespace AnimatorTesting
{
// Test classes may derive from this one to add their own setup. Objects made by Produce are
// entered in m_Objects by instance id.
class AnimatorClipBindingTest : public AnimatorTest
{
  protected:
    // Over one looping second: the root's position from (0, 0, 0) to (0, 4, 0), Arm's from (0, 0, 0) to
    // (2, 0, 0) and Arm's rotation a quarter turn about z (not normalised in between).
    AnimationClip& MoveClip()
    {
        // The ten floats are laid out in the order of the bindings below: three for the root's
        // position, three for Arm's position and four for Arm's rotation as x, y, z, w. Reordering
        // one without the other would feed values to the wrong curve.
        RuntimeClipRecipe recipe =
            LinearRuntimeClip({0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 4, 0, 2, 0, 0, 0, 0, 0.70710677f, 0.70710677f});
        recipe.loopTime = true;
        RuntimeClipBinding root, arm, turn;
        // The path is left at its default, which stands for the animator's own transform.
        // Attribute 1 is a position and 2 a rotation.
        root.attribute = 1;
        arm.path = FieldPathHash("Arm");
        arm.attribute = 1;
        turn.path = arm.path;
        turn.attribute = 2;
        recipe.bindings = {root, arm, turn};
        return ClipOf(recipe);
    }

    AnimationClip& ClipOf(const RuntimeClipRecipe& recipe)
    {
        auto* clip = static_cast<AnimationClip*>(
            Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(clip->GetInstanceID());
        ReadObjectFromVector(*clip, BuildRuntimeClipBytes(recipe));
        clip->CheckConsistency();
        clip->AwakeFromLoad(kDefaultAwakeFromLoad);
        return *clip;
    }

    // stateSpeed < 0 plays the clip backwards.
    AnimatorController& PlayingController(AnimationClip& clip, float stateSpeed = 1.0f)
    {
        using namespace kinemo;
        memory::ChainedAllocator chain(1 << 14);
        BlendTreeConstant* tree = CreateSingleClipBlendTree(0, chain);
        StateConstant* state =
            CreateStateConstant(nullptr, 0, stateSpeed, false, false, 0, &tree, 1, kIdleID, kIdleID, 0, true, chain);
        StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, chain);
        LayerConstant* layer = CreateLayerConstant(0, 0, chain);
        layer->m_DefaultWeight = 1;
        kinemo::SetFullHumanPoseMask(layer->m_BodyMask); // a base layer moves the whole body
        ControllerConstant* constant = CreateControllerConstant(1, &layer, 1, &machine, nullptr, nullptr, chain);
        auto* controller = static_cast<AnimatorController*>(
            Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The table gives a name to kIdleID, the id the single state was created with.
        controller->SetAsset(constant, PathHashTable{{kIdleID, "Idle"}}, {PPtr<AnimationClip>(&clip)});
        controller->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Objects.push_back(controller->GetInstanceID());
        return *controller;
    }

    Animator& AnimatorWithArm(AnimatorController& controller)
    {
        Animator& animator = NewAnimator(&controller);
        m_Root = static_cast<Transform*>(animator.GetGameObject()->GetTransform());
        m_Arm = &NewTransform("Arm", m_Root);
        // The animator gets its controller before Arm exists, so the bindings have to be made
        // again once the child is in place.
        animator.Rebind();
        return animator;
    }

    // Each AnimatorWithArm call overwrites both pointers, so a test with several animators must
    // copy them after each call.
    Transform* m_Root = nullptr;
    Transform* m_Arm = nullptr;
};
} // namespace AnimatorTesting
