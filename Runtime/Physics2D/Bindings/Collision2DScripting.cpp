#include "Runtime/Physics2D/Bindings/Collision2DScripting.h"

#include <cstdint>

#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Physics2D/Colliders/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
// The managed ContactPoint2D, field for field.
struct ManagedContactPoint2D
{
    Vector2f point;
    Vector2f normal;
    ScriptingObject* collider;
    ScriptingObject* otherCollider;
};

// Where Collision2D's fields sit, read from the runtime's metadata once per class.
struct Collision2DLayout
{
    ScriptingClass* klass = nullptr;
    int rigidbody = -1;
    int collider = -1;
    int contacts = -1;
    int relativeVelocity = -1;
};

Collision2DLayout s_Layout;

int OffsetOf(ScriptingClass* klass, const char* name)
{
    ScriptingField* field = Scripting::GetFieldByName(klass, name);
    return field ? Scripting::GetFieldOffset(field) : -1;
}

const Collision2DLayout* LayoutFor(ScriptingClass* klass)
{
    if (!klass)
        return nullptr;
    if (s_Layout.klass != klass)
    {
        s_Layout.klass = klass;
        s_Layout.rigidbody = OffsetOf(klass, "m_Rigidbody");
        s_Layout.collider = OffsetOf(klass, "m_Collider");
        s_Layout.contacts = OffsetOf(klass, "m_Contacts");
        s_Layout.relativeVelocity = OffsetOf(klass, "m_RelativeVelocity");
    }
    const Collision2DLayout& layout = s_Layout;
    if (layout.rigidbody < 0 || layout.collider < 0 || layout.contacts < 0 || layout.relativeVelocity < 0)
        return nullptr;
    return &layout;
}

ScriptingObject* WrapperOrNull(Object* object)
{
    return object ? Scripting::GetOrCreateManagedWrapper(object) : nullptr;
}

void StoreReference(ScriptingObject* object, int offset, ScriptingObject* value)
{
    mono_gc_wbarrier_generic_store(reinterpret_cast<uint8_t*>(object) + offset, value);
}

ScriptingObject* ConvertQueuedRecord(void* record)
{
    return record ? Collision2DToScripting(*static_cast<const Collision2DRecord*>(record)) : nullptr;
}
} // namespace

ScriptingObject* Collision2DToScripting(const Collision2DRecord& record)
{
    const Collision2DLayout* layout = LayoutFor(Scripting::GetEngineClass("Collision2D", true));
    ScriptingClass* contactClass = Scripting::GetEngineClass("ContactPoint2D", true);
    if (!layout || !contactClass)
        return nullptr;
    const bool receiverIsA = record.sentToA != 0;
    Rigidbody2D* otherBody = receiverIsA ? record.rigidbodyB : record.rigidbodyA;
    Collider2D* otherCollider = receiverIsA ? record.colliderB : record.colliderA;
    Collider2D* ownCollider = receiverIsA ? record.colliderA : record.colliderB;
    const float sign = receiverIsA ? -1.0f : 1.0f;
    const Vector2f normal(sign * record.manifold.normal.x, sign * record.manifold.normal.y);
    const Vector2f relativeVelocity(sign * record.relativeVelocity.x, sign * record.relativeVelocity.y);

    ScriptingObject* collision = Scripting::NewObject(layout->klass);
    if (!collision)
        return nullptr;
    ScriptingObject* other = WrapperOrNull(otherCollider);
    ScriptingObject* own = WrapperOrNull(ownCollider);
    const size_t count = record.pointCount > 0 ? size_t(record.pointCount) : 0;
    ScriptingArray* contacts = NewScriptingArray<ManagedContactPoint2D>(
        contactClass, count,
        [&](ManagedContactPoint2D* elements)
        {
            for (size_t i = 0; i < count; ++i)
            {
                elements[i].point = Vector2f(record.manifold.points[i].x, record.manifold.points[i].y);
                elements[i].normal = normal;
                mono_gc_wbarrier_generic_store(&elements[i].collider, other);
                mono_gc_wbarrier_generic_store(&elements[i].otherCollider, own);
            }
        });
    StoreReference(collision, layout->rigidbody, WrapperOrNull(otherBody));
    StoreReference(collision, layout->collider, other);
    StoreReference(collision, layout->contacts, reinterpret_cast<ScriptingObject*>(contacts));
    *reinterpret_cast<Vector2f*>(reinterpret_cast<uint8_t*>(collision) + layout->relativeVelocity) = relativeVelocity;
    return collision;
}

void InstallPhysics2DScripting()
{
    GetScriptingHooks().collision2DToScripting = &ConvertQueuedRecord;
}

void ResetPhysics2DScripting()
{
    GetScriptingHooks().collision2DToScripting = nullptr;
    s_Layout = Collision2DLayout();
}
