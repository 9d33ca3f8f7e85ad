/*
 * Connects a scene object to a member of the navigation crowd: settings and commands go in, and
 * the simulated position, velocity and path come out. The serialized settings live in the
 * component, while m_Step holds the crowd handle and the copies that the per-frame step works
 * from. AddToCrowd fills the handle and RemoveFromCrowd clears it, so methods that read a member
 * must check InCrowd or Guard first. Changed settings reach the crowd through PushParams, which
 * clamps them on the way. Transform changes and mesh changes arrive as calls to TransformChanged
 * and OnNavMeshChanged, which bring the member back in line.
 */
#include "Runtime/Navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Navigation/AgentCrowdAccess.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/HeadingTurn.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavigationFootprint.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(NavMeshAgent)

namespace
{
const float kMinimumAgentSize = 0.00001f;
const float kMaximumSpeed = 1e15f;
const float kInfinity = std::numeric_limits<float>::infinity();

// The cast holds because InitializeClass registers this handler for the NavMeshAgent class id.
void OnAgentTransformChanged(Object* receiver, int, MessagePayload& payload)
{
    static_cast<NavMeshAgent*>(receiver)->TransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

void OnAgentDidAddComponent(Object* receiver, int, MessagePayload&)
{
    static_cast<NavMeshAgent*>(receiver)->ComponentAdded();
}

// "not greater than 0" catches NaN too.
float AtLeastZero(float value)
{
    return value > 0.0f ? value : 0.0f;
}

// NaN fails the comparison too and becomes the minimum.
float AtLeastMinimum(float value)
{
    return value > kMinimumAgentSize ? value : kMinimumAgentSize;
}

} // namespace

void LogAgentNotPlaced(const char* name, int instanceID)
{
    NORVO_ERROR_OBJECT(
        Format("\"%s\" can only be called on an active agent that has been placed on a NavMesh.", name).c_str(),
        instanceID);
}

// Infinite destinations stand for none until AddToCrowd stores a real point. ResetToDefaults
// writes through m_Step, so the record must exist before this body runs.
NavMeshAgent::NavMeshAgent(MemLabel label)
    : Behaviour(label), m_Destination(kInfinity, kInfinity, kInfinity),
      m_RequestedDestination(kInfinity, kInfinity, kInfinity)
{
    ResetToDefaults();
}

NavMeshAgent::~NavMeshAgent()
{
    // Destroyed while registered: neither the crowd nor the manager may keep it.
    if (m_ManagerIndex != -1)
        NavMeshAgent::RemoveFromManager();
}

void NavMeshAgent::InitializeClass()
{
    RegisterMessageHandler(ClassID::kNavMeshAgent, Messages::kTransformChanged, &OnAgentTransformChanged,
                           kMessageParamInt);
    RegisterMessageHandler(ClassID::kNavMeshAgent, Messages::kDidAddComponent, &OnAgentDidAddComponent,
                           Messages::kDidAddComponent.parameterClassID);
}

template <class TransferFunction> void NavMeshAgent::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Radius);
    TRANSFER(m_Speed);
    TRANSFER(m_Acceleration);
    transfer.Transfer(m_AvoidancePriority, "avoidancePriority");
    TRANSFER(m_AngularSpeed);
    TRANSFER(m_StoppingDistance);
    TRANSFER(m_AutoTraverseOffMeshLink);
    TRANSFER(m_AutoBraking);
    TRANSFER(m_AutoRepath);
    // The three bools above leave the stream unaligned, and the next field is a four-byte value.
    // The field order here is the stored layout.
    transfer.Align();
    TRANSFER(m_Height);
    TRANSFER(m_BaseOffset);
    TRANSFER(m_WalkableMask);
    TRANSFER(m_ObstacleAvoidanceType);
    // These values are copied as read, not yet clamped. The clamping comes in AwakeFromLoad, by
    // way of PushParams.
    if (transfer.IsReading())
        CopySettingsToStep();
}

NORVO_IMPLEMENT_TRANSFER(NavMeshAgent)

void NavMeshAgent::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Radius = 0.5f;
    m_Speed = 3.5f;
    m_Acceleration = 8.0f;
    m_AvoidancePriority = 50;
    m_AngularSpeed = 120.0f;
    m_StoppingDistance = 0.0f;
    m_AutoTraverseOffMeshLink = true;
    m_AutoBraking = true;
    m_AutoRepath = true;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_WalkableMask = 0xFFFFFFFFu;
    m_ObstacleAvoidanceType = 4;
    m_SavedLinkInstanceID = 0;
    SetStatus(kUpdatePosition | kUpdateRotation, true);
    SetStatus(kUpdatesFrozen, false);
    CopySettingsToStep();
}

// Brings loaded or scripted values into range: a priority of 120 becomes 99, one of -5 becomes 0,
// and a zero radius becomes the smallest allowed size. The copy to the step comes last so that the
// step sees the clamped values.
void NavMeshAgent::CheckConsistency()
{
    Super::CheckConsistency();
    m_AvoidancePriority = std::min(std::max(m_AvoidancePriority, 0), 99);
    m_Speed = m_Speed < 0.0f ? 0.0f : std::min(m_Speed, kMaximumSpeed);
    m_StoppingDistance = AtLeastZero(m_StoppingDistance);
    m_Acceleration = AtLeastZero(m_Acceleration);
    m_AngularSpeed = AtLeastZero(m_AngularSpeed);
    m_Height = AtLeastMinimum(m_Height);
    m_Radius = AtLeastMinimum(m_Radius);
    CopySettingsToStep();
}

// BuildParams does not pass these four to the crowd; they travel in the step record. Code that
// changes one of the members has to call this, or the step goes on with the old value.
void NavMeshAgent::CopySettingsToStep()
{
    m_Step->stoppingDistance = m_StoppingDistance;
    m_Step->angularSpeed = m_AngularSpeed;
    m_Step->baseOffset = m_BaseOffset;
    m_Step->autoRepath = m_AutoRepath;
}

void NavMeshAgent::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Also after an animation curve wrote a setting in place.
    CopySettingsToStep();
    PushParams();
}

// Fits the size to the object's own footprint instead of keeping the default cylinder. The setters
// are used so that the values are clamped and pushed.
void NavMeshAgent::Reset()
{
    Super::Reset();
    const NavigationFootprint footprint = FitNavigationFootprint(GetGameObject());
    SetRadius(footprint.radius);
    SetHeight(footprint.height);
    SetBaseOffset(footprint.top);
}

// Inline (all callers are here): the transform step reads it for every agent each frame.
inline Transform* NavMeshAgent::GetTransformPtr() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

// The point of the object that should lie on the mesh. The offset is in local space, so rotation
// and scale apply: an upright object at y = 5 with offset 1 and y scale 2 has its base at y = 3.
Vector3f NavMeshAgent::BasePoint() const
{
    const Transform* transform = GetTransformPtr();
    return transform ? transform->TransformPoint(Vector3f(0, -m_Step->baseOffset, 0)) : Vector3f(0, 0, 0);
}

// Reads the member slot without a check, so the agent must be in the crowd.
Vector3f NavMeshAgent::SimulatedPosition() const
{
    return CrowdVector(AgentCrowd()->GetMember(m_Step->handle).position);
}

bool NavMeshAgent::Guard(const char* name) const
{
    if (InCrowd())
        return true;
    LogAgentNotPlaced(name, GetInstanceID());
    return false;
}

void NavMeshAgent::BuildParams(dtCrowdMemberParams& params) const
{
    const Vector3f scale = LossyScaleOf(GetGameObject());
    // The crowd works in world units. The larger horizontal scale wins, and its sign is dropped:
    // radius 0.5 with scale (2, 1, -3) gives 1.5. The minimum is applied again because a zero
    // scale would bring the size to 0.
    params.radius = std::max(m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.z)), kMinimumAgentSize);
    params.height = std::max(m_Height * std::fabs(scale.y), kMinimumAgentSize);
    params.maxAcceleration = m_Acceleration;
    params.maxSpeed = m_Speed;
    // The crowd gets the number turned round: the default avoidance priority 50 becomes 49, and 0
    // becomes 99. CheckConsistency keeps the result within 0 to 99.
    params.priority = 99 - m_AvoidancePriority;
    params.updateFlags = static_cast<uint8_t>((m_ObstacleAvoidanceType != 0 ? kCrowdAvoid : 0) |
                                              (m_AutoTraverseOffMeshLink ? kCrowdAutoTraverse : 0) |
                                              (m_AutoBraking ? kCrowdAutoBrake : 0));
    params.avoidanceType = static_cast<uint8_t>(m_ObstacleAvoidanceType);
    params.walkableMask = m_WalkableMask;
}

void NavMeshAgent::PushParams()
{
    CheckConsistency();
    if (!InCrowd())
        return;
    dtCrowdMemberParams params;
    BuildParams(params);
    dtAgentCrowd* crowd = AgentCrowd();
    // Compared before SetMemberParams hands over the new mask, while the filter still has the old
    // one. The member is filtered again only when the mask differs.
    const bool refilter = crowd->GetFilter(m_Step->handle).includeMask != params.walkableMask;
    crowd->SetMemberParams(m_Step->handle, params);
    if (refilter)
        crowd->RefilterMember(m_Step->handle);
}

// Joins at the current base point. It can fail when no mesh is loaded or when the mesh is too far
// away; the agent then stays off the crowd with a warning, and OnNavMeshChanged can try again.
void NavMeshAgent::AddToCrowd()
{
    if (!IsPlayModeActive())
        return;
    NavMeshManager* manager = GetNavMeshManager();
    dtAgentCrowd* crowd = manager ? manager->GetCrowd() : nullptr;
    if (!crowd || !manager->GetNavMeshQuery())
    {
        NORVO_WARNING("Failed to create agent because there is no valid NavMesh");
        return;
    }
    CheckConsistency();
    dtCrowdMemberParams params;
    BuildParams(params);
    const Vector3f base = BasePoint();
    const float position[3] = {base.x, base.y, base.z};
    if (!crowd->AddMember(position, params, m_Step->handle))
    {
        // A failed add must not leave anything in the handle that could pass for a member.
        m_Step->handle = -1;
        NORVO_WARNING_OBJECT("Failed to create agent because it is not close enough to the NavMesh", GetInstanceID());
        return;
    }
    m_Step->transformOwner = GetGameObject();
    m_Step->transform = GetTransformPtr();
    const dtPolyCorridor& corridor = crowd->GetMember(m_Step->handle).corridor;
    // The agent starts with its own position as destination. A first SetDestination inside the
    // same polygon therefore only retargets the goal.
    m_Step->destinationPolygon = corridor.firstPoly();
    m_Destination = CrowdVector(corridor.position());
    m_RequestedDestination = m_Destination;
    // Infinity cannot be a real heading, so it marks the cache as empty.
    m_Step->cachedHeading = kInfinity;
    float costs[kNavAreaCount];
    const NavMeshLayers* layers = GetNavMeshLayers();
    for (int i = 0; i < kNavAreaCount; ++i)
        costs[i] = layers ? layers->GetLayerCost(i) : 1.0f;
    // Costs are set per member, so this has to wait until AddMember has given a handle. Without a
    // layer table each area costs 1.
    crowd->SetAreaCosts(m_Step->handle, costs, kNavAreaCount);
}

void NavMeshAgent::RemoveFromCrowd()
{
    if (InCrowd())
        if (dtAgentCrowd* crowd = AgentCrowd())
            crowd->RemoveMember(m_Step->handle);
    m_Step->handle = -1;
    // All bits set means no destination. It differs from 0, which findNearestPoly leaves when it
    // finds nothing.
    m_Step->destinationPolygon = ~PolyRef(0);
    m_Step->transform = nullptr;
    m_Step->transformOwner = nullptr;
}

void NavMeshAgent::AddToManager()
{
    NavMeshManager* manager = GetNavMeshManager();
    if (!manager)
        return;
    // Registration comes first and stays even if joining the crowd fails, so the agent is still
    // known when a mesh arrives later.
    manager->RegisterAgent(*this);
    AddToCrowd();
}

void NavMeshAgent::RemoveFromManager()
{
    RemoveFromCrowd();
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnregisterAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vector3f& target)
{
    if (!Guard("SetDestination"))
        return false;
    // Stored before the search, so that OnNavMeshChanged can try the same point again on a new
    // mesh even if it cannot be reached now.
    m_RequestedDestination = target;
    SetStatus(kDestinationRequested, true);
    dtAgentCrowd* crowd = AgentCrowd();
    const float point[3] = {target.x, target.y, target.z};
    PolyRef polygon = 0;
    float nearest[3];
    if (NavFailed(crowd->query()->findNearestPoly(point, crowd->queryExtents(), &crowd->GetFilter(m_Step->handle),
                                                  &polygon, nearest)) ||
        !polygon)
        return false;
    // A new path is requested only when the goal polygon changes, none is set or the corridor is
    // stale. A target that moves within the same polygon just shifts the end of the present path.
    if (m_Step->destinationPolygon == ~PolyRef(0) || m_Step->destinationPolygon != polygon || IsPathStale())
    {
        if (!crowd->RequestGoal(m_Step->handle, polygon, nearest))
            return false;
        m_Step->destinationPolygon = polygon;
    }
    else if (!crowd->RetargetGoal(m_Step->handle, polygon, nearest))
        return false;
    // The snapped point is kept, not the caller's; that one stays in m_RequestedDestination.
    m_Destination = CrowdVector(nearest);
    // A new destination resumes a stopped agent, as Resume does.
    if (m_Step->status & kStopped)
    {
        SetStatus(kStopped, false);
        SetUpdatePosition(true);
    }
    return true;
}

void NavMeshAgent::ResetPath()
{
    if (!Guard("ResetPath"))
        return;
    AgentCrowd()->ClearGoal(m_Step->handle);
    // With kDestinationRequested cleared, OnNavMeshChanged does not bring the old destination
    // back.
    SetStatus(kInsideStoppingDistance | kStopped | kDestinationRequested, false);
    m_Step->destinationPolygon = ~PolyRef(0);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path)
{
    if (!Guard("SetPath"))
        return false;
    // The old path is dropped before the new one is checked, so a rejected path leaves the agent
    // with none. This also clears kDestinationRequested: a path given here is not searched again
    // after a mesh change.
    ResetPath();
    if (path.status == 2 || path.polygonCount <= 0)
        return false;
    const int count = std::min(path.polygonCount, NavMeshPath::kMaxPolygons);
    const float source[3] = {path.sourcePosition.x, path.sourcePosition.y, path.sourcePosition.z};
    const float target[3] = {path.targetPosition.x, path.targetPosition.y, path.targetPosition.z};
    dtAgentCrowd* crowd = AgentCrowd();
    crowd->AssignPath(m_Step->handle, source, target, path.polygons, count, path.status == 1);
    // The corridor may not have taken the path as given. Only if it ends on the same polygon does
    // that polygon count as the destination.
    const PolyRef last = crowd->GetMember(m_Step->handle).corridor.lastPoly();
    if (last != path.polygons[count - 1])
        return false;
    m_Step->destinationPolygon = last;
    return true;
}

void NavMeshAgent::CopyPathTo(NavMeshPath& path) const
{
    if (!InCrowd())
    {
        path.polygonCount = 0;
        path.status = 2;
        return;
    }
    const dtPolyCorridor& corridor = AgentCrowd()->GetMember(m_Step->handle).corridor;
    // The record has room for 256 polygons, so a longer corridor is cut: from 300, the first 256
    // are copied.
    const int count = std::min(corridor.pathCount(), NavMeshPath::kMaxPolygons);
    std::copy(corridor.path(), corridor.path() + count, path.polygons);
    path.polygonCount = count;
    path.sourcePosition = CrowdVector(corridor.position());
    path.targetPosition = CrowdVector(corridor.target());
    path.status = GetPathStatus();
}

// While a request is pending the corridor may still lead to the previous goal, so the stored
// destination is returned instead.
Vector3f NavMeshAgent::GetDestination() const
{
    if (HasPath() && !PathPending())
        return CrowdVector(AgentCrowd()->GetMember(m_Step->handle).corridor.target());
    return m_Destination;
}

Vector3f NavMeshAgent::GetPathEndPosition() const
{
    // Off the crowd there is no member slot to read: the stored destination stands in.
    if (!InCrowd())
        return m_Destination;
    return CrowdVector(AgentCrowd()->GetMember(m_Step->handle).corridor.target());
}

bool NavMeshAgent::HasPath() const
{
    return InCrowd() && HasPath(*m_Step, AgentCrowd()->GetMember(m_Step->handle));
}

// Takes the record and member directly, so a caller that already has both needs no lookup. A
// moving member counts only while it has corners left to steer to; one that waits or crosses a
// link counts without them.
bool NavMeshAgent::HasPath(const AgentStepRecord& step, const dtCrowdMember& m)
{
    if (step.destinationPolygon == ~PolyRef(0))
        return false;
    return m.state == kMemberCrossing || m.state == kMemberWaiting || (m.state == kMemberMoving && m.cornerCount > 0);
}

bool NavMeshAgent::PathPending() const
{
    return InCrowd() && AgentCrowd()->GetMember(m_Step->handle).requestPending != 0;
}

bool NavMeshAgent::IsPathStale() const
{
    return InCrowd() && AgentCrowd()->IsCorridorStale(m_Step->handle);
}

// Uses the values of NavMeshPath::status: 0 complete, 1 partial, 2 invalid. An agent off the crowd
// reports 2.
int NavMeshAgent::GetPathStatus() const
{
    if (!InCrowd())
        return 2;
    const dtPolyCorridor& corridor = AgentCrowd()->GetMember(m_Step->handle).corridor;
    if (!corridor.isValid())
        return 2;
    return corridor.isPartial() ? 1 : 0;
}

float NavMeshAgent::GetRemainingDistance()
{
    if (!Guard("GetRemainingDistance"))
        return kInfinity;
    return AgentCrowd()->GetDistanceLeft(m_Step->handle);
}

// The crowd moves the member first and may hold it on the mesh, so the transform is set from the
// resulting position, not from the requested one.
void NavMeshAgent::Move(const Vector3f& offset)
{
    if (!Guard("Move"))
        return;
    dtAgentCrowd* crowd = AgentCrowd();
    const Vector3f target = SimulatedPosition() + offset;
    const float point[3] = {target.x, target.y, target.z};
    crowd->MoveMember(m_Step->handle, point);
    if (m_Step->status & kUpdatePosition)
        if (Transform* transform = GetTransformPtr())
            transform->MoveLocalPointTo(SimulatedPosition(), Vector3f(0, -m_Step->baseOffset, 0));
}

bool NavMeshAgent::Warp(const Vector3f& position)
{
    // Leaving first means that a position message caused by SetPosition finds the agent off the
    // crowd and does nothing. AddToCrowd then starts afresh at the new place, without the old
    // path.
    RemoveFromCrowd();
    if (Transform* transform = GetTransformPtr())
        transform->SetPosition(position);
    // Only a registered agent joins: the manager steps and removes only the agents it holds. A disabled
    // agent joins where it was warped to once it is enabled.
    if (m_ManagerIndex >= 0)
        AddToCrowd();
    return InCrowd();
}

void NavMeshAgent::Stop(bool stopUpdates)
{
    if (!Guard("Stop"))
        return;
    SetStatus(kStopped, true);
    if (!stopUpdates)
        return;
    const float zero[3] = {0, 0, 0};
    AgentCrowd()->SetMemberVelocity(m_Step->handle, zero);
    // Cleared directly, so the member is not moved. Resume later finds the bit off, and its
    // SetUpdatePosition call then places the member at the transform again.
    SetStatus(kUpdatePosition, false);
    SetStatus(kUpdatesFrozen, true);
}

void NavMeshAgent::Resume()
{
    if (!Guard("Resume"))
        return;
    SetStatus(kStopped, false);
    SetUpdatePosition(true);
}

Vector3f NavMeshAgent::GetVelocity() const
{
    return InCrowd() ? CrowdVector(AgentCrowd()->GetMember(m_Step->handle).measuredVelocity) : Vector3f(0, 0, 0);
}

void NavMeshAgent::SetVelocity(const Vector3f& velocity)
{
    if (!InCrowd())
        return;
    const float v[3] = {velocity.x, velocity.y, velocity.z};
    AgentCrowd()->SetMemberVelocity(m_Step->handle, v);
}

Vector3f NavMeshAgent::GetDesiredVelocity() const
{
    return InCrowd() ? CrowdVector(AgentCrowd()->GetMember(m_Step->handle).desiredVelocity) : Vector3f(0, 0, 0);
}

Vector3f NavMeshAgent::GetSteeringTarget() const
{
    if (!InCrowd())
    {
        const Transform* transform = GetTransformPtr();
        return transform ? transform->GetPosition() : Vector3f(0, 0, 0);
    }
    float target[3];
    AgentCrowd()->GetMemberSteeringTarget(m_Step->handle, target);
    return CrowdVector(target);
}

// The position the transform would need for its base point to lie on the simulated one. It is
// useful while kUpdatePosition is off and the two drift apart.
Vector3f NavMeshAgent::GetNextPosition() const
{
    const Transform* transform = GetTransformPtr();
    if (!transform)
        return Vector3f(0, 0, 0);
    if (!InCrowd())
        return transform->GetPosition();
    return transform->GetPositionPlacingLocalPoint(SimulatedPosition(), Vector3f(0, -m_Step->baseOffset, 0));
}

void NavMeshAgent::SetNextPosition(const Vector3f& position)
{
    const Transform* transform = GetTransformPtr();
    if (!InCrowd() || !transform)
        return;
    // The caller gives the object's position, the crowd wants the point on the mesh: the scaled
    // and rotated base offset is taken off. The transform itself is not moved here.
    const Vector3f onMesh = position - transform->TransformVector(Vector3f(0, m_Step->baseOffset, 0));
    const float point[3] = {onMesh.x, onMesh.y, onMesh.z};
    AgentCrowd()->MoveMember(m_Step->handle, point);
}

void NavMeshAgent::SetSpeed(float speed)
{
    m_Speed = speed < 0.0f ? 0.0f : std::min(speed, kMaximumSpeed);
    PushParams();
}

void NavMeshAgent::SetAngularSpeed(float value)
{
    m_AngularSpeed = value;
    CopySettingsToStep();
    PushParams();
}

// No push to the crowd, since the stopping distance is not among the member parameters. The step
// record is its only reader outside this component's own settings.
void NavMeshAgent::SetStoppingDistance(float value)
{
    m_StoppingDistance = value;
    CopySettingsToStep();
}

void NavMeshAgent::SetAutoRepath(bool value)
{
    m_AutoRepath = value;
    CopySettingsToStep();
}

void NavMeshAgent::SetAcceleration(float value)
{
    m_Acceleration = value;
    PushParams();
}

void NavMeshAgent::SetAvoidancePriority(int value)
{
    m_AvoidancePriority = value;
    PushParams();
}

void NavMeshAgent::SetObstacleAvoidanceType(int value)
{
    m_ObstacleAvoidanceType = value;
    PushParams();
}

void NavMeshAgent::SetRadius(float value)
{
    m_Radius = std::max(value, kMinimumAgentSize);
    PushParams();
}

void NavMeshAgent::SetHeight(float value)
{
    m_Height = std::max(value, kMinimumAgentSize);
    PushParams();
}

void NavMeshAgent::SetWalkableMask(uint32_t mask)
{
    // Leaves early so that an unchanged mask does not push the parameters again.
    if (mask == m_WalkableMask)
        return;
    m_WalkableMask = mask;
    PushParams();
}

void NavMeshAgent::SetAutoTraverseOffMeshLink(bool value)
{
    m_AutoTraverseOffMeshLink = value;
    PushParams();
}

void NavMeshAgent::SetAutoBraking(bool value)
{
    m_AutoBraking = value;
    PushParams();
}

void NavMeshAgent::SetBaseOffset(float value)
{
    m_BaseOffset = value;
    CopySettingsToStep();
    // The member stays where it is on the mesh and the object moves instead: a larger offset lifts
    // it. This needs the new offset in the step record, hence the copy first.
    if (InCrowd() && (m_Step->status & kUpdatePosition))
        if (Transform* transform = GetTransformPtr())
            transform->MoveLocalPointTo(SimulatedPosition(), Vector3f(0, -m_Step->baseOffset, 0));
}

void NavMeshAgent::SetUpdatePosition(bool value)
{
    // Needed beyond saving work: setting the same value again would otherwise put the member back
    // at the transform.
    if (value == GetUpdatePosition())
        return;
    SetStatus(kUpdatePosition, value);
    // While updates were off the member and the object may have parted. The object's place wins,
    // so it does not jump when updates start again.
    if (value && InCrowd())
    {
        const Vector3f base = BasePoint();
        const float point[3] = {base.x, base.y, base.z};
        AgentCrowd()->PlaceMember(m_Step->handle, point);
    }
}

float NavMeshAgent::HeadingOf(const Transform& transform)
{
    Vector3f euler(0, 0, 0);
    QuaternionToEuler(transform.GetRotation(), euler);
    return euler.y;
}

void NavMeshAgent::SetUpdateRotation(bool value)
{
    SetStatus(kUpdateRotation, value);
    // Takes the heading the object has now, so that turning starts from there and not from an
    // older cached value.
    if (value)
        if (const Transform* transform = GetTransformPtr())
            m_Step->cachedHeading = HeadingOf(*transform);
}

void NavMeshAgent::OnNavMeshChanged()
{
    if (!InCrowd())
    {
        AddToCrowd();
        return;
    }
    // The old polygon reference means nothing on the changed mesh. Clearing it also makes
    // SetDestination below request a full path instead of retargeting.
    m_Step->destinationPolygon = ~PolyRef(0);
    // The member found no place on the changed mesh. The agent leaves the crowd and can join again
    // at the next change.
    if (!AgentCrowd()->ReattachMember(m_Step->handle))
    {
        RemoveFromCrowd();
        return;
    }
    if (!m_Step->autoRepath || !(m_Step->status & kDestinationRequested))
        return;
    // SetDestination resumes a stopped agent and turns position updates on, so both states are
    // saved here and put back afterwards. A stopped agent thus gets a new path but stays stopped.
    const bool updatePosition = GetUpdatePosition();
    const bool stopped = IsStopped();
    SetDestination(m_RequestedDestination);
    SetStatus(kStopped, stopped);
    SetUpdatePosition(updatePosition);
}

void NavMeshAgent::ComponentAdded()
{
    // A transform of the other class (a RectTransform for a Transform, or back) replaces the present one
    // and destroys it right after this message: the step takes the object's transform again.
    m_Step->transform = nullptr;
    m_Step->transformOwner = nullptr;
}

void NavMeshAgent::TransformChanged(uint32_t changeMask)
{
    if (!InCrowd())
        return;
    // Something moved the object, so the member follows to the new base point.
    if (changeMask & kPositionChanged)
    {
        const Vector3f base = BasePoint();
        const float point[3] = {base.x, base.y, base.z};
        AgentCrowd()->PlaceMember(m_Step->handle, point);
    }
    // Drops the cached heading, so an outside rotation is not overridden by the old value.
    if (changeMask & kRotationChanged)
        m_Step->cachedHeading = kInfinity;
    // The world radius and height depend on the scale, so they are built and pushed again.
    if (changeMask & kScaleChanged)
        PushParams();
}
