/*
 * Drives a Box2D wheel joint from the stored suspension and motor settings. Motor changes are
 * written into a live joint, while a suspension change rebuilds it, because the axis is fixed at
 * creation. Settings changed without a joint take effect at the next CreateJoint.
 */
#include "Runtime/Physics2D/Joints/WheelJoint2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics2D/Physics2DMath.h"

NORVO_IMPLEMENT_OBJECT_CLASS(WheelJoint2D)

namespace
{
b2WheelJoint* Wheel(b2Joint* joint)
{
    return static_cast<b2WheelJoint*>(joint);
}

void ClampSuspension(JointSuspension2D& suspension)
{
    suspension.m_DampingRatio = ClampField2D(suspension.m_DampingRatio, 0.0f, 1.0f);
    suspension.m_Frequency = ClampField2D(suspension.m_Frequency, 0.0f, 1000000.0f);
    suspension.m_Angle = ClampField2D(suspension.m_Angle, -1000000.0f, 1000000.0f);
}
} // namespace

template <class TransferFunction> void WheelJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Suspension);
    TRANSFER(m_UseMotor);
    transfer.Align();
    TRANSFER(m_Motor);
}

NORVO_IMPLEMENT_TRANSFER(WheelJoint2D)

void WheelJoint2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Suspension = JointSuspension2D();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
}

void WheelJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    ClampMotor2D(m_Motor);
    ClampSuspension(m_Suspension);
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& suspension)
{
    m_Suspension = suspension;
    ClampSuspension(m_Suspension);
    if (m_Joint)
        RecreateJoint(false);
}

void WheelJoint2D::SetUseMotor(bool use)
{
    m_UseMotor = use;
    if (m_Joint)
        Wheel(m_Joint)->EnableMotor(use);
}

void WheelJoint2D::SetMotor(const JointMotor2D& motor)
{
    m_Motor = motor;
    ClampMotor2D(m_Motor);
    // Stored before the joint test, so the motor also starts enabled on a joint built later.
    m_UseMotor = true;
    if (!m_Joint)
        return;
    Wheel(m_Joint)->EnableMotor(true);
    Wheel(m_Joint)->SetMotorSpeed(m_Motor.m_MotorSpeed * kDeg2Rad2D);
    // The shared force setting serves as a torque here, since this motor turns the wheel and does
    // not push along the axis.
    Wheel(m_Joint)->SetMaxMotorTorque(m_Motor.m_MaximumMotorForce);
}

float WheelJoint2D::GetMotorTorque(float timeStep) const
{
    if (!m_Joint || timeStep < 0.0001f)
        return 0.0f;
    return Wheel(m_Joint)->GetMotorTorque(1.0f / timeStep);
}

float WheelJoint2D::GetJointTranslation() const
{
    return m_Joint ? Wheel(m_Joint)->GetJointTranslation() : 0.0f;
}

void WheelJoint2D::CreateJoint()
{
    b2WheelJointDef definition;
    if (!PrepareAnchors(definition.localAnchorA, definition.localAnchorB, true))
        return;
    // Degrees to radians: the default 90 gives 0.25 × 2π ≈ 1.5708, so the axis is (0, 1), body A's
    // local up.
    const float axisAngle = m_Suspension.m_Angle / 360.0f * 2.0f * 3.1415927f;
    definition.localAxisA.Set(std::cos(axisAngle), std::sin(axisAngle));
    definition.enableMotor = m_UseMotor;
    definition.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    definition.motorSpeed = m_Motor.m_MotorSpeed * kDeg2Rad2D;
    b2Body* bodyA = GetBodyA();
    b2Body* bodyB = GetBodyB();
    // At frequency 0 stiffness and damping keep their default of zero, which leaves the wheel
    // unsprung along the axis; SpringJoint2D turns rigid in that case. The masses come from the
    // bodies, so both must exist before the conversion.
    if (bodyA && bodyB && m_Suspension.m_Frequency > 0.0f)
        b2LinearStiffness(definition.stiffness, definition.damping, m_Suspension.m_Frequency,
                          m_Suspension.m_DampingRatio, bodyA, bodyB);
    FinishCreateJoint(definition);
}
