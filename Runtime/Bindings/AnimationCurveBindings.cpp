// The native side of NorvoEngine.AnimationCurve beyond its construction and finaliser (registered with
// the serialized values): evaluation, its keys and wrap modes. A curve whose native value is gone
// (finalised) raises NullReferenceException "GetRef" instead of reaching freed memory; a key index
// outside the keys raises IndexOutOfRangeException with the call's short name.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Math/AnimationCurve.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"

namespace
{
// Lets scripts evaluate, read and edit a native curve through its managed object. Each call first
// gets the curve from SelfCurve, and calls that name an existing key go through SelfWithIndex,
// which adds the range check. Raising an exception returns to the C++ caller here, so both helpers
// then give null, and each wrapper must test for it and return a filler value that the pending
// exception overrides. SetKeys and GetKeys copy whole arrays of Keyframe values between the
// managed side and the curve.
AnimationCurve* SelfCurve(ScriptingObject* self)
{
    AnimationCurve* curve = GetNativeAnimationCurve(self);
    if (!curve)
        Scripting::RaiseNullException("GetRef");
    return curve;
}

float AnimationCurve_Evaluate(ScriptingObject* self, float time)
{
    AnimationCurve* curve = SelfCurve(self);
    return curve ? curve->Evaluate(time) : 0.0f;
}

int AnimationCurve_get_length(ScriptingObject* self)
{
    AnimationCurve* curve = SelfCurve(self);
    return curve ? curve->GetKeyCount() : 0;
}

// The curve of a call that takes a key index, or null with the exception pending.
AnimationCurve* SelfWithIndex(ScriptingObject* self, int index, const char* call)
{
    AnimationCurve* curve = SelfCurve(self);
    // The curve is tested first, so a finalised one raises a single exception and its key count is
    // never read. With three keys, indices 0 to 2 pass while -1 and 3 raise; an empty curve
    // refuses every index.
    if (curve && (index < 0 || index >= curve->GetKeyCount()))
    {
        // The call name goes in as an argument to "%s", so it is never read as a format string
        // itself.
        Scripting::RaiseOutOfRangeException("%s", call);
        return nullptr;
    }
    return curve;
}

Keyframe AnimationCurve_GetKey_Internal(ScriptingObject* self, int index)
{
    AnimationCurve* curve = SelfWithIndex(self, index, "GetKey");
    // The default Keyframe is only a filler for the struct return; the script sees the exception
    // instead.
    return curve ? curve->GetKey(index) : Keyframe();
}

int AnimationCurve_AddKey(ScriptingObject* self, float time, float value)
{
    AnimationCurve* curve = SelfCurve(self);
    // The filler is -1, which can never be a key index. This path gives the curve just a time and
    // a value, while AddKey_Internal passes a complete key.
    return curve ? curve->AddKeySmoothed(time, value) : -1;
}

int AnimationCurve_INTERNAL_CALL_AddKey_Internal(ScriptingObject* self, const Keyframe* key)
{
    AnimationCurve* curve = SelfCurve(self);
    return curve ? curve->AddKey(*key) : -1;
}

int AnimationCurve_INTERNAL_CALL_MoveKey(ScriptingObject* self, int index, const Keyframe* key)
{
    AnimationCurve* curve = SelfWithIndex(self, index, "MoveKey");
    // The filler 0 is also a valid index, so only the pending exception marks a failure.
    return curve ? curve->MoveKey(index, *key) : 0;
}

void AnimationCurve_RemoveKey(ScriptingObject* self, int index)
{
    // RemoveKeys takes a range whose end is excluded: index 2 becomes 2 to 3 and removes one key.
    if (AnimationCurve* curve = SelfWithIndex(self, index, "RemoveKey"))
        curve->RemoveKeys(index, index + 1);
}

// Sorted stably, so of keys with equal times the first given comes first; a time that is not a number
// refuses the whole array and leaves the curve as it was.
void AnimationCurve_SetKeys(ScriptingObject* self, ScriptingArray* keys)
{
    AnimationCurve* curve = SelfCurve(self);
    if (!curve)
        return;
    const size_t count = Scripting::GetArrayLength(keys);
    // Works on a copy, so the script's array keeps its order and the curve is untouched until
    // every key has passed the check.
    std::vector<Keyframe> sorted;
    sorted.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        const Keyframe& key = *static_cast<const Keyframe*>(Scripting::GetArrayElementPtr(keys, i, sizeof(Keyframe)));
        // Must come before the sort: NaN compares false with every number, which breaks the
        // consistent ordering std::stable_sort relies on.
        if (std::isnan(key.time))
        {
            Scripting::RaiseArgumentException("Keyframe %d has a time that is not a number", static_cast<int>(i));
            // The raise does not leave the function, so this return is what keeps the curve from
            // being assigned.
            return;
        }
        sorted.push_back(key);
    }
    // Keys given at times 2, 1, 1 come out as 1, 1, 2, with the second given key ahead of the
    // third.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Replaces the keys in one step from a pointer range; an empty array gives an empty range.
    curve->Assign(sorted.data(), sorted.data() + sorted.size());
}

ScriptingArray* AnimationCurve_GetKeys(ScriptingObject* self)
{
    AnimationCurve* curve = SelfCurve(self);
    if (!curve)
        return nullptr;
    const size_t count = static_cast<size_t>(curve->GetKeyCount());
    // The native Keyframe size is used for creating the array and for addressing its elements, so
    // the managed struct must have the same layout.
    ScriptingArray* array = Scripting::CreateArray(GetMonoManager().GetWellKnown().Keyframe, sizeof(Keyframe), count);
    // The keys are copied by value, so a script that edits the returned array changes the curve
    // only by passing it back through SetKeys.
    for (size_t i = 0; i < count; ++i)
        *static_cast<Keyframe*>(Scripting::GetArrayElementPtr(array, i, sizeof(Keyframe))) =
            curve->GetKey(static_cast<int>(i));
    return array;
}

void AnimationCurve_SmoothTangents(ScriptingObject* self, int index, float weight)
{
    if (AnimationCurve* curve = SelfWithIndex(self, index, "SmoothTangents"))
        curve->SmoothTangents(index, weight);
}

int AnimationCurve_get_preWrapMode(ScriptingObject* self)
{
    AnimationCurve* curve = SelfCurve(self);
    // The mode crosses as a plain int with no translation, so scripts and the curve must share one
    // numbering; the same holds for the other three wrap mode calls.
    return curve ? curve->GetPreInfinity() : 0;
}
void AnimationCurve_set_preWrapMode(ScriptingObject* self, int mode)
{
    if (AnimationCurve* curve = SelfCurve(self))
        curve->SetPreInfinity(mode);
}
int AnimationCurve_get_postWrapMode(ScriptingObject* self)
{
    AnimationCurve* curve = SelfCurve(self);
    return curve ? curve->GetPostInfinity() : 0;
}
void AnimationCurve_set_postWrapMode(ScriptingObject* self, int mode)
{
    if (AnimationCurve* curve = SelfCurve(self))
        curve->SetPostInfinity(mode);
}

// AddKey_Internal and MoveKey are registered under INTERNAL_CALL_ names, and those wrappers
// receive the Keyframe by pointer; GetKey_Internal returns it by value under its plain name.
const InternalCall kAnimationCurveCalls[] = {
    {"NorvoEngine.AnimationCurve::Evaluate", NORVO_BINDING(AnimationCurve_Evaluate)},
    {"NorvoEngine.AnimationCurve::get_length", NORVO_BINDING(AnimationCurve_get_length)},
    {"NorvoEngine.AnimationCurve::GetKey_Internal", NORVO_BINDING(AnimationCurve_GetKey_Internal)},
    {"NorvoEngine.AnimationCurve::AddKey", NORVO_BINDING(AnimationCurve_AddKey)},
    {"NorvoEngine.AnimationCurve::INTERNAL_CALL_AddKey_Internal",
     NORVO_BINDING(AnimationCurve_INTERNAL_CALL_AddKey_Internal)},
    {"NorvoEngine.AnimationCurve::INTERNAL_CALL_MoveKey", NORVO_BINDING(AnimationCurve_INTERNAL_CALL_MoveKey)},
    {"NorvoEngine.AnimationCurve::RemoveKey", NORVO_BINDING(AnimationCurve_RemoveKey)},
    {"NorvoEngine.AnimationCurve::SetKeys", NORVO_BINDING(AnimationCurve_SetKeys)},
    {"NorvoEngine.AnimationCurve::GetKeys", NORVO_BINDING(AnimationCurve_GetKeys)},
    {"NorvoEngine.AnimationCurve::SmoothTangents", NORVO_BINDING(AnimationCurve_SmoothTangents)},
    {"NorvoEngine.AnimationCurve::get_preWrapMode", NORVO_BINDING(AnimationCurve_get_preWrapMode)},
    {"NorvoEngine.AnimationCurve::set_preWrapMode", NORVO_BINDING(AnimationCurve_set_preWrapMode)},
    {"NorvoEngine.AnimationCurve::get_postWrapMode", NORVO_BINDING(AnimationCurve_get_postWrapMode)},
    {"NorvoEngine.AnimationCurve::set_postWrapMode", NORVO_BINDING(AnimationCurve_set_postWrapMode)},
};
} // namespace

void RegisterAnimationCurveBindings()
{
    RegisterInternalCalls(kAnimationCurveCalls);
}
