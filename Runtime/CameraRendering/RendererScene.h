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

    std::vector<int> m_PendingRemovals;
    std::vector<RendererSceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<uint8_t> m_Visibility;
    std::vector<int> m_DirtyBounds;
    int m_LockCount = 0;
    int m_StaticCount = 0; // nodes standing in the bound occlusion data's object order
};

// Created on first use; destroyed by DestroyRendererScene (teardown), after which the next use
// creates an empty one.
RendererScene& GetRendererScene();
void DestroyRendererScene();
