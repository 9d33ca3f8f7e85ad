#pragma once
// Helpers that steer one direction towards another. Angles are radians; vectors shorter than
// Vector3f::epsilon count as zero.
#include "Runtime/Foundation/Math/Vector3f.h"

// A unit vector perpendicular to n.
Vector3f OrthoNormalVector(const Vector3f& n);
// Normalises normal ((1, 0, 0) when zero) and makes tangent a unit vector perpendicular to it.
void OrthoNormalize(Vector3f& normal, Vector3f& tangent);
Vector3f MoveTowards(const Vector3f& current, const Vector3f& target, float maxDelta);
Vector3f RotateTowards(const Vector3f& current, const Vector3f& target, float maxRadiansDelta, float maxMagnitudeDelta);
// Interpolates direction and length.
Vector3f Vector3Slerp(const Vector3f& a, const Vector3f& b, float t);
// Unit vector of v without overflow; |v| = maxAbs / f. The zero vector gives (0, 1, 0), f = 0, maxAbs = 1.
Vector3f NormalizeRobust(const Vector3f& v, float& f, float& maxAbs);
// inverseLength = 1 / |v|, 0 for the zero vector.
Vector3f NormalizeRobust(const Vector3f& v, float& inverseLength);
