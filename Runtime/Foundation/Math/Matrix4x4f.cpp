/*
 * Builds, combines, inverts and classifies 4x4 transforms for column vectors, stored column by
 * column with the translation in elements 12 to 14. The setters overwrite the matrix, while
 * Translate, Scale and operator*= multiply on the right, so the new step acts on a vector before
 * the existing ones. There are two inverses: Invert_Full takes a general matrix, Invert_General3D
 * relies on a bottom row of (0, 0, 0, 1), as MultiplyMatrices3x4 does for both its inputs. Both
 * inverses report a singular input by returning false with out set to zero.
 */
#include "Runtime/Foundation/Math/Matrix4x4f.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Foundation/Math/Quaternionf.h"

Matrix4x4f::Matrix4x4f(const float data[16])
{
    std::memcpy(m_Data, data, sizeof(m_Data));
}

Matrix4x4f Matrix4x4f::FromMatrix3x3(const Matrix3x3f& m)
{
    // Row 3 and column 3 are not touched below and keep what the default constructor gives them.
    Matrix4x4f r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r.Get(row, c) = m.Get(row, c);
    return r;
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[5] = m_Data[10] = m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    for (float& e : m_Data)
        e = 0.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& s)
{
    SetZero();
    m_Data[0] = s.x;
    m_Data[5] = s.y;
    m_Data[10] = s.z;
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& t)
{
    SetIdentity();
    m_Data[12] = t.x;
    m_Data[13] = t.y;
    m_Data[14] = t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& t, const Quaternionf& q)
{
    QuaternionToMatrix(q, *this);
    m_Data[12] = t.x;
    m_Data[13] = t.y;
    m_Data[14] = t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& t, const Quaternionf& q, const Vector3f& s)
{
    SetTR(t, q);
    // Scaling the columns of the rotation equals multiplying by the scale on the right, so a
    // vector is scaled first, then rotated, then moved. Column 3 is left out, which keeps the
    // translation unscaled.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) *= s[c];
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& t, const Quaternionf& q)
{
    // The inverse of move-after-rotate is to move back first, then rotate back; Translate
    // multiplies on the right and so gives that order. The conjugate is the inverse rotation only
    // for a unit quaternion.
    QuaternionToMatrix(Conjugate(q), *this);
    return Translate(-t);
}

Matrix4x4f& Matrix4x4f::SetAxesAsRows(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    SetIdentity();
    for (int c = 0; c < 3; ++c)
    {
        Get(0, c) = x[c];
        Get(1, c) = y[c];
        Get(2, c) = z[c];
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPositionAndAxes(const Vector3f& p, const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    const Vector3f* columns[4] = {&x, &y, &z, &p};
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = (*columns[c])[r];
        Get(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovY, float aspect, float zNear, float zFar)
{
    // Evaluated in this order, in single precision, so results match bit for bit.
    float half = ((fovY * 0.5f) / 360.0f * 2.0f) * 3.14159265358979323846f;
    // fovY is in degrees: 90 gives half = pi / 4 and a cotangent of 1.
    float cotangent = std::cos(half) / std::sin(half);
    SetPerspectiveCotan(cotangent, zNear, zFar);
    // Must follow SetPerspectiveCotan, which clears the matrix and writes the plain cotangent
    // here. Aspect 2 halves the x scale.
    Get(0, 0) = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotan, float zNear, float zFar)
{
    // The camera looks down -z, and depth runs from -1 at zNear to 1 at zFar after the divide by w
    // = -z. For 1 and 3, deltaZ is -2 and the depth row holds -2 and -3: z = -1 gives -1 / 1, z =
    // -3 gives 3 / 3. The two distances must differ.
    float deltaZ = zNear - zFar;
    SetZero();
    Get(0, 0) = cotan;
    Get(1, 1) = cotan;
    Get(2, 2) = (zNear + zFar) / deltaZ;
    Get(2, 3) = 2.0f * zNear * zFar / deltaZ;
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero();
    Get(0, 0) = 2.0f / (right - left);
    Get(0, 3) = -(left + right) / (right - left);
    Get(1, 1) = 2.0f / (top - bottom);
    Get(1, 3) = -(bottom + top) / (top - bottom);
    Get(2, 2) = -2.0f / (zFar - zNear);
    Get(2, 3) = -(zNear + zFar) / (zFar - zNear);
    Get(3, 3) = 1.0f;
    return *this;
}

// Takes top before bottom, the reverse of SetOrtho. The off-centre terms sit in column 2, not 3,
// so that they grow with z and remain a constant shift after the divide.
Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar)
{
    SetZero();
    Get(0, 0) = 2.0f * zNear / (right - left);
    Get(0, 2) = (left + right) / (right - left);
    Get(1, 1) = 2.0f * zNear / (top - bottom);
    Get(1, 2) = (top + bottom) / (top - bottom);
    Get(2, 2) = -(zNear + zFar) / (zFar - zNear);
    Get(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& t)
{
    // Only column 3 is written and only columns 0 to 2 feed the sums, so no copy is needed. Row 3
    // is included, which keeps projections correct.
    for (int r = 0; r < 4; ++r)
        Get(r, 3) += Get(r, 0) * t.x + Get(r, 1) * t.y + Get(r, 2) * t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& s)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r)
            Get(r, c) *= s[c];
    return *this;
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& b)
{
    // The product is built apart because this matrix is still being read as an operand.
    Matrix4x4f tmp;
    MultiplyMatrices4x4(this, &b, &tmp);
    *this = tmp;
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(Get(r, c), Get(c, r));
    return *this;
}

double Matrix4x4f::GetDeterminant() const
{
    // Widened before multiplying, so the products and their differences are formed in double
    // precision.
    double m00 = Get(0, 0), m01 = Get(0, 1), m02 = Get(0, 2), m03 = Get(0, 3);
    double m10 = Get(1, 0), m11 = Get(1, 1), m12 = Get(1, 2), m13 = Get(1, 3);
    double m20 = Get(2, 0), m21 = Get(2, 1), m22 = Get(2, 2), m23 = Get(2, 3);
    double m30 = Get(3, 0), m31 = Get(3, 1), m32 = Get(3, 2), m33 = Get(3, 3);
    // Expansion along the first row with 2x2 minors of the lower two rows.
    double s0 = m22 * m33 - m23 * m32, s1 = m21 * m33 - m23 * m31, s2 = m21 * m32 - m22 * m31;
    double s3 = m20 * m33 - m23 * m30, s4 = m20 * m32 - m22 * m30, s5 = m20 * m31 - m21 * m30;
    return m00 * (m11 * s0 - m12 * s1 + m13 * s2) - m01 * (m10 * s0 - m12 * s3 + m13 * s4) +
           m02 * (m10 * s1 - m11 * s3 + m13 * s5) - m03 * (m10 * s2 - m11 * s4 + m12 * s5);
}

bool Matrix4x4f::IsIdentity(float threshold) const
{
    for (int i = 0; i < 16; ++i)
    {
        // Diagonal elements are 0, 5, 10 and 15. The test is strict and negated: a threshold of 0
        // fails even an exact identity, and a NaN fails as well.
        float expected = (i % 5 == 0) ? 1.0f : 0.0f;
        if (!(std::fabs(m_Data[i] - expected) < threshold))
            return false;
    }
    return true;
}

// Gauss elimination on the input with an identity matrix attached in columns 4 to 7, which turn
// into the inverse. Taking the largest pivot limits rounding error. Row swaps exchange only the
// pointers r0 to r3, so later steps must go through these and not index wtmp. Only a pivot of
// exactly 0 counts as singular. The input is copied first, so out may be the same matrix.
bool Matrix4x4f::Invert_Full(const Matrix4x4f& in, Matrix4x4f& out)
{
    float wtmp[4][8];
    float *r0 = wtmp[0], *r1 = wtmp[1], *r2 = wtmp[2], *r3 = wtmp[3];
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            wtmp[r][c] = in.Get(r, c);
            wtmp[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    }
    auto fail = [&out]()
    {
        out.SetZero();
        return false;
    };
    auto eliminate = [](float* row, const float* pivot, int column)
    {
        float m = row[column] / pivot[column];
        // Starts after the pivot column; the entry that would become 0 keeps its old value and is
        // not read again.
        for (int s = column + 1; s < 8; ++s)
            row[s] -= m * pivot[s];
    };

    // Pivot rows bubble up from the bottom; a lower row moves only when strictly larger.
    if (std::fabs(r3[0]) > std::fabs(r2[0]))
        std::swap(r3, r2);
    if (std::fabs(r2[0]) > std::fabs(r1[0]))
        std::swap(r2, r1);
    if (std::fabs(r1[0]) > std::fabs(r0[0]))
        std::swap(r1, r0);
    if (r0[0] == 0.0f)
        return fail();
    eliminate(r1, r0, 0);
    eliminate(r2, r0, 0);
    eliminate(r3, r0, 0);

    if (std::fabs(r3[1]) > std::fabs(r2[1]))
        std::swap(r3, r2);
    if (std::fabs(r2[1]) > std::fabs(r1[1]))
        std::swap(r2, r1);
    if (r1[1] == 0.0f)
        return fail();
    eliminate(r2, r1, 1);
    eliminate(r3, r1, 1);

    if (std::fabs(r3[2]) > std::fabs(r2[2]))
        std::swap(r3, r2);
    if (r2[2] == 0.0f)
        return fail();
    eliminate(r3, r2, 2);
    if (r3[3] == 0.0f)
        return fail();

    float* rows[4] = {r0, r1, r2, r3};
    // From the bottom up, since each row subtracts the rows below, which must already be finished.
    // The left half only supplies factors, so just columns 4 to 7 are updated.
    for (int p = 3; p >= 0; --p)
    {
        float* row = rows[p];
        for (int below = p + 1; below < 4; ++below)
        {
            float m = row[below];
            for (int s = 4; s < 8; ++s)
                row[s] -= rows[below][s] * m;
        }
        float inv = 1.0f / row[p];
        for (int s = 4; s < 8; ++s)
            row[s] *= inv;
    }

    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.Get(r, c) = rows[r][c + 4];
    return true;
}

// Inverts the upper 3x3 part by cofactors, then derives the translation from it. Row 3 of the
// input is not read, so a projection does not belong here.
bool Matrix4x4f::Invert_General3D(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Split sums keep the cancellation between positive and negative terms to a single step.
    float pos = 0.0f, neg = 0.0f, t;
    t = in.Get(0, 0) * in.Get(1, 1) * in.Get(2, 2);
    (t >= 0.0f ? pos : neg) += t;
    t = in.Get(1, 0) * in.Get(2, 1) * in.Get(0, 2);
    (t >= 0.0f ? pos : neg) += t;
    t = in.Get(2, 0) * in.Get(0, 1) * in.Get(1, 2);
    (t >= 0.0f ? pos : neg) += t;
    t = -in.Get(0, 2) * in.Get(1, 1) * in.Get(2, 0);
    (t >= 0.0f ? pos : neg) += t;
    t = -in.Get(0, 1) * in.Get(1, 0) * in.Get(2, 2);
    (t >= 0.0f ? pos : neg) += t;
    t = -in.Get(0, 0) * in.Get(2, 1) * in.Get(1, 2);
    (t >= 0.0f ? pos : neg) += t;
    float det = pos + neg;

    // Fails when the size of det is below about 3.2e-13. A uniform scale of 1e-4 has det 1e-12 and
    // passes; 1e-5 has 1e-15 and fails.
    if (static_cast<double>(det * det) < 1e-25)
    {
        out.SetZero();
        return false;
    }

    float invDet = 1.0f / det;
    float r[9];
    r[0] = (in.Get(1, 1) * in.Get(2, 2) - in.Get(2, 1) * in.Get(1, 2)) * invDet;
    r[1] = -(in.Get(1, 0) * in.Get(2, 2) - in.Get(2, 0) * in.Get(1, 2)) * invDet;
    r[2] = (in.Get(1, 0) * in.Get(2, 1) - in.Get(2, 0) * in.Get(1, 1)) * invDet;
    r[3] = -(in.Get(0, 1) * in.Get(2, 2) - in.Get(2, 1) * in.Get(0, 2)) * invDet;
    r[4] = (in.Get(0, 0) * in.Get(2, 2) - in.Get(2, 0) * in.Get(0, 2)) * invDet;
    r[5] = -(in.Get(0, 0) * in.Get(2, 1) - in.Get(2, 0) * in.Get(0, 1)) * invDet;
    r[6] = (in.Get(0, 1) * in.Get(1, 2) - in.Get(1, 1) * in.Get(0, 2)) * invDet;
    r[7] = -(in.Get(0, 0) * in.Get(1, 2) - in.Get(1, 0) * in.Get(0, 2)) * invDet;
    r[8] = (in.Get(0, 0) * in.Get(1, 1) - in.Get(1, 0) * in.Get(0, 1)) * invDet;
    float tx = in.Get(0, 3), ty = in.Get(1, 3), tz = in.Get(2, 3);

    // r is column-major 3x3; out may alias in, so in is fully read above.
    for (int c = 0; c < 3; ++c)
    {
        for (int row = 0; row < 3; ++row)
            out.Get(row, c) = r[row + 3 * c];
        out.Get(3, c) = 0.0f;
    }
    for (int row = 0; row < 3; ++row)
        out.Get(row, 3) = -(r[row] * tx + r[row + 3] * ty + r[row + 6] * tz);
    out.Get(3, 3) = 1.0f;
    return true;
}

void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    float r[16];
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            float sum = a.Get(i, 0) * b.Get(0, j) + a.Get(i, 1) * b.Get(1, j) + a.Get(i, 2) * b.Get(2, j);
            // b's implied bottom row has its 1 in column 3, so only there is a's translation
            // added. The product is collected in r, which lets out be a or b.
            r[i + 4 * j] = j == 3 ? a.Get(i, 3) + sum : sum;
        }
    }
    r[3] = r[7] = r[11] = 0.0f;
    r[15] = 1.0f;
    std::memcpy(out.m_Data, r, sizeof(r));
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float eps)
{
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a[i] - b[i]) < eps))
            return false;
    return true;
}

// Compares the lengths of the first three columns. Near 1 means no scale; otherwise the ratio of
// longest to shortest decides. With eps 0.001, lengths 2, 2 and 2.001 have ratio 1.0005: uniform,
// and uniformScale is the shortest, 2. In the other two cases it stays 1. Lengths carry no sign,
// so mirroring does not show in the result.
int ClassifyMatrixScale(const Matrix4x4f& m, float& uniformScale, float eps)
{
    uniformScale = 1.0f;
    float lengths[3];
    for (int c = 0; c < 3; ++c)
        lengths[c] = std::sqrt(m[4 * c] * m[4 * c] + m[4 * c + 1] * m[4 * c + 1] + m[4 * c + 2] * m[4 * c + 2]);
    float minimum = std::fmin(std::fmin(lengths[0], lengths[1]), lengths[2]);
    float maximum = std::fmax(std::fmax(lengths[0], lengths[1]), lengths[2]);
    double e = eps;
    if (minimum >= 1.0 - e && maximum <= 1.0 + e)
        return kNoScaleTransform;
    // Must come before the division below; a column collapsed to zero counts as non-uniform, even
    // when all three are zero.
    if (minimum == 0.0f)
        return kNonUniformScaleTransform;
    if (static_cast<double>(maximum / minimum) < 1.0 + e)
    {
        uniformScale = minimum;
        return kUniformScaleTransform;
    }
    return kNonUniformScaleTransform;
}
