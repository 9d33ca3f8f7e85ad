/*
 * Runs the crowd on the loaded mesh and keeps the lists of agents, obstacles and links that take
 * part. LoadNavMesh creates or re-attaches the crowd, sets the avoidance presets and then tells
 * the registered components; a failure at any point ends in UnloadNavMesh. Update carves and
 * refreshes links first, then advances the crowd, and finally lets the agents take their steps
 * from the result. Each component stores its own list index in m_ManagerIndex, with -1 meaning
 * unregistered, and both sides must change together.
 */
#include "Runtime/Navigation/NavMeshManager.h"

#include <new>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Navigation/AgentLinks.h"
#include "Runtime/Navigation/CarvingManager.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/CrowdProfiler.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
// Neither the constructor nor the destructor touches this pointer, so whoever sets it must also
// clear it.
NavMeshManager* s_Manager = nullptr;

const int kCrowdInitialCapacity = 4;
const int kCrowdPathIterations = 100;
// The crowd's query box around a member, in walkable radii of the mesh's first tile.
const float kQueryRadiusScale = 10.0f;

// (divisions, rings, depth) of presets 1..4; preset 0 keeps its own (7, 3, 3).
const uint8_t kPresetSampling[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
} // namespace

NavMeshManager* GetNavMeshManager()
{
    return s_Manager;
}

void SetNavMeshManager(NavMeshManager* manager)
{
    s_Manager = manager;
}

NavMeshManager::NavMeshManager()
{
    m_Profiler = NORVO_NEW(CrowdProfiler, kMemNavigation);
}

NavMeshManager::~NavMeshManager()
{
    // Components still registered outlive the manager (they find no manager when they leave); their
    // crowd slots go with the crowd.
    UnloadNavMesh();
    // With the index at -1, a later unregister call returns early and an obstacle's destructor
    // skips the manager altogether.
    for (NavMeshAgent* agent : m_Agents)
        agent->m_ManagerIndex = -1;
    for (NavMeshObstacle* obstacle : m_Obstacles)
        obstacle->m_ManagerIndex = -1;
    for (OffMeshLink* link : m_Links)
        link->m_ManagerIndex = -1;
    m_Agents.clear();
    m_Obstacles.clear();
    m_Links.clear();
    NORVO_DELETE(m_Profiler, kMemNavigation);
    NORVO_DELETE(m_CarvingManager, kMemNavigation);
}

void NavMeshManager::EnsureCarvingManager()
{
    if (!m_CarvingManager)
        m_CarvingManager = NORVO_NEW(CarvingManager, kMemNavigation);
}

void NavMeshManager::LoadNavMesh(const dtNavMesh* mesh, const dtHeightQuery* heightQuery)
{
    EnsureCarvingManager();
    // An empty first slot has a null header, which counts as no mesh and leads to the unload
    // below.
    const TileHeader* first = mesh && mesh->slotCount() > 0 ? mesh->tileSlot(0)->header : nullptr;
    if (first && CreateCrowd(mesh, heightQuery, first->agentRadius))
    {
        SetupAvoidancePresets();
        AttachAll();
        return;
    }
    UnloadNavMesh();
}

bool NavMeshManager::CreateCrowd(const dtNavMesh* mesh, const dtHeightQuery* heightQuery, float walkableRadius)
{
    // A crowd that already exists is reused, so its members survive a change of mesh. If Init
    // fails, m_Crowd stays set until the caller's UnloadNavMesh deletes it.
    if (!m_Crowd)
    {
        m_Crowd = NORVO_NEW(dtAgentCrowd, kMemNavigation);
        // A crowd that cannot make its tables is no crowd: the caller unloads.
        if (!m_Crowd->Init(kCrowdInitialCapacity, kCrowdPathIterations))
            return false;
    }
    // A walkable radius of 0.5 gives a query range of 5. m_Mesh is assigned only after the attach
    // succeeds, so it does not name a mesh the crowd refused.
    if (!m_Crowd->AttachNavMesh(mesh, kQueryRadiusScale * walkableRadius))
        return false;
    m_Crowd->SetHeightQuery(heightQuery);
    m_Mesh = mesh;
    return true;
}

void NavMeshManager::SetupAvoidancePresets()
{
    // This is a copy, so the loop carries over every other parameter of preset 0 and replaces just
    // the three sampling values. Preset 1 reads row 0 (5, 2, 1) and preset 4 reads row 3 (7, 3,
    // 3); raising kAvoidancePresets above 5 needs more rows.
    const dtVelocitySamplerParams base = m_Crowd->avoidancePreset(0);
    for (int i = 1; i < kAvoidancePresets; ++i)
    {
        dtVelocitySamplerParams& preset = m_Crowd->avoidancePreset(i);
        preset = base;
        preset.divisions = kPresetSampling[i - 1][0];
        preset.rings = kPresetSampling[i - 1][1];
        preset.depth = kPresetSampling[i - 1][2];
    }
}

void NavMeshManager::AttachAll()
{
    // A re-placement may register nothing new, but copy the list all the same: it is cheap insurance
    // against a component that joins or leaves while it is walked.
    m_AgentsWalked.assign(m_Agents.begin(), m_Agents.end());
    for (NavMeshAgent* agent : m_AgentsWalked)
        agent->OnNavMeshChanged();
    // Obstacles and links are walked in the live lists, so these callbacks must not register or
    // unregister a component.
    for (NavMeshObstacle* obstacle : m_Obstacles)
        obstacle->OnNavMeshLoaded();
    for (OffMeshLink* link : m_Links)
        link->OnConnectionsReset();
}

void NavMeshManager::DetachAll()
{
    // Must run while the crowd still exists, because an obstacle gives its slot back through
    // GetCrowd.
    for (NavMeshAgent* agent : m_Agents)
        agent->OnNavMeshUnloaded();
    for (NavMeshObstacle* obstacle : m_Obstacles)
        obstacle->OnNavMeshUnloaded();
    for (OffMeshLink* link : m_Links)
        link->OnNavMeshUnloaded();
}

namespace
{
// Unordered lists: a removal moves the last entry into the hole and tells it its new index.
template <class T> void RegisterIn(NavigationArray<T*>& list, T& item)
{
    // The size before the push is the index the new entry will have.
    item.m_ManagerIndex = static_cast<int>(list.size());
    list.push_back(&item);
}

// Removing B from [A, B, C, D] moves D to index 1 and leaves [A, D, C]. An item whose index is out
// of range, or whose slot holds another pointer, is ignored, so a repeated removal does no harm.
template <class T> void UnregisterFrom(NavigationArray<T*>& list, T& item)
{
    const int index = item.m_ManagerIndex;
    if (index < 0 || index >= static_cast<int>(list.size()) || list[index] != &item)
        return;
    list[index] = list.back();
    list[index]->m_ManagerIndex = index;
    list.pop_back();
    // Has to come last: when the item is itself the last entry, the line that updates the moved
    // entry has just written the old index back into it.
    item.m_ManagerIndex = -1;
}
} // namespace

void NavMeshManager::RegisterAgent(NavMeshAgent& agent)
{
    // A second registration would add a duplicate entry and a second step record.
    if (agent.m_ManagerIndex != -1)
        return;
    RegisterIn(m_Agents, agent);
    m_AgentSteps.Add(agent);
}

void NavMeshManager::UnregisterAgent(NavMeshAgent& agent)
{
    // The index is read before UnregisterFrom overwrites it with -1, and tested here because the
    // step record must go only if the agent was really listed. The records have to fill the hole
    // the same way as the list, or slot i would no longer belong to m_Agents[i].
    const int index = agent.m_ManagerIndex;
    if (index < 0 || index >= static_cast<int>(m_Agents.size()) || m_Agents[index] != &agent)
        return;
    UnregisterFrom(m_Agents, agent);
    m_AgentSteps.Remove(index);
}

void NavMeshManager::RegisterOffMeshLink(OffMeshLink& link)
{
    RegisterIn(m_Links, link);
}

void NavMeshManager::UnregisterOffMeshLink(OffMeshLink& link)
{
    UnregisterFrom(m_Links, link);
}

void NavMeshManager::RegisterObstacle(NavMeshObstacle& obstacle)
{
    RegisterIn(m_Obstacles, obstacle);
}

void NavMeshManager::UnregisterObstacle(NavMeshObstacle& obstacle)
{
    UnregisterFrom(m_Obstacles, obstacle);
}

void NavMeshManager::UnloadNavMesh()
{
    // Components let go first, then the crowd is purged and deleted. Calling this again without a
    // crowd is allowed; the components are notified all the same.
    DetachAll();
    if (m_Crowd)
    {
        m_Crowd->Purge();
        NORVO_DELETE(m_Crowd, kMemNavigation);
        m_Crowd = nullptr;
    }
    m_Mesh = nullptr;
}

void NavMeshManager::NotifyNavMeshDestroyed(const dtNavMesh* mesh)
{
    if (m_Crowd && mesh && mesh == m_Mesh)
        UnloadNavMesh();
}

void NavMeshManager::SetLayerCost(int layer, float cost)
{
    if (m_Crowd)
        m_Crowd->SetAreaCostForAll(layer, cost);
}

dtNavMeshQuery* NavMeshManager::GetNavMeshQuery() const
{
    return m_Crowd ? m_Crowd->query() : nullptr;
}

const dtNavMesh* NavMeshManager::GetNavMesh() const
{
    return m_Crowd ? m_Mesh : nullptr;
}

bool NavMeshManager::UpdateCarving()
{
    // Until the first LoadNavMesh there is no carving manager and therefore nothing to do.
    if (!m_CarvingManager || !m_CarvingManager->Update())
        return false;
    // Links are reset before the agents are told, so the agents' callbacks run after the
    // connections have been handled.
    ReaddOffMeshLinks();
    m_AgentsWalked.assign(m_Agents.begin(), m_Agents.end());
    for (NavMeshAgent* agent : m_AgentsWalked)
        agent->OnNavMeshChanged();
    return true;
}

void NavMeshManager::ReaddOffMeshLinks()
{
    // The changed tiles dropped the run-time connections through them: all are placed again.
    NavMeshSettings* settings = GetNavMeshSettings();
    // m_Mesh points to a const mesh, so the writable one comes from the settings. The links are
    // notified even when there is none.
    if (dtNavMesh* mesh = settings ? settings->GetNavMesh() : nullptr)
        mesh->resetRunTimeOffMeshConnections();
    for (OffMeshLink* link : m_Links)
        link->OnConnectionsReset();
}

void NavMeshManager::UpdateOffMeshLinks()
{
    const bool playing = IsPlayModeActive();
    // A placement may register the link it places; walk a copy.
    m_LinksWalked.assign(m_Links.begin(), m_Links.end());
    for (OffMeshLink* link : m_LinksWalked)
    {
        if (playing)
            link->AutoUpdate();
        else
            link->UpdatePositions();
    }
}

void NavMeshManager::Update()
{
    if (!m_Crowd || !m_Crowd->query())
        return;
    // On the frame's temporary stack, and only while an agent crosses a link.
    AgentLinkList crossings;
    // Carving can drop the run-time connections that agents are crossing, so the crossings are
    // saved before it and restored once the links have been refreshed. Nothing that changes
    // connections should move outside this pair.
    SaveAgentLinks(m_Agents, crossings);
    UpdateCarving();
    UpdateOffMeshLinks();
    RestoreAgentLinks(m_Agents, crossings);
    const TimeManager* time = GetTimeManagerPtr();
    const float dt = time ? time->GetDeltaTime() : 0.0f;
    // The test stands after carving and links, so both still run while time is stopped; a missing
    // time manager also counts as 0.
    if (dt == 0.0f)
        return;
    m_Crowd->Update(dt, m_Profiler);
    UpdateAgents(dt);
}

void NavMeshManager::UpdateAgents(float dt)
{
    // Public, so it checks for the crowd itself instead of relying on Update.
    if (!m_Crowd)
        return;
    NavMeshAgent::FrameSteps(m_Agents, m_AgentSteps, *m_Crowd, dt, m_HeadingBatch);
}
