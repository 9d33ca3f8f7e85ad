#pragma once
// OffMeshLink (class id 191): joins two places the mesh does not connect. A baked link ("m_DtPolyRef" not
// 0) names itself the owner of a connection stored in the tile data and switches it on or off and sets
// its cost; a run-time link places a run-time connection between the world positions of its start and end
// transforms, and places it again when told to or, with "m_AutoUpdatePositions", when an end moved by the
// connection's radius or more. A placement the mesh refuses leaves the link unplaced until the next
// update; nothing is logged. Main thread only.
#include <cstdint>

#include "Runtime/Navigation/TileMesh/NavStatus.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Transform/Transform.h"

class OffMeshLink : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(OffMeshLink, ClassID::kOffMeshLink, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit OffMeshLink(MemLabel label);
    ~OffMeshLink() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // The defaults come from construction.
    void ResetToDefaults() override {}
    void Reset() override {}
    void AddToManager() override;
    void RemoveFromManager() override;

    bool GetActivated() const { return m_Activated; }
    void SetActivated(bool activated);
    float GetCostOverride() const { return m_CostOverride; }
    // Negative costs reach the connection as -1 (the layer cost applies).
    void SetCostOverride(float cost);
    uint32_t GetNavMeshLayer() const { return m_NavMeshLayer; }
    void SetNavMeshLayer(uint32_t layer);
    bool GetBiDirectional() const { return m_BiDirectional; }
    // Takes effect at the next placement.
    void SetBiDirectional(bool value) { m_BiDirectional = value; }
    bool GetAutoUpdatePositions() const { return m_AutoUpdatePositions; }
    void SetAutoUpdatePositions(bool value) { m_AutoUpdatePositions = value; }
    Transform* GetStartTransform() const { return m_Start.Get(); }
    Transform* GetEndTransform() const { return m_End.Get(); }
    // Nothing is placed again.
    void SetStartTransform(Transform* transform);
    void SetEndTransform(Transform* transform);
    PolyRef GetBakedReference() const { return m_DtPolyRef; }
    // The baked connection's reference in the mesh as it is now: carving renumbers a tile's polygons,
    // so the connection is followed by its tile and index in that tile. 0 for a run-time link.
    PolyRef GetCurrentBakedReference() const;
    void SetBakedReference(PolyRef ref) { m_DtPolyRef = ref; }
    PolyRef GetRunTimeReference() const { return m_RunTimeRef; }
    bool IsUpdatePending() const { return m_UpdatePending; }

    // Places the run-time connection anew (a baked link's connection is switched off first).
    void UpdatePositions();
    bool IsOccupied() const;

    // The navigation manager's side: the per-frame step, and the resets after a load, a rebuild or an
    // unload (every run-time connection was dropped).
    void AutoUpdate();
    void OnConnectionsReset();
    void OnNavMeshUnloaded() { m_RunTimeRef = 0; }

    int m_ManagerIndex = -1; // slot in the navigation manager's link list

  private:
    PolyRef AddConnection();
    void RemoveConnection(bool unregister);
    bool NeedsPositionUpdate() const;
    void ApplyBakedActivated();

    uint32_t m_NavMeshLayer = 0;
    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    uint32_t m_DtPolyRef = 0;
    float m_CostOverride = -1.0f;
    bool m_BiDirectional = true;
    bool m_Activated = true;
    bool m_AutoUpdatePositions = false;
    PolyRef m_RunTimeRef = 0;
    bool m_UpdatePending = false;
    int m_BakedTile = -1; // tile slot and stored index of the baked connection, -1 until resolved
    int m_BakedIndex = -1;
};
