/*
 * Carries boxes into another space as new axis-aligned boxes, which may grow when the box is
 * rotated. Most of the transforms move the center and rebuild the extents from absolute matrix
 * rows; the corner version measures the eight moved corners instead. The last function projects
 * the clip cube rather than a box.
 */
#include "Runtime/Foundation/Math/AABBUtility.h"

#include <cmath>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Foundation/Math/Quaternionf.h"

namespace
{
// On each axis the farthest corner is the one whose signs match the matrix row, so its reach is
// the sum of absolute products. A quarter turn about z takes extents (1, 2, 3) to (2, 1, 3).
template <typename M> Vector3f RotateExtents(const M& m, const Vector3f& e)
{
    Vector3f r;
    for (int i = 0; i < 3; ++i)
        r[i] = std::fabs(m.Get(i, 0) * e.x) + std::fabs(m.Get(i, 1) * e.y) + std::fabs(m.Get(i, 2) * e.z);
    return r;
}
} // namespace

void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& result)
{
    Vector3f extent = RotateExtents(m, box.m_Extent);
    result.m_Center = m.MultiplyPoint3(box.m_Center);
    result.m_Extent = extent;
}

void TransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& result)
{
    Matrix3x3f r;
    QuaternionToMatrix3x3(rotation, r);
    Vector3f extent = RotateExtents(r, box.m_Extent);
    result.m_Center = r.MultiplyVector3(box.m_Center) + position;
    result.m_Extent = extent;
}

void TransformAABBByCorners(const AABB& box, const Matrix4x4f& m, AABB& result)
{
    Vector3f corners[8];
    box.GetCorners(corners);
    // Inverted infinities let the first corner set both bounds.
    Vector3f lo = Vector3f::infinityVec, hi = -Vector3f::infinityVec;
    for (const Vector3f& c : corners)
    {
        Vector3f p = m.MultiplyPoint3(c);
        lo = Min(lo, p);
        hi = Max(hi, p);
    }
    result.m_Center = (lo + hi) * 0.5f;
    result.m_Extent = (hi - lo) * 0.5f;
}

void InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& result)
{
    Matrix3x3f r;
    // The conjugate undoes a rotation only for a unit quaternion. The position is subtracted
    // before rotating, the reverse of rotate-then-translate.
    QuaternionToMatrix3x3(Conjugate(rotation), r);
    Vector3f extent = RotateExtents(r, box.m_Extent);
    result.m_Center = r.MultiplyVector3(box.m_Center - position);
    result.m_Extent = extent;
}

void CalculateFrustumCorners(const Matrix4x4f& m, Vector3f corners[8])
{
    // Corners go round each face, so index 2 is (1, 1, -1); in the bit order of AABB::GetCorners
    // index 2 lies at -x.
    static const float kCube[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                      {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; ++i)
    {
        float q[4];
        for (int r = 0; r < 4; ++r)
            q[r] = m.Get(r, 0) * kCube[i][0] + m.Get(r, 1) * kCube[i][1] + m.Get(r, 2) * kCube[i][2] + m.Get(r, 3);
        if (std::fabs(q[3]) > 1e-7f)
        {
            float inv = 1.0f / q[3];
            corners[i] = Vector3f(q[0] * inv, q[1] * inv, q[2] * inv);
        }
        else
            corners[i] = Vector3f(0.0f, 0.0f, 0.0f);
    }
}
