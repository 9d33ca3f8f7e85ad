#pragma once
// One camera's level-of-detail quad tree of a terrain's heightmap. So far it holds what it is built
// from and answers the terrain core's and manager's calls; level selection, neighbour stitching and
// drawing patches are steps the heightmap drawing fills. Owned by a CameraRendererSet; main thread.
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"

class Camera;
namespace Norvo
{
class Material;
}
class TerrainData;

class TerrainQuadTree
{
  public:
    TerrainQuadTree(int terrainDataInstanceID, const Vector3f& position, int lightmapIndex);

    // Null once the data is gone.
    TerrainData* GetTerrainData() const;
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int lightmapIndex) { m_LightmapIndex = lightmapIndex; }

    void ReloadErrors() {}
    void ReloadBounds() {}
    // Built anew from the heightmap.
    void Rebuild() {}
    void SelectLevels(Camera& /*camera*/, int /*maximumLOD*/, float /*pixelError*/, float /*basemapDistance*/) {}
    void SetNeighbors(TerrainQuadTree* left, TerrainQuadTree* top, TerrainQuadTree* right, TerrainQuadTree* bottom);
    void EnforceNeighbourLevels() {}
    void Render(Camera& /*camera*/, int /*layer*/, bool /*castShadows*/, Norvo::Material* /*materialTemplate*/) {}
    void ReleaseAllMeshes() {}

  private:
    PPtr<TerrainData> m_TerrainData;
    Vector3f m_Position;
    int m_LightmapIndex;
    TerrainQuadTree* m_Neighbors[4] = {nullptr, nullptr, nullptr, nullptr}; // left, top, right, bottom; not owned
};
