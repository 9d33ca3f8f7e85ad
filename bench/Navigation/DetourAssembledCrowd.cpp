// A crowd from Detour's public pieces (see DetourAssembledCrowd.h). With DetourCrowd's rules its update runs
// DetourCrowd's steps in DetourCrowd's order with DetourCrowd's constants: path validity and re-planning, move
// requests (a short search of 20 iterations, the rest through the path queue, eight agents an update),
// topology optimisation (one agent every half second), the proximity grid, the local boundary, neighbours,
// corners and visibility shortcuts, straight steering with separation, adaptive velocity sampling,
// acceleration-limited integration, four rounds of collision pushes, and the move along the corridor. With
// the engine's rules it steps as DetourAssembledEngineSteps.cpp says, sharing the grid, the neighbour choice
// and the collision pushes written here.
#include "DetourAssembledCrowd.h"

#include "DetourAssembledAgents.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

// Fills in the fields the adaptive sampling uses and leaves gridSize alone, which is why
// CreateAssembledCrowd gives that one a value of its own.
void SetSampling(const DetourSideCrowdParams& params, dtObstacleAvoidanceParams& sampling)
{
    sampling.velBias = params.velocityBias;
    sampling.weightDesVel = params.desiredVelocityWeight;
    sampling.weightCurVel = params.currentVelocityWeight;
    sampling.weightSide = params.sideWeight;
    sampling.weightToi = params.timeOfImpactWeight;
    sampling.horizTime = params.horizonTime;
    // Detour stores these three as single bytes, so a setting above 255 would not survive the
    // copy.
    sampling.adaptiveDivs = params.divisions;
    sampling.adaptiveRings = params.rings;
    sampling.adaptiveDepth = params.depth;
}

// Builds the crowd in full or returns null. The nav mesh stays the caller's and must outlive the
// crowd, which keeps the pointer and never frees it.
AssembledCrowd* CreateAssembledCrowd(dtNavMesh* nav, const DetourSideCrowdParams* params)
{
    std::unique_ptr<AssembledCrowd> c(new AssembledCrowd);
    c->params = *params;
    c->nav = nav;
    c->query = dtAllocNavMeshQuery();
    c->grid = dtAllocProximityGrid();
    c->avoidance = dtAllocObstacleAvoidanceQuery();
    // The order matters: the null tests come first, so that no init is called on a piece that
    // failed to allocate.
    if (!c->query || !c->grid || !c->avoidance || dtStatusFailed(c->query->init(nav, kQueryNodes)) ||
        !c->queue.init(kMaxPath, kQueueNodes, nav) ||
        !c->grid->init(params->maxAgents * 4, params->maxAgentRadius * 3.0f) ||
        !c->avoidance->init(kMaxNeighbours, kMaxSegments))
    {
        // release() gives up the unique_ptr's ownership first; otherwise the crowd would be
        // deleted a second time when c goes out of scope.
        DestroyAssembledCrowd(c.release());
        return nullptr;
    }
    c->sampling.gridSize = 33; // DetourCrowd's default; the adaptive sampling never reads it
    SetSampling(*params, c->sampling);
    // Allocated once at full size and never moved, so an agent's index can serve as its id in the
    // grid, in the neighbour lists and for the caller.
    c->agents.reset(new Agent[params->maxAgents]);
    for (int i = 0; i < params->maxAgents; ++i)
        if (!c->agents[i].corridor.init(kMaxPath))
        {
            DestroyAssembledCrowd(c.release());
            return nullptr;
        }
    return c.release();
}

// Frees the three pieces held by raw pointer before the delete; the agents, the path queue and the
// vectors go with the crowd's own destructor.
void DestroyAssembledCrowd(AssembledCrowd* crowd)
{
    if (!crowd)
        return;
    dtFreeNavMeshQuery(crowd->query);
    dtFreeProximityGrid(crowd->grid);
    dtFreeObstacleAvoidanceQuery(crowd->avoidance);
    delete crowd;
}

// Puts the agent on the nearest polygon and returns its index, or -1 when the crowd is full or no
// polygon is near. The new agent has no target until AssembledSetTarget gives it one.
int AssembledAddAgent(AssembledCrowd* crowd, const float* pos)
{
    if (crowd->count >= crowd->params.maxAgents)
        return -1;
    const float r = crowd->params.maxAgentRadius;
    // Half sizes, measured from pos: with a radius of 0.6 the search reaches 1.2 to each side and
    // 0.9 up and down.
    const float extents[] = {r * 2.0f, r * 1.5f, r * 2.0f};
    dtPolyRef ref = 0;
    float nearest[3];
    // The search can succeed and still find nothing, leaving ref at 0, so both are tested.
    if (dtStatusFailed(crowd->query->findNearestPoly(pos, extents, &crowd->filter, &ref, nearest)) || !ref)
        return -1;
    Agent& a = crowd->agents[crowd->count];
    a.corridor.reset(ref, nearest);
    a.boundary.reset();
    dtVcopy(a.npos, nearest);
    return crowd->count++;
}

// Only records the request; the search begins in the next update. Returns 0 for an unknown agent
// or a null polygon, which leaves the old target in place.
int AssembledSetTarget(AssembledCrowd* crowd, int agent, uint64_t ref, const float* target)
{
    if (agent < 0 || agent >= crowd->count || !ref)
        return 0;
    Agent& a = crowd->agents[agent];
    a.targetRef = static_cast<dtPolyRef>(ref);
    dtVcopy(a.targetPos, target);
    // Letting go of the queue's reference means that a path still being searched for the old
    // target is never read into this corridor.
    a.queued = DT_PATHQ_INVALID;
    // A new target wants a fresh search; CheckPaths sets this flag when the old corridor should
    // guide the search instead.
    a.replan = false;
    a.targetState = kRequesting;
    return 1;
}

// With a corridor A B C and a result C D E, front is 2 and the outcome is A B C D E. The shared
// polygon C comes from the result, so it appears once. res must have room for kMaxPath polygons.
int PrependCorridor(const dtPathCorridor& corridor, dtPolyRef* res, int nres)
{
    const int front = corridor.getPathCount() - 1;
    if (front <= 0)
        return nres;
    // When the two together exceed kMaxPath, the far end of the result is cut, never the part the
    // agent stands on.
    nres = std::min(nres, kMaxPath - front);
    // The result must be shifted before the corridor is copied in, or its first polygons would be
    // overwritten; memmove because the two ranges may overlap.
    std::memmove(res + front, res, sizeof(dtPolyRef) * nres);
    std::memcpy(res, corridor.getPath(), sizeof(dtPolyRef) * front);
    return nres + front;
}

// Sends agents back to kRequesting when their corridor has gone bad ahead or is running out short
// of the target. It runs before ServeRequests, so such an agent can be served in the same update.
void AssembledCrowd::CheckPaths(float dt)
{
    for (int k = 0; k < count; ++k)
    {
        Agent& a = agents[k];
        // Counts for agents in any state, as it is also the age by which ServeRequests ranks those
        // waiting.
        a.replanTime += dt;
        if (a.targetState == kNone || a.targetState == kFailed)
            continue;
        bool replan = !a.corridor.isValid(kCheckLookAhead, query, &filter);
        // A path that stops short of the target is extended as the agent nears its end: with 6
        // polygons left, the last not the target's, and 1.2 s since the last plan, it asks again.
        // The delay keeps an unreachable target from being searched for in every update.
        if (a.targetState == kValid && a.replanTime > kReplanDelay && a.corridor.getPathCount() < kCheckLookAhead &&
            a.corridor.getLastPoly() != a.targetRef)
            replan = true;
        if (replan)
        {
            a.queued = DT_PATHQ_INVALID;
            a.replan = true;
            a.targetState = kRequesting;
        }
    }
}

void AssembledCrowd::ServeRequests()
{
    // The oldest requests first, eight an update: a short search, then the queue for the rest.
    auto oldest = [this](int state)
    {
        // Both passes share this list, so the first must be finished with it before the second
        // fills it again.
        order.clear();
        for (int k = 0; k < count; ++k)
            if (agents[k].targetState == state)
                order.push_back(k);
        // Stable, so that agents with equal waiting times keep their index order and a run can be
        // repeated exactly.
        std::stable_sort(order.begin(), order.end(),
                         [this](int x, int y) { return agents[x].replanTime > agents[y].replanTime; });
        if (order.size() > static_cast<size_t>(kRequestsAnUpdate))
            order.resize(kRequestsAnUpdate);
    };
    oldest(kRequesting);
    for (int k : order)
    {
        Agent& a = agents[k];
        const dtPolyRef* path = a.corridor.getPath();
        const int npath = a.corridor.getPathCount();
        dtPolyRef found[kQuickSearchPath];
        int foundCount = 0;
        float at[3];
        // The one query object holds a single sliced search, so each agent's is begun, advanced
        // and finalised before the next agent's begins.
        query->initSlicedFindPath(path[0], a.targetRef, a.npos, a.targetPos, &filter);
        query->updateSlicedFindPath(kQuickSearchIterations, nullptr);
        // On a re-plan the old corridor is passed in, and the result ends at the polygon farthest
        // along it that the search reached; otherwise it ends at the best one found towards the
        // target.
        const dtStatus status =
            a.replan ? query->finalizeSlicedFindPathPartial(path, npath, found, &foundCount, kQuickSearchPath)
                     : query->finalizeSlicedFindPath(found, &foundCount, kQuickSearchPath);
        if (!dtStatusFailed(status) && foundCount > 0)
        {
            // The search stopped early, so the corridor's end becomes the point of its last
            // polygon closest to the target, from where the queue goes on.
            if (found[foundCount - 1] != a.targetRef)
            {
                if (dtStatusFailed(query->closestPointOnPoly(found[foundCount - 1], a.targetPos, at, nullptr)))
                    foundCount = 0;
            }
            else
                dtVcopy(at, a.targetPos);
        }
        else
            foundCount = 0;
        // Nothing usable was found: the corridor shrinks to the agent's own polygon and position,
        // so it stands still while the queue searches from there.
        if (!foundCount)
        {
            dtVcopy(at, a.npos);
            found[0] = path[0];
            foundCount = 1;
        }
        a.corridor.setCorridor(at, found, foundCount);
        // The walls were gathered for the old corridor; the reset makes AssembledUpdate collect
        // them again.
        a.boundary.reset();
        if (found[foundCount - 1] == a.targetRef)
        {
            a.targetState = kValid;
            a.replanTime = 0.0f;
        }
        else
            a.targetState = kWaitingForQueue;
    }
    // Collected after the first pass, so an agent whose short search fell short can enter the
    // queue in this same update.
    oldest(kWaitingForQueue);
    for (int k : order)
    {
        Agent& a = agents[k];
        a.queued = queue.request(a.corridor.getLastPoly(), a.targetRef, a.corridor.getTarget(), a.targetPos, &filter);
        // When the queue has no free slot the agent stays in kWaitingForQueue and tries again next
        // update, ahead of those that have waited less.
        if (a.queued != DT_PATHQ_INVALID)
            a.targetState = kWaitingForPath;
    }
    // The 100 iterations are shared by the queued searches. Running them before the statuses are
    // read lets an easy path be used in the update that asked for it.
    queue.update(kQueueIterations);
    for (int k = 0; k < count; ++k)
    {
        Agent& a = agents[k];
        if (a.targetState != kWaitingForPath)
            continue;
        dtStatus status = queue.getRequestStatus(a.queued);
        if (dtStatusFailed(status))
        {
            a.queued = DT_PATHQ_INVALID;
            // A failed request starts over from the short search, as long as there is a target.
            a.targetState = a.targetRef ? kRequesting : kFailed;
            a.replanTime = 0.0f;
            continue;
        }
        // Still being searched; the agent goes on along its partial corridor meanwhile.
        if (!dtStatusSucceed(status))
            continue;
        // The queued path continues the corridor from its last polygon: the corridor's polygons before it,
        // then the result, with any step straight back removed.
        const dtPolyRef* path = a.corridor.getPath();
        const int npath = a.corridor.getPathCount();
        dtPolyRef* res = merged.data();
        int nres = 0;
        status = queue.getPathResult(a.queued, res, &nres, kMaxPath);
        // The pieces join only if the corridor still ends on the polygon the queued search began
        // from.
        bool valid = !dtStatusFailed(status) && nres > 0 && path[npath - 1] == res[0];
        float target[3];
        dtVcopy(target, a.targetPos);
        if (valid && npath > 1)
        {
            nres = PrependCorridor(a.corridor, res, nres);
            // In A B C B D the step to C leads straight back. At j = 2 the neighbours match, C and
            // one B are removed, and A B D is left. Stepping j back lets a new reversal formed at
            // the join be caught too.
            for (int j = 1; j + 1 < nres; ++j)
                if (res[j - 1] == res[j + 1])
                {
                    std::memmove(res + j - 1, res + j + 1, sizeof(dtPolyRef) * (nres - (j + 1)));
                    nres -= 2;
                    j = std::max(0, j - 2);
                }
        }
        // The queue may also stop short of the target; the corridor then ends at the closest point
        // of its last polygon, and CheckPaths asks again later.
        if (valid && res[nres - 1] != a.targetRef)
            valid = !dtStatusFailed(query->closestPointOnPoly(res[nres - 1], a.targetPos, target, nullptr));
        if (valid)
        {
            a.corridor.setCorridor(target, res, nres);
            a.boundary.reset();
            a.targetState = kValid;
        }
        else
            a.targetState = kFailed;
        a.replanTime = 0.0f;
    }
}

// Improves one corridor an update, the one that has waited longest past half a second, which
// bounds the cost whatever the size of the crowd. Equal waits go to the lower index.
void AssembledCrowd::OptimiseTopology(float dt)
{
    if (!(params.updateFlags & DT_CROWD_OPTIMIZE_TOPO))
        return;
    int chosen = -1;
    for (int k = 0; k < count; ++k)
    {
        Agent& a = agents[k];
        if (a.targetState == kNone || a.targetState == kFailed)
            continue;
        a.topologyTime += dt;
        if (a.topologyTime >= kTopologyInterval && (chosen < 0 || a.topologyTime > agents[chosen].topologyTime))
            chosen = k;
    }
    if (chosen >= 0)
    {
        agents[chosen].corridor.optimizePathTopology(query, &filter);
        agents[chosen].topologyTime = 0.0f;
    }
}

// The engine's grid is scanned from the agent's own end of its box (x downward when it walks toward -x, z
// the same), so that when more than 64 are near, those left out are the farthest ahead. Detour's grid scans
// its cells upward in both; asked cell by cell in the engine's order, it gives the same choice. x as filed.
int AssembledCrowd::QueryFromOwnEnd(float minx, float minz, float maxx, float maxz, bool downX, bool downZ,
                                    unsigned short* ids)
{
    const float cell = grid->getCellSize();
    // The same rounding down as in Detour's grid, so these are the cells the items were filed
    // under. Only x is scaled; the caller passes both axes in world units.
    const int x0 = static_cast<int>(std::floor(minx * xScale / cell));
    const int x1 = static_cast<int>(std::floor(maxx * xScale / cell));
    const int z0 = static_cast<int>(std::floor(minz / cell)), z1 = static_cast<int>(std::floor(maxz / cell));
    int found = 0;
    for (int zi = 0; zi <= z1 - z0; ++zi)
        for (int xi = 0; xi <= x1 - x0; ++xi)
        {
            // The middle of the cell, so that a query of a single point falls in that cell
            // whatever the rounding: cell 3 of size 2 is asked at 7.
            const float x = (static_cast<float>(downX ? x1 - xi : x0 + xi) + 0.5f) * cell;
            const float z = (static_cast<float>(downZ ? z1 - zi : z0 + zi) + 0.5f) * cell;
            unsigned short inCell[kMaxFound];
            const int n = grid->queryItems(x, z, x, z, inCell, kMaxFound);
            for (int i = 0; i < n; ++i)
            {
                // An agent whose box spans several cells is filed in each, so it can turn up again
                // in a later one.
                if (std::find(ids, ids + found, inCell[i]) != ids + found)
                    continue;
                ids[found++] = inCell[i];
                // ids must hold kMaxFound entries; the scan ends as soon as they are full.
                if (found == kMaxFound)
                    return found;
            }
        }
    return found;
}

void AssembledCrowd::FindNeighbours(int k)
{
    Agent& a = agents[k];
    a.neighbourCount = 0;
    // The list was emptied just above, and FindNearestNeighbours relies on that.
    if (params.pieces == kAssembledWithDetourCrowdRules)
        return FindNearestNeighbours(k);
    const float* p = a.npos;
    const float* v = a.vel;
    const float r = params.radius;
    unsigned short ids[kMaxFound];
    // The box runs from where the agent is to where it would be in 2 s, widened by its radius. At
    // x = 10 with velocity -1.5 and radius 0.6 it spans 6.4 to 10.6 and is scanned downward.
    const int found =
        QueryFromOwnEnd(std::min(p[0], p[0] + kHorizon * v[0]) - r, std::min(p[2], p[2] + kHorizon * v[2]) - r,
                        std::max(p[0], p[0] + kHorizon * v[0]) + r, std::max(p[2], p[2] + kHorizon * v[2]) + r,
                        v[0] < 0.0f, v[2] < 0.0f, ids);
    for (int i = 0; i < found; ++i)
    {
        const int id = ids[i];
        if (id == k)
            continue;
        const Agent& o = agents[id];
        // Skips agents on another level: the two upright bodies, each from its position up by the
        // height, must overlap.
        if (o.npos[1] > p[1] + params.height || p[1] > o.npos[1] + params.height)
            continue;
        const float dist = Dist2D(p, o.npos);
        const float gap = dist - 2.0f * r;
        float time = 0.0f;
        // Agents already touching keep time 0 and so come first in the list.
        if (gap > 0.00001f)
        {
            const float rx = o.npos[0] - p[0], rz = o.npos[2] - p[2];
            const float vx = v[0] - o.vel[0], vz = v[2] - o.vel[2];
            // The gap divided by the closing speed, which is the dot product over dist. Two agents
            // 5 apart with radius 0.5, closing head-on at 2, give 5 * 4 / 10 = 2 s, just inside
            // the horizon.
            time = dist * gap / (rx * vx + rz * vz);
            // A negative time means they draw apart. Written as a negated test so that the
            // infinity from a zero closing speed is rejected as well.
            if (!(time >= 0.0f && time <= kHorizon))
                continue;
        }
        Insert(a.neighbours, a.neighbourCount, kMaxNeighbours, id, time);
    }
}

void AssembledCrowd::FindNearestNeighbours(int k)
{
    Agent& a = agents[k];
    const float range = params.collisionQueryRange;
    unsigned short ids[kMaxNearestFound];
    // Asked in plain world units, which is right because FillGrid leaves xScale at 1 under these
    // rules.
    const int found = grid->queryItems(a.npos[0] - range, a.npos[2] - range, a.npos[0] + range, a.npos[2] + range, ids,
                                       kMaxNearestFound);
    for (int i = 0; i < found; ++i)
    {
        if (ids[i] == k)
            continue;
        const Agent& o = agents[ids[i]];
        float diff[3];
        dtVsub(diff, a.npos, o.npos);
        if (std::fabs(diff[1]) >= params.height)
            continue;
        diff[1] = 0.0f;
        const float distSqr = dtVlenSqr(diff);
        // The squared distance goes in the place of the time; Insert just needs a key that grows
        // with distance.
        if (distSqr <= range * range)
            Insert(a.neighbours, a.neighbourCount, kMaxNearest, ids[i], distSqr);
    }
}

// Sets the desired velocity towards the next corner, slowed near the end and bent by separation.
// It reads the corners and neighbours gathered earlier in the update and leaves the velocity
// itself alone.
void AssembledCrowd::Steer(Agent& a)
{
    float dir[3] = {0.0f, 0.0f, 0.0f};
    if (a.cornerCount > 0)
    {
        dtVsub(dir, &a.corners[0], a.npos);
        dir[1] = 0.0f;
        dtVnormalize(dir);
    }
    // Slowing within two radii of the path's end.
    const float slowDown = params.radius * 2.0f;
    // Full speed unless the last corner found is the path's end. With radius 0.6 the slowing
    // starts at 1.2; at 0.3 from the end the agent wants a quarter of its top speed.
    float distance = slowDown;
    if (a.cornerCount > 0 && (a.cornerFlags[a.cornerCount - 1] & DT_STRAIGHTPATH_END))
        distance = std::min(dtVdist2D(a.npos, &a.corners[(a.cornerCount - 1) * 3]), slowDown);
    const float speed = params.maxSpeed;
    float dvel[3];
    dtVscale(dvel, dir, speed * distance / slowDown);
    if ((params.updateFlags & DT_CROWD_SEPARATION) && params.separationWeight > 0.001f)
    {
        const float range = params.collisionQueryRange;
        float disp[3] = {0.0f, 0.0f, 0.0f};
        float w = 0.0f;
        for (int i = 0; i < a.neighbourCount; ++i)
        {
            const Agent& o = agents[a.neighbours[i].id];
            float diff[3];
            dtVsub(diff, a.npos, o.npos);
            diff[1] = 0.0f;
            const float distSqr = dtVlenSqr(diff);
            // Agents almost on the same spot give no usable direction, and dividing by their
            // distance would blow up; Collide deals with them.
            if (distSqr < 0.00001f || distSqr > range * range)
                continue;
            const float dist = std::sqrt(distSqr);
            // Falls from the full weight at no distance to zero at the range; at half the range it
            // is 0.75 of it.
            const float weight = params.separationWeight * (1.0f - (dist / range) * (dist / range));
            dtVmad(disp, disp, diff, weight / dist);
            w += 1.0f;
        }
        if (w > 0.0001f)
        {
            // The average push, so that a dense group does not push harder merely by its number.
            dtVmad(dvel, dvel, disp, 1.0f / w);
            const float speedSqr = dtVlenSqr(dvel);
            if (speedSqr > speed * speed)
                dtVscale(dvel, dvel, speed * speed / speedSqr);
        }
    }
    dtVcopy(a.dvel, dvel);
}

void AssembledCrowd::AddShapes(const Agent& a, bool seen)
{
    // One avoidance query serves the whole crowd, so the last agent's shapes must go first.
    avoidance->reset();
    for (int i = 0; i < a.neighbourCount; ++i)
    {
        const Agent& o = agents[a.neighbours[i].id];
        avoidance->addCircle(seen ? o.seenPos : o.npos, params.radius, seen ? o.seenVel : o.vel,
                             seen ? o.seenDvel : o.dvel);
    }
    for (int j = 0; j < a.boundary.getSegmentCount(); ++j)
    {
        const float* s = a.boundary.getSegment(j);
        // The sign of the triangle's area tells which side of the wall the agent is on; walls seen
        // from behind are left out.
        if (dtTriArea2D(a.npos, s, s + 3) >= 0.0f)
            avoidance->addSegment(s, s + 3);
    }
}

void AssembledCrowd::Avoid(Agent& a)
{
    if (!(params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE))
    {
        // Without avoidance the desired velocity goes on unchanged, since the integration reads
        // nvel either way.
        dtVcopy(a.nvel, a.dvel);
        return;
    }
    AddShapes(a, false);
    avoidance->sampleVelocityAdaptive(a.npos, params.radius, params.maxSpeed, a.vel, a.dvel, a.nvel, &sampling);
}

// Moves overlapping agents apart in several rounds, as one push may cause another overlap. The
// neighbour lists are not rebuilt between rounds, so only pairs already listed are parted.
void AssembledCrowd::Collide()
{
    for (int round = 0; round < kCollisionRounds; ++round)
    {
        for (int k = 0; k < count; ++k)
        {
            Agent& a = agents[k];
            dtVset(a.disp, 0.0f, 0.0f, 0.0f);
            float w = 0.0f;
            for (int i = 0; i < a.neighbourCount; ++i)
            {
                const int id = a.neighbours[i].id;
                const Agent& o = agents[id];
                float diff[3];
                dtVsub(diff, a.npos, o.npos);
                diff[1] = 0.0f;
                float dist = dtVlenSqr(diff);
                const float reach = 2.0f * params.radius;
                if (dist > reach * reach)
                    continue;
                dist = std::sqrt(dist);
                // Each of the two takes half the overlap, eased by 0.7: with radius 0.6 and
                // centres 1.0 apart the overlap is 0.2 and the push 0.07.
                float pen = reach - dist;
                if (dist < 0.0001f)
                {
                    // On top of each other: apart sideways to the desired velocity, each its own way.
                    if (k > id)
                        dtVset(diff, -a.dvel[2], 0.0f, a.dvel[0]);
                    else
                        dtVset(diff, a.dvel[2], 0.0f, -a.dvel[0]);
                    pen = 0.01f;
                }
                else
                    pen = (1.0f / dist) * (pen * 0.5f) * kCollisionResolve;
                dtVmad(a.disp, a.disp, diff, pen);
                w += 1.0f;
            }
            if (w > 0.0001f)
                dtVscale(a.disp, a.disp, 1.0f / w);
        }
        // Applied after the pushes have been worked out, so that within a round the result does
        // not depend on the agents' order.
        for (int k = 0; k < count; ++k)
            dtVadd(agents[k].npos, agents[k].npos, agents[k].disp);
    }
}

// DetourCrowd files each agent by its circle in cells of three radii. The engine's rule files it by the box
// its next 2 s sweep, in cells as wide and as deep as the widest and the deepest such box, so that an agent
// whose sweep reaches into another's box is found by it. Detour's grid has square cells as deep as that: x is
// scaled by the depth over the width before it is filed or asked for, which makes them as wide too.
void AssembledCrowd::FillGrid()
{
    const float r = params.radius;
    const bool swept = params.pieces == kAssembledWithEngineRules;
    xScale = 1.0f;
    if (swept)
    {
        float width = 0.0f, depth = 0.0f;
        for (int k = 0; k < count; ++k)
        {
            width = std::max(width, 2.0f * r + kHorizon * std::fabs(agents[k].vel[0]));
            depth = std::max(depth, 2.0f * r + kHorizon * std::fabs(agents[k].vel[2]));
        }
        // With a widest box of 4 and a deepest of 8, x is doubled, so the widest box fills one
        // cell of 8. The radius must be above zero, or a standing crowd would divide by zero.
        xScale = depth / width;
        // The cell size is fixed when a grid is initialised, so a change of depth needs a new
        // grid.
        if (depth != grid->getCellSize())
        {
            dtFreeProximityGrid(grid);
            grid = dtAllocProximityGrid();
            // No box is larger than a cell, so it touches at most two along each axis, hence four
            // entries an agent.
            grid->init(params.maxAgents * 4, depth);
        }
    }
    grid->clear();
    for (int k = 0; k < count; ++k)
    {
        const float* p = agents[k].npos;
        // A zero velocity reduces the swept box to the square around the agent's circle.
        const float* v = swept ? agents[k].vel : kStill;
        grid->addItem(static_cast<unsigned short>(k), (std::min(p[0], p[0] + kHorizon * v[0]) - r) * xScale,
                      std::min(p[2], p[2] + kHorizon * v[2]) - r, (std::max(p[0], p[0] + kHorizon * v[0]) + r) * xScale,
                      std::max(p[2], p[2] + kHorizon * v[2]) + r);
    }
}

// The steps are separate passes over the crowd because later ones read what earlier ones left in
// other agents; merging loops can make the outcome depend on agent order.
void AssembledUpdate(AssembledCrowd* c, float dt)
{
    if (c->params.pieces == kAssembledWithEngineRules)
        return c->UpdateByEngineRules(dt);
    c->CheckPaths(dt);
    c->ServeRequests();
    c->OptimiseTopology(dt);
    c->FillGrid();
    const float range = c->params.collisionQueryRange;
    for (int k = 0; k < c->count; ++k)
    {
        Agent& a = c->agents[k];
        const float threshold = range * 0.25f;
        // Walls are gathered again once the agent has moved a quarter of the range from where they
        // were collected, or when their polygons no longer pass. With a range of 12 that is 3
        // units.
        if (dtVdist2DSqr(a.npos, a.boundary.getCenter()) > threshold * threshold ||
            !a.boundary.isValid(c->query, &c->filter))
            a.boundary.update(a.corridor.getFirstPoly(), a.npos, range, c->query, &c->filter);
        c->FindNeighbours(k);
    }
    for (int k = 0; k < c->count; ++k)
    {
        Agent& a = c->agents[k];
        a.cornerCount = 0;
        if (a.targetState == kNone)
            continue;
        a.cornerCount =
            a.corridor.findCorners(a.corners, a.cornerFlags, a.cornerPolys, kMaxCorners, c->query, &c->filter);
        if ((c->params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && a.cornerCount > 0)
        {
            // Aims the shortcut at the second corner if there is one. The corners are already
            // found, so a shortened corridor shows in the next update's corners.
            const float* next = &a.corners[std::min(1, a.cornerCount - 1) * 3];
            a.corridor.optimizePathVisibility(next, c->params.pathOptimizationRange, c->query, &c->filter);
        }
    }
    for (int k = 0; k < c->count; ++k)
        if (c->agents[k].targetState != kNone)
            c->Steer(c->agents[k]);
    // Must follow the whole steering pass, since Avoid reads the neighbours' desired velocities as
    // well as the agent's own.
    for (int k = 0; k < c->count; ++k)
        c->Avoid(c->agents[k]);
    const float maxDelta = c->params.maxAcceleration * dt;
    for (int k = 0; k < c->count; ++k)
    {
        Agent& a = c->agents[k];
        float dv[3];
        dtVsub(dv, a.nvel, a.vel);
        const float ds = dtVlen(dv);
        // Limits the change of velocity, not the speed: at an acceleration of 8 and a step of 0.05
        // s it may change by 0.4 at most.
        if (ds > maxDelta)
            dtVscale(dv, dv, maxDelta / ds);
        dtVadd(a.vel, a.vel, dv);
        // A tiny leftover velocity is set to zero so that the agent comes to rest instead of
        // creeping.
        if (dtVlen(a.vel) > 0.0001f)
            dtVmad(a.npos, a.npos, a.vel, dt);
        else
            dtVset(a.vel, 0.0f, 0.0f, 0.0f);
    }
    c->Collide();
    for (int k = 0; k < c->count; ++k)
    {
        Agent& a = c->agents[k];
        // Integration and pushes ignore the mesh; the corridor moves along its surface towards the
        // new point, and the position it reaches is taken back as the agent's own.
        a.corridor.movePosition(a.npos, c->query, &c->filter);
        dtVcopy(a.npos, a.corridor.getPos());
        // Without a target the corridor is cut to the polygon underfoot, so it does not trail
        // polygons as the agent is pushed about.
        if (a.targetState == kNone)
            a.corridor.reset(a.corridor.getFirstPoly(), a.npos);
    }
}

// The index is not checked here or in the two functions below; it must be one AssembledAddAgent
// returned.
void AssembledAgentPosition(const AssembledCrowd* crowd, int agent, float* pos)
{
    dtVcopy(pos, crowd->agents[agent].npos);
}

int AssembledAgentNeighbours(const AssembledCrowd* crowd, int agent)
{
    return crowd->agents[agent].neighbourCount;
}

// Gives 1 from the request until a path is settled, including while the agent already walks a
// partial one; a failed target counts as not waiting.
int AssembledAgentWaiting(const AssembledCrowd* crowd, int agent)
{
    const int state = crowd->agents[agent].targetState;
    return state == kRequesting || state == kWaitingForQueue || state == kWaitingForPath ? 1 : 0;
}
