// The native side of NorvoEngine.AnimationState. A state whose Animation is gone has had its wrapper's
// pointer cleared, so every call raises NullReferenceException "GetRef" instead of reaching freed memory.
#include "Runtime/Animation/Bindings/LegacyAnimationBindingTables.h"
#include "Runtime/Animation/Bindings/TrackedReference.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// NorvoEngine.AnimationState is sealed: every wrapper has its pointer at the same offset.
TrackedPointerField s_StatePointer;

// Gives null after raising, and callers answer with 0, false or nullptr. The tracked pointer is
// untyped, so the cast is right only if the wrapper was given an AnimationState.
AnimationState* StateSelf(ScriptingObject* self)
{
    AnimationState* state = static_cast<AnimationState*>(ReadTrackedPointer(self, s_StatePointer));
    if (!state)
        Scripting::RaiseNullException("GetRef");
    return state;
}

// The end of the clip range: what normalised time and speed are relative to.
float ClipStop(const AnimationState& state)
{
    // Takes the end of the range, not its extent: for a range from 1 to 3 this is 3, not 2. The
    // normalised properties and length below all share it, so a change here shifts them together.
    return state.GetClipRange().second;
}

MonoBoolean AnimationState_get_enabled(ScriptingObject* self)
{
    AnimationState* state = StateSelf(self);
    return state && state->IsEnabled();
}
void AnimationState_set_enabled(ScriptingObject* self, MonoBoolean value)
{
    if (AnimationState* state = StateSelf(self))
        state->SetEnabled(value != 0);
}

float AnimationState_get_weight(ScriptingObject* self)
{
    AnimationState* state = StateSelf(self);
    return state ? state->GetWeight() : 0.0f;
}
// Written directly: a running fade goes on from the new weight.
void AnimationState_set_weight(ScriptingObject* self, float value)
{
    if (AnimationState* state = StateSelf(self))
        state->SetWeightDirect(value);
}

int AnimationState_get_wrapMode(ScriptingObject* self)
{
    AnimationState* state = StateSelf(self);
    return state ? state->GetWrapMode() : 0;
}
void AnimationState_set_wrapMode(ScriptingObject* self, int value)
{
    if (AnimationState* state = StateSelf(self))
        state->SetWrapMode(value);
}

float AnimationState_get_time(ScriptingObject* self)
{
    AnimationState* state = StateSelf(self);
    return state ? static_cast<float>(state->GetTime()) : 0.0f;
}
void AnimationState_set_time(ScriptingObject* self, float value)
{
    // Goes through the state's regular time setter, as normalizedTime does, so both ways of moving
    // a state have the same side effects.
    if (AnimationState* state = StateSelf(self))
        state->SetTime(value);
}

float AnimationState_get_normalizedTime(ScriptingObject* self)
{
    AnimationState* state = StateSelf(self);
    // With a clip stop of 2, a time of 0.5 reads as 0.25 and a time of 3 as 1.5: there is no
    // wrapping or clamping here, so a state that has run past the end reads above 1. The division
    // comes before the narrowing to float.
    return state ? static_cast<float>(state->GetTime() / ClipStop(*state)) : 0.0f;
}
void AnimationState_set_normalizedTime(ScriptingObject* self, float value)
{
    // The inverse of the getter: with a stop of 2, writing 0.25 sets the time to 0.5.
    if (AnimationState* state = StateSelf(self))
        state->SetTime(value * ClipStop(*state));
}

float AnimationState_get_speed(ScriptingObject* self)
{
    AnimationState* state = StateSelf(self);
    return state ? state->GetSpeed() : 0.0f;
}
void AnimationState_set_speed(ScriptingObject* self, float value)
{
    // The regular setter, unlike normalizedSpeed below, which goes round it. Writing the same
    // effective speed through the two properties is therefore not interchangeable.
    if (AnimationState* state = StateSelf(self))
        state->SetSpeed(value);
}

float AnimationState_get_normalizedSpeed(ScriptingObject* self)
{
    AnimationState* state = StateSelf(self);
    // With a stop of 2, a speed of 1 reads as 0.5: half the clip is covered per unit of time.
    return state ? state->GetSpeed() / ClipStop(*state) : 0.0f;
}
// Both speeds written directly: no event bookkeeping, the play end time stays.
void AnimationState_set_normalizedSpeed(ScriptingObject* self, float value)
{
    if (AnimationState* state = StateSelf(self))
    {
        // Scales back by the same stop as the getter, so 0.5 with a stop of 2 gives a speed of 1.
        // The current and the synced speed get the same value; writing just one would leave the
        // other at its old speed.
        state->SetSpeedDirect(value * ClipStop(*state));
        state->SetSyncedSpeed(value * ClipStop(*state));
    }
}

float AnimationState_get_length(ScriptingObject* self)
{
    AnimationState* state = StateSelf(self);
    // This is the end of the state's clip range, so normalizedTime times length gives back time,
    // apart from rounding.
    return state ? ClipStop(*state) : 0.0f;
}

int AnimationState_get_layer(ScriptingObject* self)
{
    AnimationState* state = StateSelf(self);
    return state ? state->GetLayer() : 0;
}
void AnimationState_set_layer(ScriptingObject* self, int value)
{
    if (AnimationState* state = StateSelf(self))
        state->SetLayer(value);
}

ScriptingObject* AnimationState_get_clip(ScriptingObject* self)
{
    AnimationState* state = StateSelf(self);
    // The clip is an engine object, unlike the state that refers to it, so it gets its wrapper
    // from the general object path.
    return state ? Scripting::GetOrCreateManagedWrapper(state->GetClip()) : nullptr;
}

// Checks the state before the transform, and the early return keeps a call with both missing to a
// single exception.
void AnimationState_AddMixingTransform(ScriptingObject* self, ScriptingObject* mix, MonoBoolean recursive)
{
    AnimationState* state = StateSelf(self);
    if (!state)
        return;
    // The state takes the transform by reference, so a null or destroyed one must be stopped here.
    // The recursive flag is folded to a plain bool on the way.
    if (Transform* transform = ScriptingObjectToObjectOrThrow<Transform>(mix))
        state->AddMixingTransform(*transform, recursive != 0);
}
// Takes the transform alone: whether it was added with the recursive flag is not passed along. The
// checks run in the same order as in AddMixingTransform.
void AnimationState_RemoveMixingTransform(ScriptingObject* self, ScriptingObject* mix)
{
    AnimationState* state = StateSelf(self);
    if (!state)
        return;
    if (Transform* transform = ScriptingObjectToObjectOrThrow<Transform>(mix))
        state->RemoveMixingTransform(*transform);
}

ScriptingString* AnimationState_get_name(ScriptingObject* self)
{
    AnimationState* state = StateSelf(self);
    return state ? Scripting::StringToManagedWithLength(state->GetName().data(), state->GetName().size()) : nullptr;
}
void AnimationState_set_name(ScriptingObject* self, ScriptingString* value)
{
    if (AnimationState* state = StateSelf(self))
        state->SetName(MonoStringToCpp(value));
}

int AnimationState_get_blendMode(ScriptingObject* self)
{
    AnimationState* state = StateSelf(self);
    // The blend mode crosses as a bare int in both directions, like wrapMode and layer, so the
    // managed numbering has to match the native one.
    return state ? state->GetBlendMode() : 0;
}
void AnimationState_set_blendMode(ScriptingObject* self, int value)
{
    if (AnimationState* state = StateSelf(self))
        state->SetBlendMode(value);
}

// Forms both names from one word: AddMixingTransform becomes
// "NorvoEngine.AnimationState::AddMixingTransform" bound to AnimationState_AddMixingTransform.
#define NORVO_STATE_CALL(name)                                                                                         \
    {                                                                                                                  \
        "NorvoEngine.AnimationState::" #name, NORVO_BINDING(AnimationState_##name)                                     \
    }
#define NORVO_STATE_PROPERTY(name) NORVO_STATE_CALL(get_##name), NORVO_STATE_CALL(set_##name)

// length and clip are listed as getters alone, so a script cannot change them through a state. A
// new property needs both its functions before the property macro will compile.
const InternalCall kAnimationStateCalls[] = {
    NORVO_STATE_PROPERTY(enabled),
    NORVO_STATE_PROPERTY(weight),
    NORVO_STATE_PROPERTY(wrapMode),
    NORVO_STATE_PROPERTY(time),
    NORVO_STATE_PROPERTY(normalizedTime),
    NORVO_STATE_PROPERTY(speed),
    NORVO_STATE_PROPERTY(normalizedSpeed),
    NORVO_STATE_CALL(get_length),
    NORVO_STATE_PROPERTY(layer),
    NORVO_STATE_CALL(get_clip),
    NORVO_STATE_CALL(AddMixingTransform),
    NORVO_STATE_CALL(RemoveMixingTransform),
    NORVO_STATE_PROPERTY(name),
    NORVO_STATE_PROPERTY(blendMode),
};
} // namespace

// Hands out the static table by pointer; its row count follows from the array, so it cannot drift
// from the list above.
BindingTable GetAnimationStateBindingTable()
{
    return {kAnimationStateCalls, sizeof kAnimationStateCalls / sizeof kAnimationStateCalls[0]};
}
