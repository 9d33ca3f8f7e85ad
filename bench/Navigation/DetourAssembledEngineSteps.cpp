// The assembled crowd stepping by the engine's crowd rules, with Detour's pieces doing the work: the path
// queue, the corridor and its merges, the local boundary, the proximity grid and the obstacle avoidance
// query. What differs from DetourCrowd's steps:
// - a path is asked of the queue alone (no short search first) from the corridor's first polygon, and the
//   agent stands on that polygon until the path arrives; a full queue is tried again the next update (the
//   agents are served in their order, the engine's requests in the order made: with two made an update the
//   queue's 8 searches are seldom all busy); a path that no longer starts where the corridor ends is
//   dropped; nothing is re-planned by the crowd;
// - topology: the agent with a corridor of more than 2 polygons whose timer passed 0.5 s longest, a search
//   of 8 iterations that must finish within them;
// - walls: collected within the radius plus 2 s of the current speed, again once the agent moved a quarter
//   of that, and dropped while the next corner ends the path or the corridor holds one polygon;
// - visibility: toward the only corner, or toward the second when the straight ray there costs less than
//   the two legs through the first; 3 corners looked at, 4 kept after the move;
// - steering: braking to stop at the path's end, separation within 2.5 radii;
// - sampling no faster than the desired speed, and the desired velocity itself when nothing is near;
// - the position moves by the previous update's velocity before the velocity changes.
// The neighbours are the engine's rule (the box swept by the next 2 s, those met within 2 s, the 8 soonest, the
// grid's cells as wide and deep as the engine's and scanned from the agent's own end, see
// DetourAssembledCrowd.cpp); the neighbour reads of steering and sampling see the agents as they were before
// the step.
#include <cfloat>

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include "DetourAssembledAgents.h"

namespace
{
const int kCornersLookedAt = 3;
const int kVisibilityVisited = 32;
const int kTopologyIterations = 8;
const int kTopologyResult = 8;
const float kTopologyTimer = 0.5f;
const float kSeparationReach = 2.5f; // radii
const float kSeparationWeight = 0.7f;

bool Moving(const Agent& a)
{
    return a.targetState != kNone;
}

float Length3(const float* v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
} // namespace

void AssembledCrowd::ServeRequestsByEngineRules()
{
    for (int k = 0; k < count; ++k)
    {
        Agent& a = agents[k];
        if (a.targetState != kRequesting)
            continue;
        const dtPolyRef first = a.corridor.getFirstPoly();
        float at[3];
        dtVcopy(at, a.corridor.getPos());
        a.queued = queue.request(first, a.targetRef, at, a.targetPos, &filter);
        if (a.queued == DT_PATHQ_INVALID)
            continue;
        a.corridor.reset(first, at);
        a.targetState = kWaitingForPath;
    }
    queue.update(kQueueIterations);
    for (int k = 0; k < count; ++k)
    {
        Agent& a = agents[k];
        if (a.targetState != kWaitingForPath)
            continue;
        const dtStatus status = queue.getRequestStatus(a.queued);
        if (dtStatusFailed(status))
        {
            a.targetState = kFailed;
            continue;
        }
        if (!dtStatusSucceed(status))
            continue;
        dtPolyRef* res = merged.data();
        int nres = 0;
        queue.getPathResult(a.queued, res, &nres, kMaxPath);
        a.queued = DT_PATHQ_INVALID;
        a.targetState = kFailed;
        const dtPolyRef* path = a.corridor.getPath();
        const int npath = a.corridor.getPathCount();
        if (nres == 0 || res[0] != path[npath - 1])
            continue;
        nres = PrependCorridor(a.corridor, res, nres);
        float target[3];
        dtVcopy(target, a.targetPos);
        if (res[nres - 1] != a.targetRef &&
            dtStatusFailed(query->closestPointOnPoly(res[nres - 1], a.targetPos, target, nullptr)))
            continue;
        a.corridor.setCorridor(target, res, nres);
        a.targetState = kValid;
    }
}

void AssembledCrowd::OptimiseTopologyByEngineRules(float dt)
{
    int chosen = -1;
    for (int k = 0; k < count; ++k)
    {
        Agent& a = agents[k];
        if (!Moving(a) || a.corridor.getPathCount() <= 2)
            continue;
        a.topologyTime += dt;
        if (a.topologyTime > kTopologyTimer && (chosen < 0 || a.topologyTime > agents[chosen].topologyTime))
            chosen = k;
    }
    if (chosen < 0)
        return;
    Agent& a = agents[chosen];
    a.topologyTime = 0.0f;
    const dtPolyRef* path = a.corridor.getPath();
    const int npath = a.corridor.getPathCount();
    if (dtStatusFailed(
            query->initSlicedFindPath(path[0], path[npath - 1], a.corridor.getPos(), a.corridor.getTarget(), &filter)))
        return;
    if (!dtStatusSucceed(query->updateSlicedFindPath(kTopologyIterations, nullptr)))
        return;
    dtPolyRef res[kTopologyResult];
    int nres = 0;
    if (dtStatusFailed(query->finalizeSlicedFindPathPartial(path, npath, res, &nres, kTopologyResult)) || nres < 1)
        return;
    std::copy(path, path + npath, merged.begin());
    const int n = dtMergeCorridorStartShortcut(merged.data(), npath, kMaxPath, res, nres);
    a.corridor.setCorridor(a.corridor.getTarget(), merged.data(), n);
}

void AssembledCrowd::CollectWallsByEngineRules(Agent& a)
{
    const int npath = a.corridor.getPathCount();
    if (npath == 0 || a.corridor.getFirstPoly() == a.corridor.getLastPoly() ||
        (a.cornerCount > 0 && (a.cornerFlags[0] & (DT_STRAIGHTPATH_END | DT_STRAIGHTPATH_OFFMESH_CONNECTION))))
    {
        a.boundary.reset();
        return;
    }
    const float range = params.radius + kHorizon * Length3(a.vel);
    if (Dist2D(a.boundary.getCenter(), a.npos) >= range * 0.25f)
        a.boundary.update(a.corridor.getFirstPoly(), a.npos, range, query, &filter);
}

// A ray from the corridor's position toward next, exactly; the polygons it crossed become the corridor's
// start when it got 99 % of the way.
void AssembledCrowd::OptimiseVisibility(Agent& a, const float* next)
{
    dtPolyRef visited[kVisibilityVisited];
    int nvisited = 0;
    float t = 0.0f, normal[3];
    query->raycast(a.corridor.getFirstPoly(), a.corridor.getPos(), next, &filter, &t, normal, visited, &nvisited,
                   kVisibilityVisited);
    if (nvisited < 2 || !(t > 0.99f))
        return;
    const int npath = a.corridor.getPathCount();
    std::copy(a.corridor.getPath(), a.corridor.getPath() + npath, merged.begin());
    const int n = dtMergeCorridorStartShortcut(merged.data(), npath, kMaxPath, visited, nvisited);
    a.corridor.setCorridor(a.corridor.getTarget(), merged.data(), n);
}

void AssembledCrowd::ShortenByEngineRules(Agent& a)
{
    a.cornerCount = a.corridor.findCorners(a.corners, a.cornerFlags, a.cornerPolys, kCornersLookedAt, query, &filter);
    const float* pos = a.corridor.getPos();
    if (a.cornerCount == 1)
    {
        if (dtVdist2DSqr(pos, a.corners) >= 0.0001f)
            OptimiseVisibility(a, a.corners);
        return;
    }
    if (a.cornerCount < 2 || dtVdist2DSqr(pos, &a.corners[3]) < 0.0001f)
        return;
    dtRaycastHit direct = {}, first = {}, second = {};
    query->raycast(a.corridor.getFirstPoly(), pos, &a.corners[3], &filter, DT_RAYCAST_USE_COSTS, &direct);
    if (direct.t != FLT_MAX)
        return;
    query->raycast(a.corridor.getFirstPoly(), pos, a.corners, &filter, DT_RAYCAST_USE_COSTS, &first);
    query->raycast(a.cornerPolys[0], a.corners, &a.corners[3], &filter, DT_RAYCAST_USE_COSTS, &second);
    if (direct.pathCost < first.pathCost + second.pathCost)
        OptimiseVisibility(a, &a.corners[3]);
}

void AssembledCrowd::SteerByEngineRules(Agent& a, float dt)
{
    a.braking = false;
    a.desiredSpeed = 0.0f;
    dtVset(a.dvel, 0.0f, 0.0f, 0.0f);
    if (!Moving(a))
        return;
    float dir[3] = {0.0f, 0.0f, 0.0f};
    if (a.corridor.getPathCount() > 0)
    {
        dtVsub(dir, a.cornerCount > 0 ? a.corners : a.corridor.getTarget(), a.npos);
        dir[1] = 0.0f;
        if (dtVlen(dir) > 0.0f)
            dtVnormalize(dir);
    }
    float speed = params.maxSpeed;
    // Braking: the goal is the corridor's target without corners, the last corner when it ends the path.
    const float* goal = a.cornerCount == 0                                         ? a.corridor.getTarget()
                        : (a.cornerFlags[a.cornerCount - 1] & DT_STRAIGHTPATH_END) ? &a.corners[(a.cornerCount - 1) * 3]
                                                                                   : nullptr;
    const auto goalDistance = [&](float limit) { return goal ? std::min(limit, Dist2D(a.npos, goal)) : limit; };
    const float reach = 2.0f * params.radius;
    const float d = goalDistance(reach);
    const float s = Length3(a.vel);
    const float step = s * dt;
    if ((d < step + 0.0001f && d < reach) || (reach < step && goalDistance(step) < step))
    {
        speed = 0.0f;
        float target[3];
        dtVcopy(target, a.corridor.getTarget());
        a.corridor.reset(a.corridor.getLastPoly(), target);
        dtVcopy(a.npos, target);
        dtVset(a.vel, 0.0f, 0.0f, 0.0f);
        a.boundary.reset();
        a.braking = true;
    }
    else if (d < reach && d * params.maxSpeed < reach * s)
    {
        speed = s - s * s * dt / (2.0f * d);
        a.boundary.reset();
        a.braking = true;
    }
    a.desiredSpeed = speed;
    dtVscale(a.dvel, dir, speed);

    const float range = kSeparationReach * params.radius;
    float sum[3] = {0.0f, 0.0f, 0.0f};
    float n = 0.0f;
    for (int i = 0; i < a.neighbourCount; ++i)
    {
        const float* op = agents[a.neighbours[i].id].seenPos;
        float diff[3];
        dtVsub(diff, a.npos, op);
        diff[1] = 0.0f;
        const float d2 = dtVlenSqr(diff);
        if (d2 < 0.00001f || d2 > range * range)
            continue;
        const float dist = std::sqrt(d2);
        dtVmad(sum, sum, diff, kSeparationWeight * (1.0f - (dist / range) * (dist / range)) / dist);
        n += 1.0f;
    }
    if (n > 0.0001f)
    {
        dtVmad(a.dvel, a.dvel, sum, 1.0f / n);
        const float speedSq = dtVlenSqr(a.dvel);
        if (speedSq > speed * speed)
            dtVscale(a.dvel, a.dvel, speed * speed / speedSq);
    }
}

void AssembledCrowd::AvoidByEngineRules(Agent& a)
{
    AddShapes(a, true);
    if (avoidance->getObstacleCircleCount() == 0 && avoidance->getObstacleSegmentCount() == 0)
        dtVcopy(a.nvel, a.dvel);
    else if (a.desiredSpeed < 0.00001f)
        dtVset(a.nvel, 0.0f, 0.0f, 0.0f);
    else
        avoidance->sampleVelocityAdaptive(a.npos, params.radius, a.desiredSpeed, a.vel, a.dvel, a.nvel, &sampling);
}

void AssembledCrowd::IntegrateByEngineRules(Agent& a, float dt)
{
    dtVmad(a.npos, a.npos, a.vel, dt);
    const float maxDelta = params.maxAcceleration * dt;
    const auto approach = [&](const float* to)
    {
        float dv[3];
        dtVsub(dv, to, a.vel);
        const float len = dtVlen(dv);
        if (len <= maxDelta)
            dtVcopy(a.vel, to);
        else
            dtVmad(a.vel, a.vel, dv, maxDelta / len);
    };
    if (!a.braking)
        return approach(a.nvel);
    if (dtVlenSqr(a.dvel) <= dtVlenSqr(a.vel))
        dtVcopy(a.vel, a.dvel);
    else
        approach(a.dvel);
    dtVcopy(a.dvel, a.vel);
    dtVcopy(a.nvel, a.vel);
}

void AssembledCrowd::UpdateByEngineRules(float dt)
{
    ServeRequestsByEngineRules();
    OptimiseTopologyByEngineRules(dt);
    FillGrid();
    for (int k = 0; k < count; ++k)
        FindNeighbours(k);
    for (int k = 0; k < count; ++k)
        CollectWallsByEngineRules(agents[k]);
    for (int k = 0; k < count; ++k)
        if (Moving(agents[k]))
            ShortenByEngineRules(agents[k]);
    for (int k = 0; k < count; ++k)
        dtVcopy(agents[k].seenPos, agents[k].npos);
    for (int k = 0; k < count; ++k)
        SteerByEngineRules(agents[k], dt);
    for (int k = 0; k < count; ++k)
    {
        dtVcopy(agents[k].seenPos, agents[k].npos);
        dtVcopy(agents[k].seenVel, agents[k].vel);
        dtVcopy(agents[k].seenDvel, agents[k].dvel);
    }
    for (int k = 0; k < count; ++k)
        AvoidByEngineRules(agents[k]);
    for (int k = 0; k < count; ++k)
        IntegrateByEngineRules(agents[k], dt);
    Collide();
    for (int k = 0; k < count; ++k)
    {
        Agent& a = agents[k];
        a.corridor.movePosition(a.npos, query, &filter);
        dtVcopy(a.npos, a.corridor.getPos());
        a.cornerCount = a.corridor.findCorners(a.corners, a.cornerFlags, a.cornerPolys, kMaxCorners, query, &filter);
    }
}
