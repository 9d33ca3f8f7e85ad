// The 63 internal calls of NorvoEngine.NavMeshAgent: thin adapters over the agent component.
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Navigation/Bindings/NavigationBindings.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/OffMeshLinkData.h"

namespace
{
// Native code writes or returns these structures directly in the managed layout, so a size that
// differs would corrupt memory next to them or shift fields. The asserts check the size alone:
// swapping two fields of equal size still compiles and has to be matched on the managed side by
// hand.
static_assert(sizeof(NavMeshHit) == 36, "NorvoEngine.NavMeshHit crosses as 36 bytes");
static_assert(sizeof(OffMeshLinkData) == 40, "NorvoEngine.OffMeshLinkData crosses as 40 bytes");

// The one place where a managed agent becomes the native component. The adapters below still test
// the result for null, and each then falls back to a neutral result or does nothing, so a new
// adapter should keep that test.
NavMeshAgent* Self(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<NavMeshAgent>(self);
}

// Getter and setter straight through the component's accessors.
#define NORVO_AGENT_PROPERTY(Type, Name, Getter, Setter)                                                               \
    Type NavMeshAgent_get_##Name(ScriptingObject* self)                                                                \
    {                                                                                                                  \
        NavMeshAgent* agent = Self(self);                                                                              \
        return agent ? static_cast<Type>(agent->Getter()) : Type();                                                    \
    }                                                                                                                  \
    void NavMeshAgent_set_##Name(ScriptingObject* self, Type value)                                                    \
    {                                                                                                                  \
        if (NavMeshAgent* agent = Self(self))                                                                          \
            agent->Setter(value);                                                                                      \
    }

// Like the property macro, but converts at the boundary: the getter's && yields exactly 0 or 1,
// and the setter turns any nonzero byte into true, so 2 arrives as true. Without an agent the
// getter returns false.
#define NORVO_AGENT_BOOL_PROPERTY(Name, Getter, Setter)                                                                \
    MonoBoolean NavMeshAgent_get_##Name(ScriptingObject* self)                                                         \
    {                                                                                                                  \
        NavMeshAgent* agent = Self(self);                                                                              \
        return agent && agent->Getter();                                                                               \
    }                                                                                                                  \
    void NavMeshAgent_set_##Name(ScriptingObject* self, MonoBoolean value)                                             \
    {                                                                                                                  \
        if (NavMeshAgent* agent = Self(self))                                                                          \
            agent->Setter(value != 0);                                                                                 \
    }

// The read-only form, for states that the agent works out itself. Using it means that only a get_
// entry may appear in the table below; a set_ entry would name a function that does not exist.
#define NORVO_AGENT_BOOL_GETTER(Name, Getter)                                                                          \
    MonoBoolean NavMeshAgent_get_##Name(ScriptingObject* self)                                                         \
    {                                                                                                                  \
        NavMeshAgent* agent = Self(self);                                                                              \
        return agent && agent->Getter();                                                                               \
    }

// Vectors cross by pointer instead of as a return value, hence the separate INTERNAL_ names.
// Without an agent *value is not written, so the caller sees whatever its vector held before.
#define NORVO_AGENT_VECTOR_GETTER(Name, Getter)                                                                        \
    void NavMeshAgent_INTERNAL_get_##Name(ScriptingObject* self, Vector3f* value)                                      \
    {                                                                                                                  \
        if (NavMeshAgent* agent = Self(self))                                                                          \
            *value = agent->Getter();                                                                                  \
    }

// The vector is read only after the agent was found, and value must then point at a real one, as
// it is dereferenced without a test.
#define NORVO_AGENT_VECTOR_SETTER(Name, Setter)                                                                        \
    void NavMeshAgent_INTERNAL_set_##Name(ScriptingObject* self, const Vector3f* value)                                \
    {                                                                                                                  \
        if (NavMeshAgent* agent = Self(self))                                                                          \
            agent->Setter(*value);                                                                                     \
    }

NORVO_AGENT_VECTOR_GETTER(destination, GetDestination)
void NavMeshAgent_INTERNAL_set_destination(ScriptingObject* self, const Vector3f* value)
{
    // SetDestination reports success, but a property setter has no way to pass that on, so the
    // result is dropped here. A script that needs it goes through INTERNAL_CALL_SetDestination,
    // which makes the same call and returns it.
    if (NavMeshAgent* agent = Self(self))
        agent->SetDestination(*value);
}
// Each line defines functions whose names the table below must repeat: the velocity getter becomes
// NavMeshAgent_INTERNAL_get_velocity. Of these vectors only velocity and nextPosition can be
// written; the steering target, desired velocity and path end have a getter alone.
NORVO_AGENT_VECTOR_GETTER(velocity, GetVelocity)
NORVO_AGENT_VECTOR_SETTER(velocity, SetVelocity)
NORVO_AGENT_VECTOR_GETTER(nextPosition, GetNextPosition)
NORVO_AGENT_VECTOR_SETTER(nextPosition, SetNextPosition)
NORVO_AGENT_VECTOR_GETTER(steeringTarget, GetSteeringTarget)
NORVO_AGENT_VECTOR_GETTER(desiredVelocity, GetDesiredVelocity)
NORVO_AGENT_VECTOR_GETTER(pathEndPosition, GetPathEndPosition)

NORVO_AGENT_PROPERTY(float, stoppingDistance, GetStoppingDistance, SetStoppingDistance)
NORVO_AGENT_PROPERTY(float, baseOffset, GetBaseOffset, SetBaseOffset)
NORVO_AGENT_PROPERTY(float, speed, GetSpeed, SetSpeed)
NORVO_AGENT_PROPERTY(float, angularSpeed, GetAngularSpeed, SetAngularSpeed)
NORVO_AGENT_PROPERTY(float, acceleration, GetAcceleration, SetAcceleration)
NORVO_AGENT_PROPERTY(float, radius, GetRadius, SetRadius)
NORVO_AGENT_PROPERTY(float, height, GetHeight, SetHeight)
NORVO_AGENT_PROPERTY(int, walkableMask, GetWalkableMask, SetWalkableMask)
NORVO_AGENT_PROPERTY(int, obstacleAvoidanceType, GetObstacleAvoidanceType, SetObstacleAvoidanceType)
NORVO_AGENT_PROPERTY(int, avoidancePriority, GetAvoidancePriority, SetAvoidancePriority)
NORVO_AGENT_BOOL_PROPERTY(autoTraverseOffMeshLink, GetAutoTraverseOffMeshLink, SetAutoTraverseOffMeshLink)
NORVO_AGENT_BOOL_PROPERTY(autoBraking, GetAutoBraking, SetAutoBraking)
NORVO_AGENT_BOOL_PROPERTY(autoRepath, GetAutoRepath, SetAutoRepath)
NORVO_AGENT_BOOL_PROPERTY(updatePosition, GetUpdatePosition, SetUpdatePosition)
NORVO_AGENT_BOOL_PROPERTY(updateRotation, GetUpdateRotation, SetUpdateRotation)
NORVO_AGENT_BOOL_GETTER(isOnOffMeshLink, IsOnOffMeshLink)
NORVO_AGENT_BOOL_GETTER(hasPath, HasPath)
NORVO_AGENT_BOOL_GETTER(pathPending, PathPending)
NORVO_AGENT_BOOL_GETTER(isPathStale, IsPathStale)

float NavMeshAgent_get_remainingDistance(ScriptingObject* self)
{
    // Written out because the property macro would also define a setter, and this value has none.
    // Without an agent the distance reads as 0, which a script cannot tell from a real distance of
    // 0.
    NavMeshAgent* agent = Self(self);
    return agent ? agent->GetRemainingDistance() : 0.0f;
}

int NavMeshAgent_get_pathStatus(ScriptingObject* self)
{
    NavMeshAgent* agent = Self(self);
    // The fallback is 2 and not the zero that the property macro would give, so a missing agent
    // does not read as status 0.
    return agent ? agent->GetPathStatus() : 2;
}

MonoBoolean NavMeshAgent_INTERNAL_CALL_SetDestination(ScriptingObject* self, const Vector3f* target)
{
    NavMeshAgent* agent = Self(self);
    // The && does two jobs: it skips the call without an agent and folds both failures into false,
    // so a script cannot tell a missing agent from a refused target.
    return agent && agent->SetDestination(*target);
}

MonoBoolean NavMeshAgent_INTERNAL_CALL_Warp(ScriptingObject* self, const Vector3f* position)
{
    NavMeshAgent* agent = Self(self);
    return agent && agent->Warp(*position);
}

void NavMeshAgent_INTERNAL_CALL_Move(ScriptingObject* self, const Vector3f* offset)
{
    // Move has no result to hand back, so a call without an agent passes silently, unlike Warp,
    // which returns false.
    if (NavMeshAgent* agent = Self(self))
        agent->Move(*offset);
}

void NavMeshAgent_Stop(ScriptingObject* self, MonoBoolean stopUpdates)
{
    // MonoBoolean is a number here, so it is compared with 0 to give the agent a real bool.
    if (NavMeshAgent* agent = Self(self))
        agent->Stop(stopUpdates != 0);
}

void NavMeshAgent_Resume(ScriptingObject* self)
{
    if (NavMeshAgent* agent = Self(self))
        agent->Resume();
}

void NavMeshAgent_ResetPath(ScriptingObject* self)
{
    if (NavMeshAgent* agent = Self(self))
        agent->ResetPath();
}

void NavMeshAgent_CompleteOffMeshLink(ScriptingObject* self)
{
    if (NavMeshAgent* agent = Self(self))
        agent->CompleteOffMeshLink();
}

void NavMeshAgent_ActivateCurrentOffMeshLink(ScriptingObject* self, MonoBoolean activated)
{
    // The flag goes to the agent's own method, which picks the link; the script passes no link
    // reference, so what counts as current is the agent's state at the time of this call.
    if (NavMeshAgent* agent = Self(self))
        agent->ActivateCurrentOffMeshLink(activated != 0);
}

OffMeshLinkData NavMeshAgent_GetCurrentOffMeshLinkDataInternal(ScriptingObject* self)
{
    OffMeshLinkData data;
    // The agent fills the structure through a reference, and it is then returned by value, which
    // is why its size is pinned at the top. No success flag is passed along.
    if (NavMeshAgent* agent = Self(self))
        agent->GetCurrentOffMeshLinkData(data);
    return data;
}

OffMeshLinkData NavMeshAgent_GetNextOffMeshLinkDataInternal(ScriptingObject* self)
{
    OffMeshLinkData data;
    if (NavMeshAgent* agent = Self(self))
        agent->GetNextOffMeshLinkData(data);
    return data;
}

// The path is checked before the agent is touched.
MonoBoolean NavMeshAgent_SetPath(ScriptingObject* self, ScriptingObject* path)
{
    NavMeshPath* record = ManagedPathRecord(path);
    NavMeshAgent* agent = record ? Self(self) : nullptr;
    // A missing path record, a missing agent and a path that the agent refuses all come back as
    // the same false. Self is not called when there is no record.
    return agent && agent->SetPath(*record);
}

void NavMeshAgent_CopyPathTo(ScriptingObject* self, ScriptingObject* path)
{
    // The direction is the reverse of SetPath: the agent writes into the record behind the managed
    // path, so that record has to exist first. Without it nothing is copied and the agent is not
    // looked up.
    NavMeshPath* record = ManagedPathRecord(path);
    if (NavMeshAgent* agent = record ? Self(self) : nullptr)
        agent->CopyPathTo(*record);
}

MonoBoolean NavMeshAgent_FindClosestEdge(ScriptingObject* self, NavMeshHit* hit)
{
    NavMeshAgent* agent = Self(self);
    // The script's name for the call differs from the component's: the work is done by
    // DistanceToEdge, which receives the caller's structure by reference. Without an agent hit is
    // left unwritten, so a script should read it only after a true result.
    return agent && agent->DistanceToEdge(*hit);
}

MonoBoolean NavMeshAgent_INTERNAL_CALL_Raycast(ScriptingObject* self, const Vector3f* target, NavMeshHit* hit)
{
    NavMeshAgent* agent = Self(self);
    // Both pointers are dereferenced only once the agent is known. Target is input and hit is
    // output in the caller's own memory, as the const on the first shows.
    return agent && agent->Raycast(*target, *hit);
}

MonoBoolean NavMeshAgent_INTERNAL_CALL_CalculatePathInternal(ScriptingObject* self, const Vector3f* target,
                                                             ScriptingObject* path)
{
    NavMeshAgent* agent = Self(self);
    // Here the agent comes first and the path second, the opposite of SetPath, so with both
    // missing it is the agent's lookup that fails. A null record also covers the missing agent,
    // which is why the next line tests record alone.
    NavMeshPath* record = agent ? ManagedPathRecord(path) : nullptr;
    // CalculatePolygonPath returns a number, and the script gets only whether it is above zero: 3
    // becomes true, while 0 or a negative value becomes false.
    return record && agent->CalculatePolygonPath(*target, *record) > 0;
}

MonoBoolean NavMeshAgent_SamplePathPosition(ScriptingObject* self, int passableMask, float maxDistance, NavMeshHit* hit)
{
    NavMeshAgent* agent = Self(self);
    // The mask and distance are passed on unchecked, so any range rule for them has to live in the
    // agent's method.
    return agent && agent->SamplePathPosition(passableMask, maxDistance, *hit);
}

void NavMeshAgent_SetLayerCost(ScriptingObject* self, int layer, float cost)
{
    // The cast does not check the range: a layer of -1 reaches the agent as 4294967295, so a
    // bounds test there has to look only at the upper end.
    if (NavMeshAgent* agent = Self(self))
        agent->SetLayerCost(static_cast<unsigned>(layer), cost);
}

float NavMeshAgent_GetLayerCost(ScriptingObject* self, int layer)
{
    NavMeshAgent* agent = Self(self);
    // Uses the same cast as the setter, so a given layer number reaches the agent as the same
    // value in both calls. The 0 returned without an agent is a fallback and not a stored cost.
    return agent ? agent->GetLayerCost(static_cast<unsigned>(layer)) : 0.0f;
}

// One argument supplies both the managed name and the native function, so the two cannot drift
// apart: Stop gives "NorvoEngine.NavMeshAgent::Stop" and NavMeshAgent_Stop. Renaming an adapter
// therefore renames the call that scripts must declare.
#define NORVO_AGENT_CALL(name)                                                                                         \
    {                                                                                                                  \
        "NorvoEngine.NavMeshAgent::" #name, NORVO_BINDING(NavMeshAgent_##name)                                         \
    }
// The prefix is pasted on before the inner macro is expanded, so its # sees the complete name:
// speed yields the strings ending in get_speed and set_speed. One use makes two table entries.
#define NORVO_AGENT_GET_SET(name) NORVO_AGENT_CALL(get_##name), NORVO_AGENT_CALL(set_##name)
// The counterpart for vectors, whose functions carry the INTERNAL_ prefix. Using the plain form
// for one of them would name functions that are not defined and fail to compile.
#define NORVO_AGENT_VECTOR_GET_SET(name) NORVO_AGENT_CALL(INTERNAL_get_##name), NORVO_AGENT_CALL(INTERNAL_set_##name)

// An adapter is registered only if it is listed here; defining it above is not enough. The order
// does not affect the names, since each entry carries its own.
const InternalCall kAgentBindings[] = {
    NORVO_AGENT_CALL(INTERNAL_CALL_SetDestination),
    NORVO_AGENT_VECTOR_GET_SET(destination),
    NORVO_AGENT_GET_SET(stoppingDistance),
    NORVO_AGENT_VECTOR_GET_SET(velocity),
    NORVO_AGENT_VECTOR_GET_SET(nextPosition),
    NORVO_AGENT_CALL(INTERNAL_get_steeringTarget),
    NORVO_AGENT_CALL(INTERNAL_get_desiredVelocity),
    NORVO_AGENT_CALL(get_remainingDistance),
    NORVO_AGENT_GET_SET(baseOffset),
    NORVO_AGENT_CALL(get_isOnOffMeshLink),
    NORVO_AGENT_CALL(ActivateCurrentOffMeshLink),
    NORVO_AGENT_CALL(GetCurrentOffMeshLinkDataInternal),
    NORVO_AGENT_CALL(GetNextOffMeshLinkDataInternal),
    NORVO_AGENT_CALL(CompleteOffMeshLink),
    NORVO_AGENT_GET_SET(autoTraverseOffMeshLink),
    NORVO_AGENT_GET_SET(autoBraking),
    NORVO_AGENT_GET_SET(autoRepath),
    NORVO_AGENT_CALL(get_hasPath),
    NORVO_AGENT_CALL(get_pathPending),
    NORVO_AGENT_CALL(get_isPathStale),
    NORVO_AGENT_CALL(get_pathStatus),
    NORVO_AGENT_CALL(INTERNAL_get_pathEndPosition),
    NORVO_AGENT_CALL(INTERNAL_CALL_Warp),
    NORVO_AGENT_CALL(INTERNAL_CALL_Move),
    NORVO_AGENT_CALL(Stop),
    NORVO_AGENT_CALL(Resume),
    NORVO_AGENT_CALL(ResetPath),
    NORVO_AGENT_CALL(SetPath),
    NORVO_AGENT_CALL(CopyPathTo),
    NORVO_AGENT_CALL(FindClosestEdge),
    NORVO_AGENT_CALL(INTERNAL_CALL_Raycast),
    NORVO_AGENT_CALL(INTERNAL_CALL_CalculatePathInternal),
    NORVO_AGENT_CALL(SamplePathPosition),
    NORVO_AGENT_CALL(SetLayerCost),
    NORVO_AGENT_CALL(GetLayerCost),
    NORVO_AGENT_GET_SET(walkableMask),
    NORVO_AGENT_GET_SET(speed),
    NORVO_AGENT_GET_SET(angularSpeed),
    NORVO_AGENT_GET_SET(acceleration),
    NORVO_AGENT_GET_SET(updatePosition),
    NORVO_AGENT_GET_SET(updateRotation),
    NORVO_AGENT_GET_SET(radius),
    NORVO_AGENT_GET_SET(height),
    NORVO_AGENT_GET_SET(obstacleAvoidanceType),
    NORVO_AGENT_GET_SET(avoidancePriority),
};
// Counts entries after macro expansion, not lines: 27 single calls and 18 get/set pairs give 27 +
// 36 = 63. Adding or dropping a call means changing this number too.
static_assert(sizeof(kAgentBindings) / sizeof(kAgentBindings[0]) == 63, "the agent has 63 internal calls");
} // namespace

// The adapters and their table have internal linkage, so this function is the way for other
// sources to get them registered.
void RegisterNavMeshAgentBindings()
{
    RegisterInternalCalls(kAgentBindings);
}
