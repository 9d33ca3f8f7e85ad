// The body half of an actor: mass properties, flags, forces, kinematic moves and sleep settings.
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
namespace
{
// Bullet has no smooth modes; over one step an impulse or a velocity change has the same sum.
int PlainMode(int mode)
{
    if (mode == kSmoothImpulse)
        return kImpulse;
    if (mode == kSmoothVelocityChange)
        return kVelocityChange;
    return mode;
}

bool IsFinite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

// Copies the description into the actor first, then pushes it to Bullet: ApplyMassProperties and
// ApplyFrozenAxes read the members, not the description, so they must follow the assignments.
void Actor::ApplyBody(const BodyDescription& description)
{
    m_Mass = std::max(description.mass, 0.0f);
    m_Inertia = description.massSpaceInertia;
    m_MassLocalPose = description.massLocalPose;
    // Either the flag bit or the separate bool makes the body kinematic; from here on the bit
    // alone is consulted.
    m_BodyFlags = description.flags | (description.kinematic ? kBodyKinematic : 0u);
    m_SleepLinearVelocity = description.sleepLinearVelocity;
    m_SleepAngularVelocity = description.sleepAngularVelocity;
    m_MaxAngularVelocity = description.maxAngularVelocity;
    SetCCDMotionThreshold(description.ccdMotionThreshold);
    m_Body->setDamping(description.linearDamping, description.angularDamping);
    m_Body->setLinearVelocity(ToBullet(description.linearVelocity));
    m_Body->setAngularVelocity(ToBullet(description.angularVelocity));
    const Sdk& sdk = m_Scene.GetSdk();
    // A negative limit means the SDK's, which is kept squared: a parameter of 0.04 gives a limit
    // of 0.2.
    const float linear = m_SleepLinearVelocity >= 0
                             ? m_SleepLinearVelocity
                             : std::sqrt(std::max(0.0f, sdk.GetParameter(kParamSleepLinearVelocitySquared)));
    const float angular = m_SleepAngularVelocity >= 0
                              ? m_SleepAngularVelocity
                              : std::sqrt(std::max(0.0f, sdk.GetParameter(kParamSleepAngularVelocitySquared)));
    m_Body->setSleepingThresholds(linear, angular);
    // For a kinematic body this also clears the velocities set above.
    ApplyMassProperties();
    ApplyFrozenAxes();
    // WakeUp forces the ordinary active state, which would undo the DISABLE_DEACTIVATION a
    // kinematic body has just been given.
    if (!(m_BodyFlags & kBodyKinematic))
        WakeUp(description.wakeUpCounter);
}

// Kinematic bodies and bodies without gravity keep their mass for when they turn dynamic again.
void Actor::ApplyMassProperties()
{
    if (!m_Dynamic)
        return;
    const bool kinematic = (m_BodyFlags & kBodyKinematic) != 0;
    int flags = m_Body->getCollisionFlags();
    if (kinematic)
    {
        // Zero mass makes the body immovable to the solver, and Bullet marks it static for that.
        // The flags written next were read beforehand, so that new static mark is not carried
        // over. m_Mass and m_Inertia stay untouched.
        m_Body->setMassProps(0, btVector3(0, 0, 0));
        m_Body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        m_Body->setActivationState(DISABLE_DEACTIVATION);
        m_Body->setLinearVelocity(btVector3(0, 0, 0));
        m_Body->setAngularVelocity(btVector3(0, 0, 0));
    }
    else
    {
        m_Body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet's setActivationState refuses to leave DISABLE_DEACTIVATION, so the state has to
        // be forced for the body to be able to sleep again.
        if (m_Body->getActivationState() == DISABLE_DEACTIVATION)
            m_Body->forceActivationState(ACTIVE_TAG);
        // Bullet takes a mass of exactly 0 as static; the small floor keeps a dynamic body
        // dynamic, while GetMass still answers 0.
        m_Body->setMassProps(std::max(m_Mass, 1e-6f), ToBullet(m_Inertia));
    }
    // setMassProps changes the local inertia only; the world tensor the solver uses has to be
    // brought up to date separately.
    m_Body->updateInertiaTensor();
    const bool noGravity = kinematic || (m_BodyFlags & kBodyDisableGravity);
    // The flag stops Bullet from handing the body the world's gravity when it is added to the
    // world; the zero vector below removes what it already has.
    m_Body->setFlags(noGravity ? (m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY)
                               : (m_Body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY));
    // Bullet turns this acceleration into a force with the body's current mass, so it comes after
    // setMassProps.
    m_Body->setGravity(noGravity ? btVector3(0, 0, 0) : m_Scene.GetWorld().world.getGravity());
}

void Actor::ApplyFrozenAxes()
{
    const uint32_t f = m_BodyFlags;
    // A factor of 0 cancels motion along that world axis: with only Y frozen the linear factor is
    // (1, 0, 1).
    m_Body->setLinearFactor(btVector3((f & kBodyFrozenPositionX) ? 0 : 1, (f & kBodyFrozenPositionY) ? 0 : 1,
                                      (f & kBodyFrozenPositionZ) ? 0 : 1));
    m_Body->setAngularFactor(btVector3((f & kBodyFrozenRotationX) ? 0 : 1, (f & kBodyFrozenRotationY) ? 0 : 1,
                                       (f & kBodyFrozenRotationZ) ? 0 : 1));
}

void Actor::SetMass(float mass)
{
    // The negated comparison turns away NaN along with negative masses; 0 is accepted.
    if (!m_Dynamic || !(mass >= 0))
        return;
    m_Mass = mass;
    ApplyMassProperties();
}

void Actor::SetMassSpaceInertiaTensor(const Vector3f& inertia)
{
    if (!m_Dynamic || !IsFinite(inertia))
        return;
    // Bullet reads a zero component as infinite inertia, so the body will not turn about that axis
    // of the mass frame.
    m_Inertia = inertia;
    ApplyMassProperties();
}

void Actor::SetCMassOffsetLocalPosition(const Vector3f& position)
{
    if (!m_Dynamic || !IsFinite(position))
        return;
    // The actor's frame is taken with the old offset and the body then placed with the new one, so
    // the actor stays put. For an unturned actor at the origin, an offset of (0, -0.5, 0) moves
    // the body's origin there while GetGlobalPosition still answers (0, 0, 0).
    const btTransform actor = m_Body->getWorldTransform() * ToBullet(m_MassLocalPose).inverse();
    m_MassLocalPose.position = position;
    m_Body->setWorldTransform(actor * ToBullet(m_MassLocalPose));
    // The children are stored relative to the centre of mass; without a rebuild the shapes would
    // shift along with it.
    RebuildCompound();
}

void Actor::SetCMassOffsetLocalOrientation(const Quaternionf& rotation)
{
    if (!m_Dynamic)
        return;
    // As for the position: old frame first, then the new rotation, so only the mass frame turns
    // and the actor does not.
    const btTransform actor = m_Body->getWorldTransform() * ToBullet(m_MassLocalPose).inverse();
    m_MassLocalPose.rotation = rotation;
    m_Body->setWorldTransform(actor * ToBullet(m_MassLocalPose));
    RebuildCompound();
}

Vector3f Actor::GetCMassGlobalPosition() const
{
    return FromBullet(m_Body->getWorldTransform().getOrigin());
}

float Actor::GetLinearDamping() const
{
    return m_Dynamic ? m_Body->getLinearDamping() : 0.0f;
}

void Actor::SetLinearDamping(float damping)
{
    // Bullet sets both dampings in one call, so the other is passed back unchanged. It clamps them
    // to 0..1, so a damping of 3 reads back as 1.
    if (m_Dynamic && damping >= 0)
        m_Body->setDamping(damping, m_Body->getAngularDamping());
}

float Actor::GetAngularDamping() const
{
    return m_Dynamic ? m_Body->getAngularDamping() : 0.0f;
}

void Actor::SetAngularDamping(float damping)
{
    if (m_Dynamic && damping >= 0)
        m_Body->setDamping(m_Body->getLinearDamping(), damping);
}

void Actor::RaiseBodyFlag(uint32_t flags)
{
    if (!m_Dynamic)
        return;
    m_BodyFlags |= flags;
    ApplyMassProperties();
    ApplyFrozenAxes();
}

void Actor::ClearBodyFlag(uint32_t flags)
{
    if (!m_Dynamic)
        return;
    // Clearing kBodyKinematic gives the body its kept mass and inertia back through
    // ApplyMassProperties; its velocities start from zero.
    m_BodyFlags &= ~flags;
    ApplyMassProperties();
    ApplyFrozenAxes();
}

void Actor::RaiseActorFlag(uint32_t flags)
{
    // Static actors keep these flags too, and the filter is marked dirty even when no bit changes.
    m_ActorFlags |= flags;
    m_Scene.MarkFilterDirty();
}

void Actor::ClearActorFlag(uint32_t flags)
{
    m_ActorFlags &= ~flags;
    m_Scene.MarkFilterDirty();
}

void Actor::AddForce(const Vector3f& force, int mode)
{
    // Leaving here also means a refused force does not wake the body.
    if (!m_Dynamic || IsKinematic() || !IsFinite(force))
        return;
    const btVector3 f = ToBullet(force);
    switch (PlainMode(mode))
    {
    case kImpulse:
        m_Body->applyCentralImpulse(f);
        break;
    case kVelocityChange:
        // Setting a velocity bypasses the linear factor that Bullet applies to forces and
        // impulses, so it is multiplied in here to hold frozen axes still.
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() + f * m_Body->getLinearFactor());
        break;
    case kAcceleration:
        // Force is mass times acceleration: 3 on a mass of 2 becomes a force of 6. Bullet gathers
        // forces until the next step, unlike the two cases above, which change the velocity at
        // once.
        m_Body->applyCentralForce(f * m_Mass);
        break;
    default:
        m_Body->applyCentralForce(f);
        break;
    }
    m_Body->activate(true);
}

void Actor::AddLocalForce(const Vector3f& force, int mode)
{
    // Local means the actor's frame, not the body's, whose axes may be turned by the mass-local
    // pose.
    AddForce(FromBullet(quatRotate(ToBullet(GetGlobalOrientation()), ToBullet(force))), mode);
}

void Actor::AddTorque(const Vector3f& torque, int mode)
{
    if (!m_Dynamic || IsKinematic() || !IsFinite(torque))
        return;
    const btVector3 t = ToBullet(torque);
    switch (PlainMode(mode))
    {
    case kImpulse:
        m_Body->applyTorqueImpulse(t);
        break;
    case kVelocityChange:
        // The angular factor is multiplied in for the same reason as the linear one in AddForce.
        m_Body->setAngularVelocity(m_Body->getAngularVelocity() + t * m_Body->getAngularFactor());
        break;
    case kAcceleration:
        // An angular acceleration needs the world inertia; the inverse tensor gives it back.
        m_Body->applyTorque(m_Body->getInvInertiaTensorWorld().inverse() * t);
        break;
    default:
        m_Body->applyTorque(t);
        break;
    }
    m_Body->activate(true);
}

void Actor::AddLocalTorque(const Vector3f& torque, int mode)
{
    AddTorque(FromBullet(quatRotate(ToBullet(GetGlobalOrientation()), ToBullet(torque))), mode);
}

void Actor::AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode)
{
    if (!m_Dynamic || IsKinematic() || !IsFinite(force) || !IsFinite(position))
        return;
    const btVector3 f = ToBullet(force);
    // Bullet wants the point as an offset from the centre of mass, in world axes; a force there
    // with a non-zero arm also turns the body.
    const btVector3 arm = ToBullet(position) - m_Body->getWorldTransform().getOrigin();
    switch (PlainMode(mode))
    {
    case kImpulse:
        m_Body->applyImpulse(f, arm);
        break;
    case kVelocityChange:
        // Scaled by mass, the impulse changes the centre's velocity by exactly the given amount on
        // free axes, while the spin it adds still depends on the inertia.
        m_Body->applyImpulse(f * m_Mass, arm);
        break;
    case kAcceleration:
        m_Body->applyForce(f * m_Mass, arm);
        break;
    default:
        m_Body->applyForce(f, arm);
        break;
    }
    m_Body->activate(true);
}

Vector3f Actor::GetPointVelocity(const Vector3f& worldPoint) const
{
    if (!m_Dynamic)
        return Vector3f(0, 0, 0);
    // The linear velocity plus spin cross arm: a spin of (0, 0, 2) adds (0, 2, 0) at a point 1
    // along X from the centre of mass.
    return FromBullet(m_Body->getVelocityInLocalPoint(ToBullet(worldPoint) - m_Body->getWorldTransform().getOrigin()));
}

Vector3f Actor::GetLocalPointVelocity(const Vector3f& localPoint) const
{
    // localPoint is in the actor's frame, so the mass-local pose is undone before the point is
    // taken to world space.
    const btTransform actor = m_Body->getWorldTransform() * ToBullet(m_MassLocalPose).inverse();
    return GetPointVelocity(FromBullet(actor * ToBullet(localPoint)));
}

void Actor::SetGlobalPosition(const Vector3f& position)
{
    Pose pose;
    pose.position = position;
    pose.rotation = GetGlobalOrientation();
    SetGlobalPose(pose);
}

void Actor::SetGlobalOrientation(const Quaternionf& rotation)
{
    Pose pose;
    pose.position = GetGlobalPosition();
    pose.rotation = rotation;
    SetGlobalPose(pose);
}

// Bullet moves a kinematic body by its world transform; the solver then sees it where it is put.
void Actor::MoveGlobalPose(const Pose& pose)
{
    if (!m_Dynamic)
        return;
    // The interpolation transform is left behind on purpose of the step: Bullet derives a
    // kinematic body's velocity from the gap between the two, so 0.1 moved in a 0.02 step is seen
    // as a speed of 5. SetGlobalPose sets both and so gives no such velocity.
    m_Body->setWorldTransform(ToBullet(pose) * ToBullet(m_MassLocalPose));
    m_Body->activate(true);
}

void Actor::MoveGlobalPosition(const Vector3f& position)
{
    Pose pose;
    pose.position = position;
    pose.rotation = GetGlobalOrientation();
    MoveGlobalPose(pose);
}

void Actor::MoveGlobalOrientation(const Quaternionf& rotation)
{
    Pose pose;
    pose.position = GetGlobalPosition();
    pose.rotation = rotation;
    MoveGlobalPose(pose);
}

void Actor::SetSleepLinearVelocity(float velocity)
{
    if (!m_Dynamic)
        return;
    // The raw value is kept, so a negative one still means the SDK's limit when the body is saved
    // and created again.
    m_SleepLinearVelocity = velocity;
    const float sdk = std::sqrt(std::max(0.0f, m_Scene.GetSdk().GetParameter(kParamSleepLinearVelocitySquared)));
    m_Body->setSleepingThresholds(velocity >= 0 ? velocity : sdk, m_Body->getAngularSleepingThreshold());
}

void Actor::SetSleepAngularVelocity(float velocity)
{
    if (!m_Dynamic)
        return;
    m_SleepAngularVelocity = velocity;
    const float sdk = std::sqrt(std::max(0.0f, m_Scene.GetSdk().GetParameter(kParamSleepAngularVelocitySquared)));
    // The thresholds are set as a pair too, so the linear one is handed back. The SDK's value is
    // read at this moment.
    m_Body->setSleepingThresholds(m_Body->getLinearSleepingThreshold(), velocity >= 0 ? velocity : sdk);
}

void Actor::SaveBodyToDescription(BodyDescription& description) const
{
    if (!m_Dynamic)
        return;
    // Mass comes from the member because Bullet holds 0 for a kinematic body. wakeUpCounter is not
    // written, so the caller's value stays.
    description.mass = m_Mass;
    description.massSpaceInertia = m_Inertia;
    description.massLocalPose = m_MassLocalPose;
    description.linearVelocity = GetLinearVelocity();
    description.angularVelocity = GetAngularVelocity();
    description.linearDamping = m_Body->getLinearDamping();
    description.angularDamping = m_Body->getAngularDamping();
    description.flags = m_BodyFlags;
    description.kinematic = (m_BodyFlags & kBodyKinematic) != 0;
    description.solverIterationCount = m_SolverIterationCount;
    description.sleepLinearVelocity = m_SleepLinearVelocity;
    description.sleepAngularVelocity = m_SleepAngularVelocity;
    description.maxAngularVelocity = m_MaxAngularVelocity;
    description.ccdMotionThreshold = m_CCDMotionThreshold;
}
} // namespace PhysicsKit
