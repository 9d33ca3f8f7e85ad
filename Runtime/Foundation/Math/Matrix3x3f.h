#pragma once
// 3x3 float matrix, column-major: the element in row r, column c is at index r + 3c. Column vectors
// are multiplied on the right.
#include "Runtime/Foundation/Math/Vector3f.h"

class Matrix4x4f;

class Matrix3x3f
{
  public:
    float m_Data[9];

    Matrix3x3f() { SetIdentity(); }
    // Nine floats in storage order.
    explicit Matrix3x3f(const float data[9]);

    static Matrix3x3f FromMatrix4x4(const Matrix4x4f& m);

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    float Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int i) { return m_Data[i]; }
    float operator[](int i) const { return m_Data[i]; }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    Matrix3x3f& SetScale(const Vector3f& s);
    Matrix3x3f& SetAxesAsRows(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    // Right-handed rotation by angle (radians) about axis; the axis is used as given (not normalised).
    Matrix3x3f& SetAxisAngle(const Vector3f& axis, float angle);
    // Rotation that turns the direction of from into that of to; both expected normalised.
    Matrix3x3f& SetFromToRotation(const Vector3f& from, const Vector3f& to);

    Matrix3x3f& operator*=(const Matrix3x3f& b);
    Matrix3x3f& Transpose();
    // On a singular matrix returns false and leaves all zeros.
    bool Invert();
    // Normal matrices: Invert, then Transpose; returns the flag of the inverse.
    bool InvertTranspose();

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }
};

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b);
