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
struct AssembledCrowd;

// The velocity sampling the settings give, into Detour's own form (the rest left as it is).
void SetSampling(const DetourSideCrowdParams& params, dtObstacleAvoidanceParams& sampling);

AssembledCrowd* CreateAssembledCrowd(dtNavMesh* nav, const DetourSideCrowdParams* params);
void DestroyAssembledCrowd(AssembledCrowd* crowd);
int AssembledAddAgent(AssembledCrowd* crowd, const float* pos);
int AssembledSetTarget(AssembledCrowd* crowd, int agent, uint64_t ref, const float* target);
void AssembledUpdate(AssembledCrowd* crowd, float dt);
void AssembledAgentPosition(const AssembledCrowd* crowd, int agent, float* pos);
int AssembledAgentNeighbours(const AssembledCrowd* crowd, int agent);
int AssembledAgentWaiting(const AssembledCrowd* crowd, int agent);
