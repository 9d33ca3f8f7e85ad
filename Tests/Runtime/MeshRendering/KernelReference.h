#pragma once
// Plain reference arithmetic for the kernel tests, written independently of the kernels.
#include "Runtime/Foundation/Math/Matrix4x4f.h"

inline Matrix4x4f ReferenceProduct(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += double(a.Get(r, k)) * b.Get(k, c);
            out.Get(r, c) = float(sum);
        }
    return out;
}

// A matrix with distinct, non-trivial entries seeded by s (bottom row 0, 0, 0, 1).
inline Matrix4x4f TestMatrix(float s)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m.m_Data[i] = 0.1f * s + 0.37f * i - 0.05f * i * i * (s - 1.5f);
    m.Get(3, 0) = m.Get(3, 1) = m.Get(3, 2) = 0;
    m.Get(3, 3) = 1;
    return m;
}

inline void ExpectMatrixNear(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m_Data[i], b.m_Data[i], tolerance) << "element " << i;
}
