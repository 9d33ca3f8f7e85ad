/*
 * Runs a crowd of agents over a navigation mesh in a fixed sequence per Update. Active slots,
 * occupied links, path requests and the neighbour grid are prepared on the calling thread, because
 * these steps share m_Query and the member arrays. Eight phases follow: 3, 6 and 7 run once for
 * the whole crowd, the others over slices of the active list, as jobs if the crowd is large
 * enough. Init has to come first, then AttachNavMesh, which creates the queries the update relies
 * on. Members live in fixed slots, and free slots form a chain through neighbourCount.
 */
#include "Runtime/Navigation/Crowd/AgentCrowd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Navigation/Crowd/NeighbourGrid.h"
#include "Runtime/Navigation/Crowd/PathMerge.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

namespace
{
const int kCrowdQueryNodes = 512;
const int kCrowdQueueNodes = 4096;
const int kRequestWalkVisited = 16;
// Grid ids are 16 bits wide, so members and obstacles together may not exceed this count.
const int kMaxGridItems = 65535;
const float kTopologyInterval = 0.5f;

void* CrowdAlloc(size_t bytes)
{
    // Running out of memory gives null instead of stopping the program, so callers must check. A
    // request for zero bytes becomes one byte.
    return MallocWithLabel(bytes > 0 ? bytes : 1, 16, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                           __LINE__);
}

// Grows an array of trivially relocatable records into a new block, keeping the first count entries.
template <typename T> bool GrowArray(T*& array, int count, int capacity)
{
    // The old array is untouched until the new block exists, so a failure leaves it usable.
    // Entries from count on are uninitialised, and the caller has to set them up.
    T* grown = static_cast<T*>(CrowdAlloc(sizeof(T) * capacity));
    if (!grown)
        return false;
    // The bytes move without constructors or destructors running. What a record owns passes to its
    // copy, and the old block is released as raw memory.
    if (array && count > 0)
        std::memcpy(static_cast<void*>(grown), static_cast<const void*>(array), sizeof(T) * count);
    NORVO_FREE(kMemNavigation, array);
    array = grown;
    return true;
}
} // namespace

dtAgentCrowd::dtAgentCrowd() = default;

dtAgentCrowd::~dtAgentCrowd()
{
    Purge();
}

void dtAgentCrowd::Purge()
{
    // Corridors own memory of their own and must go before the block that holds them. Free slots
    // are included, as initMemberSlot constructs those too.
    for (int i = 0; i < m_Capacity; ++i)
        m_Members[i].corridor.FreeCorridor();
    NORVO_FREE(kMemNavigation, m_Members);
    NORVO_FREE(kMemNavigation, m_Traversals);
    NORVO_FREE(kMemNavigation, m_Filters);
    NORVO_FREE(kMemNavigation, m_Requests);
    NORVO_FREE(kMemNavigation, m_ActiveMembers);
    NORVO_FREE(kMemNavigation, m_BeforeSteering);
    NORVO_FREE(kMemNavigation, m_BeforeAvoidance);
    NORVO_FREE(kMemNavigation, m_ActiveObstacles);
    NORVO_FREE(kMemNavigation, m_ObstacleInUse);
    NORVO_FREE(kMemNavigation, m_Obstacles);
    NORVO_FREE(kMemNavigation, m_PathResult);
    NORVO_FREE(kMemNavigation, m_OccupiedLinks);
    m_Members = nullptr;
    m_Traversals = nullptr;
    m_Filters = nullptr;
    m_Requests = nullptr;
    m_ActiveMembers = nullptr;
    m_BeforeSteering = nullptr;
    m_BeforeAvoidance = nullptr;
    m_ActiveObstacles = nullptr;
    m_ObstacleInUse = nullptr;
    m_Obstacles = nullptr;
    m_PathResult = nullptr;
    m_OccupiedLinks = nullptr;
    dtNeighbourGrid::DestroyGrid(m_Grid);
    m_Grid = nullptr;
    destroyNavMeshQuery(m_Query);
    m_Query = nullptr;
    for (dtNavMeshQuery*& q : m_SliceQueries)
    {
        destroyNavMeshQuery(q);
        q = nullptr;
    }
    m_PathQueue.DestroyQueue();
    // With the capacities at zero and the pointers null, a second Purge finds nothing to release.
    // That happens whenever Init is followed by the destructor.
    m_Capacity = m_FreeHead = 0;
    m_ActiveCount = m_ActiveObstacleCount = 0;
    m_ObstacleCapacity = m_ObstacleCount = 0;
    m_OccupiedCapacity = m_OccupiedCount = 0;
    m_RequestCount = 0;
    m_Mesh = nullptr;
}

bool dtAgentCrowd::Init(int initialCapacity, int maxPathIterations)
{
    Purge();
    m_MaxPathIterations = maxPathIterations;
    for (dtVelocitySamplerParams& p : m_Presets)
        p = dtVelocitySamplerParams();
    // growObstacles reads m_Capacity only after growMembers has set it, so both start with the
    // same number of slots.
    if (!growMembers(std::max(1, initialCapacity)) || !growObstacles(m_Capacity))
        return false;
    m_PathResult = static_cast<PolyRef*>(CrowdAlloc(sizeof(PolyRef) * kCrowdMaxPath));
    // Purge has cleared m_Grid, so here a grid that cannot be created makes Init fail instead of
    // falling back to a previous one.
    return m_PathResult != nullptr && rebuildGrid();
}

bool dtAgentCrowd::AttachNavMesh(const dtNavMesh* mesh, float queryRadius)
{
    m_Mesh = mesh;
    if (!m_PathQueue.InitQueue(kCrowdMaxPath, kCrowdQueueNodes, mesh))
        return false;
    // The new query is created before the old one is destroyed, so a failure here leaves m_Query
    // set.
    dtNavMeshQuery* query = createNavMeshQuery(mesh, kCrowdQueryNodes);
    if (!query)
        return false;
    destroyNavMeshQuery(m_Query);
    m_Query = query;
    for (dtNavMeshQuery*& q : m_SliceQueries)
    {
        destroyNavMeshQuery(q);
        // Slice queries get a node count of 0. Request walks and corridor optimisation run on
        // m_Query, outside the slices.
        q = createNavMeshQuery(mesh, 0);
        if (!q)
            return false;
    }
    navSet(m_QueryExtents, 2.0f * queryRadius, 1.5f * queryRadius, 2.0f * queryRadius);
    return true;
}

// Reaches only the queries that exist now. AttachNavMesh replaces them, so call this again after
// attaching a mesh.
void dtAgentCrowd::SetHeightQuery(const dtHeightQuery* heightQuery)
{
    if (m_Query)
        m_Query->setHeightQuery(heightQuery);
    for (dtNavMeshQuery* q : m_SliceQueries)
        if (q)
            q->setHeightQuery(heightQuery);
    m_PathQueue.setHeightQuery(heightQuery);
}

void dtAgentCrowd::initMemberSlot(int slot)
{
    dtCrowdMember* m = new (&m_Members[slot]) dtCrowdMember();
    // Growing from 4 to 8 links slots 4, 5, 6 and 7 to 5, 6, 7 and 8, where 8, one past the last
    // slot, ends the chain.
    m->neighbourCount = slot + 1; // the free chain
    m->active = 0;
    new (&m_Filters[slot]) dtQueryFilter();
    std::memset(&m_Traversals[slot], 0, sizeof(dtLinkTraversal));
}

bool dtAgentCrowd::growMembers(int grown)
{
    // Only called with no free slot left: the new block becomes the whole free list.
    const int old = m_Capacity;
    // The three arrays with a count of 0 are scratch and need no copy. If one allocation fails,
    // m_Capacity stays as it was: arrays already grown are merely larger than needed, and their
    // old entries are kept.
    if (!GrowArray(m_Members, old, grown) || !GrowArray(m_Traversals, old, grown) ||
        !GrowArray(m_Filters, old, grown) || !GrowArray(m_Requests, m_RequestCount, grown) ||
        !GrowArray(m_ActiveMembers, 0, grown) || !GrowArray(m_BeforeSteering, 0, grown) ||
        !GrowArray(m_BeforeAvoidance, 0, grown))
        return false;
    for (int i = old; i < grown; ++i)
        initMemberSlot(i);
    m_FreeHead = old;
    m_Capacity = grown;
    return true;
}

bool dtAgentCrowd::growObstacles(int grown)
{
    const int old = m_ObstacleCapacity;
    if (!GrowArray(m_ObstacleInUse, old, grown) || !GrowArray(m_Obstacles, old, grown) ||
        !GrowArray(m_ActiveObstacles, 0, grown))
        return false;
    // Only the new tail is cleared, so obstacles already in use keep their slots and data.
    std::memset(m_ObstacleInUse + old, 0, grown - old);
    std::memset(static_cast<void*>(m_Obstacles + old), 0, sizeof(dtCrowdObstacle) * (grown - old));
    m_ObstacleCapacity = grown;
    return true;
}

bool dtAgentCrowd::rebuildGrid()
{
    // Room for four grid entries per member and obstacle slot. A failed allocation still counts as
    // success while an older grid exists.
    dtNeighbourGrid* grid = dtNeighbourGrid::CreateGrid((m_Capacity + m_ObstacleCapacity) * 4);
    if (!grid)
        return m_Grid != nullptr; // keep the previous grid
    dtNeighbourGrid::DestroyGrid(m_Grid);
    m_Grid = grid;
    return true;
}

// Link 0 means no link and is never reported as occupied. The search is linear over the list that
// Update rebuilds.
bool dtAgentCrowd::IsLinkOccupied(PolyRef link) const
{
    return link &&
           std::find(m_OccupiedLinks, m_OccupiedLinks + m_OccupiedCount, link) != m_OccupiedLinks + m_OccupiedCount;
}

void dtAgentCrowd::Update(float dt, dtContext* profiler)
{
    // Rebuilt on each update in slot order. Later steps index this list, so position k in it is
    // not the same as the slot number.
    m_ActiveCount = 0;
    for (int i = 0; i < m_Capacity; ++i)
        if (m_Members[i].active)
            m_ActiveMembers[m_ActiveCount++] = i;
    m_JobCount = 0;
    if (m_ActiveCount == 0)
        return;
    m_ActiveObstacleCount = 0;
    for (int i = 0; i < m_ObstacleCapacity; ++i)
        if (m_ObstacleInUse[i])
            m_ActiveObstacles[m_ActiveObstacleCount++] = i;

    // Grown to the full member capacity, so a few more active members do not cause another
    // allocation. The old content is dropped because the list is refilled right below.
    if (m_OccupiedCapacity < m_ActiveCount)
    {
        if (GrowArray(m_OccupiedLinks, 0, m_Capacity))
            m_OccupiedCapacity = m_Capacity;
    }
    m_OccupiedCount = 0;
    for (int k = 0; k < m_ActiveCount; ++k)
    {
        const PolyRef link = m_Traversals[m_ActiveMembers[k]].linkRef;
        // Two members on one link give a single entry. The capacity test matters when the
        // allocation above failed: further links are then left out instead of written past the
        // end.
        if (link && !IsLinkOccupied(link) && m_OccupiedCount < m_OccupiedCapacity)
            m_OccupiedLinks[m_OccupiedCount++] = link;
    }

    const bool timed = profiler && profiler->timerEnabled();
    if (timed)
        profiler->startTimer(6);
    // Requests come first, so that corridors delivered now are used in the same update. The grid
    // has to be filled before phase 1 looks for neighbours.
    updateMoveRequests();
    optimizeTopology(dt);
    if (timed)
    {
        profiler->stopTimer(6);
        profiler->startTimer(4);
    }
    fillGrid();
    if (timed)
        profiler->stopTimer(4);

    // The work split: contiguous slices, later ones at most one larger.
    JobScheduler* scheduler = m_Scheduler ? m_Scheduler : GetJobScheduler();
    const int workers = scheduler ? scheduler->GetWorkerCount() : 0;
    int jobs = 1;
    if (workers > 0 && m_ActiveCount >= kMinMembersPerJob)
        jobs = std::max(1, std::min(std::min(4 * workers + 4, kMaxCrowdJobs), m_ActiveCount / kMinMembersPerJob));
    m_JobCount = jobs;
    m_Dt = dt;
    int assigned = 0;
    for (int k = 0; k < jobs; ++k)
    {
        // Dividing what is left by the jobs left spreads the remainder over the last slices: 10
        // members in 4 jobs give 2, 2, 3 and 3.
        const int count = (m_ActiveCount - assigned) / (jobs - k);
        m_Jobs[k] = {this, assigned, count, 0, m_SliceQueries[k] ? m_SliceQueries[k] : m_Query};
        assigned += count;
    }

    for (int phase = 1; phase <= 8; ++phase)
        runPhase(phase);
}

int32_t dtAgentCrowd::SliceJobFunc(void* data)
{
    const SliceJob& job = *static_cast<const SliceJob*>(data);
    job.crowd->runSlice(job);
    return 0;
}

void dtAgentCrowd::runSlice(const SliceJob& job)
{
    switch (job.phase)
    {
    case 1:
        phaseNeighbours(job);
        break;
    case 2:
        phaseCorners(job);
        break;
    case 4:
        phaseSteering(job);
        break;
    case 5:
        phaseAvoidance(job);
        break;
    case 8:
        phaseCorridorMove(job);
        break;
    default:
        break;
    }
}

// Runs one phase to its end before returning, so a phase can rely on the results of the one before
// for the whole crowd. The exception is phase 2 with several jobs: it follows phase 1 within each
// slice, while other slices may still be in phase 1. Corner finding must therefore not read
// another slice's neighbours.
void dtAgentCrowd::runPhase(int phase)
{
    if (phase == 3)
        return phaseLinkTriggers();
    if (phase == 6)
        return phaseCollisions();
    if (phase == 7)
        return phaseLinkCrossing();
    if (phase == 2 && m_JobCount > 1)
        return; // runs in the same job as phase 1
    JobScheduler* scheduler = m_Scheduler ? m_Scheduler : GetJobScheduler();
    const int group = m_JobCount > 1 && scheduler ? scheduler->BeginGroup(m_JobCount) : -1;
    for (int k = 0; k < m_JobCount; ++k)
    {
        m_Jobs[k].phase = phase;
        // Without a group the slices run here one after the other. Phase 2 is then added by hand,
        // because its own call returns early when there are several jobs.
        if (group < 0)
        {
            runSlice(m_Jobs[k]);
            if (phase == 1 && m_JobCount > 1)
            {
                m_Jobs[k].phase = 2;
                runSlice(m_Jobs[k]);
            }
        }
    }
    if (group < 0)
        return;
    // Submitted in a second loop, after each job has its phase number; the wait below keeps m_Jobs
    // from being changed while jobs read it.
    for (int k = 0; k < m_JobCount; ++k)
        scheduler->SubmitJob(group, phase == 1 ? &dtAgentCrowd::SliceJobFunc12 : &dtAgentCrowd::SliceJobFunc,
                             &m_Jobs[k], nullptr);
    scheduler->WaitForGroup(group);
}

int32_t dtAgentCrowd::SliceJobFunc12(void* data)
{
    SliceJob& job = *static_cast<SliceJob*>(data);
    job.crowd->phaseNeighbours(job);
    job.crowd->phaseCorners(job);
    return 0;
}

dtMoveRequest* dtAgentCrowd::findRequest(int member)
{
    for (int i = 0; i < m_RequestCount; ++i)
        if (m_Requests[i].member == member)
            return &m_Requests[i];
    return nullptr;
}

dtMoveRequest* dtAgentCrowd::appendRequest(int member)
{
    // m_Requests has as many places as there are member slots. The returned pointer holds only
    // until the members grow or updateMoveRequests closes the gaps.
    if (m_RequestCount >= m_Capacity)
        return nullptr;
    dtMoveRequest* r = &m_Requests[m_RequestCount++];
    std::memset(static_cast<void*>(r), 0, sizeof(dtMoveRequest));
    r->member = member;
    return r;
}

// Works in three passes around the path queue: hand over new targets and searches, let the queue
// work, then collect results and remove finished records. A record can stay for several updates
// while its search runs.
void dtAgentCrowd::updateMoveRequests()
{
    for (int i = 0; i < m_RequestCount; ++i)
    {
        dtMoveRequest& r = m_Requests[i];
        dtCrowdMember& m = m_Members[r.member];
        if (!m.active || !m.requestPending)
        {
            r.state = kRequestDropped;
            continue;
        }
        const dtQueryFilter* filter = &m_Filters[r.member];
        if (r.adjustedPoly)
        {
            if (r.state == kRequestAdjust)
            {
                m.corridor.MoveTargetPosition(r.adjustedPos, m_Query, filter);
                r.state = kRequestDone;
            }
            else
            {
                float reached[3];
                PolyRef visited[kRequestWalkVisited];
                int visitedCount = 0;
                // The target walks over the surface from its old place towards the new one, and
                // the polygons it crosses are appended to requestPolys. A running search can so be
                // kept and its result extended later. If the walk fails, the old target stands.
                const NavStatus status =
                    m_Query->walkAlongSurface(r.requestPolys[r.requestPolyCount - 1], r.targetPos, r.adjustedPos,
                                              filter, reached, visited, &visitedCount, kRequestWalkVisited);
                if (NavSucceeded(status))
                {
                    r.requestPolyCount =
                        MergePathEndMoved(r.requestPolys, r.requestPolyCount, kMaxRequestPolys, visited, visitedCount);
                    navCopy(r.targetPos, reached);
                }
                r.adjustedPoly = 0;
            }
        }
        if (r.state == kRequestPath)
        {
            const PolyRef first = m.corridor.firstPoly();
            const uint32_t handle =
                m_PathQueue.RequestPath(first, r.targetPoly, m.corridor.position(), r.targetPos, filter);
            // A handle of 0 means the queue did not take the search. The state stays kRequestPath,
            // so the next update tries again.
            if (handle)
            {
                // The member stands still on its polygon until the path arrives.
                r.searchHandle = handle;
                float here[3];
                navCopy(here, m.corridor.position());
                m.corridor.SetCorridor(here, m_Query, &first, 1, false);
                r.state = kRequestWaiting;
            }
        }
    }

    // The iteration limit covers the whole queue for this update. Searches that do not finish stay
    // in kRequestWaiting.
    m_PathQueue.UpdateQueue(m_MaxPathIterations);

    for (int i = 0; i < m_RequestCount; ++i)
    {
        dtMoveRequest& r = m_Requests[i];
        if (r.state != kRequestWaiting)
            continue;
        dtCrowdMember& m = m_Members[r.member];
        const NavStatus status = m_PathQueue.GetRequestStatus(r.searchHandle);
        if (NavFailed(status))
        {
            r.searchHandle = 0;
            r.state = kRequestDropped;
            m.corridor.SetValid(false);
            continue;
        }
        // Neither failed nor succeeded means the search is still running.
        if (!NavSucceeded(status))
            continue;
        int count = 0;
        uint32_t stamp = 0;
        m_PathQueue.GetPathResult(r.searchHandle, m_PathResult, &count, &stamp, kCrowdMaxPath);
        r.searchHandle = 0;
        m.corridor.SetChangeStamp(stamp);
        // The target moved after the request was made, so the end of the result is joined with the
        // polygons it crossed.
        if (r.requestPolyCount > 1)
            count = MergePathEndMoved(m_PathResult, count, kCrowdMaxPath, r.requestPolys, r.requestPolyCount);
        // A result that no longer starts where the member stands is dropped (it walked on meanwhile).
        if (count == 0 || m_PathResult[0] != m.corridor.lastPoly())
        {
            r.state = kRequestDropped;
            continue;
        }
        // The corridor may have grown while the search ran. For a corridor A B C and a result C D
        // E, front is 2: the result moves to index 2 and A B goes before it, giving A B C D E. The
        // move must come first, or the copy would overwrite the result. Whatever exceeds
        // kCrowdMaxPath is cut from the end.
        const int k = m.corridor.pathCount();
        if (k > 1)
        {
            const int front = k - 1;
            const int kept = std::min(count, kCrowdMaxPath - front);
            std::memmove(m_PathResult + front, m_PathResult, sizeof(PolyRef) * kept);
            std::memcpy(m_PathResult, m.corridor.path(), sizeof(PolyRef) * front);
            count = front + kept;
        }
        float target[3];
        navCopy(target, r.targetPos);
        // The path ends elsewhere when it is partial, was cut or had its target moved. The target
        // is then pulled to the closest point on the last polygon, so that it lies inside the
        // corridor.
        if (m_PathResult[count - 1] != r.targetPoly)
        {
            float closest[3];
            if (NavFailed(m_Query->closestPointOnPolygon(m_PathResult[count - 1], target, closest)))
            {
                r.state = kRequestDropped;
                continue;
            }
            navCopy(target, closest);
        }
        m.corridor.SetCorridor(target, m_Query, m_PathResult, count, NavHasDetail(status, kNavPartialResult));
        r.state = kRequestDone;
    }

    // Closes the gaps in place and keeps the order. States below kRequestPath are finished, and
    // their members may take a new request; the rest move down.
    int kept = 0;
    for (int i = 0; i < m_RequestCount; ++i)
    {
        if (m_Requests[i].state < kRequestPath)
        {
            m_Members[m_Requests[i].member].requestPending = 0;
            continue;
        }
        if (kept != i)
            m_Requests[kept] = m_Requests[i];
        ++kept;
    }
    m_RequestCount = kept;
}

// Optimises at most one corridor per update, that of the member waiting longest beyond the
// interval, which bounds the cost. With timers at 0.6, 0.9 and 0.7 the second one is served and
// reset, while the others keep counting and get their turn later.
void dtAgentCrowd::optimizeTopology(float dt)
{
    int best = -1;
    float bestTime = kTopologyInterval;
    for (int k = 0; k < m_ActiveCount; ++k)
    {
        dtCrowdMember& m = m_Members[m_ActiveMembers[k]];
        if (m.state != kMemberMoving || m.corridor.pathCount() <= 2)
            continue;
        m.topologyTimer += dt;
        if (m.topologyTimer > bestTime)
        {
            bestTime = m.topologyTimer;
            best = m_ActiveMembers[k];
        }
    }
    if (best < 0)
        return;
    m_Members[best].corridor.OptimizeTopology(m_Query, &m_Filters[best]);
    m_Members[best].topologyTimer = 0.0f;
}

void dtAgentCrowd::fillGrid()
{
    const int members = std::min(m_ActiveCount, kMaxGridItems);
    const int obstacles = std::min(m_ActiveObstacleCount, kMaxGridItems - members);
    float width = 0.0f, depth = 0.0f;
    for (int k = 0; k < m_ActiveCount; ++k)
    {
        const dtCrowdMember& m = m_Members[m_ActiveMembers[k]];
        // The cell is as large as the widest item box: radius 0.5 and speed 3 along x need 1 + 6 =
        // 7.
        width = std::max(width, 2.0f * m.params.radius + 2.0f * std::fabs(m.velocity[0]));
        depth = std::max(depth, 2.0f * m.params.radius + 2.0f * std::fabs(m.velocity[2]));
    }
    for (int k = 0; k < m_ActiveObstacleCount; ++k)
    {
        const dtCrowdObstacle& o = m_Obstacles[m_ActiveObstacles[k]];
        width = std::max(width, 2.0f * o.radius + 2.0f * std::fabs(o.velocity[0]));
        depth = std::max(depth, 2.0f * o.radius + 2.0f * std::fabs(o.velocity[2]));
    }
    // A cell size of zero is replaced by 1, for a crowd in which nothing has a radius or moves.
    m_Grid->ClearGrid(width > 0.0f ? width : 1.0f, depth > 0.0f ? depth : 1.0f);
    const auto add = [this](int id, const float* p, const float* v, float r)
    {
        // The box covers the way from the position to where the velocity leads in two time units.
        // At x 10 with velocity 3 and radius 0.5 it spans 9.5 to 16.5; with velocity -3 it spans
        // 3.5 to 10.5.
        const float x0 = std::min(p[0], p[0] + 2.0f * v[0]) - r, x1 = std::max(p[0], p[0] + 2.0f * v[0]) + r;
        const float z0 = std::min(p[2], p[2] + 2.0f * v[2]) - r, z1 = std::max(p[2], p[2] + 2.0f * v[2]) + r;
        m_Grid->AddItem(static_cast<uint16_t>(id), x0, z0, x1, z1);
    };
    for (int k = 0; k < members; ++k)
    {
        const dtCrowdMember& m = m_Members[m_ActiveMembers[k]];
        add(k, m.position, m.velocity, m.params.radius);
    }
    for (int k = 0; k < obstacles; ++k)
    {
        const dtCrowdObstacle& o = m_Obstacles[m_ActiveObstacles[k]];
        // Obstacle ids start after the member ids. With 20 active members, id 20 is the first
        // active obstacle and id 19 the last member.
        add(m_ActiveCount + k, o.position, o.velocity, o.radius);
    }
}

// Measures the way left along the corners, or gives infinity when the corners do not reach the
// target. Callers can compare the result with a distance without a separate test for an unknown
// length.
float dtAgentCrowd::distanceFromCorners(const dtCrowdMember& m, const float* points, const uint8_t* flags,
                                        int count) const
{
    const float inf = INFINITY;
    if (count > 0)
    {
        // Without the end flag on the last corner the path goes on beyond the list, so a sum would
        // be too short.
        if (!(flags[count - 1] & kStraightPathEnd))
            return inf;
        // From the member to the first corner, then corner to corner: legs of 3 and 4 give 7.
        float d = navDist(m.position, points);
        for (int i = 1; i < count; ++i)
            d += navDist(&points[(i - 1) * 3], &points[i * 3]);
        return d;
    }
    // With no corners the straight distance holds only if the member and its target share the one
    // polygon of the corridor.
    if (m.corridor.pathCount() == 1)
        return navDist(m.position, m.corridor.target());
    return inf;
}
