/*
 * Adds to, fills and bounds arrays of Vector3f by treating them as one packed run of floats. With
 * SSE2, twelve floats pass through three registers per step, and a scalar loop takes the zero to
 * three vectors left over; without SSE2 that loop does the whole range. The functions share no
 * state, and a count of 0 changes nothing.
 */
#include "Runtime/ParticleSystems/ParticleMath.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void AddToEach(Vector3f* v, size_t count, const Vector3f& delta)
{
    size_t i = 0;
#if defined(__SSE2__)
    // Four packed vectors are 12 floats; delta repeats across them in three phases.
    const __m128 d0 = _mm_setr_ps(delta.x, delta.y, delta.z, delta.x);
    const __m128 d1 = _mm_setr_ps(delta.y, delta.z, delta.x, delta.y);
    const __m128 d2 = _mm_setr_ps(delta.z, delta.x, delta.y, delta.z);
    // With a count of 7 this takes vectors 0 to 3 and stops with i at 4, since 8 is past 7; the
    // scalar loop does 4 to 6.
    for (; i + 4 <= count; i += 4)
    {
        float* f = &v[i].x;
        _mm_storeu_ps(f, _mm_add_ps(_mm_loadu_ps(f), d0));
        _mm_storeu_ps(f + 4, _mm_add_ps(_mm_loadu_ps(f + 4), d1));
        _mm_storeu_ps(f + 8, _mm_add_ps(_mm_loadu_ps(f + 8), d2));
    }
#endif
    for (; i < count; ++i)
        v[i] += delta;
}

void FillEach(Vector3f* v, size_t count, const Vector3f& value)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 d0 = _mm_setr_ps(value.x, value.y, value.z, value.x);
    const __m128 d1 = _mm_setr_ps(value.y, value.z, value.x, value.y);
    const __m128 d2 = _mm_setr_ps(value.z, value.x, value.y, value.z);
    for (; i + 4 <= count; i += 4)
    {
        float* f = &v[i].x;
        _mm_storeu_ps(f, d0);
        _mm_storeu_ps(f + 4, d1);
        _mm_storeu_ps(f + 8, d2);
    }
#endif
    for (; i < count; ++i)
        v[i] = value;
}

void GrowBounds(const Vector3f* v, size_t count, Vector3f& low, Vector3f& high)
{
    size_t i = 0;
    // The caller's box is the starting value, so one box can be grown over several arrays, and a
    // fresh one must be seeded before the first call.
    Vector3f lo = low, hi = high;
#if defined(__SSE2__)
    if (count >= 4)
    {
        // Lane by lane the phases (x y z x) (y z x y) (z x y z) of four packed vectors.
        __m128 l0 = _mm_setr_ps(lo.x, lo.y, lo.z, lo.x), l1 = _mm_setr_ps(lo.y, lo.z, lo.x, lo.y),
               l2 = _mm_setr_ps(lo.z, lo.x, lo.y, lo.z);
        __m128 h0 = _mm_setr_ps(hi.x, hi.y, hi.z, hi.x), h1 = _mm_setr_ps(hi.y, hi.z, hi.x, hi.y),
               h2 = _mm_setr_ps(hi.z, hi.x, hi.y, hi.z);
        for (; i + 4 <= count; i += 4)
        {
            const float* f = &v[i].x;
            const __m128 a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8);
            // minps(p, q) is p < q ? p : q, as Min(low, v) is.
            l0 = _mm_min_ps(l0, a);
            l1 = _mm_min_ps(l1, b);
            l2 = _mm_min_ps(l2, c);
            h0 = _mm_max_ps(h0, a);
            h1 = _mm_max_ps(h1, b);
            h2 = _mm_max_ps(h2, c);
        }
        float l[12], h[12];
        _mm_storeu_ps(l, l0);
        _mm_storeu_ps(l + 4, l1);
        _mm_storeu_ps(l + 8, l2);
        _mm_storeu_ps(h, h0);
        _mm_storeu_ps(h + 4, h1);
        _mm_storeu_ps(h + 8, h2);
        // Stored back to back, the phases read as four plain vectors again: k = 1 takes l[3], the
        // last lane of l0, as x, and l[4] and l[5], the first lanes of l1, as y and z.
        for (int k = 0; k < 4; ++k)
        {
            lo = Min(lo, Vector3f(l[3 * k], l[3 * k + 1], l[3 * k + 2]));
            hi = Max(hi, Vector3f(h[3 * k], h[3 * k + 1], h[3 * k + 2]));
        }
    }
#endif
    for (; i < count; ++i)
    {
        lo = Min(lo, v[i]);
        hi = Max(hi, v[i]);
    }
    low = lo;
    high = hi;
}
