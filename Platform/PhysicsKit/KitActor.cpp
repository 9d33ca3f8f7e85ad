#include "Platform/PhysicsKit/KitActor.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
Actor::Actor(Scene& scene, bool dynamic) : m_Scene(scene), m_Dynamic(dynamic) {}

Actor::~Actor()
{
    delete m_Body;
    m_Shapes.clear();
    delete m_Compound;
}

void Actor::AttachBody(btRigidBody* body, btCollisionShape* compound)
{
    m_Body = body;
    m_Compound = compound;
}

void Actor::AddShape(std::unique_ptr<Shape> shape)
{
    m_Shapes.push_back(std::move(shape));
}

bool Actor::IsKinematic() const
{
    return m_Body && m_Body->isKinematicObject();
}

namespace
{
// Bullet's body frame is the centre of mass; the actor's frame sits at the inverse mass-local pose. Most
// actors keep their centre of mass at their origin, unturned: their frame is the body's, unconverted.
btTransform ActorFrame(const btTransform& body, const Pose& massLocalPose)
{
    return IsIdentity(massLocalPose) ? body : body * ToBullet(massLocalPose).inverse();
}
} // namespace

Vector3f Actor::GetGlobalPosition() const
{
    return FromBullet(ActorFrame(m_Body->getWorldTransform(), m_MassLocalPose).getOrigin());
}

Quaternionf Actor::GetGlobalOrientation() const
{
    return FromBullet(ActorFrame(m_Body->getWorldTransform(), m_MassLocalPose).getRotation());
}

Pose Actor::GetGlobalPose() const
{
    const btTransform actor = ActorFrame(m_Body->getWorldTransform(), m_MassLocalPose);
    Pose pose;
    pose.position = FromBullet(actor.getOrigin());
    pose.rotation = FromBullet(actor.getRotation());
    return pose;
}

void Actor::SetGlobalPose(const Pose& pose)
{
    btTransform transform = ToBullet(pose) * ToBullet(m_MassLocalPose);
    m_Body->setWorldTransform(transform);
    m_Body->setInterpolationWorldTransform(transform);
    if (m_Dynamic)
        m_Body->activate(true);
    else if (m_Body->getBroadphaseHandle())
        m_Scene.GetWorld().world.updateSingleAabb(m_Body); // the step refreshes only moving bodies' bounds
}

Vector3f Actor::GetLinearVelocity() const
{
    return m_Dynamic ? FromBullet(m_Body->getLinearVelocity()) : Vector3f(0, 0, 0);
}

void Actor::SetLinearVelocity(const Vector3f& velocity)
{
    if (!m_Dynamic)
        return;
    m_Body->setLinearVelocity(ToBullet(velocity));
    m_Body->activate(true);
}

Vector3f Actor::GetAngularVelocity() const
{
    return m_Dynamic ? FromBullet(m_Body->getAngularVelocity()) : Vector3f(0, 0, 0);
}

void Actor::SetAngularVelocity(const Vector3f& velocity)
{
    if (!m_Dynamic)
        return;
    m_Body->setAngularVelocity(ToBullet(velocity));
    m_Body->activate(true);
}

bool Actor::IsSleeping() const
{
    return m_Dynamic && m_Body->getActivationState() == ISLAND_SLEEPING;
}

void Actor::WakeUp(float seconds)
{
    if (!m_Dynamic)
        return;
    m_Body->forceActivationState(ACTIVE_TAG);
    // The body may sleep once it has rested for the deactivation time; starting the count that much
    // earlier leaves it `seconds` of rest.
    m_Body->setDeactivationTime(std::max(0.0f, static_cast<float>(gDeactivationTime) - seconds));
}

void Actor::PutToSleep()
{
    if (!m_Dynamic)
        return;
    m_Body->setLinearVelocity(btVector3(0, 0, 0));
    m_Body->setAngularVelocity(btVector3(0, 0, 0));
    m_Body->forceActivationState(ISLAND_SLEEPING);
}
} // namespace PhysicsKit
