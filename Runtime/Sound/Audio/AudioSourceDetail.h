#pragma once
// Small helpers the audio source's files share. Private to Runtime/Sound.
#include "Platform/SoundKit/SoundKitTypes.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Serialize/AnimationCurveTransfer.h"

namespace AudioSourceDetail
{
inline float Clamp(float value, float low, float high)
{
    return value < low ? low : (value > high ? high : value);
}

inline SoundKit::Vector3 SourceToKit(const Vector3f& v)
{
    SoundKit::Vector3 out;
    out.x = v.x;
    out.y = v.y;
    out.z = v.z;
    return out;
}

// The curve becomes the one key `value`.
inline void SetSingleKey(AnimationCurve& curve, float value)
{
    curve = AnimationCurve();
    curve.AddKey(Keyframe(0.0f, value));
}
} // namespace AudioSourceDetail
