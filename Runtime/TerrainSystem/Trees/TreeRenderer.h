#pragma once
// One camera's trees of a terrain: meshes near the camera, billboards far away. So far it holds what
// it is built from and answers the terrain core's and manager's calls; culling and drawing trees are
// steps the tree code fills. Owned by a CameraRendererSet; main thread.
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"

class Camera;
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
    void Render(Camera& /*camera*/, float /*billboardDistance*/, float /*treeDistance*/, float /*crossFadeLength*/,
                int /*maximumFullLODCount*/, int /*layer*/)
    {
    }
    // One box and one node per tree drawn as a mesh this frame (none so far).
    void CollectMeshTreeRenderers(std::vector<AABB>& /*bounds*/, std::vector<RendererSceneNode>& /*renderers*/) {}

  private:
    TreeDatabase& m_Database;
    Vector3f m_Position;
    int m_LightmapIndex;
};
