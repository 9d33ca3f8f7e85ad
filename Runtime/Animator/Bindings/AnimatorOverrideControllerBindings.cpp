// NorvoEngine.AnimatorOverrideController: its base controller and its clip overrides, by original clip or
// by the original's name.
#include <string>
#include <vector>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animator/AnimatorOverrideController.h"
#include "Runtime/Animator/Bindings/AnimatorBindingTables.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

namespace
{
// Resolves the script object for the binding functions below, which read and change a controller's
// base and its clip overrides and are listed in a table for registration. Calls that resolve self
// through this helper also test the result for null, and then return null or an empty array, or do
// nothing. Clips travel out as managed wrappers, singly through ClipWrapper or as a list through
// ClipArray. Calls that take an original clip reduce it to its name and use the same controller
// functions as the by-name calls.
AnimatorOverrideController* OverrideSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<AnimatorOverrideController>(self);
}

ScriptingObject* ClipWrapper(AnimationClip* clip)
{
    return clip ? Scripting::GetOrCreateManagedWrapper(clip) : nullptr;
}

// One element per clip; one that does not resolve stays null.
ScriptingArray* ClipArray(const AnimationClipVector& clips)
{
    std::vector<Object*> objects;
    objects.reserve(clips.size());
    for (const PPtr<AnimationClip>& pptr : clips)
    {
        // The pointer is resolved once here, so the wrapper step and the array element use the
        // same result.
        AnimationClip* clip = pptr;
        if (clip)
            Scripting::GetOrCreateManagedWrapper(clip); // the array takes existing wrappers only
        // A null is pushed too, so element i of the result always stands for clips[i]; skipping it
        // would shift later clips and break the pairing of the original and override arrays.
        objects.push_back(clip);
    }
    // The element class is passed explicitly, so it does not depend on there being a first element
    // to take it from.
    return ObjectVectorToScriptingArray(objects, Scripting::GetClassForClassID(ClassID::kAnimationClip));
}

// Self is not resolved through OverrideSelf here, because this call is what connects a new native
// controller to it.
void AnimatorOverrideController_Internal_CreateAnimationSet(ScriptingObject* self)
{
    ConnectAndAwake(self, NewObjectForScript<AnimatorOverrideController>());
}
ScriptingObject* AnimatorOverrideController_get_runtimeAnimatorController(ScriptingObject* self)
{
    AnimatorOverrideController* controller = OverrideSelf(self);
    RuntimeAnimatorController* base = controller ? controller->GetController() : nullptr;
    return base ? Scripting::GetOrCreateManagedWrapper(base) : nullptr;
}
// Only the controller is tested; the converted base is handed on as it is, even when the
// conversion gives null.
void AnimatorOverrideController_set_runtimeAnimatorController(ScriptingObject* self, ScriptingObject* base)
{
    if (AnimatorOverrideController* controller = OverrideSelf(self))
        controller->SetController(ScriptingObjectToObject<RuntimeAnimatorController>(base));
}
ScriptingObject* AnimatorOverrideController_Internal_GetClipByName(ScriptingObject* self, ScriptingString* name,
                                                                   MonoBoolean effective)
{
    AnimatorOverrideController* controller = OverrideSelf(self);
    return controller ? ClipWrapper(controller->GetClipByName(MonoStringToCpp(name), effective != 0)) : nullptr;
}
void AnimatorOverrideController_Internal_SetClipByName(ScriptingObject* self, ScriptingString* name,
                                                       ScriptingObject* clip)
{
    if (AnimatorOverrideController* controller = OverrideSelf(self))
        controller->SetClipByName(MonoStringToCpp(name), ScriptingObjectToObject<AnimationClip>(clip));
}
// The lookup goes by the original's name, not its identity, so two originals that share a name get
// the same answer. A clip that does not resolve gives null before its name is read.
ScriptingObject* AnimatorOverrideController_Internal_GetClip(ScriptingObject* self, ScriptingObject* original,
                                                             MonoBoolean effective)
{
    AnimatorOverrideController* controller = OverrideSelf(self);
    AnimationClip* clip = ScriptingObjectToObject<AnimationClip>(original);
    return controller && clip ? ClipWrapper(controller->GetClipByName(clip->GetName(), effective != 0)) : nullptr;
}
void AnimatorOverrideController_Internal_SetClip(ScriptingObject* self, ScriptingObject* original,
                                                 ScriptingObject* overrideClip)
{
    AnimatorOverrideController* controller = OverrideSelf(self);
    AnimationClip* clip = ScriptingObjectToObject<AnimationClip>(original);
    // The original must resolve because its name is the key. The override is passed on untested,
    // so a null result still reaches SetClipByName.
    if (controller && clip)
        controller->SetClipByName(clip->GetName(), ScriptingObjectToObject<AnimationClip>(overrideClip));
}
// A constant answer that never looks at the object. ClipArray itself drops no duplicates, so a
// clip listed twice by the base appears twice in both arrays.
MonoBoolean AnimatorOverrideController_ShouldHideDuplicateOriginalClips(ScriptingObject*)
{
    return 1;
}
ScriptingArray* AnimatorOverrideController_GetOriginalClips(ScriptingObject* self)
{
    AnimatorOverrideController* controller = OverrideSelf(self);
    RuntimeAnimatorController* base = controller ? controller->GetController() : nullptr;
    return ClipArray(base ? base->GetAnimationClips() : AnimationClipVector());
}
// The recorded override of each original clip, or the original itself when it has no entry.
ScriptingArray* AnimatorOverrideController_GetOverrideClips(ScriptingObject* self)
{
    AnimatorOverrideController* controller = OverrideSelf(self);
    RuntimeAnimatorController* base = controller ? controller->GetController() : nullptr;
    // A local list that the loop below overwrites in place, which keeps the order and length
    // GetOriginalClips returns. Without a controller or a base it is empty.
    AnimationClipVector clips = base ? base->GetAnimationClips() : AnimationClipVector();
    for (PPtr<AnimationClip>& clip : clips)
    {
        // The controller needs no null test here: when it is null the list is empty and this line
        // is not reached.
        for (const AnimationClipOverride& entry : controller->GetOverrides())
        {
            if (entry.m_OriginalClip == clip)
            {
                // An entry whose override does not resolve puts null in the array, not the
                // original.
                clip = entry.m_OverrideClip;
                // The first matching entry wins. Stopping also prevents chaining, since clip now
                // holds the override: with entries A to B and then B to C, A must give B, but
                // going on would match B and give C.
                break;
            }
        }
    }
    return ClipArray(clips);
}

// Builds the script-side name and the function name from one token: GetClip forms would drift
// apart if either prefix changed alone. Renaming a function therefore renames the call that
// scripts must declare.
#define OVERRIDE_CALL(name)                                                                                            \
    {                                                                                                                  \
        "NorvoEngine.AnimatorOverrideController::" #name, NORVO_BINDING(AnimatorOverrideController_##name)             \
    }
const InternalCall kOverrideCalls[] = {
    OVERRIDE_CALL(Internal_CreateAnimationSet),
    OVERRIDE_CALL(get_runtimeAnimatorController),
    OVERRIDE_CALL(set_runtimeAnimatorController),
    OVERRIDE_CALL(Internal_GetClipByName),
    OVERRIDE_CALL(Internal_SetClipByName),
    OVERRIDE_CALL(Internal_GetClip),
    OVERRIDE_CALL(Internal_SetClip),
    OVERRIDE_CALL(ShouldHideDuplicateOriginalClips),
    OVERRIDE_CALL(GetOriginalClips),
    OVERRIDE_CALL(GetOverrideClips),
};
#undef OVERRIDE_CALL
} // namespace

AnimatorBindingTable GetAnimatorOverrideControllerBindingTable()
{
    // The table points at the array rather than copying it, which is sound because the array has
    // static storage. The count follows from its size, so a new entry needs no other change.
    return {kOverrideCalls, sizeof kOverrideCalls / sizeof kOverrideCalls[0]};
}
