#pragma once
// The angle between two rotations: 2 × acos(min(|q1 · q2|, 1)) in radians, the four-component dot
// product taken absolute so that q and -q (the same rotation) give 0.
#include <cmath>

#include "Runtime/Foundation/Math/Quaternionf.h"

inline float AngleBetweenRotations(const Quaternionf& q1, const Quaternionf& q2)
{
    const float d = std::fabs(Dot(q1, q2));
    return 2.0f * std::acos(d < 1.0f ? d : 1.0f);
}
