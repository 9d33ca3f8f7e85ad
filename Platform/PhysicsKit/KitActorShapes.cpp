// The shapes of a dynamic actor: a compound whose children sit at their poses seen from the centre of
// mass, its mass properties from the shapes, and sweeps of the whole actor.
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
namespace
{
const float kPi = 3.14159265f;

// The weight a shape gets when a mass is shared out. The static casts rely on the shape type
// matching the Bullet class behind it.
float VolumeOf(const Shape& shape)
{
    const btCollisionShape* collision = shape.GetCollisionShape();
    switch (shape.GetType())
    {
    case kShapeSphere:
    {
        const float r = static_cast<const btSphereShape*>(collision)->getRadius();
        return 4.0f / 3.0f * kPi * r * r * r;
    }
    case kShapeCapsule:
    {
        const btCapsuleShape* capsule = static_cast<const btCapsuleShape*>(collision);
        const float r = capsule->getRadius();
        // A cylinder between the cap centres plus one full sphere for the two caps; Bullet's half
        // height leaves the caps out. Radius 0.5 and half height 1 give about 1.571 + 0.524 =
        // 2.094.
        return kPi * r * r * (2.0f * capsule->getHalfHeight()) + 4.0f / 3.0f * kPi * r * r * r;
    }
    default:
    {
        // Boxes exactly; convex hulls by their box, which is close enough for how they share a mass.
        btVector3 low, high;
        collision->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        // The floor keeps a flat shape from having no volume, which would make the division by the
        // summed volume fail.
        return std::max(size.x() * size.y() * size.z(), 1e-9f);
    }
    }
}

bool IsIdentityTransform(const btTransform& transform)
{
    const btMatrix3x3& basis = transform.getBasis();
    return transform.getOrigin().isZero() && basis == btMatrix3x3::getIdentity();
}
} // namespace

Shape* Actor::CreateShape(const ShapeDescription& description)
{
    const Sdk& sdk = m_Scene.GetSdk();
    if (!m_Dynamic || !m_Compound)
    {
        sdk.ReportError(kErrorInvalidOperation, "Actor::CreateShape: only a dynamic actor takes new shapes", __FILE__,
                        __LINE__);
        return nullptr;
    }
    if (!IsShapeTypeValidForBody(description.type))
    {
        sdk.ReportError(kErrorInvalidParameter,
                        "Actor::CreateShape: planes, triangle meshes and height fields cannot move", __FILE__,
                        __LINE__);
        return nullptr;
    }
    btCollisionShape* collisionShape = CreateKitCollisionShape(description);
    if (!collisionShape)
    {
        sdk.ReportError(kErrorInvalidParameter, "Actor::CreateShape: invalid shape description", __FILE__, __LINE__);
        return nullptr;
    }
    // The count is taken before push_back grows the list, so it equals the slot the new shape
    // lands in.
    m_Shapes.push_back(CreateKitShape(*this, description, collisionShape, GetShapeCount()));
    RebuildCompound();
    return m_Shapes.back().get();
}

void Actor::ReleaseShape(Shape& shape)
{
    auto it = std::find_if(m_Shapes.begin(), m_Shapes.end(),
                           [&](const std::unique_ptr<Shape>& candidate) { return candidate.get() == &shape; });
    if (it == m_Shapes.end() || !m_Compound)
        return;
    // The scene is told while the shape still exists; the erase further down destroys it.
    m_Scene.ForgetShape(shape);
    // The body leaves the world while its compound changes, so no cached pair names the old child.
    const bool inWorld = m_Body->getBroadphaseHandle() != nullptr;
    if (inWorld)
        m_Scene.GetWorld().world.removeRigidBody(m_Body);
    // The compound keeps plain pointers to its children, so it is emptied before the shape is
    // erased. Taking the last child each time avoids reordering the rest, and the rebuild adds the
    // survivors back.
    btCompoundShape* compound = static_cast<btCompoundShape*>(m_Compound);
    while (compound->getNumChildShapes() > 0)
        compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    // The body may hold the shape that goes: it holds the (empty) compound until the rebuild.
    m_Body->setCollisionShape(m_Compound);
    m_Shapes.erase(it);
    // The body goes back first because RebuildCompound looks at its broadphase handle to decide
    // whether it belongs in the world. Left out here, it would stay out. The rebuild also restores
    // the gravity that adding overwrites.
    if (inWorld)
        m_Scene.GetWorld().world.addRigidBody(m_Body);
    RebuildCompound();
}

void Actor::SetShapeLocalPose(Shape& shape, const Pose& pose)
{
    shape.SetLocalPoseValue(pose);
    if (!m_Compound || &shape.GetActor() != this)
        return;
    btCompoundShape* compound = static_cast<btCompoundShape*>(m_Compound);
    // Children sit relative to the centre of mass, while the given pose is in the actor's frame,
    // so the mass-local pose is undone first.
    if (shape.GetChildIndex() < compound->getNumChildShapes())
        compound->updateChildTransform(shape.GetChildIndex(), ToBullet(m_MassLocalPose).inverse() * ToBullet(pose),
                                       true);
    // The move may have put a lone shape onto the centre of mass or off it, which changes what the
    // body should hold.
    ApplyRootShape();
    // A sleeping body's bounds are not refreshed by the step, so the broadphase would go on using
    // the old place.
    if (m_Body->getBroadphaseHandle())
        m_Scene.GetWorld().world.updateSingleAabb(m_Body);
}

btCollisionShape* Actor::RootShapeOfCompound() const
{
    btCompoundShape* compound = static_cast<btCompoundShape*>(m_Compound);
    // A wheel is no collision shape of the body's own (the scene casts it): it stays a child.
    if (compound->getNumChildShapes() != 1 || GetShapeCount() != 1 || GetShape(0).GetType() == kShapeWheel)
        return m_Compound;
    // Exactly: a child a rounding away from the centre of mass still collides where the compound says.
    return IsIdentityTransform(compound->getChildTransform(0)) ? compound->getChildShape(0) : m_Compound;
}

void Actor::ApplyRootShape()
{
    if (!m_Dynamic || !m_Compound)
        return;
    btCollisionShape* root = RootShapeOfCompound();
    if (m_Body->getCollisionShape() == root)
        return;
    // Cached pairs keep collision algorithms made for the old shape: the body leaves the world for the
    // change.
    const bool inWorld = m_Body->getBroadphaseHandle() != nullptr;
    btDiscreteDynamicsWorld& world = m_Scene.GetWorld().world;
    if (inWorld)
        world.removeRigidBody(m_Body);
    m_Body->setCollisionShape(root);
    if (inWorld)
    {
        world.addRigidBody(m_Body);
        ApplyMassProperties(); // adding resets gravity
    }
}

// Refills the compound from the shape list and the current mass-local pose. It has to run after
// either changes, and it leaves the body in or out of the world as it found it.
void Actor::RebuildCompound()
{
    if (!m_Compound || !m_Compound->isCompound())
        return;
    const bool inWorld = m_Body->getBroadphaseHandle() != nullptr;
    btDiscreteDynamicsWorld& world = m_Scene.GetWorld().world;
    if (inWorld)
        world.removeRigidBody(m_Body);
    btCompoundShape* compound = static_cast<btCompoundShape*>(m_Compound);
    while (compound->getNumChildShapes() > 0)
        compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    // With the centre of mass at (0, 1, 0), unturned, a shape at (0, 3, 0) in the actor's frame
    // becomes a child at (0, 2, 0).
    const btTransform toMass = ToBullet(m_MassLocalPose).inverse();
    for (int i = 0; i < GetShapeCount(); ++i)
    {
        Shape& shape = GetShape(i);
        // Child i is always shape i after a rebuild. SetShapeLocalPose finds its child by this
        // index, and LinearSweep pairs child and shape by it.
        shape.SetChildIndex(i);
        compound->addChildShape(toMass * ToBullet(shape.GetLocalPose()), shape.GetCollisionShape());
    }
    compound->recalculateLocalAabb();
    m_Body->setCollisionShape(RootShapeOfCompound());
    if (inWorld)
    {
        world.addRigidBody(m_Body);
        ApplyMassProperties(); // adding resets gravity
    }
    m_Scene.MarkFilterDirty();
}

void Actor::UpdateMassFromShapes(float density, float totalMass)
{
    if (!m_Dynamic)
        return;
    // A scratch compound with its children in the actor's frame, not the centre of mass's, so the
    // principal transform found from it can serve directly as the new mass-local pose. masses must
    // stay parallel to its children.
    btCompoundShape solid(false);
    std::vector<btScalar> masses;
    float volume = 0;
    for (int i = 0; i < GetShapeCount(); ++i)
    {
        const Shape& shape = GetShape(i);
        // Wheels hang on the body without weighing on it.
        if (shape.IsTrigger() || shape.GetType() == kShapeWheel)
            continue;
        solid.addChildShape(ToBullet(shape.GetLocalPose()), shape.GetCollisionShape());
        masses.push_back(VolumeOf(shape));
        volume += masses.back();
    }
    if (masses.empty())
        return;
    // Volumes 1 and 3 with a totalMass of 10 give a scale of 2.5 and masses of 2.5 and 7.5. With
    // totalMass 0 and density 2 they weigh 2 and 6.
    const float scale = totalMass > 0 ? totalMass / volume : std::max(density, 0.0f);
    float mass = 0;
    for (btScalar& m : masses)
    {
        m *= scale;
        mass += m;
    }
    // Written this way round to stop a NaN as well as a zero mass, before any member has changed.
    if (!(mass > 0))
        return;
    btTransform principal;
    btVector3 inertia;
    // Bullet returns the centre of mass as the origin, the axes that make the inertia diagonal as
    // the rotation, and that diagonal as inertia.
    solid.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    // The actor's frame is worked out with the old mass-local pose, before it is overwritten.
    // Placing the body at actor * principal then moves the centre of mass without moving the
    // actor.
    const btTransform actor = m_Body->getWorldTransform() * ToBullet(m_MassLocalPose).inverse();
    m_MassLocalPose.position = FromBullet(principal.getOrigin());
    m_MassLocalPose.rotation = FromBullet(principal.getRotation());
    m_Mass = mass;
    m_Inertia = FromBullet(inertia);
    m_Body->setWorldTransform(actor * principal);
    m_Body->setInterpolationWorldTransform(actor * principal);
    RebuildCompound();
    // The rebuild applies mass only to a body that is in the world; this call covers one that is
    // not.
    ApplyMassProperties();
}

int Actor::LinearSweep(const Vector3f& motion, uint32_t flags, std::vector<SweepHit>& hits, int maxHits) const
{
    if (!m_Compound || !m_Compound->isCompound())
        return 0;
    // The compound lists the shapes even when the body holds its lone shape directly, so the sweep
    // reads it rather than the body's own collision shape.
    const btCompoundShape* compound = static_cast<const btCompoundShape*>(m_Compound);
    std::vector<SweepHit> found;
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
    {
        const btCollisionShape* child = compound->getChildShape(i);
        // Only a convex shape can be cast through the world, and triggers do not block, so both
        // kinds of child are passed over.
        if (!child->isConvex() || GetShape(i).IsTrigger())
            continue;
        const btTransform from = m_Body->getWorldTransform() * compound->getChildTransform(i);
        btTransform to = from;
        to.setOrigin(from.getOrigin() + ToBullet(motion));
        SweepConvexShape(m_Scene.GetWorld(), *static_cast<const btConvexShape*>(child), from, to, flags, this, found);
    }
    std::sort(found.begin(), found.end(), [](const SweepHit& a, const SweepHit& b) { return a.t < b.t; });
    // A shape hit by two of this actor's shapes counts once, at the nearer hit.
    std::vector<SweepHit> unique;
    // The list is sorted by now, so the first hit met for a shape is its nearest one.
    for (const SweepHit& hit : found)
        if (std::none_of(unique.begin(), unique.end(), [&](const SweepHit& h) { return h.shape == hit.shape; }))
            unique.push_back(hit);
    // With five distinct shapes hit and maxHits 3, three are kept with kSweepAllHits and one
    // without. A negative maxHits keeps none.
    const int limit = (flags & kSweepAllHits) ? maxHits : std::min(maxHits, 1);
    if (static_cast<int>(unique.size()) > limit)
        unique.resize(static_cast<size_t>(std::max(limit, 0)));
    // Hits are appended: what the caller's list already held stays, and the return value counts
    // just the new ones.
    hits.insert(hits.end(), unique.begin(), unique.end());
    return static_cast<int>(unique.size());
}
} // namespace PhysicsKit
