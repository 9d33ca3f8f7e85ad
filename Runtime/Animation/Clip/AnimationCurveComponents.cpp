/*
 * Writes a float curve into one component of a vector or quaternion curve. The public overloads
 * check the component index and pass on to MergeComponent, which first gives the destination a key
 * at each source time and then overwrites that component in every key with what SourceAt reads
 * from the source. Calling it once per component builds a whole curve; component 0 matters beyond
 * its values, as it alone carries the wrap modes.
 */
#include "Runtime/Animation/Clip/AnimationCurveComponents.h"

#include "Runtime/Animation/Clip/CurveRange.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// An index other than 0 or 1 lands on z, so the range has to be checked beforehand.
float& Component(Vector3f& v, int i)
{
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

float& Component(Quaternionf& q, int i)
{
    return i == 0 ? q.x : i == 1 ? q.y : i == 2 ? q.z : q.w;
}

template <class T> T Zero()
{
    return T();
}
// Spelled out so that components not merged yet, w included, start at 0.
template <> Quaternionf Zero<Quaternionf>()
{
    return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f);
}

// Keys closer than this in time are the same key.
const float kSameTime = 0.000002f;

// The segment a time falls in, the first or last one outside the keys; needs two keys.
template <class T> int SegmentFor(const AnimationCurveTpl<T>& curve, float time)
{
    const int segment = curve.FindSegmentIndex(time);
    if (segment >= 0)
        return segment;
    // The last segment starts at the second to last key: with 4 keys, a time past the end gives
    // segment 2, between keys 2 and 3.
    return time <= curve.GetKey(0).time ? 0 : curve.GetKeyCount() - 2;
}

// The source's value and tangents at `time`: a key's own when one sits there, else the segment's.
Keyframe SourceAt(const AnimationCurve& source, float time)
{
    Keyframe at;
    at.time = time;
    at.inSlope = at.outSlope = 0;
    // One key makes a flat curve of its value, and no keys make a flat 0; a segment needs two.
    if (source.GetKeyCount() < 2)
    {
        at.value = source.GetKeyCount() == 1 ? source.GetKey(0).value : 0.0f;
        return at;
    }
    const int segment = SegmentFor(source, time);
    const Keyframe& k0 = source.GetKey(segment);
    const Keyframe& k1 = source.GetKey(segment + 1);
    // Returning the key itself keeps its separate in and out slopes, so a corner in the source
    // survives the merge.
    if (std::fabs(time - k0.time) <= kSameTime)
        return k0;
    if (std::fabs(time - k1.time) <= kSameTime)
        return k1;
    return InterpolateKeyframe(k0, k1, time);
}

template <class T> void MergeComponent(const AnimationCurve& source, int component, AnimationCurveTpl<T>& destination)
{
    if (component == 0)
        destination.SetInternalWrapModes(source.GetInternalPreInfinity(), source.GetInternalPostInfinity());
    if (destination.GetKeyCount() == 0)
    {
        for (const Keyframe& given : source.GetKeys())
        {
            KeyframeTpl<T> key;
            key.time = given.time;
            key.value = key.inSlope = key.outSlope = Zero<T>();
            Component(key.value, component) = given.value;
            Component(key.inSlope, component) = given.inSlope;
            Component(key.outSlope, component) = given.outSlope;
            destination.AddKey(key);
        }
        destination.InvalidateCache();
        return;
    }
    // A key at every source time, placed on the destination's own curve so its other components keep
    // their shape.
    for (const Keyframe& given : source.GetKeys())
    {
        const float time = given.time;
        // A single key has no segment to interpolate, so its value is copied to the new time. Once
        // that makes two keys, later times take the path below.
        if (destination.GetKeyCount() < 2)
        {
            KeyframeTpl<T> copy = destination.GetKey(0);
            copy.time = time;
            destination.AddKey(copy); // refused when a key is there
            continue;
        }
        // Looked up afresh for each time, because every added key can shift the indices.
        const int segment = SegmentFor(destination, time);
        const KeyframeTpl<T> k0 = destination.GetKey(segment);
        const KeyframeTpl<T> k1 = destination.GetKey(segment + 1);
        if (std::fabs(time - k0.time) <= kSameTime || std::fabs(time - k1.time) <= kSameTime)
            continue;
        destination.AddKey(InterpolateKeyframe(k0, k1, time));
    }
    // Source keys at 0, 0.4 and 1 merged into destination keys at 0, 0.7 and 1 give four keys; the
    // one at 0.7 takes this component from the source's segment between 0.4 and 1. An empty source
    // adds no keys and sets the component to 0 throughout.
    for (int i = 0; i < destination.GetKeyCount(); ++i)
    {
        KeyframeTpl<T>& key = destination.GetKey(i);
        const Keyframe at = SourceAt(source, key.time);
        Component(key.value, component) = at.value;
        Component(key.inSlope, component) = at.inSlope;
        Component(key.outSlope, component) = at.outSlope;
    }
    // The keys were changed in place through references, so anything the curve cached from them is
    // stale.
    destination.InvalidateCache();
}

} // namespace

void SetComponentFromCurve(const AnimationCurve& source, int component, AnimationCurveVec3& destination)
{
    if (component >= 0 && component < 3)
        MergeComponent(source, component, destination);
}

void SetComponentFromCurve(const AnimationCurve& source, int component, AnimationCurveQuat& destination)
{
    if (component >= 0 && component < 4)
        MergeComponent(source, component, destination);
}
