// The native side of NorvoEngine.WheelCollider. Every call resolves the wrapper first; a gone wheel
// raises NullReferenceException. Structs cross by reference.
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Physics3D/Colliders/WheelCollider.h"

namespace
{
// The managed WheelHit: the native record's fields in order, the collider as its wrapper.
struct ManagedWheelHit
{
    Vector3f point;
    Vector3f normal;
    Vector3f forwardDir;
    Vector3f sidewaysDir;
    float force;
    float forwardSlip;
    float sidewaysSlip;
    ScriptingObject* collider;
};

WheelCollider* WheelOf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<WheelCollider>(self);
}

#define NORVO_WHEEL_STRUCT_PROPERTY(Type, Name, Getter, Setter)                                                        \
    void WheelCollider_INTERNAL_get_##Name(ScriptingObject* self, Type* value)                                         \
    {                                                                                                                  \
        WheelCollider* wheel = WheelOf(self);                                                                          \
        *value = wheel ? wheel->Getter() : Type();                                                                     \
    }                                                                                                                  \
    void WheelCollider_INTERNAL_set_##Name(ScriptingObject* self, Type* value)                                         \
    {                                                                                                                  \
        if (WheelCollider* wheel = WheelOf(self))                                                                      \
            wheel->Setter(*value);                                                                                     \
    }

#define NORVO_WHEEL_FLOAT_PROPERTY(Name, Getter, Setter)                                                               \
    float WheelCollider_get_##Name(ScriptingObject* self)                                                              \
    {                                                                                                                  \
        WheelCollider* wheel = WheelOf(self);                                                                          \
        return wheel ? wheel->Getter() : 0.0f;                                                                         \
    }                                                                                                                  \
    void WheelCollider_set_##Name(ScriptingObject* self, float value)                                                  \
    {                                                                                                                  \
        if (WheelCollider* wheel = WheelOf(self))                                                                      \
            wheel->Setter(value);                                                                                      \
    }

NORVO_WHEEL_STRUCT_PROPERTY(Vector3f, center, GetCenter, SetCenter)
NORVO_WHEEL_STRUCT_PROPERTY(JointSpring, suspensionSpring, GetSuspensionSpring, SetSuspensionSpring)
NORVO_WHEEL_STRUCT_PROPERTY(WheelFrictionCurve, forwardFriction, GetForwardFriction, SetForwardFriction)
NORVO_WHEEL_STRUCT_PROPERTY(WheelFrictionCurve, sidewaysFriction, GetSidewaysFriction, SetSidewaysFriction)
NORVO_WHEEL_FLOAT_PROPERTY(radius, GetRadius, SetRadius)
NORVO_WHEEL_FLOAT_PROPERTY(suspensionDistance, GetSuspensionDistance, SetSuspensionDistance)
NORVO_WHEEL_FLOAT_PROPERTY(mass, GetMass, SetMass)
NORVO_WHEEL_FLOAT_PROPERTY(motorTorque, GetMotorTorque, SetMotorTorque)
NORVO_WHEEL_FLOAT_PROPERTY(brakeTorque, GetBrakeTorque, SetBrakeTorque)
NORVO_WHEEL_FLOAT_PROPERTY(steerAngle, GetSteerAngle, SetSteerAngle)

MonoBoolean WheelCollider_get_isGrounded(ScriptingObject* self)
{
    WheelCollider* wheel = WheelOf(self);
    return wheel && wheel->IsGrounded();
}

float WheelCollider_get_rpm(ScriptingObject* self)
{
    WheelCollider* wheel = WheelOf(self);
    return wheel ? wheel->GetRpm() : 0.0f;
}

// An airborne wheel leaves the caller's hit as it was.
MonoBoolean WheelCollider_GetGroundHit(ScriptingObject* self, ManagedWheelHit* managed)
{
    WheelCollider* wheel = WheelOf(self);
    WheelGroundHit hit;
    if (!wheel || !wheel->GetGroundHit(hit))
        return false;
    managed->point = hit.point;
    managed->normal = hit.normal;
    managed->forwardDir = hit.forwardDir;
    managed->sidewaysDir = hit.sidewaysDir;
    managed->force = hit.force;
    managed->forwardSlip = hit.forwardSlip;
    managed->sidewaysSlip = hit.sidewaysSlip;
    managed->collider = hit.collider ? Scripting::GetOrCreateManagedWrapper(hit.collider) : nullptr;
    return true;
}

#define NORVO_WHEEL_STRUCT_BINDINGS(Name)                                                                              \
    {"NorvoEngine.WheelCollider::INTERNAL_get_" #Name, NORVO_BINDING(WheelCollider_INTERNAL_get_##Name)},              \
    {                                                                                                                  \
        "NorvoEngine.WheelCollider::INTERNAL_set_" #Name, NORVO_BINDING(WheelCollider_INTERNAL_set_##Name)             \
    }
#define NORVO_WHEEL_FLOAT_BINDINGS(Name)                                                                               \
    {"NorvoEngine.WheelCollider::get_" #Name, NORVO_BINDING(WheelCollider_get_##Name)},                                \
    {                                                                                                                  \
        "NorvoEngine.WheelCollider::set_" #Name, NORVO_BINDING(WheelCollider_set_##Name)                               \
    }

const InternalCall kWheelColliderBindings[] = {
    NORVO_WHEEL_STRUCT_BINDINGS(center),
    NORVO_WHEEL_FLOAT_BINDINGS(radius),
    NORVO_WHEEL_FLOAT_BINDINGS(suspensionDistance),
    NORVO_WHEEL_STRUCT_BINDINGS(suspensionSpring),
    NORVO_WHEEL_FLOAT_BINDINGS(mass),
    NORVO_WHEEL_STRUCT_BINDINGS(forwardFriction),
    NORVO_WHEEL_STRUCT_BINDINGS(sidewaysFriction),
    NORVO_WHEEL_FLOAT_BINDINGS(motorTorque),
    NORVO_WHEEL_FLOAT_BINDINGS(brakeTorque),
    NORVO_WHEEL_FLOAT_BINDINGS(steerAngle),
    {"NorvoEngine.WheelCollider::get_isGrounded", NORVO_BINDING(WheelCollider_get_isGrounded)},
    {"NorvoEngine.WheelCollider::GetGroundHit", NORVO_BINDING(WheelCollider_GetGroundHit)},
    {"NorvoEngine.WheelCollider::get_rpm", NORVO_BINDING(WheelCollider_get_rpm)},
};
} // namespace

void RegisterWheelColliderBindings()
{
    RegisterInternalCalls(kWheelColliderBindings);
}
