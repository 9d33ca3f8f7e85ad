/*
 * Keeps a skinned renderer's settings, cached mesh, Animator binding and vertex buffer lifetime
 * consistent, so the deformation step can rely on them. A mesh change refreshes the cached
 * pointer, the blend shape count and the binding, while visibility, enabling and activation decide
 * membership of one shared update list, from which the renderers to deform are taken. The bone
 * index map is built on demand by BindToAnimator and dropped when the mesh, an explicit bone list
 * or the Animator makes it stale. InitializeClass has to run before messages can arrive, and
 * CleanupClass frees the list.
 */
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"

#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GPUSkinningInfo.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/BlendshapePropertyBinding.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshUpdateList.h"
#include "Runtime/Objects/Managers/IAnimation.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Settings/QualitySettings.h"

NORVO_IMPLEMENT_OBJECT_CLASS(SkinnedMeshRenderer)

namespace
{
// Created on first use and freed by CleanupClass. Membership is brought up to date by
// UpdateUpdateListLink, and both Deactivate and the destructor unlink the node.
IntrusiveList<SkinnedMeshRenderer>* s_UpdateList = nullptr;

SkinnedMeshRenderer& Receiver(Object* receiver)
{
    return *static_cast<SkinnedMeshRenderer*>(receiver);
}

void OnBecameVisibleMessage(Object* receiver, int, MessagePayload&)
{
    Receiver(receiver).OnBecameVisible();
}
void OnBecameInvisibleMessage(Object* receiver, int, MessagePayload&)
{
    Receiver(receiver).OnBecameInvisible();
}
void OnMeshDeleteMessage(Object* receiver, int, MessagePayload&)
{
    Receiver(receiver).OnMeshDeleted();
}
void OnMeshMessage(Object* receiver, int, MessagePayload&)
{
    Receiver(receiver).OnMeshChanged();
}

// The first Animator on the game object or above it.
Norvo::Component* FindAnimator(Norvo::GameObject* gameObject)
{
    while (gameObject)
    {
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (gameObject->GetComponentClassIDAtIndex(i) == ClassID::kAnimator)
                return gameObject->GetComponentPtrAtIndex(i);
        // A missing transform, or a transform without a parent, makes the object null and ends the
        // walk, so the topmost object is still searched before null is returned.
        Transform* transform = static_cast<Transform*>(gameObject->GetTransform());
        Transform* parent = transform ? transform->GetParent() : nullptr;
        gameObject = parent ? parent->GetGameObject() : nullptr;
    }
    return nullptr;
}
} // namespace

IntrusiveList<SkinnedMeshRenderer>& GetSkinnedMeshUpdateList()
{
    if (!s_UpdateList)
        s_UpdateList = new IntrusiveList<SkinnedMeshRenderer>();
    return *s_UpdateList;
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MemLabel label)
    : Renderer(label, kRendererSkinnedMesh), m_MeshNode(this), m_UpdateNode(this)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    // The Animator holds this object's address as callback data, so the event has to be removed
    // before the object goes, or a later event would reach freed memory.
    ClearAnimatorBinding();
    if (m_GPUSkinningInfo && IsGfxDevice())
        GetGfxDevice().DeleteGPUSkinningInfo(m_GPUSkinningInfo);
    // Nulled before DeleteVertexBuffer, which would otherwise ask the record just deleted for its
    // destination buffer.
    m_GPUSkinningInfo = nullptr;
    DeleteVertexBuffer();
    m_UpdateNode.Unlink();
    m_MeshNode.RemoveFromList();
}

void SkinnedMeshRenderer::InitializeClass()
{
    // Transfer knows the mesh reference as m_Mesh; this lets data stored under m_LodMesh still
    // fill it.
    RegisterFieldRename("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    RegisterFieldRename("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    RegisterMessageHandler(kClassID, Messages::kBecameVisible, &OnBecameVisibleMessage, 0);
    RegisterMessageHandler(kClassID, Messages::kBecameInvisible, &OnBecameInvisibleMessage, 0);
    RegisterMessageHandler(kClassID, Messages::kDidModifyMeshDelete, &OnMeshDeleteMessage, 0);
    RegisterMessageHandler(kClassID, Messages::kDidModifyMesh, &OnMeshMessage, 0);
    GetSkinnedMeshUpdateList();
}

void SkinnedMeshRenderer::PostInitializeClass()
{
    RegisterBlendShapeAnimationBinding();
}

void SkinnedMeshRenderer::CleanupClass()
{
    UnregisterBlendShapeAnimationBinding();
    delete s_UpdateList;
    s_UpdateList = nullptr;
}

// The order of the calls and the Align after the bools define the stored layout; moving, adding or
// removing one shifts what follows wherever fields are read by position.
template <class TransferFunction> void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Quality, "m_Quality", 0x800);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", 0x800);
    transfer.Align();
    TRANSFER(m_Mesh);
    transfer.Transfer(m_Bones, "m_Bones", kHideInEditorMask);
    transfer.Align();
    TRANSFER(m_BlendShapeWeights);
    TRANSFER(m_RootBone);
    TRANSFER(m_AABB);
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", kHideInEditorMask);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(SkinnedMeshRenderer)

void SkinnedMeshRenderer::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void SkinnedMeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // An existing record is kept, so a second load of the same object neither leaks nor replaces
    // it. Without a device the pointer stays null and the renderer cannot take the GPU path.
    if (!m_GPUSkinningInfo && IsGfxDevice())
        m_GPUSkinningInfo = GetGfxDevice().CreateGPUSkinningInfo();
    Super::AwakeFromLoad(mode);
    UpdateCachedMesh();
    Norvo::GameObject* gameObject = GetGameObject();
    UpdateUpdateListLink(gameObject && gameObject->IsActive());
    SetTransformDirty();
    // Depends on the count that UpdateCachedMesh has just set. Surplus weights are cut and missing
    // ones start at 0: 2 stored weights with 5 channels become 5 weights, and a renderer without a
    // mesh keeps none.
    m_BlendShapeWeights.resize(size_t(m_BlendShapeCount), 0.0f);
}

void SkinnedMeshRenderer::Deactivate(int mode)
{
    Super::Deactivate(mode);
    m_UpdateNode.Unlink();
    ClearAnimatorBinding();
}

// --- settings ---

Mesh* SkinnedMeshRenderer::GetMesh() const
{
    return m_Mesh.Get();
}

void SkinnedMeshRenderer::SetMesh(Mesh* mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

void SkinnedMeshRenderer::SetBones(const std::vector<PPtr<Transform>>& bones)
{
    // An empty list leaves the binding alone, because PrepareSkin falls back to the Animator's
    // skeleton exactly when there are no explicit bones.
    m_Bones = bones;
    if (!m_Bones.empty())
        ClearAnimatorBinding();
}

bool SkinnedMeshRenderer::SetQuality(int quality)
{
    // 3 is refused like any other unlisted value, and the return comes before the assignment, so
    // the earlier setting survives.
    if (quality != 0 && quality != 1 && quality != 2 && quality != 4)
    {
        NORVO_ERROR_OBJECT("SkinnedMeshRenderer quality must be 0 (auto), 1, 2 or 4 bones per vertex, not " +
                               std::to_string(quality),
                           GetInstanceID());
        return false;
    }
    m_Quality = quality;
    return true;
}

void SkinnedMeshRenderer::SetUpdateWhenOffscreen(bool update)
{
    m_UpdateWhenOffscreen = update;
    Norvo::GameObject* gameObject = GetGameObject();
    UpdateManagerState(gameObject && gameObject->IsActive());
    BoundsChanged();
}

AABB SkinnedMeshRenderer::GetLocalAABB()
{
    // The bounds are recomputed lazily: setters only raise the flags, and the first query
    // afterwards pays for the update. Both flags are cleared together because one
    // UpdateTransformInfo call serves both.
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        m_TransformDirty = m_BoundsDirty = false;
    }
    return m_UpdateWhenOffscreen ? m_TransformInfo.localAABB : m_AABB;
}

void SkinnedMeshRenderer::SetLocalAABB(const AABB& bounds)
{
    m_AABB = bounds;
    m_DirtyAABB = false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    // Weights and channels can differ in number after a mesh change, so the smaller count limits
    // reading. With 5 stored weights and 3 channels, index 3 gives 0 although a weight is stored
    // there.
    const int count = std::min(int(m_BlendShapeWeights.size()), m_BlendShapeCount);
    return index >= 0 && index < count ? m_BlendShapeWeights[size_t(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight)
{
    if (index < 0 || index >= m_BlendShapeCount)
    {
        NORVO_ERROR_OBJECT("Array index (" + std::to_string(index) +
                               ") is out of bounds (size=" + std::to_string(m_BlendShapeWeights.size()) + ")",
                           GetInstanceID());
        return;
    }
    // SetMesh does not resize the weights, so they can be fewer than the channels. With 2 stored,
    // 5 channels and index 3, the list grows to 5 zero-filled entries before the write.
    if (m_BlendShapeWeights.size() < size_t(index) + 1)
        m_BlendShapeWeights.resize(size_t(m_BlendShapeCount), 0.0f);
    m_BlendShapeWeights[size_t(index)] = weight;
}

int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    if (m_Quality != 0)
        return m_Quality;
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality ? quality->GetCurrent().blendWeights : QualitySetting().blendWeights;
}

Transform* SkinnedMeshRenderer::GetRootTransform() const
{
    if (Transform* root = m_RootBone.Get())
        return root;
    return GetEffectiveTransform();
}

// --- mesh and animator ---

void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Get();
    if (mesh != m_CachedMesh)
    {
        // The flag makes the next preparation copy the new mesh's vertices into the vertex buffer
        // and refill the GPU source data.
        m_MeshChanged = true;
        m_CachedMesh = mesh;
        BoundsChanged();
        m_TransformDirty = true;
        // The node can be in one mesh's user list at a time, so it leaves the old mesh before
        // joining the new one, whose change and delete messages then reach this renderer.
        m_MeshNode.RemoveFromList();
        if (mesh)
            mesh->AddObjectUser(m_MeshNode);
    }
    m_BlendShapeCount = m_CachedMesh ? int(m_CachedMesh->GetBlendShapeData().channels.size()) : 0;
    // The index map follows the bone name hashes of one mesh, so it is dropped here and the next
    // preparation binds again.
    ClearAnimatorBinding();
}

void SkinnedMeshRenderer::OnMeshDeleted()
{
    // The pointer is raw, so it has to be cleared while the mesh is going away; preparation and
    // drawing both stop on null.
    m_CachedMesh = nullptr;
    m_BlendShapeCount = 0;
}

void SkinnedMeshRenderer::ClearAnimatorBinding()
{
    // Having no Animator means no event is registered, which makes repeated calls harmless.
    if (!m_Animator)
        return;
    m_Animator->RemoveEvent(&SkinnedMeshRenderer::OnAnimatorEvent, this);
    m_BoneIndexMap.clear();
    m_BoneIndexMap.shrink_to_fit();
    m_Animator = nullptr;
}

void SkinnedMeshRenderer::OnAnimatorEvent(void* userData, Object*, int eventCode)
{
    // An animator that goes first (a scene unloads in one batch) takes the binding with it.
    if (eventCode == kObjectEventAnimatorClearBindings || eventCode == kObjectEventWillDestroy)
        static_cast<SkinnedMeshRenderer*>(userData)->ClearAnimatorBinding();
}

bool SkinnedMeshRenderer::BindToAnimator()
{
    ClearAnimatorBinding();
    if (!m_CachedMesh)
        return false;
    const std::vector<uint32_t>& hashes = m_CachedMesh->GetBoneNameHashes();
    // Hash i and bind pose i describe the same bone, so unequal counts would pair bones with the
    // wrong matrices or run past one of the arrays.
    if (m_CachedMesh->GetBindposes().size() != hashes.size())
    {
        NORVO_ERROR_OBJECT("Bones do not match bindpose.", m_CachedMesh->GetInstanceID());
        return false;
    }
    Norvo::Component* animator = FindAnimator(GetGameObject());
    IAnimation* animation = GetIAnimation();
    if (!animator || !animation)
        return false;
    m_BoneIndexMap.assign(hashes.size(), 0);
    // A failed mapping leaves the map empty but the Animator is still recorded, so its event stays
    // paired with a later removal. PrepareSkin sees the empty map and tries to bind again.
    if (!animation->MapBoneHashesToSkeleton(*animator, hashes.data(), int(hashes.size()), m_BoneIndexMap.data()))
        m_BoneIndexMap.clear();
    m_Animator = animator;
    animator->AddEvent(&SkinnedMeshRenderer::OnAnimatorEvent, this);
    return !m_BoneIndexMap.empty();
}

// --- visibility and the update list ---

void SkinnedMeshRenderer::UpdateUpdateListLink(bool active)
{
    if (m_Visible && active && GetEnabled())
    {
        // The link test keeps repeated calls from inserting the same node twice, which would
        // corrupt the list.
        if (!m_UpdateNode.IsLinked())
            GetSkinnedMeshUpdateList().PushBack(m_UpdateNode);
    }
    else
        m_UpdateNode.Unlink();
}

void SkinnedMeshRenderer::OnBecameVisible()
{
    m_Visible = true;
    if (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0)
        SetTransformDirty();
    Norvo::GameObject* gameObject = GetGameObject();
    UpdateUpdateListLink(gameObject && gameObject->IsActive());
    // The frame's batch may already have run without this renderer, so Render is told to skin it
    // before drawing.
    m_NeedsSkinning = true;
}

void SkinnedMeshRenderer::OnBecameInvisible()
{
    m_Visible = false;
    UpdateUpdateListLink(false);
}

void SkinnedMeshRenderer::UpdateSceneHandle()
{
    Norvo::GameObject* gameObject = GetGameObject();
    const bool active = gameObject && gameObject->IsActive();
    if (GetEnabled() && active && (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0))
    {
        // Bounds that follow the bones or a root bone go stale every frame: stay on the pending list.
        LinkPending();
        SetTransformDirty();
    }
    UpdateUpdateListLink(active);
    Super::UpdateSceneHandle();
}

void SkinnedMeshRenderer::ClearUpdateList()
{
    if (s_UpdateList)
        s_UpdateList->Clear();
}

void SkinnedMeshRenderer::DeleteVertexBuffer()
{
    if (!m_VertexBuffer)
        return;
    // The record must not keep a pointer to a deleted buffer. The null destination also tells
    // PrepareSkinAndGPUData to set up the record again for the next buffer.
    if (m_GPUSkinningInfo && m_GPUSkinningInfo->GetDestVBO() == m_VertexBuffer)
        m_GPUSkinningInfo->SetDestVBO(nullptr);
    if (IsGfxDevice())
        GetGfxDevice().DeleteVBO(m_VertexBuffer);
    m_VertexBuffer = nullptr;
}
