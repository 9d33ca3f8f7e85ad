#pragma once
// Draws the mesh its mesh filter gives it, one submesh per material slot (a slot past the last
// submesh draws the last one). Under a non-uniform scale it draws a pre-scaled copy of the mesh,
// kept until the scale becomes uniform again. Runs of small meshes with one pass are batched on
// the CPU into the device's dynamic buffer; statically batched renderers share one combined mesh
// and are drawn as index ranges with one matrix. Hears the mesh's change messages as one of its
// object users. Main thread.
#include "Runtime/MeshRendering/MeshUsers.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"

class Mesh;
struct BatchInstance;

class MeshRenderer : public Renderer
{
    NORVO_DECLARE_OBJECT_CLASS(MeshRenderer, ClassID::kMeshRenderer, Renderer)
    NORVO_DECLARE_TRANSFER()

  public:
    // Dynamic batching limits: vertices of one submesh, vertex attributes of one submesh, indices and
    // vertices of one batch.
    static constexpr uint32_t kMaxBatchedSubmeshVertices = 300;
    static constexpr uint32_t kMaxBatchedVertexAttributes = 900;
    static constexpr uint32_t kMaxBatchIndices = 32000;
    static constexpr uint32_t kMaxBatchVertices = 65536;

    explicit MeshRenderer(MemLabel label);
    ~MeshRenderer() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(int mode) override;
    void SetSubsetIndex(int materialIndex, int subsetIndex) override;

    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    int GetStaticBatchIndex() const override;
    uint32_t GetMeshDataId() const override;

    PPtr<Mesh> GetSharedMesh() const { return m_MeshReference; }
    void SetSharedMesh(PPtr<Mesh> mesh);
    // The cached mesh, or its scaled copy under a non-uniform scale; null without a mesh.
    Mesh* GetMeshForRendering();
    // Whether the scaled copy exists (tests and diagnostics).
    bool HasScaledMesh() const { return m_ScaledMesh != nullptr; }

    // Draws a run of type-1 queue entries of one material pass.
    static void RenderMultiple(const BatchInstance* entries, int count, const VertexChannelBindings& channels);
    static bool CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount);

    // Message handlers.
    void OnTransformChanged(int mask);
    void OnMeshChanged();
    void OnMeshBoundsChanged() { SetTransformDirty(); }
    void OnMeshDeleted() { m_CachedMesh = nullptr; }

  protected:
    void UpdateLocalAABB() override;

  private:
    struct ScaledMesh;

    void UpdateCachedMesh();
    void DestroyScaledMesh();
    bool MeshBoundsStillInUse() const;
    // New texture coordinates matter to this renderer only while it keeps a scaled copy or has not yet
    // found its scale uniform; the mesh is told after every change of either.
    void UpdateTexCoordNotices();

    MeshObjectUserNode m_MeshNode;
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_MeshReference;
    ScaledMesh* m_ScaledMesh = nullptr; // owned, with its mesh
    bool m_CheckScale = true;
    bool m_MeshChanged = false;
    // The last scale check found a uniform scale: no copy is needed until the scale changes.
    bool m_UniformScaleChecked = false;
    // The cached mesh's box that the local box was last made from (without subsets only).
    AABB m_MeshBoundsInUse{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    bool m_MeshBoundsKnown = false;
};
