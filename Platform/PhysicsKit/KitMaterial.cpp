/*
 * Merges two materials' values into one number; a mode without its own case averages them, so 0.2
 * and 0.6 give 0.4.
 */
#include "Platform/PhysicsKit/KitMaterial.h"

#include <algorithm>

namespace PhysicsKit
{
float CombineMaterialValues(float a, int modeA, float b, int modeB)
{
    switch (std::max(modeA, modeB))
    {
    case kCombineMin:
        return std::min(a, b);
    case kCombineMultiply:
        return a * b;
    case kCombineMax:
        return std::max(a, b);
    default:
        return 0.5f * (a + b);
    }
}
} // namespace PhysicsKit
