#pragma once
// dtAgentCrowd: moves every navigation agent of a scene over the tiled mesh. It owns one member per
// agent, the obstacles they avoid, the pending move requests, a path request queue, the neighbour grid,
// five avoidance presets and the link crossings. Once per frame Update plans, steers, avoids,
// integrates and moves every active member; with job workers the per-member phases run on slices of at
// least 50 members (at most 16 jobs), each group waited for, and the phases that touch all members or
// the occupied links run on the main thread.
//
//   dtAgentCrowd crowd;
//   crowd.Init(4, 100);
//   crowd.AttachNavMesh(&mesh, walkableRadius * 10);
//   crowd.AddMember(pos, params, handle);
//   crowd.RequestGoal(handle, polygon, goal);
//   crowd.Update(dt, &profiler);
//
// Members and obstacles are addressed by slot index (-1 none); arrays grow by doubling. The mesh is not
// owned and must outlive the crowd. Main thread only; member operations must not run during Update.
#include <cstdint>

#include "Runtime/Navigation/Crowd/CrowdTypes.h"
#include "Runtime/Navigation/Crowd/PathRequestQueue.h"
#include "Runtime/Navigation/Crowd/VelocitySampler.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtHeightQuery;
class dtNeighbourGrid;
class JobScheduler;

const int kAvoidancePresets = 5;
const int kMaxCrowdJobs = 16;
const int kMinMembersPerJob = 50;

class dtAgentCrowd
{
  public:
    dtAgentCrowd();
    ~dtAgentCrowd();
    dtAgentCrowd(const dtAgentCrowd&) = delete;
    dtAgentCrowd& operator=(const dtAgentCrowd&) = delete;

    bool Init(int initialCapacity, int maxPathIterations);
    bool AttachNavMesh(const dtNavMesh* mesh, float queryRadius);
    void SetHeightQuery(const dtHeightQuery* heightQuery);
    void Purge();
    // The scheduler whose workers run the slices; null (the default) uses the process-wide one.
    void SetJobScheduler(JobScheduler* scheduler) { m_Scheduler = scheduler; }

    void Update(float dt, dtContext* profiler);

    // Members. Every operation that takes a position, velocity or parameter record refuses one with a
    // NaN or infinite number: it answers false and leaves the member as it was (AssignPath leaves it
    // idle with an invalid corridor), so one bad caller never reaches a neighbour.
    bool AddMember(const float* position, const dtCrowdMemberParams& params, int& handle);
    void RemoveMember(int& handle);
    bool SetMemberParams(int handle, const dtCrowdMemberParams& params);
    void RefilterMember(int handle);
    void SetAreaCost(int handle, int area, float cost);
    void SetAreaCostForAll(int area, float cost);
    void SetAreaCosts(int handle, const float* costs, int n);
    const dtQueryFilter& GetFilter(int handle) const { return m_Filters[handle]; }
    const dtCrowdMember& GetMember(int handle) const { return m_Members[handle]; }
    dtCrowdMember& GetMember(int handle) { return m_Members[handle]; }
    const dtLinkTraversal& GetLinkTraversal(int handle) const { return m_Traversals[handle]; }
    bool SetMemberVelocity(int handle, const float* velocity);
    // Inline: the agents' frame step sets it for every member each frame.
    void SetMemberStopped(int handle, bool stopped) { m_Members[handle].stopped = stopped ? 1 : 0; }
    bool RequestGoal(int handle, PolyRef polygon, const float* position);
    bool RetargetGoal(int handle, PolyRef polygon, const float* position);
    void ClearGoal(int handle);
    void AssignPath(int handle, const float* sourcePosition, const float* targetPosition, const PolyRef* polygons,
                    int n, bool partial);
    bool PlaceMember(int handle, const float* position);
    bool MoveMember(int handle, const float* position);
    bool ReattachMember(int handle);
    void FinishLinkTraversal(int handle);
    // The cached distance (inline, as the agents' frame step reads it for every member each frame), else
    // measured.
    float GetDistanceLeft(int handle)
    {
        const float cached = m_Members[handle].distanceLeft;
        return cached >= 0.0f ? cached : MeasureDistanceLeft(handle);
    }
    void GetMemberSteeringTarget(int handle, float* target) const;
    bool IsCorridorStale(int handle) const { return m_Members[handle].corridor.IsCorridorStale(); }
    bool IsLinkOccupied(PolyRef link) const;
    void SetLinkReference(int handle, PolyRef link) { m_Traversals[handle].linkRef = link; }

    // Obstacles.
    bool AddObstacle(int& handle);
    void RemoveObstacle(int& handle);
    // The record of a live obstacle handle; its owner writes position, velocity and cylinder directly
    // or through the setters, which refuse NaN and infinite numbers.
    dtCrowdObstacle& GetObstacle(int handle) { return m_Obstacles[handle]; }
    bool SetObstaclePosition(int handle, const float* position);
    bool SetObstacleVelocity(int handle, const float* velocity);
    bool SetObstacleShape(int handle, float radius, float height);

    int capacity() const { return m_Capacity; }
    int freeHead() const { return m_FreeHead; }
    int obstacleCapacity() const { return m_ObstacleCapacity; }
    int obstacleCount() const { return m_ObstacleCount; }
    int moveRequestCount() const { return m_RequestCount; }
    const dtMoveRequest& moveRequest(int i) const { return m_Requests[i]; }
    const dtNeighbourGrid* grid() const { return m_Grid; }
    dtVelocitySamplerParams& avoidancePreset(int type) { return m_Presets[type]; }
    const float* queryExtents() const { return m_QueryExtents; }
    dtNavMeshQuery* query() const { return m_Query; }
    // How the last update split its members: the job count and each slice's length.
    int lastJobCount() const { return m_JobCount; }
    int lastSliceLength(int job) const { return m_Jobs[job].count; }

  private:
    // +infinity while crossing a link, else along fresh corners.
    float MeasureDistanceLeft(int handle);
    // One slice of the active list; the job records reach the workers through SubmitJob.
    struct SliceJob
    {
        dtAgentCrowd* crowd;
        int begin;
        int count;
        int phase;
        dtNavMeshQuery* query;
    };
    // What neighbours read of a member during the phases that write positions and velocities. Each
    // slice writes its own members' entries at the end of the phase before, so that no pass over all
    // members runs on the main thread between the groups.
    struct MemberSnapshot
    {
        float position[3];
        float velocity[3];
        float desiredVelocity[3];
    };

    bool growMembers(int newCapacity);
    bool growObstacles(int newCapacity);
    bool rebuildGrid();
    void initMemberSlot(int slot);
    dtMoveRequest* findRequest(int member);
    dtMoveRequest* appendRequest(int member);
    void updateMoveRequests();
    void optimizeTopology(float dt);
    void fillGrid();
    void runPhase(int phase);
    static int32_t SliceJobFunc(void* data);
    // Phases 1 and 2 of one slice in one job.
    static int32_t SliceJobFunc12(void* data);
    void runSlice(const SliceJob& job);
    float distanceFromCorners(const dtCrowdMember& m, const float* points, const uint8_t* flags, int count) const;

    // The phases (CrowdPhases.cpp); sliced ones take the slice, the others run over all members.
    void phaseNeighbours(const SliceJob& job);
    void phaseCorners(const SliceJob& job);
    void phaseLinkTriggers();
    void phaseSteering(const SliceJob& job);
    void phaseAvoidance(const SliceJob& job);
    void phaseCollisions();
    void phaseLinkCrossing();
    void phaseCorridorMove(const SliceJob& job);
    // Neighbour reads of the sliced phases that run while other slices write.
    void snapshotSlice(const SliceJob& job, MemberSnapshot* snapshot) const;
    const float* neighbourPosition(const MemberSnapshot* snapshot, int id) const;
    const float* neighbourVelocity(const MemberSnapshot* snapshot, int id) const;
    const float* neighbourDesiredVelocity(const MemberSnapshot* snapshot, int id) const;
    float neighbourRadius(int id) const;
    int neighbourPriority(int id) const;

    int m_Capacity = 0;
    int m_FreeHead = 0;
    int m_MaxPathIterations = 100;
    dtCrowdMember* m_Members = nullptr;
    dtLinkTraversal* m_Traversals = nullptr;
    dtQueryFilter* m_Filters = nullptr;
    dtPathRequestQueue m_PathQueue;
    dtVelocitySamplerParams m_Presets[kAvoidancePresets];
    dtNeighbourGrid* m_Grid = nullptr;
    PolyRef* m_PathResult = nullptr;
    PolyRef* m_OccupiedLinks = nullptr;
    int m_OccupiedCapacity = 0;
    int m_OccupiedCount = 0;
    int32_t* m_ActiveMembers = nullptr;
    int m_ActiveCount = 0;
    int32_t* m_ActiveObstacles = nullptr;
    int m_ActiveObstacleCount = 0;
    int m_ObstacleCapacity = 0;
    int m_ObstacleCount = 0;
    uint8_t* m_ObstacleInUse = nullptr;
    dtCrowdObstacle* m_Obstacles = nullptr;
    float m_QueryExtents[3] = {};
    dtMoveRequest* m_Requests = nullptr;
    int m_RequestCount = 0;
    dtNavMeshQuery* m_Query = nullptr;
    const dtNavMesh* m_Mesh = nullptr;

    dtNavMeshQuery* m_SliceQueries[kMaxCrowdJobs] = {};
    SliceJob m_Jobs[kMaxCrowdJobs] = {};
    int m_JobCount = 0;
    float m_Dt = 0.0f;
    // One entry per active-list position: after phase 2 (read by phase 4), after phase 4 (read by 5).
    MemberSnapshot* m_BeforeSteering = nullptr;
    MemberSnapshot* m_BeforeAvoidance = nullptr;
    JobScheduler* m_Scheduler = nullptr;
};
