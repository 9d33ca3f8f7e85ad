/*
 * Poses a hierarchy in one direct pass, with no state or blending. If an Animator sampler is
 * installed, the object has an Animator and the sampler reports success, that is the whole job;
 * otherwise the time is wrapped once and the rotation, position, scale and float curves are
 * evaluated and written in turn. Each curve is bound afresh by its id, so no binding is kept
 * between calls.
 */
#include "Runtime/Animation/Component/SampleAnimation.h"

#include <cstring>

#include "Runtime/Animation/Binder/CurveID.h"
#include "Runtime/Animation/Binder/LegacyCurveBinder.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Component/AnimatorClipSampler.h"
#include "Runtime/Animation/State/WrapMode.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// Writes `count` floats into a transform curve's bound value and tells the transform.
void WriteTransformValue(const CurveID& id, Transform& root, const float* values, size_t count)
{
    // Binding fills in the address to write to; a curve that binds nothing, or has no address,
    // changes nothing. The transform is told after the copy, so it reacts to the new value.
    CurveTarget target;
    if (!BindCurve(id, root, target) || !target.address)
        return;
    std::memcpy(target.address, values, count * sizeof(float));
    if (target.targetObject)
        target.targetObject->AwakeFromLoad(kDefaultAwakeFromLoad);
}
} // namespace

void SampleAnimation(Norvo::GameObject& gameObject, AnimationClip& clip, float time, int wrapMode)
{
    Transform* root = static_cast<Transform*>(gameObject.GetTransform());
    if (!root)
        return;
    // The Animator takes the unwrapped time; its own state decides the looping.
    if (AnimatorClipSampler sampler = GetAnimatorClipSampler())
        if (Norvo::Component* animator = gameObject.FindComponentDerivedFrom(ClassID::kAnimator))
            if (sampler(*animator, clip, time))
                return;
    const std::pair<float, float> range = clip.GetRange();
    const float t = WrapTime(time, range, wrapMode);

    for (const QuaternionCurve& entry : clip.GetRotationCurves())
    {
        if (entry.curve.GetKeyCount() < 2)
            continue;
        Quaternionf q = entry.curve.Evaluate(t);
        const float length = Magnitude(q);
        // Interpolated components need not have length 1: (0, 0, 0, 0.5) is scaled by 2 to (0, 0,
        // 0, 1). Near length 0 the identity is used rather than a huge or infinite factor.
        q = length < 0.00001f ? Quaternionf::identity() : q * (1.0f / length);
        WriteTransformValue(RotationCurveID(entry.path.c_str()), *root, &q.x, 4);
    }
    for (const Vector3Curve& entry : clip.GetPositionCurves())
    {
        if (entry.curve.GetKeyCount() < 2)
            continue;
        const Vector3f v = entry.curve.Evaluate(t);
        WriteTransformValue(PositionCurveID(entry.path.c_str()), *root, &v.x, 3);
    }
    for (const Vector3Curve& entry : clip.GetScaleCurves())
    {
        if (entry.curve.GetKeyCount() < 2)
            continue;
        const Vector3f v = entry.curve.Evaluate(t);
        WriteTransformValue(ScaleCurveID(entry.path.c_str()), *root, &v.x, 3);
    }
    for (const FloatCurve& entry : clip.GetFloatCurves())
    {
        if (entry.curve.GetKeyCount() < 2)
            continue;
        CurveTarget target;
        if (!BindCurve(FloatCurveID(entry), *root, target))
            continue;
        // The target is notified only when SetCurveTargetValue returns true.
        if (SetCurveTargetValue(target, entry.curve.EvaluateClamp(t)))
            NotifyCurveTarget(target);
    }
}
