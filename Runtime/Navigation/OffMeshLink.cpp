/*
 * Keeps one link's connection in step with the scene's mesh. A link with a stored reference
 * switches the baked connection in place, while one without owns a run-time connection, held in
 * m_RunTimeRef and 0 while unplaced. Changes that need a new placement go through UpdatePositions,
 * which removes the old connection and calls AddConnection. The manager drives AutoUpdate for
 * registered links, and m_UpdatePending carries a placement that is still due from one step to the
 * next.
 */
#include "Runtime/Navigation/OffMeshLink.h"

#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/TileDynamicLinks.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(OffMeshLink)

namespace
{
// The built-in layer "Not Walkable": a link on it is never placed.
const uint32_t kNotWalkableLayer = 1;

// Looked up anew for each use, since the settings and their mesh can change between calls.
dtNavMesh* SceneMesh()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    return settings ? settings->GetNavMesh() : nullptr;
}

// Left squared so that callers can compare it with a squared radius and need no root.
float SquaredDistance(const Vector3f& a, const float* b)
{
    const float dx = a.x - b[0], dy = a.y - b[1], dz = a.z - b[2];
    return dx * dx + dy * dy + dz * dz;
}
} // namespace

OffMeshLink::OffMeshLink(MemLabel label) : Behaviour(label) {}

OffMeshLink::~OffMeshLink()
{
    // Also leaves the manager's list, which would otherwise keep a pointer to a destroyed link.
    RemoveConnection(true);
}

template <class TransferFunction> void OffMeshLink::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(m_NavMeshLayer);
    TRANSFER(m_Start);
    TRANSFER(m_End);
    transfer.Transfer(m_DtPolyRef, "m_DtPolyRef", kHideInEditorMask);
    TRANSFER(m_CostOverride);
    transfer.Align();
    TRANSFER(m_BiDirectional);
    TRANSFER(m_Activated);
    TRANSFER(m_AutoUpdatePositions);
}

NORVO_IMPLEMENT_TRANSFER(OffMeshLink)

void OffMeshLink::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    NavMeshManager* manager = GetNavMeshManager();
    // Nothing is placed here: the link is only marked and registered, and the next AutoUpdate does
    // the work. Loading therefore does not depend on the mesh being there already.
    if (m_DtPolyRef == 0 || m_AutoUpdatePositions)
    {
        m_UpdatePending = true;
        if (manager && m_ManagerIndex == -1)
            manager->RegisterOffMeshLink(*this);
        return;
    }
    // A baked link that does not follow its ends needs no per-frame step, so it leaves the list
    // and drops any run-time connection it had.
    RemoveConnection(true);
    // Loaded with the mesh as baked: the stored reference names the connection.
    const dtNavMesh* mesh = SceneMesh();
    // Resolved now, while the stored reference still fits the mesh's numbering;
    // GetCurrentBakedReference later rebuilds the reference from this pair.
    m_BakedIndex = mesh ? mesh->getStoredOffMeshConnectionIndex(m_DtPolyRef) : -1;
    // An index other than -1 implies that the mesh is not null.
    m_BakedTile = m_BakedIndex == -1 ? -1 : static_cast<int>(mesh->tileIndexOf(m_DtPolyRef));
    NavMeshSettings* settings = GetNavMeshSettings();
    // Cost and state are written only once the mesh has accepted this link as the owner.
    if (settings && settings->SetOffMeshConnectionUserId(m_DtPolyRef, static_cast<uint32_t>(GetInstanceID())))
    {
        settings->SetOffMeshConnectionCost(m_DtPolyRef, m_CostOverride);
        settings->SetOffMeshConnectionActive(m_DtPolyRef, m_Activated);
    }
}

PolyRef OffMeshLink::GetCurrentBakedReference() const
{
    if (m_DtPolyRef == 0)
        return 0;
    const dtNavMesh* mesh = SceneMesh();
    // Until the index is resolved the stored reference is the best answer there is.
    if (!mesh || m_BakedIndex == -1)
        return m_DtPolyRef;
    return mesh->getStoredOffMeshConnectionRef(m_BakedTile, m_BakedIndex);
}

void OffMeshLink::ApplyBakedActivated()
{
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->SetOffMeshConnectionActive(GetCurrentBakedReference(), m_Activated);
}

void OffMeshLink::AddToManager()
{
    if (m_DtPolyRef == 0)
        UpdatePositions();
    else
        ApplyBakedActivated();
}

void OffMeshLink::RemoveFromManager()
{
    if (m_DtPolyRef != 0)
        ApplyBakedActivated();
    RemoveConnection(true);
}

void OffMeshLink::SetActivated(bool activated)
{
    if (activated == m_Activated)
        return;
    m_Activated = activated;
    // A baked connection stays in the tile and only its flag changes; a run-time one is added or
    // removed as a whole. Removal also unregisters the link, and AddConnection registers it again.
    if (m_DtPolyRef != 0)
    {
        ApplyBakedActivated();
        return;
    }
    if (activated && m_RunTimeRef == 0)
        AddConnection();
    else if (!activated && m_RunTimeRef != 0)
        RemoveConnection(true);
}

void OffMeshLink::SetCostOverride(float cost)
{
    if (cost == m_CostOverride)
        return;
    const PolyRef ref = m_DtPolyRef != 0 ? GetCurrentBakedReference() : m_RunTimeRef;
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->SetOffMeshConnectionCost(ref, cost);
    // Kept even if nothing is placed, because AddConnection applies it to the next connection.
    m_CostOverride = cost;
}

void OffMeshLink::SetNavMeshLayer(uint32_t layer)
{
    if (layer == m_NavMeshLayer)
        return;
    m_NavMeshLayer = layer;
    // The layer is handed to the mesh at placement, so a new one takes a new connection.
    UpdatePositions();
}

void OffMeshLink::SetStartTransform(Transform* transform)
{
    if (transform != m_Start.Get())
        m_Start = PPtr<Transform>(transform);
}

void OffMeshLink::SetEndTransform(Transform* transform)
{
    if (transform != m_End.Get())
        m_End = PPtr<Transform>(transform);
}

void OffMeshLink::UpdatePositions()
{
    Norvo::GameObject* gameObject = GetGameObject();
    // Returns with m_UpdatePending untouched, so a placement that was due stays due until the
    // object is active.
    if (!gameObject || !gameObject->IsActive())
        return;
    // A baked link whose positions are updated is replaced by a run-time connection.
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->SetOffMeshConnectionActive(GetCurrentBakedReference(), false);
    // Must come before AddConnection, which returns an existing reference instead of placing
    // again. Passing false keeps the link's slot in the manager's list.
    RemoveConnection(false);
    AddConnection();
    // Cleared even when the placement failed. A link with automatic updates still tries again, as
    // NeedsPositionUpdate reports true while there is no connection; others wait for the next
    // request.
    m_UpdatePending = false;
}

PolyRef OffMeshLink::AddConnection()
{
    NavMeshManager* manager = GetNavMeshManager();
    // Registered before the checks below, so a link that cannot be placed yet still gets its
    // per-frame step.
    if (manager && m_ManagerIndex == -1)
        manager->RegisterOffMeshLink(*this);
    if (m_RunTimeRef != 0)
        return m_RunTimeRef;
    const Transform* start = m_Start.Get();
    const Transform* end = m_End.Get();
    if (!m_Activated || !start || !end || m_NavMeshLayer == kNotWalkableLayer)
        return 0;
    dtNavMesh* mesh = SceneMesh();
    if (!mesh)
        return 0;
    const Vector3f a = start->GetPosition();
    const Vector3f b = end->GetPosition();
    const float startPoint[3] = {a.x, a.y, a.z};
    const float endPoint[3] = {b.x, b.y, b.z};
    // The instance id marks the connection as this link's own. A result of 0 means the mesh
    // refused it, and then no cost is set.
    m_RunTimeRef = mesh->addRunTimeOffMeshConnection(startPoint, endPoint, static_cast<uint32_t>(GetInstanceID()),
                                                     m_BiDirectional, static_cast<uint8_t>(m_NavMeshLayer));
    if (m_RunTimeRef != 0)
        mesh->setOffMeshConnectionCost(m_RunTimeRef, m_CostOverride);
    return m_RunTimeRef;
}

void OffMeshLink::RemoveConnection(bool unregister)
{
    NavMeshManager* manager = GetNavMeshManager();
    if (unregister && manager && m_ManagerIndex != -1)
        manager->UnregisterOffMeshLink(*this);
    if (m_RunTimeRef != 0)
        if (dtNavMesh* mesh = SceneMesh())
            mesh->removeRunTimeOffMeshConnection(m_RunTimeRef);
    // Forgotten even when the mesh is gone, since the reference means nothing without it.
    m_RunTimeRef = 0;
}

bool OffMeshLink::NeedsPositionUpdate() const
{
    const Transform* start = m_Start.Get();
    const Transform* end = m_End.Get();
    if (!start || !end)
        return false;
    const dtNavMesh* mesh = SceneMesh();
    const DynamicOffMeshConnection* con =
        mesh && m_RunTimeRef != 0 ? mesh->getRunTimeOffMeshConnection(m_RunTimeRef) : nullptr;
    if (!con)
        return true;
    // The stored positions hold the start in the first three floats and the end in the next three.
    // With a radius of 0.5 the limit is 0.25: an end moved by 0.3 (0.09) stays, one moved by 0.5
    // (0.25) triggers an update.
    const float radiusSq = con->rad * con->rad;
    return SquaredDistance(start->GetPosition(), con->pos) >= radiusSq ||
           SquaredDistance(end->GetPosition(), con->pos + 3) >= radiusSq;
}

void OffMeshLink::AutoUpdate()
{
    if (!m_UpdatePending)
    {
        if (!m_AutoUpdatePositions)
            return;
        // Stored in the member, not a local, so the request survives if UpdatePositions returns
        // early for an inactive object.
        m_UpdatePending = NeedsPositionUpdate();
        if (!m_UpdatePending)
            return;
    }
    UpdatePositions();
}

void OffMeshLink::OnConnectionsReset()
{
    // The mesh has already dropped the connection, so the reference is cleared without a removal
    // call.
    m_RunTimeRef = 0;
    m_UpdatePending = true;
}

bool OffMeshLink::IsOccupied() const
{
    NavMeshManager* manager = GetNavMeshManager();
    const dtAgentCrowd* crowd = manager ? manager->GetCrowd() : nullptr;
    if (!crowd)
        return false;
    return crowd->IsLinkOccupied(m_DtPolyRef != 0 ? GetCurrentBakedReference() : m_RunTimeRef);
}
