#include "Runtime/ParticleSystems/Modules/ParticleSpeedLimit.h"

#include <atomic>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>
#define NORVO_SPEED_LIMIT_AVX 1
#endif
#endif

namespace
{
const float kRestingSpeed = 0.00001f;
// The most vectors the wide steps add before the limit.
const int kMaxSpeedLimitAdds = 4;
// The widest step a run may take; lowered only by tests, to compare the narrower forms.
std::atomic<int> g_LaneLimit{16};

#if !defined(__SSE2__)
// One particle, with an exact square root: the form where no wide registers exist.
void LimitSpeed(Vector3f& velocity, const Vector3f& animated, float limit, float dampen)
{
    const Vector3f total = velocity + animated;
    const float sqr = SqrMagnitude(total);
    if (!(sqr > kRestingSpeed * kRestingSpeed))
    {
        velocity = -animated;
        return;
    }
    // Most particles are within the limit: no root.
    if (limit >= 0.0f && sqr <= limit * limit)
        return;
    const float m = std::sqrt(sqr);
    velocity = total * (LimitExcess(m, limit, dampen) / m) - animated;
}
#endif

#if defined(__SSE2__)
// Four particles' vectors are 12 packed floats: three registers (x0 y0 z0 x1) (y1 z1 x2 y2) (z2 x3 y3 z3).
// The arithmetic stays in that layout; only the squares are gathered per particle, and the per-particle
// factors and masks are spread back into it.
__m128 Select(__m128 mask, __m128 ifSet, __m128 ifClear)
{
    return _mm_or_ps(_mm_and_ps(mask, ifSet), _mm_andnot_ps(mask, ifClear));
}

// Lane k of v to the three components of particle k.
void Spread(__m128 v, __m128 out[3])
{
    out[0] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 0, 0));
    out[1] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 1, 1));
    out[2] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 2));
}

// x² + y² + z² of each particle, summed in the order SqrMagnitude sums them.
__m128 SquaredLengths(const __m128 t[3])
{
    const __m128 a = _mm_mul_ps(t[0], t[0]), b = _mm_mul_ps(t[1], t[1]), c = _mm_mul_ps(t[2], t[2]);
    const __m128 bc = _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 1, 3, 2)); // b2 b3 c1 c2
    const __m128 ab = _mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 0, 2, 1)); // a1 a2 b0 b1
    const __m128 xx = _mm_shuffle_ps(a, bc, _MM_SHUFFLE(2, 0, 3, 0));
    const __m128 yy = _mm_shuffle_ps(ab, bc, _MM_SHUFFLE(3, 1, 2, 0));
    const __m128 zz = _mm_shuffle_ps(ab, c, _MM_SHUFFLE(3, 0, 3, 1));
    return _mm_add_ps(_mm_add_ps(xx, yy), zz);
}

// The factor that takes an over-limit total velocity to its new length: pulled length / length, from
// one reciprocal square root of the squared length refined by a Newton step (about 23 bits), so no
// square root and no division. q = min(limit / length, 1) is the limit's share of the length; above the
// limit the new length is length × (1 − dampen) + limit × dampen, which is length × ((1 − dampen) +
// dampen × q). With dampen 1 (keep 0, pull 1) the factor is q itself. q stops at 1 when the squared
// length is above the limit's square by less than the estimate's error: never faster than before.
struct Dampen
{
    explicit Dampen(float dampen) : keep(_mm_set1_ps(1.0f - dampen)), pull(_mm_set1_ps(dampen)) {}
    __m128 Factor(__m128 sqr, __m128 limit) const
    {
        const __m128 r0 = _mm_rsqrt_ps(sqr);
        const __m128 r = _mm_mul_ps(
            r0, _mm_sub_ps(_mm_set1_ps(1.5f), _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(0.5f), sqr), _mm_mul_ps(r0, r0))));
        const __m128 q = _mm_min_ps(_mm_mul_ps(limit, r), _mm_set1_ps(1.0f));
        return _mm_add_ps(keep, _mm_mul_ps(pull, q));
    }
    __m128 keep, pull;
};

// LimitSpeed of particles [0, 4), each against its lane of limit, after velocity += the three
// phases of each of the adds vectors in before, in turn. With kSetAnimated, the animated velocities are first set to
// the three phases of setAnimated instead of read. With kMove, position += (velocity + animated) × dt after, as the
// integration computes it. Inlined: as a call, its values go through the stack.
template <bool kBefore, bool kSetAnimated, bool kMove>
[[gnu::always_inline]] inline void LimitSpeedOfFour(Vector3f* velocity, Vector3f* animated, __m128 limit,
                                                    const Dampen& dampen, const __m128* before, int adds,
                                                    const __m128* setAnimated, Vector3f* position, __m128 dt)
{
    float* v = &velocity->x;
    float* a = &animated->x;
    // Recomputed where needed rather than kept: the registers are better spent on the limit.
    auto old = [&](int k)
    {
        __m128 r = _mm_loadu_ps(v + 4 * k);
        if (kBefore)
            for (int j = 0; j < adds; ++j)
                r = _mm_add_ps(r, before[3 * j + k]);
        return r;
    };
    __m128 added[3], total[3];
    auto store = [&](int k, __m128 newVelocity)
    {
        _mm_storeu_ps(v + 4 * k, newVelocity);
        if (kMove)
        {
            float* p = &position->x + 4 * k;
            _mm_storeu_ps(p, _mm_add_ps(_mm_loadu_ps(p), _mm_mul_ps(_mm_add_ps(newVelocity, added[k]), dt)));
        }
    };
    for (int k = 0; k < 3; ++k)
    {
        if (kSetAnimated)
        {
            added[k] = setAnimated[k];
            _mm_storeu_ps(a + 4 * k, added[k]);
        }
        else
            added[k] = _mm_loadu_ps(a + 4 * k);
        total[k] = _mm_add_ps(old(k), added[k]);
    }
    const __m128 sqr = SquaredLengths(total);
    const __m128 moving = _mm_cmpgt_ps(sqr, _mm_set1_ps(kRestingSpeed * kRestingSpeed));
    const __m128 within =
        _mm_and_ps(_mm_cmpge_ps(limit, _mm_setzero_ps()), _mm_cmple_ps(sqr, _mm_mul_ps(limit, limit)));
    const __m128 over = _mm_andnot_ps(within, moving);
    // One word for both masks: two flags tested apart were joined through memory, a stall per call.
    const int lanes = _mm_movemask_ps(over) | (_mm_movemask_ps(moving) << 4);
    if (lanes == 0xf0)
    {
        if (kBefore || kMove)
            for (int k = 0; k < 3; ++k)
                store(k, old(k));
        return;
    }
    __m128 factor[3];
    Spread(dampen.Factor(sqr, limit), factor);
    __m128 out[3];
    for (int k = 0; k < 3; ++k)
        out[k] = _mm_sub_ps(_mm_mul_ps(total[k], factor[k]), added[k]);
    if (lanes != 0xff)
    {
        // Some lanes within the limit or at rest: velocity as it was, or minus the animated velocity.
        __m128 isOver[3], isMoving[3];
        Spread(over, isOver);
        Spread(moving, isMoving);
        const __m128 sign = _mm_set1_ps(-0.0f);
        for (int k = 0; k < 3; ++k)
            out[k] = Select(isOver[k], out[k], Select(isMoving[k], old(k), _mm_xor_ps(added[k], sign)));
    }
    for (int k = 0; k < 3; ++k)
        store(k, out[k]);
}

// The three phases of d over four packed vectors.
void Phases(const Vector3f& d, __m128 out[3])
{
    out[0] = _mm_setr_ps(d.x, d.y, d.z, d.x);
    out[1] = _mm_setr_ps(d.y, d.z, d.x, d.y);
    out[2] = _mm_setr_ps(d.z, d.x, d.y, d.z);
}

template <bool kBefore, bool kSetAnimated, bool kMove>
size_t LimitFours(Vector3f* velocity, Vector3f* animated, size_t count, const float* limits, float limit, float dampen,
                  const Vector3f* addedFirst, int adds, const Vector3f* setAnimated, Vector3f* position, float dt)
{
    const __m128 step = _mm_set1_ps(dt);
    const __m128 same = _mm_set1_ps(limit);
    const Dampen lanes(dampen);
    __m128 phases[3 * kMaxSpeedLimitAdds] = {}, fill[3] = {};
    for (int j = 0; kBefore && j < adds; ++j)
        Phases(addedFirst[j], phases + 3 * j);
    if (kSetAnimated)
        Phases(*setAnimated, fill);
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        LimitSpeedOfFour<kBefore, kSetAnimated, kMove>(velocity + i, animated + i,
                                                       limits ? _mm_loadu_ps(limits + i) : same, lanes, phases, adds,
                                                       fill, kMove ? position + i : nullptr, step);
    return i;
}

#if defined(NORVO_SPEED_LIMIT_AVX)
// Eight particles at a time where the processor has the wider registers: each 128-bit half holds one
// four in the layout above, so every step is the four-particle step on two fours at once, for about
// half the instructions per particle. Every operation is rounded per lane as in the four-lane form
// (no fused multiply-add is enabled here), so the bits are the same.
#define NORVO_AVX [[gnu::target("avx")]]

NORVO_AVX inline __m256 Select8(__m256 mask, __m256 ifSet, __m256 ifClear)
{
    return _mm256_or_ps(_mm256_and_ps(mask, ifSet), _mm256_andnot_ps(mask, ifClear));
}

NORVO_AVX inline void Spread8(__m256 v, __m256 out[3])
{
    out[0] = _mm256_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 0, 0));
    out[1] = _mm256_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 1, 1));
    out[2] = _mm256_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 2));
}

NORVO_AVX inline __m256 SquaredLengths8(const __m256 t[3])
{
    const __m256 a = _mm256_mul_ps(t[0], t[0]), b = _mm256_mul_ps(t[1], t[1]), c = _mm256_mul_ps(t[2], t[2]);
    const __m256 bc = _mm256_shuffle_ps(b, c, _MM_SHUFFLE(2, 1, 3, 2));
    const __m256 ab = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(1, 0, 2, 1));
    const __m256 xx = _mm256_shuffle_ps(a, bc, _MM_SHUFFLE(2, 0, 3, 0));
    const __m256 yy = _mm256_shuffle_ps(ab, bc, _MM_SHUFFLE(3, 1, 2, 0));
    const __m256 zz = _mm256_shuffle_ps(ab, c, _MM_SHUFFLE(3, 0, 3, 1));
    return _mm256_add_ps(_mm256_add_ps(xx, yy), zz);
}

// The three registers of the fours at p and p + 12, from three whole loads of the 24 floats.
NORVO_AVX inline void LoadPairs(const float* p, __m256 out[3])
{
    const __m256 r0 = _mm256_loadu_ps(p), r1 = _mm256_loadu_ps(p + 8), r2 = _mm256_loadu_ps(p + 16);
    out[0] = _mm256_permute2f128_ps(r0, r1, 0x30);
    out[1] = _mm256_permute2f128_ps(r0, r2, 0x21);
    out[2] = _mm256_permute2f128_ps(r1, r2, 0x30);
}

NORVO_AVX inline void StorePairs(float* p, const __m256 in[3])
{
    _mm256_storeu_ps(p, _mm256_permute2f128_ps(in[0], in[1], 0x20));
    _mm256_storeu_ps(p + 8, _mm256_permute2f128_ps(in[2], in[0], 0x30));
    _mm256_storeu_ps(p + 16, _mm256_permute2f128_ps(in[1], in[2], 0x31));
}

NORVO_AVX inline __m256 Both(__m128 v)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(v), v, 1);
}

// The new velocities of eight particles, and with kMove, position += (velocity + animated) × dt.
template <bool kMove>
NORVO_AVX inline void StoreEight(float* v, float* p, const __m256 velocity[3], const __m256 animated[3], __m256 dt)
{
    StorePairs(v, velocity);
    if (kMove)
    {
        __m256 position[3];
        LoadPairs(p, position);
        for (int k = 0; k < 3; ++k)
            position[k] = _mm256_add_ps(position[k], _mm256_mul_ps(_mm256_add_ps(velocity[k], animated[k]), dt));
        StorePairs(p, position);
    }
}

// LimitSpeedOfFour on particles [0, 8).
template <bool kBefore, bool kSetAnimated, bool kMove>
NORVO_AVX inline void LimitSpeedOfEight(Vector3f* velocity, Vector3f* animated, __m256 limit, __m256 keep, __m256 pull,
                                        const __m256* before, int adds, const __m256* setAnimated,
                                        const __m256* setAnimatedWhole, Vector3f* position, __m256 dt)
{
    float* v = &velocity->x;
    float* a = &animated->x;
    __m256 old[3], added[3], total[3];
    LoadPairs(v, old);
    if (kSetAnimated)
    {
        // The same eight vectors whatever the layout: stored whole, no shuffle.
        for (int k = 0; k < 3; ++k)
            added[k] = setAnimated[k];
        for (int k = 0; k < 3; ++k)
            _mm256_storeu_ps(a + 8 * k, setAnimatedWhole[k]);
    }
    else
        LoadPairs(a, added);
    for (int k = 0; k < 3; ++k)
    {
        if (kBefore)
            for (int j = 0; j < adds; ++j)
                old[k] = _mm256_add_ps(old[k], before[3 * j + k]);
        total[k] = _mm256_add_ps(old[k], added[k]);
    }
    const __m256 sqr = SquaredLengths8(total);
    const __m256 moving = _mm256_cmp_ps(sqr, _mm256_set1_ps(kRestingSpeed * kRestingSpeed), _CMP_GT_OQ);
    const __m256 within = _mm256_and_ps(_mm256_cmp_ps(limit, _mm256_setzero_ps(), _CMP_GE_OQ),
                                        _mm256_cmp_ps(sqr, _mm256_mul_ps(limit, limit), _CMP_LE_OQ));
    const __m256 over = _mm256_andnot_ps(within, moving);
    const int lanes = _mm256_movemask_ps(over) | (_mm256_movemask_ps(moving) << 8);
    if (lanes == 0xff00)
    {
        if (kBefore || kMove)
            StoreEight<kMove>(v, reinterpret_cast<float*>(position), old, added, dt);
        return;
    }
    // Dampen::Factor, the same operations in the same order.
    const __m256 r0 = _mm256_rsqrt_ps(sqr);
    const __m256 r =
        _mm256_mul_ps(r0, _mm256_sub_ps(_mm256_set1_ps(1.5f), _mm256_mul_ps(_mm256_mul_ps(_mm256_set1_ps(0.5f), sqr),
                                                                            _mm256_mul_ps(r0, r0))));
    const __m256 q = _mm256_min_ps(_mm256_mul_ps(limit, r), _mm256_set1_ps(1.0f));
    __m256 factor[3];
    Spread8(_mm256_add_ps(keep, _mm256_mul_ps(pull, q)), factor);
    __m256 out[3];
    for (int k = 0; k < 3; ++k)
        out[k] = _mm256_sub_ps(_mm256_mul_ps(total[k], factor[k]), added[k]);
    if (lanes != 0xffff)
    {
        __m256 isOver[3], isMoving[3];
        Spread8(over, isOver);
        Spread8(moving, isMoving);
        const __m256 sign = _mm256_set1_ps(-0.0f);
        for (int k = 0; k < 3; ++k)
            out[k] = Select8(isOver[k], out[k], Select8(isMoving[k], old[k], _mm256_xor_ps(added[k], sign)));
    }
    StoreEight<kMove>(v, reinterpret_cast<float*>(position), out, added, dt);
}

template <bool kBefore, bool kSetAnimated, bool kMove>
NORVO_AVX size_t LimitEights(Vector3f* velocity, Vector3f* animated, size_t count, const float* limits, float limit,
                             float dampen, const Vector3f* addedFirst, int adds, const Vector3f* setAnimated,
                             Vector3f* position, float dt)
{
    const __m256 step = _mm256_set1_ps(dt);
    const Dampen lanes(dampen);
    __m128 phases[3 * kMaxSpeedLimitAdds] = {}, fill[3] = {};
    for (int j = 0; kBefore && j < adds; ++j)
        Phases(addedFirst[j], phases + 3 * j);
    if (kSetAnimated)
        Phases(*setAnimated, fill);
    __m256 before[3 * kMaxSpeedLimitAdds], set[3];
    for (int k = 0; k < 3 * kMaxSpeedLimitAdds; ++k)
        before[k] = Both(phases[k]);
    for (int k = 0; k < 3; ++k)
        set[k] = Both(fill[k]);
    // The animated value of eight particles as their 24 floats lie.
    __m256 whole[3] = {};
    if (kSetAnimated)
    {
        const Vector3f& d = *setAnimated;
        whole[0] = _mm256_setr_ps(d.x, d.y, d.z, d.x, d.y, d.z, d.x, d.y);
        whole[1] = _mm256_setr_ps(d.z, d.x, d.y, d.z, d.x, d.y, d.z, d.x);
        whole[2] = _mm256_setr_ps(d.y, d.z, d.x, d.y, d.z, d.x, d.y, d.z);
    }
    const __m256 same = _mm256_set1_ps(limit), keep = Both(lanes.keep), pull = Both(lanes.pull);
    size_t i = 0;
    for (; i + 8 <= count; i += 8)
        LimitSpeedOfEight<kBefore, kSetAnimated, kMove>(velocity + i, animated + i,
                                                        limits ? _mm256_loadu_ps(limits + i) : same, keep, pull, before,
                                                        adds, set, whole, kMove ? position + i : nullptr, step);
    return i;
}
#undef NORVO_AVX
#endif
#endif

#if defined(NORVO_SPEED_LIMIT_AVX)
// Sixteen particles at a time where the processor has 512-bit registers, with the components apart:
// two-source permutes take the 48 floats of sixteen vectors to x, y and z registers and back, so the
// arithmetic needs no per-particle spreading, and a run takes about half the instructions of the eight-lane
// form. Its estimate of 1 / length is a finer one (14 bits before the Newton step), so its bits are its
// own: every particle of a run, its last few padded to sixteen, goes through it. No multiply-add may be
// fused here: the moves must round as the integration's do.
#pragma GCC push_options
#pragma GCC optimize("fp-contract=off")
#define NORVO_AVX512 [[gnu::target("avx512f")]]

// Component c of vector k (flat index 3k + c) for the planar form; flat index e of three registers for the
// packed form (component e % 3 of vector e / 3). Below 32 from the first two registers, else the third.
alignas(64) const int32_t kToPlanar[3][16] = {{0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45},
                                              {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 37, 40, 43, 46},
                                              {2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35, 38, 41, 44, 47}};
alignas(64) const int32_t kToPacked[3][16] = {{0, 16, 32, 1, 17, 33, 2, 18, 34, 3, 19, 35, 4, 20, 36, 5},
                                              {21, 37, 6, 22, 38, 7, 23, 39, 8, 24, 40, 9, 25, 41, 10, 26},
                                              {42, 11, 27, 43, 12, 28, 44, 13, 29, 45, 14, 30, 46, 15, 31, 47}};

struct Permute48
{
    NORVO_AVX512 explicit Permute48(const int32_t* index)
    {
        low = _mm512_load_si512(index);
        const __m512i third = _mm512_set1_epi32(32);
        fromThird = _mm512_cmpge_epi32_mask(low, third);
        high = _mm512_sub_epi32(low, third);
    }
    NORVO_AVX512 __m512 operator()(__m512 a, __m512 b, __m512 c) const
    {
        return _mm512_mask_permutexvar_ps(_mm512_permutex2var_ps(a, low, b), fromThird, high, c);
    }
    __m512i low, high;
    __mmask16 fromThird;
};

struct Sixteen
{
    NORVO_AVX512 Sixteen(float dampen, const Vector3f* addedFirst, int addCount, const Vector3f* setAnimated,
                         float dtValue)
        : planar{Permute48(kToPlanar[0]), Permute48(kToPlanar[1]), Permute48(kToPlanar[2])},
          packed{Permute48(kToPacked[0]), Permute48(kToPacked[1]), Permute48(kToPacked[2])}
    {
        keep = _mm512_set1_ps(1.0f - dampen);
        pull = _mm512_set1_ps(dampen);
        dt = _mm512_set1_ps(dtValue);
        const Vector3f zero(0.0f, 0.0f, 0.0f);
        adds = addedFirst ? addCount : 0;
        for (int j = 0; j < adds; ++j)
        {
            before[j][0] = _mm512_set1_ps(addedFirst[j].x);
            before[j][1] = _mm512_set1_ps(addedFirst[j].y);
            before[j][2] = _mm512_set1_ps(addedFirst[j].z);
        }
        const Vector3f& a = setAnimated ? *setAnimated : zero;
        fill[0] = _mm512_set1_ps(a.x);
        fill[1] = _mm512_set1_ps(a.y);
        fill[2] = _mm512_set1_ps(a.z);
        for (int k = 0; k < 3; ++k)
            fillPacked[k] = packed[k](fill[0], fill[1], fill[2]);
    }
    Permute48 planar[3], packed[3];
    __m512 keep, pull, dt, before[kMaxSpeedLimitAdds][3], fill[3], fillPacked[3];
    int adds;
};

// LimitSpeedOfFour's rule on particles [0, 16), each against its lane of limit.
template <bool kBefore, bool kSetAnimated, bool kMove>
NORVO_AVX512 inline void LimitSpeedOfSixteen(float* v, float* a, float* p, __m512 limit, const Sixteen& c)
{
    __m512 vp[3], ap[3], old[3], added[3], total[3];
    for (int k = 0; k < 3; ++k)
        vp[k] = _mm512_loadu_ps(v + 16 * k);
    if (kSetAnimated)
        for (int k = 0; k < 3; ++k)
        {
            ap[k] = c.fillPacked[k];
            added[k] = c.fill[k];
            _mm512_storeu_ps(a + 16 * k, ap[k]);
        }
    else
    {
        for (int k = 0; k < 3; ++k)
            ap[k] = _mm512_loadu_ps(a + 16 * k);
        for (int k = 0; k < 3; ++k)
            added[k] = c.planar[k](ap[0], ap[1], ap[2]);
    }
    for (int k = 0; k < 3; ++k)
    {
        old[k] = c.planar[k](vp[0], vp[1], vp[2]);
        if (kBefore)
            for (int j = 0; j < c.adds; ++j)
                old[k] = _mm512_add_ps(old[k], c.before[j][k]);
        total[k] = _mm512_add_ps(old[k], added[k]);
    }
    const __m512 sqr =
        _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(total[0], total[0]), _mm512_mul_ps(total[1], total[1])),
                      _mm512_mul_ps(total[2], total[2]));
    const __mmask16 moving = _mm512_cmp_ps_mask(sqr, _mm512_set1_ps(kRestingSpeed * kRestingSpeed), _CMP_GT_OQ);
    const __mmask16 within = _mm512_cmp_ps_mask(limit, _mm512_setzero_ps(), _CMP_GE_OQ) &
                             _mm512_cmp_ps_mask(sqr, _mm512_mul_ps(limit, limit), _CMP_LE_OQ);
    const __mmask16 over = moving & static_cast<__mmask16>(~within);
    // The zero-masked forms of these two: the plain ones leave an undefined source the compiler warns of.
    const __m512 r0 = _mm512_maskz_rsqrt14_ps(0xffff, sqr);
    const __m512 r =
        _mm512_mul_ps(r0, _mm512_sub_ps(_mm512_set1_ps(1.5f), _mm512_mul_ps(_mm512_mul_ps(_mm512_set1_ps(0.5f), sqr),
                                                                            _mm512_mul_ps(r0, r0))));
    const __m512 q = _mm512_maskz_min_ps(0xffff, _mm512_mul_ps(limit, r), _mm512_set1_ps(1.0f));
    const __m512 factor = _mm512_add_ps(c.keep, _mm512_mul_ps(c.pull, q));
    const __m512i sign = _mm512_set1_epi32(static_cast<int32_t>(0x80000000u));
    __m512 out[3];
    for (int k = 0; k < 3; ++k)
    {
        const __m512 resting = _mm512_castsi512_ps(_mm512_xor_si512(_mm512_castps_si512(added[k]), sign));
        const __m512 kept = _mm512_mask_blend_ps(moving, resting, old[k]);
        out[k] = _mm512_mask_blend_ps(over, kept, _mm512_sub_ps(_mm512_mul_ps(total[k], factor), added[k]));
    }
    for (int k = 0; k < 3; ++k)
    {
        const __m512 velocity = c.packed[k](out[0], out[1], out[2]);
        _mm512_storeu_ps(v + 16 * k, velocity);
        if (kMove)
        {
            float* at = p + 16 * k;
            _mm512_storeu_ps(at,
                             _mm512_add_ps(_mm512_loadu_ps(at), _mm512_mul_ps(_mm512_add_ps(velocity, ap[k]), c.dt)));
        }
    }
}

// Particles [0, count), the last few through a padded copy (padding lanes at rest, dropped after).
template <bool kBefore, bool kSetAnimated, bool kMove>
NORVO_AVX512 size_t LimitSixteens(Vector3f* velocity, Vector3f* animated, size_t count, const float* limits,
                                  float limit, float dampen, const Vector3f* addedFirst, int adds,
                                  const Vector3f* setAnimated, Vector3f* position, float dt, const SharedSpin* turn)
{
    const Sixteen c(dampen, addedFirst, adds, setAnimated, dt);
    const __m512 same = _mm512_set1_ps(limit);
    // The turn of sixteen particles beside their move, while their lines are at hand.
    const float turnValue = turn ? turn->value : 0.0f, turnStep = turnValue * dt;
    const __m512 speed = _mm512_set1_ps(turnValue), step = _mm512_set1_ps(turnStep);
    size_t i = 0;
    for (; i + 16 <= count; i += 16)
    {
        LimitSpeedOfSixteen<kBefore, kSetAnimated, kMove>(&velocity[i].x, &animated[i].x,
                                                          kMove ? &position[i].x : nullptr,
                                                          limits ? _mm512_loadu_ps(limits + i) : same, c);
        if (kMove && turn)
        {
            if (turn->speed)
                _mm512_storeu_ps(turn->speed + i, speed);
            _mm512_storeu_ps(turn->rotation + i, _mm512_add_ps(_mm512_loadu_ps(turn->rotation + i), step));
        }
    }
    for (size_t k = i; kMove && turn && k < count; ++k)
    {
        if (turn->speed)
            turn->speed[k] = turnValue;
        turn->rotation[k] += turnStep;
    }
    const size_t rest = count - i;
    if (rest == 0)
        return count;
    const Vector3f zero(0.0f, 0.0f, 0.0f);
    Vector3f v[16], a[16], p[16];
    float l[16];
    for (size_t k = 0; k < 16; ++k)
    {
        v[k] = k < rest ? velocity[i + k] : zero;
        a[k] = k < rest ? animated[i + k] : zero;
        p[k] = kMove && k < rest ? position[i + k] : zero;
        l[k] = limits && k < rest ? limits[i + k] : 0.0f;
    }
    LimitSpeedOfSixteen<kBefore, kSetAnimated, kMove>(&v[0].x, &a[0].x, &p[0].x, limits ? _mm512_loadu_ps(l) : same, c);
    for (size_t k = 0; k < rest; ++k)
    {
        velocity[i + k] = v[k];
        if (kSetAnimated)
            animated[i + k] = a[k];
        if (kMove)
            position[i + k] = p[k];
    }
    return count;
}
#undef NORVO_AVX512
#pragma GCC pop_options
#endif

// Eights where the processor has them, then fours, on particles [0, count); returns how many were done.
template <bool kBefore, bool kSetAnimated, bool kMove>
size_t LimitWide(Vector3f* velocity, Vector3f* animated, size_t count, const float* limits, float limit, float dampen,
                 const Vector3f* addedFirst, int adds, const Vector3f* setAnimated, Vector3f* position, float dt,
                 const SharedSpin*& turn)
{
    size_t done = 0;
    const int lanes = g_LaneLimit.load(std::memory_order_relaxed);
#if defined(NORVO_SPEED_LIMIT_AVX)
    static const bool avx512 = __builtin_cpu_supports("avx512f");
    if (avx512 && lanes >= 16)
    {
        LimitSixteens<kBefore, kSetAnimated, kMove>(velocity, animated, count, limits, limit, dampen, addedFirst, adds,
                                                    setAnimated, position, dt, turn);
        turn = nullptr;
        return count;
    }
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx && lanes >= 8)
        done = LimitEights<kBefore, kSetAnimated, kMove>(velocity, animated, count, limits, limit, dampen, addedFirst,
                                                         adds, setAnimated, position, dt);
#else
    (void)lanes; // no wider step to choose, and none turns the particles
    (void)turn;
#endif
#if defined(__SSE2__)
    done += LimitFours<kBefore, kSetAnimated, kMove>(velocity + done, animated + done, count - done,
                                                     limits ? limits + done : nullptr, limit, dampen, addedFirst, adds,
                                                     setAnimated, kMove ? position + done : nullptr, dt);
#endif
    return done;
}

template <bool kMove>
size_t LimitWideAnyCase(Vector3f* velocity, Vector3f* animated, size_t count, const float* limits, float limit,
                        float dampen, const Vector3f* addedFirst, int adds, const Vector3f* setAnimated,
                        Vector3f* position, float dt, const SharedSpin*& turn)
{
    // One loop for each case, so none carries another's tests.
    const bool before = addedFirst && adds > 0;
    if (before && setAnimated)
        return LimitWide<true, true, kMove>(velocity, animated, count, limits, limit, dampen, addedFirst, adds,
                                            setAnimated, position, dt, turn);
    if (before)
        return LimitWide<true, false, kMove>(velocity, animated, count, limits, limit, dampen, addedFirst, adds,
                                             nullptr, position, dt, turn);
    if (setAnimated)
        return LimitWide<false, true, kMove>(velocity, animated, count, limits, limit, dampen, nullptr, 0, setAnimated,
                                             position, dt, turn);
    return LimitWide<false, false, kMove>(velocity, animated, count, limits, limit, dampen, nullptr, 0, nullptr,
                                          position, dt, turn);
}

#if defined(__SSE2__)
// The last particles of a run, fewer than four, through the four-lane step on a padded copy, so that
// they get the bits they would get among the fours. The padding lanes are at rest and are dropped.
void LimitLastFew(Vector3f* velocity, Vector3f* animated, size_t count, const float* limits, float limit, float dampen,
                  const Vector3f* addedFirst, int adds, const Vector3f* setAnimated, Vector3f* position, float dt)
{
    const Vector3f zero(0.0f, 0.0f, 0.0f);
    Vector3f v[4] = {zero, zero, zero, zero}, a[4] = {zero, zero, zero, zero}, p[4] = {zero, zero, zero, zero};
    float l[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (size_t k = 0; k < count; ++k)
    {
        v[k] = velocity[k];
        a[k] = animated[k];
        if (position)
            p[k] = position[k];
        if (limits)
            l[k] = limits[k];
    }
    const SharedSpin* noTurn = nullptr;
    if (position)
        LimitWideAnyCase<true>(v, a, 4, limits ? l : nullptr, limit, dampen, addedFirst, adds, setAnimated, p, dt,
                               noTurn);
    else
        LimitWideAnyCase<false>(v, a, 4, limits ? l : nullptr, limit, dampen, addedFirst, adds, setAnimated, nullptr,
                                dt, noTurn);
    for (size_t k = 0; k < count; ++k)
    {
        velocity[k] = v[k];
        if (setAnimated)
            animated[k] = a[k];
        if (position)
            position[k] = p[k];
    }
}
#endif

// limits null: every particle against limit. setAnimated null: animated is read, never written. position
// null: nothing moved. The adds vectors at addedFirst go onto each velocity in turn before its limit.
void LimitRun(Vector3f* velocity, Vector3f* animated, size_t count, const float* limits, float limit, float dampen,
              const Vector3f* addedFirst, int adds, const Vector3f* setAnimated, Vector3f* position = nullptr,
              float dt = 0.0f, const SharedSpin* turn = nullptr)
{
    if (!position)
        turn = nullptr;
    if (!addedFirst || adds < 0)
        adds = 0;
    // More than the wide steps hold: the first ones added apart, the rest in the run.
    if (adds > kMaxSpeedLimitAdds)
    {
        for (int j = 0; j < adds - kMaxSpeedLimitAdds; ++j)
            for (size_t i = 0; i < count; ++i)
                velocity[i] += addedFirst[j];
        addedFirst += adds - kMaxSpeedLimitAdds;
        adds = kMaxSpeedLimitAdds;
    }
    // The widest step turns the particles itself and clears turn; the others leave it to the loop below.
    size_t i = position ? LimitWideAnyCase<true>(velocity, animated, count, limits, limit, dampen, addedFirst, adds,
                                                 setAnimated, position, dt, turn)
                        : LimitWideAnyCase<false>(velocity, animated, count, limits, limit, dampen, addedFirst, adds,
                                                  setAnimated, position, dt, turn);
#if defined(__SSE2__)
    if (i < count)
        LimitLastFew(velocity + i, animated + i, count - i, limits ? limits + i : nullptr, limit, dampen, addedFirst,
                     adds, setAnimated, position ? position + i : nullptr, dt);
#else
    for (; i < count; ++i)
    {
        if (setAnimated)
            animated[i] = *setAnimated;
        for (int j = 0; j < adds; ++j)
            velocity[i] += addedFirst[j];
        LimitSpeed(velocity[i], animated[i], limits ? limits[i] : limit, dampen);
        if (position)
        {
            position[i].x += (velocity[i].x + animated[i].x) * dt;
            position[i].y += (velocity[i].y + animated[i].y) * dt;
            position[i].z += (velocity[i].z + animated[i].z) * dt;
        }
    }
#endif
    if (turn)
    {
        const float value = turn->value, step = value * dt;
        for (size_t k = 0; k < count; ++k)
        {
            if (turn->speed)
                turn->speed[k] = value;
            turn->rotation[k] += step;
        }
    }
}
} // namespace

void LimitSpeeds(Vector3f* velocity, const Vector3f* animated, size_t count, float limit, float dampen,
                 const Vector3f* addedFirst, Vector3f* position, float dt, int addedCount, const SharedSpin* turn)
{
    // Only read: LimitRun writes animated only when given a value to set.
    LimitRun(velocity, const_cast<Vector3f*>(animated), count, nullptr, limit, dampen, addedFirst, addedCount, nullptr,
             position, dt, turn);
}

void LimitSpeeds(Vector3f* velocity, const Vector3f* animated, size_t count, const float* limits, float dampen,
                 const Vector3f* addedFirst, int addedCount)
{
    LimitRun(velocity, const_cast<Vector3f*>(animated), count, limits, 0.0f, dampen, addedFirst, addedCount, nullptr);
}

void LimitSpeedsSettingAnimated(Vector3f* velocity, Vector3f* animated, size_t count, float limit, float dampen,
                                const Vector3f& animatedValue, const Vector3f* addedFirst, Vector3f* position, float dt,
                                int addedCount, const SharedSpin* turn)
{
    LimitRun(velocity, animated, count, nullptr, limit, dampen, addedFirst, addedCount, &animatedValue, position, dt,
             turn);
}

void SetSpeedLimitLanes(int lanes)
{
    g_LaneLimit.store(lanes, std::memory_order_relaxed);
}

int GetSpeedLimitLanes()
{
    const int limit = g_LaneLimit.load(std::memory_order_relaxed);
#if defined(NORVO_SPEED_LIMIT_AVX)
    if (limit >= 16 && __builtin_cpu_supports("avx512f"))
        return 16;
    if (limit >= 8 && __builtin_cpu_supports("avx"))
        return 8;
#endif
#if defined(__SSE2__)
    return limit >= 4 ? 4 : 1;
#else
    (void)limit;
    return 1;
#endif
}
