// The native side of NorvoEngine.Joint2D, AnchoredJoint2D and the five 2D joints. Angles and angular
// speeds cross in degrees; a live-joint reading without a live joint is 0. Every call resolves its
// wrapper first; a gone joint raises NullReferenceException.
#include <box2d/b2_body.h>
#include <box2d/b2_wheel_joint.h>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Physics2D/Bindings/Physics2DBindings.h"
#include "Runtime/Physics2D/Joints/DistanceJoint2D.h"
#include "Runtime/Physics2D/Joints/HingeJoint2D.h"
#include "Runtime/Physics2D/Joints/SliderJoint2D.h"
#include "Runtime/Physics2D/Joints/SpringJoint2D.h"
#include "Runtime/Physics2D/Joints/WheelJoint2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
const float kRadiansToDegrees = 57.29578f;

ScriptingObject* Joint2D_get_connectedBody(ScriptingObject* self)
{
    Joint2D* joint = ScriptingObjectToObjectOrThrow<Joint2D>(self);
    Rigidbody2D* body = joint ? joint->GetConnectedBody() : nullptr;
    return body ? Scripting::GetOrCreateManagedWrapper(body) : nullptr;
}

void Joint2D_set_connectedBody(ScriptingObject* self, ScriptingObject* body)
{
    if (Joint2D* joint = ScriptingObjectToObjectOrThrow<Joint2D>(self))
        joint->SetConnectedBody(ScriptingObjectToObject<Rigidbody2D>(body));
}

MonoBoolean Joint2D_get_collideConnected(ScriptingObject* self)
{
    Joint2D* joint = ScriptingObjectToObjectOrThrow<Joint2D>(self);
    return joint && joint->GetCollideConnected();
}

void Joint2D_set_collideConnected(ScriptingObject* self, MonoBoolean value)
{
    if (Joint2D* joint = ScriptingObjectToObjectOrThrow<Joint2D>(self))
        joint->SetCollideConnected(value != 0);
}

#define NORVO_JOINT_VECTOR(Class, Name, Getter, Setter)                                                                \
    void Class##_INTERNAL_get_##Name(ScriptingObject* self, Vector2f* value)                                           \
    {                                                                                                                  \
        if (Class* joint = ScriptingObjectToObjectOrThrow<Class>(self))                                                \
            *value = joint->Getter();                                                                                  \
    }                                                                                                                  \
    void Class##_INTERNAL_set_##Name(ScriptingObject* self, Vector2f* value)                                           \
    {                                                                                                                  \
        if (Class* joint = ScriptingObjectToObjectOrThrow<Class>(self))                                                \
            joint->Setter(*value);                                                                                     \
    }

#define NORVO_JOINT_VALUE(Class, Type, Name, Getter, Setter)                                                           \
    Type Class##_get_##Name(ScriptingObject* self)                                                                     \
    {                                                                                                                  \
        Class* joint = ScriptingObjectToObjectOrThrow<Class>(self);                                                    \
        return joint ? joint->Getter() : Type();                                                                       \
    }                                                                                                                  \
    void Class##_set_##Name(ScriptingObject* self, Type value)                                                         \
    {                                                                                                                  \
        if (Class* joint = ScriptingObjectToObjectOrThrow<Class>(self))                                                \
            joint->Setter(value);                                                                                      \
    }

#define NORVO_JOINT_FLAG(Class, Name, Getter, Setter)                                                                  \
    MonoBoolean Class##_get_##Name(ScriptingObject* self)                                                              \
    {                                                                                                                  \
        Class* joint = ScriptingObjectToObjectOrThrow<Class>(self);                                                    \
        return joint && joint->Getter();                                                                               \
    }                                                                                                                  \
    void Class##_set_##Name(ScriptingObject* self, MonoBoolean value)                                                  \
    {                                                                                                                  \
        if (Class* joint = ScriptingObjectToObjectOrThrow<Class>(self))                                                \
            joint->Setter(value != 0);                                                                                 \
    }

#define NORVO_JOINT_READING(Class, Type, Name, Expression)                                                             \
    Type Class##_get_##Name(ScriptingObject* self)                                                                     \
    {                                                                                                                  \
        Class* joint = ScriptingObjectToObjectOrThrow<Class>(self);                                                    \
        return joint ? Type(Expression) : Type();                                                                      \
    }

#define NORVO_JOINT_RECORD(Class, Record, Name, Getter)                                                                \
    void Class##_INTERNAL_get_##Name(ScriptingObject* self, Record* value)                                             \
    {                                                                                                                  \
        if (Class* joint = ScriptingObjectToObjectOrThrow<Class>(self))                                                \
            *value = joint->Getter();                                                                                  \
    }

#define NORVO_JOINT_REACTIONS(Class)                                                                                   \
    void Class##_##Class##_CUSTOM_INTERNAL_GetReactionForce(ScriptingObject* self, float timeStep, Vector2f* value)    \
    {                                                                                                                  \
        if (Class* joint = ScriptingObjectToObjectOrThrow<Class>(self))                                                \
            *value = joint->GetReactionForce(timeStep);                                                                \
    }                                                                                                                  \
    float Class##_INTERNAL_CALL_GetReactionTorque(ScriptingObject* self, float timeStep)                               \
    {                                                                                                                  \
        Class* joint = ScriptingObjectToObjectOrThrow<Class>(self);                                                    \
        return joint ? joint->GetReactionTorque(timeStep) : 0.0f;                                                      \
    }

NORVO_JOINT_VECTOR(AnchoredJoint2D, anchor, GetAnchor, SetAnchor)
NORVO_JOINT_VECTOR(AnchoredJoint2D, connectedAnchor, GetConnectedAnchor, SetConnectedAnchor)

NORVO_JOINT_VALUE(SpringJoint2D, float, distance, GetDistance, SetDistance)
NORVO_JOINT_VALUE(SpringJoint2D, float, dampingRatio, GetDampingRatio, SetDampingRatio)
NORVO_JOINT_VALUE(SpringJoint2D, float, frequency, GetFrequency, SetFrequency)
NORVO_JOINT_REACTIONS(SpringJoint2D)

NORVO_JOINT_VALUE(DistanceJoint2D, float, distance, GetDistance, SetDistance)
NORVO_JOINT_FLAG(DistanceJoint2D, maxDistanceOnly, GetMaxDistanceOnly, SetMaxDistanceOnly)
NORVO_JOINT_REACTIONS(DistanceJoint2D)

NORVO_JOINT_FLAG(HingeJoint2D, useMotor, GetUseMotor, SetUseMotor)
NORVO_JOINT_FLAG(HingeJoint2D, useLimits, GetUseLimits, SetUseLimits)
NORVO_JOINT_RECORD(HingeJoint2D, JointMotor2D, motor, GetMotor)
NORVO_JOINT_RECORD(HingeJoint2D, JointAngleLimit2D, limits, GetLimits)
NORVO_JOINT_READING(HingeJoint2D, int, limitState, joint->GetLimitState())
NORVO_JOINT_READING(HingeJoint2D, float, referenceAngle, joint->GetReferenceAngle())
NORVO_JOINT_READING(HingeJoint2D, float, jointAngle, joint->GetJointAngle())
NORVO_JOINT_REACTIONS(HingeJoint2D)

// Giving a motor or limits switches them on.
void HingeJoint2D_INTERNAL_set_motor(ScriptingObject* self, JointMotor2D* motor)
{
    if (HingeJoint2D* joint = ScriptingObjectToObjectOrThrow<HingeJoint2D>(self))
    {
        joint->SetUseMotor(true);
        joint->SetMotor(*motor);
    }
}

void HingeJoint2D_INTERNAL_set_limits(ScriptingObject* self, JointAngleLimit2D* limits)
{
    if (HingeJoint2D* joint = ScriptingObjectToObjectOrThrow<HingeJoint2D>(self))
    {
        joint->SetUseLimits(true);
        joint->SetLimits(*limits);
    }
}

float HingeJoint2D_get_jointSpeed(ScriptingObject* self)
{
    HingeJoint2D* joint = ScriptingObjectToObjectOrThrow<HingeJoint2D>(self);
    b2Joint* live = joint ? joint->GetJoint() : nullptr;
    if (!live)
        return 0.0f;
    return (live->GetBodyB()->GetAngularVelocity() - live->GetBodyA()->GetAngularVelocity()) * kRadiansToDegrees;
}

float HingeJoint2D_INTERNAL_CALL_GetMotorTorque(ScriptingObject* self, float timeStep)
{
    HingeJoint2D* joint = ScriptingObjectToObjectOrThrow<HingeJoint2D>(self);
    return joint ? joint->GetMotorTorque(timeStep) : 0.0f;
}

NORVO_JOINT_VALUE(SliderJoint2D, float, angle, GetAngle, SetAngle)
NORVO_JOINT_FLAG(SliderJoint2D, useMotor, GetUseMotor, SetUseMotor)
NORVO_JOINT_FLAG(SliderJoint2D, useLimits, GetUseLimits, SetUseLimits)
NORVO_JOINT_RECORD(SliderJoint2D, JointMotor2D, motor, GetMotor)
NORVO_JOINT_RECORD(SliderJoint2D, JointTranslationLimits2D, limits, GetLimits)
NORVO_JOINT_READING(SliderJoint2D, int, limitState, joint->GetLimitState())
NORVO_JOINT_READING(SliderJoint2D, float, referenceAngle, joint->GetReferenceAngle())
NORVO_JOINT_READING(SliderJoint2D, float, jointTranslation, joint->GetJointTranslation())
NORVO_JOINT_READING(SliderJoint2D, float, jointSpeed, joint->GetJointSpeed())

void SliderJoint2D_INTERNAL_set_motor(ScriptingObject* self, JointMotor2D* motor)
{
    if (SliderJoint2D* joint = ScriptingObjectToObjectOrThrow<SliderJoint2D>(self))
    {
        joint->SetUseMotor(true);
        joint->SetMotor(*motor);
    }
}

void SliderJoint2D_INTERNAL_set_limits(ScriptingObject* self, JointTranslationLimits2D* limits)
{
    if (SliderJoint2D* joint = ScriptingObjectToObjectOrThrow<SliderJoint2D>(self))
    {
        joint->SetUseLimits(true);
        joint->SetLimits(*limits);
    }
}

float SliderJoint2D_INTERNAL_CALL_GetMotorForce(ScriptingObject* self, float timeStep)
{
    SliderJoint2D* joint = ScriptingObjectToObjectOrThrow<SliderJoint2D>(self);
    return joint ? joint->GetMotorForce(timeStep) : 0.0f;
}

NORVO_JOINT_RECORD(WheelJoint2D, JointSuspension2D, suspension, GetSuspension)
NORVO_JOINT_FLAG(WheelJoint2D, useMotor, GetUseMotor, SetUseMotor)
NORVO_JOINT_RECORD(WheelJoint2D, JointMotor2D, motor, GetMotor)
NORVO_JOINT_READING(WheelJoint2D, float, jointTranslation, joint->GetJointTranslation())

void WheelJoint2D_INTERNAL_set_suspension(ScriptingObject* self, JointSuspension2D* suspension)
{
    if (WheelJoint2D* joint = ScriptingObjectToObjectOrThrow<WheelJoint2D>(self))
        joint->SetSuspension(*suspension);
}

void WheelJoint2D_INTERNAL_set_motor(ScriptingObject* self, JointMotor2D* motor)
{
    if (WheelJoint2D* joint = ScriptingObjectToObjectOrThrow<WheelJoint2D>(self))
        joint->SetMotor(*motor);
}

// Box2D 2.4 splits the old joint speed; the wheel's speed is the angular one.
float WheelJoint2D_get_jointSpeed(ScriptingObject* self)
{
    WheelJoint2D* joint = ScriptingObjectToObjectOrThrow<WheelJoint2D>(self);
    b2Joint* live = joint ? joint->GetJoint() : nullptr;
    return live ? static_cast<b2WheelJoint*>(live)->GetJointAngularSpeed() * kRadiansToDegrees : 0.0f;
}

float WheelJoint2D_INTERNAL_CALL_GetMotorTorque(ScriptingObject* self, float timeStep)
{
    WheelJoint2D* joint = ScriptingObjectToObjectOrThrow<WheelJoint2D>(self);
    return joint ? joint->GetMotorTorque(timeStep) : 0.0f;
}

#define NORVO_JOINT_CALL(Class, Name)                                                                                  \
    {                                                                                                                  \
        "NorvoEngine." #Class "::" #Name, NORVO_BINDING(Class##_##Name)                                                \
    }
#define NORVO_JOINT_PROPERTY(Class, Prefix, Name)                                                                      \
    NORVO_JOINT_CALL(Class, Prefix##get_##Name), NORVO_JOINT_CALL(Class, Prefix##set_##Name)
#define NORVO_JOINT_REACTION_CALLS(Class)                                                                              \
    NORVO_JOINT_CALL(Class, Class##_CUSTOM_INTERNAL_GetReactionForce),                                                 \
        NORVO_JOINT_CALL(Class, INTERNAL_CALL_GetReactionTorque)

const InternalCall kJoint2DBindings[] = {
    NORVO_JOINT_PROPERTY(Joint2D, , connectedBody),
    NORVO_JOINT_PROPERTY(Joint2D, , collideConnected),
    NORVO_JOINT_PROPERTY(AnchoredJoint2D, INTERNAL_, anchor),
    NORVO_JOINT_PROPERTY(AnchoredJoint2D, INTERNAL_, connectedAnchor),
    NORVO_JOINT_PROPERTY(SpringJoint2D, , distance),
    NORVO_JOINT_PROPERTY(SpringJoint2D, , dampingRatio),
    NORVO_JOINT_PROPERTY(SpringJoint2D, , frequency),
    NORVO_JOINT_REACTION_CALLS(SpringJoint2D),
    NORVO_JOINT_PROPERTY(DistanceJoint2D, , distance),
    NORVO_JOINT_PROPERTY(DistanceJoint2D, , maxDistanceOnly),
    NORVO_JOINT_REACTION_CALLS(DistanceJoint2D),
    NORVO_JOINT_PROPERTY(HingeJoint2D, , useMotor),
    NORVO_JOINT_PROPERTY(HingeJoint2D, , useLimits),
    NORVO_JOINT_PROPERTY(HingeJoint2D, INTERNAL_, motor),
    NORVO_JOINT_PROPERTY(HingeJoint2D, INTERNAL_, limits),
    NORVO_JOINT_CALL(HingeJoint2D, get_limitState),
    NORVO_JOINT_CALL(HingeJoint2D, get_referenceAngle),
    NORVO_JOINT_CALL(HingeJoint2D, get_jointAngle),
    NORVO_JOINT_CALL(HingeJoint2D, get_jointSpeed),
    NORVO_JOINT_REACTION_CALLS(HingeJoint2D),
    NORVO_JOINT_CALL(HingeJoint2D, INTERNAL_CALL_GetMotorTorque),
    NORVO_JOINT_PROPERTY(SliderJoint2D, , angle),
    NORVO_JOINT_PROPERTY(SliderJoint2D, , useMotor),
    NORVO_JOINT_PROPERTY(SliderJoint2D, , useLimits),
    NORVO_JOINT_PROPERTY(SliderJoint2D, INTERNAL_, motor),
    NORVO_JOINT_PROPERTY(SliderJoint2D, INTERNAL_, limits),
    NORVO_JOINT_CALL(SliderJoint2D, get_limitState),
    NORVO_JOINT_CALL(SliderJoint2D, get_referenceAngle),
    NORVO_JOINT_CALL(SliderJoint2D, get_jointTranslation),
    NORVO_JOINT_CALL(SliderJoint2D, get_jointSpeed),
    NORVO_JOINT_CALL(SliderJoint2D, INTERNAL_CALL_GetMotorForce),
    NORVO_JOINT_PROPERTY(WheelJoint2D, INTERNAL_, suspension),
    NORVO_JOINT_PROPERTY(WheelJoint2D, , useMotor),
    NORVO_JOINT_PROPERTY(WheelJoint2D, INTERNAL_, motor),
    NORVO_JOINT_CALL(WheelJoint2D, get_jointTranslation),
    NORVO_JOINT_CALL(WheelJoint2D, get_jointSpeed),
    NORVO_JOINT_CALL(WheelJoint2D, INTERNAL_CALL_GetMotorTorque),
};
} // namespace

void RegisterJoint2DBindings()
{
    RegisterInternalCalls(kJoint2DBindings);
}
