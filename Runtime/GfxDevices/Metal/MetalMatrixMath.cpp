/*
 * Does small 4x4 matrix work on plain arrays of sixteen floats, with each element at index row + 4
 * * column.
 */
#include "Runtime/GfxDevices/Metal/MetalMatrixMath.h"

#include "Runtime/Foundation/Math/Matrix4x4f.h"

const float kMetalIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void MetalMultiply(const float* a, const float* b, float* out)
{
    MultiplyMatrices4x4(reinterpret_cast<const Matrix4x4f*>(a), reinterpret_cast<const Matrix4x4f*>(b),
                        reinterpret_cast<Matrix4x4f*>(out));
}

void MetalScaleUpper3x3(float* m, float scale)
{
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            m[row + 4 * column] *= scale;
}

// The output must be a separate array, since writing in place would overwrite elements before they
// are read.
void MetalTranspose(const float* in, float* out)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out[column + 4 * row] = in[row + 4 * column];
}
