#pragma once
// Keeps agents on the off-mesh links they cross while carving rebuilds tiles: before the rebuild each
// crossing is recorded by what outlives it (a stored connection by tile and index, a run-time one by its
// owning OffMeshLink's instance id); after the links were placed again the crossings take the new
// references. Main thread only, within one navigation step.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Log/TempString.h"
#include "Runtime/Navigation/NavigationArray.h"

class NavMeshAgent;

struct AgentLinkRecord
{
    int32_t agentIndex;  // position in the manager's agent list
    int32_t tileIndex;   // tile of the connection's reference
    int32_t storedIndex; // -1 for a run-time connection
    int32_t userId;      // 0 for a stored connection
};

// Of the temporary-array label.
typedef std::vector<AgentLinkRecord, TempLabelAllocator<AgentLinkRecord>> AgentLinkList;

void SaveAgentLinks(const NavigationArray<NavMeshAgent*>& agents, AgentLinkList& records);
void RestoreAgentLinks(const NavigationArray<NavMeshAgent*>& agents, const AgentLinkList& records);
