#pragma once
// A rigid transform with non-uniform scale: translation t (w lane 0), rotation q (unit quaternion) and
// scale s (w lane 1). The operations work on all four lanes, which is why the w conventions matter.
// Type tree "xform" with "t", "q", "s".
#include "Runtime/AnimationCore/Math/Float4.h"

namespace kinemo
{
struct alignas(16) xform
{
    float4 t{0, 0, 0, 0};
    float4 q{0, 0, 0, 1};
    float4 s{1, 1, 1, 1};

    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "xform"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(t);
        TRANSFER(q);
        TRANSFER(s);
    }
};

// b placed in a's frame (a applied after b). The parent's scale applies to the child's translation
// before the rotation; there is no shear term.
inline xform xformMul(const xform& a, const xform& b)
{
    using namespace simd;
    vec aq = a.q.v(), as = a.s.v();
    xform r;
    _mm_store_ps(&r.t.x, _mm_add_ps(a.t.v(), quatRotate(aq, _mm_mul_ps(as, b.t.v()))));
    _mm_store_ps(&r.q.x, quatNormalize(quatMul(aq, b.q.v())));
    _mm_store_ps(&r.s.x, _mm_mul_ps(as, b.s.v()));
    return r;
}

// inverse(a) x b: b expressed in a's frame. A zero scale lane of a gives infinite lanes, not NaN, where
// the other factor is non-zero.
inline xform xformInvMul(const xform& a, const xform& b)
{
    using namespace simd;
    vec inverseScale = rcp(a.s.v());
    vec conjugate = quatConj(a.q.v());
    xform r;
    _mm_store_ps(&r.t.x, _mm_mul_ps(inverseScale, quatRotate(conjugate, _mm_sub_ps(b.t.v(), a.t.v()))));
    _mm_store_ps(&r.q.x, quatNormalize(quatMul(conjugate, b.q.v())));
    _mm_store_ps(&r.s.x, _mm_mul_ps(inverseScale, b.s.v()));
    return r;
}

// From a (w = 0) to b (w = 1), per lane. The rotation blends towards whichever of b.q and -b.q is on
// a.q's side (a dot product of -0 counts as negative), so it never takes the long way round.
inline xform xformBlend(const xform& a, const xform& b, const float4& w)
{
    using namespace simd;
    vec wv = w.v();
    vec at = a.t.v(), as = a.s.v(), aq = a.q.v();
    vec bq = flipBySign(b.q.v(), dot4(aq, b.q.v()));
    xform r;
    _mm_store_ps(&r.t.x, _mm_add_ps(at, _mm_mul_ps(wv, _mm_sub_ps(b.t.v(), at))));
    _mm_store_ps(&r.q.x, quatNormalize(_mm_add_ps(aq, _mm_mul_ps(wv, _mm_sub_ps(bq, aq)))));
    _mm_store_ps(&r.s.x, _mm_add_ps(as, _mm_mul_ps(wv, _mm_sub_ps(b.s.v(), as))));
    return r;
}

// x scaled towards identity: translation by w, the rotation's vector part by w.z (scalar part kept);
// the scale is dropped to (1, 1, 1, 1).
inline xform xformWeight(const xform& x, const float4& w)
{
    using namespace simd;
    vec wv = w.v();
    vec scaleVector = _mm_or_ps(_mm_and_ps(swizzle<2, 2, 2, 2>(wv), _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1))),
                                _mm_set_ps(1.0f, 0, 0, 0));
    xform r;
    _mm_store_ps(&r.t.x, _mm_mul_ps(wv, x.t.v()));
    _mm_store_ps(&r.q.x, quatNormalize(_mm_mul_ps(x.q.v(), scaleVector)));
    _mm_store_ps(&r.s.x, _mm_set1_ps(1.0f));
    return r;
}
} // namespace kinemo
