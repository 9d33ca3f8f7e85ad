#pragma once
// One camera's details (grass and small objects) of a terrain. So far it holds what it is built from
// and answers the terrain core's and manager's calls; building and drawing detail patches are steps the
// detail code fills. Owned by a CameraRendererSet; main thread.
#include "Runtime/Foundation/Math/Vector3f.h"

class Camera;

class DetailRenderer
{
  public:
    DetailRenderer(int terrainDataInstanceID, const Vector3f& position, int lightmapIndex)
        : m_TerrainDataInstanceID(terrainDataInstanceID), m_Position(position), m_LightmapIndex(lightmapIndex)
    {
    }

    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int lightmapIndex) { m_LightmapIndex = lightmapIndex; }
    void ResetCaches() {}
    // Drops the meshes of the patches the detail database marks dirty (none are cached so far); the
    // count of calls is what there is to see of it until then.
    void RemoveDirtyPatches() { ++m_DirtyPatchDrops; }
    int GetDirtyPatchDrops() const { return m_DirtyPatchDrops; }
    void Render(Camera& /*camera*/, float /*viewDistance*/, int /*layer*/, float /*density*/, bool /*collectPatches*/)
    {
    }

  private:
    int m_TerrainDataInstanceID;
    Vector3f m_Position;
    int m_LightmapIndex;
    int m_DirtyPatchDrops = 0;
};
