// The native side of NorvoEngine.Collider, its box, sphere, capsule, mesh and ray subclasses and RaycastHit's
// texture coordinate. Every call on a collider resolves the wrapper first; a gone collider raises
// NullReferenceException.
#include <limits>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/VertexData.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Bindings/ManagedRaycastHit.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Colliders/BoxCollider.h"
#include "Runtime/Physics3D/Colliders/CapsuleCollider.h"
#include "Runtime/Physics3D/Colliders/MeshCollider.h"
#include "Runtime/Physics3D/Colliders/PhysicMaterial.h"
#include "Runtime/Physics3D/Colliders/RaycastCollider.h"
#include "Runtime/Physics3D/Colliders/SphereCollider.h"
#include "Runtime/Physics3D/RaycastHitRecord.h"

namespace
{
MonoBoolean Collider_get_enabled(ScriptingObject* self)
{
    // The && keeps a null result from being dereferenced and turns it into false, a pattern the
    // other flag getters below share.
    Collider* collider = ScriptingObjectToObjectOrThrow<Collider>(self);
    return collider && collider->GetEnabled();
}

// Writes the flag only when the collider resolved; comparing with zero maps any nonzero
// MonoBoolean to true.
void Collider_set_enabled(ScriptingObject* self, MonoBoolean value)
{
    if (Collider* collider = ScriptingObjectToObjectOrThrow<Collider>(self))
        collider->SetEnabled(value != 0);
}

ScriptingObject* Collider_get_attachedRigidbody(ScriptingObject* self)
{
    Collider* collider = ScriptingObjectToObjectOrThrow<Collider>(self);
    // A collider without a rigidbody is an ordinary case, so null is returned to the script
    // without an exception. Only a collider that is gone raises one.
    Rigidbody* body = collider ? collider->GetAttachedRigidbody() : nullptr;
    return body ? Scripting::GetOrCreateManagedWrapper(body) : nullptr;
}

MonoBoolean Collider_get_isTrigger(ScriptingObject* self)
{
    Collider* collider = ScriptingObjectToObjectOrThrow<Collider>(self);
    // False stands for a solid collider and for one that failed to resolve; in the second case the
    // exception tells the script the difference.
    return collider && collider->GetIsTrigger();
}

void Collider_set_isTrigger(ScriptingObject* self, MonoBoolean value)
{
    if (Collider* collider = ScriptingObjectToObjectOrThrow<Collider>(self))
        collider->SetIsTrigger(value != 0);
}

// Turns the stored material ID into an object through a PPtr, whose conversion on return can give
// null. It changes nothing on the collider, and both material getters start from it.
PhysicMaterial* SharedMaterialOf(const Collider& collider)
{
    PPtr<PhysicMaterial> material;
    material.SetInstanceID(collider.GetMaterialInstanceID());
    return material;
}

// Reading this property can change the collider. The script gets a material meant for this
// collider alone, and the collider is switched over to it, so later edits through the returned
// object do not go to the shared material. Use the sharedMaterial getter where a plain read is
// wanted.
ScriptingObject* Collider_get_material(ScriptingObject* self)
{
    Collider* collider = ScriptingObjectToObjectOrThrow<Collider>(self);
    if (!collider)
        return nullptr;
    PhysicMaterial* current = SharedMaterialOf(*collider);
    // The collider's own instance ID is passed as the owner, which lets the material code decide
    // whether the current material already belongs to it or an instance is needed.
    PhysicMaterial* own = PhysicMaterial::GetInstantiatedMaterial(current, collider->GetInstanceID());
    // The assignment is made only when a different material came back. When the collider already
    // uses its own, own equals current and the collider is left untouched. An ID of 0 is stored if
    // there is no material to refer to.
    if (own != current)
        collider->SetMaterial(own ? own->GetInstanceID() : 0);
    return own ? Scripting::GetOrCreateManagedWrapper(own) : nullptr;
}

// Stores the ID of the given material and makes no copy. That is why the table can bind it to both
// the material and the sharedMaterial setter; the difference between the two properties lies in
// their getters.
void Collider_set_material(ScriptingObject* self, ScriptingObject* material)
{
    if (Collider* collider = ScriptingObjectToObjectOrThrow<Collider>(self))
        collider->SetMaterial(ScriptingObjectToPPtr(material).GetInstanceID());
}

// Returns the material the collider refers to at the moment, without instancing it. After a read
// of the material property that may be the collider's own instance, because that getter replaces
// the reference.
ScriptingObject* Collider_get_sharedMaterial(ScriptingObject* self)
{
    Collider* collider = ScriptingObjectToObjectOrThrow<Collider>(self);
    PhysicMaterial* material = collider ? SharedMaterialOf(*collider) : nullptr;
    return material ? Scripting::GetOrCreateManagedWrapper(material) : nullptr;
}

Vector3f Collider_ClosestPointOnBounds(ScriptingObject* self, Vector3f* position)
{
    // Set to zero before the lookup so that the early return hands back a defined value.
    Vector3f closest(0, 0, 0);
    Collider* collider = ScriptingObjectToObjectOrThrow<Collider>(self);
    if (!collider)
        return closest;
    // The collider's method reports the squared distance as well; the variable exists only to
    // receive it, and the script gets just the point.
    float squaredDistance = 0;
    collider->ClosestPointOnBounds(*position, closest, squaredDistance);
    return closest;
}

// The box is written through the pointer on every path. A collider that did not resolve gives a
// box with zero centre and zero extent.
void Collider_INTERNAL_get_bounds(ScriptingObject* self, AABB* bounds)
{
    Collider* collider = ScriptingObjectToObjectOrThrow<Collider>(self);
    *bounds = collider ? collider->GetBounds() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

// Tests the ray against this one collider, not the whole scene. The result reaches the script in
// two parts: the return value says whether there was a hit, and *hit holds its details only when
// that is true.
MonoBoolean Collider_Internal_Raycast(ScriptingObject* self, Ray* ray, ManagedRaycastHit* hit, float distance)
{
    // Cleared before anything can fail, so both early returns leave a hit without a collider. The
    // other fields are not reset, so they mean nothing after a false result.
    hit->collider = nullptr;
    Collider* collider = ScriptingObjectToObjectOrThrow<Collider>(self);
    if (!collider)
        return false;
    RaycastHitRecord record;
    if (!collider->Raycast(*ray, distance, record))
        return false;
    // The conversion has to come before the collider is set, or it could overwrite the field. The
    // wrapper already in hand is used for that field, so the script gets back the very object it
    // made the call on.
    ToManagedRaycastHit(record, *hit);
    hit->collider = self;
    return true;
}

// A mesh collider's hit: the hit triangle's texture coordinates of `set` (the second set only where
// the mesh has it), weighted by the hit's barycentric coordinates.
Vector2f MeshTexCoord(const MeshCollider& collider, const Vector2f& barycentric, int triangle, int set)
{
    // The mesh is looked up anew from the collider's ID for each query, so a mesh that no longer
    // exists shows up as null and ends in (0, 0).
    PPtr<Mesh> reference;
    reference.SetInstanceID(collider.GetSharedMeshInstanceID());
    const Mesh* mesh = reference;
    // Left uninitialised: the array is only read after GetTriangle has returned true. The tests in
    // the condition run left to right, so a null mesh or a negative index never gets as far as
    // that call.
    uint32_t corners[3];
    if (!mesh || triangle < 0 || !mesh->GetTriangle(triangle, corners))
        return Vector2f(0, 0);
    const VertexData& vertices = mesh->GetVertexData();
    // Starts from the first set and moves to the second only on request. Asking for set 1 on a
    // mesh without it, or for any number other than 1, gives the first set rather than a failure.
    int channel = kVertexChannelTexCoord0;
    if (set == 1 && vertices.HasChannel(kVertexChannelTexCoord1))
        channel = kVertexChannelTexCoord1;
    // The data will be read as Vector2f, so the channel must exist, hold floats and have at least
    // two components. A compressed format or a single component would be misread, and gives (0, 0)
    // instead.
    const ChannelInfo& info = vertices.GetChannel(channel);
    if (!vertices.HasChannel(channel) || info.format != kChannelFormatFloat || info.dimension < 2)
        return Vector2f(0, 0);
    // All three corners are checked before the first read, since an index at or past the vertex
    // count would read beyond the vertex data.
    for (uint32_t corner : corners)
        if (corner >= vertices.GetVertexCount())
            return Vector2f(0, 0);
    const StrideIterator<Vector2f> uv = vertices.MakeStrideIterator<Vector2f>(channel);
    // The barycentric x weighs the second corner, y the third, and the first gets the remainder.
    // With u = 0.25 and v = 0.5 the weights are 0.25, 0.25 and 0.5, so corners at (0, 0), (1, 0)
    // and (0, 1) give (0.25, 0.5).
    const float u = barycentric.x;
    const float v = barycentric.y;
    return uv[static_cast<int>(corners[0])] * (1 - u - v) + uv[static_cast<int>(corners[1])] * u +
           uv[static_cast<int>(corners[2])] * v;
}

// Mesh and terrain colliders turn a hit into texture coordinates; other colliders have none.
void RaycastHit_CalculateRaycastTexCoord(ScriptingObject* colliderWrapper, Vector2f* barycentric, Vector3f* point,
                                         int triangle, int set, Vector2f* value)
{
    *value = Vector2f(0, 0);
    // Uses the plain lookup, unlike the property calls: a hit whose collider has gone gives (0, 0)
    // and no exception.
    Collider* collider = ScriptingObjectToObject<Collider>(colliderWrapper);
    if (!collider)
        return;
    // The class check is what makes the static_cast below valid, and it accepts classes derived
    // from MeshCollider as well. Triangle, set and barycentric matter only on this branch.
    if (Object::IsDerivedFromClassID(collider->GetClassID(), ClassID::kMeshCollider))
    {
        *value = MeshTexCoord(*static_cast<MeshCollider*>(collider), *barycentric, triangle, set);
        return;
    }
    // GetTexCoordScale fills both factors and returns false for a collider that has no such
    // mapping, in which case the zero written at the start stands.
    float perMetreX = 0, perMetreZ = 0;
    Transform* transform = collider->GetTransform();
    if (transform && collider->GetTexCoordScale(perMetreX, perMetreZ))
    {
        // Only the position is taken off the world point; rotation and scale play no part. With an
        // origin x of 5, a hit at x = 25 and 0.01 per metre, the first coordinate is (25 - 5) *
        // 0.01 = 0.2. The height y is not used.
        const Vector3f origin = transform->GetPosition();
        *value = Vector2f((point->x - origin.x) * perMetreX, (point->z - origin.z) * perMetreZ);
    }
}

// Produces the INTERNAL_ pair that NORVO_VECTOR_BINDINGS refers to, with the value passed by
// pointer in both directions. The wrapper is resolved as the concrete class, so Getter and Setter
// may be methods that the base Collider lacks.
#define NORVO_COLLIDER_VECTOR_PROPERTY(Class, Name, Getter, Setter)                                                    \
    void Class##_INTERNAL_get_##Name(ScriptingObject* self, Vector3f* value)                                           \
    {                                                                                                                  \
        Class* collider = ScriptingObjectToObjectOrThrow<Class>(self);                                                 \
        *value = collider ? collider->Getter() : Vector3f(0, 0, 0);                                                    \
    }                                                                                                                  \
    void Class##_INTERNAL_set_##Name(ScriptingObject* self, Vector3f* value)                                           \
    {                                                                                                                  \
        if (Class* collider = ScriptingObjectToObjectOrThrow<Class>(self))                                             \
            collider->Setter(*value);                                                                                  \
    }

// For values that fit in a return value or an argument. Type() gives zero for the int and float
// used below, which is the answer when the collider did not resolve. Flags are written by hand
// instead, because they need the conversion between MonoBoolean and bool.
#define NORVO_COLLIDER_SCALAR_PROPERTY(Class, Type, Name, Getter, Setter)                                              \
    Type Class##_get_##Name(ScriptingObject* self)                                                                     \
    {                                                                                                                  \
        Class* collider = ScriptingObjectToObjectOrThrow<Class>(self);                                                 \
        return collider ? collider->Getter() : Type();                                                                 \
    }                                                                                                                  \
    void Class##_set_##Name(ScriptingObject* self, Type value)                                                         \
    {                                                                                                                  \
        if (Class* collider = ScriptingObjectToObjectOrThrow<Class>(self))                                             \
            collider->Setter(value);                                                                                   \
    }

// Every line needs a row in kColliderBindings built from the same class and name. Sizes, radii and
// the capsule's integer direction are forwarded unchecked, so any limits have to be kept by the
// collider classes.
NORVO_COLLIDER_VECTOR_PROPERTY(BoxCollider, center, GetCenter, SetCenter)
NORVO_COLLIDER_VECTOR_PROPERTY(BoxCollider, size, GetSize, SetSize)
NORVO_COLLIDER_VECTOR_PROPERTY(SphereCollider, center, GetCenter, SetCenter)
NORVO_COLLIDER_SCALAR_PROPERTY(SphereCollider, float, radius, GetRadius, SetRadius)
NORVO_COLLIDER_VECTOR_PROPERTY(CapsuleCollider, center, GetCenter, SetCenter)
NORVO_COLLIDER_SCALAR_PROPERTY(CapsuleCollider, float, radius, GetRadius, SetRadius)
NORVO_COLLIDER_SCALAR_PROPERTY(CapsuleCollider, float, height, GetHeight, SetHeight)
NORVO_COLLIDER_SCALAR_PROPERTY(CapsuleCollider, int, direction, GetDirection, SetDirection)
NORVO_COLLIDER_VECTOR_PROPERTY(RaycastCollider, center, GetCenter, SetCenter)
NORVO_COLLIDER_SCALAR_PROPERTY(RaycastCollider, float, length, GetLength, SetLength)

ScriptingObject* MeshCollider_get_sharedMesh(ScriptingObject* self)
{
    MeshCollider* collider = ScriptingObjectToObjectOrThrow<MeshCollider>(self);
    if (!collider)
        return nullptr;
    // The collider keeps only an ID for its mesh. Resolving it here means a destroyed mesh is
    // returned to the script as null rather than as a stale wrapper.
    PPtr<Mesh> reference;
    reference.SetInstanceID(collider->GetSharedMeshInstanceID());
    Mesh* mesh = reference;
    return mesh ? Scripting::GetOrCreateManagedWrapper(mesh) : nullptr;
}

void MeshCollider_set_sharedMesh(ScriptingObject* self, ScriptingObject* mesh)
{
    // Hands over the ID alone; the mesh is not loaded or inspected in this function.
    if (MeshCollider* collider = ScriptingObjectToObjectOrThrow<MeshCollider>(self))
        collider->SetSharedMesh(ScriptingObjectToPPtr(mesh).GetInstanceID());
}

MonoBoolean MeshCollider_get_convex(ScriptingObject* self)
{
    MeshCollider* collider = ScriptingObjectToObjectOrThrow<MeshCollider>(self);
    return collider && collider->GetConvex();
}

void MeshCollider_set_convex(ScriptingObject* self, MonoBoolean value)
{
    // The flag is forwarded on each call, even when it equals the current value; nothing here
    // filters out repeated assignments.
    if (MeshCollider* collider = ScriptingObjectToObjectOrThrow<MeshCollider>(self))
        collider->SetConvex(value != 0);
}

MonoBoolean MeshCollider_get_smoothSphereCollisions(ScriptingObject* self)
{
    MeshCollider* collider = ScriptingObjectToObjectOrThrow<MeshCollider>(self);
    return collider && collider->GetSmoothSphereCollisions();
}

void MeshCollider_set_smoothSphereCollisions(ScriptingObject* self, MonoBoolean value)
{
    if (MeshCollider* collider = ScriptingObjectToObjectOrThrow<MeshCollider>(self))
        collider->SetSmoothSphereCollisions(value != 0);
}

// Yields the getter and setter rows for a vector property. The trailing comma is left to the
// table, so a use without one breaks the initialiser list.
#define NORVO_VECTOR_BINDINGS(Class, Name)                                                                             \
    {"NorvoEngine." #Class "::INTERNAL_get_" #Name, NORVO_BINDING(Class##_INTERNAL_get_##Name)},                       \
    {                                                                                                                  \
        "NorvoEngine." #Class "::INTERNAL_set_" #Name, NORVO_BINDING(Class##_INTERNAL_set_##Name)                      \
    }
// Depends only on the naming pattern, not on how the functions were made, which is why the
// handwritten MeshCollider pairs can use it along with the generated ones.
#define NORVO_SCALAR_BINDINGS(Class, Name)                                                                             \
    {"NorvoEngine." #Class "::get_" #Name, NORVO_BINDING(Class##_get_##Name)},                                         \
    {                                                                                                                  \
        "NorvoEngine." #Class "::set_" #Name, NORVO_BINDING(Class##_set_##Name)                                        \
    }

// The strings must equal the managed names, and the compiler does not check them. Note that
// set_sharedMaterial points to Collider_set_material on purpose of sharing one function, whereas
// the two getters stay separate because only one of them may instance the material.
const InternalCall kColliderBindings[] = {
    {"NorvoEngine.Collider::get_enabled", NORVO_BINDING(Collider_get_enabled)},
    {"NorvoEngine.Collider::set_enabled", NORVO_BINDING(Collider_set_enabled)},
    {"NorvoEngine.Collider::get_attachedRigidbody", NORVO_BINDING(Collider_get_attachedRigidbody)},
    {"NorvoEngine.Collider::get_isTrigger", NORVO_BINDING(Collider_get_isTrigger)},
    {"NorvoEngine.Collider::set_isTrigger", NORVO_BINDING(Collider_set_isTrigger)},
    {"NorvoEngine.Collider::get_material", NORVO_BINDING(Collider_get_material)},
    {"NorvoEngine.Collider::set_material", NORVO_BINDING(Collider_set_material)},
    {"NorvoEngine.Collider::get_sharedMaterial", NORVO_BINDING(Collider_get_sharedMaterial)},
    {"NorvoEngine.Collider::set_sharedMaterial", NORVO_BINDING(Collider_set_material)},
    {"NorvoEngine.Collider::INTERNAL_CALL_ClosestPointOnBounds", NORVO_BINDING(Collider_ClosestPointOnBounds)},
    {"NorvoEngine.Collider::INTERNAL_get_bounds", NORVO_BINDING(Collider_INTERNAL_get_bounds)},
    {"NorvoEngine.Collider::INTERNAL_CALL_Internal_Raycast", NORVO_BINDING(Collider_Internal_Raycast)},
    {"NorvoEngine.RaycastHit::INTERNAL_CALL_CalculateRaycastTexCoord",
     NORVO_BINDING(RaycastHit_CalculateRaycastTexCoord)},
    NORVO_VECTOR_BINDINGS(BoxCollider, center),
    NORVO_VECTOR_BINDINGS(BoxCollider, size),
    NORVO_VECTOR_BINDINGS(SphereCollider, center),
    NORVO_SCALAR_BINDINGS(SphereCollider, radius),
    NORVO_VECTOR_BINDINGS(CapsuleCollider, center),
    NORVO_SCALAR_BINDINGS(CapsuleCollider, radius),
    NORVO_SCALAR_BINDINGS(CapsuleCollider, height),
    NORVO_SCALAR_BINDINGS(CapsuleCollider, direction),
    NORVO_VECTOR_BINDINGS(RaycastCollider, center),
    NORVO_SCALAR_BINDINGS(RaycastCollider, length),
    NORVO_SCALAR_BINDINGS(MeshCollider, sharedMesh),
    NORVO_SCALAR_BINDINGS(MeshCollider, convex),
    NORVO_SCALAR_BINDINGS(MeshCollider, smoothSphereCollisions),
};
} // namespace

// Makes the table known to the runtime; it must be called before scripts use colliders.
void RegisterColliderBindings()
{
    RegisterInternalCalls(kColliderBindings);
}
