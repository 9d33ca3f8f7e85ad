/*
 * Checks how 4x4 and 3x3 matrices are built, multiplied, inverted, classified by scale and applied
 * to points. Vectors are columns, so in a product the right operand acts first. Expected values
 * are worked out by hand, reached by a second route through other matrix functions, or replaced by
 * the requirement that a matrix times its inverse is the identity. In-place calls are compared
 * byte for byte with calls that use a separate output. A failed inversion has to return false and
 * leave zeros in its output.
 */
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Tests/Runtime/Foundation/Math/MathTestHelpers.h"

namespace
{
// The last row is not 0, 0, 0, 1, so a routine that takes its input for affine gives a wrong
// result on this matrix.
Matrix4x4f SomeGeneralMatrix()
{
    const float rows[4][4] = {{2, -1, 0.5f, 3}, {0.25f, 4, 1, -2}, {1, 0, -3, 0.5f}, {0.1f, 0.2f, 0.3f, 1.5f}};
    return MatrixFromRows(rows);
}

// Mixes translation, a rotation about three axes and uneven scale. The last row stays 0, 0, 0, 1
// and the determinant is 2 * 0.5 * 3 = 3, so it can be inverted.
Matrix4x4f SomeAffineMatrix()
{
    Quaternionf q;
    EulerToQuaternion(Vector3f(0.3f, -1.2f, 2.1f), q);
    Matrix4x4f m;
    m.SetTRS(Vector3f(5, -6, 7), q, Vector3f(2, 0.5f, 3));
    return m;
}
} // namespace

TEST(MathMatrix4x4, LayoutIsColumnMajorWithTranslationIn12To14)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 2, 3));
    EXPECT_EQ(1.0f, m[12]);
    EXPECT_EQ(2.0f, m[13]);
    EXPECT_EQ(3.0f, m[14]);
    // Element (r, c) sits at index r + 4 * c, here 1 + 4 * 3 = 13. Comparing addresses shows that
    // Get refers to the stored element itself.
    EXPECT_EQ(&m.Get(1, 3), &m[13]);
    EXPECT_VEC3_NEAR(Vector3f(2, 2, 3), m.MultiplyPoint3(Vector3f(1, 0, 0)), 0.0f);
}

TEST(MathMatrix4x4, SetTRSThenTransformPointsAppliesScaleThenTranslation)
{
    Matrix4x4f m;
    const Vector3f t(10, 20, 30);
    m.SetTRS(t, Quaternionf::identity(), Vector3f(2, 3, 4));
    // Scale acts before translation: (1, 0, 0) becomes (2, 0, 0), then (12, 20, 30). The other
    // order would give x = (1 + 10) * 2 = 22.
    Vector3f points[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    TransformPoints3x4(m, points, points, 3); // in place
    EXPECT_VEC3_NEAR(Vector3f(12, 20, 30), points[0], 0.0f);
    EXPECT_VEC3_NEAR(Vector3f(10, 23, 30), points[1], 0.0f);
    EXPECT_VEC3_NEAR(Vector3f(10, 20, 34), points[2], 0.0f);
}

TEST(MathMatrix4x4, SetTRSIsTranslateRotateScaleProduct)
{
    Quaternionf q;
    EulerToQuaternion(Vector3f(0.4f, 0.9f, -0.3f), q);
    const Vector3f t(1, -2, 3), s(2, -1, 0.5f);
    Matrix4x4f trs;
    trs.SetTRS(t, q, s);
    Matrix4x4f composed, rotation, scale;
    composed.SetTranslate(t);
    QuaternionToMatrix(q, rotation);
    scale.SetScale(s);
    composed *= rotation;
    composed *= scale;
    EXPECT_TRUE(CompareApproximately(trs, composed, 1e-6f));

    // Scale multiplies on the right, so it acts before the rotation and translation already there
    // and leaves the translation column alone.
    Matrix4x4f viaPostOps;
    viaPostOps.SetTR(t, q);
    viaPostOps.Scale(s);
    EXPECT_TRUE(CompareApproximately(trs, viaPostOps, 1e-6f));
}

TEST(MathMatrix4x4, SetTRInverseUndoesSetTR)
{
    Quaternionf q;
    EulerToQuaternion(Vector3f(1.0f, 2.0f, 3.0f), q);
    Matrix4x4f tr, inv, product;
    tr.SetTR(Vector3f(4, 5, -6), q);
    inv.SetTRInverse(Vector3f(4, 5, -6), q);
    MultiplyMatrices4x4(&inv, &tr, &product);
    EXPECT_TRUE(product.IsIdentity(1e-5f));
}

TEST(MathMatrix4x4, MultiplyAppliesRightOperandFirstAndMayAlias)
{
    Matrix4x4f t, s;
    t.SetTranslate(Vector3f(1, 0, 0));
    s.SetScale(Vector3f(2, 2, 2));
    Matrix4x4f ts;
    MultiplyMatrices4x4(&t, &s, &ts);
    EXPECT_VEC3_NEAR(Vector3f(3, 2, 2), ts.MultiplyPoint3(Vector3f(1, 1, 1)), 0.0f);

    Matrix4x4f a = SomeGeneralMatrix(), b = SomeAffineMatrix(), expected;
    MultiplyMatrices4x4(&a, &b, &expected);
    // Copies serve as operand and output in turn, so a and b stay intact for the sum below. The 16
    // floats of 4 bytes must match the separate-output result exactly, so no element may be
    // overwritten while it is still needed.
    Matrix4x4f aliasA = a, aliasB = b;
    MultiplyMatrices4x4(&aliasA, &b, &aliasA);
    MultiplyMatrices4x4(&a, &aliasB, &aliasB);
    EXPECT_EQ(0, std::memcmp(expected.m_Data, aliasA.m_Data, 64));
    EXPECT_EQ(0, std::memcmp(expected.m_Data, aliasB.m_Data, 64));
    // Against the textbook sum.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.Get(r, k) * b.Get(k, c);
            EXPECT_NEAR(sum, expected.Get(r, c), 1e-4f);
        }
}

TEST(MathMatrix4x4, MultiplyMatrices3x4IgnoresRowThree)
{
    Matrix4x4f a = SomeAffineMatrix(), b = SomeAffineMatrix();
    b.Translate(Vector3f(1, 2, 3));
    Matrix4x4f expected;
    // Computed before row 3 is spoilt, because the 4x4 product does read that row. In column-major
    // order indices 3, 11 and 15 lie in it.
    MultiplyMatrices4x4(&a, &b, &expected);
    a[3] = 7.0f; // garbage in row 3 must not be read
    b[11] = -9.0f;
    b[15] = 4.0f;
    Matrix4x4f out;
    MultiplyMatrices3x4(a, b, out);
    EXPECT_TRUE(CompareApproximately(expected, out, 1e-4f));
    EXPECT_EQ(0.0f, out[3]);
    EXPECT_EQ(1.0f, out[15]);
}

TEST(MathMatrix4x4, InvertFullOfGeneralAndPermutationMatrices)
{
    Matrix4x4f m = SomeGeneralMatrix(), inv, product;
    ASSERT_TRUE(Matrix4x4f::Invert_Full(m, inv));
    MultiplyMatrices4x4(&m, &inv, &product);
    EXPECT_TRUE(product.IsIdentity(1e-5f));

    // A permutation needs pivoting on every column and inverts exactly to its transpose.
    const float rows[4][4] = {{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 0, 0}};
    Matrix4x4f p = MatrixFromRows(rows), pInv, pT = MatrixFromRows(rows);
    // memcmp also tells -0 from 0, so the computed inverse has to be free of negative zeros.
    pT.Transpose();
    ASSERT_TRUE(Matrix4x4f::Invert_Full(p, pInv));
    EXPECT_EQ(0, std::memcmp(pT.m_Data, pInv.m_Data, 64));
}

TEST(MathMatrix4x4, InvertFullInPlaceMatchesSeparateOutput)
{
    Matrix4x4f m = SomeGeneralMatrix(), separate;
    ASSERT_TRUE(Matrix4x4f::Invert_Full(m, separate));
    ASSERT_TRUE(Matrix4x4f::Invert_Full(m, m));
    EXPECT_EQ(0, std::memcmp(separate.m_Data, m.m_Data, 64));
}

TEST(MathMatrix4x4, InvertFullOfSingularMatricesFailsWithZeros)
{
    // Three ways to run out of pivots: a first column of zeros, two equal rows that cancel out,
    // and a gap that shows up in the last column.
    const float zeroColumn[4][4] = {{0, 1, 2, 3}, {0, 5, 6, 7}, {0, 9, 1, 2}, {0, 3, 4, 5}};
    const float equalRows[4][4] = {{1, 2, 3, 4}, {1, 2, 3, 4}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    const float zeroLast[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}};
    for (const auto* rows : {zeroColumn, equalRows, zeroLast})
    {
        // Starts as the identity, so zeros found here must have been written by the failing call.
        Matrix4x4f out;
        EXPECT_FALSE(Matrix4x4f::Invert_Full(MatrixFromRows(rows), out));
        EXPECT_TRUE(IsAllZero(out));
    }
}

TEST(MathMatrix4x4, InvertGeneral3DOfAffineMatrix)
{
    Matrix4x4f m = SomeAffineMatrix(), inv, full, product;
    ASSERT_TRUE(Matrix4x4f::Invert_General3D(m, inv));
    ASSERT_TRUE(Matrix4x4f::Invert_Full(m, full));
    EXPECT_TRUE(CompareApproximately(inv, full, 1e-5f));
    MultiplyMatrices4x4(&m, &inv, &product);
    EXPECT_TRUE(product.IsIdentity(1e-5f));

    Matrix4x4f alias = m;
    ASSERT_TRUE(Matrix4x4f::Invert_General3D(alias, alias));
    EXPECT_EQ(0, std::memcmp(inv.m_Data, alias.m_Data, 64));
}

TEST(MathMatrix4x4, InvertGeneral3DSingularityThreshold)
{
    // The determinant is the scale cubed: 1e-21 counts as singular, 1e-12 does not. The inverse
    // element is near 1e4, hence the wide tolerance of 1.
    struct Case
    {
        float scale;
        bool invertible;
    } cases[] = {{1e-7f, false}, {1e-4f, true}, {0.0f, false}};
    for (const Case& c : cases)
    {
        Matrix4x4f m, out;
        m.SetScale(Vector3f(c.scale, c.scale, c.scale));
        EXPECT_EQ(c.invertible, Matrix4x4f::Invert_General3D(m, out)) << c.scale;
        if (c.invertible)
            EXPECT_NEAR(1.0f / c.scale, out[0], 1.0f);
        else
            EXPECT_TRUE(IsAllZero(out));
    }
}

TEST(MathMatrix4x4, DeterminantInDouble)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(2, 3, 4));
    EXPECT_DOUBLE_EQ(24.0, m.GetDeterminant());
    const float rows[4][4] = {{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 0, 0}};
    EXPECT_DOUBLE_EQ(-1.0, MatrixFromRows(rows).GetDeterminant());
    // Exact for the float elements widened to double; a float evaluation is off by ~1e-6.
    EXPECT_NEAR(-40.174999934621155, SomeGeneralMatrix().GetDeterminant(), 1e-10);
}

TEST(MathMatrix4x4, IsIdentityThresholdIsStrict)
{
    // A new matrix is the identity. An element off by exactly the threshold already fails, since
    // the difference has to be below it.
    Matrix4x4f m;
    EXPECT_TRUE(m.IsIdentity(1e-5f));
    m.Get(0, 1) = 1e-5f;
    EXPECT_FALSE(m.IsIdentity(1e-5f));
    m.Get(0, 1) = 9e-6f;
    EXPECT_TRUE(m.IsIdentity(1e-5f));
}

TEST(MathMatrix4x4, ClassifyMatrixScale)
{
    Quaternionf q;
    EulerToQuaternion(Vector3f(0.5f, 1.0f, 1.5f), q);
    // The sign of the scale is lost: -3 is reported as 3. Without a uniform scale the output is
    // set to 1 and does not stay at its preset -1.
    struct Case
    {
        Vector3f scale;
        int expected;
        float uniform;
    } cases[] = {
        {Vector3f(1, 1, 1), kNoScaleTransform, 1.0f},         {Vector3f(2, 2, 2), kUniformScaleTransform, 2.0f},
        {Vector3f(1, 1, 2), kNonUniformScaleTransform, 1.0f}, {Vector3f(0, 1, 1), kNonUniformScaleTransform, 1.0f},
        {Vector3f(-3, -3, -3), kUniformScaleTransform, 3.0f},
    };
    for (const Case& c : cases)
    {
        Matrix4x4f m;
        m.SetTRS(Vector3f(1, 2, 3), q, c.scale);
        float uniform = -1.0f;
        EXPECT_EQ(c.expected, ClassifyMatrixScale(m, uniform, 1e-5f)) << c.scale.x << c.scale.y << c.scale.z;
        EXPECT_NEAR(c.uniform, uniform, 1e-5f);
    }
}

TEST(MathMatrix4x4, Projections)
{
    Matrix4x4f p;
    // cot(60 / 2 degrees) = 1.7320508. Element (2, 2) is -(far + near) / (far - near) and (2, 3)
    // is -2 * far * near / (far - near); the -1 in row 3 puts -z into w for the perspective
    // divide.
    p.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f);
    EXPECT_NEAR(1.7320508f, p.Get(1, 1), 1e-6f);
    EXPECT_NEAR(1.7320508f, p.Get(0, 0), 1e-6f);
    EXPECT_EQ(-1.0f, p.Get(3, 2));
    EXPECT_EQ(0.0f, p.Get(3, 3));
    EXPECT_NEAR(-1000.3f / 999.7f, p.Get(2, 2), 1e-6f);
    EXPECT_NEAR(-600.0f / 999.7f, p.Get(2, 3), 1e-6f);

    p.SetPerspective(90.0f, 2.0f, 1.0f, 10.0f);
    EXPECT_NEAR(0.5f, p.Get(0, 0), 1e-6f);

    Matrix4x4f o;
    o.SetOrtho(-2, 2, -1, 1, 0.5f, 10.5f);
    // The box maps onto the clip cube: far top right corner to (1, 1, 1).
    EXPECT_VEC3_NEAR(Vector3f(1, 1, 1), o.MultiplyPoint3(Vector3f(2, 1, -10.5f)), 1e-6f);
    EXPECT_VEC3_NEAR(Vector3f(-1, -1, -1), o.MultiplyPoint3(Vector3f(-2, -1, -0.5f)), 1e-6f);
    EXPECT_EQ(1.0f, o.Get(3, 3));

    Matrix4x4f f, expected;
    // The third argument is the top edge and the fourth the bottom, whereas SetOrtho takes the
    // bottom first. Here 2 * near / (right - left) = 2 * 1 / 2 = 1, the cotangent passed below.
    f.SetFrustum(-1, 1, 1, -1, 1, 10);
    expected.SetPerspectiveCotan(1.0f, 1, 10);
    EXPECT_TRUE(CompareApproximately(expected, f, 1e-6f));
}

TEST(MathMatrix4x4, BuildersFromAxes)
{
    // The axes are neither unit length nor perpendicular: both builders copy them as they are.
    // Nine different values make a swapped row and column show up.
    const Vector3f x(1, 2, 3), y(4, 5, 6), z(7, 8, 9), p(-1, -2, -3);
    Matrix4x4f rows, columns;
    rows.SetAxesAsRows(x, y, z);
    columns.SetPositionAndAxes(p, x, y, z);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(x[i], rows.Get(0, i));
        EXPECT_EQ(z[i], rows.Get(2, i));
        EXPECT_EQ(x[i], columns.Get(i, 0));
        EXPECT_EQ(p[i], columns.Get(i, 3));
    }
    EXPECT_EQ(0.0f, rows[12]);
    EXPECT_EQ(1.0f, rows[15]);
    EXPECT_EQ(0.0f, columns[3]);
    EXPECT_EQ(1.0f, columns[15]);
}

TEST(MathMatrix4x4, StridedTransformsSkipInterleavedData)
{
    struct Vertex
    {
        Vector3f position;
        float uv[2];
    };
    Vertex vertices[2] = {{Vector3f(1, 0, 0), {7, 8}}, {Vector3f(0, 1, 0), {9, 10}}};
    Matrix4x4f m;
    m.SetTRS(Vector3f(5, 5, 5), Quaternionf(0, 0, 0.70710677f, 0.70710677f), Vector3f(1, 1, 1));
    Vector3f rotated[2];
    // The quaternion is a quarter turn about z. The 3x3 variant leaves out the translation; it
    // runs first, because the 3x4 call overwrites the positions in place while its stride steps
    // over uv.
    TransformPoints3x3Strided(m, vertices, sizeof(Vertex), rotated, sizeof(Vector3f), 2);
    EXPECT_VEC3_NEAR(Vector3f(0, 1, 0), rotated[0], 1e-6f);
    EXPECT_VEC3_NEAR(Vector3f(-1, 0, 0), rotated[1], 1e-6f);
    TransformPoints3x4Strided(m, vertices, sizeof(Vertex), vertices, sizeof(Vertex), 2);
    EXPECT_VEC3_NEAR(Vector3f(5, 6, 5), vertices[0].position, 1e-6f);
    EXPECT_VEC3_NEAR(Vector3f(4, 5, 5), vertices[1].position, 1e-6f);
    EXPECT_EQ(9.0f, vertices[1].uv[0]);

    Vector3f untouched(3, 3, 3);
    TransformPoints3x4(m, &untouched, &untouched, 0);
    TransformPoints3x3(m, &untouched, &untouched, -1);
    EXPECT_VEC3_NEAR(Vector3f(3, 3, 3), untouched, 0.0f);
}

TEST(MathMatrix3x3, InvertAndFailure)
{
    Matrix3x3f m;
    m.SetAxisAngle(Vector3f(0, 0, 1), 0.7f);
    m *= Matrix3x3f().SetScale(Vector3f(2, 4, 8));
    Matrix3x3f inv = m;
    ASSERT_TRUE(inv.Invert());
    Matrix3x3f product = m * inv;
    // Indices 0, 4 and 8 form the diagonal.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(i % 4 == 0 ? 1.0f : 0.0f, product[i], 1e-6f);

    Matrix3x3f normal = m;
    ASSERT_TRUE(normal.InvertTranspose());
    Matrix3x3f invT = inv;
    invT.Transpose();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(invT[i], normal[i]);

    // Invert works in place, so on failure the original matrix is lost and zeros take its place.
    Matrix3x3f singular;
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_FALSE(singular.Invert());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(0.0f, singular[i]);
}

TEST(MathMatrix3x3, ConversionsKeepUpperBlock)
{
    Matrix4x4f m4 = SomeGeneralMatrix();
    Matrix3x3f m3 = Matrix3x3f::FromMatrix4x4(m4);
    // The fourth row and column of m4 are dropped on the way to 3x3 and come back as those of the
    // identity.
    Matrix4x4f back = Matrix4x4f::FromMatrix3x3(m3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_EQ(m4.Get(r, c), m3.Get(r, c));
            EXPECT_EQ(m4.Get(r, c), back.Get(r, c));
        }
    EXPECT_EQ(0.0f, back[3]);
    EXPECT_EQ(0.0f, back[12]);
    EXPECT_EQ(1.0f, back[15]);

    Matrix3x3f rows;
    rows.SetAxesAsRows(Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9));
    EXPECT_EQ(2.0f, rows.Get(0, 1));
    EXPECT_EQ(7.0f, rows.Get(2, 0));
}
