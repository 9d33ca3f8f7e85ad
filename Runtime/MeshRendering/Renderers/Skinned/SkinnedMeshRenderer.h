#pragma once
// Draws a mesh deformed by a skeleton of bones and by blend shapes, from a vertex buffer of its own.
// Once per rendered frame, before the cameras, UpdateAllSkinnedMeshes deforms every listed renderer
// in one batch: bone matrices (from the bone transforms, or by the animation module from an
// Animator's skeleton on job workers), then the deformation either as CPU jobs of the device's
// skinning queue or on the GPU through the device's GPU skinning record. A renderer that becomes
// visible after that pass is skinned when it is drawn. Its bounds follow the bones when asked to.
//
//   renderer->SetMesh(mesh);
//   renderer->SetBones(bones);                         // one transform per bind pose
//   SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1, nullptr);
//
// Owns its vertex buffer, GPU skinning record and CPU skin buffer (freed through the device); refers
// to the mesh and the bones by instance id. Main thread; the renderers and their meshes must not
// change between the submission of a batch and its end.
#include <cstdint>
#include <vector>

#include "Runtime/MeshRendering/MeshUsers.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"

class GPUSkinningInfo;
class MinMaxAABB;
class Mesh;
class VBO;
struct SkinMatricesJobRecord;
struct SkinMeshInfo;

class SkinnedMeshRenderer : public Renderer
{
    NORVO_DECLARE_OBJECT_CLASS(SkinnedMeshRenderer, ClassID::kSkinnedMeshRenderer, Renderer)
    NORVO_DECLARE_TRANSFER()

  public:
    // Flags of PrepareSkin.
    enum SkinFlags : uint32_t
    {
        kSkinNoVertexBuffer = 1,   // neither create nor upload the vertex buffer
        kSkinIntoCPUBuffer = 2,    // the deformed vertices stay in the CPU skin buffer
        kSkinWorldAlignedRoot = 4, // root matrix: a translation by minus the root's world position
        kSkinAllowGPU = 8,
    };
    // Passes of UpdateAllSkinnedMeshes: renderers with a cloth (before the cloth step), all others.
    enum SkinPass
    {
        kClothPass = 0,
        kRenderPass = 1,
    };

    explicit SkinnedMeshRenderer(MemLabel label);
    ~SkinnedMeshRenderer() override;

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    void Deactivate(int mode) override;
    void UpdateTransformInfo() override;
    void UpdateSceneHandle() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    // --- settings ---
    Mesh* GetMesh() const;
    void SetMesh(Mesh* mesh);
    const std::vector<PPtr<Transform>>& GetBones() const { return m_Bones; }
    // A non-empty list replaces any binding to an Animator's skeleton.
    void SetBones(const std::vector<PPtr<Transform>>& bones);
    PPtr<Transform> GetRootBone() const { return m_RootBone; }
    void SetRootBone(PPtr<Transform> root) { m_RootBone = root; }
    // Bones per vertex: 0 (the quality level's count), 1, 2 or 4; any other value is refused with an
    // error and the old one kept.
    int GetQuality() const { return m_Quality; }
    bool SetQuality(int quality);
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update);
    // In the root's space: the bone-following box when the bounds follow the bones, else m_AABB.
    AABB GetLocalAABB();
    void SetLocalAABB(const AABB& bounds);
    // 0 past the stored weights or the mesh's channels.
    float GetBlendShapeWeight(int index) const;
    // Refused (logged) for an index past the mesh's channels.
    void SetBlendShapeWeight(int index, float weight);
    int GetBlendShapeCount() const { return m_BlendShapeCount; }
    const std::vector<float>& GetBlendShapeWeights() const { return m_BlendShapeWeights; }

    // The deformed state, rooted at this renderer's own transform, into target (with bounds).
    void BakeMesh(Mesh& target);

    // Prepares and deforms every listed renderer of the pass; the kept ones go to output.
    static void UpdateAllSkinnedMeshes(int pass, std::vector<SkinnedMeshRenderer*>* output);
    // Passes each listed renderer's CPU skin buffer to its cloth (IPhysics::SkinnedClothOperation).
    static void HandOverClothSkinning(const std::vector<SkinnedMeshRenderer*>& renderers);
    // Copies the listed renderers' CPU skin buffers into their vertex buffers.
    static void UploadClothSkinning(const std::vector<SkinnedMeshRenderer*>& renderers);
    // Empties the update list (engine reset).
    static void ClearUpdateList();

    // The cloth simulation of a skinned-cloth component on the game object; null without one.
    void SetCloth(void* cloth) { m_Cloth = cloth; }
    void* GetCloth() const { return m_Cloth; }
    // The root bone's transform, or the renderer's own when no root bone is set.
    Transform* GetRootTransform() const;
    bool IsInUpdateList() const { return m_UpdateNode.IsLinked(); }
    VBO* GetVertexBuffer() const { return m_VertexBuffer; }
    GPUSkinningInfo* GetGPUSkinningInfo() const { return m_GPUSkinningInfo; }
    const std::vector<uint8_t>& GetCPUSkinBuffer() const { return m_CPUSkinBuffer; }

    // Message handlers.
    void OnBecameVisible();
    void OnBecameInvisible();
    void OnMeshDeleted();
    void OnMeshChanged() { m_MeshChanged = true; }
    // The Animator's event callback: it drops its skeleton, so the binding goes.
    static void OnAnimatorEvent(void* userData, Object* animator, int eventCode);

  private:
    void UpdateCachedMesh();
    void ClearAnimatorBinding();
    bool BindToAnimator();
    void UpdateUpdateListLink(bool active);
    int GetBonesPerVertex() const;
    bool GetBoneWorldMatrices(Matrix4x4f* destination, int count);
    bool CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* destination, int count);
    bool CalculateRootRelativeBoneMatrices(const Matrix4x4f& matrix, Matrix4x4f* destination, int count);
    bool CalculateBoneBounds(const Matrix4x4f* matrices, int count, MinMaxAABB& box);
    bool CalculateRootLocalBounds(AABB& bounds);
    // Bone bounds under matrix x bone world matrix, for the bind-pose count.
    bool CalculateRelativeBoneBounds(const Matrix4x4f& matrix, MinMaxAABB& box);

    bool PrepareSkin(uint32_t channels, uint32_t flags, SkinMeshInfo& info, SkinMatricesJobRecord* job);
    bool PrepareVertexBuffer(bool skin, bool blend, bool gpu, uint32_t flags);
    bool PrepareSkinAndGPUData(uint32_t channels, uint32_t flags, SkinMeshInfo& info, SkinMatricesJobRecord* job);
    void SubmitSkin(SkinMeshInfo& info, bool lastGPUJob, uint32_t fence, uint32_t flags);
    bool SkinNow(uint32_t channels);
    void DeleteVertexBuffer();

    // Serialized.
    int m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    PPtr<Mesh> m_Mesh;
    std::vector<PPtr<Transform>> m_Bones;
    std::vector<float> m_BlendShapeWeights;
    PPtr<Transform> m_RootBone;
    AABB m_AABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    bool m_DirtyAABB = true;

    // Run time.
    Mesh* m_CachedMesh = nullptr;
    std::vector<uint16_t> m_BoneIndexMap; // mesh bone i -> index in the Animator's skeleton
    Norvo::Component* m_Animator = nullptr;
    int m_BlendShapeCount = 0;
    bool m_Visible = false;
    VBO* m_VertexBuffer = nullptr;        // owned, through the device
    std::vector<uint8_t> m_CPUSkinBuffer; // destination for cloth
    uint32_t m_ChannelMask = 0;
    bool m_MeshChanged = false;
    bool m_NeedsSkinning = false;
    void* m_Cloth = nullptr;
    GPUSkinningInfo* m_GPUSkinningInfo = nullptr; // owned, through the device
    MeshObjectUserNode m_MeshNode;
    IntrusiveListNode<SkinnedMeshRenderer> m_UpdateNode;
};
