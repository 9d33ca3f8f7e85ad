#include "Runtime/ParticleSystems/Modules/ParticleSpeedLimit.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
const float kRestingSpeed = 0.00001f;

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

struct Dampen
{
    explicit Dampen(float dampen) : keep(_mm_set1_ps(1.0f - dampen)), pull(_mm_set1_ps(dampen)), whole(dampen == 1.0f)
    {
    }
    // m above the limit becomes m × (1 − dampen) + limit × dampen, else stays m.
    __m128 Pulled(__m128 m, __m128 limit) const
    {
        // Dampen 1, the default: m × 0 + limit when above, which min(limit, m) + m × 0 gives in every
        // lane, infinities and NaN included (m × 0 is +0, or NaN when m is infinite).
        if (whole)
            return _mm_add_ps(_mm_min_ps(limit, m), _mm_mul_ps(m, keep));
        return Select(_mm_cmpgt_ps(m, limit), _mm_add_ps(_mm_mul_ps(m, keep), _mm_mul_ps(limit, pull)), m);
    }
    __m128 keep, pull;
    bool whole;
};

// LimitSpeed of particles [0, 4), each against its lane of limit, after velocity += the three
// phases of before when it is given. With kSetAnimated, the animated velocities are first set to the
// three phases of setAnimated instead of read. Inlined: as a call, its values go through the stack.
template <bool kBefore, bool kSetAnimated>
[[gnu::always_inline]] inline void LimitSpeedOfFour(Vector3f* velocity, Vector3f* animated, __m128 limit,
                                                    const Dampen& dampen, const __m128* before,
                                                    const __m128* setAnimated)
{
    float* v = &velocity->x;
    float* a = &animated->x;
    // Recomputed where needed rather than kept: the registers are better spent on the limit.
    auto old = [&](int k)
    { return kBefore ? _mm_add_ps(_mm_loadu_ps(v + 4 * k), before[k]) : _mm_loadu_ps(v + 4 * k); };
    __m128 added[3], total[3];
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
        if (kBefore)
            for (int k = 0; k < 3; ++k)
                _mm_storeu_ps(v + 4 * k, old(k));
        return;
    }
    const __m128 m = _mm_sqrt_ps(sqr);
    __m128 factor[3];
    Spread(_mm_div_ps(dampen.Pulled(m, limit), m), factor);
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
        _mm_storeu_ps(v + 4 * k, out[k]);
}

// The three phases of d over four packed vectors.
void Phases(const Vector3f& d, __m128 out[3])
{
    out[0] = _mm_setr_ps(d.x, d.y, d.z, d.x);
    out[1] = _mm_setr_ps(d.y, d.z, d.x, d.y);
    out[2] = _mm_setr_ps(d.z, d.x, d.y, d.z);
}

template <bool kBefore, bool kSetAnimated>
size_t LimitFours(Vector3f* velocity, Vector3f* animated, size_t count, const float* limits, float limit, float dampen,
                  const Vector3f* addedFirst, const Vector3f* setAnimated)
{
    const __m128 same = _mm_set1_ps(limit);
    const Dampen lanes(dampen);
    __m128 phases[3] = {}, fill[3] = {};
    if (kBefore)
        Phases(*addedFirst, phases);
    if (kSetAnimated)
        Phases(*setAnimated, fill);
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        LimitSpeedOfFour<kBefore, kSetAnimated>(velocity + i, animated + i, limits ? _mm_loadu_ps(limits + i) : same,
                                                lanes, phases, fill);
    return i;
}
#endif

// limits null: every particle against limit. setAnimated null: animated is read, never written.
void LimitRun(Vector3f* velocity, Vector3f* animated, size_t count, const float* limits, float limit, float dampen,
              const Vector3f* addedFirst, const Vector3f* setAnimated)
{
    size_t i = 0;
#if defined(__SSE2__)
    // One loop for each case, so none carries another's tests.
    if (addedFirst && setAnimated)
        i = LimitFours<true, true>(velocity, animated, count, limits, limit, dampen, addedFirst, setAnimated);
    else if (addedFirst)
        i = LimitFours<true, false>(velocity, animated, count, limits, limit, dampen, addedFirst, nullptr);
    else if (setAnimated)
        i = LimitFours<false, true>(velocity, animated, count, limits, limit, dampen, nullptr, setAnimated);
    else
        i = LimitFours<false, false>(velocity, animated, count, limits, limit, dampen, nullptr, nullptr);
#endif
    for (; i < count; ++i)
    {
        if (setAnimated)
            animated[i] = *setAnimated;
        if (addedFirst)
            velocity[i] += *addedFirst;
        LimitSpeed(velocity[i], animated[i], limits ? limits[i] : limit, dampen);
    }
}
} // namespace

void LimitSpeeds(Vector3f* velocity, const Vector3f* animated, size_t count, float limit, float dampen,
                 const Vector3f* addedFirst)
{
    // Only read: LimitRun writes animated only when given a value to set.
    LimitRun(velocity, const_cast<Vector3f*>(animated), count, nullptr, limit, dampen, addedFirst, nullptr);
}

void LimitSpeeds(Vector3f* velocity, const Vector3f* animated, size_t count, const float* limits, float dampen,
                 const Vector3f* addedFirst)
{
    LimitRun(velocity, const_cast<Vector3f*>(animated), count, limits, 0.0f, dampen, addedFirst, nullptr);
}

void LimitSpeedsSettingAnimated(Vector3f* velocity, Vector3f* animated, size_t count, float limit, float dampen,
                                const Vector3f& animatedValue, const Vector3f* addedFirst)
{
    LimitRun(velocity, animated, count, nullptr, limit, dampen, addedFirst, &animatedValue);
}
