/*
 * Copies sixteen floats between arrays, straight or with rows and columns exchanged, through SSE
 * registers where available and plain loops elsewhere.
 */
#include "Runtime/Foundation/Math/MatrixCopy.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

void CopyMatrix4x4(const float* source, float* destination)
{
#if defined(__SSE__)
    // The unaligned loads and stores mean neither pointer needs 16-byte alignment.
    __m128 c0 = _mm_loadu_ps(source), c1 = _mm_loadu_ps(source + 4), c2 = _mm_loadu_ps(source + 8),
           c3 = _mm_loadu_ps(source + 12);
    _mm_storeu_ps(destination, c0);
    _mm_storeu_ps(destination + 4, c1);
    _mm_storeu_ps(destination + 8, c2);
    _mm_storeu_ps(destination + 12, c3);
#else
    for (int i = 0; i < 16; ++i)
        destination[i] = source[i];
#endif
}

void CopyMatrix4x4Transposed(const float* source, float* destination)
{
#if defined(__SSE__)
    __m128 c0 = _mm_loadu_ps(source), c1 = _mm_loadu_ps(source + 4), c2 = _mm_loadu_ps(source + 8),
           c3 = _mm_loadu_ps(source + 12);
    _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
    _mm_storeu_ps(destination, c0);
    _mm_storeu_ps(destination + 4, c1);
    _mm_storeu_ps(destination + 8, c2);
    _mm_storeu_ps(destination + 12, c3);
#else
    // Element 4 of the result (row 0, column 1) comes from source element 1. Writes alternate with
    // reads here, so transposing in place would read overwritten elements.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            destination[r + 4 * c] = source[c + 4 * r];
#endif
}
