#pragma once
// The navigation settings of a scene (class id 196, "NavMeshSettings", manager slot 21): names the
// scene's navigation mesh asset. Finishing its load builds that asset and hands it to the navigation
// manager, which runs the crowd on it; destroying it unloads the mesh. It also reaches the stored
// off-mesh connections of the active mesh. Its class initialisation starts the navigation module and
// its clean-up stops it. Main thread only.
#include <cstdint>

#include "Runtime/Navigation/TileMesh/NavStatus.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"

class dtNavMesh;
class NavMesh;

class NavMeshSettings : public LevelGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(NavMeshSettings, ClassID::kNavMeshSettings, LevelGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit NavMeshSettings(MemLabel label) : LevelGameManager(label) {}
    ~NavMeshSettings() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override {}

    // The referenced asset, or null when the reference does not resolve.
    NavMesh* GetNavMeshAsset() const { return m_NavMesh.Get(); }
    void SetNavMeshAsset(NavMesh* mesh) { m_NavMesh = PPtr<NavMesh>(mesh); }
    // The asset's run-time mesh, or null.
    dtNavMesh* GetNavMesh() const;

    // Nothing (false) without a run-time mesh.
    bool SetOffMeshConnectionUserId(PolyRef ref, uint32_t value);
    void SetOffMeshConnectionCost(PolyRef ref, float cost);
    void SetOffMeshConnectionActive(PolyRef ref, bool active);

  private:
    PPtr<NavMesh> m_NavMesh;
};

// The settings of slot 21, or null.
NavMeshSettings* GetNavMeshSettings();
