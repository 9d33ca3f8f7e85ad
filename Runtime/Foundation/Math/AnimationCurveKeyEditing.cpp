// Editing a curve key by key: tangent smoothing, smoothed insertion, moving a key, quaternion
// continuity and the closing key of a loop.
#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Math/AnimationCurve.h"

namespace
{
// Gives the number of float components in a key value. The primary template has no definition, so
// a value type without a specialization here fails to compile.
template <typename T> struct KeyWidth;
template <> struct KeyWidth<float>
{
    static const int count = 1;
};
template <> struct KeyWidth<Vector3f>
{
    static const int count = 3;
};
template <> struct KeyWidth<Quaternionf>
{
    static const int count = 4;
};

// The per-component loops view a value as a plain float array through this cast, so T must consist
// of exactly KeyWidth<T>::count adjacent floats.
template <typename T> float* KeyComponents(T& v)
{
    return reinterpret_cast<float*>(&v);
}
template <typename T> const float* KeyComponents(const T& v)
{
    return reinterpret_cast<const float*>(&v);
}

template <typename T> T ValueDifference(const T& b, const T& a)
{
    T d = a;
    for (int c = 0; c < KeyWidth<T>::count; ++c)
        KeyComponents(d)[c] = KeyComponents(b)[c] - KeyComponents(a)[c];
    return d;
}

// Divides by the time gap without a guard, so the two keys must have different times.
// SmoothTangents uses it for the end keys, which have one neighbour.
template <typename T> T SegmentSlope(const KeyframeTpl<T>& a, const KeyframeTpl<T>& b)
{
    T s = ValueDifference(b.value, a.value);
    const float dt = b.time - a.time;
    for (int c = 0; c < KeyWidth<T>::count; ++c)
        KeyComponents(s)[c] /= dt;
    return s;
}

template <typename T> T GuardedSegmentSlope(const KeyframeTpl<T>& a, const KeyframeTpl<T>& b)
{
    return SlopeOrZero(ValueDifference(b.value, a.value), b.time - a.time);
}

// The two weights sum to 1. Slopes 2 and 4 give 3 with bias 0, and 0.75 * 2 + 0.25 * 4 = 2.5 with
// bias 0.5.
template <typename T> T BlendSlopes(const T& incoming, const T& outgoing, float bias)
{
    T t = incoming;
    for (int c = 0; c < KeyWidth<T>::count; ++c)
        KeyComponents(t)[c] =
            (1.0f + bias) * 0.5f * KeyComponents(incoming)[c] + (1.0f - bias) * 0.5f * KeyComponents(outgoing)[c];
    return t;
}

float QuaternionDot(const Quaternionf& a, const Quaternionf& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quaternionf NegatedQuaternion(const Quaternionf& q)
{
    return Quaternionf(-q.x, -q.y, -q.z, -q.w);
}
} // namespace

template <typename T> T SlopeOrZero(const T& difference, float dt)
{
    T s = difference;
    const bool flat = std::fabs(dt) <= 0.00001f;
    for (int c = 0; c < KeyWidth<T>::count; ++c)
        KeyComponents(s)[c] = flat ? 0.0f : KeyComponents(difference)[c] / dt;
    return s;
}

// An end key takes the slope of its single segment and ignores bias. For keys (0, 0), (1, 2), (3,
// 2) the middle key has slopes 2 and 0 around it, so bias 0 gives it tangent 1.
template <typename T> void AnimationCurveTpl<T>::SmoothTangents(int index, float bias)
{
    const int n = GetKeyCount();
    if (n < 2)
        return;
    T tangent;
    if (index == 0)
        tangent = SegmentSlope(m_Curve[0], m_Curve[1]);
    else if (index == n - 1)
        tangent = SegmentSlope(m_Curve[n - 2], m_Curve[n - 1]);
    else
        tangent = BlendSlopes(GuardedSegmentSlope(m_Curve[index - 1], m_Curve[index]),
                              GuardedSegmentSlope(m_Curve[index], m_Curve[index + 1]), bias);
    // Equal slopes on both sides keep the curve's direction continuous through the key. They also
    // overwrite an infinite slope, so smoothing removes a stepped mark held by this key.
    m_Curve[index].inSlope = tangent;
    m_Curve[index].outSlope = tangent;
    InvalidateCache();
}

template <typename T> void AnimationCurveTpl<T>::SmoothTangentsLooped(int index, float bias)
{
    const int n = GetKeyCount();
    if (n < 2)
        return;
    // The last key repeats the first, so the neighbours across the seam are n - 2 and 1.
    const int before = index == 0 ? n - 2 : index - 1;
    const int after = index == n - 1 ? 1 : index + 1;
    const T tangent = BlendSlopes(GuardedSegmentSlope(m_Curve[before], m_Curve[index]),
                                  GuardedSegmentSlope(m_Curve[index], m_Curve[after]), bias);
    m_Curve[index].inSlope = tangent;
    m_Curve[index].outSlope = tangent;
    InvalidateCache();
}

template <> int AnimationCurveTpl<float>::AddKeySmoothed(float time, float value)
{
    // The new key splits a segment, so the keys on either side now have a different neighbour and
    // need new tangents as well. Smoothing reads times and values but not slopes, so the order of
    // the three calls does not matter.
    const int k = AddKey(Keyframe(time, value));
    if (k < 0)
        return -1;
    if (k > 0)
        SmoothTangents(k - 1, 0.0f);
    SmoothTangents(k, 0.0f);
    if (k + 1 < GetKeyCount())
        SmoothTangents(k + 1, 0.0f);
    // SmoothTangents returns before its own invalidation on a curve with one key, so the caches
    // are dropped here too.
    InvalidateCache();
    return k;
}

// The slopes passed in are kept, as nothing is smoothed here. The old key is removed first so that
// the moved one is not compared with itself, and its time is saved before that because the index
// then refers to the following key.
template <> int AnimationCurveTpl<float>::MoveKey(int index, const Keyframe& key)
{
    const float oldTime = m_Curve[index].time;
    RemoveKeys(index, index + 1);
    Keyframe moved = key;
    const int n = GetKeyCount();
    auto near = [&](int i) { return i >= 0 && i < n && std::fabs(m_Curve[i].time - key.time) < 0.00001f; };
    // At or outside the end keys this is -1, and only the exact comparison below applies.
    // Otherwise c - 1 or c + 1 may fall off either end, which near() rejects by its bounds test.
    const int c = FindSegmentIndex(key.time);
    if (c >= 0 && (near(c - 1) || near(c) || near(c + 1) || near(n - 1)))
        moved.time = oldTime;
    for (const Keyframe& other : m_Curve)
        if (other.time == key.time)
            moved.time = oldTime;
    // AddKey refuses a duplicate time, and the old key is already gone, so a collision has to be
    // resolved before this call or the key would be lost.
    const int at = AddKey(moved);
    InvalidateCache();
    return at;
}

template <> void AnimationCurveTpl<Quaternionf>::EnsureContinuity()
{
    const int n = GetKeyCount();
    if (n < 2)
        return;
    // q and -q are the same rotation, but blending components between opposite signs passes
    // through unrelated values. Starting from the last key also aligns the first key across the
    // loop seam: w values 1, -1, -1 become -1, -1, -1.
    Quaternionf reference = m_Curve[n - 1].value;
    for (Keyframe& key : m_Curve)
    {
        if (QuaternionDot(reference, key.value) < 0.0f)
            key.value = NegatedQuaternion(key.value);
        // Taken after the possible flip, so that each sign follows the corrected predecessor.
        reference = key.value;
    }
    // Slopes are component differences, so they are computed only once all signs are settled.
    for (int i = 0; i < n; ++i)
        SmoothTangents(i, 0.0f);
    InvalidateCache();
}

template <> void AnimationCurveTpl<Quaternionf>::FixLoopEnd()
{
    const int n = GetKeyCount();
    if (n < 2)
        return;
    if (QuaternionDot(m_Curve[n - 2].value, m_Curve[n - 1].value) < 0.0f)
        m_Curve[n - 1].value = NegatedQuaternion(m_Curve[n - 1].value);
    // Must follow the flip, because the tangent is derived from the key's final sign.
    SmoothTangentsLooped(n - 1, 0.0f);
    InvalidateCache();
}

template <typename T> void AnimationCurveTpl<T>::AddLoopKey(float time)
{
    if (GetKeyCount() < 2)
        return;
    // A copy, since its time changes and the original stays in place. For the copy to become the
    // last key, time has to lie beyond the existing keys.
    Keyframe closing = m_Curve[0];
    closing.time = time;
    closing.inSlope = m_Curve[0].outSlope;
    AddKey(closing);
    SmoothTangentsLooped(0, 0.0f);
    SmoothTangentsLooped(GetKeyCount() - 1, 0.0f);
    InvalidateCache();
}

// The binary search finds the first key at or after time, so the nearest key is that one or its
// predecessor. An empty curve gives -1.
template <typename T> int FindClosestKeyIndex(const AnimationCurveTpl<T>& curve, float time)
{
    const auto& keys = curve.GetKeys();
    const int n = curve.GetKeyCount();
    auto first = std::lower_bound(keys.begin(), keys.end(), time,
                                  [](const KeyframeTpl<T>& key, float t) { return t > key.time; });
    if (first == keys.end())
        return n - 1;
    const int i = static_cast<int>(first - keys.begin());
    const int j = std::max(i - 1, 0);
    // The strict comparison settles ties: with keys at 1 and 3, time 2 compares 1 < 1 and returns
    // the earlier index. At i = 0 both candidates are the same key.
    return std::fabs(keys[i].time - time) < std::fabs(keys[j].time - time) ? i : j;
}

// The template bodies live in this source file, so other files can link only against the
// combinations instantiated here. A further value type needs a KeyWidth specialization as well as
// its lines in this list.
template void AnimationCurveTpl<float>::SmoothTangents(int, float);
template void AnimationCurveTpl<Quaternionf>::SmoothTangents(int, float);
template void AnimationCurveTpl<float>::SmoothTangentsLooped(int, float);
template void AnimationCurveTpl<Vector3f>::SmoothTangentsLooped(int, float);
template void AnimationCurveTpl<Quaternionf>::SmoothTangentsLooped(int, float);
template void AnimationCurveTpl<float>::AddLoopKey(float);
template void AnimationCurveTpl<Vector3f>::AddLoopKey(float);
template void AnimationCurveTpl<Quaternionf>::AddLoopKey(float);
template int FindClosestKeyIndex(const AnimationCurveTpl<float>&, float);
template int FindClosestKeyIndex(const AnimationCurveTpl<Vector3f>&, float);
template int FindClosestKeyIndex(const AnimationCurveTpl<Quaternionf>&, float);
template float SlopeOrZero(const float&, float);
template Vector3f SlopeOrZero(const Vector3f&, float);
template Quaternionf SlopeOrZero(const Quaternionf&, float);
