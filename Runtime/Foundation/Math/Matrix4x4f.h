#pragma once
// 4x4 float matrix, column-major: the element in row r, column c is at index r + 4c. Points are
// column vectors multiplied on the right (p' = M p); the translation is in elements 12, 13, 14.
#include "Runtime/Foundation/Math/Vector3f.h"

class Matrix3x3f;
struct Quaternionf;

class Matrix4x4f
{
  public:
    float m_Data[16];

    Matrix4x4f() { SetIdentity(); }
    // Sixteen floats in storage order (a straight copy).
    explicit Matrix4x4f(const float data[16]);

    static Matrix4x4f FromMatrix3x3(const Matrix3x3f& m);

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    float Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator[](int i) { return m_Data[i]; }
    float operator[](int i) const { return m_Data[i]; }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    Matrix4x4f& SetScale(const Vector3f& s);
    Matrix4x4f& SetTranslate(const Vector3f& t);
    Matrix4x4f& SetTR(const Vector3f& t, const Quaternionf& q);
    // T * R * S.
    Matrix4x4f& SetTRS(const Vector3f& t, const Quaternionf& q, const Vector3f& s);
    // Inverse of SetTR(t, q) for a unit q.
    Matrix4x4f& SetTRInverse(const Vector3f& t, const Quaternionf& q);
    Matrix4x4f& SetAxesAsRows(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetPositionAndAxes(const Vector3f& p, const Vector3f& x, const Vector3f& y, const Vector3f& z);

    // fovY in degrees. Degenerate arguments (fovY 0, near == far) give infinities or NaNs.
    Matrix4x4f& SetPerspective(float fovY, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveCotan(float cotan, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The third and fourth parameters are top then bottom: with top > bottom this is the usual frustum.
    Matrix4x4f& SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar);

    // Post-multiplications: this = this * T(t), this = this * S(s).
    Matrix4x4f& Translate(const Vector3f& t);
    Matrix4x4f& Scale(const Vector3f& s);
    Matrix4x4f& operator*=(const Matrix4x4f& b);
    Matrix4x4f& Transpose();

    double GetDeterminant() const;
    bool IsIdentity(float threshold) const;

    // General inverse by Gauss-Jordan elimination; in and out may be the same matrix. A singular
    // matrix gives false and an all-zero out.
    static bool Invert_Full(const Matrix4x4f& in, Matrix4x4f& out);
    // Inverse of an affine matrix (row 3 of in is not read); false and all zeros when singular.
    static bool Invert_General3D(const Matrix4x4f& in, Matrix4x4f& out);

    Vector3f MultiplyPoint3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z + m_Data[12],
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z + m_Data[13],
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z + m_Data[14]);
    }
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }
    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }
};

// out = a * b. Reads all of a and b before writing, so out may alias either.
void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out);
// Affine product; row 3 of a and b is not read and row 3 of out becomes (0, 0, 0, 1).
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float eps);

enum MatrixScaleClass
{
    kNoScaleTransform = 0,
    kUniformScaleTransform = 1,
    kNonUniformScaleTransform = 2,
};
// 0 no scale, 1 uniform (uniformScale set), 2 non-uniform or degenerate; callers pass 1e-5.
int ClassifyMatrixScale(const Matrix4x4f& m, float& uniformScale, float eps);

// Batch transforms without perspective divide; nothing happens for count <= 0. Each point is read
// whole before its result is written, so in and out may be the same array.
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
// As above with byte strides between consecutive points.
void TransformPoints3x3Strided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride, int count);
void TransformPoints3x4Strided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride, int count);
