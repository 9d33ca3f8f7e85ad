#include "Runtime/Navigation/NavMeshManager.h"

#include <new>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Navigation/CarvingManager.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/CrowdProfiler.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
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
    // Obstacles still registered outlive the manager (they find no manager when they leave); their
    // slots go with the crowd.
    m_Obstacles.clear();
    UnloadNavMesh();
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
    if (!m_Crowd)
    {
        m_Crowd = NORVO_NEW(dtAgentCrowd, kMemNavigation);
        // A crowd that cannot make its tables is no crowd: the caller unloads.
        if (!m_Crowd->Init(kCrowdInitialCapacity, kCrowdPathIterations))
            return false;
    }
    if (!m_Crowd->AttachNavMesh(mesh, kQueryRadiusScale * walkableRadius))
        return false;
    m_Crowd->SetHeightQuery(heightQuery);
    m_Mesh = mesh;
    return true;
}

void NavMeshManager::SetupAvoidancePresets()
{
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
    for (NavMeshObstacle* obstacle : m_Obstacles)
        obstacle->OnNavMeshLoaded();
}

void NavMeshManager::DetachAll()
{
    for (NavMeshObstacle* obstacle : m_Obstacles)
        obstacle->OnNavMeshUnloaded();
}

void NavMeshManager::RegisterObstacle(NavMeshObstacle& obstacle)
{
    obstacle.m_ManagerIndex = static_cast<int>(m_Obstacles.size());
    m_Obstacles.push_back(&obstacle);
}

void NavMeshManager::UnregisterObstacle(NavMeshObstacle& obstacle)
{
    const int index = obstacle.m_ManagerIndex;
    if (index < 0 || index >= static_cast<int>(m_Obstacles.size()) || m_Obstacles[index] != &obstacle)
        return;
    m_Obstacles[index] = m_Obstacles.back();
    m_Obstacles[index]->m_ManagerIndex = index;
    m_Obstacles.pop_back();
    obstacle.m_ManagerIndex = -1;
}

void NavMeshManager::UnloadNavMesh()
{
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

void NavMeshManager::UpdateCarving()
{
    if (!m_CarvingManager || !m_CarvingManager->Update())
        return;
    // The changed tiles dropped the run-time connections through them.
    NavMeshSettings* settings = GetNavMeshSettings();
    if (dtNavMesh* mesh = settings ? settings->GetNavMesh() : nullptr)
        mesh->resetRunTimeOffMeshConnections();
}

void NavMeshManager::Update()
{
    if (!m_Crowd || !m_Crowd->query())
        return;
    UpdateCarving();
    const TimeManager* time = GetTimeManagerPtr();
    const float dt = time ? time->GetDeltaTime() : 0.0f;
    if (dt != 0.0f)
        m_Crowd->Update(dt, m_Profiler);
}
