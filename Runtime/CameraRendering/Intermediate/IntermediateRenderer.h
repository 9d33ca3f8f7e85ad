#pragma once
// One-frame renderers without a game object, behind immediate mesh draws (Graphics.DrawMesh, world-
// space canvases): culled and drawn like component renderers, with a fixed world matrix and box, one
// material, a layer and optionally their own property block. Each lives in a camera's list (drawn by
// that camera's next render) or in the scene-wide list (seen by every camera of the frame) and is
// destroyed when its list is cleared. A mesh deleted meanwhile is forgotten: the renderer draws
// nothing. Main thread only.
#include <cstdint>
#include <vector>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/MeshRendering/MeshUsers.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

class Camera;
class Mesh;
namespace Norvo
{
class Material;
}

class IntermediateRenderer : public BaseRenderer, public MeshIntermediateUser
{
  public:
    static constexpr uint8_t kRendererIntermediate = 9;

    IntermediateRenderer() : BaseRenderer(kRendererIntermediate), m_MeshUserNode(this) {}
    ~IntermediateRenderer() override;

    // A layer outside 0..31 becomes 0.
    void Initialize(const Matrix4x4f& matrix, const AABB& localBox, PPtr<Norvo::Material> material, int layer,
                    bool castShadows, bool receiveShadows);
    // Copies the block and draws with it from now on.
    void SetPropertyBlock(const MaterialPropertyBlock& block);

    void UpdateTransformInfo() override {}
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    int GetMaterialInstanceID(int) const override { return m_Material.GetInstanceID(); }
    void OnMeshBoundsChanged() override {}

  protected:
    MeshIntermediateUserNode m_MeshUserNode;
    PPtr<Norvo::Material> m_Material;
    MaterialPropertyBlock m_Properties;
    int m_Layer = 0;
};

class MeshIntermediateRenderer : public IntermediateRenderer
{
  public:
    // A sub-mesh index that is negative or past the mesh's last becomes 0 (kept as given without a mesh).
    void Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBox, PPtr<Norvo::Material> material,
                    int layer, bool castShadows, bool receiveShadows, int subMeshIndex);

    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    int GetSubsetIndex(int) const override { return m_SubMeshIndex; }
    void OnMeshDeleted() override { m_Mesh = nullptr; }
    Mesh* GetMesh() const { return m_Mesh; }

  private:
    Mesh* m_Mesh = nullptr;
    int m_SubMeshIndex = 0;
};

// Sorted like a component renderer by its sorting key ((order in layer << 16) | sorting-layer value, the
// layer and order compared first by every render loop), and among equal keys and distances by its own
// 16-bit order.
class MeshIntermediateRendererWithDistanceSortingOrder : public MeshIntermediateRenderer
{
  public:
    MeshIntermediateRendererWithDistanceSortingOrder(int32_t sortingKey, uint16_t orderWithinKey)
        : m_OrderWithinKey(orderWithinKey)
    {
        m_SortingKey = sortingKey;
    }
    uint32_t GetCustomSortKey() const override { return m_OrderWithinKey; }

  private:
    uint16_t m_OrderWithinKey;
};

// A list of one-frame renderers with their world boxes, in the flat arrays culling reads. Owns the
// renderers; clearing keeps the arrays' capacity.
class IntermediateRenderers
{
  public:
    IntermediateRenderers() = default;
    ~IntermediateRenderers() { Clear(0); }
    IntermediateRenderers(const IntermediateRenderers&) = delete;
    IntermediateRenderers& operator=(const IntermediateRenderers&) = delete;

    void Add(IntermediateRenderer* renderer, int layer);
    // Destroys the renderers from index count on.
    void Clear(size_t count = 0);

    int GetCount() const { return int(m_Nodes.size()); }
    const RendererSceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }

  private:
    std::vector<RendererSceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
};

// Queues a mesh for one render: into the camera's list, or with no camera into the scene-wide list.
// Without a mesh the box is empty and nothing is drawn. Answers the renderer so the caller may give
// it a property block.
MeshIntermediateRenderer* DrawMeshIntermediate(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Norvo::Material> material,
                                               int layer, bool castShadows, bool receiveShadows, int subMeshIndex,
                                               Camera* camera);
// sortingKey as a component renderer's (see MeshIntermediateRendererWithDistanceSortingOrder).
MeshIntermediateRenderer* DrawMeshIntermediateWithSortingOrder(const Matrix4x4f& matrix, Mesh* mesh, int32_t sortingKey,
                                                               uint16_t orderWithinKey, const AABB& box,
                                                               PPtr<Norvo::Material> material, int layer,
                                                               bool castShadows, bool receiveShadows, int subMeshIndex,
                                                               Camera* camera);

// The scene-wide list; cleared once per frame after present.
IntermediateRenderers& GetSceneIntermediateRenderers();
// A camera's own list, made on first use; dropped with its renderers when the camera is destroyed.
IntermediateRenderers& GetCameraIntermediateRenderers(Camera& camera);
void ForgetCameraIntermediateRenderers(int cameraInstanceID);
// Engine reset: every list emptied.
void ResetIntermediateRenderers();
