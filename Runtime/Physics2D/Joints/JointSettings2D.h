#pragma once
// The serialized motor, limit and suspension settings of the 2D joints. Angles in degrees.
#include "Runtime/Objects/Serialize/SerializeTraits.h"

struct JointMotor2D
{
    NORVO_DECLARE_SERIALIZE(JointMotor2D)
    float m_MotorSpeed = 0.0f; // degrees per second (hinge, wheel); see SliderJoint2D for the slider
    float m_MaximumMotorForce = 10000.0f;
};

struct JointAngleLimit2D
{
    NORVO_DECLARE_SERIALIZE(JointAngleLimit2D)
    float m_LowerAngle = 0.0f;
    float m_UpperAngle = 359.0f;
};

struct JointTranslationLimits2D
{
    NORVO_DECLARE_SERIALIZE(JointTranslationLimits2D)
    float m_LowerTranslation = 0.0f;
    float m_UpperTranslation = 0.0f;
};

struct JointSuspension2D
{
    NORVO_DECLARE_SERIALIZE(JointSuspension2D)
    float m_DampingRatio = 0.7f;
    float m_Frequency = 2.0f; // hertz
    float m_Angle = 90.0f;
};

// Clamps of the loaded or assigned values (NaN becomes the lower bound).
void ClampMotor2D(JointMotor2D& motor);

// The zero angle a hinge or slider keeps across rebuilds (radians), saved as its Box2D joint goes away.
struct SavedReferenceAngle2D
{
    float angle = 0.0f;
    bool isSet = false;
};

// Box2D 2.4's joints no longer report their limit state; computed as Box2D 2.3 did. States: 0 inactive,
// 1 at lower, 2 at upper, 3 equal limits.
int JointLimitState2D(bool enabled, float value, float lower, float upper, float slop);
