// The native side of NorvoEngine.Cloth, InteractiveCloth, SkinnedCloth and ClothRenderer. Every call
// resolves the wrapper first; a gone component raises NullReferenceException.
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingAssemblies.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Physics3D/Cloth/ClothRenderer.h"
#include "Runtime/Physics3D/Cloth/InteractiveCloth.h"
#include "Runtime/Physics3D/Cloth/SkinnedCloth.h"
#include "Runtime/Physics3D/Colliders/Collider.h"

namespace
{
using Norvo::Cloth;
using Norvo::InteractiveCloth;
using Norvo::SkinnedCloth;

// Generates a getter and setter named Class_get_Name and Class_set_Name, the exact names
// NORVO_PAIR pastes together for the binding table. Both resolve the wrapper on each call and
// still test the pointer afterwards, so a null result gives 0 from the getter and no action from
// the setter instead of a dereference. The value is forwarded as it arrives: no range check or
// clamp happens at this level.
#define NORVO_CLOTH_FLOAT(Class, Name, Getter, Setter)                                                                 \
    float Class##_get_##Name(ScriptingObject* self)                                                                    \
    {                                                                                                                  \
        Class* object = ScriptingObjectToObjectOrThrow<Class>(self);                                                   \
        return object ? object->Getter() : 0.0f;                                                                       \
    }                                                                                                                  \
    void Class##_set_##Name(ScriptingObject* self, float value)                                                        \
    {                                                                                                                  \
        if (Class* object = ScriptingObjectToObjectOrThrow<Class>(self))                                               \
            object->Setter(value);                                                                                     \
    }
// The same pair for flags, which cross the boundary as MonoBoolean instead of C++ bool. The setter
// compares with zero, so any nonzero value, 2 as much as 1, reaches the component as true. The
// getter's && skips the component call when the pointer is null and yields false.
#define NORVO_CLOTH_BOOL(Class, Name, Getter, Setter)                                                                  \
    MonoBoolean Class##_get_##Name(ScriptingObject* self)                                                              \
    {                                                                                                                  \
        Class* object = ScriptingObjectToObjectOrThrow<Class>(self);                                                   \
        return object && object->Getter();                                                                             \
    }                                                                                                                  \
    void Class##_set_##Name(ScriptingObject* self, MonoBoolean value)                                                  \
    {                                                                                                                  \
        if (Class* object = ScriptingObjectToObjectOrThrow<Class>(self))                                               \
            object->Setter(value != 0);                                                                                \
    }
// Vectors cross by pointer rather than by value, hence the void getter that fills *value and the
// INTERNAL_ prefix in the function names, which NORVO_VECTOR_PAIR expects. The getter writes
// *value on both paths, so the caller's variable holds a zero vector when the component did not
// resolve. Neither function tests the value pointer itself, so it has to be valid.
#define NORVO_CLOTH_VECTOR(Class, Name, Getter, Setter)                                                                \
    void Class##_INTERNAL_get_##Name(ScriptingObject* self, Vector3f* value)                                           \
    {                                                                                                                  \
        Class* object = ScriptingObjectToObjectOrThrow<Class>(self);                                                   \
        *value = object ? object->Getter() : Vector3f(0, 0, 0);                                                        \
    }                                                                                                                  \
    void Class##_INTERNAL_set_##Name(ScriptingObject* self, Vector3f* value)                                           \
    {                                                                                                                  \
        if (Class* object = ScriptingObjectToObjectOrThrow<Class>(self))                                               \
            object->Setter(*value);                                                                                    \
    }

// Each line below expands to two functions at namespace scope and takes no semicolon. The second
// argument becomes part of the function name and has to match the row in kClothBindings; the last
// two are methods of the class named first. A new property needs a line here and a row there,
// because a line alone compiles but is not registered with the runtime.
NORVO_CLOTH_FLOAT(Cloth, bendingStiffness, GetBendingStiffness, SetBendingStiffness)
NORVO_CLOTH_FLOAT(Cloth, stretchingStiffness, GetStretchingStiffness, SetStretchingStiffness)
NORVO_CLOTH_FLOAT(Cloth, damping, GetDamping, SetDamping)
NORVO_CLOTH_FLOAT(Cloth, thickness, GetThickness, SetThickness)
NORVO_CLOTH_VECTOR(Cloth, externalAcceleration, GetExternalAcceleration, SetExternalAcceleration)
NORVO_CLOTH_VECTOR(Cloth, randomAcceleration, GetRandomAcceleration, SetRandomAcceleration)
NORVO_CLOTH_BOOL(Cloth, useGravity, GetUseGravity, SetUseGravity)
NORVO_CLOTH_BOOL(Cloth, selfCollision, GetSelfCollision, SetSelfCollision)
NORVO_CLOTH_BOOL(Cloth, enabled, GetEnabled, SetEnabled)
NORVO_CLOTH_FLOAT(InteractiveCloth, friction, GetFriction, SetFriction)
NORVO_CLOTH_FLOAT(InteractiveCloth, density, GetDensity, SetDensity)
NORVO_CLOTH_FLOAT(InteractiveCloth, pressure, GetPressure, SetPressure)
NORVO_CLOTH_FLOAT(InteractiveCloth, collisionResponse, GetCollisionResponse, SetCollisionResponse)
NORVO_CLOTH_FLOAT(InteractiveCloth, tearFactor, GetTearFactor, SetTearFactor)
NORVO_CLOTH_FLOAT(InteractiveCloth, attachmentTearFactor, GetAttachmentTearFactor, SetAttachmentTearFactor)
NORVO_CLOTH_FLOAT(InteractiveCloth, attachmentResponse, GetAttachmentResponse, SetAttachmentResponse)
NORVO_CLOTH_FLOAT(SkinnedCloth, worldVelocityScale, GetWorldVelocityScale, SetWorldVelocityScale)
NORVO_CLOTH_FLOAT(SkinnedCloth, worldAccelerationScale, GetWorldAccelerationScale, SetWorldAccelerationScale)
NORVO_CLOTH_BOOL(ClothRenderer, pauseWhenNotVisible, GetPauseWhenNotVisible, SetPauseWhenNotVisible)

// The whole array, the tearing reserve included; a new managed array on every read.
ScriptingArray* Vector3Array(const std::vector<Vector3f>& values)
{
    // The element count passed here and the range copied by the callback come from the same
    // vector, so the copy fills the array exactly; an empty vector gives a length of 0 and copies
    // nothing. The raw copy relies on the managed Vector3 having the same layout as Vector3f.
    return NewScriptingArray<Vector3f>(GetMonoManager().GetWellKnown().Vector3, values.size(),
                                       [&](Vector3f* out) { std::copy(values.begin(), values.end(), out); });
}

// Scripts receive a snapshot: writing to its elements does not move the cloth, and no setter is
// bound for this property. Code that reads it inside a loop pays for an allocation and a full copy
// each time, so it should keep the result in a local.
ScriptingArray* Cloth_get_vertices(ScriptingObject* self)
{
    // The positions are handed over just as the component stores them; no transform is applied in
    // this function.
    Cloth* cloth = ScriptingObjectToObjectOrThrow<Cloth>(self);
    return cloth ? Vector3Array(cloth->GetPositions()) : nullptr;
}

// Works as the vertices getter does, from the component's normals. The two are separate copies, so
// a script that pairs them by index should read both without a simulation step in between.
ScriptingArray* Cloth_get_normals(ScriptingObject* self)
{
    Cloth* cloth = ScriptingObjectToObjectOrThrow<Cloth>(self);
    return cloth ? Vector3Array(cloth->GetNormals()) : nullptr;
}

// Returns managed null both when the cloth did not resolve and when its mesh reference leads to no
// mesh, so a script cannot tell the two apart by the return value alone.
ScriptingObject* InteractiveCloth_get_mesh(ScriptingObject* self)
{
    InteractiveCloth* cloth = ScriptingObjectToObjectOrThrow<InteractiveCloth>(self);
    // The cast asks the component's mesh reference for a plain pointer, which gives both branches
    // of the conditional the type Mesh*. That pointer is tested again before a wrapper is
    // requested.
    Mesh* mesh = cloth ? static_cast<Mesh*>(cloth->GetMesh()) : nullptr;
    return mesh ? Scripting::GetOrCreateManagedWrapper(mesh) : nullptr;
}

// Assigns by identity: only the instance ID of the managed mesh is carried over, and the Mesh
// object is not touched here.
void InteractiveCloth_set_mesh(ScriptingObject* self, ScriptingObject* mesh)
{
    if (InteractiveCloth* cloth = ScriptingObjectToObjectOrThrow<InteractiveCloth>(self))
    {
        // SetMesh takes a PPtr, so the ID taken from the wrapper is put into a fresh reference of
        // the right type. Since no Mesh pointer is asked for in this function, an ID that leads to
        // no mesh is not noticed at this point.
        PPtr<Mesh> reference;
        reference.SetInstanceID(ScriptingObjectToPPtr(mesh).GetInstanceID());
        cloth->SetMesh(reference);
    }
}

MonoBoolean InteractiveCloth_get_isTeared(ScriptingObject* self)
{
    // False covers an untorn cloth as well as one that did not resolve. The property has no
    // setter, so its table row is written out instead of using NORVO_PAIR, which would need a set
    // function too.
    InteractiveCloth* cloth = ScriptingObjectToObjectOrThrow<InteractiveCloth>(self);
    return cloth && cloth->IsTeared();
}

// Force and position come by pointer, as in the vector properties, while radius and mode come by
// value. The mode stays a plain integer all the way to the component; no check is made here that
// it is a known mode.
void InteractiveCloth_AddForceAtPosition(ScriptingObject* self, Vector3f* force, Vector3f* position, float radius,
                                         int mode)
{
    if (InteractiveCloth* cloth = ScriptingObjectToObjectOrThrow<InteractiveCloth>(self))
        cloth->AddForceAtPosition(*force, *position, radius, mode);
}

// A null collider, or one that is gone, attaches nothing.
void InteractiveCloth_AttachToCollider(ScriptingObject* self, ScriptingObject* collider, MonoBoolean tearable,
                                       MonoBoolean twoWay)
{
    // Two different lookups are used on purpose of their effect: the cloth goes through the
    // throwing one, the collider through the plain one. A missing cloth is therefore an error for
    // the script, while a missing collider is quietly ignored.
    InteractiveCloth* cloth = ScriptingObjectToObjectOrThrow<InteractiveCloth>(self);
    // The null test comes first so that the lookup only ever sees a real wrapper. Swapping in the
    // throwing lookup would turn the tolerated case into an exception.
    Collider* target = collider ? ScriptingObjectToObject<Collider>(collider) : nullptr;
    if (cloth && target)
        cloth->AttachToCollider(*target, tearable != 0, twoWay != 0);
}

void InteractiveCloth_DetachFromCollider(ScriptingObject* self, ScriptingObject* collider)
{
    // Follows the same rules as attaching: the cloth must exist, and a null or destroyed collider
    // makes the call do nothing. Detaching from a collider that is already gone therefore raises
    // no exception here.
    InteractiveCloth* cloth = ScriptingObjectToObjectOrThrow<InteractiveCloth>(self);
    Collider* target = collider ? ScriptingObjectToObject<Collider>(collider) : nullptr;
    if (cloth && target)
        cloth->DetachFromCollider(*target);
}

// Looks up the managed element type for coefficient arrays. The result can be null as far as the
// caller is concerned, which tests it before creating an array.
ScriptingClass* CoefficientClass()
{
    return GetEngineClass("ClothSkinningCoefficient", true);
}

ScriptingArray* SkinnedCloth_get_coefficients(ScriptingObject* self)
{
    SkinnedCloth* cloth = ScriptingObjectToObjectOrThrow<SkinnedCloth>(self);
    // Both the cloth and the element class are needed before anything is read or allocated, so one
    // test covers them and a failure of either returns null rather than an empty array.
    ScriptingClass* element = CoefficientClass();
    if (!cloth || !element)
        return nullptr;
    // Taken by reference, so the only copy made is the one into the managed array. That copy is
    // raw, which requires ClothConstrainCoefficients and the managed ClothSkinningCoefficient to
    // agree in field order, types and size; change the two together.
    const std::vector<ClothConstrainCoefficients>& values = cloth->GetCoefficients();
    return NewScriptingArray<ClothConstrainCoefficients>(
        element, values.size(), [&](ClothConstrainCoefficients* out) { std::copy(values.begin(), values.end(), out); });
}

// Replaces all coefficients at once or none: there is no partial update, and a rejected array
// leaves the cloth as it was.
void SkinnedCloth_set_coefficients(ScriptingObject* self, ScriptingArray* values)
{
    SkinnedCloth* cloth = ScriptingObjectToObjectOrThrow<SkinnedCloth>(self);
    if (!cloth)
        return;
    // The length has to be checked here because SetCoefficients receives a bare data pointer
    // without a count. With 100 coefficients on the cloth, an array of 99 is refused, as is one of
    // 101 or a null array. The null test must stay first, since the length is read from the array.
    if (!values || size_t(ScriptingArrayLength(values)) != cloth->GetCoefficients().size())
    {
        // A mismatch is logged against the cloth's instance ID and is not raised as an exception,
        // so the calling script carries on after the assignment.
        NORVO_ERROR_OBJECT("Number of coefficients must match number of vertices!", cloth->GetInstanceID());
        return;
    }
    // The pointer leads straight into the managed array's storage, read as native structs, so the
    // layout agreement that the getter depends on applies here too.
    cloth->SetCoefficients(ScriptingArrayData<ClothConstrainCoefficients>(values));
}

void SkinnedCloth_SetEnabledFading(ScriptingObject* self, MonoBoolean enabled, float interpolationTime)
{
    // The time is passed on unchanged, including zero or negative values; how they are treated is
    // up to the component.
    if (SkinnedCloth* cloth = ScriptingObjectToObjectOrThrow<SkinnedCloth>(self))
        cloth->SetEnabledFading(enabled != 0, interpolationTime);
}

// Expands to two table rows, getter then setter, with the comma between them inside the macro and
// the one after them supplied by the table. The # operator turns the names into the managed string
// and ## builds the C++ function name from the same words, so the two cannot drift apart.
#define NORVO_PAIR(Class, Name)                                                                                        \
    {"NorvoEngine." #Class "::get_" #Name, NORVO_BINDING(Class##_get_##Name)},                                         \
    {                                                                                                                  \
        "NorvoEngine." #Class "::set_" #Name, NORVO_BINDING(Class##_set_##Name)                                        \
    }
// Counterpart for vector properties, whose managed and native names both carry INTERNAL_. Using
// NORVO_PAIR for one of them would fail to compile, as no function without the prefix exists.
#define NORVO_VECTOR_PAIR(Class, Name)                                                                                 \
    {"NorvoEngine." #Class "::INTERNAL_get_" #Name, NORVO_BINDING(Class##_INTERNAL_get_##Name)},                       \
    {                                                                                                                  \
        "NorvoEngine." #Class "::INTERNAL_set_" #Name, NORVO_BINDING(Class##_INTERNAL_set_##Name)                      \
    }

// Joins each managed method name to its native function. A wrong function name is caught by the
// compiler, but a wrong string is not, so the text has to follow the managed declaration exactly.
// Read-only properties and plain methods have rows of their own; the mesh and coefficients rows
// use NORVO_PAIR because their handwritten functions follow the same naming pattern.
const InternalCall kClothBindings[] = {
    NORVO_PAIR(Cloth, bendingStiffness),
    NORVO_PAIR(Cloth, stretchingStiffness),
    NORVO_PAIR(Cloth, damping),
    NORVO_PAIR(Cloth, thickness),
    NORVO_VECTOR_PAIR(Cloth, externalAcceleration),
    NORVO_VECTOR_PAIR(Cloth, randomAcceleration),
    NORVO_PAIR(Cloth, useGravity),
    NORVO_PAIR(Cloth, selfCollision),
    NORVO_PAIR(Cloth, enabled),
    {"NorvoEngine.Cloth::get_vertices", NORVO_BINDING(Cloth_get_vertices)},
    {"NorvoEngine.Cloth::get_normals", NORVO_BINDING(Cloth_get_normals)},
    NORVO_PAIR(InteractiveCloth, mesh),
    NORVO_PAIR(InteractiveCloth, friction),
    NORVO_PAIR(InteractiveCloth, density),
    NORVO_PAIR(InteractiveCloth, pressure),
    NORVO_PAIR(InteractiveCloth, collisionResponse),
    NORVO_PAIR(InteractiveCloth, tearFactor),
    NORVO_PAIR(InteractiveCloth, attachmentTearFactor),
    NORVO_PAIR(InteractiveCloth, attachmentResponse),
    {"NorvoEngine.InteractiveCloth::get_isTeared", NORVO_BINDING(InteractiveCloth_get_isTeared)},
    {"NorvoEngine.InteractiveCloth::INTERNAL_CALL_AddForceAtPosition",
     NORVO_BINDING(InteractiveCloth_AddForceAtPosition)},
    {"NorvoEngine.InteractiveCloth::AttachToCollider", NORVO_BINDING(InteractiveCloth_AttachToCollider)},
    {"NorvoEngine.InteractiveCloth::DetachFromCollider", NORVO_BINDING(InteractiveCloth_DetachFromCollider)},
    NORVO_PAIR(SkinnedCloth, coefficients),
    NORVO_PAIR(SkinnedCloth, worldVelocityScale),
    NORVO_PAIR(SkinnedCloth, worldAccelerationScale),
    {"NorvoEngine.SkinnedCloth::SetEnabledFading", NORVO_BINDING(SkinnedCloth_SetEnabledFading)},
    NORVO_PAIR(ClothRenderer, pauseWhenNotVisible),
};
} // namespace

// The one function here with external linkage; the bindings themselves sit in the unnamed
// namespace and are reached through the table. It has to run before a script makes any of these
// calls.
void RegisterClothBindings()
{
    RegisterInternalCalls(kClothBindings);
}
