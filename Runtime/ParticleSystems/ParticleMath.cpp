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
