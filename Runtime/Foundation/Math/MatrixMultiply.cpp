// The 4x4 product kernel declared in Matrix4x4f.h.
#include "Runtime/Foundation/Math/Matrix4x4f.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    const float* A = a->m_Data;
    const float* B = b->m_Data;
#if defined(__SSE__)
    // Both inputs are fully in registers before the first store, which is what lets out be the
    // same matrix as a or b.
    const __m128 a0 = _mm_loadu_ps(A), a1 = _mm_loadu_ps(A + 4), a2 = _mm_loadu_ps(A + 8), a3 = _mm_loadu_ps(A + 12);
    const __m128 b0 = _mm_loadu_ps(B), b1 = _mm_loadu_ps(B + 4), b2 = _mm_loadu_ps(B + 8), b3 = _mm_loadu_ps(B + 12);
    // Column j of out = a * column j of b, the b elements broadcast by shuffles.
#define NORVO_COLUMN(b)                                                                                                \
    _mm_add_ps(_mm_add_ps(_mm_mul_ps(a0, _mm_shuffle_ps(b, b, 0x00)), _mm_mul_ps(a1, _mm_shuffle_ps(b, b, 0x55))),     \
               _mm_add_ps(_mm_mul_ps(a2, _mm_shuffle_ps(b, b, 0xAA)), _mm_mul_ps(a3, _mm_shuffle_ps(b, b, 0xFF))))
    // The masks 0x00, 0x55, 0xAA and 0xFF repeat lane 0, 1, 2 or 3 of a b column, so each column
    // of a is weighted by one b element.
    const __m128 o0 = NORVO_COLUMN(b0), o1 = NORVO_COLUMN(b1), o2 = NORVO_COLUMN(b2), o3 = NORVO_COLUMN(b3);
#undef NORVO_COLUMN
    _mm_storeu_ps(out->m_Data, o0);
    _mm_storeu_ps(out->m_Data + 4, o1);
    _mm_storeu_ps(out->m_Data + 8, o2);
    _mm_storeu_ps(out->m_Data + 12, o3);
#else
    // The product is collected in a temporary because out may be a or b, whose elements are still
    // needed by later columns.
    float r[16];
    // For i = 1, j = 2 this gives r[9] = A[1]*B[8] + A[5]*B[9] + A[9]*B[10] + A[13]*B[11].
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            r[i + 4 * j] =
                A[i] * B[4 * j] + A[i + 4] * B[4 * j + 1] + A[i + 8] * B[4 * j + 2] + A[i + 12] * B[4 * j + 3];
    for (int i = 0; i < 16; ++i)
        out->m_Data[i] = r[i];
#endif
}
