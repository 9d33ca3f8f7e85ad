#pragma once
// Detour and DetourCrowd themselves, for the navigation benchmarks that set the engine against them. The
// engine's mesh and query carry the same class names as Detour's, so the two never meet in one image:
// Detour lives in a module of its own (the norvo_bench_detour_side target), loaded with its own symbols
// bound first, and the benchmarks reach it only through the plain table below.
//
//   const DetourSide* detour = LoadDetourSide();  // null, with the reason printed, when it cannot load
//   void* mesh = detour->createMesh(params, tiles, tileCount, 2048);
//   int corners = detour->findPath(mesh, startRef, endRef, startPos, endPos, points, 256, &polys);
#include <cstdint>

// One tile's ground polygons as the engine stores them: vertices in world units, up to six per polygon
// (0xffff past the last), neighbours 0 for a wall, index + 1 inside the tile, 0x8000 | side across a
// tile border (side 0 +x, 2 +z, 4 -x, 6 -z).
struct DetourSideTile
{
    int x, y, layer;
    float bmin[3], bmax[3];
    float cellSize, cellHeight; // the vertices' grid, for Detour's quantised form
    float agentHeight, agentRadius, agentClimb;
    const float* verts;
    int vertCount;
    const uint16_t* polyVerts;      // 6 per polygon
    const uint16_t* polyNeighbours; // 6 per polygon
    const uint8_t* polyAreas;
    const uint16_t* polyFlags;
    int polyCount;
};

struct DetourSideMeshParams
{
    float orig[3];
    float tileWidth, tileHeight;
    int maxTiles, maxPolys;
};

// The crowd's settings, the same for every member.
struct DetourSideCrowdParams
{
    int maxAgents;
    float maxAgentRadius;
    float radius, height, maxAcceleration, maxSpeed;
    float collisionQueryRange, pathOptimizationRange, separationWeight;
    uint8_t updateFlags; // DT_CROWD_* bits
    // The velocity sampling of every avoidance type.
    float velocityBias, desiredVelocityWeight, currentVelocityWeight, sideWeight, timeOfImpactWeight;
    float horizonTime;
    uint8_t divisions, rings, depth;
    // Not DetourCrowd but a crowd from Detour's pieces stepping by the engine's crowd rules or, to check that
    // the pieces step as DetourCrowd does, by DetourCrowd's own.
    int pieces; // a DetourSideAssembled
};

enum DetourSideAssembled
{
    kDetourCrowd,
    kAssembledWithEngineRules,
    kAssembledWithDetourCrowdRules
};

struct DetourSide
{
    // Null when Detour refuses a tile; the mesh owns its query of maxNodes nodes.
    void* (*createMesh)(const DetourSideMeshParams* params, const DetourSideTile* tiles, int tileCount, int maxNodes);
    void (*destroyMesh)(void* mesh);
    // 1 with the nearest polygon and point, 0 when none lies in the box.
    int (*findNearestPoly)(void* mesh, const float* pos, const float* extents, uint64_t* ref, float* nearest);
    // findPath then findStraightPath: the corner count (points x, y, z), -1 on failure; *pathPolys the
    // polygon count.
    int (*findPath)(void* mesh, uint64_t startRef, uint64_t endRef, const float* startPos, const float* endPos,
                    float* corners, int maxCorners, int* pathPolys);
    // The same by the engine's rules for search nodes, on their floor (PathRulesFloor.h): each placed on its portal
    // nearest to its parent (5 % from either end), the heuristic from the polygon's closest point to the goal.
    int (*findPathOnPortals)(void* mesh, uint64_t startRef, uint64_t endRef, const float* startPos, const float* endPos,
                             float* corners, int maxCorners, int* pathPolys);

    // A crowd on a mesh; members are added at positions, given targets and updated together.
    void* (*createCrowd)(void* mesh, const DetourSideCrowdParams* params);
    void (*destroyCrowd)(void* crowd);
    int (*addAgent)(void* crowd, const float* pos);
    // A polygon and point from findNearestPoly.
    int (*setTarget)(void* crowd, int agent, uint64_t ref, const float* target);
    void (*updateCrowd)(void* crowd, float dt);
    void (*agentPosition)(void* crowd, int agent, float* pos);
    // The neighbours the agent avoids this update.
    int (*agentNeighbours)(void* crowd, int agent);
    // 1 while the agent's path is requested or queued (DetourCrowd's agents walk a short partial path meanwhile,
    // those by the engine's rules stand).
    int (*agentWaiting)(void* crowd, int agent);

    // The search nodes the mesh's last findPath took (onPortals 0) or its last findPathOnPortals (1).
    int (*lastSearchNodes)(void* mesh, int onPortals);
};

// The module beside the running benchmark, loaded once.
const DetourSide* LoadDetourSide();
