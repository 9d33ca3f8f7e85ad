#include "Runtime/TerrainSystem/TerrainCore.h"

#include <cmath>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/TerrainSystem/Details/DetailRenderer.h"
#include "Runtime/TerrainSystem/TerrainChangedFlags.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainQuadTree.h"
#include "Runtime/TerrainSystem/Trees/TreeRenderer.h"

namespace
{
int CurrentFrame()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetFrameCount() : 0;
}
} // namespace

TerrainCore::TerrainCore(Norvo::GameObject* gameObject) : m_GameObject(gameObject) {}

TerrainCore::~TerrainCore()
{
    // A terrain freed while still enabled must not stay in the manager's lists.
    if (ITerrainManager* manager = GetITerrainManager())
        manager->UnregisterTerrain(this);
    Flush();
}

void TerrainCore::OnEnable()
{
    if (TerrainData* data = GetTerrainData())
        data->AddUser(m_GameObject);
    if (ITerrainManager* manager = GetITerrainManager())
        manager->RegisterTerrain(this);
}

void TerrainCore::OnDisable()
{
    if (ITerrainManager* manager = GetITerrainManager())
        manager->UnregisterTerrain(this);
    if (TerrainData* data = GetTerrainData())
        data->RemoveUser(m_GameObject);
    Flush();
}

TerrainData* TerrainCore::GetTerrainData() const
{
    PPtr<TerrainData> reference;
    reference.SetInstanceID(m_TerrainData);
    return reference;
}

void TerrainCore::SetTerrainData(TerrainData* data)
{
    m_TerrainData = data ? data->GetInstanceID() : 0;
}

Vector3f TerrainCore::GetPosition() const
{
    Transform* transform = m_GameObject ? static_cast<Transform*>(m_GameObject->GetTransform()) : nullptr;
    return transform ? transform->GetPosition() : Vector3f(0, 0, 0);
}

void TerrainCore::SetLightmapIndex(int index)
{
    m_LightmapIndex = index;
    for (CameraRendererSet& set : m_Renderers)
    {
        set.quadTree->SetLightmapIndex(index);
        set.treeRenderer->SetLightmapIndex(index);
        set.detailRenderer->SetLightmapIndex(index);
    }
}

void TerrainCore::SetDetailObjectDensity(float density)
{
    const float stored = !(density >= 0) ? 0.0f : (density > 1 ? 1.0f : density);
    if (stored == m_DetailObjectDensity)
        return;
    m_DetailObjectDensity = stored;
    for (CameraRendererSet& set : m_Renderers)
        set.detailRenderer->ResetCaches();
}

void TerrainCore::SetNeighbors(TerrainCore* left, TerrainCore* top, TerrainCore* right, TerrainCore* bottom)
{
    m_LeftNeighbor = left;
    m_TopNeighbor = top;
    m_RightNeighbor = right;
    m_BottomNeighbor = bottom;
}

float TerrainCore::SampleHeight(const Vector3f& point) const
{
    TerrainData* data = GetTerrainData();
    if (!data)
        return 0;
    const Heightmap& heightmap = data->GetHeightmap();
    const Vector3f position = GetPosition();
    const Vector3f size = heightmap.GetSize();
    return heightmap.GetInterpolatedHeight((point.x - position.x) / size.x, (point.z - position.z) / size.z);
}

void TerrainCore::AddTreeInstance(const TreeInstance& instance)
{
    TerrainData* data = GetTerrainData();
    if (!data)
        return;
    TreeDatabase& trees = data->GetTreeDatabase();
    const bool hadNoTrees = trees.GetInstances().empty();
    if (!trees.AddTree(instance))
        return;
    for (CameraRendererSet& set : m_Renderers)
    {
        if (hadNoTrees)
        {
            delete set.treeRenderer;
            set.treeRenderer = new TreeRenderer(trees, GetPosition(), m_LightmapIndex);
        }
        else
            set.treeRenderer->OnTreeAdded();
    }
}

void TerrainCore::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex)
{
    TerrainData* data = GetTerrainData();
    if (!data || data->GetTreeDatabase().RemoveTrees(position, radius, prototypeIndex) == 0)
        return;
    for (CameraRendererSet& set : m_Renderers)
        set.treeRenderer->ReloadTrees();
}

void TerrainCore::ApplyDelayedHeightmapModification()
{
    TerrainData* data = GetTerrainData();
    if (!data)
        return;
    std::vector<int> patches;
    data->GetHeightmap().RecomputeDelayedPatches(patches);
    if (patches.empty())
        return;
    data->GetTreeDatabase().RecalculateTreePositions();
    for (CameraRendererSet& set : m_Renderers)
    {
        set.quadTree->ReloadErrors();
        set.quadTree->ReloadBounds();
        set.detailRenderer->ResetCaches();
    }
}

void TerrainCore::OnTerrainChanged(int flags)
{
    if (flags & DropDirtyDetails)
        for (CameraRendererSet& set : m_Renderers)
            set.detailRenderer->RemoveDirtyPatches();
    if (flags & FlushRenderers)
    {
        Flush();
        return;
    }
    m_PendingChanges |= flags;
}

void TerrainCore::DestroySet(CameraRendererSet& set)
{
    delete set.treeRenderer;
    delete set.quadTree;
    delete set.detailRenderer;
    set = CameraRendererSet();
}

void TerrainCore::Flush()
{
    for (CameraRendererSet& set : m_Renderers)
        DestroySet(set);
    std::vector<CameraRendererSet>().swap(m_Renderers);
}

void TerrainCore::DropStaleRenderers()
{
    const int frame = CurrentFrame();
    for (size_t i = 0; i < m_Renderers.size();)
    {
        CameraRendererSet& set = m_Renderers[i];
        PPtr<Camera> camera;
        camera.SetInstanceID(set.cameraInstanceID);
        const uint32_t unused = static_cast<uint32_t>(frame) - static_cast<uint32_t>(set.lastUsedFrame);
        if (static_cast<Camera*>(camera) && unused <= kStaleFrames)
        {
            ++i;
            continue;
        }
        DestroySet(set);
        m_Renderers.erase(m_Renderers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TerrainCore::ApplyPendingChanges()
{
    const int pending = m_PendingChanges;
    for (CameraRendererSet& set : m_Renderers)
    {
        if (pending & HeightmapChangedDelayed)
            set.quadTree->ReloadErrors();
        if (pending & (HeightmapChanged | TreesChanged))
            set.treeRenderer->ReloadTrees();
        if (pending & HeightmapChanged)
        {
            set.detailRenderer->ResetCaches();
            set.quadTree->Rebuild();
        }
    }
    m_PendingChanges = 0;
}

bool TerrainCore::CurrentCameraRendersLayer(Camera*& camera) const
{
    camera = GetRenderManager().GetCurrentCamera();
    return camera && m_GameObject && (camera->GetCullingMask() & m_GameObject->GetLayerMask()) != 0;
}

CameraRendererSet* TerrainCore::GetRenderersForCurrentCamera()
{
    Camera* camera = nullptr;
    if (!CurrentCameraRendersLayer(camera))
        return nullptr;
    const int frame = CurrentFrame();
    const int cameraID = camera->GetInstanceID();
    for (CameraRendererSet& set : m_Renderers)
    {
        if (set.cameraInstanceID != cameraID)
            continue;
        if (set.quadTree->GetTerrainData())
        {
            set.lastUsedFrame = frame;
            return &set;
        }
        // The data the sets were built from is gone.
        Flush();
        break;
    }
    TerrainData* data = GetTerrainData();
    if (!data)
        return nullptr;
    const Vector3f position = GetPosition();
    CameraRendererSet set;
    set.cameraInstanceID = cameraID;
    set.quadTree = new TerrainQuadTree(m_TerrainData, position, m_LightmapIndex);
    set.treeRenderer = new TreeRenderer(data->GetTreeDatabase(), position, m_LightmapIndex);
    set.detailRenderer = new DetailRenderer(m_TerrainData, position, m_LightmapIndex);
    set.lastUsedFrame = frame;
    m_Renderers.push_back(set);
    return &m_Renderers.back();
}

TerrainQuadTree* TerrainCore::FindQuadTreeForCurrentCamera() const
{
    Camera* camera = nullptr;
    if (!CurrentCameraRendersLayer(camera))
        return nullptr;
    for (const CameraRendererSet& set : m_Renderers)
        if (set.cameraInstanceID == camera->GetInstanceID())
            return set.quadTree;
    return nullptr;
}
