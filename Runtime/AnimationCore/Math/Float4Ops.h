#pragma once
// Three-lane vector helpers (namespace ops, named apart from the files' own local helpers) over float4 (w lane 0 on the
// way out) for the pose-correction steps. Lengths use the refined reciprocal-square-root estimate; a squared length of
// exactly 0 gives length 0.
#include "Runtime/AnimationCore/Math/Float4.h"

namespace kinemo
{
namespace ops
{
inline float4 Add4(const float4& a, const float4& b)
{
    return float4(_mm_add_ps(a.v(), b.v()));
}

inline float4 Sub4(const float4& a, const float4& b)
{
    return float4(_mm_sub_ps(a.v(), b.v()));
}

inline float4 Scale4(const float4& a, float f)
{
    return float4(_mm_mul_ps(a.v(), simd::splat(f)));
}

inline float Dot3(const float4& a, const float4& b)
{
    return _mm_cvtss_f32(simd::dot3(a.v(), b.v()));
}

inline float Dot4(const float4& a, const float4& b)
{
    return _mm_cvtss_f32(simd::dot4(a.v(), b.v()));
}

inline float4 Cross3(const float4& a, const float4& b)
{
    return float4(simd::cross(a.v(), b.v()));
}

inline float Length3(const float4& v)
{
    float n = Dot3(v, v);
    return n > 0 ? n * _mm_cvtss_f32(simd::rsqrt(_mm_set1_ps(n))) : 0.0f;
}

// Zero stays zero.
inline float4 Normalize3(const float4& v)
{
    float n = Dot3(v, v);
    if (!(n > 0))
        return float4(0, 0, 0, 0);
    float4 r = Scale4(v, _mm_cvtss_f32(simd::rsqrt(_mm_set1_ps(n))));
    r.w = 0;
    return r;
}

inline float4 QuatRotate(const float4& q, const float4& v)
{
    return float4(simd::quatRotate(q.v(), v.v()));
}

inline float Rcp1(float v)
{
    return _mm_cvtss_f32(simd::rcp(_mm_set1_ps(v)));
}

// The shortest rotation from direction u to direction v (not necessarily unit); identity when either is zero.
inline float4 QuatArc(const float4& u, const float4& v)
{
    float product = Dot3(u, u) * Dot3(v, v);
    if (!(product > 0))
        return float4(0, 0, 0, 1);
    float lengths = product * _mm_cvtss_f32(simd::rsqrt(_mm_set1_ps(product)));
    float4 axis = Cross3(u, v);
    float4 r(axis.x, axis.y, axis.z, Dot3(u, v) + lengths);
    if (!(Dot4(r, r) > 1e-30f))
        return float4(0, 0, 0, 1); // opposite directions: no unique arc
    return quatNormalize(r);
}
} // namespace ops
} // namespace kinemo
