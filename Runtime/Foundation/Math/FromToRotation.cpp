/*
 * Builds the matrix from the dot product e (cosine) and cross product v (axis scaled by sine) of
 * the unit inputs, without trigonometric calls. Nearly parallel and nearly opposite inputs are
 * handled first, because v almost vanishes there and the general formula divides by its squared
 * length.
 */
#include "Runtime/Foundation/Math/FromToRotation.h"

#include <cmath>

#include "Runtime/Foundation/Math/Vector3f.h"

void FromToRotationMatrix(const Vector3f& from, const Vector3f& to, float rows[3][3])
{
    const float e = Dot(from, to);
    const Vector3f v = Cross(from, to);
    const double ed = e;

    if (ed > 0.999999)
    {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                rows[i][j] = i == j ? 1.0f : 0.0f;
        return;
    }

    if (ed < -0.999999)
    {
        // This is from x X axis. It vanishes when from lies along X, in which case from x Y axis
        // replaces it.
        Vector3f left(0.0f, from.z, -from.y);
        if (static_cast<double>(Dot(left, left)) < 1e-6)
            left = Vector3f(-from.z, 0.0f, from.x);
        left = Normalize(left);
        // Half turn about left, which is perpendicular to from: 2*l*l^T - I maps from onto -from
        // and, unlike the mirror l*l^T + u*u^T - f*f^T, is a proper rotation.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                rows[i][j] = 2.0f * left[i] * left[j] - (i == j ? 1.0f : 0.0f);
        return;
    }

    // Equals 1 / (1 + e), since Dot(v, v) is 1 - e * e for unit inputs; perpendicular inputs give
    // h = 1.
    const float h = (1.0f - e) / Dot(v, v);
    const float hvx = h * v.x, hvz = h * v.z;
    const float hvxy = hvx * v.y, hvxz = hvx * v.z, hvyz = hvz * v.y;
    rows[0][0] = e + hvx * v.x;
    rows[0][1] = hvxy - v.z;
    rows[0][2] = hvxz + v.y;
    rows[1][0] = hvxy + v.z;
    rows[1][1] = e + h * v.y * v.y;
    rows[1][2] = hvyz - v.x;
    rows[2][0] = hvxz - v.y;
    rows[2][1] = hvyz + v.x;
    rows[2][2] = e + hvz * v.z;
}
