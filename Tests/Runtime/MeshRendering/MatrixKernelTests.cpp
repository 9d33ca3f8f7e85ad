/*
 * Compares the single, array and array-with-base matrix kernels with ReferenceProduct, which sums
 * in double, and runs two of them in place.
 */
#include <gtest/gtest.h>

#include "Runtime/MeshRendering/MatrixKernels.h"
#include "Tests/Runtime/MeshRendering/KernelReference.h"

namespace
{
const float kTolerance = 1e-4f;

TEST(MeshRenderingMatrixKernels, ProductsMatchTheReferenceIncludingInPlace)
{
    Matrix4x4f a = TestMatrix(1), b = TestMatrix(2), base = TestMatrix(3);
    Matrix4x4f expected = ReferenceProduct(a, b);
    Matrix4x4f inPlace = a;
    MultiplyMatrices4x4(&inPlace, &b, &inPlace);
    ExpectMatrixNear(inPlace, expected, kTolerance);

    const int count = 5;
    Matrix4x4f as[count], bs[count], out[count];
    for (int i = 0; i < count; ++i)
    {
        // The seeds differ per element (as runs 0 to 2, bs runs 1 down to 0), so a kernel that
        // mixed up elements would miss the reference.
        as[i] = TestMatrix(0.5f * i);
        bs[i] = TestMatrix(1.0f - 0.25f * i);
    }
    MultiplyMatrixArray4x4(as, bs, out, count);
    for (int i = 0; i < count; ++i)
        ExpectMatrixNear(out[i], ReferenceProduct(as[i], bs[i]), kTolerance);

    Matrix4x4f expectedWithBase[count];
    // Must be computed before the next call, which overwrites as with its results.
    for (int i = 0; i < count; ++i)
        expectedWithBase[i] = ReferenceProduct(base, ReferenceProduct(as[i], bs[i]));
    MultiplyMatrixArrayWithBase4x4(&base, as, bs, as, count); // out is the same array as a
    for (int i = 0; i < count; ++i)
        ExpectMatrixNear(as[i], expectedWithBase[i], 1e-3f);
}
} // namespace
