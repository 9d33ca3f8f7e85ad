#pragma once
// Conversions between the kit's values and Bullet's; private to the kit.
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "Platform/PhysicsKit/KitTypes.h"

namespace PhysicsKit
{
inline btVector3 ToBullet(const Vector3f& v)
{
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBullet(const Quaternionf& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBullet(const Pose& pose)
{
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}
inline Vector3f FromBullet(const btVector3& v)
{
    return Vector3f(v.x(), v.y(), v.z());
}
inline Quaternionf FromBullet(const btQuaternion& q)
{
    return Quaternionf(q.x(), q.y(), q.z(), q.w());
}
inline bool IsIdentity(const Pose& pose)
{
    return pose.position == Vector3f(0, 0, 0) && pose.rotation == Quaternionf(0, 0, 0, 1);
}
// The world velocity of a body's point given in world space.
inline btVector3 PointVelocity(const btRigidBody& body, const btVector3& point)
{
    return body.getVelocityInLocalPoint(point - body.getCenterOfMassPosition());
}
} // namespace PhysicsKit
