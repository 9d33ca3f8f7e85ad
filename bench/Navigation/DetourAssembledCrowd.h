#pragma once
// Inside the Detour side's module: a crowd put together from Detour's public pieces (the path corridor and its
// merges, the local boundary, the proximity grid, the obstacle avoidance query and the path queue). Made with
// the engine's rules, it steps as the engine's crowd does, with Detour's pieces doing the work:
// paths from the queue alone while the agent stands, the neighbours in the box its next 2 s sweep that it
// would touch within 2 s (the 8 soonest), separation within 2.5 radii, braking at the path's end, walls
// within its next 2 s. It is the floor for what the engine's members do: how far they walk, how much nearer
// their goals they come and how many wait for paths. Made with DetourCrowd's own rules instead, it is the
// check that the pieces step as DetourCrowd does.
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
