/*
 * Evaluates a cubic Hermite segment at a given time as a new key, and builds on that to trim a
 * whole curve to a time window. ExtractRange clamps the window to the curve, takes or interpolates
 * one key for each end, copies the source keys between them and shifts all times by the requested
 * start. The small overloads at the top let one template body treat floats, vectors and
 * quaternions as lists of components.
 */
#include "Runtime/Animation/Clip/CurveRange.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
const float kRangeEpsilon = 0.001f;
// Segments of this length or shorter skip the division by dt in InterpolateKeyframe and take
// kShortSegmentSlope instead.
const float kShortSegment = 1.7453293e-7f;
const float kShortSegmentSlope = 5729578.0f;

int ComponentCount(float)
{
    return 1;
}
int ComponentCount(const Vector3f&)
{
    return 3;
}
int ComponentCount(const Quaternionf&)
{
    return 4;
}
float& At(float& v, int)
{
    return v;
}
const float& At(const float& v, int)
{
    return v;
}
float& At(Vector3f& v, int i)
{
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
const float& At(const Vector3f& v, int i)
{
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
float& At(Quaternionf& q, int i)
{
    return q[i];
}
const float& At(const Quaternionf& q, int i)
{
    return q[i];
}

// A quaternion stepped in any component keeps the whole first value; other kinds step per component.
bool StepsWhole(float)
{
    return false;
}
bool StepsWhole(const Vector3f&)
{
    return false;
}
bool StepsWhole(const Quaternionf&)
{
    return true;
}

template <class T> KeyframeTpl<T> FlatKey(float time, const T& value)
{
    KeyframeTpl<T> key;
    key.time = time;
    key.value = value;
    for (int i = 0; i < ComponentCount(value); ++i)
    {
        At(key.inSlope, i) = 0.0f;
        At(key.outSlope, i) = 0.0f;
    }
    return key;
}

// The segment of `curve` that holds `time`, for a curve of at least two keys.
template <class T> int SegmentOf(const AnimationCurveTpl<T>& curve, float time)
{
    const int segment = curve.FindSegmentIndex(time);
    // A negative index means that the lookup found no segment. The time then falls to the first or
    // the last segment, so that segment + 1 is still a valid key.
    if (segment >= 0)
        return segment;
    return time <= curve.GetKey(0).time ? 0 : curve.GetKeyCount() - 2;
}

template <class T> KeyframeTpl<T> KeyInside(const AnimationCurveTpl<T>& curve, float time)
{
    const int segment = SegmentOf(curve, time);
    return InterpolateKeyframe(curve.GetKey(segment), curve.GetKey(segment + 1), time);
}
} // namespace

template <class T> KeyframeTpl<T> InterpolateKeyframe(const KeyframeTpl<T>& k0, const KeyframeTpl<T>& k1, float time)
{
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    // s runs from 0 at k0 to 1 at k1. The small tolerance keeps rounding at either end from
    // turning a time on the key into a flat key.
    if (s < -0.00001f)
        return FlatKey(time, k0.value);
    if (s > 1.00001f)
        return FlatKey(time, k1.value);

    const float s2 = s * s;
    const float s3 = s2 * s;
    const float infinity = std::numeric_limits<float>::infinity();
    KeyframeTpl<T> key;
    key.time = time;
    key.value = k0.value;
    bool anyStepped = false;
    for (int i = 0; i < ComponentCount(k0.value); ++i)
    {
        const float y0 = At(k0.value, i), y1 = At(k1.value, i);
        const float m0 = At(k0.outSlope, i), m1 = At(k1.inSlope, i);
        float value, slope;
        // Tested before the polynomial is used: there an infinite slope times a zero weight, as at
        // s = 0, would give NaN.
        if (m0 == infinity || m1 == infinity)
        {
            anyStepped = true;
            value = y0;
            slope = infinity;
        }
        else
        {
            // Slopes are per unit of time, hence the factor dt. With y0 = 0, y1 = 1, flat slopes,
            // dt = 2 and s = 0.5, the value is 0.5 and the slope (3 - 1.5) / 2 = 0.75.
            value =
                y0 * (2 * s3 - 3 * s2 + 1) + dt * m0 * (s3 - 2 * s2 + s) + dt * m1 * (s3 - s2) + y1 * (3 * s2 - 2 * s3);
            slope = dt > kShortSegment ? (y1 * (6 * s - 6 * s2) + y0 * (6 * s2 - 6 * s) +
                                          dt * m0 * (3 * s2 - 4 * s + 1) + dt * m1 * (3 * s2 - 2 * s)) /
                                             dt
                                       : kShortSegmentSlope;
        }
        At(key.value, i) = value;
        At(key.inSlope, i) = slope;
        At(key.outSlope, i) = slope;
    }
    if (anyStepped && StepsWhole(k0.value))
        key.value = k0.value;
    return key;
}

template <class T>
bool ExtractRange(const AnimationCurveTpl<T>& source, AnimationCurveTpl<T>& destination, float from, float to)
{
    const int n = source.GetKeyCount();
    if (n < 2)
        return false;
    const float first = source.GetKey(0).time;
    const float last = source.GetKey(n - 1).time;
    // Kept unclamped for the final shift, so a curve that starts late keeps its delay: first key
    // at 1, `from` 0, and the result still starts at 1.
    const float requestedStart = from;
    const float start = from < first ? first : std::min(from, last);
    const float stop = to < first ? first : std::min(to, last);
    // A window wholly before or after the keys has both ends clamped to the same time and ends
    // here.
    if (std::fabs(start - stop) < kRangeEpsilon)
        return false;

    // e and f become the half-open range of keys copied between the two ends. For keys at 0, 1, 2,
    // 3 and a window of 0.4 to 2.3, the closest keys are 0 and 2; both indices then move on by
    // one, so keys 1 and 2 are copied between two interpolated ones.
    int e = FindClosestKeyIndex(source, start);
    int f = FindClosestKeyIndex(source, stop);
    std::vector<KeyframeTpl<T>> keys;
    keys.reserve(static_cast<size_t>(std::max(f - e, 0) + 3));

    // A key this close is taken with its own tangents, and e steps past it so that the loop
    // doesn't add it twice.
    if (std::fabs(start - source.GetKey(e).time) < kRangeEpsilon)
        keys.push_back(source.GetKey(e++));
    else
    {
        keys.push_back(KeyInside(source, start));
        if (start > source.GetKey(e).time)
            ++e;
    }
    KeyframeTpl<T> endKey;
    if (std::fabs(stop - source.GetKey(f).time) < kRangeEpsilon)
        endKey = source.GetKey(f);
    else
    {
        endKey = KeyInside(source, stop);
        if (stop > source.GetKey(f).time)
            ++f;
    }
    for (int i = e; i < f; ++i)
        keys.push_back(source.GetKey(i));
    keys.push_back(endKey);

    for (KeyframeTpl<T>& key : keys)
        key.time -= requestedStart;
    // All reads of `source` are done by now, so `destination` may be the same curve.
    destination.Assign(keys.data(), keys.data() + keys.size());
    return true;
}

// The template bodies live in this file, so a further value type needs its own instantiations
// here, besides overloads of ComponentCount, At and StepsWhole.
template KeyframeTpl<float> InterpolateKeyframe(const KeyframeTpl<float>&, const KeyframeTpl<float>&, float);
template KeyframeTpl<Vector3f> InterpolateKeyframe(const KeyframeTpl<Vector3f>&, const KeyframeTpl<Vector3f>&, float);
template KeyframeTpl<Quaternionf> InterpolateKeyframe(const KeyframeTpl<Quaternionf>&, const KeyframeTpl<Quaternionf>&,
                                                      float);
template bool ExtractRange(const AnimationCurveTpl<float>&, AnimationCurveTpl<float>&, float, float);
template bool ExtractRange(const AnimationCurveTpl<Vector3f>&, AnimationCurveTpl<Vector3f>&, float, float);
template bool ExtractRange(const AnimationCurveTpl<Quaternionf>&, AnimationCurveTpl<Quaternionf>&, float, float);
