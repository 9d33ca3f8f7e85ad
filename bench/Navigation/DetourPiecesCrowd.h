#pragma once
// Inside the Detour side's module: a crowd put together from Detour's public pieces (the path corridor, the
// local boundary, the proximity grid, the obstacle avoidance query and the path queue), stepping as
// DetourCrowd's update steps, but choosing each agent's neighbours as the engine's crowd does: the agents in
// the box its next 2 s of walking sweep, widened by its radius, that it would touch within 2 s, the 8 soonest.
// It shows what DetourCrowd's members would do with the engine's neighbour rule and nothing else changed. Made
// with DetourCrowd's own rule instead (the 6 nearest within the collision query range), it is the check that
// the pieces step as DetourCrowd does.
#include "DetourSide.h"

class dtNavMesh;
struct dtObstacleAvoidanceParams;
struct PiecesCrowd;

// The velocity sampling the settings give, into Detour's own form (the rest left as it is).
void SetSampling(const DetourSideCrowdParams& params, dtObstacleAvoidanceParams& sampling);

PiecesCrowd* CreatePiecesCrowd(dtNavMesh* nav, const DetourSideCrowdParams* params);
void DestroyPiecesCrowd(PiecesCrowd* crowd);
int PiecesAddAgent(PiecesCrowd* crowd, const float* pos);
int PiecesSetTarget(PiecesCrowd* crowd, int agent, uint64_t ref, const float* target);
void PiecesUpdate(PiecesCrowd* crowd, float dt);
void PiecesAgentPosition(const PiecesCrowd* crowd, int agent, float* pos);
int PiecesAgentNeighbours(const PiecesCrowd* crowd, int agent);
int PiecesAgentWaiting(const PiecesCrowd* crowd, int agent);
