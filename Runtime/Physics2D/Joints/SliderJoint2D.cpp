/*
 * Keeps the slider's settings in the component and mirrors them into a Box2D prismatic joint while
 * one exists. Motor and limit setters store first, then write into the live joint; without one the
 * stored values wait for CreateJoint. The axis angle is different, as changing it rebuilds the
 * joint. DestroyJoint and CreateJoint work as a pair through m_ReferenceAngle, which carries the
 * zero angle from one joint to the next.
 */
#include "Runtime/Physics2D/Joints/SliderJoint2D.h"

#include <cmath>
#include <utility>

#include <box2d/box2d.h>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics2D/Physics2DMath.h"

NORVO_IMPLEMENT_OBJECT_CLASS(SliderJoint2D)

namespace
{
const float kSliderLimit = 1000000.0f;

b2PrismaticJoint* Prismatic(b2Joint* joint)
{
    return static_cast<b2PrismaticJoint*>(joint);
}

void ClampTranslationLimits(JointTranslationLimits2D& limits)
{
    limits.m_LowerTranslation = ClampField2D(limits.m_LowerTranslation, -kSliderLimit, kSliderLimit);
    limits.m_UpperTranslation = ClampField2D(limits.m_UpperTranslation, -kSliderLimit, kSliderLimit);
    // Reversed limits collapse onto the lower one: 5 and 2 become 5 and 5.
    if (limits.m_UpperTranslation < limits.m_LowerTranslation)
        limits.m_UpperTranslation = limits.m_LowerTranslation;
}

// Box2D asserts that lower does not exceed upper. Unlike the clamp, this swaps reversed limits, so
// 5 and 2 become 2 and 5, and leaves the stored settings alone.
void OrderedTranslations(const JointTranslationLimits2D& limits, float& lower, float& upper)
{
    lower = limits.m_LowerTranslation;
    upper = limits.m_UpperTranslation;
    if (lower > upper)
        std::swap(lower, upper);
}
} // namespace

template <class TransferFunction> void SliderJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(m_Angle);
    TRANSFER(m_UseMotor);
    transfer.Align();
    TRANSFER(m_Motor);
    TRANSFER(m_UseLimits);
    transfer.Align();
    TRANSFER(m_TranslationLimits);
}

NORVO_IMPLEMENT_TRANSFER(SliderJoint2D)

void SliderJoint2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Angle = 0.0f;
    m_UseMotor = false;
    m_Motor = JointMotor2D();
    m_UseLimits = false;
    m_TranslationLimits = JointTranslationLimits2D();
}

void SliderJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    ClampMotor2D(m_Motor);
    ClampTranslationLimits(m_TranslationLimits);
    // The translation bound is reused here for an angle in degrees.
    m_Angle = ClampField2D(m_Angle, -kSliderLimit, kSliderLimit);
}

void SliderJoint2D::DestroyJoint(bool forgetReferenceAngle)
{
    // The angle has to be read before the base class frees the joint. With no joint and nothing to
    // forget, an angle saved earlier stays, so repeated destroys do not lose it.
    if (forgetReferenceAngle)
        m_ReferenceAngle.isSet = false;
    else if (m_Joint)
        m_ReferenceAngle = SavedReferenceAngle2D{Prismatic(m_Joint)->GetReferenceAngle(), true};
    Super::DestroyJoint(forgetReferenceAngle);
}

void SliderJoint2D::SetAngle(float degrees)
{
    m_Angle = Clamp2D(degrees, -kSliderLimit, kSliderLimit);
    // Box2D fixes the local axis at creation, so a new angle needs a new joint.
    if (m_Joint)
        RecreateJoint(true);
}

void SliderJoint2D::SetUseMotor(bool use)
{
    m_UseMotor = use;
    if (m_Joint)
        Prismatic(m_Joint)->EnableMotor(use);
}

void SliderJoint2D::SetUseLimits(bool use)
{
    m_UseLimits = use;
    if (m_Joint)
        Prismatic(m_Joint)->EnableLimit(use);
}

void SliderJoint2D::SetMotor(const JointMotor2D& motor)
{
    m_Motor = motor;
    ClampMotor2D(m_Motor);
    if (!m_Joint)
        return;
    Prismatic(m_Joint)->SetMotorSpeed(m_Motor.m_MotorSpeed * kDeg2Rad2D);
    Prismatic(m_Joint)->SetMaxMotorForce(m_Motor.m_MaximumMotorForce);
}

void SliderJoint2D::SetLimits(const JointTranslationLimits2D& limits)
{
    m_TranslationLimits = limits;
    ClampTranslationLimits(m_TranslationLimits);
    if (!m_Joint)
        return;
    float lower, upper;
    OrderedTranslations(m_TranslationLimits, lower, upper);
    Prismatic(m_Joint)->SetLimits(lower, upper);
}

int SliderJoint2D::GetLimitState() const
{
    if (!m_Joint)
        return 0;
    b2PrismaticJoint* joint = Prismatic(m_Joint);
    // Reads the limits back from the joint, so the state reflects what Box2D enforces.
    return JointLimitState2D(joint->IsLimitEnabled(), joint->GetJointTranslation(), joint->GetLowerLimit(),
                             joint->GetUpperLimit(), b2_linearSlop);
}

float SliderJoint2D::GetMotorForce(float timeStep) const
{
    if (!m_Joint || timeStep < 0.0001f)
        return 0.0f;
    return Prismatic(m_Joint)->GetMotorForce(1.0f / timeStep);
}

float SliderJoint2D::GetJointTranslation() const
{
    return m_Joint ? Prismatic(m_Joint)->GetJointTranslation() : 0.0f;
}

float SliderJoint2D::GetJointSpeed() const
{
    // Undoes the degree-to-radian factor applied to the motor speed: 2 units per second reads as
    // about 114.59, the setting that would drive it.
    return m_Joint ? Prismatic(m_Joint)->GetJointSpeed() * kRad2Deg2D : 0.0f;
}

float SliderJoint2D::GetReferenceAngle() const
{
    return m_Joint ? Prismatic(m_Joint)->GetReferenceAngle() * kRad2Deg2D : 0.0f;
}

void SliderJoint2D::CreateJoint()
{
    b2PrismaticJointDef definition;
    if (!PrepareAnchors(definition.localAnchorA, definition.localAnchorB, false))
        return;
    b2Body* bodyB = GetBodyB();
    b2Body* bodyA = GetBodyA();
    const float axisAngle = m_Angle * kDeg2Rad2D;
    // The axis is a unit vector in body A's frame: 0 degrees gives (1, 0), 90 degrees gives (0,
    // 1).
    definition.localAxisA.Set(std::cos(axisAngle), std::sin(axisAngle));
    // A saved angle keeps the old zero even if the bodies have turned since. Otherwise the present
    // pose becomes zero: A at 0.5 and B at 0.7 radians give 0.2. The 0 for a missing body is never
    // used, since FinishCreateJoint then builds nothing.
    definition.referenceAngle = m_ReferenceAngle.isSet
                                    ? m_ReferenceAngle.angle
                                    : (bodyA && bodyB ? bodyB->GetAngle() - bodyA->GetAngle() : 0.0f);
    definition.enableLimit = m_UseLimits;
    OrderedTranslations(m_TranslationLimits, definition.lowerTranslation, definition.upperTranslation);
    definition.enableMotor = m_UseMotor;
    definition.maxMotorForce = m_Motor.m_MaximumMotorForce;
    definition.motorSpeed = m_Motor.m_MotorSpeed * kDeg2Rad2D;
    FinishCreateJoint(definition);
}
