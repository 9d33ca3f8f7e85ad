#pragma once
// One camera's details (grass and small meshes) of a terrain: the patches near the camera get their
// meshes built on first use and kept per render mode, are culled by distance and by the frustum, and
// each visible patch and mode is queued as one intermediate draw with the waving-grass values. The
// caches drop when the patch grid is made anew. Owned by a CameraRendererSet; owns its three
// materials and every cached mesh; main thread only, during camera rendering.
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/TerrainSystem/Details/DetailPatchCache.h"

class Camera;
class TerrainData;
namespace Norvo
{
class Material;
}

class DetailRenderer
{
  public:
    DetailRenderer(int terrainDataInstanceID, const Vector3f& position, int lightmapIndex);
    ~DetailRenderer();
    DetailRenderer(const DetailRenderer&) = delete;
    DetailRenderer& operator=(const DetailRenderer&) = delete;

    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int lightmapIndex) { m_LightmapIndex = lightmapIndex; }
    // Every cached mesh destroyed.
    void ResetCaches();
    // The cached meshes of the patches the database marks dirty (and of any patch the grid no
    // longer has) destroyed.
    void RemoveDirtyPatches();
    // How many times the dirty patches were asked to go.
    int GetDirtyPatchDrops() const { return m_DirtyPatchDrops; }
    // The caller guarantees that the terrain data resolves.
    void Render(Camera& camera, float viewDistance, int layer, float density, bool collectPatches);
    DetailPatchCacheEntry& GetOrBuildPatch(int x, int y, int renderMode, float density);

    const DetailPatchCache& GetCache(int renderMode) const { return m_Caches[renderMode]; }
    Norvo::Material* GetMaterial(int renderMode) const { return m_Materials[renderMode]; }
    float GetWaveTime() const { return m_WaveTime; }

  private:
    void DropCache(DetailPatchCache& cache);

    Norvo::Material* m_Materials[3] = {nullptr, nullptr, nullptr};
    PPtr<TerrainData> m_TerrainData;
    Vector3f m_TerrainSize = Vector3f(1, 1, 1);
    int m_LightmapIndex;
    DetailPatchCache m_Caches[3];
    Vector3f m_Position;
    int m_RenderCounter = 0;
    float m_WaveTime = 0;
    int m_GridStamp = -1; // of the database's grid the caches were built on
    int m_DirtyPatchDrops = 0;
};
