/*
 * Checks the two box types, AABB (center and extent) and MinMaxAABB (lowest and highest corner),
 * for containment, distance, growth, corner order, union and transforms, and also the corners of a
 * frustum. Values that floats hold exactly are compared with zero tolerance, rotated ones with a
 * small tolerance. TransformAABB is cross-checked against TransformAABBByCorners on the same box
 * and matrix.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Tests/Runtime/Foundation/Math/MathTestHelpers.h"

namespace
{
const float kInf = std::numeric_limits<float>::infinity();
// The extent is half the size, so this box runs from -1 to 1 on each axis.
const AABB kUnitBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
} // namespace

TEST(MathAABB, ContainsIsInclusive)
{
    struct Case
    {
        Vector3f p;
        bool inside;
    } cases[] = {{Vector3f(0, 0, 0), true},    {Vector3f(1, 0, 0), true},        {Vector3f(1, 1, 0), true},
                 {Vector3f(-1, -1, -1), true}, {Vector3f(1.0001f, 0, 0), false}, {Vector3f(0, 0, -1.0001f), false}};
    // Points on a face (1, 0, 0), an edge (1, 1, 0) and a corner (-1, -1, -1) all count as inside.
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, kUnitBox.Contains(c.p)) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST(MathAABB, SqrDistanceAndClosestPoint)
{
    // Worked example: (-2, 0.5, -4) lies 1 outside in x and 3 outside in z, so the squared
    // distance is 1 + 9 = 10. A point within the box is its own closest point.
    struct Case
    {
        Vector3f p;
        float sqrDistance;
        Vector3f closest;
    } cases[] = {{Vector3f(3, 0, 0), 4, Vector3f(1, 0, 0)},
                 {Vector3f(3, 3, 0), 8, Vector3f(1, 1, 0)},
                 {Vector3f(-2, 0.5f, -4), 10, Vector3f(-1, 0.5f, -1)},
                 {Vector3f(0.25f, -0.5f, 1), 0, Vector3f(0.25f, -0.5f, 1)}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.sqrDistance, kUnitBox.SqrDistance(c.p));
        Vector3f closest;
        // A squared distance can't be -1, so a result that was never written fails the check.
        float sqrDistance = -1;
        kUnitBox.ClosestPoint(c.p, closest, sqrDistance);
        EXPECT_EQ(c.sqrDistance, sqrDistance);
        EXPECT_VEC3_NEAR(c.closest, closest, 0.0f);
    }
    // Off-center box.
    AABB box(Vector3f(10, 0, 0), Vector3f(1, 2, 3));
    // The box ends at x = 10 + 1 = 11, which leaves the point 1 away.
    EXPECT_EQ(1.0f, box.SqrDistance(Vector3f(12, 0, 0)));
}

TEST(MathAABB, EncapsulateAndCorners)
{
    AABB box = kUnitBox;
    // The x range grows from -1..1 to -1..2, giving center 0.5 and extent 1.5.
    box.Encapsulate(Vector3f(2, 0, 0));
    EXPECT_VEC3_NEAR(Vector3f(0.5f, 0, 0), box.m_Center, 0.0f);
    EXPECT_VEC3_NEAR(Vector3f(1.5f, 1, 1), box.m_Extent, 0.0f);
    box.Encapsulate(Vector3f(0, 0, 0)); // inside: unchanged
    EXPECT_VEC3_NEAR(Vector3f(1.5f, 1, 1), box.m_Extent, 0.0f);

    Vector3f corners[8];
    // This box spans (0, 0, 0) to (2, 4, 6). The bits of a corner's index choose the high side:
    // bit 0 for x, bit 1 for y, bit 2 for z.
    AABB(Vector3f(1, 2, 3), Vector3f(1, 2, 3)).GetCorners(corners);
    EXPECT_VEC3_NEAR(Vector3f(0, 0, 0), corners[0], 0.0f);
    EXPECT_VEC3_NEAR(Vector3f(2, 0, 0), corners[1], 0.0f);
    EXPECT_VEC3_NEAR(Vector3f(0, 4, 0), corners[2], 0.0f);
    EXPECT_VEC3_NEAR(Vector3f(0, 0, 6), corners[4], 0.0f);
    EXPECT_VEC3_NEAR(Vector3f(2, 4, 6), corners[7], 0.0f);

    MinMaxAABB(Vector3f(0, 0, 0), Vector3f(2, 4, 6)).GetCorners(corners);
    // MinMaxAABB goes around the low z face and then the high one. Corner 2 is (2, 4, 0) here but
    // (0, 4, 0) for AABB, so indexes can't be swapped between the two types.
    const Vector3f ring[8] = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(2, 4, 0), Vector3f(0, 4, 0),
                              Vector3f(0, 0, 6), Vector3f(2, 0, 6), Vector3f(2, 4, 6), Vector3f(0, 4, 6)};
    for (int i = 0; i < 8; ++i)
        EXPECT_VEC3_NEAR(ring[i], corners[i], 0.0f);

    EXPECT_EQ(Vector3f(0, 0, 0), AABB::zero.m_Center);
    EXPECT_EQ(Vector3f(0, 0, 0), AABB::zero.m_Extent);
}

TEST(MathAABB, MinMaxValidityAndUnion)
{
    // A default box has its minimum at infinity, which makes it invalid and lets a union ignore
    // it.
    MinMaxAABB empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(Vector3f(kInf, kInf, kInf), empty.m_Min);
    // Validity compares whole vectors: one infinite axis is still a valid box.
    EXPECT_TRUE(MinMaxAABB(Vector3f(kInf, 0, 0), Vector3f(1, 1, 1)).IsValid());

    const MinMaxAABB b(Vector3f(1, 1, 1), Vector3f(2, 2, 2));
    // Starts larger than b to show that SetUnion replaces the old bounds instead of growing them.
    MinMaxAABB u(Vector3f(-5, -5, -5), Vector3f(5, 5, 5));
    u.SetUnion(empty, b);
    EXPECT_EQ(b.m_Min, u.m_Min);
    EXPECT_EQ(b.m_Max, u.m_Max);
    u.SetUnion(b, empty);
    EXPECT_EQ(b.m_Max, u.m_Max);
    u.SetUnion(empty, empty);
    EXPECT_FALSE(u.IsValid());
    u.SetUnion(MinMaxAABB(Vector3f(-1, 0, 5), Vector3f(0, 3, 6)), b);
    EXPECT_EQ(Vector3f(-1, 0, 1), u.m_Min);
    EXPECT_EQ(Vector3f(2, 3, 6), u.m_Max);
}

TEST(MathAABB, TransformByRotation)
{
    const AABB box(Vector3f(1, 0, 0), Vector3f(2, 1, 0.5f));
    // A quarter turn about z takes (x, y) to (-y, x): center (1, 0, 0) moves to (0, 1, 0), and the
    // x and y extents swap from 2, 1 to 1, 2.
    const Quaternionf quarterZ(0, 0, 0.70710677f, 0.70710677f);
    AABB out;
    TransformAABB(box, Vector3f(0, 0, 0), quarterZ, out);
    EXPECT_VEC3_NEAR(Vector3f(0, 1, 0), out.m_Center, 1e-6f);
    EXPECT_VEC3_NEAR(Vector3f(1, 2, 0.5f), out.m_Extent, 1e-6f);

    Matrix4x4f m;
    m.SetTR(Vector3f(0, 0, 0), quarterZ);
    AABB byMatrix, byCorners;
    TransformAABB(box, m, byMatrix);
    TransformAABBByCorners(box, m, byCorners);
    EXPECT_VEC3_NEAR(out.m_Center, byMatrix.m_Center, 1e-6f);
    EXPECT_VEC3_NEAR(out.m_Extent, byMatrix.m_Extent, 1e-6f);
    EXPECT_VEC3_NEAR(out.m_Center, byCorners.m_Center, 1e-6f);
    EXPECT_VEC3_NEAR(out.m_Extent, byCorners.m_Extent, 1e-6f);
}

TEST(MathAABB, TransformWithScaleAndTranslationMatchesCorners)
{
    Quaternionf q;
    EulerToQuaternion(Vector3f(0.3f, 1.1f, -0.6f), q);
    Matrix4x4f m;
    // The negative y scale mirrors the box, and the extents must still match those taken from the
    // corners.
    m.SetTRS(Vector3f(4, -2, 9), q, Vector3f(2, -1, 0.5f));
    const AABB box(Vector3f(1, 2, 3), Vector3f(0.5f, 1.5f, 2));
    AABB a, b;
    TransformAABB(box, m, a);
    TransformAABBByCorners(box, m, b);
    EXPECT_VEC3_NEAR(b.m_Center, a.m_Center, 1e-5f);
    EXPECT_VEC3_NEAR(b.m_Extent, a.m_Extent, 1e-5f);
}

TEST(MathAABB, InverseTransformUndoesTransform)
{
    const AABB box(Vector3f(1, -2, 3), Vector3f(2, 1, 0.5f));
    const Vector3f position(7, 8, -9);
    // A quarter turn keeps the box aligned with the axes, so the way back restores its extents
    // too.
    const Quaternionf quarterZ(0, 0, 0.70710677f, 0.70710677f);
    AABB there, back;
    TransformAABB(box, position, quarterZ, there);
    InverseTransformAABB(there, position, quarterZ, back);
    EXPECT_VEC3_NEAR(box.m_Center, back.m_Center, 1e-5f);
    EXPECT_VEC3_NEAR(box.m_Extent, back.m_Extent, 1e-5f);

    // A general rotation gets the center back; the extents can only grow.
    Quaternionf q;
    EulerToQuaternion(Vector3f(0.3f, 0.4f, 0.5f), q);
    // Each transform encloses the turned box in a new axis-aligned one, which is why the extents
    // don't shrink back.
    TransformAABB(box, position, q, there);
    InverseTransformAABB(there, position, q, back);
    EXPECT_VEC3_NEAR(box.m_Center, back.m_Center, 1e-5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(back.m_Extent[i], box.m_Extent[i] - 1e-5f);
}

TEST(MathAABB, FrustumCorners)
{
    Vector3f corners[8];
    // The default matrix leaves points unchanged, so the result is the clip cube itself.
    CalculateFrustumCorners(Matrix4x4f(), corners);
    const Vector3f cube[8] = {Vector3f(-1, -1, -1), Vector3f(1, -1, -1), Vector3f(1, 1, -1), Vector3f(-1, 1, -1),
                              Vector3f(-1, -1, 1),  Vector3f(1, -1, 1),  Vector3f(1, 1, 1),  Vector3f(-1, 1, 1)};
    for (int i = 0; i < 8; ++i)
        EXPECT_VEC3_NEAR(cube[i], corners[i], 0.0f);

    Matrix4x4f flat;
    // Every corner then gets w = 0, and the expected result is the zero vector rather than a
    // division by zero.
    flat.Get(3, 3) = 0.0f; // row 3 all zero
    CalculateFrustumCorners(flat, corners);
    for (const Vector3f& c : corners)
        EXPECT_VEC3_NEAR(Vector3f(0, 0, 0), c, 0.0f);

    // Through the inverse projection: the near face at z = -near, the far face at z = -far.
    Matrix4x4f projection, inverse;
    // At 90 degrees and aspect 1 the half width equals the distance: 1 at the near face, 10 at the
    // far one.
    projection.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
    ASSERT_TRUE(Matrix4x4f::Invert_Full(projection, inverse));
    CalculateFrustumCorners(inverse, corners);
    EXPECT_VEC3_NEAR(Vector3f(-1, -1, -1), corners[0], 1e-5f);
    EXPECT_VEC3_NEAR(Vector3f(10, 10, -10), corners[6], 1e-4f);
}
