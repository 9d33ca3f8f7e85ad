/*
 * Connects the mesh asset that a scene refers to with the navigation manager, which gets the
 * asset's run-time mesh and height query when loading finishes. The off-mesh setters fetch the
 * mesh through GetNavMesh on each call and keep no pointer to it, so they do nothing while the
 * reference does not resolve.
 */
#include "Runtime/Navigation/NavMeshSettings.h"

#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(NavMeshSettings)

NavMeshSettings::~NavMeshSettings()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnloadNavMesh();
}

template <class TransferFunction> void NavMeshSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_NavMesh);
}

NORVO_IMPLEMENT_TRANSFER(NavMeshSettings)

void NavMeshSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    NavMeshManager* manager = GetNavMeshManager();
    if (NavMesh* asset = m_NavMesh.Get())
    {
        // Create comes first because the mesh and height query handed over below are read from the
        // asset after it. It runs even without a manager.
        asset->Create();
        if (manager)
            manager->LoadNavMesh(asset->GetInternalNavMesh(), asset->GetHeightQuery());
        return;
    }
    if (manager)
    {
        // Without an asset the manager gets a null mesh and query after the unload.
        manager->UnloadNavMesh();
        manager->LoadNavMesh(nullptr, nullptr);
    }
}

dtNavMesh* NavMeshSettings::GetNavMesh() const
{
    const NavMesh* asset = m_NavMesh.Get();
    return asset ? asset->GetInternalNavMesh() : nullptr;
}

bool NavMeshSettings::SetOffMeshConnectionUserId(PolyRef ref, uint32_t value)
{
    dtNavMesh* mesh = GetNavMesh();
    // False also when the mesh refuses the reference.
    return mesh && NavSucceeded(mesh->setOffMeshConnectionUserId(ref, value));
}

void NavMeshSettings::SetOffMeshConnectionCost(PolyRef ref, float cost)
{
    if (dtNavMesh* mesh = GetNavMesh())
        mesh->setOffMeshConnectionCost(ref, cost);
}

void NavMeshSettings::SetOffMeshConnectionActive(PolyRef ref, bool active)
{
    if (dtNavMesh* mesh = GetNavMesh())
        mesh->setOffMeshConnectionActive(ref, active ? 1 : 0);
}

NavMeshSettings* GetNavMeshSettings()
{
    return static_cast<NavMeshSettings*>(GetManagerPtrFromContext(ManagerContext::kNavMeshSettings));
}
