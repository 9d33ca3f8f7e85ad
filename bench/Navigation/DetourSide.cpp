// The Detour side of the navigation benchmarks (see DetourSide.h): a module holding Detour and
// DetourCrowd, reached only through NorvoDetourSideTable.
#include "DetourSide.h"

#include "DetourAssembledCrowd.h"
#include "PathRulesFloor.h"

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
// Rebuilds the engine's stored tiles as a Detour mesh and runs searches and crowds on it behind a
// table of plain function pointers. Meshes and crowds leave the module as void pointers to Mesh
// and Crowd and are cast back unchecked, so a handle has to come from the matching create call. A
// crowd is built on the mesh's dtNavMesh, so the mesh must stay alive while the crowd is updated.
// Both path searches write into the mesh's one polygon buffer, so two searches on one mesh must
// not overlap.
const int kVertsPerPoly = 6;
// Longest path in polygons for both searches. A longer one loses its far end and keeps the part
// from the start.
const int kMaxPath = 4096;

// The query and the rules floor both refer to nav. The filter keeps Detour's defaults: a polygon
// passes with at least one flag bit set, and area costs are 1. The path buffer has its full size
// from the start, so searches never resize it.
struct Mesh
{
    dtNavMesh* nav = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    std::vector<dtPolyRef> path = std::vector<dtPolyRef>(kMaxPath);
    // The engine's rules for search nodes, on their floor.
    PathRulesFloor* rules = nullptr;
};

// The engine's neighbour codes back in the polygon-mesh form Detour builds from: a wall or a border
// side is 0x8000 | direction (0xf a wall), a polygon its index.
uint16_t BuilderNeighbour(uint16_t stored)
{
    if (stored == 0)
        return 0xffff;
    // Stored 3 is polygon 2 of the same tile. dtCreateNavMeshData adds the 1 again when it builds
    // the tile.
    if (!(stored & 0x8000))
        return static_cast<uint16_t>(stored - 1);
    // Detour's builder maps these directions back to sides: stored 0x8004 becomes 0x8000 here and
    // is side 4 again in the finished tile.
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
    // Rounds to the nearest grid line, since a vertex on the grid may divide to just under a whole
    // number: 1.2 from origin 0 with cell 0.3 must give 4, not 3. The value must lie at or above
    // the origin and within 65535 cells of it.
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
    // Two runs of six per polygon, vertices then neighbours: polygon 2 has its vertices at 24 to
    // 29 and its neighbours at 30 to 35. The 0xffff fill marks the slots past the last vertex as
    // unused.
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
    // Fields left at zero mean no detail mesh and no off-mesh connections. Detour then
    // triangulates the polygons themselves for its height detail.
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
    // Detour refuses a tile without vertices or polygons, so one empty tile makes the whole of
    // CreateMesh fail.
    if (!dtCreateNavMeshData(&params, &data, &size))
        return false;
    // With DT_TILE_FREE_DATA the mesh owns the block once the tile is in and frees it with the
    // tile. When addTile fails, ownership has not passed and the block is freed here.
    if (dtStatusFailed(nav.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr)))
    {
        dtFree(data);
        return false;
    }
    return true;
}

// Takes null and also the half-built mesh of a failed CreateMesh, whose later members are still
// null. The rules and the query refer to nav, so they go first.
void DestroyMesh(void* handle)
{
    Mesh* mesh = static_cast<Mesh*>(handle);
    if (!mesh)
        return;
    DestroyPathRulesFloor(mesh->rules);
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
    // From here on, ok stops the chain at the first failure, so later steps never touch a mesh or
    // query that was not set up.
    bool ok = mesh->nav && mesh->query && dtStatusSucceed(mesh->nav->init(&init));
    for (int i = 0; ok && i < tileCount; ++i)
        ok = AddTile(*mesh->nav, tiles[i]);
    ok = ok && dtStatusSucceed(mesh->query->init(mesh->nav, maxNodes));
    // Has to follow the tiles: the floor copies the polygons present at this moment and would not
    // know a tile added later. It is null for a mesh without polygons, which fails the creation
    // too.
    ok = ok && (mesh->rules = CreatePathRulesFloor(*mesh->nav, maxNodes)) != nullptr;
    if (!ok)
    {
        DestroyMesh(mesh);
        return nullptr;
    }
    return mesh;
}

// The engine's rules for search nodes on their floor (PathRulesFloor.h), search and straight path.
int FindPathOnPortals(void* handle, uint64_t startRef, uint64_t endRef, const float* startPos, const float* endPos,
                      float* corners, int maxCorners, int* pathPolys)
{
    Mesh& mesh = *static_cast<Mesh*>(handle);
    const int count = SearchPathByRules(*mesh.rules, static_cast<dtPolyRef>(startRef), static_cast<dtPolyRef>(endRef),
                                        startPos, endPos, mesh.filter, mesh.path.data(), kMaxPath);
    // Zero means an unknown polygon, or a tile that changed during the search. An unreachable goal
    // is not a failure: the path then leads to the polygon with the lowest estimate.
    if (count == 0)
        return -1;
    *pathPolys = count;
    const int cornerCount =
        StraightPathByRules(*mesh.rules, startPos, endPos, mesh.path.data(), count, corners, maxCorners);
    return cornerCount > 0 ? cornerCount : -1;
}

int FindNearestPoly(void* handle, const float* pos, const float* extents, uint64_t* ref, float* nearest)
{
    Mesh& mesh = *static_cast<Mesh*>(handle);
    dtPolyRef found = 0;
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested. On a 0 return, ref is left unwritten.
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
    // dtStatusFailed looks at the failure bit alone, so a partial path, or one cut at kMaxPath or
    // by a full node pool, passes as a result.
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

// Exactly one of crowd and pieces is set once CreateCrowd succeeds, and the calls below choose by
// pieces. The agent settings are filled for DetourCrowd alone.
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
    // One of the two pointers is null here, and both are when a creation failed early.
    dtFreeCrowd(crowd->crowd);
    DestroyAssembledCrowd(crowd->pieces);
    delete crowd;
}

void* CreateCrowd(void* meshHandle, const DetourSideCrowdParams* params)
{
    Mesh& mesh = *static_cast<Mesh*>(meshHandle);
    Crowd* crowd = new Crowd;
    // The assembled crowd takes its settings straight from params, so the agent settings below are
    // skipped.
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
    // Starts from a copy of the set that init filled in, so fields SetSampling leaves alone keep
    // DetourCrowd's defaults. Agents use set 0 through obstacleAvoidanceType.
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
    // The returned index names the agent in the calls below. DetourCrowd returns -1 when maxAgents
    // are in use.
    return crowd.crowd->addAgent(pos, &crowd.agent);
}

int SetTarget(void* handle, int agent, uint64_t ref, const float* target)
{
    Crowd& crowd = *static_cast<Crowd*>(handle);
    if (crowd.pieces)
        return AssembledSetTarget(crowd.pieces, agent, ref, target);
    // This records the request; the path itself is sought during later updates, and AgentWaiting
    // tells when that is over.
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
    // getAgent gives null for an index out of range and the result is not tested, so the index
    // must be one AddAgent returned.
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
    // A failed request and an agent without a target also give 0, so 0 does not prove that the
    // agent has a path.
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                   state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH
               ? 1
               : 0;
}

int LastSearchNodes(void* handle, int onPortals)
{
    const Mesh& mesh = *static_cast<Mesh*>(handle);
    // Detour empties its node pool when a search begins, so the count stays readable until the
    // next one.
    return onPortals ? PathRulesFloorNodes(*mesh.rules) : mesh.query->getNodePool()->getNodeCount();
}

// The entries must follow the member order of DetourSide. Several share a signature, such as
// AgentNeighbours, AgentWaiting and LastSearchNodes, so the compiler would accept them swapped.
const DetourSide kTable = {CreateMesh,    DestroyMesh,     FindNearestPoly, FindPath,       FindPathOnPortals,
                           CreateCrowd,   DestroyCrowd,    AddAgent,        SetTarget,      UpdateCrowd,
                           AgentPosition, AgentNeighbours, AgentWaiting,    LastSearchNodes};
} // namespace

// C linkage keeps the name unmangled, because the loader looks it up as a string. The table is
// static and stays valid while the module is loaded.
extern "C" __attribute__((visibility("default"))) const DetourSide* NorvoDetourSideTable()
{
    return &kTable;
}
