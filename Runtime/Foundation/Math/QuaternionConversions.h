#pragma once
// Conversions between unit quaternions, rotation matrices and Euler angles, and the rotations built
// from directions. Angles are radians; Euler angles apply z first, then x, then y (R = Ry*Rx*Rz).
class Matrix3x3f;
class Matrix4x4f;
struct Quaternionf;
struct Vector3f;

// Upper 3x3 = the rotation of q (not normalised); elements 3, 7, 11, 12, 13, 14 = 0, 15 = 1.
void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m);
void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& m);
// Unit quaternion of a rotation matrix (the result is normalised, without a guard).
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q);

void EulerToQuaternion(const Vector3f& euler, Quaternionf& q);
// Angles lie in [-1e-4, 6.2830853]. Returns false in either gimbal case (|m(1,2)| >= 0.999).
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& euler);
// q is expected to be unit length.
bool QuaternionToEuler(const Quaternionf& q, Vector3f& euler);

// Spherical interpolation along the shorter arc; t is used as given (no clamp).
void Slerp(const Quaternionf& q1, const Quaternionf& q2, float t, Quaternionf& out);
// Radians.
float AngleBetweenQuaternions(const Quaternionf& q1, const Quaternionf& q2);

// Columns (right, up, forward). False with the identity for a zero view or a view parallel to up;
// false with m unwritten when the basis is not orthonormal enough.
bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f& m);
// On false q is left unchanged, so callers preset it.
bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf& q);

// Identity when either vector is shorter than Vector3f::epsilon.
void FromToRotation(const Vector3f& from, const Vector3f& to, Quaternionf& q);
