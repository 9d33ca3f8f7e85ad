// The native side of NorvoEngine.Rigidbody2D. Every call resolves its wrapper first (a gone body raises
// NullReferenceException); what needs a simulated body answers the body's own "none" value without one.
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Physics2D/Bindings/Physics2DBindings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
// The bindings below all reach their body through here and still test the result for null before
// using it.
Rigidbody2D* BodyOf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Rigidbody2D>(self);
}

// Makes a getter and setter pair for a value that crosses by copy: mass becomes
// Rigidbody2D_get_mass and Rigidbody2D_set_mass. The getter casts to Type, so a native result of
// another type, such as an enum, can cross as int; the setter passes the value on without a cast,
// so the body's method must accept Type as it is. Without a body the getter gives Type(), which is
// 0 for both float and int.
#define NORVO_BODY_VALUE(Type, Name, Getter, Setter)                                                                   \
    Type Rigidbody2D_get_##Name(ScriptingObject* self)                                                                 \
    {                                                                                                                  \
        Rigidbody2D* body = BodyOf(self);                                                                              \
        return body ? static_cast<Type>(body->Getter()) : Type();                                                      \
    }                                                                                                                  \
    void Rigidbody2D_set_##Name(ScriptingObject* self, Type value)                                                     \
    {                                                                                                                  \
        if (Rigidbody2D* body = BodyOf(self))                                                                          \
            body->Setter(value);                                                                                       \
    }

// Like NORVO_BODY_VALUE, but for booleans, which cross as MonoBoolean rather than C++ bool. The
// setter compares with 0, so any non-zero value, 2 as much as 1, reaches the body as true. Without
// a body the getter answers false.
#define NORVO_BODY_FLAG(Name, Getter, Setter)                                                                          \
    MonoBoolean Rigidbody2D_get_##Name(ScriptingObject* self)                                                          \
    {                                                                                                                  \
        Rigidbody2D* body = BodyOf(self);                                                                              \
        return body && body->Getter();                                                                                 \
    }                                                                                                                  \
    void Rigidbody2D_set_##Name(ScriptingObject* self, MonoBoolean value)                                              \
    {                                                                                                                  \
        if (Rigidbody2D* body = BodyOf(self))                                                                          \
            body->Setter(value != 0);                                                                                  \
    }

// Vectors cross by pointer in both directions, and the generated names carry INTERNAL_ before get_
// or set_. The getter writes through the pointer only when there is a body; otherwise the caller's
// vector keeps what it held. Neither function tests the pointer itself, so the caller must pass a
// valid one.
#define NORVO_BODY_VECTOR(Name, Getter, Setter)                                                                        \
    void Rigidbody2D_INTERNAL_get_##Name(ScriptingObject* self, Vector2f* value)                                       \
    {                                                                                                                  \
        if (Rigidbody2D* body = BodyOf(self))                                                                          \
            *value = body->Getter();                                                                                   \
    }                                                                                                                  \
    void Rigidbody2D_INTERNAL_set_##Name(ScriptingObject* self, Vector2f* value)                                       \
    {                                                                                                                  \
        if (Rigidbody2D* body = BodyOf(self))                                                                          \
            body->Setter(*value);                                                                                      \
    }

// Name serves twice, as the end of the function's name and as the method called on the body, so it
// must be spelled exactly like the Rigidbody2D method: GetPoint makes a function ending in
// CUSTOM_INTERNAL_GetPoint that runs body->GetPoint(*input). The result is left unwritten when
// there is no body.
#define NORVO_BODY_CONVERSION(Name)                                                                                    \
    void Rigidbody2D_INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_##Name(ScriptingObject* self, Vector2f* input,          \
                                                                      Vector2f* result)                                \
    {                                                                                                                  \
        if (Rigidbody2D* body = BodyOf(self))                                                                          \
            *result = body->Name(*input);                                                                              \
    }

// The first name in each property line becomes part of the function names and must match the one
// used in kRigidbody2DBindings; the getter and setter names are free to differ from it, as
// simulated shows with IsSimulated. The lines take no semicolon because they expand to whole
// function definitions.
NORVO_BODY_VECTOR(position, GetPosition, SetPosition)
NORVO_BODY_VALUE(float, rotation, GetRotation, SetRotation)
NORVO_BODY_VECTOR(velocity, GetVelocity, SetVelocity)
NORVO_BODY_VALUE(float, angularVelocity, GetAngularVelocity, SetAngularVelocity)
NORVO_BODY_VALUE(float, mass, GetMass, SetMass)
NORVO_BODY_VECTOR(centerOfMass, GetCenterOfMass, SetCenterOfMass)
NORVO_BODY_VALUE(float, inertia, GetInertia, SetInertia)
NORVO_BODY_VALUE(float, drag, GetDrag, SetDrag)
NORVO_BODY_VALUE(float, angularDrag, GetAngularDrag, SetAngularDrag)
NORVO_BODY_VALUE(float, gravityScale, GetGravityScale, SetGravityScale)
NORVO_BODY_FLAG(isKinematic, GetIsKinematic, SetIsKinematic)
NORVO_BODY_FLAG(fixedAngle, GetFixedAngle, SetFixedAngle)
NORVO_BODY_FLAG(simulated, IsSimulated, SetSimulated)
NORVO_BODY_VALUE(int, interpolation, GetInterpolation, SetInterpolation)
NORVO_BODY_VALUE(int, sleepMode, GetSleepMode, SetSleepMode)
NORVO_BODY_VALUE(int, collisionDetectionMode, GetCollisionDetection, SetCollisionDetection)
NORVO_BODY_CONVERSION(GetPoint)
NORVO_BODY_CONVERSION(GetRelativePoint)
NORVO_BODY_CONVERSION(GetVector)
NORVO_BODY_CONVERSION(GetRelativeVector)
NORVO_BODY_CONVERSION(GetPointVelocity)
NORVO_BODY_CONVERSION(GetRelativePointVelocity)

void Rigidbody2D_INTERNAL_get_worldCenterOfMass(ScriptingObject* self, Vector2f* value)
{
    // Written out by hand because this value is read-only here: NORVO_BODY_VECTOR would also make
    // a setter. For the same reason the table lists it with NORVO_BODY_CALL, not as a pair.
    if (Rigidbody2D* body = BodyOf(self))
        *value = body->GetWorldCenterOfMass();
}

void Rigidbody2D_INTERNAL_CALL_MovePosition(ScriptingObject* self, Vector2f* position)
{
    if (Rigidbody2D* body = BodyOf(self))
        body->MovePosition(*position);
}

// Carries the INTERNAL_CALL_ prefix although it takes only a float, while AddTorque, also without
// vectors, does not. The prefix is part of the registered name, so it cannot be worked out from
// the parameters or dropped for tidiness.
void Rigidbody2D_INTERNAL_CALL_MoveRotation(ScriptingObject* self, float degrees)
{
    if (Rigidbody2D* body = BodyOf(self))
        body->MoveRotation(degrees);
}

MonoBoolean Rigidbody2D_IsSleeping(ScriptingObject* self)
{
    Rigidbody2D* body = BodyOf(self);
    return body && body->IsSleeping();
}

// A body that is not simulated counts as awake.
MonoBoolean Rigidbody2D_IsAwake(ScriptingObject* self)
{
    // Not the plain opposite of Rigidbody2D_IsSleeping: if no body comes back, both answer false.
    Rigidbody2D* body = BodyOf(self);
    return body && !body->IsSleeping();
}

void Rigidbody2D_Sleep(ScriptingObject* self)
{
    // Sleep and WakeUp share SetSleeping and differ only in the flag.
    if (Rigidbody2D* body = BodyOf(self))
        body->SetSleeping(true);
}

void Rigidbody2D_WakeUp(ScriptingObject* self)
{
    if (Rigidbody2D* body = BodyOf(self))
        body->SetSleeping(false);
}

// The mode crosses as a plain int and goes to the body unchecked, here and in the other force and
// torque calls.
void Rigidbody2D_INTERNAL_CALL_AddForce(ScriptingObject* self, Vector2f* force, int mode)
{
    if (Rigidbody2D* body = BodyOf(self))
        body->AddForce(*force, mode);
}

void Rigidbody2D_INTERNAL_CALL_AddRelativeForce(ScriptingObject* self, Vector2f* force, int mode)
{
    if (Rigidbody2D* body = BodyOf(self))
        body->AddRelativeForce(*force, mode);
}

void Rigidbody2D_INTERNAL_CALL_AddForceAtPosition(ScriptingObject* self, Vector2f* force, Vector2f* position, int mode)
{
    // Force comes first and position second; both are Vector2f, so swapping them would compile
    // without complaint.
    if (Rigidbody2D* body = BodyOf(self))
        body->AddForceAtPosition(*force, *position, mode);
}

void Rigidbody2D_AddTorque(ScriptingObject* self, float torque, int mode)
{
    if (Rigidbody2D* body = BodyOf(self))
        body->AddTorque(torque, mode);
}

// Expands to two table entries, getter then setter, with no comma after the second, so each use
// supplies its own. Prefix goes into both the text and the function name and may be empty:
// (INTERNAL_, position) registers "NorvoEngine.Rigidbody2D::INTERNAL_get_position", while (,
// rotation) registers "NorvoEngine.Rigidbody2D::get_rotation".
#define NORVO_BODY_BINDINGS(Prefix, Name)                                                                              \
    {"NorvoEngine.Rigidbody2D::" #Prefix "get_" #Name, NORVO_BINDING(Rigidbody2D_##Prefix##get_##Name)},               \
    {                                                                                                                  \
        "NorvoEngine.Rigidbody2D::" #Prefix "set_" #Name, NORVO_BINDING(Rigidbody2D_##Prefix##set_##Name)              \
    }

// One entry for a single function; Name is both the registered text and the rest of the function's
// name, so Sleep ties "NorvoEngine.Rigidbody2D::Sleep" to Rigidbody2D_Sleep.
#define NORVO_BODY_CALL(Name)                                                                                          \
    {                                                                                                                  \
        "NorvoEngine.Rigidbody2D::" #Name, NORVO_BINDING(Rigidbody2D_##Name)                                           \
    }

// Vector properties need the INTERNAL_ prefix, and values and flags an empty one, to match what
// the macros above generated. A wrong prefix or name fails to compile, since the pasted function
// does not exist; a forgotten line goes unnoticed by the compiler's name lookup and simply leaves
// that call unregistered.
const InternalCall kRigidbody2DBindings[] = {
    NORVO_BODY_BINDINGS(INTERNAL_, position),
    NORVO_BODY_BINDINGS(, rotation),
    NORVO_BODY_CALL(INTERNAL_CALL_MovePosition),
    NORVO_BODY_CALL(INTERNAL_CALL_MoveRotation),
    NORVO_BODY_BINDINGS(INTERNAL_, velocity),
    NORVO_BODY_BINDINGS(, angularVelocity),
    NORVO_BODY_BINDINGS(, mass),
    NORVO_BODY_BINDINGS(INTERNAL_, centerOfMass),
    NORVO_BODY_CALL(INTERNAL_get_worldCenterOfMass),
    NORVO_BODY_BINDINGS(, inertia),
    NORVO_BODY_BINDINGS(, drag),
    NORVO_BODY_BINDINGS(, angularDrag),
    NORVO_BODY_BINDINGS(, gravityScale),
    NORVO_BODY_BINDINGS(, isKinematic),
    NORVO_BODY_BINDINGS(, fixedAngle),
    NORVO_BODY_CALL(IsSleeping),
    NORVO_BODY_CALL(IsAwake),
    NORVO_BODY_CALL(Sleep),
    NORVO_BODY_CALL(WakeUp),
    NORVO_BODY_BINDINGS(, simulated),
    NORVO_BODY_BINDINGS(, interpolation),
    NORVO_BODY_BINDINGS(, sleepMode),
    NORVO_BODY_BINDINGS(, collisionDetectionMode),
    NORVO_BODY_CALL(INTERNAL_CALL_AddForce),
    NORVO_BODY_CALL(INTERNAL_CALL_AddRelativeForce),
    NORVO_BODY_CALL(INTERNAL_CALL_AddForceAtPosition),
    NORVO_BODY_CALL(AddTorque),
    NORVO_BODY_CALL(INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetPoint),
    NORVO_BODY_CALL(INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetRelativePoint),
    NORVO_BODY_CALL(INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetVector),
    NORVO_BODY_CALL(INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetRelativeVector),
    NORVO_BODY_CALL(INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetPointVelocity),
    NORVO_BODY_CALL(INTERNAL_CALL_Rigidbody2D_CUSTOM_INTERNAL_GetRelativePointVelocity),
};
} // namespace

// The table and its functions are local to this source file, so other code reaches them only
// through this call.
void RegisterRigidbody2DBindings()
{
    RegisterInternalCalls(kRigidbody2DBindings);
}
