/*
 * Serializes the joints' settings structs and holds the motor clamp and limit-state test that the
 * joint classes share.
 */
#include "Runtime/Physics2D/Joints/JointSettings2D.h"

#include <cmath>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics2D/Physics2DMath.h"

template <class TransferFunction> void JointMotor2D::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_MotorSpeed);
    TRANSFER(m_MaximumMotorForce);
}

template <class TransferFunction> void JointAngleLimit2D::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_LowerAngle);
    TRANSFER(m_UpperAngle);
}

template <class TransferFunction> void JointTranslationLimits2D::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_LowerTranslation);
    TRANSFER(m_UpperTranslation);
}

template <class TransferFunction> void JointSuspension2D::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(m_DampingRatio);
    TRANSFER(m_Frequency);
    TRANSFER(m_Angle);
}

// The Transfer templates are defined in this source file, so their instantiations have to be made
// here for other files to link against.
NORVO_INSTANTIATE_SERIALIZE(JointMotor2D)
NORVO_INSTANTIATE_SERIALIZE(JointAngleLimit2D)
NORVO_INSTANTIATE_SERIALIZE(JointTranslationLimits2D)
NORVO_INSTANTIATE_SERIALIZE(JointSuspension2D)

void ClampMotor2D(JointMotor2D& motor)
{
    motor.m_MotorSpeed = ClampField2D(motor.m_MotorSpeed, -1000000.0f, 1000000.0f);
    motor.m_MaximumMotorForce = ClampField2D(motor.m_MaximumMotorForce, 0.0f, 1000000.0f);
}

int JointLimitState2D(bool enabled, float value, float lower, float upper, float slop)
{
    if (!enabled)
        return 0;
    // Tested before the value, so nearly equal limits win over either end: with a slop of 0.005,
    // limits 0 and 0.008 differ by less than 0.01 and give 3 wherever the joint stands.
    if (std::fabs(upper - lower) < 2.0f * slop)
        return 3;
    if (value <= lower)
        return 1;
    if (value >= upper)
        return 2;
    return 0;
}
