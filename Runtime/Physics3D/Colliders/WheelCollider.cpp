/*
 * Drives a kit wheel shape from fields held in local space. Create fills a description with the
 * scaled sizes, spring, friction curves and inverse mass, and builds a shape only if a rigidbody
 * is found. Afterwards the setters of stored values write the field first, then the live shape if
 * there is one, and wake the body. Movement and scaling arrive through TransformChanged, which
 * updates the same shape in place. Torques and steering go straight to the shape and are kept in
 * no field, so Create cannot restore them.
 */
#include "Runtime/Physics3D/Colliders/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Platform/PhysicsKit/KitWheelShape.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"

NORVO_IMPLEMENT_OBJECT_CLASS(WheelCollider)

namespace
{
// One floor serves the radius, the suspension travel and the mass.
const float kMinWheelSize = 0.00001f;
const float kWakeSeconds = 0.4f;
const float kTwoPi = 6.2831855f;
// The kit's material slot for wheels; a wheel takes no physic material.
const uint16_t kWheelMaterialIndex = 2;

PhysicsKit::TireFunctionDescription ToKit(const WheelFrictionCurve& curve)
{
    PhysicsKit::TireFunctionDescription kit;
    kit.extremumSlip = curve.extremumSlip;
    kit.extremumValue = curve.extremumValue;
    kit.asymptoteSlip = curve.asymptoteSlip;
    kit.asymptoteValue = curve.asymptoteValue;
    kit.stiffnessFactor = curve.stiffnessFactor;
    return kit;
}

// A new wheel takes its curves from a default-constructed kit description, whereas Reset and
// ResetToDefaults use the member defaults of WheelFrictionCurve. These are two separate sources of
// defaults.
WheelFrictionCurve KitDefaultCurve()
{
    const PhysicsKit::TireFunctionDescription kit;
    WheelFrictionCurve curve;
    curve.extremumSlip = kit.extremumSlip;
    curve.extremumValue = kit.extremumValue;
    curve.asymptoteSlip = kit.asymptoteSlip;
    curve.asymptoteValue = kit.asymptoteValue;
    curve.stiffnessFactor = kit.stiffnessFactor;
    return curve;
}

PhysicsKit::SpringDescription ToKit(const JointSpring& spring)
{
    PhysicsKit::SpringDescription kit;
    kit.spring = spring.spring;
    kit.damper = spring.damper;
    kit.targetValue = spring.targetPosition;
    return kit;
}

// The comparison is exact, without a tolerance, so the smallest difference counts as a new curve.
bool SameCurve(const WheelFrictionCurve& a, const WheelFrictionCurve& b)
{
    return a.extremumSlip == b.extremumSlip && a.extremumValue == b.extremumValue &&
           a.asymptoteSlip == b.asymptoteSlip && a.asymptoteValue == b.asymptoteValue &&
           a.stiffnessFactor == b.stiffnessFactor;
}

// Create can meet a loaded mass that never went through SetMass, so the floor is applied here
// again. A mass of 20 gives 0.05, while 0 or a negative mass gives about 100000.
float InverseWheelMass(float mass)
{
    return mass < kMinWheelSize ? 1.0f / kMinWheelSize : 1.0f / mass;
}
} // namespace

template <class TransferFunction> void WheelFrictionCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(extremumSlip, "extremumSlip", kSimpleEditorMask);
    transfer.Transfer(extremumValue, "extremumValue", kSimpleEditorMask);
    transfer.Transfer(asymptoteSlip, "asymptoteSlip", kSimpleEditorMask);
    transfer.Transfer(asymptoteValue, "asymptoteValue", kSimpleEditorMask);
    transfer.Transfer(stiffnessFactor, "stiffnessFactor", kSimpleEditorMask);
}

NORVO_INSTANTIATE_SERIALIZE(WheelFrictionCurve)

WheelCollider::WheelCollider(MemLabel label)
    : Collider(label), m_Center(0, 0, 0), m_Radius(1), m_SuspensionDistance(0.1f), m_Mass(1),
      m_ForwardFriction(KitDefaultCurve()), m_SidewaysFriction(KitDefaultCurve())
{
    m_SuspensionSpring.spring = 1;
}

WheelCollider::~WheelCollider()
{
    Cleanup();
}

// Neither a material nor a trigger flag: the component's fields, then the wheel's own.
template <class TransferFunction> void WheelCollider::Transfer(TransferFunction& transfer)
{
    Norvo::Component::Transfer(transfer);
    TRANSFER(m_Center);
    TRANSFER_WITH_FLAGS(m_Radius, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_SuspensionDistance, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_SuspensionSpring, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_Mass, kSimpleEditorMask);
    TRANSFER(m_ForwardFriction);
    TRANSFER(m_SidewaysFriction);
    TransferEnabled(transfer);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(WheelCollider)

void WheelCollider::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Center = Vector3f(0, 0, 0);
    m_Radius = 1;
    m_SuspensionDistance = 0.1f;
    m_SuspensionSpring = JointSpring();
    m_SuspensionSpring.spring = 1;
    m_Mass = 1;
    m_ForwardFriction = WheelFrictionCurve();
    m_SidewaysFriction = WheelFrictionCurve();
}

void WheelCollider::Reset()
{
    Super::Reset();
    AABB bounds;
    if (GetLocalFitBounds(bounds))
    {
        // The half-height of the bounds is the radius and a tenth of it the travel: a half-height
        // of 0.4 gives 0.4 and 0.04. The width and depth are not looked at.
        SetCenter(bounds.m_Center);
        SetRadius(bounds.m_Extent.y);
        SetSuspensionDistance(0.1f * bounds.m_Extent.y);
    }
    else
    {
        SetCenter(Vector3f(0, 0, 0));
        SetRadius(1);
        SetSuspensionDistance(0.1f);
    }
    SetForwardFriction(WheelFrictionCurve());
    SetSidewaysFriction(WheelFrictionCurve());
}

// Loaded values reach a live shape through the setters, which apply whether or not they changed.
void WheelCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (GetShapeIfExists())
    {
        // Some of these setters take a reference to the very field they write, so they must keep
        // working when argument and field are the same object.
        SetCenter(m_Center);
        SetRadius(m_Radius);
        SetSuspensionDistance(m_SuspensionDistance);
        SetSuspensionSpring(m_SuspensionSpring);
        SetForwardFriction(m_ForwardFriction);
        SetSidewaysFriction(m_SidewaysFriction);
        SetMass(m_Mass);
    }
    Super::AwakeFromLoad(mode);
}

PhysicsKit::WheelShape* WheelCollider::GetWheelShape() const
{
    PhysicsKit::Shape* shape = GetShapeIfExists();
    // The type is checked before the cast, so a shape of another kind counts as no wheel at all.
    return shape && shape->GetType() == PhysicsKit::kShapeWheel ? static_cast<PhysicsKit::WheelShape*>(shape) : nullptr;
}

// Asks for 0.4 seconds awake, so that a body at rest responds to the change just made. Without a
// shape it does nothing, so callers need no check of their own.
void WheelCollider::WakeActor() const
{
    if (PhysicsKit::Shape* shape = GetShapeIfExists())
        shape->GetActor().WakeUp(kWakeSeconds);
}

// Only the vertical scale counts: a radius of 0.5 under a scale of (3, -2, 1) gives 1, and the
// sign of the scale is dropped.
float WheelCollider::GetGlobalRadius() const
{
    Transform* transform = GetTransform();
    const float scaleY = transform ? transform->GetLossyScale().y : 1.0f;
    return std::max(kMinWheelSize, std::fabs(m_Radius * scaleY));
}

// A distance of 0.1 under a Y scale of 3 gives 0.3. A distance of 0 reaches the kit as the floor,
// while the field itself stays 0.
float WheelCollider::GetGlobalSuspensionDistance() const
{
    Transform* transform = GetTransform();
    const float scaleY = transform ? transform->GetLossyScale().y : 1.0f;
    return std::max(kMinWheelSize, std::fabs(m_SuspensionDistance * scaleY));
}

void WheelCollider::SetCenter(const Vector3f& center)
{
    if (!(center == m_Center))
        m_Center = center;
    if (GetWheelShape())
    {
        // GetShapePose reads m_Center, so the field has to be stored before this call. Leaving out
        // the scale bit spares the shape a needless resize.
        TransformChanged(kPositionChanged | kRotationChanged);
        WakeActor();
    }
}

void WheelCollider::SetRadius(float radius)
{
    if (radius != m_Radius)
        m_Radius = radius;
    if (PhysicsKit::WheelShape* wheel = GetWheelShape())
    {
        // The kit gets the scaled size and not the argument. GetGlobalRadius computes it from
        // m_Radius, which must therefore be written first.
        wheel->SetRadius(GetGlobalRadius());
        WakeActor();
    }
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    if (distance != m_SuspensionDistance)
        m_SuspensionDistance = distance;
    if (PhysicsKit::WheelShape* wheel = GetWheelShape())
    {
        wheel->SetSuspensionTravel(GetGlobalSuspensionDistance());
        WakeActor();
    }
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring)
{
    m_SuspensionSpring = spring;
    if (PhysicsKit::WheelShape* wheel = GetWheelShape())
    {
        // Unlike the radius and the travel, the spring is not scaled by the transform.
        wheel->SetSuspension(ToKit(spring));
        WakeActor();
    }
}

// The comparison is with the unclamped value, so setting 0 twice stores the floor twice.
void WheelCollider::SetMass(float mass)
{
    if (mass != m_Mass)
        m_Mass = std::max(kMinWheelSize, mass);
    if (PhysicsKit::WheelShape* wheel = GetWheelShape())
    {
        wheel->SetInverseWheelMass(1.0f / m_Mass);
        WakeActor();
    }
}

// A curve set at run time goes to the kit as it is; only creation checks it.
void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    if (!SameCurve(curve, m_ForwardFriction))
        m_ForwardFriction = curve;
    if (PhysicsKit::WheelShape* wheel = GetWheelShape())
    {
        // Forward is longitudinal in the kit's terms and sideways is lateral; Create and
        // GetGroundHit use the same pairing.
        wheel->SetLongitudinalTireForceFunction(ToKit(curve));
        WakeActor();
    }
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    if (!SameCurve(curve, m_SidewaysFriction))
        m_SidewaysFriction = curve;
    if (PhysicsKit::WheelShape* wheel = GetWheelShape())
    {
        wheel->SetLateralTireForceFunction(ToKit(curve));
        WakeActor();
    }
}

float WheelCollider::GetMotorTorque() const
{
    PhysicsKit::WheelShape* wheel = GetWheelShape();
    return wheel ? wheel->GetMotorTorque() : 0.0f;
}

// A torque set while there is no shape is dropped and not remembered, so the caller has to set it
// again once a shape exists.
void WheelCollider::SetMotorTorque(float torque)
{
    if (PhysicsKit::WheelShape* wheel = GetWheelShape())
    {
        wheel->SetMotorTorque(torque);
        WakeActor();
    }
}

float WheelCollider::GetBrakeTorque() const
{
    PhysicsKit::WheelShape* wheel = GetWheelShape();
    return wheel ? wheel->GetBrakeTorque() : 0.0f;
}

void WheelCollider::SetBrakeTorque(float torque)
{
    if (PhysicsKit::WheelShape* wheel = GetWheelShape())
    {
        wheel->SetBrakeTorque(torque);
        WakeActor();
    }
}

float WheelCollider::GetSteerAngle() const
{
    PhysicsKit::WheelShape* wheel = GetWheelShape();
    // Radians become a fraction of a full turn and then degrees: 0.7854 gives 0.125 of a turn,
    // which is 45.
    return wheel ? wheel->GetSteerAngle() * 0.5f / 3.14159265f * 360.0f : 0.0f;
}

void WheelCollider::SetSteerAngle(float degrees)
{
    if (PhysicsKit::WheelShape* wheel = GetWheelShape())
    {
        // The reverse of the getter: 90 degrees is 0.25 of a turn and reaches the kit as about
        // 1.5708 radians.
        wheel->SetSteerAngle(degrees / 360.0f * kTwoPi);
        WakeActor();
    }
}

float WheelCollider::GetRpm() const
{
    PhysicsKit::WheelShape* wheel = GetWheelShape();
    // Radians per second become turns per minute: 62.83 is about 10 turns a second, so the answer
    // is about 600.
    return wheel ? wheel->GetAxleSpeed() / kTwoPi * 60.0f : 0.0f;
}

bool WheelCollider::IsGrounded() const
{
    PhysicsKit::WheelShape* wheel = GetWheelShape();
    PhysicsKit::WheelContactData contact;
    // The touched shape alone decides the answer; the contact data is needed for the call and then
    // discarded.
    return wheel && wheel->GetContact(contact) != nullptr;
}

bool WheelCollider::GetGroundHit(WheelGroundHit& hit) const
{
    PhysicsKit::WheelShape* wheel = GetWheelShape();
    PhysicsKit::WheelContactData contact;
    PhysicsKit::Shape* ground = wheel ? wheel->GetContact(contact) : nullptr;
    // On this path hit is left untouched, so a caller must test the result before reading it.
    if (!ground)
        return false;
    hit.point = contact.contactPoint;
    hit.normal = contact.contactNormal;
    hit.forwardDir = contact.longitudinalDirection;
    hit.sidewaysDir = contact.lateralDirection;
    hit.force = contact.contactForce;
    hit.forwardSlip = contact.longitudinalSlip;
    hit.sidewaysSlip = contact.lateralSlip;
    // Relies on the user data of any shape a wheel can touch being its Collider pointer, since
    // nothing here checks the type.
    hit.collider = static_cast<Collider*>(ground->GetUserData());
    return true;
}

void WheelCollider::Create()
{
    // The old shape goes first, so that the early return below leaves the collider without one and
    // not with an outdated one.
    Cleanup();
    PhysicsKit::ShapeDescription description;
    description.type = PhysicsKit::kShapeWheel;
    PhysicsKit::WheelDescription& wheel = description.wheel;
    wheel.radius = GetGlobalRadius();
    wheel.suspensionTravel = GetGlobalSuspensionDistance();
    wheel.suspension = ToKit(m_SuspensionSpring);
    wheel.longitudinalTireForceFunction = ToKit(m_ForwardFriction);
    wheel.lateralTireForceFunction = ToKit(m_SidewaysFriction);
    wheel.inverseWheelMass = InverseWheelMass(m_Mass);
    wheel.wheelFlags = PhysicsKit::kWheelLateralSlipVelocity | PhysicsKit::kWheelLongitudinalSlipVelocity;
    description.materialIndex = kWheelMaterialIndex;
    // A wheel has no trigger setting of its own, so the flag held by the base class is cleared on
    // each build.
    StoreIsTrigger(false);
    // Without a body the fields stay stored but no shape is made. The setters then only update
    // fields, the getters of live values answer 0, and a later Create can pick the fields up.
    if (!FindNewAttachedRigidbody(GetIgnoredRigidbody()))
    {
        NORVO_ERROR_OBJECT("WheelCollider requires an attached Rigidbody to function.", GetInstanceID());
        return;
    }
    FinalizeCreate(description, false);
}

// Radius and travel are the two values that depend on the scale. The shape is resized and not
// rebuilt, so the torques and the steer angle it holds are kept.
void WheelCollider::ScaleChanged()
{
    PhysicsKit::WheelShape* wheel = GetWheelShape();
    if (!wheel)
        return;
    wheel->SetRadius(GetGlobalRadius());
    wheel->SetSuspensionTravel(GetGlobalSuspensionDistance());
    WakeActor();
}

// The shape follows its pose without being built again, and the body's mass never changes for it.
void WheelCollider::TransformChanged(uint32_t mask)
{
    if (!GetShapeIfExists())
        return;
    // The pose is fetched whatever the mask says; only the resize depends on a bit.
    FetchPoseFromTransform();
    if (mask & kScaleChanged)
        ScaleChanged();
    WakeActor();
}

bool WheelCollider::GetShapePose(PhysicsKit::Pose& pose) const
{
    // The wheel takes the object's own orientation. Steering is a separate angle in the kit shape
    // and does not enter the pose.
    return GetCenterPose(m_Center, Quaternionf(0, 0, 0, 1), pose);
}
