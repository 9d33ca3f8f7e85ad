// The native side of NorvoEngine.AnimationClip: a missing or destroyed clip raises
// NullReferenceException; curves come from the managed AnimationCurve's native value.
#include "Runtime/Animation/Bindings/LegacyAnimationBindingTables.h"
#include "Runtime/Animation/Bindings/TrackedReference.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Mono/ScriptClasses/ScriptingManager.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"

namespace
{
// Script components share this one class id, so the id alone does not say which script is meant.
// SetCurve uses it to decide when a script reference is needed as well.
const int kMonoBehaviourClassID = 114;

// Gives null after raising the exception; callers then return 0 or do nothing, as the component
// calls do.
AnimationClip* ClipSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<AnimationClip>(self);
}

void AnimationClip_Internal_CreateAnimationClip(ScriptingObject* self)
{
    // The one call here that does not go through ClipSelf: the wrapper has no native clip yet, so
    // resolving it would raise. The new clip is made first and then tied to the wrapper.
    ConnectAndAwake(self, NewObjectForScript<AnimationClip>());
}

float AnimationClip_get_length(ScriptingObject* self)
{
    AnimationClip* clip = ClipSelf(self);
    return clip ? clip->GetLength() : 0.0f;
}
float AnimationClip_get_startTime(ScriptingObject* self)
{
    AnimationClip* clip = ClipSelf(self);
    // Start and stop time are the two ends of one range, first and second. The length is asked of
    // the clip separately and not worked out from them here.
    return clip ? clip->GetRange().first : 0.0f;
}
float AnimationClip_get_stopTime(ScriptingObject* self)
{
    AnimationClip* clip = ClipSelf(self);
    return clip ? clip->GetRange().second : 0.0f;
}

float AnimationClip_get_frameRate(ScriptingObject* self)
{
    AnimationClip* clip = ClipSelf(self);
    return clip ? clip->GetSampleRate() : 0.0f;
}
void AnimationClip_set_frameRate(ScriptingObject* self, float value)
{
    if (AnimationClip* clip = ClipSelf(self))
        clip->SetSampleRate(value);
}

// Turns the managed component type into the pair a clip stores for a curve, class id plus script,
// and then forwards. Each failed check returns before the clip is touched, so a rejected call
// leaves its curves as they were.
void AnimationClip_SetCurve(ScriptingObject* self, ScriptingString* relativePath, ScriptingObject* type,
                            ScriptingString* propertyName, ScriptingObject* curve)
{
    AnimationClip* clip = ClipSelf(self);
    if (!clip)
        return;
    if (!type)
    {
        Scripting::RaiseNullException("(null)");
        return;
    }
    ScriptingClass* klass = ScriptingTypeToClass(type);
    // Base classes count in this lookup, so a script's own class, which has no engine id, can come
    // out as 114 through MonoBehaviour.
    const int classID = ScriptingClassToClassIDWithBases(klass);
    // Stays at its default for engine classes, where the class id is enough to name the component.
    MonoScriptReference script;
    if (classID == kMonoBehaviourClassID)
    {
        // Looks for the script asset that belongs to exactly this class, since 114 would fit any
        // script. A class without one ends in a logged error, not an exception, so the calling
        // script runs on; a null type above does raise.
        MonoScript* found = GetScriptingManager().FindScriptForClass(klass);
        if (!found)
        {
            NORVO_ERROR("The script class couldn't be found");
            return;
        }
        // The clip is given the script's instance id, not a pointer to it.
        script.instanceID = found->GetInstanceID();
    }
    // A null curve is allowed and passed on as nullptr; the test keeps GetNativeAnimationCurve
    // from being called with no managed curve to read.
    clip->SetCurve(MonoStringToCpp(relativePath), classID, script, MonoStringToCpp(propertyName),
                   curve ? GetNativeAnimationCurve(curve) : nullptr);
}

void AnimationClip_INTERNAL_CALL_EnsureQuaternionContinuity(ScriptingObject* self)
{
    if (AnimationClip* clip = ClipSelf(self))
        clip->EnsureQuaternionContinuity();
}
void AnimationClip_INTERNAL_CALL_ClearCurves(ScriptingObject* self)
{
    if (AnimationClip* clip = ClipSelf(self))
        clip->ClearCurves();
}

int AnimationClip_get_wrapMode(ScriptingObject* self)
{
    AnimationClip* clip = ClipSelf(self);
    return clip ? clip->GetWrapMode() : 0;
}
void AnimationClip_set_wrapMode(ScriptingObject* self, int value)
{
    if (AnimationClip* clip = ClipSelf(self))
        clip->SetWrapMode(value);
}

void AnimationClip_AddEvent(ScriptingObject* self, ScriptingObject* managedEvent)
{
    AnimationClip* clip = ClipSelf(self);
    if (!clip)
        return;
    // The event is no engine object, so its record is read through the tracked pointer. Null here
    // covers an event whose record has been destroyed or whose callback is over, and it must be
    // caught before the dereference below.
    const AnimationEvent* event = static_cast<const AnimationEvent*>(GetTrackedPointer(managedEvent));
    if (!event)
    {
        Scripting::RaiseNullException("(null)");
        return;
    }
    clip->AddEvent(*event);
}

void AnimationClip_INTERNAL_get_localBounds(ScriptingObject* self, AABB* bounds)
{
    // The caller's bounds are filled only when the clip resolved, and stay untouched after an
    // exception. Unlike the Animation component's getter, this one reads a stored value.
    if (AnimationClip* clip = ClipSelf(self))
        *bounds = clip->GetBounds();
}
void AnimationClip_INTERNAL_set_localBounds(ScriptingObject* self, const AABB* bounds)
{
    if (AnimationClip* clip = ClipSelf(self))
        clip->SetBounds(*bounds);
}

// One word yields both names: SetCurve becomes "NorvoEngine.AnimationClip::SetCurve" bound to
// AnimationClip_SetCurve, so the two have to be renamed together.
#define NORVO_CLIP_CALL(name)                                                                                          \
    {                                                                                                                  \
        "NorvoEngine.AnimationClip::" #name, NORVO_BINDING(AnimationClip_##name)                                       \
    }
#define NORVO_CLIP_PROPERTY(name) NORVO_CLIP_CALL(get_##name), NORVO_CLIP_CALL(set_##name)

// length, startTime and stopTime are listed with getters alone, which makes them read-only for
// scripts; frameRate and wrapMode get both rows from the property macro.
const InternalCall kAnimationClipCalls[] = {
    NORVO_CLIP_CALL(Internal_CreateAnimationClip),
    NORVO_CLIP_CALL(get_length),
    NORVO_CLIP_CALL(get_startTime),
    NORVO_CLIP_CALL(get_stopTime),
    NORVO_CLIP_PROPERTY(frameRate),
    NORVO_CLIP_CALL(SetCurve),
    NORVO_CLIP_CALL(INTERNAL_CALL_EnsureQuaternionContinuity),
    NORVO_CLIP_CALL(INTERNAL_CALL_ClearCurves),
    NORVO_CLIP_PROPERTY(wrapMode),
    NORVO_CLIP_CALL(AddEvent),
    NORVO_CLIP_CALL(INTERNAL_get_localBounds),
    NORVO_CLIP_CALL(INTERNAL_set_localBounds),
};
} // namespace

// Points at the static table instead of copying it, with the row count taken from the array
// itself.
BindingTable GetAnimationClipBindingTable()
{
    return {kAnimationClipCalls, sizeof kAnimationClipCalls / sizeof kAnimationClipCalls[0]};
}
