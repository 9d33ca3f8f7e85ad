/*
 * Ties a kit shape to the Bullet collision shape it owns and answers pose, bounds and ray queries
 * about that shape alone. CreateKitShape builds a plain shape or a wheel and fills it through the
 * setters, of which SetGroup and SetFlags mark the scene's pair filter as out of date. The queries
 * start from ShapeWorldTransform, which reads the actor's Bullet body, so the actor must have its
 * body before they are called.
 */
#include "Platform/PhysicsKit/KitShape.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BoxRaycast.h"
#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitWheelShape.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
Shape::Shape(Actor& actor, int type, btCollisionShape* collisionShape, int childIndex)
    : m_Actor(actor), m_Type(type), m_CollisionShape(collisionShape), m_ChildIndex(childIndex)
{
    // Bullet's contact callbacks see the colliding collision shape: it names its kit shape.
    if (collisionShape)
        collisionShape->setUserPointer(this);
}

Shape::~Shape()
{
    delete m_CollisionShape;
}

std::unique_ptr<Shape> CreateKitShape(Actor& actor, const ShapeDescription& description,
                                      btCollisionShape* collisionShape, int childIndex)
{
    std::unique_ptr<Shape> shape;
    if (description.type == kShapeWheel)
    {
        WheelShape* wheel = new WheelShape(actor, collisionShape, childIndex, description.wheel);
        shape.reset(wheel);
        // The scene keeps a plain pointer and does not own the wheel, so it has to forget the
        // wheel when the wheel is destroyed.
        actor.GetScene().AddWheel(*wheel);
    }
    else
        shape.reset(new Shape(actor, description.type, collisionShape, childIndex));
    shape->SetGroup(description.group);
    shape->SetFlags(description.flags);
    shape->SetMaterialIndex(description.materialIndex);
    shape->SetUserData(description.userData);
    shape->SetCCDSkeleton(description.ccdSkeleton);
    shape->SetLocalPoseValue(description.localPose);
    return shape;
}

void Shape::SetGroup(uint16_t group)
{
    // Larger numbers wrap instead of failing: with 32 groups, 35 & 31 gives 3. The mask works only
    // while kShapeGroupCount is a power of two.
    m_Group = static_cast<uint16_t>(group & (kShapeGroupCount - 1));
    m_Actor.GetScene().MarkFilterDirty();
}

void Shape::SetFlags(uint32_t flags)
{
    m_Flags = flags;
    m_Actor.GetScene().MarkFilterDirty();
}
} // namespace PhysicsKit

namespace PhysicsKit
{
namespace
{
// A shape that is the body's root takes the body's transform as it is. One inside a compound adds
// its child transform, found by child index, so that index must match the compound's order. For a
// body at (10, 0, 0) turned 90 degrees about z, a child at (1, 0, 0) ends up at (10, 1, 0).
btTransform ShapeWorldTransform(const Shape& shape)
{
    const btRigidBody* body = shape.GetActor().GetBody();
    btTransform world = body->getWorldTransform();
    const btCollisionShape* root = body->getCollisionShape();
    if (root != shape.GetCollisionShape() && root->isCompound())
        world = world * static_cast<const btCompoundShape*>(root)->getChildTransform(shape.GetChildIndex());
    return world;
}
} // namespace

btTransform Shape::GetWorldTransform() const
{
    return ShapeWorldTransform(*this);
}

// Reads Bullet's transforms and not m_LocalPose, so SetLocalPoseValue alone does not change the
// result.
Pose Shape::GetGlobalPose() const
{
    const btTransform world = ShapeWorldTransform(*this);
    Pose pose;
    pose.position = FromBullet(world.getOrigin());
    pose.rotation = FromBullet(world.getRotation());
    return pose;
}

void Shape::GetWorldBounds(Vector3f& minimum, Vector3f& maximum) const
{
    btVector3 low, high;
    // The bounds are axis-aligned and grow as the shape turns: a box with half extents of 1,
    // turned 45 degrees about z, reaches about 1.41 along x and y.
    m_CollisionShape->getAabb(ShapeWorldTransform(*this), low, high);
    minimum = FromBullet(low);
    maximum = FromBullet(high);
}

bool Shape::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, RaycastHit& hit) const
{
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    // On false, hit is left unchanged.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z) || !(maxDistance >= 0))
        return false;
    // An infinite distance is allowed but must be cut to a finite one: a direction component of 0
    // times infinity would make the end point NaN.
    const float length = std::min(maxDistance, 1e18f);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + ToBullet(direction) * length;
    const btTransform world = ShapeWorldTransform(*this);
    if (m_CollisionShape->getShapeType() == BOX_SHAPE_PROXYTYPE)
    {
        // Bullet keeps a box's half extents reduced by its margin; this call adds the margin back
        // to give the full size.
        const btVector3 halfExtents = static_cast<const btBoxShape*>(m_CollisionShape)->getHalfExtentsWithMargin();
        btScalar fraction;
        btVector3 normal;
        if (!RaycastBox(halfExtents, world, from, to, fraction, normal))
            return false;
        hit.shape = const_cast<Shape*>(this);
        hit.point = FromBullet(from.lerp(to, fraction));
        hit.normal = FromBullet(normal.normalized());
        // The fraction runs along the whole segment, so 0.2 of a length of 50 is a distance of 10.
        // This relies on a unit direction.
        hit.distance = fraction * length;
        hit.faceID = 0;
        return true;
    }
    // A private collision object per call keeps concurrent casts apart.
    btCollisionObject object;
    object.setCollisionShape(m_CollisionShape);
    object.setWorldTransform(world);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    // Tests this one object without the broad phase. The result keeps the nearest hit, which
    // matters for shapes the ray can cross more than once.
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &object, m_CollisionShape, world,
                                    result);
    if (!result.hasHit())
        return false;
    hit.shape = const_cast<Shape*>(this);
    hit.point = FromBullet(result.m_hitPointWorld);
    hit.normal = FromBullet(result.m_hitNormalWorld.normalized());
    hit.distance = result.m_closestHitFraction * length;
    hit.faceID = 0;
    return true;
}
} // namespace PhysicsKit
