// The native side of NorvoEngine.Rigidbody and NorvoEngine.ConstantForce. Every call resolves the
// wrapper first; a gone component raises NullReferenceException.
#include <cmath>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Physics3D/Bindings/ManagedRaycastHit.h"
#include "Runtime/Physics3D/Bodies/ConstantForce.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/RaycastHitRecord.h"

namespace
{
const float kMinSweepDirectionLength = 0.00001f;

// The unit direction of a sweep; false for one too short to have a direction.
bool SweepDirection(const Vector3f& direction, Vector3f& unit)
{
    const float length = Magnitude(direction);
    if (!(length > kMinSweepDirectionLength))
        return false;
    unit = direction / length;
    return true;
}

#define NORVO_BODY_VECTOR(Name, Type, Getter, Setter)                                                                  \
    void Rigidbody_INTERNAL_get_##Name(ScriptingObject* self, Type* value)                                             \
    {                                                                                                                  \
        Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self);                                             \
        *value = body ? body->Getter() : Type();                                                                       \
    }                                                                                                                  \
    void Rigidbody_INTERNAL_set_##Name(ScriptingObject* self, Type* value)                                             \
    {                                                                                                                  \
        if (Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self))                                         \
            body->Setter(*value);                                                                                      \
    }

#define NORVO_BODY_SCALAR(Name, Type, Getter, Setter)                                                                  \
    Type Rigidbody_get_##Name(ScriptingObject* self)                                                                   \
    {                                                                                                                  \
        Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self);                                             \
        return body ? static_cast<Type>(body->Getter()) : Type();                                                      \
    }                                                                                                                  \
    void Rigidbody_set_##Name(ScriptingObject* self, Type value)                                                       \
    {                                                                                                                  \
        if (Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self))                                         \
            body->Setter(value);                                                                                       \
    }

#define NORVO_BODY_BOOL(Name, Getter, Setter)                                                                          \
    MonoBoolean Rigidbody_get_##Name(ScriptingObject* self)                                                            \
    {                                                                                                                  \
        Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self);                                             \
        return body && body->Getter();                                                                                 \
    }                                                                                                                  \
    void Rigidbody_set_##Name(ScriptingObject* self, MonoBoolean value)                                                \
    {                                                                                                                  \
        if (Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self))                                         \
            body->Setter(value != 0);                                                                                  \
    }

NORVO_BODY_VECTOR(velocity, Vector3f, GetVelocity, SetVelocity)
NORVO_BODY_VECTOR(angularVelocity, Vector3f, GetAngularVelocity, SetAngularVelocity)
NORVO_BODY_VECTOR(centerOfMass, Vector3f, GetCenterOfMass, SetCenterOfMass)
NORVO_BODY_VECTOR(inertiaTensor, Vector3f, GetInertiaTensor, SetInertiaTensor)
NORVO_BODY_VECTOR(inertiaTensorRotation, Quaternionf, GetInertiaTensorRotation, SetInertiaTensorRotation)
NORVO_BODY_VECTOR(position, Vector3f, GetPosition, SetPosition)
NORVO_BODY_VECTOR(rotation, Quaternionf, GetRotation, SetRotation)
NORVO_BODY_SCALAR(drag, float, GetDrag, SetDrag)
NORVO_BODY_SCALAR(angularDrag, float, GetAngularDrag, SetAngularDrag)
NORVO_BODY_SCALAR(mass, float, GetMass, SetMass)
NORVO_BODY_SCALAR(sleepVelocity, float, GetSleepVelocity, SetSleepVelocity)
NORVO_BODY_SCALAR(sleepAngularVelocity, float, GetSleepAngularVelocity, SetSleepAngularVelocity)
NORVO_BODY_SCALAR(maxAngularVelocity, float, GetMaxAngularVelocity, SetMaxAngularVelocity)
NORVO_BODY_SCALAR(constraints, int, GetConstraints, SetConstraints)
NORVO_BODY_SCALAR(collisionDetectionMode, int, GetCollisionDetectionMode, SetCollisionDetectionMode)
NORVO_BODY_SCALAR(interpolation, int, GetInterpolation, SetInterpolation)
NORVO_BODY_SCALAR(solverIterationCount, int, GetSolverIterationCount, SetSolverIterationCount)
NORVO_BODY_BOOL(useGravity, GetUseGravity, SetUseGravity)
NORVO_BODY_BOOL(isKinematic, GetIsKinematic, SetIsKinematic)
NORVO_BODY_BOOL(freezeRotation, GetFreezeRotation, SetFreezeRotation)
NORVO_BODY_BOOL(detectCollisions, GetDetectCollisions, SetDetectCollisions)
NORVO_BODY_BOOL(useConeFriction, GetUseConeFriction, SetUseConeFriction)

void Rigidbody_INTERNAL_get_worldCenterOfMass(ScriptingObject* self, Vector3f* value)
{
    Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self);
    *value = body ? body->GetWorldCenterOfMass() : Vector3f(0, 0, 0);
}

#define NORVO_BODY_FORCE(Name)                                                                                         \
    void Rigidbody_##Name(ScriptingObject* self, Vector3f* force, int mode)                                            \
    {                                                                                                                  \
        if (Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self))                                         \
            body->Name(*force, mode);                                                                                  \
    }

NORVO_BODY_FORCE(AddForce)
NORVO_BODY_FORCE(AddRelativeForce)
NORVO_BODY_FORCE(AddTorque)
NORVO_BODY_FORCE(AddRelativeTorque)

void Rigidbody_AddForceAtPosition(ScriptingObject* self, Vector3f* force, Vector3f* position, int mode)
{
    if (Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self))
        body->AddForceAtPosition(*force, *position, mode);
}

void Rigidbody_AddExplosionForce(ScriptingObject* self, float force, Vector3f* position, float radius,
                                 float upwardsModifier, int mode)
{
    if (Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self))
        body->AddExplosionForce(force, *position, radius, upwardsModifier, mode);
}

void Rigidbody_SetDensity(ScriptingObject* self, float density)
{
    if (Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self))
        body->SetDensity(density);
}

void Rigidbody_ClosestPointOnBounds(ScriptingObject* self, Vector3f* position, Vector3f* result)
{
    *result = Vector3f(0, 0, 0);
    float squaredDistance = 0;
    if (Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self))
        *result = body->ClosestPointOnBounds(*position, squaredDistance);
}

void Rigidbody_GetPointVelocity(ScriptingObject* self, Vector3f* point, Vector3f* result)
{
    Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self);
    *result = body ? body->GetPointVelocity(*point) : Vector3f(0, 0, 0);
}

void Rigidbody_GetRelativePointVelocity(ScriptingObject* self, Vector3f* point, Vector3f* result)
{
    Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self);
    *result = body ? body->GetRelativePointVelocity(*point) : Vector3f(0, 0, 0);
}

void Rigidbody_MovePosition(ScriptingObject* self, Vector3f* position)
{
    if (Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self))
        body->MovePosition(*position);
}

void Rigidbody_MoveRotation(ScriptingObject* self, Quaternionf* rotation)
{
    if (Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self))
        body->MoveRotation(*rotation);
}

void Rigidbody_Sleep(ScriptingObject* self)
{
    if (Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self))
        body->Sleep();
}

MonoBoolean Rigidbody_IsSleeping(ScriptingObject* self)
{
    Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self);
    return body && body->IsSleeping();
}

void Rigidbody_WakeUp(ScriptingObject* self)
{
    if (Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self))
        body->WakeUp();
}

MonoBoolean Rigidbody_SweepTest(ScriptingObject* self, Vector3f* direction, ManagedRaycastHit* hit, float distance)
{
    hit->collider = nullptr;
    Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self);
    Vector3f unit;
    if (!body || !SweepDirection(*direction, unit))
        return false;
    RaycastHitRecord record;
    if (!body->SweepTest(unit, distance, record))
        return false;
    ToManagedRaycastHit(record, *hit);
    return true;
}

ScriptingArray* Rigidbody_SweepTestAll(ScriptingObject* self, Vector3f* direction, float distance)
{
    Rigidbody* body = ScriptingObjectToObjectOrThrow<Rigidbody>(self);
    Vector3f unit;
    if (!body || !SweepDirection(*direction, unit))
        return EmptyHitArray();
    return HitsToManagedArray(body->SweepTestAll(unit, distance));
}

#define NORVO_FORCE_VECTOR(Name, Getter, Setter)                                                                       \
    void ConstantForce_INTERNAL_get_##Name(ScriptingObject* self, Vector3f* value)                                     \
    {                                                                                                                  \
        ConstantForce* push = ScriptingObjectToObjectOrThrow<ConstantForce>(self);                                     \
        *value = push ? push->Getter() : Vector3f(0, 0, 0);                                                            \
    }                                                                                                                  \
    void ConstantForce_INTERNAL_set_##Name(ScriptingObject* self, Vector3f* value)                                     \
    {                                                                                                                  \
        if (ConstantForce* push = ScriptingObjectToObjectOrThrow<ConstantForce>(self))                                 \
            push->Setter(*value);                                                                                      \
    }

NORVO_FORCE_VECTOR(force, GetForce, SetForce)
NORVO_FORCE_VECTOR(relativeForce, GetRelativeForce, SetRelativeForce)
NORVO_FORCE_VECTOR(torque, GetTorque, SetTorque)
NORVO_FORCE_VECTOR(relativeTorque, GetRelativeTorque, SetRelativeTorque)

#define NORVO_BODY_VECTOR_CALLS(Name)                                                                                  \
    {"NorvoEngine.Rigidbody::INTERNAL_get_" #Name, NORVO_BINDING(Rigidbody_INTERNAL_get_##Name)},                      \
    {                                                                                                                  \
        "NorvoEngine.Rigidbody::INTERNAL_set_" #Name, NORVO_BINDING(Rigidbody_INTERNAL_set_##Name)                     \
    }
#define NORVO_BODY_SCALAR_CALLS(Name)                                                                                  \
    {"NorvoEngine.Rigidbody::get_" #Name, NORVO_BINDING(Rigidbody_get_##Name)},                                        \
    {                                                                                                                  \
        "NorvoEngine.Rigidbody::set_" #Name, NORVO_BINDING(Rigidbody_set_##Name)                                       \
    }
#define NORVO_BODY_CALL(Name)                                                                                          \
    {                                                                                                                  \
        "NorvoEngine.Rigidbody::INTERNAL_CALL_" #Name, NORVO_BINDING(Rigidbody_##Name)                                 \
    }
#define NORVO_FORCE_VECTOR_CALLS(Name)                                                                                 \
    {"NorvoEngine.ConstantForce::INTERNAL_get_" #Name, NORVO_BINDING(ConstantForce_INTERNAL_get_##Name)},              \
    {                                                                                                                  \
        "NorvoEngine.ConstantForce::INTERNAL_set_" #Name, NORVO_BINDING(ConstantForce_INTERNAL_set_##Name)             \
    }

const InternalCall kRigidbodyBindings[] = {
    NORVO_BODY_VECTOR_CALLS(velocity),
    NORVO_BODY_VECTOR_CALLS(angularVelocity),
    NORVO_BODY_VECTOR_CALLS(centerOfMass),
    NORVO_BODY_VECTOR_CALLS(inertiaTensor),
    NORVO_BODY_VECTOR_CALLS(inertiaTensorRotation),
    NORVO_BODY_VECTOR_CALLS(position),
    NORVO_BODY_VECTOR_CALLS(rotation),
    {"NorvoEngine.Rigidbody::INTERNAL_get_worldCenterOfMass", NORVO_BINDING(Rigidbody_INTERNAL_get_worldCenterOfMass)},
    NORVO_BODY_SCALAR_CALLS(drag),
    NORVO_BODY_SCALAR_CALLS(angularDrag),
    NORVO_BODY_SCALAR_CALLS(mass),
    NORVO_BODY_SCALAR_CALLS(sleepVelocity),
    NORVO_BODY_SCALAR_CALLS(sleepAngularVelocity),
    NORVO_BODY_SCALAR_CALLS(maxAngularVelocity),
    NORVO_BODY_SCALAR_CALLS(constraints),
    NORVO_BODY_SCALAR_CALLS(collisionDetectionMode),
    NORVO_BODY_SCALAR_CALLS(interpolation),
    NORVO_BODY_SCALAR_CALLS(solverIterationCount),
    NORVO_BODY_SCALAR_CALLS(useGravity),
    NORVO_BODY_SCALAR_CALLS(isKinematic),
    NORVO_BODY_SCALAR_CALLS(freezeRotation),
    NORVO_BODY_SCALAR_CALLS(detectCollisions),
    NORVO_BODY_SCALAR_CALLS(useConeFriction),
    NORVO_BODY_CALL(AddForce),
    NORVO_BODY_CALL(AddRelativeForce),
    NORVO_BODY_CALL(AddTorque),
    NORVO_BODY_CALL(AddRelativeTorque),
    NORVO_BODY_CALL(AddForceAtPosition),
    NORVO_BODY_CALL(AddExplosionForce),
    NORVO_BODY_CALL(SetDensity),
    NORVO_BODY_CALL(ClosestPointOnBounds),
    NORVO_BODY_CALL(GetPointVelocity),
    NORVO_BODY_CALL(GetRelativePointVelocity),
    NORVO_BODY_CALL(MovePosition),
    NORVO_BODY_CALL(MoveRotation),
    NORVO_BODY_CALL(Sleep),
    NORVO_BODY_CALL(IsSleeping),
    NORVO_BODY_CALL(WakeUp),
    NORVO_BODY_CALL(SweepTest),
    NORVO_BODY_CALL(SweepTestAll),
    NORVO_FORCE_VECTOR_CALLS(force),
    NORVO_FORCE_VECTOR_CALLS(relativeForce),
    NORVO_FORCE_VECTOR_CALLS(torque),
    NORVO_FORCE_VECTOR_CALLS(relativeTorque),
};
} // namespace

void RegisterRigidbodyBindings()
{
    RegisterInternalCalls(kRigidbodyBindings);
}
