#pragma once
// The four-lane value of the Kinemo core: a translation, a quaternion (x, y, z, w; w scalar) or a scale.
// 16-byte aligned in memory and in blobs; type tree "float4" with "x", "y", "z", "w".
#include <cstddef>

#include "Runtime/AnimationCore/Math/Simd.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

namespace kinemo
{
struct alignas(16) float4
{
    float x = 0, y = 0, z = 0, w = 0;

    float4() = default;
    float4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit float4(simd::vec v) { _mm_store_ps(&x, v); }
    simd::vec v() const { return _mm_load_ps(&x); }

    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "float4"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(x);
        TRANSFER(y);
        TRANSFER(z);
        TRANSFER(w);
    }
};

// q / |q| over all four lanes (no guard: a zero quaternion gives non-finite lanes).
inline float4 quatNormalize(const float4& q)
{
    return float4(simd::quatNormalize(q.v()));
}

// Lane-wise reciprocal; a zero lane gives +-infinity.
inline float4 rcp(const float4& v)
{
    return float4(simd::rcp(v.v()));
}

inline float4 quatMul(const float4& a, const float4& b)
{
    return float4(simd::quatMul(a.v(), b.v()));
}

inline float4 quatConj(const float4& q)
{
    return float4(simd::quatConj(q.v()));
}

// The value-blending primitives, result first.
inline void float4Zero(float4* out)
{
    _mm_store_ps(&out->x, _mm_setzero_ps());
}

// a + b * c
inline void float4MulAdd(float4* out, const float4* a, const float4* b, const float4* c)
{
    _mm_store_ps(&out->x, _mm_add_ps(a->v(), _mm_mul_ps(b->v(), c->v())));
}

// a - b
inline void float4Sub(float4* out, const float4* a, const float4* b)
{
    _mm_store_ps(&out->x, _mm_sub_ps(a->v(), b->v()));
}

// a + (b - c) * d
inline void float4AddScaledDiff(float4* out, const float4* a, const float4* b, const float4* c, const float4* d)
{
    _mm_store_ps(&out->x, _mm_add_ps(a->v(), _mm_mul_ps(_mm_sub_ps(b->v(), c->v()), d->v())));
}

// a + (b - a) * t
inline void float4Lerp(float4* out, const float4* a, const float4* b, const float4* t)
{
    simd::vec av = a->v();
    _mm_store_ps(&out->x, _mm_add_ps(av, _mm_mul_ps(_mm_sub_ps(b->v(), av), t->v())));
}
} // namespace kinemo
