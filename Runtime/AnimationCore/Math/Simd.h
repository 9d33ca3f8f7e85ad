#pragma once
// The four-lane SSE2 arithmetic every Kinemo operation is made of. Reciprocals and reciprocal square
// roots are the hardware estimates refined by two Newton-Raphson steps, never a division or a square
// root: results differ from IEEE division in the last bits, and the guards are part of the behaviour
// (a zero lane of rcp gives +-infinity, never NaN, because the estimate is clamped to +-FLT_MAX).
#include <emmintrin.h>

namespace kinemo
{
namespace simd
{
typedef __m128 vec;

inline vec splat(float f)
{
    return _mm_set1_ps(f);
}

template <int X, int Y, int Z, int W> inline vec swizzle(vec v)
{
    return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), _MM_SHUFFLE(W, Z, Y, X)));
}

inline vec clampFltMax(vec v)
{
    const vec maximum = _mm_set1_ps(3.4028235e38f);
    return _mm_max_ps(_mm_min_ps(v, maximum), _mm_sub_ps(_mm_setzero_ps(), maximum));
}

inline vec rcp(vec v)
{
    const vec two = _mm_set1_ps(2.0f);
    vec e0 = clampFltMax(_mm_rcp_ps(v));
    vec e1 = clampFltMax(_mm_mul_ps(e0, _mm_sub_ps(two, _mm_mul_ps(v, e0))));
    return _mm_mul_ps(e1, _mm_sub_ps(two, _mm_mul_ps(v, e1)));
}

inline vec rsqrt(vec n)
{
    const vec three = _mm_set1_ps(3.0f);
    const vec half = _mm_set1_ps(0.5f);
    vec e = _mm_rsqrt_ps(n);
    e = _mm_mul_ps(_mm_mul_ps(e, half), _mm_sub_ps(three, _mm_mul_ps(n, _mm_mul_ps(e, e))));
    e = _mm_mul_ps(_mm_mul_ps(e, half), _mm_sub_ps(three, _mm_mul_ps(n, _mm_mul_ps(e, e))));
    return e;
}

// Dot product over four lanes, in every lane.
inline vec dot4(vec a, vec b)
{
    vec m = _mm_mul_ps(a, b);
    vec s = _mm_add_ps(m, swizzle<1, 0, 3, 2>(m));
    return _mm_add_ps(s, swizzle<2, 3, 0, 1>(s));
}

// Dot product of x, y, z, in every lane.
inline vec dot3(vec a, vec b)
{
    vec m = _mm_mul_ps(a, b);
    return _mm_add_ps(_mm_add_ps(swizzle<0, 0, 0, 0>(m), swizzle<1, 1, 1, 1>(m)), swizzle<2, 2, 2, 2>(m));
}

// Cross product of x, y, z; the w lane is 0.
inline vec cross(vec a, vec b)
{
    return _mm_sub_ps(_mm_mul_ps(swizzle<1, 2, 0, 3>(a), swizzle<2, 0, 1, 3>(b)),
                      _mm_mul_ps(swizzle<2, 0, 1, 3>(a), swizzle<1, 2, 0, 3>(b)));
}

inline vec signMaskW()
{
    return _mm_castsi128_ps(_mm_set_epi32(int(0x80000000u), 0, 0, 0));
}

inline vec signMaskXYZ()
{
    return _mm_castsi128_ps(_mm_set_epi32(0, int(0x80000000u), int(0x80000000u), int(0x80000000u)));
}

inline vec quatConj(vec q)
{
    return _mm_xor_ps(q, signMaskXYZ());
}

// Hamilton product on (x, y, z, w).
inline vec quatMul(vec a, vec b)
{
    vec t1 = _mm_mul_ps(swizzle<3, 3, 3, 3>(a), b);
    vec t2 = _mm_xor_ps(_mm_mul_ps(swizzle<0, 1, 2, 0>(a), swizzle<3, 3, 3, 0>(b)), signMaskW());
    vec t3 = _mm_xor_ps(_mm_mul_ps(swizzle<1, 2, 0, 1>(a), swizzle<2, 0, 1, 1>(b)), signMaskW());
    vec t4 = _mm_mul_ps(swizzle<2, 0, 1, 2>(a), swizzle<1, 2, 0, 2>(b));
    return _mm_sub_ps(_mm_add_ps(_mm_add_ps(t1, t2), t3), t4);
}

inline vec quatNormalize(vec q)
{
    return _mm_mul_ps(q, rsqrt(dot4(q, q)));
}

// v rotated by the unit quaternion q; the w lane of v passes through unchanged.
inline vec quatRotate(vec q, vec v)
{
    vec u = _mm_and_ps(q, _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1)));
    vec t = cross(u, v);
    t = _mm_add_ps(t, t);
    return _mm_add_ps(_mm_add_ps(v, _mm_mul_ps(swizzle<3, 3, 3, 3>(q), t)), cross(u, t));
}

// +-1 by the sign bit of s (so -0 flips), applied to b: b with its sign flipped where s is negative.
inline vec flipBySign(vec b, vec s)
{
    return _mm_xor_ps(b, _mm_and_ps(s, _mm_castsi128_ps(_mm_set1_epi32(int(0x80000000u)))));
}
} // namespace simd
} // namespace kinemo
