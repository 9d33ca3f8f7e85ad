#pragma once
// Unaligned three-float reads and writes inside interleaved vertex data. Private to the kernels.
#include <cstdint>
#include <cstring>

#include "Runtime/Foundation/Math/Vector3f.h"

inline Vector3f Load3(const uint8_t* p)
{
    Vector3f v;
    std::memcpy(&v, p, 12);
    return v;
}

inline void Store3(uint8_t* p, const Vector3f& v)
{
    std::memcpy(p, &v, 12);
}
