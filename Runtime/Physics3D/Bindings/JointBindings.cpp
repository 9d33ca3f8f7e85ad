// The native side of NorvoEngine.Joint and its hinge, spring and character subclasses (the fixed joint has no calls
// of its own). Every call resolves the wrapper first; a gone joint raises NullReferenceException.
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Joints/CharacterJoint.h"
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
};
} // namespace

void RegisterJointBindings()
{
    RegisterInternalCalls(kJointBindings);
}
