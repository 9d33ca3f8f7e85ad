// The native side of NorvoEngine.Joint and its hinge, spring, character and configurable subclasses (the fixed joint
// has no calls of its own). Every call resolves the wrapper first; a gone joint raises NullReferenceException.
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Joints/CharacterJoint.h"
#include "Runtime/Physics3D/Joints/ConfigurableJoint.h"
#include "Runtime/Physics3D/Joints/HingeJoint.h"
#include "Runtime/Physics3D/Joints/Joint.h"
#include "Runtime/Physics3D/Joints/SpringJoint.h"

namespace
{
ScriptingObject* Joint_get_connectedBody(ScriptingObject* self)
{
    Joint* joint = ScriptingObjectToObjectOrThrow<Joint>(self);
    Rigidbody* body = joint ? joint->GetConnectedBody().Get() : nullptr;
    return body ? Scripting::GetOrCreateManagedWrapper(body) : nullptr;
}

void Joint_set_connectedBody(ScriptingObject* self, ScriptingObject* body)
{
    if (Joint* joint = ScriptingObjectToObjectOrThrow<Joint>(self))
        joint->SetConnectedBody(PPtr<Rigidbody>::FromInstanceID(ScriptingObjectToPPtr(body).GetInstanceID()));
}

#define NORVO_JOINT_VECTOR(Class, Name, Getter, Setter)                                                                \
    void Class##_INTERNAL_get_##Name(ScriptingObject* self, Vector3f* value)                                           \
    {                                                                                                                  \
        Class* joint = ScriptingObjectToObjectOrThrow<Class>(self);                                                    \
        *value = joint ? joint->Getter() : Vector3f(0, 0, 0);                                                          \
    }                                                                                                                  \
    void Class##_INTERNAL_set_##Name(ScriptingObject* self, Vector3f* value)                                           \
    {                                                                                                                  \
        if (Class* joint = ScriptingObjectToObjectOrThrow<Class>(self))                                                \
            joint->Setter(*value);                                                                                     \
    }

#define NORVO_JOINT_FLOAT(Class, Name, Getter, Setter)                                                                 \
    float Class##_get_##Name(ScriptingObject* self)                                                                    \
    {                                                                                                                  \
        Class* joint = ScriptingObjectToObjectOrThrow<Class>(self);                                                    \
        return joint ? joint->Getter() : 0.0f;                                                                         \
    }                                                                                                                  \
    void Class##_set_##Name(ScriptingObject* self, float value)                                                        \
    {                                                                                                                  \
        if (Class* joint = ScriptingObjectToObjectOrThrow<Class>(self))                                                \
            joint->Setter(value);                                                                                      \
    }

#define NORVO_JOINT_BOOL(Class, Name, Getter, Setter)                                                                  \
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

// Value types cross whole, by reference.
#define NORVO_JOINT_RECORD(Class, Name, Type, Getter, Setter)                                                          \
    void Class##_INTERNAL_get_##Name(ScriptingObject* self, Type* value)                                               \
    {                                                                                                                  \
        Class* joint = ScriptingObjectToObjectOrThrow<Class>(self);                                                    \
        *value = joint ? joint->Getter() : Type();                                                                     \
    }                                                                                                                  \
    void Class##_INTERNAL_set_##Name(ScriptingObject* self, Type* value)                                               \
    {                                                                                                                  \
        if (Class* joint = ScriptingObjectToObjectOrThrow<Class>(self))                                                \
            joint->Setter(*value);                                                                                     \
    }

NORVO_JOINT_VECTOR(Joint, axis, GetAxis, SetAxis)
NORVO_JOINT_VECTOR(Joint, anchor, GetAnchor, SetAnchor)
NORVO_JOINT_VECTOR(Joint, connectedAnchor, GetConnectedAnchor, SetConnectedAnchor)
NORVO_JOINT_BOOL(Joint, autoConfigureConnectedAnchor, GetAutoConfigureConnectedAnchor, SetAutoConfigureConnectedAnchor)
NORVO_JOINT_FLOAT(Joint, breakForce, GetBreakForce, SetBreakForce)
NORVO_JOINT_FLOAT(Joint, breakTorque, GetBreakTorque, SetBreakTorque)
NORVO_JOINT_BOOL(Joint, enableCollision, GetEnableCollision, SetEnableCollision)

NORVO_JOINT_RECORD(HingeJoint, motor, JointMotor, GetMotor, SetMotor)
NORVO_JOINT_RECORD(HingeJoint, limits, JointLimits, GetLimits, SetLimits)
NORVO_JOINT_RECORD(HingeJoint, spring, JointSpring, GetSpring, SetSpring)
NORVO_JOINT_BOOL(HingeJoint, useMotor, GetUseMotor, SetUseMotor)
NORVO_JOINT_BOOL(HingeJoint, useLimits, GetUseLimits, SetUseLimits)
NORVO_JOINT_BOOL(HingeJoint, useSpring, GetUseSpring, SetUseSpring)

float HingeJoint_get_velocity(ScriptingObject* self)
{
    HingeJoint* joint = ScriptingObjectToObjectOrThrow<HingeJoint>(self);
    return joint ? joint->GetVelocity() : 0.0f;
}

float HingeJoint_get_angle(ScriptingObject* self)
{
    HingeJoint* joint = ScriptingObjectToObjectOrThrow<HingeJoint>(self);
    return joint ? joint->GetAngle() : 0.0f;
}

NORVO_JOINT_FLOAT(SpringJoint, spring, GetSpring, SetSpring)
NORVO_JOINT_FLOAT(SpringJoint, damper, GetDamper, SetDamper)
NORVO_JOINT_FLOAT(SpringJoint, minDistance, GetMinDistance, SetMinDistance)
NORVO_JOINT_FLOAT(SpringJoint, maxDistance, GetMaxDistance, SetMaxDistance)

NORVO_JOINT_VECTOR(CharacterJoint, swingAxis, GetSwingAxis, SetSwingAxis)
NORVO_JOINT_RECORD(CharacterJoint, lowTwistLimit, SoftJointLimit, GetLowTwistLimit, SetLowTwistLimit)
NORVO_JOINT_RECORD(CharacterJoint, highTwistLimit, SoftJointLimit, GetHighTwistLimit, SetHighTwistLimit)
NORVO_JOINT_RECORD(CharacterJoint, swing1Limit, SoftJointLimit, GetSwing1Limit, SetSwing1Limit)
NORVO_JOINT_RECORD(CharacterJoint, swing2Limit, SoftJointLimit, GetSwing2Limit, SetSwing2Limit)
NORVO_JOINT_RECORD(CharacterJoint, targetRotation, Quaternionf, GetTargetRotation, SetTargetRotation)
NORVO_JOINT_VECTOR(CharacterJoint, targetAngularVelocity, GetTargetAngularVelocity, SetTargetAngularVelocity)
NORVO_JOINT_RECORD(CharacterJoint, rotationDrive, JointDrive, GetRotationDrive, SetRotationDrive)

// The configurable joint keeps its motions, limits and drives in indexed tables.
#define NORVO_CONFIGURABLE_MOTION(Name, Index)                                                                         \
    int ConfigurableJoint_get_##Name(ScriptingObject* self)                                                            \
    {                                                                                                                  \
        ConfigurableJoint* joint = ScriptingObjectToObjectOrThrow<ConfigurableJoint>(self);                            \
        return joint ? joint->GetMotion(ConfigurableJoint::Index) : 0;                                                 \
    }                                                                                                                  \
    void ConfigurableJoint_set_##Name(ScriptingObject* self, int value)                                                \
    {                                                                                                                  \
        if (ConfigurableJoint* joint = ScriptingObjectToObjectOrThrow<ConfigurableJoint>(self))                        \
            joint->SetMotion(ConfigurableJoint::Index, value);                                                         \
    }
#define NORVO_CONFIGURABLE_RECORD(Name, Type, Getter, Setter, Index)                                                   \
    void ConfigurableJoint_INTERNAL_get_##Name(ScriptingObject* self, Type* value)                                     \
    {                                                                                                                  \
        ConfigurableJoint* joint = ScriptingObjectToObjectOrThrow<ConfigurableJoint>(self);                            \
        *value = joint ? joint->Getter(ConfigurableJoint::Index) : Type();                                             \
    }                                                                                                                  \
    void ConfigurableJoint_INTERNAL_set_##Name(ScriptingObject* self, Type* value)                                     \
    {                                                                                                                  \
        if (ConfigurableJoint* joint = ScriptingObjectToObjectOrThrow<ConfigurableJoint>(self))                        \
            joint->Setter(ConfigurableJoint::Index, *value);                                                           \
    }
#define NORVO_JOINT_INT(Class, Name, Getter, Setter)                                                                   \
    int Class##_get_##Name(ScriptingObject* self)                                                                      \
    {                                                                                                                  \
        Class* joint = ScriptingObjectToObjectOrThrow<Class>(self);                                                    \
        return joint ? joint->Getter() : 0;                                                                            \
    }                                                                                                                  \
    void Class##_set_##Name(ScriptingObject* self, int value)                                                          \
    {                                                                                                                  \
        if (Class* joint = ScriptingObjectToObjectOrThrow<Class>(self))                                                \
            joint->Setter(value);                                                                                      \
    }

NORVO_CONFIGURABLE_MOTION(xMotion, kXMotion)
NORVO_CONFIGURABLE_MOTION(yMotion, kYMotion)
NORVO_CONFIGURABLE_MOTION(zMotion, kZMotion)
NORVO_CONFIGURABLE_MOTION(angularXMotion, kAngularXMotion)
NORVO_CONFIGURABLE_MOTION(angularYMotion, kAngularYMotion)
NORVO_CONFIGURABLE_MOTION(angularZMotion, kAngularZMotion)
NORVO_CONFIGURABLE_RECORD(linearLimit, SoftJointLimit, GetLimit, SetLimit, kLinearLimit)
NORVO_CONFIGURABLE_RECORD(lowAngularXLimit, SoftJointLimit, GetLimit, SetLimit, kLowAngularXLimit)
NORVO_CONFIGURABLE_RECORD(highAngularXLimit, SoftJointLimit, GetLimit, SetLimit, kHighAngularXLimit)
NORVO_CONFIGURABLE_RECORD(angularYLimit, SoftJointLimit, GetLimit, SetLimit, kAngularYLimit)
NORVO_CONFIGURABLE_RECORD(angularZLimit, SoftJointLimit, GetLimit, SetLimit, kAngularZLimit)
NORVO_CONFIGURABLE_RECORD(xDrive, JointDrive, GetDrive, SetDrive, kXDrive)
NORVO_CONFIGURABLE_RECORD(yDrive, JointDrive, GetDrive, SetDrive, kYDrive)
NORVO_CONFIGURABLE_RECORD(zDrive, JointDrive, GetDrive, SetDrive, kZDrive)
NORVO_CONFIGURABLE_RECORD(angularYZDrive, JointDrive, GetDrive, SetDrive, kAngularYZDrive)
NORVO_CONFIGURABLE_RECORD(angularXDrive, JointDrive, GetDrive, SetDrive, kAngularXDrive)
NORVO_CONFIGURABLE_RECORD(slerpDrive, JointDrive, GetDrive, SetDrive, kSlerpDrive)
NORVO_JOINT_VECTOR(ConfigurableJoint, secondaryAxis, GetSecondaryAxis, SetSecondaryAxis)
NORVO_JOINT_VECTOR(ConfigurableJoint, targetPosition, GetTargetPosition, SetTargetPosition)
NORVO_JOINT_VECTOR(ConfigurableJoint, targetVelocity, GetTargetVelocity, SetTargetVelocity)
NORVO_JOINT_VECTOR(ConfigurableJoint, targetAngularVelocity, GetTargetAngularVelocity, SetTargetAngularVelocity)
NORVO_JOINT_RECORD(ConfigurableJoint, targetRotation, Quaternionf, GetTargetRotation, SetTargetRotation)
NORVO_JOINT_INT(ConfigurableJoint, rotationDriveMode, GetRotationDriveMode, SetRotationDriveMode)
NORVO_JOINT_INT(ConfigurableJoint, projectionMode, GetProjectionMode, SetProjectionMode)
NORVO_JOINT_FLOAT(ConfigurableJoint, projectionDistance, GetProjectionDistance, SetProjectionDistance)
NORVO_JOINT_FLOAT(ConfigurableJoint, projectionAngle, GetProjectionAngle, SetProjectionAngle)
NORVO_JOINT_BOOL(ConfigurableJoint, configuredInWorldSpace, GetConfiguredInWorldSpace, SetConfiguredInWorldSpace)
NORVO_JOINT_BOOL(ConfigurableJoint, swapBodies, GetSwapBodies, SetSwapBodies)

#define NORVO_INTERNAL_CALLS(Class, Name)                                                                              \
    {"NorvoEngine." #Class "::INTERNAL_get_" #Name, NORVO_BINDING(Class##_INTERNAL_get_##Name)},                       \
    {                                                                                                                  \
        "NorvoEngine." #Class "::INTERNAL_set_" #Name, NORVO_BINDING(Class##_INTERNAL_set_##Name)                      \
    }
#define NORVO_PROPERTY_CALLS(Class, Name)                                                                              \
    {"NorvoEngine." #Class "::get_" #Name, NORVO_BINDING(Class##_get_##Name)},                                         \
    {                                                                                                                  \
        "NorvoEngine." #Class "::set_" #Name, NORVO_BINDING(Class##_set_##Name)                                        \
    }

const InternalCall kJointBindings[] = {
    NORVO_PROPERTY_CALLS(Joint, connectedBody),
    NORVO_INTERNAL_CALLS(Joint, axis),
    NORVO_INTERNAL_CALLS(Joint, anchor),
    NORVO_INTERNAL_CALLS(Joint, connectedAnchor),
    NORVO_PROPERTY_CALLS(Joint, autoConfigureConnectedAnchor),
    NORVO_PROPERTY_CALLS(Joint, breakForce),
    NORVO_PROPERTY_CALLS(Joint, breakTorque),
    NORVO_PROPERTY_CALLS(Joint, enableCollision),
    NORVO_INTERNAL_CALLS(HingeJoint, motor),
    NORVO_INTERNAL_CALLS(HingeJoint, limits),
    NORVO_INTERNAL_CALLS(HingeJoint, spring),
    NORVO_PROPERTY_CALLS(HingeJoint, useMotor),
    NORVO_PROPERTY_CALLS(HingeJoint, useLimits),
    NORVO_PROPERTY_CALLS(HingeJoint, useSpring),
    {"NorvoEngine.HingeJoint::get_velocity", NORVO_BINDING(HingeJoint_get_velocity)},
    {"NorvoEngine.HingeJoint::get_angle", NORVO_BINDING(HingeJoint_get_angle)},
    NORVO_PROPERTY_CALLS(SpringJoint, spring),
    NORVO_PROPERTY_CALLS(SpringJoint, damper),
    NORVO_PROPERTY_CALLS(SpringJoint, minDistance),
    NORVO_PROPERTY_CALLS(SpringJoint, maxDistance),
    NORVO_INTERNAL_CALLS(CharacterJoint, swingAxis),
    NORVO_INTERNAL_CALLS(CharacterJoint, lowTwistLimit),
    NORVO_INTERNAL_CALLS(CharacterJoint, highTwistLimit),
    NORVO_INTERNAL_CALLS(CharacterJoint, swing1Limit),
    NORVO_INTERNAL_CALLS(CharacterJoint, swing2Limit),
    NORVO_INTERNAL_CALLS(CharacterJoint, targetRotation),
    NORVO_INTERNAL_CALLS(CharacterJoint, targetAngularVelocity),
    NORVO_INTERNAL_CALLS(CharacterJoint, rotationDrive),
    NORVO_PROPERTY_CALLS(ConfigurableJoint, xMotion),
    NORVO_PROPERTY_CALLS(ConfigurableJoint, yMotion),
    NORVO_PROPERTY_CALLS(ConfigurableJoint, zMotion),
    NORVO_PROPERTY_CALLS(ConfigurableJoint, angularXMotion),
    NORVO_PROPERTY_CALLS(ConfigurableJoint, angularYMotion),
    NORVO_PROPERTY_CALLS(ConfigurableJoint, angularZMotion),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, linearLimit),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, lowAngularXLimit),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, highAngularXLimit),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, angularYLimit),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, angularZLimit),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, xDrive),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, yDrive),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, zDrive),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, angularYZDrive),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, angularXDrive),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, slerpDrive),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, secondaryAxis),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, targetPosition),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, targetVelocity),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, targetAngularVelocity),
    NORVO_INTERNAL_CALLS(ConfigurableJoint, targetRotation),
    NORVO_PROPERTY_CALLS(ConfigurableJoint, rotationDriveMode),
    NORVO_PROPERTY_CALLS(ConfigurableJoint, projectionMode),
    NORVO_PROPERTY_CALLS(ConfigurableJoint, projectionDistance),
    NORVO_PROPERTY_CALLS(ConfigurableJoint, projectionAngle),
    NORVO_PROPERTY_CALLS(ConfigurableJoint, configuredInWorldSpace),
    NORVO_PROPERTY_CALLS(ConfigurableJoint, swapBodies),
};
} // namespace

void RegisterJointBindings()
{
    RegisterInternalCalls(kJointBindings);
}
