/*
 * Turns, moves and interpolates vectors. RotateTowards and Vector3Slerp split a vector into
 * direction and length, rotate the unit direction with an axis-angle matrix and scale it back.
 * Where no rotation axis can be derived they fall back: to straight-line movement for zero or
 * nearly parallel inputs, and to OrthoNormalVector for opposite ones. NormalizeRobust stands apart
 * and scales by the largest component before squaring.
 */
#include "Runtime/Foundation/Math/VectorRotation.h"

#include <cmath>

#include "Runtime/Foundation/Math/Matrix3x3f.h"

namespace
{
const float kPi = 3.14159265358979323846f;
}

Vector3f OrthoNormalVector(const Vector3f& n)
{
    // For a unit n, the chosen pair of components has squares summing to about a half or more, so
    // the division stays well away from zero. Callers here pass unit vectors.
    if (std::fabs(n.z) > 0.70710677f)
    {
        float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0f, -n.z * k, n.y * k);
    }
    float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0f);
}

void OrthoNormalize(Vector3f& normal, Vector3f& tangent)
{
    float length = Magnitude(normal);
    if (length > Vector3f::epsilon)
        normal /= length;
    else
        normal = Vector3f(1.0f, 0.0f, 0.0f);

    // Removes the part of tangent along normal, which works only because normal is already unit
    // length. A tangent parallel to normal leaves nothing and gets an arbitrary perpendicular.
    tangent -= normal * Dot(normal, tangent);
    length = Magnitude(tangent);
    if (length < Vector3f::epsilon)
        tangent = OrthoNormalVector(normal);
    else
        tangent /= length;
}

Vector3f MoveTowards(const Vector3f& current, const Vector3f& target, float maxDelta)
{
    Vector3f d = target - current;
    float sqrLength = SqrMagnitude(d);
    // Returning target itself makes the last step land exactly, with no rounding left over.
    if (sqrLength <= maxDelta * maxDelta)
        return target;
    float length = std::sqrt(sqrLength);
    if (length <= Vector3f::epsilon)
        return current;
    return current + d / length * maxDelta;
}

Vector3f RotateTowards(const Vector3f& current, const Vector3f& target, float maxRadiansDelta, float maxMagnitudeDelta)
{
    float currentLength = Magnitude(current), targetLength = Magnitude(target);
    if (currentLength <= Vector3f::epsilon || targetLength <= Vector3f::epsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3f cn = current / currentLength, tn = target / targetLength;
    float d = Dot(cn, tn);
    // Nearly parallel directions give a cross product too short to normalise reliably.
    if (d > 0.99999f)
        return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3f axis;
    float angle;
    // Opposite directions have no unique plane of rotation, so any perpendicular axis will do.
    if (d < -0.99999f)
    {
        axis = OrthoNormalVector(cn);
        angle = maxRadiansDelta;
    }
    else
    {
        axis = Normalize(Cross(cn, tn));
        angle = std::fmin(std::acos(d), maxRadiansDelta);
    }

    float delta = targetLength - currentLength;
    // Length changes separately from direction: from 5 towards 2 with a limit of 1 gives 4.
    float newLength = delta > 0.0f ? currentLength + std::fmin(delta, maxMagnitudeDelta)
                                   : currentLength - std::fmin(-delta, maxMagnitudeDelta);
    Matrix3x3f m;
    m.SetAxisAngle(axis, angle);
    return m.MultiplyVector3(cn) * newLength;
}

Vector3f Vector3Slerp(const Vector3f& a, const Vector3f& b, float t)
{
    float aLength = Magnitude(a), bLength = Magnitude(b);
    if (aLength < Vector3f::epsilon || bLength < Vector3f::epsilon)
        return Lerp(a, b, t);

    float cosine = Dot(a, b) / (aLength * bLength);
    if (cosine > 0.99999f)
        return Lerp(a, b, t);

    // Lengths 1 and 3 at t = 0.5 give 2, while directions 90 degrees apart give a 45 degree turn.
    float length = (1.0f - t) * aLength + t * bLength;
    Vector3f an = a / aLength;
    Vector3f axis;
    float angle;
    if (cosine < -0.99999f)
    {
        axis = OrthoNormalVector(an);
        angle = t * kPi;
    }
    else
    {
        axis = Normalize(Cross(a, b));
        angle = std::acos(cosine) * t;
    }
    Matrix3x3f m;
    m.SetAxisAngle(axis, angle);
    return m.MultiplyVector3(an) * length;
}

Vector3f NormalizeRobust(const Vector3f& v, float& f, float& maxAbs)
{
    float value[3], magnitude[3];
    for (int i = 0; i < 3; ++i)
    {
        float m = std::fabs(v[i]);
        value[i] = m < Vector3f::epsilon ? 0.0f : v[i];
        magnitude[i] = m < Vector3f::epsilon ? 0.0f : m;
    }

    int major = magnitude[1] > magnitude[0] ? 1 : 0;
    if (magnitude[2] > magnitude[major])
        major = 2;

    if (magnitude[major] == 0.0f)
    {
        f = 0.0f;
        maxAbs = 1.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }

    // For (3, 0, 4), major is 2 and M is 4, so p = 0.75, q = 0 and sum = 1.5625. That gives f =
    // 0.8 and the result (0.6, 0, 0.8), and maxAbs / f = 5 is the length.
    int i1 = (major + 1) % 3, i2 = (major + 2) % 3;
    float M = magnitude[major];
    float p = value[i1] / M, q = value[i2] / M;
    // Both ratios lie within -1 and 1, so sum stays between 1 and 3 however large v is.
    float sum = 1.0f + p * p + q * q;
    f = static_cast<float>(1.0 / std::sqrt(static_cast<double>(sum)));
    maxAbs = M;

    Vector3f result;
    result[major] = value[major] < 0.0f ? -f : f;
    result[i1] = p * f;
    result[i2] = q * f;
    return result;
}

Vector3f NormalizeRobust(const Vector3f& v, float& inverseLength)
{
    float f, maxAbs;
    Vector3f result = NormalizeRobust(v, f, maxAbs);
    // The zero vector's f = 0 and maxAbs = 1 make this 0 without a special case.
    inverseLength = f / maxAbs;
    return result;
}
