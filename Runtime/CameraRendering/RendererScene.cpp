#include "Runtime/CameraRendering/RendererScene.h"

#include <algorithm>
#include <new>

#include "Platform/OcclusionKit/OcclusionData.h"
#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionPortal.h"
#include "Runtime/CameraRendering/Occlusion/SceneSettings.h"
#include "Runtime/CameraRendering/VisibleLists.h"
#include "Runtime/Foundation/Log/LogAssert.h"

int RendererScene::AddRenderer(BaseRenderer& renderer)
{
    if (IsLocked())
        return -1;
    AABB box = renderer.GetWorldAABB();
    RendererSceneNode node;
    node.renderer = &renderer;
    node.layer = renderer.GetLayer();
    m_Nodes.push_back(node);
    m_Bounds.push_back(box);
    m_Visibility.push_back(0);
    return GetNodeCount() - 1;
}

BaseRenderer* RendererScene::RemoveRenderer(int handle)
{
    if (!IsValidHandle(handle))
    {
        NORVO_ERROR("Invalid SceneHandle");
        return nullptr;
    }
    BaseRenderer* renderer = m_Nodes[handle].renderer;
    if (IsLocked())
    {
        // Queued once: a second queued entry would remove whichever node moved into the slot.
        if (!m_Nodes[handle].pendingRemoval)
            m_PendingRemovals.push_back(handle);
        m_Nodes[handle].pendingRemoval = 1;
        return renderer;
    }
    RemoveNow(handle);
    return renderer;
}

void RendererScene::RemoveNow(int handle)
{
    if (handle < m_StaticCount)
    {
        // Static nodes never move: the slot stays as a placeholder for its occlusion object.
        m_Nodes[handle].renderer = nullptr;
        m_Nodes[handle].boundsDirty = 0;
        m_Nodes[handle].pendingRemoval = 0;
        m_Visibility[handle] = 0;
        return;
    }
    int last = GetNodeCount() - 1;
    if (handle != last && m_Nodes[last].renderer)
    {
        m_Nodes[handle] = m_Nodes[last];
        m_Bounds[handle] = m_Bounds[last];
        m_Visibility[handle] = m_Visibility[last];
        if (m_Nodes[handle].boundsDirty)
            m_DirtyBounds.push_back(handle);
        m_Nodes[handle].renderer->m_SceneHandle = handle;
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
}

void RendererScene::ApplyPendingRemovals()
{
    if (m_PendingRemovals.empty())
        return;
    // Highest first, so a removal never moves a node that is still to be removed.
    std::sort(m_PendingRemovals.begin(), m_PendingRemovals.end());
    for (auto it = m_PendingRemovals.rbegin(); it != m_PendingRemovals.rend(); ++it)
        if (IsValidHandle(*it))
            RemoveNow(*it);
    std::vector<int>().swap(m_PendingRemovals);
}

void RendererScene::SwapNodes(int a, int b)
{
    std::swap(m_Nodes[a], m_Nodes[b]);
    std::swap(m_Bounds[a], m_Bounds[b]);
    std::swap(m_Visibility[a], m_Visibility[b]);
    for (int index : {a, b})
        if (m_Nodes[index].renderer)
            m_Nodes[index].renderer->m_SceneHandle = index;
}

bool RendererScene::BindStaticNodes(const std::vector<BaseRenderer*>& objects)
{
    if (IsLocked())
        return false;
    UpdateDirtyBounds();
    UnbindStaticNodes();
    const int count = int(objects.size());
    for (int i = 0; i < count; ++i)
    {
        BaseRenderer* renderer = objects[size_t(i)];
        const int handle = renderer ? renderer->m_SceneHandle : -1;
        // A renderer named twice keeps its first object; the other gets a placeholder, so that
        // every object index has a node of its own.
        if (IsValidHandle(handle) && m_Nodes[size_t(handle)].renderer == renderer &&
            m_Nodes[size_t(handle)].occlusionIndex == -1)
        {
            m_Nodes[size_t(handle)].occlusionIndex = i;
            continue;
        }
        RendererSceneNode placeholder;
        placeholder.occlusionIndex = i;
        m_Nodes.push_back(placeholder);
        m_Bounds.push_back(AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
        m_Visibility.push_back(0);
    }
    for (int i = 0; i < GetNodeCount(); ++i)
        while (m_Nodes[size_t(i)].occlusionIndex != -1 && m_Nodes[size_t(i)].occlusionIndex != i)
            SwapNodes(i, m_Nodes[size_t(i)].occlusionIndex);
    m_StaticCount = count;
    // Each index got exactly one node, so the static region is whole; anything else is a fault.
    for (int i = 0; i < count; ++i)
        if (i >= GetNodeCount() || m_Nodes[size_t(i)].occlusionIndex != i)
        {
            NORVO_ERROR("BindStaticNodes: the static nodes do not match the occlusion objects");
            UnbindStaticNodes();
            return false;
        }
    return true;
}

void RendererScene::UnbindStaticNodes()
{
    m_StaticCount = 0;
    for (RendererSceneNode& node : m_Nodes)
        node.occlusionIndex = -1;
    // From the end down: every node past i has a renderer, so a removal moves a real node in.
    for (int i = GetNodeCount() - 1; i >= 0; --i)
        if (!m_Nodes[size_t(i)].renderer)
            RemoveNow(i);
}

RendererScene::~RendererScene()
{
    // Only what the scene owns: the renderers of any remaining nodes may be gone already.
    ReleaseOcclusionQuery();
}

void RendererScene::ReleaseOcclusionQuery()
{
    m_OcclusionData = nullptr;
    m_OcclusionDataSize = 0;
    if (m_OcclusionQuery)
    {
        m_OcclusionQuery->~OcclusionQuery();
        ::operator delete(static_cast<void*>(m_OcclusionQuery));
        m_OcclusionQuery = nullptr;
    }
    delete[] m_GateStates;
    m_GateStates = nullptr;
}

void RendererScene::NotifyOcclusionDataChanged()
{
    ClearOcclusionData();
    m_NeedsRebuild = true;
}

void RendererScene::RebuildIfNeeded()
{
    if (m_NeedsRebuild)
        RebindOcclusionData();
}

void RendererScene::ClearOcclusionData()
{
    ReleaseOcclusionQuery();
    UnbindStaticNodes();
}

namespace
{
// The loaded object of a list entry when it is of the class; never loads from disk.
Object* FindLoaded(int instanceID, int classID)
{
    Object* object = Object::IDToPointer(instanceID);
    return object && Object::IsDerivedFromClassID(object->GetCachedClassID(), classID) ? object : nullptr;
}
} // namespace

void RendererScene::RebindOcclusionData()
{
    m_NeedsRebuild = false;
    UpdateDirtyBounds();
    ClearOcclusionData();
    const SceneSettings* settings = GetSceneSettingsPtr();
    if (!settings || (!settings->GetOcclusionData() && settings->GetOcclusionDataSize() == 0))
        return;
    const OcclusionData& data = *settings->GetOcclusionData();
    const SceneSettings::RendererList& renderers = settings->GetPVSObjects();
    std::vector<BaseRenderer*> objects(size_t(GetOcclusionObjectCount(data)), nullptr);
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const uint32_t u = uint32_t(GetOcclusionObjectUserId(data, int(i)));
        // Renderer is a class above this library; its drawable part is reached by cross-cast.
        if (u < renderers.size())
            objects[i] = dynamic_cast<BaseRenderer*>(FindLoaded(renderers[u].GetInstanceID(), ClassID::kRenderer));
    }
    if (!BindStaticNodes(objects))
        return;
    m_OcclusionData = &data;
    m_OcclusionDataSize = settings->GetOcclusionDataSize();
    m_OcclusionQuery = new (::operator new(OcclusionQuery::kBlockSize)) OcclusionQuery(data);
    BindPortals(*settings);
}

void RendererScene::BindPortals(const SceneSettings& settings)
{
    const int gates = GetOcclusionGateCount(*m_OcclusionData);
    const SceneSettings::PortalList& portals = settings.GetPVSPortals();
    if (gates == 0 || portals.empty())
        return;
    const size_t words = (size_t(gates) + 31) / 32;
    m_GateStates = new uint32_t[words]();
    m_OcclusionQuery->SetGateStates(m_GateStates);
    const uint32_t objectCount = uint32_t(settings.GetPVSObjects().size());
    for (int g = 0; g < gates; ++g)
    {
        const uint32_t u = uint32_t(GetOcclusionGateUserId(*m_OcclusionData, g)) - objectCount;
        OcclusionPortal* portal =
            u < portals.size()
                ? static_cast<OcclusionPortal*>(FindLoaded(portals[u].GetInstanceID(), ClassID::kOcclusionPortal))
                : nullptr;
        // A gate whose portal is gone stays open: nothing is left to close it, and a closed gate
        // would hide what lies behind it for good.
        const bool open = portal ? portal->IsOpen() : true;
        if (portal)
            portal->SetPortalIndex(g);
        if (open)
            m_GateStates[g / 32] |= 1u << (g % 32);
    }
}

void RendererScene::SetPortalOpen(int portalIndex, bool open)
{
    if (!m_OcclusionQuery)
        return;
    if (portalIndex < 0 || portalIndex >= GetOcclusionGateCount(*m_OcclusionData))
    {
        NORVO_ERROR("Invalid portal index");
        return;
    }
    if (!m_GateStates)
        return;
    const uint32_t bit = 1u << (portalIndex % 32);
    if (open)
        m_GateStates[portalIndex / 32] |= bit;
    else
        m_GateStates[portalIndex / 32] &= ~bit;
}

void RendererScene::UpdateDirtyBounds()
{
    // Indices left stale by removals fail the range or flag check and are skipped.
    for (int index : m_DirtyBounds)
    {
        if (!IsValidHandle(index) || !m_Nodes[index].boundsDirty || !m_Nodes[index].renderer)
            continue;
        m_Bounds[index] = m_Nodes[index].renderer->GetWorldAABB();
        m_Nodes[index].boundsDirty = 0;
    }
    m_DirtyBounds.clear();
}

void RendererScene::NotifyVisible(const VisibleLists& visible)
{
    const int offsets[2] = {0, GetStaticNodeCount()};
    for (int list = 0; list < 2; ++list)
    {
        const VisibleIndexList& indices = visible.lists[list];
        for (int i = 0; i < indices.count; ++i)
            m_Visibility[offsets[list] + indices.indices[i]] |= kVisibleThisFrame;
    }
    // Scripts run from the callbacks; their removals queue and their additions are refused.
    LockChanges(true);
    for (size_t i = 0; i < m_Nodes.size(); ++i)
    {
        // A renderer an earlier callback removed is only marked while locked: it gets no message.
        if (m_Visibility[i] != kVisibleThisFrame || !m_Nodes[i].renderer || m_Nodes[i].pendingRemoval)
            continue;
        m_Visibility[i] |= kBecameVisibleSent;
        m_Nodes[i].renderer->RendererBecameVisible();
    }
    LockChanges(false);
}

void RendererScene::NotifyInvisible()
{
    for (size_t i = 0; i < m_Nodes.size(); ++i)
        if (m_Visibility[i] == kVisibleLastFrame && m_Nodes[i].renderer)
            m_Nodes[i].renderer->RendererBecameInvisible();
    for (uint8_t& flags : m_Visibility)
        flags = (flags & kVisibleThisFrame) ? kVisibleLastFrame : 0;
    m_OcclusionFailedThisFrame = false;
}

void RendererScene::SetBoundsDirty(int handle)
{
    if (!IsValidHandle(handle) || m_Nodes[handle].boundsDirty)
        return;
    m_Nodes[handle].boundsDirty = 1;
    m_DirtyBounds.push_back(handle);
}

void RendererScene::SetLayer(int handle, int layer)
{
    if (IsValidHandle(handle))
        m_Nodes[handle].layer = layer;
}

void RendererScene::SetLOD(int handle, int lodGroup, uint32_t lodMask)
{
    if (!IsValidHandle(handle))
        return;
    m_Nodes[handle].lodGroup = lodGroup;
    m_Nodes[handle].lodMask = lodMask;
}

void RendererScene::SetWantsWillRenderMessage(int handle, bool wants)
{
    if (IsValidHandle(handle))
        m_Nodes[handle].wantsWillRenderMessage = wants ? 1 : 0;
}

namespace
{
RendererScene* s_RendererScene = nullptr;
}

RendererScene& GetRendererScene()
{
    if (!s_RendererScene)
        s_RendererScene = new RendererScene();
    return *s_RendererScene;
}

bool IsRendererScene()
{
    return s_RendererScene != nullptr;
}

void DestroyRendererScene()
{
    delete s_RendererScene;
    s_RendererScene = nullptr;
}
