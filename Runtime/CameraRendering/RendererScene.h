#pragma once
// The one registry of everything culling looks at: a node per registered renderer with, in parallel
// arrays, its world box and a byte of visibility flags. Culling walks these flat arrays, never the
// components. While locked (lockCount > 0, during culling callbacks that may run scripts) additions
// are refused and removals are queued until ApplyPendingRemovals. Main thread only.
//
//   int h = GetRendererScene().AddRenderer(renderer); // -1 while locked
//   renderer.m_SceneHandle = h;
//   ...
//   GetRendererScene().RemoveRenderer(renderer.m_SceneHandle); renderer.m_SceneHandle = -1;
//
// The scene never owns the renderers; a renderer removes itself before it is destroyed.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/AABB.h"

class BaseRenderer;
class OcclusionQuery;
class SceneSettings;
struct OcclusionData;
struct VisibleLists;

struct RendererSceneNode
{
    BaseRenderer* renderer = nullptr; // null for a placeholder
    int32_t layer = 0;
    int32_t occlusionIndex = -1;
    int32_t lodGroup = 0;
    uint32_t lodMask = 0; // bit i: member of LOD level i of lodGroup; 0 = not LOD-controlled
    uint8_t wantsWillRenderMessage = 0;
    uint8_t boundsDirty = 0;
    uint8_t pendingRemoval = 0;
};

class RendererScene
{
  public:
    RendererScene() = default;
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    enum VisibilityBits : uint8_t
    {
        kVisibleThisFrame = 1,
        kVisibleLastFrame = 2,
        kBecameVisibleSent = 4
    };

    // The new handle, or -1 while locked (nothing added).
    int AddRenderer(BaseRenderer& renderer);
    // The removed node's renderer, null on an invalid handle. Moves the last node into the freed slot
    // and updates its renderer's handle; while locked only marks and queues the removal.
    BaseRenderer* RemoveRenderer(int handle);
    void LockChanges(bool lock) { m_LockCount += lock ? 1 : -1; }
    bool IsLocked() const { return m_LockCount > 0; }
    void ApplyPendingRemovals();
    void UpdateDirtyBounds();

    // Marks the listed static and dynamic nodes visible this frame and sends became-visible to those
    // not visible last frame, at most once per frame however many passes see them.
    void NotifyVisible(const VisibleLists& visible);
    // Once per frame: became-invisible to nodes seen last frame and not this one, then ages the flags.
    void NotifyInvisible();

    // Binds precomputed occlusion objects to nodes: entry i names the renderer the data's object i
    // stands for (null when its id is out of range or names no loaded renderer). Node i becomes that
    // renderer's node, or a placeholder without renderer when it has no unique live node, so the
    // first objects.size() nodes match the data one for one. False (nothing bound) while locked.
    bool BindStaticNodes(const std::vector<BaseRenderer*>& objects);
    // Forgets the static region: placeholders go, every node becomes dynamic.
    void UnbindStaticNodes();

    // The level's occlusion data (its SceneSettings) changed: unbinds it now; the binding is made
    // again by RebuildIfNeeded, which the render manager calls before each camera.
    void NotifyOcclusionDataChanged();
    void RebuildIfNeeded();
    // Unbinds the occlusion data: the query and gate states go, and so does the static region.
    void ClearOcclusionData();
    // Sets (open) or clears a gate bit of the bound data; nothing without bound data.
    void SetPortalOpen(int portalIndex, bool open);
    const OcclusionData* GetOcclusionData() const { return m_OcclusionData; }
    int GetOcclusionDataSize() const { return m_OcclusionDataSize; }
    OcclusionQuery* GetOcclusionQuery() const { return m_OcclusionQuery; }
    const uint32_t* GetGateStates() const { return m_GateStates; }
    // A failed occlusion query sends every later cull of the frame to the frustum path; the next
    // NotifyInvisible (the start of a frame) tries the data again.
    void NoteOcclusionQueryFailed() { m_OcclusionFailedThisFrame = true; }
    bool HasOcclusionFailedThisFrame() const { return m_OcclusionFailedThisFrame; }

    // Accessors that keep a node current.
    void SetBoundsDirty(int handle);
    void SetLayer(int handle, int layer);
    void SetLOD(int handle, int lodGroup, uint32_t lodMask);
    void SetWantsWillRenderMessage(int handle, bool wants);

    int GetNodeCount() const { return (int)m_Nodes.size(); }
    int GetStaticNodeCount() const { return m_StaticCount; }
    int GetDynamicNodeCount() const { return GetNodeCount() - GetStaticNodeCount(); }
    const RendererSceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    const uint8_t* GetVisibility() const { return m_Visibility.data(); }
    const RendererSceneNode* GetDynamicNodes() const { return m_Nodes.data() + GetStaticNodeCount(); }
    const AABB* GetDynamicBounds() const { return m_Bounds.data() + GetStaticNodeCount(); }

  private:
    bool IsValidHandle(int handle) const { return handle >= 0 && handle < GetNodeCount(); }
    void RemoveNow(int handle);
    void SwapNodes(int a, int b);
    void RebindOcclusionData();
    void ReleaseOcclusionQuery();
    void BindPortals(const SceneSettings& settings);

    std::vector<int> m_PendingRemovals;
    std::vector<RendererSceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<uint8_t> m_Visibility;
    std::vector<int> m_DirtyBounds;
    int m_LockCount = 0;
    int m_StaticCount = 0; // nodes standing in the bound occlusion data's object order
    // Built in its own block of OcclusionQuery::kBlockSize bytes; null when no data is bound.
    OcclusionQuery* m_OcclusionQuery = nullptr;
    uint32_t* m_GateStates = nullptr;               // one bit per gate, set = open; null without portals
    const OcclusionData* m_OcclusionData = nullptr; // owned by the level's SceneSettings
    int m_OcclusionDataSize = 0;
    bool m_NeedsRebuild = false;
    bool m_OcclusionFailedThisFrame = false;
};

// Created on first use (or by SceneSettings' class step); destroyed by DestroyRendererScene
// (teardown), after which the next use creates an empty one.
RendererScene& GetRendererScene();
bool IsRendererScene();
void DestroyRendererScene();
