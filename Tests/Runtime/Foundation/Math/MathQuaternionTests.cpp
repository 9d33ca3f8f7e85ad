/*
 * Checks quaternions against the other forms of a rotation: Euler angles in radians, 3x3 and 4x4
 * matrices, and pairs of directions. Rotating a vector is the common ground, since each form must
 * move it to the same place. Components are ordered x, y, z, w. As q and -q describe the same
 * rotation, round trips compare the absolute dot product with 1 instead of comparing components.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Tests/Runtime/Foundation/Math/MathTestHelpers.h"

namespace
{
const float kPi = 3.14159265358979323846f;

double Determinant(const Matrix3x3f& m)
{
    // Widening the first factor of each product keeps the whole expansion in double. A rotation
    // gives +1, a mirroring matrix -1.
    return double(m.Get(0, 0)) * (double(m.Get(1, 1)) * m.Get(2, 2) - double(m.Get(1, 2)) * m.Get(2, 1)) -
           double(m.Get(0, 1)) * (double(m.Get(1, 0)) * m.Get(2, 2) - double(m.Get(1, 2)) * m.Get(2, 0)) +
           double(m.Get(0, 2)) * (double(m.Get(1, 0)) * m.Get(2, 1) - double(m.Get(1, 1)) * m.Get(2, 0));
}
} // namespace

TEST(MathQuaternion, EulerToQuaternionReferenceValue)
{
    Quaternionf q;
    EulerToQuaternion(Vector3f(0.3f, 0.5f, 0.7f), q);
    EXPECT_QUAT_NEAR(Quaternionf(0.2199f, 0.1801f, 0.2938f, 0.9126f), q, 1e-4f);
}

TEST(MathQuaternion, EulerAppliesZThenXThenY)
{
    const Vector3f euler(0.4f, -0.8f, 1.3f);
    Quaternionf q, qx, qy, qz;
    EulerToQuaternion(euler, q);
    EulerToQuaternion(Vector3f(euler.x, 0, 0), qx);
    EulerToQuaternion(Vector3f(0, euler.y, 0), qy);
    EulerToQuaternion(Vector3f(0, 0, euler.z), qz);
    // The rightmost factor acts on a vector first.
    EXPECT_QUAT_NEAR(qy * qx * qz, q, 1e-6f);
    // A quarter turn about z takes x to y.
    Quaternionf quarter;
    EulerToQuaternion(Vector3f(0, 0, kPi / 2), quarter);
    EXPECT_VEC3_NEAR(Vector3f(0, 1, 0), RotateVectorByQuat(quarter, Vector3f(1, 0, 0)), 1e-6f);
}

TEST(MathQuaternion, EulerRoundTrips)
{
    // Angles come back in the range 0 to 2 pi, so -0.2 returns as 6.0831855. At x = +-pi/2 the y
    // and z turns share an axis: z becomes 0 and y takes 0.4 - 0.3 = 0.1 or 0.4 + 0.3 = 0.7. The
    // function then returns false, though its angles still give the same rotation.
    struct Case
    {
        Vector3f in;
        Vector3f out;
        bool regular;
    } cases[] = {
        {Vector3f(0.3f, 0.5f, 0.7f), Vector3f(0.3f, 0.5f, 0.7f), true},
        {Vector3f(-0.2f, 1.1f, 2.0f), Vector3f(6.0831855f, 1.1f, 2.0f), true},
        {Vector3f(0, 0, 0), Vector3f(0, 0, 0), true},
        {Vector3f(1.0f, -2.0f, -3.0f), Vector3f(1.0f, 2 * kPi - 2.0f, 2 * kPi - 3.0f), true},
        {Vector3f(kPi / 2, 0.4f, 0.3f), Vector3f(kPi / 2, 0.1f, 0.0f), false},
        {Vector3f(-kPi / 2, 0.4f, 0.3f), Vector3f(3 * kPi / 2, 0.7f, 0.0f), false},
    };
    for (const Case& c : cases)
    {
        Quaternionf q;
        EulerToQuaternion(c.in, q);
        Vector3f out(9, 9, 9);
        EXPECT_EQ(c.regular, QuaternionToEuler(q, out)) << c.in.x << " " << c.in.y << " " << c.in.z;
        EXPECT_VEC3_NEAR(c.out, out, 2e-3f);
        // Whatever the angles, they describe the same rotation.
        Quaternionf back;
        EulerToQuaternion(out, back);
        EXPECT_NEAR(1.0f, std::fabs(Dot(q, back)), 1e-5f);
    }
}

TEST(MathQuaternion, MatrixConversionsAgreeWithVectorRotation)
{
    // Half turns have trace 1 + 2 * cos(pi) = -1, and one about each axis makes a different
    // diagonal element the largest.
    const Vector3f eulers[] = {Vector3f(0.1f, 0.2f, 0.3f), Vector3f(3.0f, -1.0f, 2.5f), Vector3f(0, kPi, 0),
                               Vector3f(kPi, 0, 0), Vector3f(0, 0, kPi)};
    const Vector3f v(0.3f, -2.0f, 1.5f);
    for (const Vector3f& e : eulers)
    {
        Quaternionf q;
        EulerToQuaternion(e, q);
        Matrix3x3f m3;
        Matrix4x4f m4;
        QuaternionToMatrix3x3(q, m3);
        QuaternionToMatrix(q, m4);
        EXPECT_VEC3_NEAR(RotateVectorByQuat(q, v), m3.MultiplyVector3(v), 1e-5f);
        EXPECT_VEC3_NEAR(RotateVectorByQuat(q, v), m4.MultiplyPoint3(v), 1e-5f);
        EXPECT_EQ(0.0f, m4[12]);
        EXPECT_EQ(1.0f, m4[15]);
        // Back to a quaternion, up to sign (the trace <= 0 branches are the half turns).
        Quaternionf back;
        MatrixToQuaternion(m3, back);
        EXPECT_NEAR(1.0f, std::fabs(Dot(q, back)), 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(MathQuaternion, SlerpBranches)
{
    Quaternionf a, b;
    EulerToQuaternion(Vector3f(0, 0.2f, 0), a);
    EulerToQuaternion(Vector3f(0, 1.8f, 0), b);
    Quaternionf mid, expected;
    // Halfway between 0.2 and 1.8 about the same axis is 1.0. The dot product is cos(0.8), about
    // 0.70, well below the 0.95 asserted further down.
    Slerp(a, b, 0.5f, mid);
    EulerToQuaternion(Vector3f(0, 1.0f, 0), expected);
    EXPECT_QUAT_NEAR(expected, mid, 1e-6f);

    // The sign flip: q and -q are the same rotation, so every t gives q.
    for (float t : {0.0f, 0.3f, 1.0f})
    {
        Slerp(a, -a, t, mid);
        EXPECT_QUAT_NEAR(a, mid, 1e-6f);
    }

    // 10 degrees apart: the normalised linear branch, still unit length and near the true slerp.
    Quaternionf c;
    EulerToQuaternion(Vector3f(0, 0.2f + 10 * kPi / 180, 0), c);
    // The dot is cos(5 degrees), about 0.996, since a quaternion holds half the angle. The
    // assertion keeps the inputs close enough for the linear branch.
    ASSERT_GT(Dot(a, c), 0.95f);
    Slerp(a, c, 0.5f, mid);
    EulerToQuaternion(Vector3f(0, 0.2f + 5 * kPi / 180, 0), expected);
    EXPECT_NEAR(1.0f, Magnitude(mid), 1e-6f);
    EXPECT_QUAT_NEAR(expected, mid, 1e-4f);

    // t is not clamped.
    Slerp(a, b, 2.0f, mid);
    // Extrapolates to 0.2 + 2 * (1.8 - 0.2) = 3.4.
    EulerToQuaternion(Vector3f(0, 3.4f, 0), expected);
    EXPECT_QUAT_NEAR(expected, mid, 1e-5f);
}

TEST(MathQuaternion, AngleBetweenQuaternions)
{
    Quaternionf a, b;
    EulerToQuaternion(Vector3f(0, 0, 0.25f), a);
    EulerToQuaternion(Vector3f(0, 0, 1.25f), b);
    // The dot is cos(0.5), and twice its arc cosine is 1. Negating b must change nothing, so the
    // sign of the dot is ignored. Without the clamp, the arc cosine of 1.001 would be NaN.
    EXPECT_NEAR(1.0f, AngleBetweenQuaternions(a, b), 1e-5f);
    EXPECT_NEAR(1.0f, AngleBetweenQuaternions(a, -b), 1e-5f);
    EXPECT_EQ(0.0f, AngleBetweenQuaternions(a, a * 1.001f)); // a dot above 1 is clamped
}

TEST(MathQuaternion, FromToRotation)
{
    Quaternionf q;
    FromToRotation(Vector3f(1, 0, 0), Vector3f(0, 1, 0), q);
    EXPECT_QUAT_NEAR(Quaternionf(0, 0, 0.7071068f, 0.7071068f), q, 1e-6f);
    FromToRotation(Vector3f(1, 0, 0), Vector3f(1, 0, 0), q);
    EXPECT_QUAT_NEAR(Quaternionf::identity(), q, 0.0f);
    // Lengths do not matter; zero vectors give the identity.
    FromToRotation(Vector3f(0, 0, 3), Vector3f(0, -5, 0), q);
    EXPECT_VEC3_NEAR(Vector3f(0, -1, 0), RotateVectorByQuat(q, Vector3f(0, 0, 1)), 1e-6f);
    // Preset to a half turn about x, so the identity has to be written by the call. A length of
    // 1e-6 already counts as zero.
    q = Quaternionf(1, 0, 0, 0);
    FromToRotation(Vector3f(0, 0, 0), Vector3f(0, 1, 0), q);
    EXPECT_QUAT_NEAR(Quaternionf::identity(), q, 0.0f);
    q = Quaternionf(1, 0, 0, 0);
    FromToRotation(Vector3f(1, 0, 0), Vector3f(0, 0, 1e-6f), q);
    EXPECT_QUAT_NEAR(Quaternionf::identity(), q, 0.0f);
}

TEST(MathQuaternion, FromToRotationOfOppositeDirectionsIsAProperHalfTurn)
{
    // Includes directions along x, where the first choice of perpendicular axis is degenerate.
    const Vector3f froms[] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1), Normalize(Vector3f(1, 2, 3)),
                              Normalize(Vector3f(-0.3f, 0.1f, -4))};
    for (const Vector3f& from : froms)
    {
        // Opposite vectors have a zero cross product, which gives no axis, so a perpendicular one
        // has to be picked.
        const Vector3f to = -from;
        Matrix3x3f m;
        m.SetFromToRotation(from, to);
        // Negating all three axes would also map from to -from, but with determinant -1; this
        // check rules such a matrix out.
        EXPECT_NEAR(1.0, Determinant(m), 1e-5) << from.x << " " << from.y << " " << from.z;
        EXPECT_VEC3_NEAR(to, m.MultiplyVector3(from), 1e-6f);
        Matrix3x3f mmT = m, mT = m;
        mT.Transpose();
        mmT *= mT;
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(i % 4 == 0 ? 1.0f : 0.0f, mmT[i], 1e-6f);

        Quaternionf q;
        FromToRotation(from, to, q);
        EXPECT_NEAR(0.0f, q.w, 1e-6f); // half turn, not the identity
        EXPECT_VEC3_NEAR(to, RotateVectorByQuat(q, from), 1e-5f);
    }
}

TEST(MathQuaternion, FromToRotationMapsGeneralDirections)
{
    // The second pair is almost opposite and the third almost parallel. Lengths differ, so both
    // sides are normalised before comparing.
    const Vector3f pairs[][2] = {{Vector3f(1, 2, 3), Vector3f(-2, 0.5f, 1)},
                                 {Vector3f(0, 0, 1), Vector3f(0.01f, 0, -1)},
                                 {Vector3f(5, -1, 0), Vector3f(5, -1, 0.01f)}};
    for (const auto& p : pairs)
    {
        Quaternionf q;
        FromToRotation(p[0], p[1], q);
        EXPECT_VEC3_NEAR(Normalize(p[1]), RotateVectorByQuat(q, Normalize(p[0])), 1e-4f);
    }
}

TEST(MathQuaternion, LookRotation)
{
    // A forward vector that is zero or parallel to up fails. The quaternion version then leaves
    // its output alone, while the matrix version writes the identity; the scale of 5 makes that
    // write visible.
    Quaternionf q(0.1f, 0.2f, 0.3f, 0.9f);
    const Quaternionf preset = q;
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 2, 0), Vector3f(0, 1, 0), q));
    EXPECT_EQ(preset, q);
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 0, 0), Vector3f(0, 1, 0), q));
    EXPECT_EQ(preset, q);

    Matrix3x3f m;
    m.SetScale(Vector3f(5, 5, 5));
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 1, 0), Vector3f(0, 3, 0), m));
    EXPECT_EQ(1.0f, m[0]); // identity on a degenerate input
    EXPECT_EQ(0.0f, m[3]);

    // The rotation takes z to the forward vector and, as up is already perpendicular to it, y to
    // up.
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(1, 0, 0), Vector3f(0, 1, 0), q));
    EXPECT_VEC3_NEAR(Vector3f(1, 0, 0), RotateVectorByQuat(q, Vector3f(0, 0, 1)), 1e-6f);
    EXPECT_VEC3_NEAR(Vector3f(0, 1, 0), RotateVectorByQuat(q, Vector3f(0, 1, 0)), 1e-6f);

    // The forward length of 4 drops out, and looking along z gives the exact identity.
    ASSERT_TRUE(LookRotationToMatrix(Vector3f(0, 0, 4), Vector3f(0, 1, 0), m));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(i % 4 == 0 ? 1.0f : 0.0f, m[i], 0.0f);
}

TEST(MathQuaternion, SetAxisAngleIsRightHanded)
{
    Matrix3x3f m;
    m.SetAxisAngle(Vector3f(0, 0, 1), kPi / 2);
    EXPECT_VEC3_NEAR(Vector3f(0, 1, 0), m.MultiplyVector3(Vector3f(1, 0, 0)), 1e-6f);
    m.SetAxisAngle(Vector3f(1, 0, 0), kPi / 2);
    EXPECT_VEC3_NEAR(Vector3f(0, 0, 1), m.MultiplyVector3(Vector3f(0, 1, 0)), 1e-6f);
    // Matches the quaternion of the same rotation.
    const Vector3f axis = Normalize(Vector3f(1, -2, 0.5f));
    m.SetAxisAngle(axis, 0.8f);
    // A quaternion holds the sine and cosine of half the angle, 0.8 / 2 = 0.4, and the axis must
    // have unit length for q to have it too.
    const float s = std::sin(0.4f);
    Quaternionf q(axis.x * s, axis.y * s, axis.z * s, std::cos(0.4f));
    EXPECT_VEC3_NEAR(RotateVectorByQuat(q, Vector3f(3, 1, 2)), m.MultiplyVector3(Vector3f(3, 1, 2)), 1e-5f);
}
