#include "Runtime/TerrainSystem/TerrainManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/LightManager.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TerrainSystem/Details/DetailRenderer.h"
#include "Runtime/TerrainSystem/TerrainCore.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainQuadTree.h"
#include "Runtime/TerrainSystem/Trees/TreeRenderer.h"

namespace
{
const float kMinimumDrawDistance = 0.001f;

TerrainQuadTree* QuadTreeOf(TerrainCore* terrain)
{
    return terrain ? terrain->FindQuadTreeForCurrentCamera() : nullptr;
}
} // namespace

PhysicsKit::HeightField* TerrainManager::AcquirePhysicsHeightField(Heightmap& heightmap)
{
    return heightmap.AcquirePhysicsHeightField();
}

int TerrainManager::HeightmapMaterialIndex(Heightmap& heightmap)
{
    return heightmap.GetMaterialIndex();
}

Vector3f TerrainManager::HeightmapWorldSize(Heightmap& heightmap)
{
    return heightmap.GetSize();
}

bool TerrainManager::SampleTerrainHeight(Object* object, const Vector3f& terrainPosition, const Vector3f& point,
                                         float& height)
{
    if (!object || !Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kTerrainData))
        return false;
    const Heightmap& heightmap = static_cast<TerrainData*>(object)->GetHeightmap();
    if (heightmap.GetWidth() < 2 || heightmap.GetDepth() < 2)
        return false;
    const Vector3f& scale = heightmap.GetScale();
    const float u = (point.x - terrainPosition.x) / (scale.x * static_cast<float>(heightmap.GetWidth() - 1));
    const float v = (point.z - terrainPosition.z) / (scale.z * static_cast<float>(heightmap.GetDepth() - 1));
    // A zero-size terrain or a NaN point gives NaN, which the range tests alone would let through.
    if (!std::isfinite(u) || !std::isfinite(v) || u > 1 || u < 0 || v > 1 || v < 0)
        return false;
    height = terrainPosition.y + heightmap.GetInterpolatedHeight(u, v);
    return true;
}

void TerrainManager::PrepareTerrainsForCamera(uint32_t cullingMask)
{
    m_CullList.clear();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (!camera)
        return;
    for (TerrainCore* terrain : m_Terrains)
    {
        Norvo::GameObject* gameObject = terrain->GetGameObject();
        if (!gameObject || !(cullingMask & gameObject->GetLayerMask()))
            continue;
        m_CullList.push_back(terrain);
        const Vector3f position = terrain->GetPosition();
        if (!(position == terrain->GetLastPosition()))
        {
            terrain->SetLastPosition(position);
            terrain->Flush();
        }
        terrain->DropStaleRenderers();
        terrain->ApplyPendingChanges();
        CameraRendererSet* set = terrain->GetRenderersForCurrentCamera();
        if (!set)
            continue;
        terrain->GetTerrainData()->GetSplatDatabase().RecalculateBasemapIfDirty();
        const int flags = terrain->GetEditorRenderFlags();
        if (flags & TerrainCore::kRenderHeightmap)
            set->quadTree->SelectLevels(*camera, terrain->GetHeightmapMaximumLOD(), terrain->GetHeightmapPixelError(),
                                        flags == TerrainCore::kRenderHeightmap ? FLT_MAX
                                                                               : terrain->GetBasemapDistance());
    }
    // Every terrain selects its levels before any is linked to its neighbours, and all are linked
    // before the limits are enforced, which may split patches of a neighbour.
    for (TerrainCore* terrain : m_CullList)
        if (TerrainQuadTree* tree = QuadTreeOf(terrain))
            if (terrain->GetEditorRenderFlags() & TerrainCore::kRenderHeightmap)
                tree->SetNeighbors(QuadTreeOf(terrain->GetLeftNeighbor()), QuadTreeOf(terrain->GetTopNeighbor()),
                                   QuadTreeOf(terrain->GetRightNeighbor()), QuadTreeOf(terrain->GetBottomNeighbor()));
    for (TerrainCore* terrain : m_CullList)
        if (TerrainQuadTree* tree = QuadTreeOf(terrain))
            if (terrain->GetEditorRenderFlags() & TerrainCore::kRenderHeightmap)
                tree->EnforceNeighbourLevels();
    for (TerrainCore* terrain : m_CullList)
    {
        CameraRendererSet* set = terrain->GetRenderersForCurrentCamera();
        if (!set)
            continue;
        const int layer = static_cast<int>(terrain->GetGameObject()->GetLayer());
        const int flags = terrain->GetEditorRenderFlags();
        // The trees are lit by the directional lights of the terrain's layer, gathered anew for each
        // terrain and pass.
        const std::vector<Light*> lights = GetLightManager().GetLights(Light::kDirectional, layer);
        if (flags & TerrainCore::kRenderHeightmap)
        {
            PPtr<Norvo::Material> material;
            material.SetInstanceID(terrain->GetMaterialTemplateInstanceID());
            set->quadTree->Render(*camera, layer, terrain->GetCastShadows(), material);
        }
        if ((flags & TerrainCore::kRenderDetails) && terrain->GetDrawTreesAndFoliage() &&
            terrain->GetDetailObjectDistance() > kMinimumDrawDistance)
            set->detailRenderer->Render(*camera, terrain->GetDetailObjectDistance(), layer,
                                        terrain->GetDetailObjectDensity(), terrain->GetCollectDetailPatches());
        if ((flags & TerrainCore::kRenderTrees) && terrain->GetDrawTreesAndFoliage() &&
            terrain->GetTreeDistance() > kMinimumDrawDistance)
            set->treeRenderer->Render(*camera, lights, terrain->GetTreeBillboardDistance(), terrain->GetTreeDistance(),
                                      terrain->GetTreeCrossFadeLength(), terrain->GetTreeMaximumFullLODCount(), layer);
    }
}

void TerrainManager::ApplyLightmapIndexToAll(int lightmapIndex)
{
    for (TerrainCore* terrain : m_Terrains)
        terrain->SetLightmapIndex(lightmapIndex);
}

void TerrainManager::RegisterTerrain(TerrainCore* terrain)
{
    if (std::find(m_Terrains.begin(), m_Terrains.end(), terrain) == m_Terrains.end())
        m_Terrains.push_back(terrain);
    m_ActiveTerrain = terrain;
}

void TerrainManager::UnregisterTerrain(TerrainCore* terrain)
{
    m_Terrains.remove(terrain);
    m_CullList.remove(terrain);
    if (m_ActiveTerrain == terrain)
        m_ActiveTerrain = nullptr;
}

void TerrainManager::ReleaseAllPatchMeshes()
{
    for (TerrainCore* terrain : m_Terrains)
    {
        const std::vector<CameraRendererSet> sets = terrain->GetRendererSets();
        for (const CameraRendererSet& set : sets)
            set.quadTree->ReleaseAllMeshes();
    }
}

void TerrainManager::AppendTreeMeshRenderers(std::vector<AABB>& bounds, std::vector<RendererSceneNode>& renderers)
{
    for (TerrainCore* terrain : m_Terrains)
    {
        if (!(terrain->GetEditorRenderFlags() & TerrainCore::kRenderTrees) || !terrain->GetDrawTreesAndFoliage() ||
            !(terrain->GetTreeDistance() > kMinimumDrawDistance))
            continue;
        if (CameraRendererSet* set = terrain->GetRenderersForCurrentCamera())
            set->treeRenderer->CollectMeshTreeRenderers(bounds, renderers);
    }
}
