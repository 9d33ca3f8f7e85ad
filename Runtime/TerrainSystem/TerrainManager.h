#pragma once
// The one terrain manager (ITerrainManager), made and published by TerrainData's class start-up and
// destroyed by its clean-up. It lists the enabled terrains (not owned) and drives each of them once
// per camera while the camera culls. Main thread only.
#include <list>

#include "Runtime/Objects/Managers/ModuleInterfaces.h"

class TerrainManager : public ITerrainManager
{
  public:
    PhysicsKit::HeightField* AcquirePhysicsHeightField(Heightmap& heightmap) override;
    int HeightmapMaterialIndex(Heightmap& heightmap) override;
    Vector3f HeightmapWorldSize(Heightmap& heightmap) override;
    bool SampleTerrainHeight(Object* object, const Vector3f& terrainPosition, const Vector3f& point,
                             float& height) override;
    void PrepareTerrainsForCamera(uint32_t cullingMask) override;
    void ApplyLightmapIndexToAll(int lightmapIndex) override;
    // Enabling twice keeps one entry; either way the terrain becomes the active one.
    void RegisterTerrain(TerrainCore* terrain) override;
    // Disabling the active terrain leaves none active, whatever else is enabled.
    void UnregisterTerrain(TerrainCore* terrain) override;
    TerrainCore* ActiveTerrain() override { return m_ActiveTerrain; }
    const std::list<TerrainCore*>& TerrainList() override { return m_Terrains; }
    void ReleaseAllPatchMeshes() override;
    // Released patch meshes are rebuilt when their patches are next drawn, so there is nothing to do.
    void RestoreAllPatchMeshes() override {}
    void AppendTreeMeshRenderers(std::vector<AABB>& bounds, std::vector<RendererSceneNode>& renderers) override;

    // The terrains that passed the layer test in the last culling pass.
    const std::list<TerrainCore*>& GetCullList() const { return m_CullList; }

  private:
    std::list<TerrainCore*> m_CullList;
    std::list<TerrainCore*> m_Terrains;
    TerrainCore* m_ActiveTerrain = nullptr;
};
