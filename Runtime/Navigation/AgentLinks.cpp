/*
 * Turns each crossing agent's link reference into a record and later resolves that record to a
 * fresh reference. Records name an agent by its position, so SaveAgentLinks and RestoreAgentLinks
 * need the same list in the same order. Without a manager, crowd or mesh, saving leaves an empty
 * list and restoring does nothing.
 */
#include "Runtime/Navigation/AgentLinks.h"

#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Objects/Core/Object.h"

void SaveAgentLinks(const NavigationArray<NavMeshAgent*>& agents, AgentLinkList& records)
{
    records.clear();
    NavMeshManager* manager = GetNavMeshManager();
    const dtAgentCrowd* crowd = manager ? manager->GetCrowd() : nullptr;
    const dtNavMesh* mesh = manager ? manager->GetNavMesh() : nullptr;
    if (!crowd || !mesh)
        return;
    for (size_t i = 0; i < agents.size(); ++i)
    {
        if (!agents[i]->InCrowd())
            continue;
        const PolyRef ref = crowd->GetLinkTraversal(agents[i]->GetCrowdHandle()).linkRef;
        if (ref == 0)
            continue;
        // The tile number sits just above the polygon bits. If there were 10 polygon bits and 12
        // tile bits, reference 5123 would give (5123 >> 10) & 4095 = 5.
        const int tile = static_cast<int>((ref >> mesh->polyBits()) & ((1u << mesh->tileBits()) - 1));
        const int stored = mesh->getStoredOffMeshConnectionIndex(ref);
        if (stored != -1)
        {
            records.push_back({static_cast<int32_t>(i), tile, stored, 0});
            continue;
        }
        // Starts at zero so that a lookup that writes nothing adds no record; such a crossing is
        // not restored.
        uint32_t userId = 0;
        mesh->getOffMeshConnectionUserId(ref, &userId);
        if (userId != 0)
            records.push_back({static_cast<int32_t>(i), tile, -1, static_cast<int32_t>(userId)});
    }
}

void RestoreAgentLinks(const NavigationArray<NavMeshAgent*>& agents, const AgentLinkList& records)
{
    NavMeshManager* manager = GetNavMeshManager();
    dtAgentCrowd* crowd = manager ? manager->GetCrowd() : nullptr;
    const dtNavMesh* mesh = manager ? manager->GetNavMesh() : nullptr;
    if (!crowd || !mesh)
        return;
    for (const AgentLinkRecord& record : records)
    {
        if (record.agentIndex < 0 || record.agentIndex >= static_cast<int32_t>(agents.size()))
            continue;
        NavMeshAgent* agent = agents[record.agentIndex];
        if (!agent->InCrowd())
            continue;
        PolyRef ref = 0;
        // The owner is looked up again by id, and its class is checked before the cast. A run-time
        // record has storedIndex -1, so if its owner is gone or is no off-mesh link, ref stays 0
        // and the crowd's reference is left alone.
        Object* owner = record.userId != 0 ? Object::IDToPointer(record.userId) : nullptr;
        if (owner && Object::IsDerivedFromClassID(owner->GetClassID(), ClassID::kOffMeshLink))
            ref = static_cast<OffMeshLink*>(owner)->GetRunTimeReference();
        else if (record.storedIndex != -1)
            ref = mesh->getStoredOffMeshConnectionRef(record.tileIndex, record.storedIndex);
        if (ref != 0)
            crowd->SetLinkReference(agent->GetCrowdHandle(), ref);
    }
}
