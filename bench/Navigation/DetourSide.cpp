// The Detour side of the navigation benchmarks (see DetourSide.h): a module holding Detour and
// DetourCrowd, reached only through NorvoDetourSideTable.
#include "DetourSide.h"

#include "DetourAssembledCrowd.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>

namespace
{
const int kVertsPerPoly = 6;
const int kMaxPath = 4096;

struct Mesh
{
    dtNavMesh* nav = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    std::vector<dtPolyRef> path = std::vector<dtPolyRef>(kMaxPath);
    // The search placed on portals: Detour's node pool and open list of their own.
    std::unique_ptr<dtNodePool> pool;
    std::unique_ptr<dtNodeQueue> open;
    // Each node's heuristic, by pool index: a polygon's own, found when the node is first reached.
    std::vector<float> heuristics;
};

// The engine's neighbour codes back in the polygon-mesh form Detour builds from: a wall or a border
// side is 0x8000 | direction (0xf a wall), a polygon its index.
uint16_t BuilderNeighbour(uint16_t stored)
{
    if (stored == 0)
        return 0xffff;
    if (!(stored & 0x8000))
        return static_cast<uint16_t>(stored - 1);
    switch (stored & 0xff)
    {
    case 4:
        return 0x8000 | 0; // -x
    case 2:
        return 0x8000 | 1; // +z
    case 0:
        return 0x8000 | 2; // +x
    case 6:
        return 0x8000 | 3; // -z
    default:
        return 0xffff;
    }
}

uint16_t Quantise(float value, float origin, float cell)
{
    return static_cast<uint16_t>(std::lround((value - origin) / cell));
}

bool AddTile(dtNavMesh& nav, const DetourSideTile& tile)
{
    std::vector<uint16_t> verts(size_t(tile.vertCount) * 3);
    for (int i = 0; i < tile.vertCount; ++i)
    {
        verts[i * 3 + 0] = Quantise(tile.verts[i * 3 + 0], tile.bmin[0], tile.cellSize);
        verts[i * 3 + 1] = Quantise(tile.verts[i * 3 + 1], tile.bmin[1], tile.cellHeight);
        verts[i * 3 + 2] = Quantise(tile.verts[i * 3 + 2], tile.bmin[2], tile.cellSize);
    }
    std::vector<uint16_t> polys(size_t(tile.polyCount) * kVertsPerPoly * 2, 0xffff);
    for (int p = 0; p < tile.polyCount; ++p)
        for (int k = 0; k < kVertsPerPoly; ++k)
        {
            const uint16_t v = tile.polyVerts[p * kVertsPerPoly + k];
            if (v == 0xffff)
                break;
            polys[p * kVertsPerPoly * 2 + k] = v;
            polys[p * kVertsPerPoly * 2 + kVertsPerPoly + k] =
                BuilderNeighbour(tile.polyNeighbours[p * kVertsPerPoly + k]);
        }
    dtNavMeshCreateParams params = {};
    params.verts = verts.data();
    params.vertCount = tile.vertCount;
    params.polys = polys.data();
    params.polyFlags = tile.polyFlags;
    params.polyAreas = tile.polyAreas;
    params.polyCount = tile.polyCount;
    params.nvp = kVertsPerPoly;
    params.tileX = tile.x;
    params.tileY = tile.y;
    params.tileLayer = tile.layer;
    for (int k = 0; k < 3; ++k)
    {
        params.bmin[k] = tile.bmin[k];
        params.bmax[k] = tile.bmax[k];
    }
    params.walkableHeight = tile.agentHeight;
    params.walkableRadius = tile.agentRadius;
    params.walkableClimb = tile.agentClimb;
    params.cs = tile.cellSize;
    params.ch = tile.cellHeight;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return false;
    if (dtStatusFailed(nav.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr)))
    {
        dtFree(data);
        return false;
    }
    return true;
}

void DestroyMesh(void* handle)
{
    Mesh* mesh = static_cast<Mesh*>(handle);
    if (!mesh)
        return;
    dtFreeNavMeshQuery(mesh->query);
    dtFreeNavMesh(mesh->nav);
    delete mesh;
}

void* CreateMesh(const DetourSideMeshParams* params, const DetourSideTile* tiles, int tileCount, int maxNodes)
{
    Mesh* mesh = new Mesh;
    mesh->nav = dtAllocNavMesh();
    mesh->query = dtAllocNavMeshQuery();
    dtNavMeshParams init = {};
    for (int k = 0; k < 3; ++k)
        init.orig[k] = params->orig[k];
    init.tileWidth = params->tileWidth;
    init.tileHeight = params->tileHeight;
    init.maxTiles = params->maxTiles;
    init.maxPolys = params->maxPolys;
    bool ok = mesh->nav && mesh->query && dtStatusSucceed(mesh->nav->init(&init));
    for (int i = 0; ok && i < tileCount; ++i)
        ok = AddTile(*mesh->nav, tiles[i]);
    ok = ok && dtStatusSucceed(mesh->query->init(mesh->nav, maxNodes));
    if (ok)
    {
        mesh->pool.reset(new dtNodePool(maxNodes, static_cast<int>(dtNextPow2(static_cast<unsigned>(maxNodes / 4)))));
        mesh->open.reset(new dtNodeQueue(maxNodes));
        mesh->heuristics.resize(static_cast<size_t>(maxNodes) + 1);
    }
    if (!ok)
    {
        DestroyMesh(mesh);
        return nullptr;
    }
    return mesh;
}

// Detour's own pieces (its mesh, node pool, open list, triangle heights and straight path) searching by
// two other rules: a node enters a polygon at the point of its portal nearest to its parent's position, kept 5 %
// of the portal's length from either end, and the heuristic is the distance from the goal to the polygon's closest
// point (scaled by 0.999) instead of to the node. Ground polygons only, as on the baked yards.
int FindPathOnPortals(void* handle, uint64_t startRef, uint64_t endRef, const float* startPos, const float* endPos,
                      float* corners, int maxCorners, int* pathPolys)
{
    Mesh& mesh = *static_cast<Mesh*>(handle);
    const dtNavMesh& nav = *mesh.nav;
    dtNodePool& pool = *mesh.pool;
    dtNodeQueue& open = *mesh.open;
    const dtPolyRef endPoly = static_cast<dtPolyRef>(endRef);
    // The rule's closest point, written plainly over Detour's tile data: endPos itself over the polygon, else the
    // nearest point of its outline (the first edge on ties), at the height of the first detail triangle that
    // answers there (kept as on the outline where none does). Detour's own closestPointOnPoly walks the detail
    // edges instead, a dearer and different point.
    auto heuristic = [&](const dtMeshTile* tile, const dtPoly* poly)
    {
        const int nv = poly->vertCount;
        const float* v[DT_VERTS_PER_POLYGON];
        for (int i = 0; i < nv; ++i)
            v[i] = &tile->verts[poly->verts[i] * 3];
        bool inside = false;
        float bestSq = 3.4028235e38f, bestT = 0.0f;
        int bestEdge = 0;
        for (int i = 0, j = nv - 1; i < nv; j = i++)
        {
            const float* a = v[j];
            const float* b = v[i];
            if (((b[2] > endPos[2]) != (a[2] > endPos[2])) &&
                (endPos[0] < (a[0] - b[0]) * (endPos[2] - b[2]) / (a[2] - b[2]) + b[0]))
                inside = !inside;
            const float dx = b[0] - a[0], dz = b[2] - a[2];
            const float lenSq = dx * dx + dz * dz;
            float t = lenSq > 0.0f ? ((endPos[0] - a[0]) * dx + (endPos[2] - a[2]) * dz) / lenSq : 0.0f;
            t = std::min(1.0f, std::max(0.0f, t));
            const float ex = a[0] + t * dx - endPos[0], ez = a[2] + t * dz - endPos[2];
            if (ex * ex + ez * ez < bestSq)
            {
                bestSq = ex * ex + ez * ez;
                bestT = t;
                bestEdge = j;
            }
        }
        float closest[3];
        if (inside)
            dtVcopy(closest, endPos);
        else
            dtVlerp(closest, v[bestEdge], v[(bestEdge + 1) % nv], bestT);
        const dtPolyDetail& pd = tile->detailMeshes[poly - tile->polys];
        for (int k = 0; k < pd.triCount; ++k)
        {
            const unsigned char* t = &tile->detailTris[(pd.triBase + k) * 4];
            const float* p[3];
            for (int m = 0; m < 3; ++m)
                p[m] = t[m] < nv ? v[t[m]] : &tile->detailVerts[(pd.vertBase + t[m] - nv) * 3];
            float h;
            if (dtClosestHeightPointTriangle(closest, p[0], p[1], p[2], h))
            {
                closest[1] = h;
                break;
            }
        }
        return dtVdist(endPos, closest) * 0.999f;
    };
    // A query that starts in its end polygon searches nothing, as under Detour's own rules.
    if (startRef == endRef)
    {
        mesh.path[0] = endPoly;
        *pathPolys = 1;
        int cornerCount = 0;
        if (dtStatusFailed(mesh.query->findStraightPath(startPos, endPos, mesh.path.data(), 1, corners, nullptr,
                                                        nullptr, &cornerCount, maxCorners)))
            return -1;
        return cornerCount;
    }
    pool.clear();
    open.clear();
    dtNode* start = pool.getNode(static_cast<dtPolyRef>(startRef));
    if (!start)
        return -1;
    dtVcopy(start->pos, startPos);
    start->pidx = 0;
    start->cost = 0.0f;
    const dtMeshTile* startTile = nullptr;
    const dtPoly* startPoly = nullptr;
    nav.getTileAndPolyByRefUnsafe(start->id, &startTile, &startPoly);
    start->total = heuristic(startTile, startPoly);
    mesh.heuristics[pool.getNodeIdx(start)] = start->total;
    start->flags = DT_NODE_OPEN;
    open.push(start);
    dtNode* last = start;
    float lastHeuristic = start->total;
    while (!open.empty())
    {
        dtNode* best = open.pop();
        best->flags = (best->flags & ~DT_NODE_OPEN) | DT_NODE_CLOSED;
        if (best->id == endPoly)
        {
            last = best;
            break;
        }
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        nav.getTileAndPolyByRefUnsafe(best->id, &tile, &poly);
        const dtPolyRef parentRef = best->pidx ? pool.getNodeAtIdx(best->pidx)->id : 0;
        const float areaCost = mesh.filter.getAreaCost(poly->getArea());
        for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
        {
            const dtLink& link = tile->links[i];
            const dtPolyRef n = link.ref;
            if (!n || n == parentRef)
                continue;
            const dtMeshTile* nextTile = nullptr;
            const dtPoly* nextPoly = nullptr;
            nav.getTileAndPolyByRefUnsafe(n, &nextTile, &nextPoly);
            if (!(nextPoly->flags & mesh.filter.getIncludeFlags()) ||
                (nextPoly->flags & mesh.filter.getExcludeFlags()) || nextPoly->getType() != DT_POLYTYPE_GROUND)
                continue;
            dtNode* node = pool.getNode(n);
            if (!node)
                continue;
            const bool reached = (node->flags & (DT_NODE_OPEN | DT_NODE_CLOSED)) != 0;
            if (!reached)
            {
                const float* v0 = &tile->verts[poly->verts[link.edge] * 3];
                const float* v1 = &tile->verts[poly->verts[(link.edge + 1) % poly->vertCount] * 3];
                float left[3], right[3];
                dtVcopy(left, v0);
                dtVcopy(right, v1);
                if (link.side != 0xff && (link.bmin != 0 || link.bmax != 255))
                {
                    dtVlerp(left, v0, v1, std::max(0.0f, link.bmin / 255.0f));
                    dtVlerp(right, v0, v1, std::min(1.0f, link.bmax / 255.0f));
                }
                float d[3], rel[3];
                dtVsub(d, right, left);
                dtVsub(rel, best->pos, left);
                const float lengthSq = dtVdot(d, d);
                if (lengthSq > 0.0001f)
                    dtVlerp(node->pos, left, right, std::min(0.95f, std::max(0.05f, dtVdot(rel, d) / lengthSq)));
                else
                    dtVcopy(node->pos, left);
            }
            float cost = best->cost + dtVdist(best->pos, node->pos) * areaCost;
            float h = 0.0f;
            if (n == endPoly)
                cost += dtVdist(node->pos, endPos) * mesh.filter.getAreaCost(nextPoly->getArea());
            else if (reached)
                h = mesh.heuristics[pool.getNodeIdx(node)];
            else
                h = mesh.heuristics[pool.getNodeIdx(node)] = heuristic(nextTile, nextPoly);
            if (h < lastHeuristic)
            {
                lastHeuristic = h;
                last = node;
            }
            const float total = cost + h;
            if ((node->flags & (DT_NODE_OPEN | DT_NODE_CLOSED)) && total >= node->total)
                continue;
            node->pidx = pool.getNodeIdx(best);
            node->id = n;
            node->cost = cost;
            node->total = total;
            node->flags &= ~DT_NODE_CLOSED;
            if (node->flags & DT_NODE_OPEN)
                open.modify(node);
            else
            {
                node->flags |= DT_NODE_OPEN;
                open.push(node);
            }
        }
    }
    int count = 0;
    for (const dtNode* node = last; node && count < kMaxPath; node = pool.getNodeAtIdx(node->pidx))
        mesh.path[count++] = node->id;
    std::reverse(mesh.path.begin(), mesh.path.begin() + count);
    *pathPolys = count;
    int cornerCount = 0;
    if (dtStatusFailed(mesh.query->findStraightPath(startPos, endPos, mesh.path.data(), count, corners, nullptr,
                                                    nullptr, &cornerCount, maxCorners)))
        return -1;
    return cornerCount;
}

int FindNearestPoly(void* handle, const float* pos, const float* extents, uint64_t* ref, float* nearest)
{
    Mesh& mesh = *static_cast<Mesh*>(handle);
    dtPolyRef found = 0;
    if (dtStatusFailed(mesh.query->findNearestPoly(pos, extents, &mesh.filter, &found, nearest)) || !found)
        return 0;
    *ref = found;
    return 1;
}

int FindPath(void* handle, uint64_t startRef, uint64_t endRef, const float* startPos, const float* endPos,
             float* corners, int maxCorners, int* pathPolys)
{
    Mesh& mesh = *static_cast<Mesh*>(handle);
    int count = 0;
    if (dtStatusFailed(mesh.query->findPath(static_cast<dtPolyRef>(startRef), static_cast<dtPolyRef>(endRef), startPos,
                                            endPos, &mesh.filter, mesh.path.data(), &count, kMaxPath)))
        return -1;
    *pathPolys = count;
    int cornerCount = 0;
    if (dtStatusFailed(mesh.query->findStraightPath(startPos, endPos, mesh.path.data(), count, corners, nullptr,
                                                    nullptr, &cornerCount, maxCorners)))
        return -1;
    return cornerCount;
}

struct Crowd
{
    dtCrowd* crowd = nullptr;
    AssembledCrowd* pieces = nullptr;
    dtCrowdAgentParams agent = {};
};

void DestroyCrowd(void* handle)
{
    Crowd* crowd = static_cast<Crowd*>(handle);
    if (!crowd)
        return;
    dtFreeCrowd(crowd->crowd);
    DestroyAssembledCrowd(crowd->pieces);
    delete crowd;
}

void* CreateCrowd(void* meshHandle, const DetourSideCrowdParams* params)
{
    Mesh& mesh = *static_cast<Mesh*>(meshHandle);
    Crowd* crowd = new Crowd;
    if (params->pieces != kDetourCrowd)
    {
        crowd->pieces = CreateAssembledCrowd(mesh.nav, params);
        if (!crowd->pieces)
        {
            DestroyCrowd(crowd);
            return nullptr;
        }
        return crowd;
    }
    crowd->crowd = dtAllocCrowd();
    if (!crowd->crowd || !crowd->crowd->init(params->maxAgents, params->maxAgentRadius, mesh.nav))
    {
        DestroyCrowd(crowd);
        return nullptr;
    }
    dtCrowdAgentParams& agent = crowd->agent;
    agent.radius = params->radius;
    agent.height = params->height;
    agent.maxAcceleration = params->maxAcceleration;
    agent.maxSpeed = params->maxSpeed;
    agent.collisionQueryRange = params->collisionQueryRange;
    agent.pathOptimizationRange = params->pathOptimizationRange;
    agent.separationWeight = params->separationWeight;
    agent.updateFlags = params->updateFlags;
    agent.obstacleAvoidanceType = 0;
    agent.queryFilterType = 0;
    dtObstacleAvoidanceParams avoidance = *crowd->crowd->getObstacleAvoidanceParams(0);
    SetSampling(*params, avoidance);
    crowd->crowd->setObstacleAvoidanceParams(0, &avoidance);
    return crowd;
}

int AddAgent(void* handle, const float* pos)
{
    Crowd& crowd = *static_cast<Crowd*>(handle);
    if (crowd.pieces)
        return AssembledAddAgent(crowd.pieces, pos);
    return crowd.crowd->addAgent(pos, &crowd.agent);
}

int SetTarget(void* handle, int agent, uint64_t ref, const float* target)
{
    Crowd& crowd = *static_cast<Crowd*>(handle);
    if (crowd.pieces)
        return AssembledSetTarget(crowd.pieces, agent, ref, target);
    return crowd.crowd->requestMoveTarget(agent, static_cast<dtPolyRef>(ref), target) ? 1 : 0;
}

void UpdateCrowd(void* handle, float dt)
{
    Crowd& crowd = *static_cast<Crowd*>(handle);
    if (crowd.pieces)
        AssembledUpdate(crowd.pieces, dt);
    else
        crowd.crowd->update(dt, nullptr);
}

void AgentPosition(void* handle, int agent, float* pos)
{
    const Crowd& crowd = *static_cast<Crowd*>(handle);
    if (crowd.pieces)
        return AssembledAgentPosition(crowd.pieces, agent, pos);
    const dtCrowdAgent* a = crowd.crowd->getAgent(agent);
    for (int k = 0; k < 3; ++k)
        pos[k] = a->npos[k];
}

int AgentNeighbours(void* handle, int agent)
{
    const Crowd& crowd = *static_cast<Crowd*>(handle);
    return crowd.pieces ? AssembledAgentNeighbours(crowd.pieces, agent) : crowd.crowd->getAgent(agent)->nneis;
}

int AgentWaiting(void* handle, int agent)
{
    const Crowd& crowd = *static_cast<Crowd*>(handle);
    if (crowd.pieces)
        return AssembledAgentWaiting(crowd.pieces, agent);
    const unsigned char state = crowd.crowd->getAgent(agent)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                   state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH
               ? 1
               : 0;
}

int LastSearchNodes(void* handle, int onPortals)
{
    const Mesh& mesh = *static_cast<Mesh*>(handle);
    return onPortals ? mesh.pool->getNodeCount() : mesh.query->getNodePool()->getNodeCount();
}

const DetourSide kTable = {CreateMesh,    DestroyMesh,     FindNearestPoly, FindPath,       FindPathOnPortals,
                           CreateCrowd,   DestroyCrowd,    AddAgent,        SetTarget,      UpdateCrowd,
                           AgentPosition, AgentNeighbours, AgentWaiting,    LastSearchNodes};
} // namespace

extern "C" __attribute__((visibility("default"))) const DetourSide* NorvoDetourSideTable()
{
    return &kTable;
}
