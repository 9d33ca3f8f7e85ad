#pragma once
// One camera's trees of a terrain: meshes near the camera, billboards far away. So far it holds what
// it is built from and answers the terrain core's and manager's calls; culling and drawing trees are
// steps the tree code fills. Owned by a CameraRendererSet; main thread.
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"

class Camera;
class Light;
class TreeDatabase;
struct AABB;
struct RendererSceneNode;

class TreeRenderer
{
  public:
    TreeRenderer(TreeDatabase& database, const Vector3f& position, int lightmapIndex)
        : m_Database(database), m_Position(position), m_LightmapIndex(lightmapIndex)
    {
    }

    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int lightmapIndex) { m_LightmapIndex = lightmapIndex; }
    void ReloadTrees() {}
    // The last instance of the database was just added.
    void OnTreeAdded() {}
    // `lights`: the directional lights that light the terrain's layer, valid for this call only.
    void Render(Camera& /*camera*/, const std::vector<Light*>& lights, float /*billboardDistance*/,
                float /*treeDistance*/, float /*crossFadeLength*/, int /*maximumFullLODCount*/, int /*layer*/);
    // The instance ids of the lights of the last render, in the order they were handed.
    const std::vector<int>& GetLastLightInstanceIDs() const { return m_LastLights; }
    // One box and one node per tree drawn as a mesh this frame (none so far).
    void CollectMeshTreeRenderers(std::vector<AABB>& /*bounds*/, std::vector<RendererSceneNode>& /*renderers*/) {}

  private:
    TreeDatabase& m_Database;
    Vector3f m_Position;
    int m_LightmapIndex;
    std::vector<int> m_LastLights; // ids, not pointers: a light may go before the next render
};
