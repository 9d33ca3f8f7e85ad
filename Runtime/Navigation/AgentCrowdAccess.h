#pragma once
// Private to the agent's sources: the navigation manager's crowd and the conversion of the crowd's
// float triples.
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Navigation/NavMeshManager.h"

class dtAgentCrowd;

inline dtAgentCrowd* AgentCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager ? manager->GetCrowd() : nullptr;
}

inline Vector3f CrowdVector(const float* p)
{
    return Vector3f(p[0], p[1], p[2]);
}
