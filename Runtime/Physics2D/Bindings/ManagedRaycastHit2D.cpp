/*
 * Copies one native hit into its managed counterpart and resolves the hit's collider to the
 * managed object that scripts see, which is created only when the collider has none cached.
 */
#include "Runtime/Physics2D/Bindings/ManagedRaycastHit2D.h"

#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Physics2D/Colliders/Collider2D.h"
#include "Runtime/Physics2D/RaycastHit2D.h"

ScriptingObject* Collider2DWrapper(Collider2D* collider)
{
    // A hit without a collider ends up with a null managed field.
    if (!collider)
        return nullptr;
    if (ScriptingObject* wrapper = collider->GetCachedScriptingObject())
        return wrapper;
    return Scripting::GetOrCreateManagedWrapper(collider);
}

void StoreManagedRaycastHit2D(const RaycastHit2D& hit, ManagedRaycastHit2D& managed)
{
    managed.centroid = hit.centroid;
    managed.point = hit.point;
    managed.normal = hit.normal;
    managed.distance = hit.distance;
    managed.fraction = hit.fraction;
    mono_gc_wbarrier_generic_store(&managed.collider, Collider2DWrapper(hit.collider));
}
