#include "Runtime/Animation/Clip/AnimationCurveComponents.h"

#include <algorithm>
#include <vector>

namespace
{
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
template <> Quaternionf Zero<Quaternionf>()
{
    return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f);
}

template <class T> const KeyframeTpl<T>* FindKeyAt(const AnimationCurveTpl<T>& curve, float time)
{
    for (const KeyframeTpl<T>& key : curve.GetKeys())
        if (key.time == time)
            return &key;
    return nullptr;
}

template <class T> void MergeComponent(const AnimationCurve& source, int component, AnimationCurveTpl<T>& destination)
{
    std::vector<float> times;
    for (const Keyframe& key : source.GetKeys())
        times.push_back(key.time);
    for (const KeyframeTpl<T>& key : destination.GetKeys())
        times.push_back(key.time);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());

    std::vector<KeyframeTpl<T>> merged;
    merged.reserve(times.size());
    for (float time : times)
    {
        KeyframeTpl<T> key;
        if (const KeyframeTpl<T>* existing = FindKeyAt(destination, time))
            key = *existing;
        else
        {
            key.time = time;
            key.value = destination.EvaluateClamp(time);
            key.inSlope = key.outSlope = Zero<T>();
        }
        if (const Keyframe* given = FindKeyAt(source, time))
        {
            Component(key.value, component) = given->value;
            Component(key.inSlope, component) = given->inSlope;
            Component(key.outSlope, component) = given->outSlope;
        }
        else
        {
            Component(key.value, component) = source.EvaluateClamp(time);
            Component(key.inSlope, component) = 0.0f;
            Component(key.outSlope, component) = 0.0f;
        }
        merged.push_back(key);
    }
    if (component == 0)
        destination.SetInternalWrapModes(source.GetInternalPreInfinity(), source.GetInternalPostInfinity());
    destination.Assign(merged.data(), merged.data() + merged.size());
}

float QuaternionDot(const Quaternionf& a, const Quaternionf& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Catmull-Rom style tangents: the mean of the two neighbouring segment slopes; end keys take the slope
// of their one segment.
void RecalculateSlopes(std::vector<KeyframeTpl<Quaternionf>>& keys)
{
    const size_t count = keys.size();
    for (size_t i = 0; i < count; ++i)
    {
        for (int c = 0; c < 4; ++c)
        {
            float slope = 0.0f;
            int segments = 0;
            if (i > 0 && keys[i].time > keys[i - 1].time)
            {
                slope +=
                    (Component(keys[i].value, c) - Component(keys[i - 1].value, c)) / (keys[i].time - keys[i - 1].time);
                ++segments;
            }
            if (i + 1 < count && keys[i + 1].time > keys[i].time)
            {
                slope +=
                    (Component(keys[i + 1].value, c) - Component(keys[i].value, c)) / (keys[i + 1].time - keys[i].time);
                ++segments;
            }
            if (segments)
                slope /= static_cast<float>(segments);
            Component(keys[i].inSlope, c) = slope;
            Component(keys[i].outSlope, c) = slope;
        }
    }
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

void EnsureContinuity(AnimationCurveQuat& curve)
{
    if (curve.GetKeyCount() < 2)
        return;
    std::vector<KeyframeTpl<Quaternionf>> keys(curve.GetKeys().begin(), curve.GetKeys().end());
    Quaternionf previous = keys.back().value;
    for (KeyframeTpl<Quaternionf>& key : keys)
    {
        if (QuaternionDot(key.value, previous) < 0.0f)
            key.value = Quaternionf(-key.value.x, -key.value.y, -key.value.z, -key.value.w);
        previous = key.value;
    }
    RecalculateSlopes(keys);
    curve.Assign(keys.data(), keys.data() + keys.size());
}
