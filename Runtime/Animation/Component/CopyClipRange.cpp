#include "Runtime/Animation/Component/CopyClipRange.h"

#include <algorithm>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Clip/CurveRange.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
const int kClampWrap = 8;

// The cut of one curve; false when the range holds too little of it, and the curve is not copied. A
// loop key closes the cut one sample interval after its last frame; quaternion loops also take the
// hemisphere of the key before.
template <class T>
bool CutCurve(const AnimationCurveTpl<T>& source, AnimationCurveTpl<T>& cut, float from, float to, float loopTime)
{
    if (!ExtractRange(source, cut, from, to))
        return false;
    cut.SetPreInfinity(kClampWrap);
    cut.SetPostInfinity(kClampWrap);
    if (loopTime > 0.0f)
        cut.AddLoopKey(loopTime);
    return true;
}
} // namespace

void CopyClipRange(const AnimationClip& source, AnimationClip& destination, float startTime, float stopTime,
                   bool addLoopFrame)
{
    const float from = std::min(startTime, stopTime);
    const float to = std::max(startTime, stopTime);
    float loopTime = 0.0f;
    if (addLoopFrame)
    {
        // The sample rate is a script-writable number; without a positive one there is no frame to add.
        if (source.GetSampleRate() > 0.0f)
            loopTime = 1.0f / source.GetSampleRate() + (to - from);
        else
            NORVO_WARNING("The clip's sample rate is not positive: the range is copied without a loop frame");
    }

    for (const QuaternionCurve& curve : source.GetRotationCurves())
    {
        QuaternionCurve copy{curve.path, AnimationCurveQuat()};
        if (!CutCurve(curve.curve, copy.curve, from, to, loopTime))
            continue;
        if (loopTime > 0.0f)
            copy.curve.FixLoopEnd();
        destination.GetRotationCurves().push_back(copy);
    }
    for (const Vector3Curve& curve : source.GetPositionCurves())
    {
        Vector3Curve copy{curve.path, AnimationCurveVec3()};
        if (CutCurve(curve.curve, copy.curve, from, to, loopTime))
            destination.GetPositionCurves().push_back(copy);
    }
    for (const Vector3Curve& curve : source.GetScaleCurves())
    {
        Vector3Curve copy{curve.path, AnimationCurveVec3()};
        if (CutCurve(curve.curve, copy.curve, from, to, loopTime))
            destination.GetScaleCurves().push_back(copy);
    }
    for (const FloatCurve& curve : source.GetFloatCurves())
    {
        FloatCurve copy = curve;
        copy.curve = AnimationCurve();
        if (CutCurve(curve.curve, copy.curve, from, to, loopTime))
            destination.GetFloatCurves().push_back(copy);
    }
    destination.ClipWasModified(true);
}
