/*
 * Registers the animation classes and wraps that registration in a module descriptor.
 * RegisterAnimationModule only hands over function pointers; the classes are entered when
 * RegisterAnimationClasses is called, together with start-up and clean-up callbacks for those that
 * have them.
 */
#include "Runtime/Animator/AnimationModule.h"

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Clip/Motion.h"
#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Animation/LegacyAnimationModule.h"

#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorController.h"
#include "Runtime/Animator/AnimatorOverrideController.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/HumanTrait.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"

namespace
{
// The animator's start-up also builds the human trait names and the manager with its loop steps.
void InitializeAnimatorClass()
{
    Animator::InitializeClass();
    // Drops names left by an earlier start-up, so that InitializeNames begins from an emptied
    // state.
    HumanTrait::CleanupNames();
    HumanTrait::InitializeNames();
}

void CleanupAnimatorClass()
{
    Animator::CleanupClass();
    HumanTrait::CleanupNames();
}

// Gives the descriptor's internal-call slot a function that can be called, instead of a null
// pointer.
void RegisterNoInternalCalls() {}
} // namespace

void RegisterAnimationClasses(int)
{
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Animation, &Animation::InitializeClass, nullptr, &Animation::CleanupClass);
    // The legacy module has no entry of its own here: its start-up and clean-up ride on
    // AnimationClip's.
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(AnimationClip, &InitializeLegacyAnimationModule, nullptr,
                                        &CleanupLegacyAnimationModule);
    NORVO_REGISTER_CLASS(RuntimeAnimatorController);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(AnimatorController, &AnimatorController::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Animator, &InitializeAnimatorClass, nullptr, &CleanupAnimatorClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Avatar, &Avatar::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS(Motion);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(AnimatorOverrideController, &AnimatorOverrideController::InitializeClass,
                                        nullptr, nullptr);
}

void RegisterAnimationModule()
{
    ModuleDescriptor descriptor;
    descriptor.registerClasses = &RegisterAnimationClasses;
    descriptor.registerInternalCalls = &RegisterNoInternalCalls;
    RegisterStaticModule(descriptor);
}
