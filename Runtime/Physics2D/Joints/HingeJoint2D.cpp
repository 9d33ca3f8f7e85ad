#include "Runtime/Physics2D/Joints/HingeJoint2D.h"

#include <utility>

#include <box2d/box2d.h>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics2D/Physics2DMath.h"

NORVO_IMPLEMENT_OBJECT_CLASS(HingeJoint2D)

namespace
{
b2RevoluteJoint* Revolute(b2Joint* joint)
{
    return static_cast<b2RevoluteJoint*>(joint);
}

void OrderedRadians(const JointAngleLimit2D& limits, float& lower, float& upper)
{
    lower = limits.m_LowerAngle * kDeg2Rad2D;
    upper = limits.m_UpperAngle * kDeg2Rad2D;
    if (lower > upper)
        std::swap(lower, upper);
}
} // namespace

template <class TransferFunction> void HingeJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_UseMotor);
    transfer.Align();
    TRANSFER(m_Motor);
    TRANSFER(m_UseLimits);
    transfer.Align();
    TRANSFER(m_AngleLimits);
}

NORVO_IMPLEMENT_TRANSFER(HingeJoint2D)

void HingeJoint2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
    m_UseLimits = false;
    m_AngleLimits = JointAngleLimit2D();
}

void HingeJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    ClampMotor2D(m_Motor);
    m_AngleLimits.m_LowerAngle = ClampField2D(m_AngleLimits.m_LowerAngle, -1000000.0f, 1000000.0f);
    m_AngleLimits.m_UpperAngle = ClampField2D(m_AngleLimits.m_UpperAngle, -1000000.0f, 1000000.0f);
}

void HingeJoint2D::DestroyJoint(bool forgetReferenceAngle)
{
    if (forgetReferenceAngle)
        m_ReferenceAngle.isSet = false;
    else if (m_Joint)
        m_ReferenceAngle = SavedReferenceAngle2D{Revolute(m_Joint)->GetReferenceAngle(), true};
    Super::DestroyJoint(forgetReferenceAngle);
}

void HingeJoint2D::SetUseMotor(bool use)
{
    m_UseMotor = use;
    if (m_Joint)
        Revolute(m_Joint)->EnableMotor(use);
}

void HingeJoint2D::SetUseLimits(bool use)
{
    m_UseLimits = use;
    if (m_Joint)
        Revolute(m_Joint)->EnableLimit(use);
}

void HingeJoint2D::SetMotor(const JointMotor2D& motor)
{
    m_Motor = motor;
    ClampMotor2D(m_Motor);
    if (!m_Joint)
        return;
    Revolute(m_Joint)->SetMotorSpeed(m_Motor.m_MotorSpeed * kDeg2Rad2D);
    Revolute(m_Joint)->SetMaxMotorTorque(m_Motor.m_MaximumMotorForce);
}

void HingeJoint2D::SetLimits(const JointAngleLimit2D& limits)
{
    m_AngleLimits.m_LowerAngle = ClampField2D(limits.m_LowerAngle, -1000000.0f, 1000000.0f);
    m_AngleLimits.m_UpperAngle = ClampField2D(limits.m_UpperAngle, -1000000.0f, 1000000.0f);
    if (!m_Joint)
        return;
    float lower, upper;
    OrderedRadians(m_AngleLimits, lower, upper);
    Revolute(m_Joint)->SetLimits(lower, upper);
}

int HingeJoint2D::GetLimitState() const
{
    if (!m_Joint)
        return 0;
    b2RevoluteJoint* joint = Revolute(m_Joint);
    // Box2D 2.3 left the limit inactive between two bodies that cannot rotate.
    const bool rotates = joint->GetBodyA()->GetInertia() + joint->GetBodyB()->GetInertia() > 0.0f;
    return JointLimitState2D(joint->IsLimitEnabled() && rotates, joint->GetJointAngle(), joint->GetLowerLimit(),
                             joint->GetUpperLimit(), b2_angularSlop);
}

float HingeJoint2D::GetMotorTorque(float timeStep) const
{
    if (!m_Joint || timeStep < 0.0001f)
        return 0.0f;
    return Revolute(m_Joint)->GetMotorTorque(1.0f / timeStep);
}

float HingeJoint2D::GetReferenceAngle() const
{
    return m_Joint ? Revolute(m_Joint)->GetReferenceAngle() * kRad2Deg2D : 0.0f;
}

float HingeJoint2D::GetJointAngle() const
{
    return m_Joint ? Revolute(m_Joint)->GetJointAngle() * kRad2Deg2D : 0.0f;
}

void HingeJoint2D::CreateJoint()
{
    b2RevoluteJointDef definition;
    if (!PrepareAnchors(definition.localAnchorA, definition.localAnchorB, false))
        return;
    b2Body* bodyB = GetBodyB();
    b2Body* bodyA = GetBodyA();
    definition.referenceAngle = m_ReferenceAngle.isSet
                                    ? m_ReferenceAngle.angle
                                    : (bodyA && bodyB ? bodyB->GetAngle() - bodyA->GetAngle() : 0.0f);
    definition.enableLimit = m_UseLimits;
    OrderedRadians(m_AngleLimits, definition.lowerAngle, definition.upperAngle);
    definition.enableMotor = m_UseMotor;
    definition.motorSpeed = m_Motor.m_MotorSpeed * kDeg2Rad2D;
    definition.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    FinishCreateJoint(definition);
}
