#pragma once
// The base of every renderer component. As a component it is serialized, switched on and off and
// told of transform, layer and activation changes; as a BaseRenderer it sits in the renderer scene
// for culling and answers the render loops. Scene registration is deferred: whatever may change
// membership (enabling, activation, the subclass having something to draw) links the renderer into
// one global pending list, and ProcessPendingList, called once per frame and before cameras render,
// registers, refreshes or removes each listed renderer once.
//
//   renderer.SetEnabled(true);        // joins the pending list
//   Renderer::ProcessPendingList();   // now in the renderer scene
//
// Owns its material and subset arrays and its property-block copy; refers to materials, the static
// batch root and the light-probe anchor by instance id. Main thread only.
#include <cstdint>
#include <vector>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/IntrusiveList.h"

class LODGroup;
class MaterialPropertyBlock;
class Transform;
namespace Norvo
{
class Material;
}

class Renderer : public Norvo::Component, public BaseRenderer
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(Renderer, ClassID::kRenderer, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    enum RendererType : uint8_t
    {
        kRendererMesh = 1,
        kRendererSkinnedMesh = 2,
        kRendererCloth = 3,
        kRendererSprite = 4,
        kRendererParticle = 5,
        kRendererTrail = 6,
        kRendererLine = 7,
        kRendererParticleSystem = 8,
    };
    // Bit of the game object's message mask set when a script there has "OnWillRenderObject".
    static constexpr uint32_t kWillRenderObjectMessageBit = 1u << 4;

    Renderer(MemLabel label, uint8_t rendererType);
    ~Renderer() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void OnMessageMaskChanged(uint32_t mask) override;
    void Deactivate(int mode) override;

    // --- BaseRenderer ---
    void UpdateTransformInfo() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void SendWillRenderObject() override;
    int GetLayer() const override;
    int GetMaterialCount() const override { return static_cast<int>(m_Materials.size()); }
    int GetMaterialInstanceID(int index) const override { return m_Materials[size_t(index)].GetInstanceID(); }
    int GetSubsetIndex(int materialIndex) const override;

    // --- scene membership ---
    bool GetEnabled() const { return m_Enabled != 0; }
    void SetEnabled(bool enabled);
    bool IsRenderable() const { return m_Renderable != 0; }
    void SetRenderable(bool renderable);
    // Whether it should be in the scene: enabled, renderable and on an active game object.
    bool ShouldBeInScene() const;
    bool IsInScene() const { return m_SceneHandle != -1; }
    void UpdateManagerState(bool active);
    // Leaves the scene; a renderer a camera saw hears that it became invisible.
    void RemoveFromScene();
    // Registers, refreshes or removes the renderer as it now should be (the pending pass calls it).
    virtual void UpdateSceneHandle();
    // Every renderer of the pending list, each unlinked before it is handled.
    static void ProcessPendingList();
    static bool IsPendingListEmpty();
    bool IsPending() const { return m_PendingNode.IsLinked(); }
    bool IsVisible() const { return m_IsVisibleInScene; }

    // --- transform and bounds ---
    // The local bounds must be recomputed, and a registered node's box refreshed.
    void BoundsChanged();
    void SetTransformDirty();
    // The static batch root for a statically batched renderer (the hidden identity transform when the
    // root is missing), else the game object's transform.
    Transform* GetEffectiveTransform() const;
    const AABB& GetLocalAABB() const { return m_TransformInfo.localAABB; }

    // --- materials and submeshes ---
    const std::vector<PPtr<Norvo::Material>>& GetMaterials() const { return m_Materials; }
    PPtr<Norvo::Material> GetMaterial(int index) const { return m_Materials[size_t(index)]; }
    void SetMaterialCount(int count);
    // The caller raises the count first.
    void SetMaterial(PPtr<Norvo::Material> material, int index);
    // The renderer's own copy of the material at index, made on the first request and put in its slot.
    Norvo::Material* GetInstantiatedMaterial(int index, bool quiet);
    const std::vector<uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }
    virtual void SetSubsetIndex(int materialIndex, int subsetIndex);
    void SyncSubsetIndices();
    void ClearSubsetIndices();
    bool IsPartOfStaticBatch() const { return !m_SubsetIndices.empty(); }
    PPtr<Transform> GetStaticBatchRoot() const { return m_StaticBatchRoot; }
    void SetStaticBatchRoot(PPtr<Transform> root) { m_StaticBatchRoot = root; }

    // --- property block (the render loop hands it to the device with the draw) ---
    // A copy of block (none for null); the hash follows.
    void SetPropertyBlock(const MaterialPropertyBlock* block);
    using BaseRenderer::GetPropertyBlock;
    void GetPropertyBlock(MaterialPropertyBlock& destination) const;
    // The own block, made empty when there is none; callers recompute the hash after editing it.
    MaterialPropertyBlock& GetOrCreatePropertyBlock();

    // --- sorting ---
    uint32_t GetSortingLayerUniqueID() const { return m_SortingLayerID; }
    void SetSortingLayerUniqueID(uint32_t uniqueID);
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order);
    int GetSortingLayerValue() const { return m_SortingLayer; }
    // By the tag manager's user id and layer name; the default layer reads as 0 and "".
    void SetSortingLayerUserID(uint32_t userID);
    uint32_t GetSortingLayerUserID() const;
    void SetSortingLayerName(const char* name);
    std::string GetSortingLayerName() const;

    // --- lightmaps and light probes ---
    void SetLightmapTilingOffset(const float st[4]);
    bool GetUseLightProbes() const { return m_UseLightProbes != 0; }
    void SetUseLightProbes(bool use) { m_UseLightProbes = use; }
    PPtr<Transform> GetLightProbeAnchor() const { return m_LightProbeAnchor; }
    void SetLightProbeAnchor(PPtr<Transform> anchor) { m_LightProbeAnchor = anchor; }
    // The anchor's world position when it resolves, else fallback.
    Vector3f GetLightProbePosition(const Vector3f& fallback) const;
    bool UsesLightProbes() const override { return GetUseLightProbes(); }
    Vector3f GetLightProbeSamplePosition(const Vector3f& fallback) const override
    {
        return GetLightProbePosition(fallback);
    }

    // The group that lists this renderer; set and cleared by the group.
    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }

  protected:
    // The subclass's local bounds into m_TransformInfo.localAABB.
    virtual void UpdateLocalAABB() {}
    // The transform's world matrix and type (identity and 0 without one) and inverse scale 1.
    void RefreshWorldMatrix(Transform* transform);
    void UpdateSceneNode();
    void UpdateSortingKey();
    void LinkPending();

    IntrusiveListNode<Renderer> m_PendingNode;
    uint32_t m_PendingPass = 0; // the last pending pass that handled this renderer
    std::vector<PPtr<Norvo::Material>> m_Materials;
    std::vector<uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    LODGroup* m_LODGroup = nullptr;
    MaterialPropertyBlock* m_OwnProperties = nullptr; // owned; m_CustomProperties points at it
    uint8_t m_Enabled = 1;
    uint8_t m_Renderable = 1;
    uint8_t m_UseLightProbes = 0;
    PPtr<Transform> m_LightProbeAnchor;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    int16_t m_SortingLayer = 0;
};

// The game object's local bounds from its renderer (renderable, on an active game object; its
// enabled switch does not matter), else from its mesh filter's mesh; false and a zero box otherwise.
bool CalculateLocalAABB(Norvo::GameObject& gameObject, AABB& bounds);
// The game object's world bounds: its renderer's (renderable, on an active game object; enabled or
// not), else its mesh filter's mesh bounds, else its sprite renderer's sprite bounds, each carried by
// the local-to-world matrix; false and a zero box when none applies.
bool CalculateWorldAABB(Norvo::GameObject& gameObject, AABB& bounds);
