/*
 * Builds, multiplies and inverts 3x3 matrices in place, the setters returning the matrix itself so
 * that calls can be chained. Inversion has no arithmetic of its own: it goes through Matrix4x4f
 * and copies the upper-left block back.
 */
#include "Runtime/Foundation/Math/Matrix3x3f.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "Runtime/Foundation/Math/FromToRotation.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"

Matrix3x3f::Matrix3x3f(const float data[9])
{
    std::memcpy(m_Data, data, sizeof(m_Data));
}

Matrix3x3f Matrix3x3f::FromMatrix4x4(const Matrix4x4f& m)
{
    Matrix3x3f r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r.Get(row, c) = m.Get(row, c);
    return r;
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[4] = m_Data[8] = 1.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    for (float& e : m_Data)
        e = 0.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& s)
{
    SetZero();
    m_Data[0] = s.x;
    m_Data[4] = s.y;
    m_Data[8] = s.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetAxesAsRows(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    for (int i = 0; i < 3; ++i)
    {
        Get(0, i) = a[i];
        Get(1, i) = b[i];
        Get(2, i) = c[i];
    }
    return *this;
}

Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& a, float angle)
{
    // Each element is the axis product scaled by 1 - cos, plus the cos or sin part. This is a pure
    // rotation only for a unit axis. About (0, 0, 1) by 90 degrees, element (1, 0) is 1 and (0, 1)
    // is -1, so x turns to y.
    float co = std::cos(angle), si = std::sin(angle), t = 1.0f - co;
    Get(0, 0) = co + t * a.x * a.x;
    Get(1, 1) = co + t * a.y * a.y;
    Get(2, 2) = co + t * a.z * a.z;
    Get(1, 0) = t * a.y * a.x + si * a.z;
    Get(2, 0) = t * a.z * a.x - si * a.y;
    Get(0, 1) = t * a.x * a.y - si * a.z;
    Get(2, 1) = t * a.z * a.y + si * a.x;
    Get(0, 2) = t * a.x * a.z + si * a.y;
    Get(1, 2) = t * a.y * a.z - si * a.x;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetFromToRotation(const Vector3f& from, const Vector3f& to)
{
    // Indexed row first, unlike m_Data, so it is copied element by element and not as a block.
    float rows[3][3];
    FromToRotationMatrix(from, to, rows);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Get(i, j) = rows[i][j];
    return *this;
}

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.Get(i, j) = a.Get(i, 0) * b.Get(0, j) + a.Get(i, 1) * b.Get(1, j) + a.Get(i, 2) * b.Get(2, j);
    return r;
}

Matrix3x3f& Matrix3x3f::operator*=(const Matrix3x3f& b)
{
    *this = *this * b;
    return *this;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

bool Matrix3x3f::Invert()
{
    Matrix4x4f m = Matrix4x4f::FromMatrix3x3(*this);
    // Input and output may be the same matrix, since Invert_Full copies its input before writing.
    // On failure it zeroes m, and the copy back then zeroes this matrix.
    bool ok = Matrix4x4f::Invert_Full(m, m);
    *this = FromMatrix4x4(m);
    return ok;
}

bool Matrix3x3f::InvertTranspose()
{
    bool ok = Invert();
    Transpose();
    return ok;
}
