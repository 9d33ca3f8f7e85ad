/*
 * Refits an axis-aligned box around its eight transformed corners, leaving it unchanged without a
 * matrix.
 */
#include "Runtime/ParticleSystems/ParticleAxisCurves.h"

#include <limits>

#include "Runtime/Foundation/Math/Matrix4x4f.h"

void AxisBoxIntoSpace(Vector3f& lo, Vector3f& hi, const Matrix4x4f* toSimulation)
{
    if (!toSimulation)
        return;
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f low(inf, inf, inf), high(-inf, -inf, -inf);
    for (int corner = 0; corner < 8; ++corner)
    {
        // Each bit of `corner` picks one axis's end: 5 (binary 101) takes hi.x, lo.y and hi.z.
        const Vector3f point((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const Vector3f moved = toSimulation->MultiplyVector3(point);
        low = Min(low, moved);
        high = Max(high, moved);
    }
    lo = low;
    hi = high;
}
