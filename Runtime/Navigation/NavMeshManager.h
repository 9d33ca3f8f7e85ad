#pragma once
// NavMeshManager: the process-wide owner of navigation at run time. It owns the crowd while a navigation
// mesh is loaded and the crowd's profiler, and takes the player loop's navigation step once per frame
// (after the GUI input events, before the behaviours' Update). Made by the class initialisation of
// NavMeshSettings and destroyed by its clean-up (NavigationModule.h); main thread only.
//
//   manager.LoadNavMesh(mesh, heightQuery); // the crowd runs on the mesh
//   manager.Update();                        // once per frame: carving, links, crowd, the agents' steps
//   manager.UnloadNavMesh();                 // the crowd goes
#include "Runtime/Navigation/AgentLinks.h"
#include "Runtime/Navigation/AgentStepRecords.h"
#include "Runtime/Navigation/HeadingTurn.h"
#include "Runtime/Navigation/NavigationArray.h"

class CarvingManager;
class CrowdProfiler;
class dtAgentCrowd;
class dtHeightQuery;
class dtNavMesh;
class dtNavMeshQuery;
class NavMeshAgent;
class NavMeshObstacle;
class OffMeshLink;

class NavMeshManager
{
  public:
    NavMeshManager();
    virtual ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    // The navigation step. Nothing without a crowd; at a delta time of 0 nothing moves.
    virtual void Update();
    // The agents' frame steps after a crowd update: distance and braking for every agent, then the
    // transform writes for every agent. Nothing without a crowd.
    void UpdateAgents(float dt);

    // A mesh whose first tile slot holds a tile gets the crowd (an existing crowd and its members stay,
    // attached to the new mesh); anything else unloads. The height query may be null.
    void LoadNavMesh(const dtNavMesh* mesh, const dtHeightQuery* heightQuery);
    void UnloadNavMesh();
    // The crowd's mesh is going away: unload. Another mesh changes nothing.
    void NotifyNavMeshDestroyed(const dtNavMesh* mesh);
    // Into every crowd filter (the members whose cost changes plan again); nothing without a crowd.
    void SetLayerCost(int layer, float cost);

    // Enabled agents and links on active game objects, kept like the obstacles below.
    void RegisterAgent(NavMeshAgent& agent);
    void UnregisterAgent(NavMeshAgent& agent);
    const NavigationArray<NavMeshAgent*>& GetAgents() const { return m_Agents; }
    void RegisterOffMeshLink(OffMeshLink& link);
    void UnregisterOffMeshLink(OffMeshLink& link);
    const NavigationArray<OffMeshLink*>& GetOffMeshLinks() const { return m_Links; }

    // Enabled obstacles on active game objects; the list keeps no order (a removal moves the last
    // entry into the hole and tells it its new index).
    void RegisterObstacle(NavMeshObstacle& obstacle);
    void UnregisterObstacle(NavMeshObstacle& obstacle);
    const NavigationArray<NavMeshObstacle*>& GetObstacles() const { return m_Obstacles; }

    dtNavMeshQuery* GetNavMeshQuery() const;
    const dtNavMesh* GetNavMesh() const;
    dtAgentCrowd* GetCrowd() const { return m_Crowd; }
    // Null until the first mesh load.
    CarvingManager* GetCarvingManager() const { return m_CarvingManager; }

  private:
    bool CreateCrowd(const dtNavMesh* mesh, const dtHeightQuery* heightQuery, float walkableRadius);
    void SetupAvoidancePresets();
    void EnsureCarvingManager();
    // True when carving changed tiles (the run-time connections were re-added and the agents re-placed).
    bool UpdateCarving();
    void ReaddOffMeshLinks();
    void UpdateOffMeshLinks();
    void AttachAll();
    void DetachAll();

    dtAgentCrowd* m_Crowd = nullptr;            // owned; null while no mesh is loaded
    CarvingManager* m_CarvingManager = nullptr; // owned
    CrowdProfiler* m_Profiler = nullptr;
    const dtNavMesh* m_Mesh = nullptr; // the crowd's mesh, not owned
    NavigationArray<NavMeshAgent*> m_Agents;
    AgentStepRecords m_AgentSteps; // slot i: the frame steps' record of m_Agents[i]
    NavigationArray<NavMeshObstacle*> m_Obstacles;
    NavigationArray<OffMeshLink*> m_Links;
    // Copies walked while components may join or leave, kept so that a frame allocates nothing.
    NavigationArray<NavMeshAgent*> m_AgentsWalked;
    NavigationArray<OffMeshLink*> m_LinksWalked;
    // The agents' heading turns of the frame's steps, kept so that a frame allocates nothing.
    HeadingBatch m_HeadingBatch;
};

// The process-wide manager, or null outside the module's lifetime.
NavMeshManager* GetNavMeshManager();
void SetNavMeshManager(NavMeshManager* manager);
