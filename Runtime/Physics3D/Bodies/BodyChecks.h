#pragma once
// The checks values from scripts and transforms pass before they reach a body: the kit builds
// whatever it is given, and one NaN spreads through the whole island.
#include <cmath>

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"

inline bool IsFiniteValue(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsFiniteValue(const Quaternionf& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
