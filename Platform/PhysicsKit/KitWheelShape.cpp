#include "Platform/PhysicsKit/KitWheelShape.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
namespace
{
bool IsTireFunctionValid(const TireFunctionDescription& f)
{
    return f.extremumSlip > 0 && f.extremumSlip < f.asymptoteSlip && f.extremumValue > 0 && f.asymptoteValue > 0 &&
           f.stiffnessFactor >= 0;
}

// Force (newtons) of a tyre function at a slip of any sign, against the slip's sign. The rise to the
// extremum starts with a slope, so small slips already grip; a run-time curve whose slips are out of
// order goes straight to its asymptote past the extremum.
float TireForce(const TireFunctionDescription& f, float slip)
{
    const float s = std::fabs(slip);
    float value;
    if (!(f.extremumSlip > 0))
        value = f.asymptoteValue;
    else if (s < f.extremumSlip)
    {
        const float t = s / f.extremumSlip;
        value = f.extremumValue * t * (2.0f - t);
    }
    else if (s < f.asymptoteSlip)
    {
        const float t = (s - f.extremumSlip) / (f.asymptoteSlip - f.extremumSlip);
        value = f.extremumValue + (f.asymptoteValue - f.extremumValue) * t * t * (3.0f - 2.0f * t);
    }
    else
        value = f.asymptoteValue;
    const float force = std::max(0.0f, value * f.stiffnessFactor);
    return std::isfinite(force) ? force : 0.0f;
}

// The closest shape under the wheel: other actors only, triggers and raycast-disabled shapes skipped,
// and only groups that collide with the wheel's.
struct SuspensionRay : public btCollisionWorld::ClosestRayResultCallback
{
    SuspensionRay(const WheelShape& wheel, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), wheel(wheel)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const Actor* actor = ActorOfProxy(proxy);
        return actor && actor != &wheel.GetActor() && !(actor->GetActorFlags() & kActorDisableCollision);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        Shape& shape = ShapeOfRayHit(result);
        if (shape.IsTrigger() || (shape.GetFlags() & kShapeDisableRaycasting) ||
            !wheel.GetActor().GetScene().GetGroupCollisionFlag(wheel.GetGroup(), shape.GetGroup()))
            return m_closestHitFraction;
        hitShape = &shape;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const WheelShape& wheel;
    Shape* hitShape = nullptr;
};

bool Moves(const btRigidBody* body)
{
    return body && body->getInvMass() > 0;
}

void ApplyImpulse(btRigidBody* body, const btVector3& impulse, const btVector3& point)
{
    if (!Moves(body))
        return;
    body->applyImpulse(impulse, point - body->getCenterOfMassPosition());
}

// Inverse of the effective mass of the body pair at the point along direction.
float ImpulseDenominator(btRigidBody* self, btRigidBody* other, const btVector3& point, const btVector3& direction)
{
    float denominator = self->computeImpulseDenominator(point, direction);
    if (Moves(other))
        denominator += other->computeImpulseDenominator(point, direction);
    return denominator;
}

// The impulse a tyre force gives over dt, no larger than the one that stops the slip.
float LimitedImpulse(float force, float dt, float slipSpeed, float denominator)
{
    const float stopping = denominator > 0 ? std::fabs(slipSpeed) / denominator : 0.0f;
    return std::min(force * dt, stopping);
}
} // namespace

bool IsWheelDescriptionValid(const WheelDescription& wheel)
{
    return wheel.radius > 0 && wheel.inverseWheelMass > 0 && wheel.suspensionTravel >= 0 &&
           wheel.suspension.spring >= 0 && wheel.suspension.damper >= 0 && wheel.brakeTorque >= 0 &&
           IsTireFunctionValid(wheel.longitudinalTireForceFunction) &&
           IsTireFunctionValid(wheel.lateralTireForceFunction) && std::isfinite(wheel.motorTorque) &&
           std::isfinite(wheel.steerAngle);
}

WheelShape::WheelShape(Actor& actor, btCollisionShape* collisionShape, int childIndex,
                       const WheelDescription& description)
    : Shape(actor, kShapeWheel, collisionShape, childIndex), m_Wheel(description)
{
}

Shape* WheelShape::GetContact(WheelContactData& contact) const
{
    if (m_ContactShape)
        contact = m_Contact;
    return m_ContactShape;
}

void WheelShape::StepSuspension(float dt)
{
    btRigidBody* body = GetActor().GetBody();
    m_Pushed = false;
    if (!body || !(dt > 0))
        return;
    const Pose pose = GetGlobalPose();
    const btQuaternion rotation = ToBullet(pose.rotation);
    const btVector3 origin = ToBullet(pose.position);
    const btVector3 up = quatRotate(rotation, btVector3(0, 1, 0));
    const float radius = std::max(m_Wheel.radius, 0.0f);
    const float travel = std::max(m_Wheel.suspensionTravel, 0.0f);
    const float inverseInertia = InverseInertia();

    // The axle turns by its own torques first; the brake never turns it backwards.
    m_AxleSpeed += m_Wheel.motorTorque * inverseInertia * dt;
    const float braking = std::max(m_Wheel.brakeTorque, 0.0f) * inverseInertia * dt;
    m_AxleSpeed = std::fabs(m_AxleSpeed) <= braking ? 0.0f : m_AxleSpeed - std::copysign(braking, m_AxleSpeed);
    if (!std::isfinite(m_AxleSpeed))
        m_AxleSpeed = 0;

    const btVector3 to = origin - up * (travel + radius);
    SuspensionRay ray(*this, origin, to);
    GetActor().GetScene().GetWorld().world.rayTest(origin, to, ray);
    m_ContactShape = ray.hasHit() ? ray.hitShape : nullptr;
    if (!m_ContactShape)
        return;

    const btVector3 point = ray.m_hitPointWorld;
    btVector3 normal = ray.m_hitNormalWorld;
    if (normal.length2() < 1e-12f)
        normal = up;
    normal.normalize();
    btRigidBody* other = OtherBody();
    btVector3 velocity = PointVelocity(*body, point);
    if (other)
        velocity -= PointVelocity(*other, point);

    // The spring rests at its target compression; the damper resists the closing speed.
    const float length = std::min(std::max(ray.m_closestHitFraction * (travel + radius) - radius, 0.0f), travel);
    const float compression = travel - length;
    const SpringDescription& spring = m_Wheel.suspension;
    const float push =
        std::max(0.0f, spring.spring * (compression - spring.targetValue * travel) - spring.damper * velocity.dot(up));
    // The ground answers the spring along its normal: a leaning body is not pushed sideways by it.
    if (!GetActor().IsKinematic())
    {
        ApplyImpulse(body, normal * (push * dt), point);
        ApplyImpulse(other, -normal * (push * dt), point);
    }
    m_Pushed = push > 0;
    m_Contact.contactPoint = FromBullet(point);
    m_Contact.contactNormal = FromBullet(normal);
    m_Contact.contactForce = push;
    m_Contact.contactPosition = length;
    UpdateTireFrame(rotation);
}

btRigidBody* WheelShape::OtherBody() const
{
    btRigidBody* other = m_ContactShape ? m_ContactShape->GetActor().GetBody() : nullptr;
    return Moves(other) ? other : nullptr;
}

float WheelShape::InverseInertia() const
{
    // A solid disc about its axle.
    const float radius = m_Wheel.radius;
    const float inverseMass = m_Wheel.inverseWheelMass > 0 ? m_Wheel.inverseWheelMass : 1.0f;
    return radius > 0 ? 2.0f * inverseMass / (radius * radius) : 0.0f;
}

// Forward is the steered wheel's +Z laid on the contact plane; sideways completes the frame.
void WheelShape::UpdateTireFrame(const btQuaternion& rotation)
{
    const btVector3 normal = ToBullet(m_Contact.contactNormal);
    const btVector3 steered =
        quatRotate(rotation * btQuaternion(btVector3(0, 1, 0), m_Wheel.steerAngle), btVector3(0, 0, 1));
    btVector3 longitudinal = steered - normal * steered.dot(normal);
    if (longitudinal.length2() < 1e-12f)
        longitudinal = quatRotate(rotation, btVector3(0, 0, 1));
    longitudinal.normalize();
    m_Contact.longitudinalDirection = FromBullet(longitudinal);
    m_Contact.lateralDirection = FromBullet(normal.cross(longitudinal));
}

// Every tyre measures its slip before any grips, and shares the stopping impulse with the other wheels
// of its body on the ground: tyres taken one after the other would each stop the slip alone, and the
// first ones would out-pull (and yaw) the rest.
void WheelShape::StepTires(float dt)
{
    m_SideImpulse = btVector3(0, 0, 0);
    m_Drive = 0;
    btRigidBody* body = GetActor().GetBody();
    if (!m_ContactShape || !body || !(dt > 0))
        return;
    btRigidBody* other = OtherBody();
    const btVector3 point = ToBullet(m_Contact.contactPoint);
    const btVector3 longitudinal = ToBullet(m_Contact.longitudinalDirection);
    const btVector3 lateral = ToBullet(m_Contact.lateralDirection);
    btVector3 velocity = PointVelocity(*body, point);
    if (other)
        velocity -= PointVelocity(*other, point);
    const float radius = std::max(m_Wheel.radius, 0.0f);
    const float forwardSpeed = velocity.dot(longitudinal);
    const float sidewaysSpeed = velocity.dot(lateral);

    // Slip speeds drive the limits; the reported slips follow the flags.
    const float longitudinalSlipSpeed = m_AxleSpeed * radius - forwardSpeed;
    m_Contact.longitudinalSlip = (m_Wheel.wheelFlags & kWheelLongitudinalSlipVelocity)
                                     ? longitudinalSlipSpeed
                                     : longitudinalSlipSpeed / std::max(std::fabs(forwardSpeed), 0.1f);
    m_Contact.lateralSlip = (m_Wheel.wheelFlags & kWheelLateralSlipVelocity)
                                ? sidewaysSpeed
                                : std::atan2(sidewaysSpeed, std::fabs(forwardSpeed));
    // A wheel that does not bear on the ground has no grip.
    if (!m_Pushed || GetActor().IsKinematic())
        return;
    float sharing = 0;
    for (int i = 0; i < GetActor().GetShapeCount(); ++i)
    {
        const Shape& shape = GetActor().GetShape(i);
        if (shape.GetType() == kShapeWheel && static_cast<const WheelShape&>(shape).m_Pushed)
            sharing += 1;
    }
    sharing = std::max(sharing, 1.0f);

    const float side = LimitedImpulse(TireForce(m_Wheel.lateralTireForceFunction, m_Contact.lateralSlip), dt,
                                      sidewaysSpeed, ImpulseDenominator(body, other, point, lateral) * sharing);
    m_SideImpulse = lateral * (-std::copysign(side, sidewaysSpeed));
    const float forwardDenominator =
        ImpulseDenominator(body, other, point, longitudinal) * sharing + radius * radius * InverseInertia();
    const float drive = LimitedImpulse(TireForce(m_Wheel.longitudinalTireForceFunction, m_Contact.longitudinalSlip), dt,
                                       longitudinalSlipSpeed, forwardDenominator);
    m_Drive = std::copysign(drive, longitudinalSlipSpeed);
}

void WheelShape::ApplyTires()
{
    if (!m_ContactShape || (m_Drive == 0 && m_SideImpulse.isZero()))
        return;
    btRigidBody* body = GetActor().GetBody();
    btRigidBody* other = OtherBody();
    const btVector3 point = ToBullet(m_Contact.contactPoint);
    const btVector3 impulse = m_SideImpulse + ToBullet(m_Contact.longitudinalDirection) * m_Drive;
    ApplyImpulse(body, impulse, point);
    ApplyImpulse(other, -impulse, point);
    m_AxleSpeed -= m_Drive * std::max(m_Wheel.radius, 0.0f) * InverseInertia();
    body->activate();
}
} // namespace PhysicsKit
