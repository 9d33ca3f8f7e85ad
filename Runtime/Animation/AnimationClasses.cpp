/*
 * Pairs class registration, where two of the three classes hand over start-up and clean-up
 * callbacks, with a teardown that empties each global holder through its own function.
 */
#include "Runtime/Animation/AnimationClasses.h"

#include "Runtime/Animation/Binder/LegacyCurveBinder.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Clip/AnimationClipHooks.h"
#include "Runtime/Animation/Clip/Motion.h"
#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Animation/Component/AnimationStateNetworkProvider.h"
#include "Runtime/Animation/Generic/GenericAnimationBinding.h"
#include "Runtime/Animation/LegacyAnimationModule.h"
#include "Runtime/Animation/Manager/LegacyAnimationManager.h"
#include "Runtime/Objects/Core/Object.h"

void RegisterLegacyAnimationClasses()
{
    NORVO_REGISTER_CLASS(Motion);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(AnimationClip, &InitializeLegacyAnimationModule, nullptr,
                                        &CleanupLegacyAnimationModule);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Animation, &Animation::InitializeClass, nullptr, &Animation::CleanupClass);
}

void ResetAnimationGlobals()
{
    ResetAnimationClipHooks();
    DestroyLegacyAnimationManager();
    // Frees the cached type trees; the binder builds them again on the next use, so curves may
    // still be bound after a reset.
    DestroyLegacyCurveBinder();
    DestroyAnimationStateNetworkProvider();
    ReleaseGenericBindingTables();
}
