#pragma once
// The client's transform matrices and their dirty flags, shared by its state files. Private to
// Runtime/GfxDevices/Threaded.
#include <cstdint>
#include <cstring>

namespace GfxClientMatrices
{
// column-major: out = a * b
inline void Multiply(const float* a, const float* b, float* out)
{
    float result[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            result[column * 4 + row] = sum;
        }
    std::memcpy(out, result, sizeof(result));
}

inline void SetIdentityMatrix(float* m)
{
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

enum : uint32_t
{
    kWorldDirty = 1,
    kViewDirty = 2,
    kProjectionDirty = 4,
};
} // namespace GfxClientMatrices
