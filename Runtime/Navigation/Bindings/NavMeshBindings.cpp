// The 43 internal calls of NorvoEngine.NavMesh (static queries of the scene's mesh and the layer table),
// NavMeshPath (a path record owned by managed code), OffMeshLinkData, OffMeshLink and NavMeshObstacle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Navigation/Bindings/NavigationBindings.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "Runtime/Objects/Core/Object.h"

namespace
{
// Corner buffers up to this many points live on the stack.
const int kStackCorners = 124;

// Looks the mesh up afresh on each call, so no pointer is kept from one query to the next. Null
// covers both a scene without settings and settings without a mesh, which leaves callers a single
// test to make.
NavMesh* SceneNavMesh()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    return settings ? settings->GetNavMeshAsset() : nullptr;
}

// All costs 1 and the call's mask.
dtQueryFilter MaskFilter(int mask)
{
    dtQueryFilter filter;
    // The mask keeps its bit pattern: -1 from managed code becomes 0xFFFFFFFF, which has all 32
    // bits set.
    filter.includeMask = static_cast<uint32_t>(mask);
    return filter;
}

const WellKnownScriptingClasses& Known()
{
    return GetMonoManager().GetWellKnown();
}

// Copies the values straight into the storage of a new managed array, so T must have the layout of
// an element of elementClass; nothing here checks that pairing. An empty vector asks for an array
// of length 0, not for null.
template <class T> ScriptingArray* CopyToArray(ScriptingClass* elementClass, const std::vector<T>& values)
{
    return NewScriptingArray<T>(elementClass, values.size(),
                                [&](T* out) { std::copy(values.begin(), values.end(), out); });
}

// NavMesh
MonoBoolean NavMesh_INTERNAL_CALL_Raycast(const Vector3f* source, const Vector3f* target, NavMeshHit* hit,
                                          int passableMask)
{
    NavMesh* mesh = SceneNavMesh();
    if (!mesh)
    {
        // The hit is an output the managed caller can read whatever the result, so it is put in
        // its invalid state here instead of keeping what it held before.
        InvalidateNavMeshHit(*hit);
        return false;
    }
    return mesh->Raycast(*hit, *source, *target, MaskFilter(passableMask));
}

// The path is resolved before the mesh, so a null or destroyed path raises even in a scene that
// has no mesh. When only the mesh is missing, the answer is false and the record is left
// untouched, including any polygons and status from an earlier calculation.
MonoBoolean NavMesh_INTERNAL_CALL_CalculatePathInternal(const Vector3f* source, const Vector3f* target,
                                                        int passableMask, ScriptingObject* path)
{
    NavMeshPath* record = ManagedPathRecord(path);
    NavMesh* mesh = record ? SceneNavMesh() : nullptr;
    return mesh && mesh->CalculatePolygonPath(*record, *source, *target, MaskFilter(passableMask)) > 0;
}

// Has the same contract without a mesh as the raycast: the hit is invalidated and the answer is
// false.
MonoBoolean NavMesh_INTERNAL_CALL_FindClosestEdge(const Vector3f* source, NavMeshHit* hit, int passableMask)
{
    NavMesh* mesh = SceneNavMesh();
    if (!mesh)
    {
        InvalidateNavMeshHit(*hit);
        return false;
    }
    return mesh->DistanceToEdge(*hit, *source, MaskFilter(passableMask));
}

// The distance limit reaches the mesh query as its last argument, after the filter, although
// managed code passes it before the mask.
MonoBoolean NavMesh_INTERNAL_CALL_SamplePosition(const Vector3f* source, NavMeshHit* hit, float maxDistance,
                                                 int allowedMask)
{
    NavMesh* mesh = SceneNavMesh();
    if (!mesh)
    {
        InvalidateNavMeshHit(*hit);
        return false;
    }
    return mesh->SamplePosition(*hit, *source, MaskFilter(allowedMask), maxDistance);
}

// Without a layer table the cost is dropped silently. The cast gives the table one unsigned range
// to deal with: layer 3 stays 3, while -1 arrives as 4294967295.
void NavMesh_SetLayerCost(int layer, float cost)
{
    if (NavMeshLayers* layers = GetNavMeshLayers())
        layers->SetLayerCost(static_cast<unsigned>(layer), cost);
}

// A missing table answers 0, which a caller cannot tell from a layer whose stored cost is 0.
float NavMesh_GetLayerCost(int layer)
{
    NavMeshLayers* layers = GetNavMeshLayers();
    return layers ? layers->GetLayerCost(static_cast<unsigned>(layer)) : 0.0f;
}

// Answers -1 when there is no layer table; the managed string is converted only when there is a
// table to search.
int NavMesh_GetNavMeshLayerFromName(ScriptingString* name)
{
    NavMeshLayers* layers = GetNavMeshLayers();
    return layers ? layers->GetNavMeshLayerFromName(Scripting::ManagedStringToStdString(name)) : -1;
}

// Assigns all three outputs in every case. With no mesh the triangulation stays empty and the
// caller gets three arrays of length 0, so managed code need not test for null. The output
// pointers themselves must be valid, unlike those of NavMesh_Triangulate.
void NavMesh_TriangulateInternal(ScriptingArray** vertices, ScriptingArray** indices, ScriptingArray** layers)
{
    NavMeshTriangulation triangulation;
    if (NavMesh* mesh = SceneNavMesh())
        mesh->Triangulate(triangulation);
    *vertices = CopyToArray(Known().Vector3, triangulation.vertices);
    *indices = CopyToArray(Known().System_Int32, triangulation.indices);
    *layers = CopyToArray(Known().System_Int32, triangulation.areas);
}

void NavMesh_Triangulate(ScriptingArray** vertices, ScriptingArray** indices)
{
    NavMesh* mesh = SceneNavMesh();
    // Leaves before anything is written, so the caller's references keep what they held. This
    // differs from NavMesh_TriangulateInternal, which hands out empty arrays in the same
    // situation.
    if (!mesh)
        return;
    NavMeshTriangulation triangulation;
    mesh->Triangulate(triangulation);
    // Either output pointer may be null, and that array is then not created.
    if (vertices)
        *vertices = CopyToArray(Known().Vector3, triangulation.vertices);
    if (indices)
        *indices = CopyToArray(Known().System_Int32, triangulation.indices);
}

// Kept for scripts that call them; there is nothing to do.
void NavMesh_AddOffMeshLinks() {}
void NavMesh_RestoreNavMesh() {}

// NavMeshPath
void NavMeshPath_ctor(ScriptingObject* self)
{
    // From here on the managed object is the only holder of this record, and
    // NavMeshPath_DestroyNavMeshPath is what frees it.
    NavMeshPath* record = new NavMeshPath();
    SetManagedPtrField(self, record);
    // The store is skipped when no address for the field is found. Otherwise a new path starts
    // without corners.
    if (ScriptingObject** corners = reinterpret_cast<ScriptingObject**>(ManagedFieldAddress(self, "m_corners")))
        *corners = nullptr;
}

// Clears the pointer too, so that a later call on the path raises instead of reading freed memory.
void NavMeshPath_DestroyNavMeshPath(ScriptingObject* self)
{
    // Works on the slot itself and not through ManagedPathRecord, which would raise for a path
    // already destroyed. A second call finds a null slot and returns quietly.
    NavMeshPath** slot = ManagedPtrSlot<NavMeshPath>(self);
    if (!slot || !*slot)
        return;
    delete *slot;
    *slot = nullptr;
}

// Turns the stored polygons into corner points on the scene's current mesh. Null is returned only
// after ManagedPathRecord has raised; a path with nothing to show gives an array of length 0.
ScriptingArray* NavMeshPath_CalculateCornersInternal(ScriptingObject* self)
{
    NavMeshPath* record = ManagedPathRecord(self);
    if (!record)
        return nullptr;
    NavMesh* mesh = SceneNavMesh();
    if (!mesh || record->polygonCount == 0)
        return Scripting::CreateArray(Known().Vector3, sizeof(Vector3f), 0);
    // The buffer has two points more than the path has polygons: 122 polygons need 124 points and
    // still fit on the stack, while 123 need 125 and go to the heap.
    const int room = record->polygonCount + 2;
    Vector3f stackCorners[kStackCorners];
    // Declared outside the branch that fills it, because corners may point into its storage until
    // the managed array has been written.
    std::vector<Vector3f> heapCorners;
    Vector3f* corners = stackCorners;
    if (room > kStackCorners)
    {
        heapCorners.resize(room);
        corners = heapCorners.data();
    }
    // A negative result is treated as no corners. Unclamped, it would be used as an array length
    // and would put the end of the copy before its start.
    const int count = std::max(mesh->CalculatePathCorners(corners, room, *record), 0);
    return NewScriptingArray<Vector3f>(Known().Vector3, count,
                                       [&](Vector3f* out) { std::copy(corners, corners + count, out); });
}

// Resets the polygon count alone, which is enough for NavMeshPath_CalculateCornersInternal to
// return an empty array. The status is kept, so get_status still reports the last calculation.
void NavMeshPath_ClearCornersInternal(ScriptingObject* self)
{
    if (NavMeshPath* record = ManagedPathRecord(self))
        record->polygonCount = 0;
}

int NavMeshPath_get_status(ScriptingObject* self)
{
    NavMeshPath* record = ManagedPathRecord(self);
    // The 2 is returned only when ManagedPathRecord has raised, so it accompanies an exception and
    // does not come from a record.
    return record ? record->status : 2;
}

// OffMeshLinkData
ScriptingObject* OffMeshLinkData_GetOffMeshLinkInternal(int instanceID)
{
    // An ID of 0 stands for no object and skips the lookup, which may otherwise load the object.
    Object* object = instanceID != 0 ? Object::IDToPointerOrLoadThreadSafe(instanceID) : nullptr;
    // An ID can name an object of another class, so the class is checked before a wrapper is
    // handed out as a link. A wrong class gives null and no exception.
    if (!object || !Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kOffMeshLink))
        return nullptr;
    return Scripting::GetOrCreateManagedWrapper(object);
}

// OffMeshLink
OffMeshLink* LinkSelf(ScriptingObject* self)
{
    // Callers test the result: on null a getter returns a default value and a setter or action
    // does nothing.
    return ScriptingObjectToObjectOrThrow<OffMeshLink>(self);
}

// Defines one getter and one setter. Convert is an expression pasted into the setter's body, so it
// must be written in terms of the parameter named value. The generated names, such as
// OffMeshLink_get_activated, have to match what NORVO_NAV_GET_SET puts together for the table.
#define NORVO_LINK_PROPERTY(Type, Name, Getter, Setter, Convert)                                                       \
    Type OffMeshLink_get_##Name(ScriptingObject* self)                                                                 \
    {                                                                                                                  \
        OffMeshLink* link = LinkSelf(self);                                                                            \
        return link ? static_cast<Type>(link->Getter()) : Type();                                                      \
    }                                                                                                                  \
    void OffMeshLink_set_##Name(ScriptingObject* self, Type value)                                                     \
    {                                                                                                                  \
        if (OffMeshLink* link = LinkSelf(self))                                                                        \
            link->Setter(Convert);                                                                                     \
    }

// For the MonoBoolean properties, value != 0 turns any non-zero value from managed code into true.
// The getter's cast goes the other way, from the native type to the managed one.
NORVO_LINK_PROPERTY(MonoBoolean, activated, GetActivated, SetActivated, value != 0)
NORVO_LINK_PROPERTY(float, costOverride, GetCostOverride, SetCostOverride, value)
NORVO_LINK_PROPERTY(MonoBoolean, biDirectional, GetBiDirectional, SetBiDirectional, value != 0)
NORVO_LINK_PROPERTY(int, navMeshLayer, GetNavMeshLayer, SetNavMeshLayer, static_cast<uint32_t>(value))
NORVO_LINK_PROPERTY(MonoBoolean, autoUpdatePositions, GetAutoUpdatePositions, SetAutoUpdatePositions, value != 0)

MonoBoolean OffMeshLink_get_occupied(ScriptingObject* self)
{
    OffMeshLink* link = LinkSelf(self);
    return link && link->IsOccupied();
}

void OffMeshLink_UpdatePositions(ScriptingObject* self)
{
    if (OffMeshLink* link = LinkSelf(self))
        link->UpdatePositions();
}

// Keeps a null transform away from the wrapper lookup, so a link end that is not set reads as null
// in managed code.
ScriptingObject* WrapperOf(Object* object)
{
    return object ? Scripting::GetOrCreateManagedWrapper(object) : nullptr;
}

ScriptingObject* OffMeshLink_get_startTransform(ScriptingObject* self)
{
    OffMeshLink* link = LinkSelf(self);
    return link ? WrapperOf(link->GetStartTransform()) : nullptr;
}

// Only self goes through the lookup that raises. The transform takes the plain conversion, and its
// result is passed to the link as it comes, without a null test here.
void OffMeshLink_set_startTransform(ScriptingObject* self, ScriptingObject* transform)
{
    if (OffMeshLink* link = LinkSelf(self))
        link->SetStartTransform(ScriptingObjectToObject<Transform>(transform));
}

ScriptingObject* OffMeshLink_get_endTransform(ScriptingObject* self)
{
    OffMeshLink* link = LinkSelf(self);
    return link ? WrapperOf(link->GetEndTransform()) : nullptr;
}

// Treats self and the transform exactly as the start transform's setter does; keep the two in
// step.
void OffMeshLink_set_endTransform(ScriptingObject* self, ScriptingObject* transform)
{
    if (OffMeshLink* link = LinkSelf(self))
        link->SetEndTransform(ScriptingObjectToObject<Transform>(transform));
}

// NavMeshObstacle
NavMeshObstacle* ObstacleSelf(ScriptingObject* self)
{
    // Plays the part LinkSelf plays for links: a null result makes the caller return a default or
    // do nothing.
    return ScriptingObjectToObjectOrThrow<NavMeshObstacle>(self);
}

// Same scheme as NORVO_LINK_PROPERTY, with Convert again written in terms of value. The exposed
// name may differ from the native accessor: carvingMoveThreshold reads GetMoveThreshold.
#define NORVO_OBSTACLE_PROPERTY(Type, Name, Getter, Setter, Convert)                                                   \
    Type NavMeshObstacle_get_##Name(ScriptingObject* self)                                                             \
    {                                                                                                                  \
        NavMeshObstacle* obstacle = ObstacleSelf(self);                                                                \
        return obstacle ? static_cast<Type>(obstacle->Getter()) : Type();                                              \
    }                                                                                                                  \
    void NavMeshObstacle_set_##Name(ScriptingObject* self, Type value)                                                 \
    {                                                                                                                  \
        if (NavMeshObstacle* obstacle = ObstacleSelf(self))                                                            \
            obstacle->Setter(Convert);                                                                                 \
    }

NORVO_OBSTACLE_PROPERTY(float, height, GetHeight, SetHeight, value)
NORVO_OBSTACLE_PROPERTY(float, radius, GetRadius, SetRadius, value)
NORVO_OBSTACLE_PROPERTY(MonoBoolean, carving, GetCarving, SetCarving, value != 0)
NORVO_OBSTACLE_PROPERTY(float, carvingMoveThreshold, GetMoveThreshold, SetMoveThreshold, value)

void NavMeshObstacle_INTERNAL_get_velocity(ScriptingObject* self, Vector3f* value)
{
    // The vector travels through a pointer and not as a return value, so for a gone component
    // *value is left as the caller set it.
    if (NavMeshObstacle* obstacle = ObstacleSelf(self))
        *value = obstacle->GetVelocity();
}

void NavMeshObstacle_INTERNAL_set_velocity(ScriptingObject* self, const Vector3f* value)
{
    if (NavMeshObstacle* obstacle = ObstacleSelf(self))
        obstacle->SetVelocity(*value);
}

// Builds the managed name and the native function from the same two words: (NavMesh, SetLayerCost)
// gives "NorvoEngine.NavMesh::SetLayerCost" and NavMesh_SetLayerCost. Renaming a function
// therefore changes the name managed code must declare, and a misspelt entry does not compile.
#define NORVO_NAV_CALL(Class, name)                                                                                    \
    {                                                                                                                  \
        "NorvoEngine." #Class "::" #name, NORVO_BINDING(Class##_##name)                                                \
    }
// Expands to two table entries, the getter first, so a property must have both functions.
// Read-only ones such as occupied use NORVO_NAV_CALL with the get_ prefix written out.
#define NORVO_NAV_GET_SET(Class, name) NORVO_NAV_CALL(Class, get_##name), NORVO_NAV_CALL(Class, set_##name)

// The path's constructor is spelled out by hand because ".ctor" cannot be pasted into a C++
// identifier. The two velocity calls are listed singly since their INTERNAL_ prefix comes before
// get_ and set_.
const InternalCall kNavMeshBindings[] = {
    NORVO_NAV_CALL(NavMesh, INTERNAL_CALL_Raycast),
    NORVO_NAV_CALL(NavMesh, INTERNAL_CALL_CalculatePathInternal),
    NORVO_NAV_CALL(NavMesh, INTERNAL_CALL_FindClosestEdge),
    NORVO_NAV_CALL(NavMesh, INTERNAL_CALL_SamplePosition),
    NORVO_NAV_CALL(NavMesh, SetLayerCost),
    NORVO_NAV_CALL(NavMesh, GetLayerCost),
    NORVO_NAV_CALL(NavMesh, GetNavMeshLayerFromName),
    NORVO_NAV_CALL(NavMesh, TriangulateInternal),
    NORVO_NAV_CALL(NavMesh, Triangulate),
    NORVO_NAV_CALL(NavMesh, AddOffMeshLinks),
    NORVO_NAV_CALL(NavMesh, RestoreNavMesh),
    {"NorvoEngine.NavMeshPath::.ctor", NORVO_BINDING(NavMeshPath_ctor)},
    NORVO_NAV_CALL(NavMeshPath, DestroyNavMeshPath),
    NORVO_NAV_CALL(NavMeshPath, CalculateCornersInternal),
    NORVO_NAV_CALL(NavMeshPath, ClearCornersInternal),
    NORVO_NAV_CALL(NavMeshPath, get_status),
    NORVO_NAV_CALL(OffMeshLinkData, GetOffMeshLinkInternal),
    NORVO_NAV_GET_SET(OffMeshLink, activated),
    NORVO_NAV_CALL(OffMeshLink, get_occupied),
    NORVO_NAV_GET_SET(OffMeshLink, costOverride),
    NORVO_NAV_GET_SET(OffMeshLink, biDirectional),
    NORVO_NAV_CALL(OffMeshLink, UpdatePositions),
    NORVO_NAV_GET_SET(OffMeshLink, navMeshLayer),
    NORVO_NAV_GET_SET(OffMeshLink, autoUpdatePositions),
    NORVO_NAV_GET_SET(OffMeshLink, startTransform),
    NORVO_NAV_GET_SET(OffMeshLink, endTransform),
    NORVO_NAV_GET_SET(NavMeshObstacle, height),
    NORVO_NAV_GET_SET(NavMeshObstacle, radius),
    NORVO_NAV_CALL(NavMeshObstacle, INTERNAL_get_velocity),
    NORVO_NAV_CALL(NavMeshObstacle, INTERNAL_set_velocity),
    NORVO_NAV_GET_SET(NavMeshObstacle, carving),
    NORVO_NAV_GET_SET(NavMeshObstacle, carvingMoveThreshold),
};
// Counts entries, not lines: a NORVO_NAV_GET_SET line counts twice, so adding one property pair
// means raising the number to 45.
static_assert(sizeof(kNavMeshBindings) / sizeof(kNavMeshBindings[0]) == 43,
              "mesh, path, link and obstacle have 43 internal calls");
} // namespace

// Defined outside the unnamed namespace because NavigationBindings.h declares it for other sources
// too.
NavMeshPath* ManagedPathRecord(ScriptingObject* path)
{
    if (!Scripting::ThrowIfNull(path))
        return nullptr;
    // DestroyNavMeshPath nulls this field after freeing the record, and that null is how a
    // destroyed path is recognised here.
    NavMeshPath* record = static_cast<NavMeshPath*>(GetManagedPtrField(path));
    if (!record)
        Scripting::RaiseNullException("The NavMeshPath has been destroyed.");
    // Control comes back here after the raise, so null reaches the caller, which has to stop by
    // itself.
    return record;
}

void RegisterNavMeshBindings()
{
    // The length is not passed separately, so a new table entry is registered without a change
    // here.
    RegisterInternalCalls(kNavMeshBindings);
}

void RegisterNavigationBindings()
{
    RegisterNavMeshAgentBindings();
    RegisterNavMeshBindings();
}
