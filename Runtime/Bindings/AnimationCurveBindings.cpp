// The native side of NorvoEngine.AnimationCurve beyond its construction and finaliser (registered with
// the serialized values): evaluation and its keys. A curve whose native value is gone (finalised)
// raises NullReferenceException instead of reaching freed memory.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Math/AnimationCurve.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"

namespace
{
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

Keyframe AnimationCurve_GetKey_Internal(ScriptingObject* self, int index)
{
    AnimationCurve* curve = SelfCurve(self);
    if (!curve)
        return Keyframe();
    if (index < 0 || index >= curve->GetKeyCount())
    {
        Scripting::RaiseOutOfRangeException("Index out of bounds.");
        return Keyframe();
    }
    return curve->GetKey(index);
}

const InternalCall kAnimationCurveCalls[] = {
    {"NorvoEngine.AnimationCurve::Evaluate", NORVO_BINDING(AnimationCurve_Evaluate)},
    {"NorvoEngine.AnimationCurve::get_length", NORVO_BINDING(AnimationCurve_get_length)},
    {"NorvoEngine.AnimationCurve::GetKey_Internal", NORVO_BINDING(AnimationCurve_GetKey_Internal)},
};
} // namespace

void RegisterAnimationCurveBindings()
{
    RegisterInternalCalls(kAnimationCurveCalls);
}
