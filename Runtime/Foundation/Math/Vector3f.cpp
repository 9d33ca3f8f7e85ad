#include "Runtime/Foundation/Math/Vector3f.h"

#include <limits>

// Constant-initialised, so other start-up code may read them in any order.
const Vector3f Vector3f::zero(0.0f, 0.0f, 0.0f);
const Vector3f Vector3f::infinityVec(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::infinity());
