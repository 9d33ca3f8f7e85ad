// The native side of NorvoEngine.Physics2D: the world's settings, the collision switches and the scene
// queries. Hits are found into native buffers first and then stored into managed memory through the
// collector's write barrier; the buffers are kept between calls, so the NonAlloc forms allocate nothing.
#include <algorithm>
#include <vector>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Physics2D/Bindings/ManagedRaycastHit2D.h"
#include "Runtime/Physics2D/Bindings/Physics2DBindings.h"
#include "Runtime/Physics2D/Colliders/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/RaycastHit2D.h"

namespace
{
// Main thread only, like every binding; reused so repeated queries do not allocate.
std::vector<RaycastHit2D>& HitBuffer()
{
    // One vector serves every hit query that fills an array, so its contents last only until the
    // next such query. Results have to be copied into managed memory before another one starts.
    static std::vector<RaycastHit2D> s_Hits;
    return s_Hits;
}

// The overlap counterpart of HitBuffer, shared by AllColliders and NonAllocColliders. It holds raw
// collider pointers that are turned into wrappers within the same call; what stays in it
// afterwards is stale and is cleared before the next use.
std::vector<Collider2D*>& ColliderBuffer()
{
    static std::vector<Collider2D*> s_Colliders;
    return s_Colliders;
}

// ---- settings ----

void Physics2D_INTERNAL_get_gravity(Vector2f* value)
{
    // Without settings the caller's vector is not written, so it keeps whatever it held before the
    // call. The generated getters below differ: they return 0 or false in that case.
    if (Physics2DSettings* settings = GetPhysics2DSettingsPtr())
        *value = settings->GetGravity();
}

void Physics2D_INTERNAL_set_gravity(Vector2f* value)
{
    // The new value is dropped silently when there are no settings; no exception reaches the
    // script.
    if (Physics2DSettings* settings = GetPhysics2DSettingsPtr())
        settings->SetGravity(*value);
}

// Generates a getter and setter pair for an integer setting. Name is pasted into both function
// names, so velocityIterations gives Physics2D_get_velocityIterations and
// Physics2D_set_velocityIterations. Without settings the getter returns 0 and the setter does
// nothing, so a 0 read by a script need not be a stored value.
#define NORVO_PHYSICS2D_INT_SETTING(Name, Getter, Setter)                                                              \
    int Physics2D_get_##Name()                                                                                         \
    {                                                                                                                  \
        Physics2DSettings* settings = GetPhysics2DSettingsPtr();                                                       \
        return settings ? settings->Getter() : 0;                                                                      \
    }                                                                                                                  \
    void Physics2D_set_##Name(int value)                                                                               \
    {                                                                                                                  \
        if (Physics2DSettings* settings = GetPhysics2DSettingsPtr())                                                   \
            settings->Setter(value);                                                                                   \
    }

// Same pattern for switches. The comparison with 0 turns any nonzero MonoBoolean into true before
// it reaches the setter, and a missing settings object reads as false.
#define NORVO_PHYSICS2D_FLAG_SETTING(Name, Getter, Setter)                                                             \
    MonoBoolean Physics2D_get_##Name()                                                                                 \
    {                                                                                                                  \
        Physics2DSettings* settings = GetPhysics2DSettingsPtr();                                                       \
        return settings && settings->Getter();                                                                         \
    }                                                                                                                  \
    void Physics2D_set_##Name(MonoBoolean value)                                                                       \
    {                                                                                                                  \
        if (Physics2DSettings* settings = GetPhysics2DSettingsPtr())                                                   \
            settings->Setter(value != 0);                                                                              \
    }

// Same pattern for float settings, except that they share one accessor pair: Which picks the value
// by its Physics2DSettings enumerator. The getter and the setter take the same Which, so a
// property cannot read one value and write another.
#define NORVO_PHYSICS2D_TUNING_SETTING(Name, Which)                                                                    \
    float Physics2D_get_##Name()                                                                                       \
    {                                                                                                                  \
        Physics2DSettings* settings = GetPhysics2DSettingsPtr();                                                       \
        return settings ? settings->GetTuningValue(Physics2DSettings::Which) : 0.0f;                                   \
    }                                                                                                                  \
    void Physics2D_set_##Name(float value)                                                                             \
    {                                                                                                                  \
        if (Physics2DSettings* settings = GetPhysics2DSettingsPtr())                                                   \
            settings->SetTuningValue(Physics2DSettings::Which, value);                                                 \
    }

// The first argument of each line must match a NORVO_PHYSICS2D_SETTING line in the table at the
// end, which builds the same function names again. A name that appears only there does not
// compile, while one that appears only here is never registered.
NORVO_PHYSICS2D_INT_SETTING(velocityIterations, GetVelocityIterations, SetVelocityIterations)
NORVO_PHYSICS2D_INT_SETTING(positionIterations, GetPositionIterations, SetPositionIterations)
NORVO_PHYSICS2D_FLAG_SETTING(raycastsHitTriggers, GetRaycastsHitTriggers, SetRaycastsHitTriggers)
NORVO_PHYSICS2D_FLAG_SETTING(raycastsStartInColliders, GetRaycastsStartInColliders, SetRaycastsStartInColliders)
// The setting's former name: both read and write "m_ChangeStopsCallbacks".
NORVO_PHYSICS2D_FLAG_SETTING(deleteStopsCallbacks, GetChangeStopsCallbacks, SetChangeStopsCallbacks)
NORVO_PHYSICS2D_FLAG_SETTING(changeStopsCallbacks, GetChangeStopsCallbacks, SetChangeStopsCallbacks)
NORVO_PHYSICS2D_TUNING_SETTING(velocityThreshold, kVelocityThreshold)
NORVO_PHYSICS2D_TUNING_SETTING(maxLinearCorrection, kMaxLinearCorrection)
NORVO_PHYSICS2D_TUNING_SETTING(maxAngularCorrection, kMaxAngularCorrection)
NORVO_PHYSICS2D_TUNING_SETTING(maxTranslationSpeed, kMaxTranslationSpeed)
NORVO_PHYSICS2D_TUNING_SETTING(maxRotationSpeed, kMaxRotationSpeed)
NORVO_PHYSICS2D_TUNING_SETTING(minPenetrationForPenalty, kMinPenetrationForPenalty)
NORVO_PHYSICS2D_TUNING_SETTING(baumgarteScale, kBaumgarteScale)
NORVO_PHYSICS2D_TUNING_SETTING(baumgarteTOIScale, kBaumgarteTimeOfImpactScale)
NORVO_PHYSICS2D_TUNING_SETTING(timeToSleep, kTimeToSleep)
NORVO_PHYSICS2D_TUNING_SETTING(linearSleepTolerance, kLinearSleepTolerance)
NORVO_PHYSICS2D_TUNING_SETTING(angularSleepTolerance, kAngularSleepTolerance)

// ---- collision switches ----

// A dead or null collider reads as null here, without an exception.
void Physics2D_IgnoreCollision(ScriptingObject* first, ScriptingObject* second, MonoBoolean ignore)
{
    // Both arguments are resolved to native colliders here and may arrive as null, so the manager
    // has to cope with a null on either side. Without a manager the request is dropped and not
    // remembered for later.
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->IgnoreCollision(ScriptingObjectToObject<Collider2D>(first),
                                 ScriptingObjectToObject<Collider2D>(second), ignore != 0);
}

MonoBoolean Physics2D_GetIgnoreCollision(ScriptingObject* first, ScriptingObject* second)
{
    // A missing manager answers false, the same answer as for a pair that is not ignored.
    Physics2DManager* manager = GetPhysics2DManager();
    return manager && manager->GetIgnoreCollision(ScriptingObjectToObject<Collider2D>(first),
                                                  ScriptingObjectToObject<Collider2D>(second));
}

void Physics2D_IgnoreLayerCollision(int layer1, int layer2, MonoBoolean ignore)
{
    // Layer pairs live in the settings, whereas collider pairs go through the manager, so this
    // call needs no manager. The layer numbers are passed on as they come, with no range check at
    // this level.
    if (Physics2DSettings* settings = GetPhysics2DSettingsPtr())
        settings->IgnoreLayerCollision(layer1, layer2, ignore != 0);
}

MonoBoolean Physics2D_GetIgnoreLayerCollision(int layer1, int layer2)
{
    // Reads from the same settings object that IgnoreLayerCollision writes to; false without one.
    Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    return settings && settings->GetIgnoreLayerCollision(layer1, layer2);
}

// ---- result plumbing ----

// The single forms: with no hit the caller's record is not written.
template <class Query> void SingleHit(ManagedRaycastHit2D* result, Query query)
{
    // A local record is enough for a single result, so the single forms do not touch the shared
    // hit buffer.
    RaycastHit2D hit;
    // The query is told it has room for one hit, and which hit that is gets decided by the
    // manager. Any return value other than 1 leaves the managed record alone, so the managed side
    // has to pass in a record that already reads as no hit.
    if (query(&hit, 1) == 1)
        StoreManagedRaycastHit2D(hit, *result);
}

// The All forms: an exact-length array, empty (never null) without hits.
template <class Query> ScriptingArray* AllHits(Query query)
{
    // Clearing drops the previous query's hits but keeps the vector's memory. It also makes the
    // no-manager case work: the lambda then adds nothing and the array comes out with length 0.
    std::vector<RaycastHit2D>& hits = HitBuffer();
    hits.clear();
    // The query's return value is ignored; the size of the vector decides the array's length.
    query(hits);
    // The array can be created only after the query, because its length is the number of hits.
    // With 3 hits the callback below receives the storage for 3 elements and fills indices 0 to 2.
    return NewScriptingArray<ManagedRaycastHit2D>(Scripting::GetEngineClass("RaycastHit2D", false), hits.size(),
                                                  [&hits](ManagedRaycastHit2D* elements)
                                                  {
                                                      // Hits are stored one by one rather than copied as a
                                                      // block, since each holds a native collider pointer
                                                      // that must become a managed reference.
                                                      for (size_t i = 0; i < hits.size(); ++i)
                                                          StoreManagedRaycastHit2D(hits[i], elements[i]);
                                                  });
}

// The NonAlloc forms: at most the array's length written from index 0, the rest left as it was.
template <class Query> int NonAllocHits(ScriptingArray* results, Query query)
{
    // The managed array's length is the only limit on the number of results. With an empty array
    // the query is not run at all.
    const int capacity = ScriptingArrayLength(results);
    if (capacity == 0)
        return 0;
    std::vector<RaycastHit2D>& hits = HitBuffer();
    // The buffer grows here but does not shrink. If it holds 4 entries and the array has 10, it is
    // resized to 10; a later array of 3 leaves it at 10. Entries past the current count are
    // leftovers and must not be read.
    if (hits.size() < size_t(capacity))
        hits.resize(size_t(capacity));
    // The query gets the array's length as capacity, not the buffer's size, which may be larger.
    // The clamp keeps the loop below inside the managed array even if the query reports more hits
    // than it had room for.
    const int count = std::min(query(hits.data(), capacity), capacity);
    ManagedRaycastHit2D* elements = ScriptingArrayData<ManagedRaycastHit2D>(results);
    for (int i = 0; i < count; ++i)
        StoreManagedRaycastHit2D(hits[size_t(i)], elements[i]);
    // For an array of 5 and 2 hits, elements 0 and 1 are written and 2 is returned, while elements
    // 2 to 4 still hold older results. Callers must go by this count and not by the array's
    // length.
    return count;
}

// The overlap version of AllHits. The elements are object references rather than structs, so they
// are set one at a time through the scripting layer and not through a pointer to the array's data.
template <class Query> ScriptingArray* AllColliders(Query query)
{
    std::vector<Collider2D*>& found = ColliderBuffer();
    // Needed for the no-manager case as well: the lambda adds nothing then, and the array is
    // created with length 0.
    found.clear();
    query(found);
    ScriptingArray* array =
        Scripting::CreateArray(Scripting::GetEngineClass("Collider2D", false), sizeof(ScriptingObject*), found.size());
    // If no array could be created, the condition ends the loop before the first store and the
    // null is returned to the caller.
    for (size_t i = 0; array && i < found.size(); ++i)
        Scripting::SetArrayObjectElement(array, i, Collider2DWrapper(found[i]));
    return array;
}

// Unlike NonAllocHits, this runs the unlimited query into the native buffer and cuts the result
// afterwards. The array's length therefore limits what is stored, not the work done by the query.
template <class Query> int NonAllocColliders(ScriptingArray* results, Query query)
{
    std::vector<Collider2D*>& found = ColliderBuffer();
    found.clear();
    query(found);
    // With 8 colliders found and an array of 5, the first 5 are stored and 5 is returned. A full
    // array thus does not tell the script whether more colliders were there; with 2 found,
    // elements 2 to 4 keep their old references.
    const size_t count = std::min(found.size(), size_t(ScriptingArrayLength(results)));
    for (size_t i = 0; i < count; ++i)
        Scripting::SetArrayObjectElement(results, i, Collider2DWrapper(found[i]));
    return int(count);
}

// Without a module every query finds nothing.
Physics2DManager* Queries()
{
    // The one place from which the casts and overlaps below get their manager. It can be null, and
    // each of them handles that itself: single forms report no hit, All forms return an empty
    // array and NonAlloc forms return 0.
    return GetPhysics2DManager();
}

// ---- casts ----

void Physics2D_Internal_Linecast(Vector2f* start, Vector2f* end, int layerMask, float minDepth, float maxDepth,
                                 ManagedRaycastHit2D* result)
{
    // The pattern of the single casts: vectors arrive as pointers and are dereferenced inside the
    // lambda. Capturing by reference is fine because SingleHit runs the lambda before it returns.
    // Without a manager the result stays untouched, just as when nothing is hit.
    if (Physics2DManager* manager = Queries())
        SingleHit(result, [&](RaycastHit2D* hits, int capacity)
                  { return manager->LinecastNonAlloc(*start, *end, layerMask, minDepth, maxDepth, hits, capacity); });
}

ScriptingArray* Physics2D_LinecastAll(Vector2f* start, Vector2f* end, int layerMask, float minDepth, float maxDepth)
{
    // The manager is tested inside the lambda and not up front, so that AllHits still runs and
    // scripts get an empty array instead of null. The 0 only gives the lambda a value to return.
    Physics2DManager* manager = Queries();
    return AllHits([&](std::vector<RaycastHit2D>& hits)
                   { return manager ? manager->LinecastAll(*start, *end, layerMask, minDepth, maxDepth, hits) : 0; });
}

int Physics2D_LinecastNonAlloc(Vector2f* start, Vector2f* end, ScriptingArray* results, int layerMask, float minDepth,
                               float maxDepth)
{
    // The NonAlloc casts can leave early without a manager, as there is no array to create; the
    // caller's array keeps its contents.
    Physics2DManager* manager = Queries();
    if (!manager)
        return 0;
    return NonAllocHits(
        results, [&](RaycastHit2D* hits, int capacity)
        { return manager->LinecastNonAlloc(*start, *end, layerMask, minDepth, maxDepth, hits, capacity); });
}

void Physics2D_Internal_Raycast(Vector2f* origin, Vector2f* direction, float distance, int layerMask, float minDepth,
                                float maxDepth, ManagedRaycastHit2D* result)
{
    if (Physics2DManager* manager = Queries())
        SingleHit(result,
                  [&](RaycastHit2D* hits, int capacity) {
                      // Origin, direction and distance are forwarded separately. The direction is
                      // not normalized in this layer, so its length reaches the manager unchanged.
                      return manager->RaycastNonAlloc(*origin, *direction, distance, layerMask, minDepth, maxDepth,
                                                      hits, capacity);
                  });
}

ScriptingArray* Physics2D_RaycastAll(Vector2f* origin, Vector2f* direction, float distance, int layerMask,
                                     float minDepth, float maxDepth)
{
    Physics2DManager* manager = Queries();
    return AllHits(
        [&](std::vector<RaycastHit2D>& hits) {
            // The All form has no capacity to pass on; the manager fills the vector with as many
            // hits as it finds.
            return manager ? manager->RaycastAll(*origin, *direction, distance, layerMask, minDepth, maxDepth, hits)
                           : 0;
        });
}

int Physics2D_RaycastNonAlloc(Vector2f* origin, Vector2f* direction, ScriptingArray* results, float distance,
                              int layerMask, float minDepth, float maxDepth)
{
    Physics2DManager* manager = Queries();
    if (!manager)
        return 0;
    return NonAllocHits(results,
                        [&](RaycastHit2D* hits, int capacity) {
                            // The parameter order differs between the two sides: the managed call
                            // puts the results array before the distance, while the manager takes
                            // its output buffer and capacity last.
                            return manager->RaycastNonAlloc(*origin, *direction, distance, layerMask, minDepth,
                                                            maxDepth, hits, capacity);
                        });
}

void Physics2D_Internal_CircleCast(Vector2f* origin, float radius, Vector2f* direction, float distance, int layerMask,
                                   float minDepth, float maxDepth, ManagedRaycastHit2D* result)
{
    if (Physics2DManager* manager = Queries())
        SingleHit(result,
                  [&](RaycastHit2D* hits, int capacity)
                  {
                      // The radius is passed by value between the origin and the direction, with
                      // no check for zero or negative values here.
                      return manager->CircleCastNonAlloc(*origin, radius, *direction, distance, layerMask, minDepth,
                                                         maxDepth, hits, capacity);
                  });
}

ScriptingArray* Physics2D_CircleCastAll(Vector2f* origin, float radius, Vector2f* direction, float distance,
                                        int layerMask, float minDepth, float maxDepth)
{
    Physics2DManager* manager = Queries();
    return AllHits(
        [&](std::vector<RaycastHit2D>& hits)
        {
            // Same null handling as in LinecastAll: no manager leads to an empty array.
            return manager ? manager->CircleCastAll(*origin, radius, *direction, distance, layerMask, minDepth,
                                                    maxDepth, hits)
                           : 0;
        });
}

int Physics2D_CircleCastNonAlloc(Vector2f* origin, float radius, Vector2f* direction, ScriptingArray* results,
                                 float distance, int layerMask, float minDepth, float maxDepth)
{
    Physics2DManager* manager = Queries();
    if (!manager)
        return 0;
    return NonAllocHits(results,
                        [&](RaycastHit2D* hits, int capacity)
                        {
                            // The capacity given here is the managed array's length, as set by
                            // NonAllocHits.
                            return manager->CircleCastNonAlloc(*origin, radius, *direction, distance, layerMask,
                                                               minDepth, maxDepth, hits, capacity);
                        });
}

void Physics2D_Internal_BoxCast(Vector2f* origin, Vector2f* size, float angle, Vector2f* direction, float distance,
                                int layerMask, float minDepth, float maxDepth, ManagedRaycastHit2D* result)
{
    if (Physics2DManager* manager = Queries())
        SingleHit(result,
                  [&](RaycastHit2D* hits, int capacity)
                  {
                      // Size and angle are handed over as the script gave them; this layer neither
                      // halves the size nor converts the angle's unit.
                      return manager->BoxCastNonAlloc(*origin, *size, angle, *direction, distance, layerMask, minDepth,
                                                      maxDepth, hits, capacity);
                  });
}

ScriptingArray* Physics2D_BoxCastAll(Vector2f* origin, Vector2f* size, float angle, Vector2f* direction, float distance,
                                     int layerMask, float minDepth, float maxDepth)
{
    Physics2DManager* manager = Queries();
    return AllHits(
        [&](std::vector<RaycastHit2D>& hits)
        {
            // Origin and size are both Vector2f, so swapping them would still compile. Keep the
            // order origin, size, angle, direction when changing this call or its siblings.
            return manager ? manager->BoxCastAll(*origin, *size, angle, *direction, distance, layerMask, minDepth,
                                                 maxDepth, hits)
                           : 0;
        });
}

int Physics2D_BoxCastNonAlloc(Vector2f* origin, Vector2f* size, float angle, Vector2f* direction,
                              ScriptingArray* results, float distance, int layerMask, float minDepth, float maxDepth)
{
    Physics2DManager* manager = Queries();
    if (!manager)
        return 0;
    return NonAllocHits(results,
                        [&](RaycastHit2D* hits, int capacity)
                        {
                            // The box is described exactly as in the other two forms, so the three
                            // differ only in how their hits are delivered.
                            return manager->BoxCastNonAlloc(*origin, *size, angle, *direction, distance, layerMask,
                                                            minDepth, maxDepth, hits, capacity);
                        });
}

void Physics2D_Internal_GetRayIntersection(Ray* ray, float distance, int layerMask, ManagedRaycastHit2D* result)
{
    if (Physics2DManager* manager = Queries())
        SingleHit(result,
                  [&](RaycastHit2D* hits, int capacity) {
                      // The ray is split into its origin and direction for the manager. The three
                      // ray intersection calls take no minDepth and maxDepth, unlike the other
                      // casts, so only the distance and the layer mask narrow the search.
                      return manager->GetRayIntersectionNonAlloc(ray->m_Origin, ray->m_Direction, distance, layerMask,
                                                                 hits, capacity);
                  });
}

ScriptingArray* Physics2D_GetRayIntersectionAll(Ray* ray, float distance, int layerMask)
{
    Physics2DManager* manager = Queries();
    return AllHits(
        [&](std::vector<RaycastHit2D>& hits) {
            // The ray is read only when there is a manager to query.
            return manager ? manager->GetRayIntersectionAll(ray->m_Origin, ray->m_Direction, distance, layerMask, hits)
                           : 0;
        });
}

int Physics2D_GetRayIntersectionNonAlloc(Ray* ray, ScriptingArray* results, float distance, int layerMask)
{
    Physics2DManager* manager = Queries();
    if (!manager)
        return 0;
    return NonAllocHits(results,
                        [&](RaycastHit2D* hits, int capacity) {
                            // Reports its hits through the same ManagedRaycastHit2D records as the
                            // 2D casts, which is why NonAllocHits serves both.
                            return manager->GetRayIntersectionNonAlloc(ray->m_Origin, ray->m_Direction, distance,
                                                                       layerMask, hits, capacity);
                        });
}

// ---- overlaps ----

ScriptingObject* Physics2D_OverlapPoint(Vector2f* point, int layerMask, float minDepth, float maxDepth)
{
    Physics2DManager* manager = Queries();
    // Two cases give the script null: no manager, or a manager that finds no collider, since
    // Collider2DWrapper maps null to null. The single overlaps return the collider's wrapper
    // itself and need no result record.
    return manager ? Collider2DWrapper(manager->OverlapPoint(*point, layerMask, minDepth, maxDepth)) : nullptr;
}

ScriptingArray* Physics2D_OverlapPointAll(Vector2f* point, int layerMask, float minDepth, float maxDepth)
{
    Physics2DManager* manager = Queries();
    // The lambda's return value is ignored by AllColliders, which goes by the number of entries in
    // the vector.
    return AllColliders(
        [&](std::vector<Collider2D*>& found)
        { return manager ? manager->OverlapPointAll(*point, layerMask, minDepth, maxDepth, found) : 0; });
}

int Physics2D_OverlapPointNonAlloc(Vector2f* point, ScriptingArray* results, int layerMask, float minDepth,
                                   float maxDepth)
{
    Physics2DManager* manager = Queries();
    // The length test skips the whole search when nothing could be stored. NonAllocColliders would
    // return 0 for an empty array too, but only after running the query.
    if (!manager || !ScriptingArrayLength(results))
        return 0;
    // The manager's All query is used here, as the native buffer can take any number of colliders;
    // NonAllocColliders does the limiting.
    return NonAllocColliders(results, [&](std::vector<Collider2D*>& found)
                             { return manager->OverlapPointAll(*point, layerMask, minDepth, maxDepth, found); });
}

ScriptingObject* Physics2D_OverlapCircle(Vector2f* point, float radius, int layerMask, float minDepth, float maxDepth)
{
    Physics2DManager* manager = Queries();
    // As with OverlapPoint, a null result covers both a missing manager and an empty circle.
    return manager ? Collider2DWrapper(manager->OverlapCircle(*point, radius, layerMask, minDepth, maxDepth)) : nullptr;
}

ScriptingArray* Physics2D_OverlapCircleAll(Vector2f* point, float radius, int layerMask, float minDepth, float maxDepth)
{
    Physics2DManager* manager = Queries();
    return AllColliders(
        [&](std::vector<Collider2D*>& found)
        { return manager ? manager->OverlapCircleAll(*point, radius, layerMask, minDepth, maxDepth, found) : 0; });
}

int Physics2D_OverlapCircleNonAlloc(Vector2f* point, float radius, ScriptingArray* results, int layerMask,
                                    float minDepth, float maxDepth)
{
    Physics2DManager* manager = Queries();
    if (!manager || !ScriptingArrayLength(results))
        return 0;
    return NonAllocColliders(results,
                             [&](std::vector<Collider2D*>& found) {
                                 // The radius goes to the manager unchecked, as in the single and
                                 // All forms.
                                 return manager->OverlapCircleAll(*point, radius, layerMask, minDepth, maxDepth, found);
                             });
}

ScriptingObject* Physics2D_OverlapArea(Vector2f* pointA, Vector2f* pointB, int layerMask, float minDepth,
                                       float maxDepth)
{
    Physics2DManager* manager = Queries();
    // The corners are forwarded in the order given; no sorting into minimum and maximum takes
    // place here.
    return manager ? Collider2DWrapper(manager->OverlapArea(*pointA, *pointB, layerMask, minDepth, maxDepth)) : nullptr;
}

ScriptingArray* Physics2D_OverlapAreaAll(Vector2f* pointA, Vector2f* pointB, int layerMask, float minDepth,
                                         float maxDepth)
{
    Physics2DManager* manager = Queries();
    return AllColliders(
        [&](std::vector<Collider2D*>& found)
        { return manager ? manager->OverlapAreaAll(*pointA, *pointB, layerMask, minDepth, maxDepth, found) : 0; });
}

int Physics2D_OverlapAreaNonAlloc(Vector2f* pointA, Vector2f* pointB, ScriptingArray* results, int layerMask,
                                  float minDepth, float maxDepth)
{
    Physics2DManager* manager = Queries();
    if (!manager || !ScriptingArrayLength(results))
        return 0;
    return NonAllocColliders(results,
                             [&](std::vector<Collider2D*>& found) {
                                 // Stored colliders keep the order in which the manager delivered
                                 // them, so that order also decides which ones are dropped when
                                 // the array is too short.
                                 return manager->OverlapAreaAll(*pointA, *pointB, layerMask, minDepth, maxDepth, found);
                             });
}

// Builds one table entry. Name has to be a string literal, because it is joined to the class
// prefix by literal concatenation at compile time.
#define NORVO_PHYSICS2D_CALL(Name, Function)                                                                           \
    {                                                                                                                  \
        "NorvoEngine.Physics2D::" Name, NORVO_BINDING(Function)                                                        \
    }
// Expands to two entries separated by a comma, the getter and then the setter. For timeToSleep
// these are "NorvoEngine.Physics2D::get_timeToSleep" and "NorvoEngine.Physics2D::set_timeToSleep".
#define NORVO_PHYSICS2D_SETTING(Name)                                                                                  \
    NORVO_PHYSICS2D_CALL("get_" #Name, Physics2D_get_##Name), NORVO_PHYSICS2D_CALL("set_" #Name, Physics2D_set_##Name)
// Derives the managed name and the function from one token: RaycastAll becomes
// "NorvoEngine.Physics2D::INTERNAL_CALL_RaycastAll", bound to Physics2D_RaycastAll. Renaming such
// a function therefore changes the name scripts have to declare.
#define NORVO_PHYSICS2D_QUERY(Name) NORVO_PHYSICS2D_CALL("INTERNAL_CALL_" #Name, Physics2D_##Name)

// The names must match the managed declarations exactly, and a function's parameters must match
// those of its managed counterpart. The collision switches and the gravity pair are spelled out
// because their names do not follow the setting or query pattern.
const InternalCall kPhysics2DBindings[] = {
    NORVO_PHYSICS2D_SETTING(velocityIterations),
    NORVO_PHYSICS2D_SETTING(positionIterations),
    NORVO_PHYSICS2D_CALL("INTERNAL_get_gravity", Physics2D_INTERNAL_get_gravity),
    NORVO_PHYSICS2D_CALL("INTERNAL_set_gravity", Physics2D_INTERNAL_set_gravity),
    NORVO_PHYSICS2D_SETTING(raycastsHitTriggers),
    NORVO_PHYSICS2D_SETTING(raycastsStartInColliders),
    NORVO_PHYSICS2D_SETTING(deleteStopsCallbacks),
    NORVO_PHYSICS2D_SETTING(changeStopsCallbacks),
    NORVO_PHYSICS2D_SETTING(velocityThreshold),
    NORVO_PHYSICS2D_SETTING(maxLinearCorrection),
    NORVO_PHYSICS2D_SETTING(maxAngularCorrection),
    NORVO_PHYSICS2D_SETTING(maxTranslationSpeed),
    NORVO_PHYSICS2D_SETTING(maxRotationSpeed),
    NORVO_PHYSICS2D_SETTING(minPenetrationForPenalty),
    NORVO_PHYSICS2D_SETTING(baumgarteScale),
    NORVO_PHYSICS2D_SETTING(baumgarteTOIScale),
    NORVO_PHYSICS2D_SETTING(timeToSleep),
    NORVO_PHYSICS2D_SETTING(linearSleepTolerance),
    NORVO_PHYSICS2D_SETTING(angularSleepTolerance),
    NORVO_PHYSICS2D_CALL("IgnoreCollision", Physics2D_IgnoreCollision),
    NORVO_PHYSICS2D_CALL("GetIgnoreCollision", Physics2D_GetIgnoreCollision),
    NORVO_PHYSICS2D_CALL("IgnoreLayerCollision", Physics2D_IgnoreLayerCollision),
    NORVO_PHYSICS2D_CALL("GetIgnoreLayerCollision", Physics2D_GetIgnoreLayerCollision),
    NORVO_PHYSICS2D_QUERY(Internal_Linecast),
    NORVO_PHYSICS2D_QUERY(LinecastAll),
    NORVO_PHYSICS2D_QUERY(LinecastNonAlloc),
    NORVO_PHYSICS2D_QUERY(Internal_Raycast),
    NORVO_PHYSICS2D_QUERY(RaycastAll),
    NORVO_PHYSICS2D_QUERY(RaycastNonAlloc),
    NORVO_PHYSICS2D_QUERY(Internal_CircleCast),
    NORVO_PHYSICS2D_QUERY(CircleCastAll),
    NORVO_PHYSICS2D_QUERY(CircleCastNonAlloc),
    NORVO_PHYSICS2D_QUERY(Internal_BoxCast),
    NORVO_PHYSICS2D_QUERY(BoxCastAll),
    NORVO_PHYSICS2D_QUERY(BoxCastNonAlloc),
    NORVO_PHYSICS2D_QUERY(Internal_GetRayIntersection),
    NORVO_PHYSICS2D_QUERY(GetRayIntersectionAll),
    NORVO_PHYSICS2D_QUERY(GetRayIntersectionNonAlloc),
    NORVO_PHYSICS2D_QUERY(OverlapPoint),
    NORVO_PHYSICS2D_QUERY(OverlapPointAll),
    NORVO_PHYSICS2D_QUERY(OverlapPointNonAlloc),
    NORVO_PHYSICS2D_QUERY(OverlapCircle),
    NORVO_PHYSICS2D_QUERY(OverlapCircleAll),
    NORVO_PHYSICS2D_QUERY(OverlapCircleNonAlloc),
    NORVO_PHYSICS2D_QUERY(OverlapArea),
    NORVO_PHYSICS2D_QUERY(OverlapAreaAll),
    NORVO_PHYSICS2D_QUERY(OverlapAreaNonAlloc),
};
} // namespace

void RegisterPhysics2DQueryBindings()
{
    // The table is passed without a count, and it is a constant with static lifetime, so its
    // entries stay valid after this call returns.
    RegisterInternalCalls(kPhysics2DBindings);
}
