/*
 * Loops over matrix arrays, handing each product to MultiplyMatrices4x4.
 */
#include "Runtime/MeshRendering/MatrixKernels.h"

#include "Runtime/Foundation/Math/Matrix4x4f.h"

void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    for (int i = 0; i < count; ++i)
        MultiplyMatrices4x4(&a[i], &b[i], &out[i]);
}

void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                    int count)
{
    for (int i = 0; i < count; ++i)
    {
        // The inner product goes to a local, so a[i] and b[i] are fully read before out[i] is
        // written, even when out is a.
        Matrix4x4f pair;
        MultiplyMatrices4x4(&a[i], &b[i], &pair);
        MultiplyMatrices4x4(base, &pair, &out[i]);
    }
}
