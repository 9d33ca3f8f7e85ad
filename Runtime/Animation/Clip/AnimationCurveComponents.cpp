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
