/*
 * Casts rays against one shape, working out a box's pose once so that repeated casts need not
 * fetch and invert it. The constructor copies the box's half extents, rotation and inverse pose
 * into arrays, and Raycast rebuilds Bullet types from them; other shapes go through their own
 * cast. The copy is a snapshot: a box moved or resized afterwards is still hit where it was. The
 * shape is kept by pointer and must outlive the caster.
 */
#include "Platform/PhysicsKit/ShapeRaycaster.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BoxRaycast.h"
#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/KitShape.h"

namespace PhysicsKit
{
namespace
{
void StoreRows(const btMatrix3x3& basis, float* rows)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            rows[r * 3 + c] = basis[r][c];
}

btMatrix3x3 LoadRows(const float* rows)
{
    return btMatrix3x3(rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7], rows[8]);
}
} // namespace

ShapeRaycaster::ShapeRaycaster(Shape& shape) : m_Shape(&shape)
{
    const btCollisionShape* form = shape.GetCollisionShape();
    if (form->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return;
    m_Box = true;
    const btVector3 half = static_cast<const btBoxShape*>(form)->getHalfExtentsWithMargin();
    for (int axis = 0; axis < 3; ++axis)
        m_HalfExtents[axis] = half[axis];
    const btTransform boxToWorld = shape.GetWorldTransform();
    StoreRows(boxToWorld.getBasis(), m_Rotation);
    const btTransform worldToBox = boxToWorld.inverse();
    StoreRows(worldToBox.getBasis(), m_WorldToBox);
    // Slots 0 to 8 hold the inverse rotation row by row, so the inverse origin's y lands in slot
    // 10.
    for (int axis = 0; axis < 3; ++axis)
        m_WorldToBox[9 + axis] = worldToBox.getOrigin()[axis];
}

bool ShapeRaycaster::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                             RaycastHit& hit) const
{
    if (!m_Box)
        return m_Shape->Raycast(origin, direction, maxDistance, hit);
    // The same steps as the shape's own cast of a box.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z) || !(maxDistance >= 0))
        return false;
    // An infinite distance times a zero direction component would give NaN, hence the cap; its
    // square, 1e36, still fits a float.
    const float length = std::min(maxDistance, 1e18f);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + ToBullet(direction) * length;
    const btTransform worldToBox(LoadRows(m_WorldToBox),
                                 btVector3(m_WorldToBox[9], m_WorldToBox[10], m_WorldToBox[11]));
    btScalar fraction;
    btVector3 normal;
    if (!RaycastBoxInFrame(btVector3(m_HalfExtents[0], m_HalfExtents[1], m_HalfExtents[2]), LoadRows(m_Rotation),
                           worldToBox, from, to, fraction, normal))
        return false;
    hit.shape = m_Shape;
    hit.point = FromBullet(from.lerp(to, fraction));
    hit.normal = FromBullet(normal.normalized());
    // A fraction of 0.25 on a length of 8 gives 2, a world distance only when the direction is a
    // unit vector.
    hit.distance = fraction * length;
    hit.faceID = 0;
    return true;
}
} // namespace PhysicsKit
