/*
 * Evaluates curves of float, vector or quaternion keys as one cubic per pair of neighbouring keys.
 * A lookup first tries the cached segment; on a miss it wraps the time, searches outward from the
 * cached index, and stores the new segment as coefficients. Evaluation is const but still writes
 * these caches, so they are shared state of the curve. The searches need keys in ascending time,
 * and a change of keys or wrap modes must drop the caches.
 */
#include "Runtime/Foundation/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// As a slope, positive infinity marks a step; as a cache end time, it means the segment never
// ends.
const float kInfinity = std::numeric_limits<float>::infinity();

// Keys are walked field by field by the serializer: time, value, inSlope, outSlope.
static_assert(sizeof(KeyframeTpl<float>) == 4 * sizeof(float), "float keyframe is four floats");
// One time plus value, in slope and out slope: 1 + 3 * 3 = 10 floats here, and 1 + 3 * 4 = 13 for
// the quaternion.
static_assert(sizeof(KeyframeTpl<Vector3f>) == 10 * sizeof(float), "vector keyframe is ten floats");
static_assert(sizeof(KeyframeTpl<Quaternionf>) == 13 * sizeof(float), "quaternion keyframe is thirteen floats");

// Every value type is a packed run of floats.
template <typename T> struct Components
{
};
template <> struct Components<float>
{
    static const int count = 1;
    static const bool wholeValueSteps = false;
};
template <> struct Components<Vector3f>
{
    static const int count = 3;
    static const bool wholeValueSteps = false;
};
template <> struct Components<Quaternionf>
{
    static const int count = 4;
    // A stepped component anywhere holds the whole quaternion.
    static const bool wholeValueSteps = true;
};

// Views a value as its float components; the index must stay below Components<T>::count.
template <typename T> float* Comp(T& v)
{
    return reinterpret_cast<float*>(&v);
}
template <typename T> const float* Comp(const T& v)
{
    return reinterpret_cast<const float*>(&v);
}

template <typename T> T Zero()
{
    T v;
    for (int i = 0; i < Components<T>::count; ++i)
        Comp(v)[i] = 0.0f;
    return v;
}

// A segment is stepped if the key on either side asks for it: the left one by its out slope, the
// right one by its in slope. Only positive infinity counts.
template <typename T> bool ComponentStepped(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, int i)
{
    return Comp(lhs.outSlope)[i] == kInfinity || Comp(rhs.inSlope)[i] == kInfinity;
}

template <typename T> bool AnyComponentStepped(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs)
{
    for (int i = 0; i < Components<T>::count; ++i)
        if (ComponentStepped(lhs, rhs, i))
            return true;
    return false;
}

// With a, b and c at zero the cubic is the constant d. The index is left alone, so the next search
// still starts from the last real segment.
template <typename T> void SetConstant(CurveSegmentCache<T>& cache, float time, float timeEnd, const T& value)
{
    cache.time = time;
    cache.timeEnd = timeEnd;
    cache.a = cache.b = cache.c = Zero<T>();
    cache.d = value;
}
} // namespace

template <typename T>
KeyframeTpl<T>::KeyframeTpl(float t, const T& v) : time(t), value(v), inSlope(Zero<T>()), outSlope(Zero<T>())
{
}

template <typename T> void CurveSegmentCache<T>::Invalidate()
{
    // A start of infinity and an end of 0 form an empty range, so no time can hit the cache until
    // it is refilled. Index 0 is just a starting point for the search.
    index = 0;
    time = kInfinity;
    timeEnd = 0.0f;
    a = b = c = d = Zero<T>();
}

// Corrects an already interpolated value in place. A vector stepped only on y takes y from the
// left key and keeps its x and z; a quaternion is replaced whole.
template <typename T> void HandleSteppedValue(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& value)
{
    if (Components<T>::wholeValueSteps)
    {
        if (AnyComponentStepped(lhs, rhs))
            value = lhs.value;
        return;
    }
    for (int i = 0; i < Components<T>::count; ++i)
        if (ComponentStepped(lhs, rhs, i))
            Comp(value)[i] = Comp(lhs.value)[i];
}

// Unlike the value version, this works per component for quaternions too.
template <typename T> void HandleSteppedSlope(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& slope)
{
    for (int i = 0; i < Components<T>::count; ++i)
        if (ComponentStepped(lhs, rhs, i))
            Comp(slope)[i] = kInfinity;
}

template <typename T>
AnimationCurveTpl<T>::AnimationCurveTpl() : m_PreInfinity(kInternalClamp), m_PostInfinity(kInternalClamp)
{
}

// Both caches hold coefficients copied from the keys, so without this call after a change they
// would go on returning the old curve.
template <typename T> void AnimationCurveTpl<T>::InvalidateCache()
{
    m_EvaluationCache.Invalidate();
    m_ClampCache.Invalidate();
}

// The inverted range of an empty curve leaves other ranges unchanged when they are merged by min
// and max.
template <typename T> std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    if (m_Curve.empty())
        return std::make_pair(kInfinity, -kInfinity);
    return std::make_pair(m_Curve.front().time, m_Curve.back().time);
}

// Inserts in time order and returns the new index, or -1 with the keys unchanged if one already
// has exactly that time. With keys at 0, 1 and 2, time 1.5 goes in at index 2.
template <typename T> int AnimationCurveTpl<T>::AddKey(const Keyframe& key)
{
    InvalidateCache();
    auto it = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != m_Curve.end() && it->time == key.time)
        return -1;
    it = m_Curve.insert(it, key);
    return static_cast<int>(it - m_Curve.begin());
}

// Removes the half-open range [first, last) after clamping it, and returns how many keys remain.
// With 4 keys, (2, 9) removes keys 2 and 3 and returns 2; a last below first removes nothing.
template <typename T> int AnimationCurveTpl<T>::RemoveKeys(int first, int last)
{
    const int n = GetKeyCount();
    first = std::max(0, std::min(first, n));
    last = std::max(first, std::min(last, n));
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + last);
    InvalidateCache();
    return GetKeyCount();
}

// Keys are taken as given, without sorting or a check for equal times, so the caller must pass
// them in ascending time.
template <typename T> void AnimationCurveTpl<T>::Assign(const Keyframe* begin, const Keyframe* end)
{
    m_Curve.assign(begin, end);
    InvalidateCache();
}

// Slopes are value per time, so they shrink as time stretches and the shape is kept: at factor 2,
// slope 3 over length 1 becomes 1.5 over length 2. The factor must be positive, since zero would
// divide by zero and a negative one would reverse the key order.
template <typename T> void AnimationCurveTpl<T>::ScaleTime(float factor)
{
    for (Keyframe& k : m_Curve)
    {
        k.time *= factor;
        for (int i = 0; i < Components<T>::count; ++i)
        {
            Comp(k.inSlope)[i] /= factor;
            Comp(k.outSlope)[i] /= factor;
        }
    }
    InvalidateCache();
}

namespace
{
// Any mode other than 2 and 4 becomes clamp, and clamp reads back as 8, so setting 1 and then
// getting the mode returns 8.
int ToInternalWrapMode(int mode)
{
    if (mode == 2)
        return kInternalRepeat;
    if (mode == 4)
        return kInternalPingPong;
    return kInternalClamp;
}

int ToPublicWrapMode(int stored)
{
    if (stored == kInternalRepeat)
        return 2;
    if (stored == kInternalPingPong)
        return 4;
    return 8;
}
} // namespace

template <typename T> void AnimationCurveTpl<T>::SetPreInfinity(int mode)
{
    m_PreInfinity = ToInternalWrapMode(mode);
    InvalidateCache();
}

template <typename T> void AnimationCurveTpl<T>::SetPostInfinity(int mode)
{
    m_PostInfinity = ToInternalWrapMode(mode);
    InvalidateCache();
}

template <typename T> int AnimationCurveTpl<T>::GetPreInfinity() const
{
    return ToPublicWrapMode(m_PreInfinity);
}

template <typename T> int AnimationCurveTpl<T>::GetPostInfinity() const
{
    return ToPublicWrapMode(m_PostInfinity);
}

// Takes values that are already in internal form and stores them unconverted; the public numbers
// belong in SetPreInfinity and SetPostInfinity.
template <typename T> void AnimationCurveTpl<T>::SetInternalWrapModes(int preInfinity, int postInfinity)
{
    m_PreInfinity = preInfinity;
    m_PostInfinity = postInfinity;
    InvalidateCache();
}

// Returns the left key of the segment holding time, or -1 at or beyond either end. A time exactly
// on an inner key belongs to the segment that ends there: with keys at 0, 1 and 2, time 1 gives 0.
template <typename T> int AnimationCurveTpl<T>::FindSegmentIndex(float time) const
{
    const int n = GetKeyCount();
    if (n == 0 || time <= m_Curve.front().time || time >= m_Curve.back().time)
        return -1;
    auto it =
        std::lower_bound(m_Curve.begin(), m_Curve.end(), time, [](const Keyframe& k, float t) { return k.time < t; });
    int index = static_cast<int>(it - m_Curve.begin()) - 1;
    return std::max(0, std::min(index, n - 2));
}

// Tries up to three segments on the side of the hint where t lies, then falls back to a binary
// search. With keys at 0 to 9 and hint 4, t = 5.5 gives 5 and t = 2.5 gives 2. Near the ends,
// where three neighbours do not exist, the binary search is used at once.
template <typename T> int AnimationCurveTpl<T>::FindIndexWithHint(int hint, float t) const
{
    const int n = GetKeyCount();
    if (hint >= 0 && hint < n)
    {
        if (m_Curve[hint].time < t && hint + 3 < n)
        {
            for (int i = 0; i < 3; ++i)
                if (t < m_Curve[hint + i + 1].time)
                    return hint + i;
        }
        else if (m_Curve[hint].time >= t && hint - 3 >= 0)
        {
            for (int i = 0; i < 3; ++i)
                if (m_Curve[hint - i - 1].time < t)
                    return hint - i - 1;
        }
    }
    auto it = std::lower_bound(m_Curve.begin(), m_Curve.end(), t,
                               [](const Keyframe& k, float time) { return k.time < time; });
    int index = static_cast<int>(it - m_Curve.begin()) - 1;
    return std::max(0, std::min(index, n - 2));
}

// Finds the last key at or before t and its successor, starting at the cached index because
// successive samples tend to be close. A time on a key starts the segment to its right: with keys
// at 0, 1 and 2, time 1 gives 1 and 2. At or past the last key both results are the last key. At
// least one key is required.
template <typename T>
void AnimationCurveTpl<T>::FindIndexForSampling(const Cache& cache, float t, int& lhs, int& rhs) const
{
    const int n = GetKeyCount();
    const int h = cache.index;
    if (h >= 0 && h < n)
    {
        if (m_Curve[h].time < t)
        {
            for (int i = 0; i < 3; ++i)
            {
                int j = h + i + 1;
                if (j < n && m_Curve[j].time > t)
                {
                    lhs = h + i;
                    rhs = std::min(j, n - 1);
                    return;
                }
            }
        }
        else
        {
            for (int i = 0; i < 3; ++i)
            {
                int k = h - i;
                if (k >= 0 && m_Curve[k].time <= t)
                {
                    lhs = k;
                    rhs = std::min(k + 1, n - 1);
                    return;
                }
            }
        }
    }
    // Reached when the nearby keys did not bracket t.
    auto it = std::upper_bound(m_Curve.begin(), m_Curve.end(), t,
                               [](float time, const Keyframe& k) { return time < k.time; });
    int u = static_cast<int>(it - m_Curve.begin());
    // A time that rounding left just before the first key must not index key -1.
    lhs = std::max(u - 1, 0);
    rhs = std::min(u, n - 1);
}

// Rewrites the Hermite segment as a cubic in the time since its left key: d is the left value and
// c the left slope. From 0 to 1 over 2 seconds with flat slopes, a = -0.25 and b = 0.75, which
// gives 0.5 after 1 second and 1 after 2. timeOffset moves only the cached time range, not the
// shape.
template <typename T>
void AnimationCurveTpl<T>::BuildSegmentCache(Cache& cache, int lhs, int rhs, float timeOffset) const
{
    const Keyframe& l = m_Curve[lhs];
    const Keyframe& r = m_Curve[rhs];
    cache.index = lhs;
    cache.time = l.time + timeOffset;
    cache.timeEnd = r.time + timeOffset;

    // The floor keeps the divisions below finite when both indices name the same key.
    const float dx = std::max(r.time - l.time, 0.0001f);
    // Holding some quaternion components while blending others would give a rotation that fits
    // neither key.
    const bool holdAll = Components<T>::wholeValueSteps && AnyComponentStepped(l, r);
    for (int i = 0; i < Components<T>::count; ++i)
    {
        float& a = Comp(cache.a)[i];
        float& b = Comp(cache.b)[i];
        float& c = Comp(cache.c)[i];
        float& d = Comp(cache.d)[i];
        const float p0 = Comp(l.value)[i];
        // Infinite slopes must be caught before the arithmetic below, which would turn them into
        // infinite or NaN coefficients.
        if (holdAll || ComponentStepped(l, r, i))
        {
            a = b = c = 0.0f;
            d = p0;
            continue;
        }
        const float dy = Comp(r.value)[i] - p0;
        const float m1 = Comp(l.outSlope)[i] * dx;
        const float m2 = Comp(r.inSlope)[i] * dx;
        a = ((m1 + m2 - dy - dy) / (dx * dx)) / dx;
        b = (3.0f * dy - 2.0f * m1 - m2) / (dx * dx);
        c = Comp(l.outSlope)[i];
        d = p0;
    }
}

// Samples with times beyond the ends held at the end values. Past the last key the constant is
// cached without an end; before the first it covers from t - 1000 up to that key, so nearby
// earlier times hit as well.
template <typename T> T AnimationCurveTpl<T>::EvaluateClamp(float t) const
{
    Cache& cache = m_ClampCache;
    if (cache.time <= t && t < cache.timeEnd)
        return cache.Evaluate(t);
    const int n = GetKeyCount();
    if (n == 0)
        return Zero<T>();
    const float first = m_Curve.front().time, last = m_Curve.back().time;
    if (t > last)
        SetConstant(cache, last, kInfinity, m_Curve.back().value);
    else if (t < first)
        SetConstant(cache, t - 1000.0f, first, m_Curve.front().value);
    else
    {
        int lhs, rhs;
        FindIndexForSampling(cache, t, lhs, rhs);
        BuildSegmentCache(cache, lhs, rhs, 0.0f);
    }
    return cache.Evaluate(t);
}

// Maps a time outside the keys back into their range. With keys from 0 to 2, repeat takes 5 to 1
// and -0.5 to 1.5, since floor rounds down for negative times too; with keys from 0 to 1,
// ping-pong takes 1.25 to 0.75. Both end times are returned unchanged.
template <typename T> float AnimationCurveTpl<T>::WrapTime(float t) const
{
    const float first = m_Curve.front().time, last = m_Curve.back().time;
    int mode;
    if (t < first)
        mode = m_PreInfinity;
    else if (t > last)
        mode = m_PostInfinity;
    else
        return t;
    if (mode == kInternalClamp)
        return t < first ? first : last;
    const float r = last - first, u = t - first;
    if (mode == kInternalPingPong)
        return first + r - std::fabs(u - 2.0f * r * std::floor(u / (2.0f * r)) - r);
    return first + u - r * std::floor(u / r);
}

template <typename T> T AnimationCurveTpl<T>::Evaluate(float t) const
{
    const int n = GetKeyCount();
    if (n == 0)
        return Zero<T>();
    // A single key has no length, and wrapping would divide by it.
    if (n == 1)
        return m_Curve[0].value;
    return EvaluateClamp(WrapTime(t));
}

// Float-only members.

template <> float AnimationCurveTpl<float>::EvaluateUncached(float t) const
{
    // Works on the keys directly and uses the cache only as a search hint. Float ping-pong comes
    // here: its mirrored stretches run backwards, so a cached segment shifted in time cannot
    // describe them.
    const float wrapped = WrapTime(t);
    int lhs, rhs;
    FindIndexForSampling(m_EvaluationCache, wrapped, lhs, rhs);
    const Keyframe& l = m_Curve[lhs];
    const Keyframe& r = m_Curve[rhs];
    if (ComponentStepped(l, r, 0))
        return l.value;
    const float dx = r.time - l.time;
    float u = 0.0f, m0 = 0.0f, m1 = 0.0f;
    // With no length, u stays 0 and the weights below return the left value.
    if (dx != 0.0f)
    {
        u = (wrapped - l.time) / dx;
        m0 = l.outSlope * dx;
        m1 = r.inSlope * dx;
    }
    // Hermite weights: at u = 0.5 each value counts 0.5, and the scaled slopes count 0.125 and
    // -0.125.
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f, h10 = u3 - 2.0f * u2 + u;
    const float h01 = 3.0f * u2 - 2.0f * u3, h11 = u3 - u2;
    return r.value * h01 + (m1 * h11 + (m0 * h10 + l.value * h00));
}

// Float version that caches in unwrapped time, so repeated samples skip the wrapping as well.
template <> float AnimationCurveTpl<float>::Evaluate(float t) const
{
    Cache& cache = m_EvaluationCache;
    if (cache.time <= t && t < cache.timeEnd)
        return cache.Evaluate(t);
    const int n = GetKeyCount();
    if (n == 0)
        return 0.0f;
    if (n == 1)
        return m_Curve[0].value;

    const float first = m_Curve.front().time, last = m_Curve.back().time;
    int mode = -1; // -1: inside the keys
    // The last key's own time already counts as outside. Under repeat it therefore gives the first
    // key's value, while the generic version gives the last key's.
    if (t >= last)
        mode = m_PostInfinity;
    else if (t < first)
        mode = m_PreInfinity;

    int lhs, rhs;
    if (mode == -1)
    {
        FindIndexForSampling(cache, t, lhs, rhs);
        BuildSegmentCache(cache, lhs, rhs, 0.0f);
    }
    else if (mode == kInternalRepeat)
    {
        // With two keys at 0 and 2, t = 5 gives w = 1 and an offset of 4, so the segment is cached
        // as 4 to 6 and serves the rest of that repetition.
        const float range = last - first;
        const float w = first + (t - first) - range * std::floor((t - first) / range);
        FindIndexForSampling(cache, w, lhs, rhs);
        // The same segment, shifted into the current repetition.
        BuildSegmentCache(cache, lhs, rhs, t - w);
    }
    else if (mode == kInternalClamp)
    {
        if (t >= last)
            SetConstant(cache, last, kInfinity, m_Curve.back().value);
        else
            SetConstant(cache, t - 1000.0f, first, m_Curve.front().value);
    }
    else
        return EvaluateUncached(t);
    return cache.Evaluate(t);
}

// The template bodies are in this source file, so every value type used elsewhere has to be
// instantiated here or linking fails. The float specialisations must stay above these lines.
template struct KeyframeTpl<float>;
template struct KeyframeTpl<Vector3f>;
template struct KeyframeTpl<Quaternionf>;
template struct CurveSegmentCache<float>;
template struct CurveSegmentCache<Vector3f>;
template struct CurveSegmentCache<Quaternionf>;
template class AnimationCurveTpl<float>;
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;

// The stepped helpers are free functions, which the class instantiations do not cover.
#define INSTANTIATE_STEPPED(T)                                                                                         \
    template void HandleSteppedValue<T>(const KeyframeTpl<T>&, const KeyframeTpl<T>&, T&);                             \
    template void HandleSteppedSlope<T>(const KeyframeTpl<T>&, const KeyframeTpl<T>&, T&);
INSTANTIATE_STEPPED(float)
INSTANTIATE_STEPPED(Vector3f)
INSTANTIATE_STEPPED(Quaternionf)
