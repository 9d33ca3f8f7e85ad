#pragma once
// One camera's trees of a terrain, in three bands by x-z distance: meshes with their own materials
// near the camera (bent by the wind, one renderer per sub-mesh), meshes squashed towards a plane
// facing the camera through the fade band, and billboards cut from the billboard texture out to the
// tree distance: whole leaves of the culling hierarchy with their own meshes, single trees of leaves
// that straddle the fade end in one per-frame batch. Nothing is drawn while no prototype has a
// material. Owned by a CameraRendererSet; owns its hierarchy, billboard texture, billboard material
// and meshes, and the per-tree renderers (in its block allocator); main thread only.
#include <vector>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Foundation/Memory/BlockAllocator.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/TerrainSystem/Trees/TreeCullNode.h"

class Camera;
class Light;
class Mesh;
class TreeDatabase;
class TreeImposterTexture;
class TreeMeshIntermediateRenderer;
struct RendererSceneNode;
namespace Norvo
{
class Material;
}

// The scene records of one tree's renderers; first -1 when it has none.
struct TreeRendererRange
{
    int first = -1;
    int count = 0;
};

// The first four lights' directions and colours as the tree shaders' globals; the colours of the
// slots past them black (their directions keep what they had).
void SetTreeLightGlobals(const std::vector<Light*>& lights);

class TreeRenderer
{
  public:
    TreeRenderer(TreeDatabase& database, const Vector3f& position, int lightmapIndex);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int lightmapIndex) { m_LightmapIndex = lightmapIndex; }
    // After instances were removed or re-seated: hierarchy and renderers made anew.
    void ReloadTrees();
    // The last instance of the database was just added.
    void OnTreeAdded();
    // `lights`: the directional lights that light the terrain's layer, valid for this call only; the
    // maximum full-detail count is not consulted.
    void Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance, float treeDistance,
                float crossFadeLength, int maximumFullLODCount, int layer);
    // The instance ids of the lights of the last render, in the order they were handed.
    const std::vector<int>& GetLastLightInstanceIDs() const { return m_LastLights; }
    // The renderers of the trees drawn as meshes this frame, with their world boxes.
    void CollectMeshTreeRenderers(std::vector<AABB>& bounds, std::vector<RendererSceneNode>& renderers);

    // What the last render chose, for the terrain's own checks.
    bool HasDatabase() const { return m_Database != nullptr; }
    const TreeCullPass& GetCullPass() const { return m_Pass; }
    float GetFadeLength() const { return m_FadeLength; }
    const std::vector<TreeRendererRange>& GetRendererRanges() const { return m_Ranges; }
    TreeMeshIntermediateRenderer* GetTreeRenderer(int sceneRecord) const;
    const std::vector<Mesh*>& GetNearBillboardMeshes() const { return m_NearBillboardMeshes; }
    TreeImposterTexture* GetBillboardTexture() const { return m_BillboardTexture; }
    Norvo::Material* GetBillboardMaterial() const { return m_BillboardMaterial; }

  private:
    void BuildHierarchy();
    void CreateRenderers(int instance);
    void DestroyRenderers();
    void ReleaseBillboardMeshes();
    void BindBillboardTexture();
    void SetBillboardProperties();
    void DrawBillboardMesh(Camera& camera, Mesh& mesh, int layer);
    void UpdateMeshTrees(int layer);

    TreeDatabase* m_Database = nullptr; // not owned
    Norvo::Material* m_BillboardMaterial = nullptr;
    MaterialPropertyBlock m_BillboardProperties;
    TreeCullPass m_Pass; // terrain size and position, distances, visible leaves, mesh trees
    TreeCullNode* m_Root = nullptr;
    float m_FadeLength = 0;
    float m_BillboardStart = 0;
    Vector3f m_CameraPosition = Vector3f(0, 0, 0);
    Vector3f m_CameraForward = Vector3f(0, 0, 1);
    int m_LightmapIndex;
    std::vector<Mesh*> m_NearBillboardMeshes;
    TreeImposterTexture* m_BillboardTexture = nullptr;
    BlockAllocator m_RendererStorage;
    std::vector<RendererSceneNode> m_SceneRecords;
    std::vector<AABB> m_WorldBoxes;
    std::vector<TreeRendererRange> m_Ranges;
    std::vector<int> m_LastLights; // ids, not pointers: a light may go before the next render
};
