// The operations through which the components drive the crowd's members and obstacles.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

namespace
{
// Upper bound on the polygons ReattachMember records along its ray, and so on the length of the
// short corridor it builds from them.
const int kReattachVisited = 32;

bool IsFinite3(const float* v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// A member's shape and motion limits meet every neighbour's in avoidance and separation: one NaN or
// infinity there spreads through the crowd within frames, so such a record is refused whole.
bool IsFiniteParams(const dtCrowdMemberParams& params)
{
    return std::isfinite(params.radius) && std::isfinite(params.height) && std::isfinite(params.maxAcceleration) &&
           std::isfinite(params.maxSpeed);
}
} // namespace

// Takes the slot at the head of a free list threaded through neighbourCount and fills it around
// the nearest polygon. Each way out before the head moves leaves the slot free and handle at -1.
bool dtAgentCrowd::AddMember(const float* position, const dtCrowdMemberParams& params, int& handle)
{
    handle = -1;
    if (!IsFinite3(position) || !IsFiniteParams(params))
        return false;
    // A head at or past the capacity means that no slot is free. Growth doubles, so 0 becomes 1
    // and 4 becomes 8, and the references into the member array are taken only afterwards.
    if (m_FreeHead >= m_Capacity)
    {
        if (!growMembers(m_Capacity ? m_Capacity * 2 : 1))
            return false;
        rebuildGrid();
    }
    const int slot = m_FreeHead;
    dtCrowdMember& m = m_Members[slot];
    // A free slot keeps the index of the next free one here. It must be read now, because the
    // field is reset to 0 below when it starts counting neighbours again.
    const int next = m.neighbourCount;

    // The slot's own filter does not carry this member's mask until SetMemberParams runs, so the
    // search uses a temporary one.
    dtQueryFilter snap;
    snap.includeMask = params.walkableMask;
    PolyRef ref = 0;
    float nearest[3];
    // The order of the tests matters: without a query nothing is searched, a search can succeed
    // and still leave ref at 0, and the corridor is set up only once there is a polygon to stand
    // on.
    if (!m_Query || NavFailed(m_Query->findNearestPoly(position, m_QueryExtents, &snap, &ref, nearest)) || !ref ||
        !m.corridor.InitCorridor(m_Mesh, kCrowdMaxPath))
        return false; // the slot stays at the head of the free list
    m_FreeHead = next;

    m.corridor.ResetCorridor(ref, nearest);
    m.walls.ResetWalls();
    // The result can be ignored, as the same record passed the finite check at the top.
    SetMemberParams(slot, params);
    m.neighbourCount = 0;
    m.cornerCount = 0;
    // The member starts at the point found on the mesh, which can differ from the position asked
    // for.
    navCopy(m.position, nearest);
    navSet(m.displacement, 0, 0, 0);
    navSet(m.desiredVelocity, 0, 0, 0);
    navSet(m.velocity, 0, 0, 0);
    navSet(m.newVelocity, 0, 0, 0);
    navSet(m.measuredVelocity, 0, 0, 0);
    // Negative means not measured, so GetDistanceLeft measures until phase 8 stores a value.
    m.distanceLeft = -1.0f;
    m.topologyTimer = 0.0f;
    m.desiredSpeed = 0.0f;
    m.state = kMemberIdle;
    m.active = 1;
    m.stopped = 0;
    m.braking = 0;
    m.requestPending = 0;
    handle = slot;
    return true;
}

// Gives up a held link first, so that other members can use it, then pushes the slot on the free
// list. With the head at 3, removing member 1 stores 3 in its neighbourCount and makes 1 the head;
// the next AddMember takes 1 and puts the head back to 3.
void dtAgentCrowd::RemoveMember(int& handle)
{
    FinishLinkTraversal(handle);
    dtCrowdMember& m = m_Members[handle];
    m.active = 0;
    m.corridor.FreeCorridor();
    m.neighbourCount = m_FreeHead;
    m_FreeHead = handle;
    handle = -1;
}

// Copies the whole record, but only a changed walkable mask touches the path, so speed or radius
// can change often without causing a replan.
bool dtAgentCrowd::SetMemberParams(int handle, const dtCrowdMemberParams& params)
{
    if (!IsFiniteParams(params))
        return false;
    m_Members[handle].params = params;
    if (m_Filters[handle].includeMask != params.walkableMask)
    {
        m_Filters[handle].includeMask = params.walkableMask;
        RefilterMember(handle);
    }
    return true;
}

// Marks what was planned with the old filter instead of planning here: the corridor, and the
// search that a waiting request has in the path queue.
void dtAgentCrowd::RefilterMember(int handle)
{
    dtCrowdMember& m = m_Members[handle];
    // A complete corridor of one polygon with no corners has no route to redo. A partial one is
    // marked even then, since the new filter may open the rest of the way.
    if (m.cornerCount > 0 || m.corridor.pathCount() > 1 || m.corridor.isPartial())
        m.corridor.MarkStale(true);
    if (!m.requestPending)
        return;
    for (int i = 0; i < m_RequestCount; ++i)
        if (m_Requests[i].member == handle && m_Requests[i].state == kRequestWaiting)
            m_PathQueue.MarkRequestStale(m_Requests[i].searchHandle);
}

void dtAgentCrowd::SetAreaCost(int handle, int area, float cost)
{
    // An area out of range is ignored. An unchanged cost returns here too, so repeating a call
    // does not mark the path stale again.
    if (area < 0 || area >= kNavAreaCount || m_Filters[handle].areaCost[area] == cost)
        return;
    m_Filters[handle].areaCost[area] = cost;
    RefilterMember(handle);
}

void dtAgentCrowd::SetAreaCostForAll(int area, float cost)
{
    // Runs over free slots as well. AddMember leaves area costs alone, so a member that later
    // takes such a slot starts with this cost.
    for (int i = 0; i < m_Capacity; ++i)
        SetAreaCost(i, area, cost);
}

// Copies at most kNavAreaCount costs and keeps the rest of the table when n is smaller. Unlike
// SetAreaCost it marks nothing stale, so a path already planned stays until RefilterMember is
// called.
void dtAgentCrowd::SetAreaCosts(int handle, const float* costs, int n)
{
    if (n < 1)
        return;
    std::copy(costs, costs + std::min(n, kNavAreaCount), m_Filters[handle].areaCost);
}

bool dtAgentCrowd::SetMemberVelocity(int handle, const float* velocity)
{
    if (!IsFinite3(velocity))
        return false;
    navCopy(m_Members[handle].velocity, velocity);
    return true;
}

// Starts a full plan. A member's existing request is reused and rewritten, and clearing its search
// handle detaches it from any search begun for the former goal.
bool dtAgentCrowd::RequestGoal(int handle, PolyRef polygon, const float* position)
{
    if (!IsFinite3(position))
        return false;
    dtMoveRequest* r = findRequest(handle);
    if (!r)
        r = appendRequest(handle);
    if (!r)
        return false;
    r->targetPoly = polygon;
    navCopy(r->targetPos, position);
    r->searchHandle = 0;
    r->state = kRequestPath;
    r->requestPolys[0] = polygon;
    r->requestPolyCount = 1;
    dtCrowdMember& m = m_Members[handle];
    // A crossing member keeps its state, since the steering, avoidance and collision phases skip
    // it by that state while phase 7 places it along the link.
    if (m.state != kMemberCrossing)
        m.state = kMemberMoving;
    m.requestPending = 1;
    return true;
}

// Moves the goal without restarting the plan: an existing request keeps its state and search and
// only receives the adjusted target, while a new one starts directly in the adjust state.
bool dtAgentCrowd::RetargetGoal(int handle, PolyRef polygon, const float* position)
{
    if (!IsFinite3(position))
        return false;
    dtMoveRequest* r = findRequest(handle);
    if (!r)
    {
        r = appendRequest(handle);
        if (!r)
            return false;
        r->state = kRequestAdjust;
    }
    r->adjustedPoly = polygon;
    navCopy(r->adjustedPos, position);
    dtCrowdMember& m = m_Members[handle];
    if (m.state != kMemberCrossing)
        m.state = kMemberMoving;
    m.requestPending = 1;
    return true;
}

// The link must be finished first: that sets the state to moving and the position to the link's
// end, and the lines below then make the member idle there. The velocity is kept, so phase 5 slows
// the member within its acceleration limit.
void dtAgentCrowd::ClearGoal(int handle)
{
    FinishLinkTraversal(handle);
    dtCrowdMember& m = m_Members[handle];
    m.cornerCount = 0;
    m.requestPending = 0;
    m.corridor.ResetCorridor(m.corridor.firstPoly(), m.position);
    m.state = kMemberIdle;
    m.distanceLeft = -1.0f;
    navSet(m.desiredVelocity, 0, 0, 0);
}

// Accepts a path in one of two ways: from the member's polygon onwards if the path contains it,
// else if walking from the path's source reaches that polygon. Otherwise the member ends up idle
// on its own polygon with an invalid corridor.
void dtAgentCrowd::AssignPath(int handle, const float* sourcePosition, const float* targetPosition,
                              const PolyRef* polygons, int n, bool partial)
{
    FinishLinkTraversal(handle);
    dtCrowdMember& m = m_Members[handle];
    m.cornerCount = 0;
    // Remembered before SetCorridor replaces the path, as both the reject case and the final
    // comparison need the polygon the member stood on.
    const PolyRef p = m.corridor.firstPoly();
    const auto reject = [&]()
    {
        m.corridor.ResetCorridor(p, m.position);
        m.corridor.SetValid(false);
        m.state = kMemberIdle;
        m.distanceLeft = -1.0f;
    };
    if (n <= 0 || !IsFinite3(sourcePosition) || !IsFinite3(targetPosition))
        return reject();
    // Index of the first polygon to keep. For a path A, B, C, D and a member on C it becomes 2 and
    // the corridor is C, D; n means not found, and a member without a polygon takes the whole
    // path.
    int i = 0;
    if (p)
    {
        i = n;
        for (int k = 0; k < n; ++k)
            if (polygons[k] == p)
            {
                i = k;
                break;
            }
    }
    const dtQueryFilter* filter = &m_Filters[handle];
    if (i < n)
    {
        // Only the part still ahead is checked, so a blocked polygon behind the member does no
        // harm. The liveness test comes first, so flags are read only from live polygons.
        for (int k = i; k < n; ++k)
            if (!m_Mesh->isLiveRef(polygons[k]) || !(m_Query->polygonFlags(polygons[k]) & filter->includeMask))
                return reject();
        m.corridor.SetCorridor(targetPosition, m_Query, polygons + i, n - i, partial);
        m.corridor.FindCorners(m.cornerPoints, m.cornerFlags, m.cornerPolys, &m.cornerCount, kMaxMemberCorners,
                               m_Query);
        m.state = kMemberMoving;
        m.distanceLeft = -1.0f;
        return;
    }
    // The member's polygon is not on the path: adopt it only when the path's source leads there.
    m.corridor.SetCorridor(targetPosition, m_Query, polygons, n, partial);
    // The corridor is put at the source and then moved to the member. Its first polygon equals p
    // only if that walk arrived where the member stands.
    m.corridor.setPosition(sourcePosition);
    m.corridor.MovePosition(m.position, m_Query, filter);
    if (m.corridor.firstPoly() == p)
    {
        m.corridor.FindCorners(m.cornerPoints, m.cornerFlags, m.cornerPolys, &m.cornerCount, kMaxMemberCorners,
                               m_Query);
        m.distanceLeft = -1.0f;
        m.state = kMemberMoving;
        return;
    }
    reject();
}

// An idle member is put on the mesh at once. Any other only has its position written, and its
// corridor catches up when phase 8 moves it.
bool dtAgentCrowd::PlaceMember(int handle, const float* position)
{
    if (!IsFinite3(position))
        return false;
    dtCrowdMember& m = m_Members[handle];
    navCopy(m.position, position);
    m.distanceLeft = -1.0f;
    if (m.state != kMemberIdle)
        return true;
    m.corridor.MovePosition(position, m_Query, &m_Filters[handle]);
    // Copied out first, because ResetCorridor rewrites the corridor that position() points into.
    float here[3];
    navCopy(here, m.corridor.position());
    m.corridor.ResetCorridor(m.corridor.firstPoly(), here);
    navCopy(m.position, here);
    m.cornerCount = 0;
    return true;
}

// Moves the corridor at once in any state and takes over the point it reached, which can fall
// short of the one asked for.
bool dtAgentCrowd::MoveMember(int handle, const float* position)
{
    if (!IsFinite3(position))
        return false;
    dtCrowdMember& m = m_Members[handle];
    m.corridor.MovePosition(position, m_Query, &m_Filters[handle]);
    navCopy(m.position, m.corridor.position());
    m.distanceLeft = -1.0f;
    return true;
}

bool dtAgentCrowd::ReattachMember(int handle)
{
    dtCrowdMember& m = m_Members[handle];
    const dtQueryFilter* filter = &m_Filters[handle];
    PolyRef ref = 0;
    float nearest[3];
    float from[3];
    navCopy(from, m.corridor.position());
    if (NavFailed(m_Query->findNearestPoly(from, m_QueryExtents, filter, &ref, nearest)) || !ref)
    {
        ClearGoal(handle);
        m.corridor.SetValid(false);
        m.cornerCount = 0;
        return false;
    }
    navCopy(m.position, nearest);
    m.corridor.ResetCorridor(ref, nearest);
    // Stale and partial together record that what is left is not the whole way to the goal.
    m.corridor.MarkStale(true);
    m.corridor.SetPartial(true);
    if (m.cornerCount == 0)
        return true;
    float corner[3];
    navCopy(corner, m.cornerPoints);
    float t = 0, hit[3], normal[3];
    PolyRef visited[kReattachVisited];
    int visitedCount = 0;
    m_Query->castRay(ref, nearest, corner, filter, &t, hit, normal, visited, &visitedCount, kReattachVisited);
    if (visitedCount > 0)
    {
        float reached[3];
        // The clamp keeps the point from passing the old corner when t exceeds 1. With the corner
        // 10 units away and t at 0.4, the member gets a corner 4 units ahead.
        navLerp(reached, nearest, corner, std::min(t, 1.0f));
        m.corridor.SetCorridor(reached, m_Query, visited, visitedCount, true);
        navCopy(m.cornerPoints, reached);
        m.cornerPolys[0] = visited[visitedCount - 1];
    }
    else
    {
        navCopy(m.cornerPoints, nearest);
        m.cornerPolys[0] = ref;
    }
    // The end flag makes the temporary corner count as a goal, so a member with auto braking stops
    // there.
    m.cornerFlags[0] = kStraightPathEnd;
    m.cornerCount = 1;
    return true;
}

// Does nothing without a link, so callers need not check first. Otherwise it frees the link for
// others and puts the member at the far end, however far it had come.
void dtAgentCrowd::FinishLinkTraversal(int handle)
{
    dtLinkTraversal& t = m_Traversals[handle];
    if (!t.linkRef)
        return;
    PolyRef* end = m_OccupiedLinks + m_OccupiedCount;
    PolyRef* at = std::find(m_OccupiedLinks, end, t.linkRef);
    // The link may be absent from the list, as SetLinkReference sets a reference without adding an
    // entry.
    if (at != end)
    {
        std::copy(at + 1, end, at);
        --m_OccupiedCount;
    }
    t.linkRef = 0;
    dtCrowdMember& m = m_Members[handle];
    m.state = kMemberMoving;
    navCopy(m.position, t.linkEnd);
}

// Works on local buffers, so the corners that the phases steer by stay as they are.
float dtAgentCrowd::MeasureDistanceLeft(int handle)
{
    const dtCrowdMember& m = m_Members[handle];
    if (m.state == kMemberCrossing)
        return INFINITY;
    float points[kMaxMemberCorners * 3];
    uint8_t flags[kMaxMemberCorners];
    PolyRef refs[kMaxMemberCorners];
    int count = 0;
    m.corridor.FindCorners(points, flags, refs, &count, kMaxMemberCorners, m_Query);
    return distanceFromCorners(m, points, flags, count);
}

void dtAgentCrowd::GetMemberSteeringTarget(int handle, float* target) const
{
    const dtCrowdMember& m = m_Members[handle];
    navCopy(target, m.cornerCount > 0 ? m.cornerPoints : m.corridor.target());
}

bool dtAgentCrowd::AddObstacle(int& handle)
{
    handle = -1;
    int slot = -1;
    if (m_ObstacleCount >= m_ObstacleCapacity)
    {
        // After growth the first new slot is the old capacity, so no search is needed. Without
        // growth the count is below the capacity, so the scan finds a free slot.
        const int first = m_ObstacleCapacity;
        if (!growObstacles(m_ObstacleCapacity ? m_ObstacleCapacity * 2 : 1))
            return false;
        rebuildGrid();
        slot = first;
    }
    else
        for (int i = 0; i < m_ObstacleCapacity && slot < 0; ++i)
            if (!m_ObstacleInUse[i])
                slot = i;
    m_ObstacleInUse[slot] = 1;
    // A reused slot still holds its last owner's values, since RemoveObstacle only clears the
    // in-use mark.
    std::memset(static_cast<void*>(&m_Obstacles[slot]), 0, sizeof(dtCrowdObstacle));
    ++m_ObstacleCount;
    handle = slot;
    return true;
}

void dtAgentCrowd::RemoveObstacle(int& handle)
{
    m_ObstacleInUse[handle] = 0;
    --m_ObstacleCount;
    handle = -1;
}

bool dtAgentCrowd::SetObstaclePosition(int handle, const float* position)
{
    if (!IsFinite3(position))
        return false;
    navCopy(m_Obstacles[handle].position, position);
    return true;
}

bool dtAgentCrowd::SetObstacleVelocity(int handle, const float* velocity)
{
    if (!IsFinite3(velocity))
        return false;
    navCopy(m_Obstacles[handle].velocity, velocity);
    return true;
}

bool dtAgentCrowd::SetObstacleShape(int handle, float radius, float height)
{
    if (!std::isfinite(radius) || !std::isfinite(height))
        return false;
    m_Obstacles[handle].radius = radius;
    m_Obstacles[handle].height = height;
    return true;
}
