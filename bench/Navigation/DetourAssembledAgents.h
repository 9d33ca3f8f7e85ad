#pragma once
// Inside the Detour side's module: the agents and the state of the crowd assembled from Detour's pieces,
// shared by its two ways of stepping (DetourCrowd's, in DetourAssembledCrowd.cpp, and the engine's rules,
// in DetourAssembledEngineSteps.cpp).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>
#include <DetourPathQueue.h>
#include <DetourProximityGrid.h>

#include "DetourSide.h"

const int kMaxPath = 256;
const int kQueueNodes = 4096;
const int kQueryNodes = 512;
const int kQuickSearchIterations = 20;
const int kQuickSearchPath = 32;
const int kQueueIterations = 100;
const int kRequestsAnUpdate = 8;
const int kCheckLookAhead = 10;
const float kReplanDelay = 1.0f;
const float kTopologyInterval = 0.5f;
const int kMaxCorners = 4;
const int kCollisionRounds = 4;
const float kCollisionResolve = 0.7f;
// The engine's neighbour rule: up to 64 found in the swept box, the 8 soonest within 2 s kept.
const int kMaxFound = 64;
const int kMaxNeighbours = 8;
const float kHorizon = 2.0f;
const int kMaxSegments = 8;
const float kStill[3] = {0.0f, 0.0f, 0.0f};
// DetourCrowd's own rule, for the check: the 6 nearest within the collision query range, from up to 32 found.
const int kMaxNearestFound = 32;
const int kMaxNearest = 6;

enum TargetState
{
    kNone,
    kFailed,
    kValid,
    kRequesting,
    kWaitingForQueue,
    kWaitingForPath
};

struct Neighbour
{
    int id;
    float time;
};

struct Agent
{
    dtPathCorridor corridor;
    dtLocalBoundary boundary;
    float npos[3] = {}, vel[3] = {}, dvel[3] = {}, nvel[3] = {}, disp[3] = {};
    float corners[kMaxCorners * 3] = {};
    unsigned char cornerFlags[kMaxCorners] = {};
    dtPolyRef cornerPolys[kMaxCorners] = {};
    int cornerCount = 0;
    Neighbour neighbours[kMaxNeighbours] = {};
    int neighbourCount = 0;
    int targetState = kNone;
    dtPolyRef targetRef = 0;
    float targetPos[3] = {};
    dtPathQueueRef queued = DT_PATHQ_INVALID;
    bool replan = false;
    float replanTime = 0.0f, topologyTime = 0.0f;
    // By the engine's rules: braking this update, and the members' state the sliced steps read of neighbours.
    bool braking = false;
    float desiredSpeed = 0.0f;
    float seenPos[3] = {}, seenVel[3] = {}, seenDvel[3] = {};
};

inline float Dist2D(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dz * dz);
}

// Kept sorted by time (or distance), the first of equal ones first, the best max.
inline void Insert(Neighbour* list, int& count, int max, int id, float time)
{
    int at = count;
    while (at > 0 && list[at - 1].time > time)
        --at;
    if (at >= max)
        return;
    const int moved = std::min(count, max - 1) - at;
    if (moved > 0)
        std::memmove(&list[at + 1], &list[at], sizeof(Neighbour) * moved);
    list[at] = {id, time};
    count = std::min(count + 1, max);
}
// The corridor's polygons before its last, put in front of a path that starts at its last; the new count.
int PrependCorridor(const dtPathCorridor& corridor, dtPolyRef* res, int nres);

struct AssembledCrowd
{
    DetourSideCrowdParams params = {};
    dtNavMesh* nav = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    dtPathQueue queue;
    dtProximityGrid* grid = nullptr;
    dtObstacleAvoidanceQuery* avoidance = nullptr;
    dtObstacleAvoidanceParams sampling = {};
    std::unique_ptr<Agent[]> agents;
    float xScale = 1.0f; // x as filed in the grid (see FillGrid)
    int count = 0;
    std::vector<int> order;
    std::vector<dtPolyRef> merged = std::vector<dtPolyRef>(kMaxPath);

    void CheckPaths(float dt);
    void ServeRequests();
    void OptimiseTopology(float dt);
    int QueryFromOwnEnd(float minx, float minz, float maxx, float maxz, bool downX, bool downZ, unsigned short* ids);
    void FindNeighbours(int k);
    void FindNearestNeighbours(int k);
    void Steer(Agent& a);
    // The neighbours as circles (as they were before the step when seen) and the walls that face the agent.
    void AddShapes(const Agent& a, bool seen);
    void Avoid(Agent& a);
    void Collide();
    void FillGrid();

    // The same work by the engine's crowd rules (see DetourAssembledEngineSteps.cpp).
    void UpdateByEngineRules(float dt);
    void ServeRequestsByEngineRules();
    void OptimiseTopologyByEngineRules(float dt);
    void CollectWallsByEngineRules(Agent& a);
    void ShortenByEngineRules(Agent& a);
    void OptimiseVisibility(Agent& a, const float* next);
    void SteerByEngineRules(Agent& a, float dt);
    void AvoidByEngineRules(Agent& a);
    void IntegrateByEngineRules(Agent& a, float dt);
};
