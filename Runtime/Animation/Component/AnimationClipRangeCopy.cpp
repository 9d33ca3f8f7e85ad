/*
 * Cuts a time range out of every rotation, position, scale and float curve of one clip and appends
 * the results to another. All four lists go through the same template, which filters and shifts
 * the keys, fills in a key where none fell inside the range and can repeat the first one at the
 * end. The destination is told of the change once, after the last curve is in.
 */
#include "Runtime/Animation/Component/AnimationClipRangeCopy.h"

#include "Runtime/Animation/Clip/AnimationClip.h"

namespace
{
template <class T>
AnimationCurveTpl<T> CopyRange(const AnimationCurveTpl<T>& curve, float start, float stop, bool addLoopFrame)
{
    AnimationCurveTpl<T> out;
    for (int i = 0; i < curve.GetKeyCount(); ++i)
    {
        KeyframeTpl<T> key = curve.GetKey(i);
        // Both ends are inclusive. For a range of 1 to 3, keys at 0.5, 1, 2 and 3.5 leave two
        // keys, at 0 and 1.
        if (key.time < start || key.time > stop)
            continue;
        key.time -= start;
        out.AddKey(key);
    }
    // A range that falls between keys still gets the source's value at its start, held by one key.
    // A source without keys stays empty.
    if (out.GetKeyCount() == 0 && curve.GetKeyCount() > 0)
        out.AddKey(KeyframeTpl<T>(0.0f, curve.EvaluateClamp(start)));
    if (addLoopFrame && out.GetKeyCount() > 0 && stop > start)
    {
        KeyframeTpl<T> loop = out.GetKey(0);
        loop.time = stop - start;
        // A key already at the end of the range stays as it is, and no second key is put at the
        // same time.
        if (out.GetKey(out.GetKeyCount() - 1).time < loop.time)
            out.AddKey(loop);
    }
    out.SetPreInfinity(curve.GetPreInfinity());
    out.SetPostInfinity(curve.GetPostInfinity());
    return out;
}
} // namespace

// Source and destination must be different clips, since the destination's lists grow while the
// source's are being walked. Curves already in the destination stay.
void CopyAnimationClipRange(const AnimationClip& source, AnimationClip& destination, float startTime, float stopTime,
                            bool addLoopFrame)
{
    AnimationClip::QuaternionCurves& rotations = destination.GetRotationCurves();
    for (const QuaternionCurve& curve : source.GetRotationCurves())
        rotations.push_back({curve.path, CopyRange(curve.curve, startTime, stopTime, addLoopFrame)});
    for (const Vector3Curve& curve : source.GetPositionCurves())
        destination.GetPositionCurves().push_back(
            {curve.path, CopyRange(curve.curve, startTime, stopTime, addLoopFrame)});
    for (const Vector3Curve& curve : source.GetScaleCurves())
        destination.GetScaleCurves().push_back({curve.path, CopyRange(curve.curve, startTime, stopTime, addLoopFrame)});
    for (const FloatCurve& curve : source.GetFloatCurves())
    {
        // Copied whole first, so that the fields besides the curve come along.
        FloatCurve copy = curve;
        copy.curve = CopyRange(curve.curve, startTime, stopTime, addLoopFrame);
        destination.GetFloatCurves().push_back(copy);
    }
    destination.ClipWasModified(true);
}
