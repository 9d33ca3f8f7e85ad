#include "Runtime/Physics3D/Joints/HingeJoint.h"

#include <utility>

#include "Platform/PhysicsKit/KitJoint.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics3D/FiniteValueChecks.h"

NORVO_IMPLEMENT_OBJECT_CLASS(HingeJoint)

namespace
{
const char kLimitsOutOfBounds[] =
    "Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.";

float ClampLimit(float degrees)
{
    if (degrees < -360.0f)
    {
        NORVO_ERROR(kLimitsOutOfBounds);
        return -360.0f;
    }
    if (degrees > 360.0f)
    {
        NORVO_ERROR(kLimitsOutOfBounds);
        return 360.0f;
    }
    return degrees;
}

PhysicsKit::JointMotor KitMotor(const JointMotor& motor)
{
    PhysicsKit::JointMotor kit;
    kit.velTarget = Joint::ToRadians(motor.targetVelocity);
    kit.maxForce = motor.force;
    kit.freeSpin = motor.freeSpin != 0;
    return kit;
}

// Clamped for the kit, in radians; swapped with their bounce and hardness unless the order is
// right (creation swaps equal values too, the limits setter only a reversed pair).
void KitLimits(const JointLimits& limits, bool swapEqual, PhysicsKit::JointLimit& low, PhysicsKit::JointLimit& high)
{
    low.value = Joint::ToRadians(ClampLimit(limits.min));
    low.restitution = limits.minBounce;
    low.hardness = limits.minHardness;
    high.value = Joint::ToRadians(ClampLimit(limits.max));
    high.restitution = limits.maxBounce;
    high.hardness = limits.maxHardness;
    if (swapEqual ? !(high.value > low.value) : low.value > high.value)
        std::swap(low, high);
}
} // namespace

template <class TransferFunction> void JointMotor::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(targetVelocity, "targetVelocity", kSimpleEditorMask);
    transfer.Transfer(force, "force");
    transfer.Transfer(freeSpin, "freeSpin", 256);
}

template <class TransferFunction> void JointSpring::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(spring, "spring", kSimpleEditorMask);
    transfer.Transfer(damper, "damper", kSimpleEditorMask);
    transfer.Transfer(targetPosition, "targetPosition", kSimpleEditorMask);
}

// The wheel collider's suspension spring transfers through it too.
NORVO_INSTANTIATE_SERIALIZE(JointSpring)

template <class TransferFunction> void JointLimits::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(min, "min", kSimpleEditorMask);
    transfer.Transfer(max, "max", kSimpleEditorMask);
    transfer.Transfer(minBounce, "minBounce", kSimpleEditorMask);
    transfer.Transfer(maxBounce, "maxBounce", kSimpleEditorMask);
}

HingeJoint::HingeJoint(MemLabel label) : Joint(label) {}

template <class TransferFunction> void HingeJoint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferLeading(transfer, true, true);
    transfer.Transfer(m_UseSpring, "m_UseSpring");
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits");
    TransferTrailing(transfer);
}

NORVO_IMPLEMENT_TRANSFER(HingeJoint)

std::unique_ptr<PhysicsKit::JointDescription> HingeJoint::NewKitDescription() const
{
    return std::unique_ptr<PhysicsKit::JointDescription>(new PhysicsKit::RevoluteJointDescription());
}

void HingeJoint::Create()
{
    PhysicsKit::RevoluteJointDescription d;
    ReadBackIfSimulating(d);
    d.motor = KitMotor(m_Motor);
    KitLimits(m_Limits, true, d.limitLow, d.limitHigh);
    d.spring.spring = m_Spring.spring;
    d.spring.damper = m_Spring.damper;
    d.spring.targetValue = ToRadians(m_Spring.targetPosition);
    d.flags = (m_UseLimits ? uint32_t(PhysicsKit::kRevoluteLimitEnabled) : 0u) |
              (m_UseMotor ? uint32_t(PhysicsKit::kRevoluteMotorEnabled) : 0u) |
              (m_UseSpring ? uint32_t(PhysicsKit::kRevoluteSpringEnabled) : 0u);
    if (FillCommonDesc(d, 0))
        LoadOrCreate(d);
}

void HingeJoint::SetMotor(const JointMotor& motor)
{
    if (!AcceptFinite(*this, "motor", {motor.targetVelocity}) || !AcceptForceLimit(*this, "motor", motor.force))
        return;
    m_Motor = motor;
    if (PhysicsKit::Joint* joint = GetKitJoint())
        joint->SetMotor(KitMotor(m_Motor));
}

void HingeJoint::SetLimits(const JointLimits& limits)
{
    if (!AcceptFinite(
            *this, "limits",
            {limits.min, limits.minBounce, limits.minHardness, limits.max, limits.maxBounce, limits.maxHardness}))
        return;
    m_Limits = limits;
    PhysicsKit::Joint* joint = GetKitJoint();
    if (!joint)
        return;
    PhysicsKit::JointLimit low, high;
    KitLimits(m_Limits, false, low, high);
    joint->SetLimits(low, high);
    joint->SetMotor(KitMotor(m_Motor));
}

void HingeJoint::SetSpring(const JointSpring& spring)
{
    if (!AcceptFinite(*this, "spring", {spring.spring, spring.damper, spring.targetPosition}))
        return;
    m_Spring = spring;
    if (PhysicsKit::Joint* joint = GetKitJoint())
    {
        PhysicsKit::SpringDescription kit;
        kit.spring = spring.spring;
        kit.damper = spring.damper;
        kit.targetValue = ToRadians(spring.targetPosition);
        joint->SetSpring(kit);
    }
}

void HingeJoint::SetFlag(uint32_t bit, bool on)
{
    if (PhysicsKit::Joint* joint = GetKitJoint())
    {
        const uint32_t flags = joint->GetRevoluteFlags();
        joint->SetRevoluteFlags(on ? (flags | bit) : (flags & ~bit));
    }
}

void HingeJoint::SetUseMotor(bool on)
{
    m_UseMotor = on;
    SetFlag(PhysicsKit::kRevoluteMotorEnabled, on);
}

void HingeJoint::SetUseLimits(bool on)
{
    m_UseLimits = on;
    SetFlag(PhysicsKit::kRevoluteLimitEnabled, on);
}

void HingeJoint::SetUseSpring(bool on)
{
    m_UseSpring = on;
    SetFlag(PhysicsKit::kRevoluteSpringEnabled, on);
}

float HingeJoint::GetVelocity() const
{
    PhysicsKit::Joint* joint = GetKitJoint();
    return joint ? ToDegrees(joint->GetVelocity()) : 0.0f;
}

float HingeJoint::GetAngle() const
{
    PhysicsKit::Joint* joint = GetKitJoint();
    return joint ? ToDegrees(joint->GetAngle()) : 0.0f;
}
