#pragma once
// Keyframed function of time: keys sorted by time, joined by cubic Hermite segments, with a wrap mode
// before the first key and after the last. Evaluation caches the last segment as a cubic polynomial,
// so a curve is evaluated by one thread at a time (distinct curves may run in parallel).
#include <utility>
#include <vector>

#include "Runtime/Foundation/Math/CurveKeyAllocator.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class StreamedBinaryRead;

// Fields in serialized order. An inSlope or outSlope of +infinity marks a stepped segment.
template <typename T> struct KeyframeTpl
{
    float time;
    T value;
    T inSlope;
    T outSlope;

    KeyframeTpl() : time(0.0f), value(), inSlope(), outSlope() {}
    // Both slopes zero.
    KeyframeTpl(float t, const T& v);
};

// value(t) = ((a*x + b)*x + c)*x + d with x = t - time, for time <= t < timeEnd.
template <typename T> struct CurveSegmentCache
{
    int index; // key that starts the segment; also the hint for the next search
    float time;
    float timeEnd;
    T a, b, c, d;

    CurveSegmentCache() { Invalidate(); }
    // index 0 and time +infinity: no time falls in the range.
    void Invalidate();
    T Evaluate(float t) const
    {
        float x = t - time;
        return ((a * x + b) * x + c) * x + d;
    }
};

// Stored wrap modes.
enum
{
    kInternalPingPong = 0,
    kInternalRepeat = 1,
    kInternalClamp = 2,
};

template <typename T> class AnimationCurveTpl
{
  public:
    typedef KeyframeTpl<T> Keyframe;
    typedef std::vector<Keyframe, CurveKeyAllocator<Keyframe>> KeyframeContainer;
    typedef CurveSegmentCache<T> Cache;

    // No keys, both caches invalidated, both wrap modes clamp.
    AnimationCurveTpl();

    // Honours the wrap modes; an empty curve gives zero. Float curves keep a cache of their own for it;
    // vector and rotation curves sample the wrapped time through the clamped path.
    T Evaluate(float time) const;
    // Holds the first and last values outside the keys; an empty curve gives zero.
    T EvaluateClamp(float time) const;

    void InvalidateCache();
    // (first key time, last key time); (+inf, -inf) without keys.
    std::pair<float, float> GetRange() const;

    // Index of the inserted key, or -1 when a key with the same time exists (nothing inserted).
    int AddKey(const Keyframe& key);
    // Erases the keys in [first, last) (clamped to the existing keys); returns the new key count.
    int RemoveKeys(int first, int last);
    // Replaces every key; the range must be sorted by time.
    void Assign(const Keyframe* begin, const Keyframe* end);
    void ScaleTime(float factor);

    int GetKeyCount() const { return static_cast<int>(m_Curve.size()); }
    const Keyframe& GetKey(int index) const { return m_Curve[index]; }
    // For edits in place; the caller ends them with InvalidateCache and keeps the times sorted.
    Keyframe& GetKey(int index) { return m_Curve[index]; }

    // Key editing (AnimationCurveKeyEditing.cpp). Indexes are checked by the callers: 0 <= index < count.
    // Both tangents of key `index` from its neighbours' slopes; bias 1 takes only the incoming slope,
    // -1 only the outgoing one. Float and quaternion curves.
    void SmoothTangents(int index, float bias);
    // The same for a looped curve, whose last key repeats the first.
    void SmoothTangentsLooped(int index, float bias);
    // Float curves: a key with zero tangents, then its neighbours and itself smoothed; -1 (unchanged)
    // when a key with that time exists.
    int AddKeySmoothed(float time, float value);
    // Float curves: replaces key `index`; a time on (or within 0.00001 of) another key keeps the old
    // time. Returns the key's new index.
    int MoveKey(int index, const Keyframe& key);
    // Quaternion curves: each value takes the hemisphere of its predecessor (the first that of the
    // last), then every key is smoothed.
    void EnsureContinuity();
    // Quaternion curves: the last key takes the hemisphere of the one before it and is smoothed looped.
    void FixLoopEnd();
    // Appends a copy of the first key at `time` that closes a loop; needs two keys.
    void AddLoopKey(float time);
    const KeyframeContainer& GetKeys() const { return m_Curve; }

    // Public wrap modes: 2 repeat, 4 ping-pong, 8 (and any other value) clamp.
    void SetPreInfinity(int mode);
    void SetPostInfinity(int mode);
    int GetPreInfinity() const;
    int GetPostInfinity() const;
    // Stored wrap modes (0 ping-pong, 1 repeat, 2 clamp), as serialized.
    int GetInternalPreInfinity() const { return m_PreInfinity; }
    int GetInternalPostInfinity() const { return m_PostInfinity; }
    void SetInternalWrapModes(int preInfinity, int postInfinity);

    // -1 without keys or outside (first, last); else the segment start in [0, count - 2].
    int FindSegmentIndex(float time) const;
    int FindIndexWithHint(int hint, float time) const;
    void FindIndexForSampling(const Cache& cache, float time, int& lhs, int& rhs) const;
    void BuildSegmentCache(Cache& cache, int lhs, int rhs, float timeOffset) const;
    // The time brought inside the keys by the wrap modes; needs at least two keys.
    float WrapTime(float time) const;

    // Serialized form: "m_Curve", "m_PreInfinity", "m_PostInfinity" (float curves). Defined in
    // Runtime/Objects/Serialize/AnimationCurveTransfer.h, which users of the visitors include.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    // Reads keys and wrap modes and drops the evaluation caches.
    void TransferRead(StreamedBinaryRead& transfer);

  private:
    T EvaluateUncached(float time) const;

    // Caches are derived state, rebuilt by the evaluation path that owns them.
    mutable Cache m_EvaluationCache;
    mutable Cache m_ClampCache;
    KeyframeContainer m_Curve;
    int m_PreInfinity;
    int m_PostInfinity;
};

typedef AnimationCurveTpl<float> AnimationCurve;
typedef AnimationCurveTpl<Vector3f> AnimationCurveVec3;
typedef AnimationCurveTpl<Quaternionf> AnimationCurveQuat;
typedef KeyframeTpl<float> Keyframe;

// The key nearest to `time`; ties go to the earlier key, past the last key gives the last index.
template <typename T> int FindClosestKeyIndex(const AnimationCurveTpl<T>& curve, float time);
// difference / dt per component, or zero when |dt| <= 0.00001.
template <typename T> T SlopeOrZero(const T& difference, float dt);

// For code that inserts keys between existing ones: hold lhs.value (or report an infinite slope)
// when the segment from lhs to rhs is stepped.
template <typename T> void HandleSteppedValue(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& value);
template <typename T> void HandleSteppedSlope(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& slope);

template <> float AnimationCurveTpl<float>::Evaluate(float time) const;
template <> int AnimationCurveTpl<float>::AddKeySmoothed(float time, float value);
template <> int AnimationCurveTpl<float>::MoveKey(int index, const Keyframe& key);
template <> void AnimationCurveTpl<Quaternionf>::EnsureContinuity();
template <> void AnimationCurveTpl<Quaternionf>::FixLoopEnd();
template <> float AnimationCurveTpl<float>::EvaluateUncached(float time) const;
