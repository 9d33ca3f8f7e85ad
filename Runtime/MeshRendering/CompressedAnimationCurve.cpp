/*
 * Converts a rotation curve to packed bit vectors and back, losing precision on the way.
 * Compression fills times, values and slopes as parallel vectors; decompression rebuilds the keys
 * from the times first, so their count sets how many values and slopes are used. Both directions
 * rely on the same slope layout: the in slopes of all keys, then the out slopes where they are
 * stored, each as x, y, z, w.
 */
#include "Runtime/MeshRendering/CompressedAnimationCurve.h"

#include <algorithm>
#include <vector>

namespace
{
const int kSlopeBits = 6;

bool SameSlopes(const Quaternionf& a, const Quaternionf& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

void AppendComponents(std::vector<float>& out, const Quaternionf& q)
{
    out.push_back(q.x);
    out.push_back(q.y);
    out.push_back(q.z);
    out.push_back(q.w);
}

Quaternionf ComponentsAt(const std::vector<float>& values, size_t start)
{
    return Quaternionf(values[start], values[start + 1], values[start + 2], values[start + 3]);
}
} // namespace

void PackKeyTimes(PackedIntVector& vector, const AnimationCurveQuat::KeyframeContainer& keys)
{
    // Starting from 0 rather than from the first key means only negative times shift the curve: a
    // first key at 0.5 stays at 0.5.
    float base = 0.0f;
    for (const auto& key : keys)
        base = std::min(base, key.time);
    std::vector<uint32_t> deltas(keys.size());
    uint32_t previous = 0;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        // Damaged times beyond what 32 bits of hundredths hold (or NaN) are held at the largest.
        const float scaled = (keys[i].time - base) * 100.0f;
        const uint32_t hundredths = scaled >= 0.0f && scaled < 4294967040.0f ? static_cast<uint32_t>(scaled)
                                    : scaled >= 0.0f                         ? 0xffffff00u
                                                                             : 0u;
        // Times -0.5, 0 and 1 have base -0.5 and become 0, 50 and 150, stored as 0, 50 and 100. A
        // key earlier than its predecessor wraps in unsigned arithmetic, and the wrapping sum in
        // UnpackKeyTimes undoes it.
        deltas[i] = hundredths - previous;
        previous = hundredths;
    }
    vector.PackInts(deltas.data(), static_cast<int>(deltas.size()));
}

void UnpackKeyTimes(const PackedIntVector& vector, AnimationCurveQuat::KeyframeContainer& keys)
{
    std::vector<uint32_t> deltas(vector.m_NumItems);
    // The count UnpackInts returns, not the stored item count, decides how many keys are made.
    deltas.resize(static_cast<size_t>(vector.UnpackInts(deltas.data(), static_cast<int>(deltas.size()))));
    keys.assign(deltas.size(), AnimationCurveQuat::Keyframe());
    uint32_t sum = 0;
    for (size_t i = 0; i < deltas.size(); ++i)
    {
        sum += deltas[i];
        keys[i].time = float(sum) * 0.01f;
    }
}

void CompressQuaternionCurve(CompressedAnimationCurve& compressed, const AnimationCurveQuat& curve,
                             const std::string& path)
{
    const AnimationCurveQuat::KeyframeContainer& keys = curve.GetKeys();
    PackKeyTimes(compressed.m_Times, keys);

    std::vector<Quaternionf> values;
    values.reserve(keys.size());
    bool compact = true;
    for (const auto& key : keys)
    {
        values.push_back(key.value);
        // One key whose slopes differ turns the compact form off for the whole curve, since the
        // layout has no flag per key.
        compact = compact && SameSlopes(key.inSlope, key.outSlope);
    }
    compressed.m_Values.PackQuats(values.data(), static_cast<int>(values.size()));

    std::vector<float> slopes;
    slopes.reserve(keys.size() * 8);
    for (const auto& key : keys)
        AppendComponents(slopes, key.inSlope);
    if (!compact)
        for (const auto& key : keys)
            AppendComponents(slopes, key.outSlope);
    compressed.m_Slopes.PackFloats(slopes.data(), 1, sizeof(float), static_cast<int>(slopes.size()), kSlopeBits, false);

    compressed.m_PreInfinity = curve.GetInternalPreInfinity();
    compressed.m_PostInfinity = curve.GetInternalPostInfinity();
    compressed.m_Path = path;
}

void DecompressQuaternionCurve(const CompressedAnimationCurve& compressed, AnimationCurveQuat& curve)
{
    AnimationCurveQuat::KeyframeContainer keys;
    UnpackKeyTimes(compressed.m_Times, keys);
    std::vector<Quaternionf> values(compressed.m_Values.m_NumItems);
    values.resize(static_cast<size_t>(compressed.m_Values.UnpackQuats(values.data())));
    std::vector<float> slopes(compressed.m_Slopes.m_NumItems);
    if (!slopes.empty())
        compressed.m_Slopes.UnpackFloats(slopes.data(), 1, sizeof(float));

    const size_t count = keys.size();
    // With 3 keys, 12 floats are in slopes alone and 24 hold both, so the out slope of key 1
    // starts at (1 + 3) * 4 = 16.
    const bool separateOut = slopes.size() == count * 8;
    for (size_t i = 0; i < count; ++i)
    {
        // When fewer values or slopes than times were stored, the remaining keys keep their
        // defaults.
        if (i < values.size())
            keys[i].value = values[i];
        if (slopes.size() >= (i + 1) * 4)
        {
            keys[i].inSlope = ComponentsAt(slopes, i * 4);
            keys[i].outSlope = separateOut ? ComponentsAt(slopes, (i + count) * 4) : keys[i].inSlope;
        }
    }
    curve.Assign(keys.data(), keys.data() + keys.size());
    curve.SetInternalWrapModes(compressed.m_PreInfinity, compressed.m_PostInfinity);
    curve.InvalidateCache();
}
