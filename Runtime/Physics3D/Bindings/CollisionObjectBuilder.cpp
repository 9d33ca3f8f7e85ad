// The managed Collision a collision message hands to a script, built from the contact record as its
// receiving side sees it: the other side's body and collider, the relative velocity from this side
// and the contacts with "this" collider first; and the managed ControllerColliderHit of a collider a
// controller's move touched.
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Physics3D/Bindings/PhysicsBindings.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Colliders/CharacterController.h"
#include "Runtime/Physics3D/Colliders/Collider.h"
#include "Runtime/Physics3D/Colliders/ControllerHitReport.h"
#include "Runtime/Physics3D/Messages/PhysicsEventRecords.h"
#include "Runtime/Physics3D/Physics3DScriptingHooks.h"

namespace
{
// The managed ContactPoint, field for field.
struct ManagedContactPoint
{
    // Order and types mirror the managed struct, because array elements are written directly
    // through this type. Its sizeof also serves as the element size when the array is created and
    // indexed, so a field added on one side only would shift every later value.
    Vector3f point;
    Vector3f normal;
    ScriptingObject* thisCollider;
    ScriptingObject* otherCollider;
};

// Null for an id that no longer names a live object of that class.
template <class T> ScriptingObject* WrapperOf(int instanceID)
{
    // Zero means no object, so the lookup is skipped.
    if (instanceID == 0)
        return nullptr;
    // Records hold IDs, so an object may have been destroyed since the contact. The class test
    // also admits derived classes: a BoxCollider passes as a Collider.
    Object* object = Object::IDToPointer(instanceID);
    if (!object || !Object::IsDerivedFromClassID(object->GetClassID(), T::kClassID))
        return nullptr;
    return Scripting::GetOrCreateManagedWrapper(object);
}

// Writes sizeof(T) bytes at the field's offset, without conversion, so T must match the managed
// field exactly. An unknown field name is skipped silently.
template <class T> void WriteField(ScriptingObject* object, ScriptingClass* klass, const char* name, const T& value)
{
    if (ScriptingField* field = Scripting::GetFieldByName(klass, name))
        *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + Scripting::GetFieldOffset(field)) = value;
}

ScriptingObject* CreateManagedCollision(const ContactEventRecord& contact)
{
    // Both classes are needed, so they are checked before anything is allocated.
    ScriptingClass* collisionClass = Scripting::GetEngineClass("Collision", false);
    ScriptingClass* pointClass = Scripting::GetEngineClass("ContactPoint", false);
    if (!collisionClass || !pointClass)
        return nullptr;
    ScriptingObject* collision = Scripting::NewObject(collisionClass);
    if (!collision)
        return nullptr;
    // Any receiving side other than 0 counts as side 1. For side 0 the velocity is negated, so (0,
    // -3, 0) becomes (0, 3, 0), and the other body and collider come from index 1.
    const bool sideZero = contact.receivingSide == 0;
    const int other = sideZero ? 1 : 0;
    const Vector3f velocity = sideZero ? contact.relativeVelocity * -1.0f : contact.relativeVelocity;
    WriteField(collision, collisionClass, "m_RelativeVelocity", velocity);
    WriteField(collision, collisionClass, "m_Rigidbody", WrapperOf<Rigidbody>(contact.body[other]));
    WriteField(collision, collisionClass, "m_Collider", WrapperOf<Collider>(contact.collider[other]));
    // No contacts gives a zero-length array. If creation fails, the loop is skipped and m_Contacts
    // is set to null.
    ScriptingArray* points = Scripting::CreateArray(pointClass, sizeof(ManagedContactPoint), contact.points.size());
    for (size_t i = 0; points && i < contact.points.size(); ++i)
    {
        const ContactPointRecord& record = contact.points[i];
        ManagedContactPoint& point =
            *static_cast<ManagedContactPoint*>(Scripting::GetArrayElementPtr(points, i, sizeof(ManagedContactPoint)));
        point.point = record.point;
        // The normal flips for side 1, the opposite case to the velocity. It has to switch
        // together with the collider pair below, or it would point the wrong way for "this"
        // collider.
        point.normal = sideZero ? record.normal : record.normal * -1.0f;
        point.thisCollider = WrapperOf<Collider>(sideZero ? record.colliderA : record.colliderB);
        point.otherCollider = WrapperOf<Collider>(sideZero ? record.colliderB : record.colliderA);
    }
    WriteField(collision, collisionClass, "m_Contacts", points);
    return collision;
}

// Returns null if the class or the object is unavailable, so callers must be ready for that.
ScriptingObject* CreateManagedControllerHit(CharacterController& controller, const ControllerHitEntry& hit)
{
    ScriptingClass* hitClass = Scripting::GetEngineClass("ControllerColliderHit", false);
    ScriptingObject* object = hitClass ? Scripting::NewObject(hitClass) : nullptr;
    if (!object)
        return nullptr;
    WriteField(object, hitClass, "m_Controller", Scripting::GetOrCreateManagedWrapper(&controller));
    // The entry carries a pointer, not an ID, so the collider must still be alive when this runs.
    ScriptingObject* collider = hit.collider ? Scripting::GetOrCreateManagedWrapper(hit.collider) : nullptr;
    WriteField(object, hitClass, "m_Collider", collider);
    WriteField(object, hitClass, "m_Point", hit.point);
    WriteField(object, hitClass, "m_Normal", hit.normal);
    WriteField(object, hitClass, "m_MoveDirection", hit.moveDirection);
    WriteField(object, hitClass, "m_MoveLength", hit.moveLength);
    // The explicit uint8_t keeps the write to one byte; a plain 0 would be an int and overwrite
    // the bytes after the field.
    WriteField(object, hitClass, "m_Push", uint8_t(0));
    return object;
}
} // namespace

void InstallPhysics3DScriptingHooks()
{
    // The builders are local to this file and are reached through these pointers, so this must run
    // before physics messages need managed objects.
    GetPhysics3DScriptingHooks().createCollisionObject = &CreateManagedCollision;
    GetPhysics3DScriptingHooks().createControllerHitObject = &CreateManagedControllerHit;
}
