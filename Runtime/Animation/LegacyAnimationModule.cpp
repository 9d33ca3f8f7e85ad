#include "Runtime/Animation/LegacyAnimationModule.h"

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Clip/AnimationClipHooks.h"
#include "Runtime/Animation/Events/AnimationEventCall.h"
#include "Runtime/Animation/Generic/GenericAnimationBinding.h"
#include "Runtime/Animation/Manager/LegacyAnimationManager.h"
#include "Runtime/Animation/State/AnimationState.h"

void InitializeLegacyAnimationModule()
{
    AnimationClip::InitializeClass();
    SetClipModifiedCallback(&AnimationState::OnClipChanged);
    SetAnimationEventDispatcher(&DispatchAnimationEvent);
    CreateLegacyAnimationManager();
}

void CleanupLegacyAnimationModule()
{
    SetClipModifiedCallback(nullptr);
    SetAnimationEventDispatcher(nullptr);
    DestroyLegacyAnimationManager();
    ReleaseGenericBindingTables();
}
