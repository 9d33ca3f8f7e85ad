/*
 * Keeps a renderer's scene registration, world matrix, bounds, submesh mapping and sorting key in
 * step with its component state. Joining the scene goes through the pending list to
 * UpdateSceneHandle, while SetRenderable and Deactivate leave it at once. While m_SceneHandle is
 * not -1, layer, message-mask and bounds changes are forwarded directly; changes made outside the
 * scene are caught up by UpdateSceneNode at registration. The pending list and the identity
 * transform are shared by all renderers, made on demand and dropped by CleanupClass.
 */
#include "Runtime/MeshRendering/Renderers/Renderer.h"

#include <algorithm>

#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/MeshRendering/Renderers/LOD/LODGroup.h"
#include "Runtime/MeshRendering/Renderers/RendererAnimationBindings.h"
#include "Runtime/Objects/Managers/TagManager.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Renderer)

namespace
{
IntrusiveList<Renderer>* s_PendingList = nullptr;
// Stands in for the static batch root of a statically batched renderer whose root is gone.
PPtr<Transform> s_IdentityTransform;
const int kHiddenEngineObject = 13;

IntrusiveList<Renderer>& PendingList()
{
    if (!s_PendingList)
        s_PendingList = new IntrusiveList<Renderer>();
    return *s_PendingList;
}

// Held through a PPtr, so if the hidden object has been destroyed Get yields null and the next
// call makes a new one. A null result is tolerated by RefreshWorldMatrix, which then uses the
// identity matrix.
Transform* GetIdentityTransform()
{
    if (Transform* transform = s_IdentityTransform.Get())
        return transform;
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("", "Transform", nullptr);
    if (!gameObject)
        return nullptr;
    gameObject->SetHideFlags(kHiddenEngineObject);
    Transform* transform = static_cast<Transform*>(gameObject->GetTransform());
    if (transform)
        transform->SetHideFlags(kHiddenEngineObject);
    s_IdentityTransform = transform;
    return transform;
}

// The cast relies on InitializeClass registering this handler for the renderer class.
void OnRendererTransformChanged(Object* receiver, int, MessagePayload&)
{
    static_cast<Renderer*>(receiver)->SetTransformDirty();
}

void OnRendererLayerChanged(Object* receiver, int, MessagePayload&)
{
    Renderer* renderer = static_cast<Renderer*>(receiver);
    // Outside the scene nothing is lost: UpdateSceneNode passes the current layer when the
    // renderer is registered.
    if (renderer->IsInScene())
        GetRendererScene().SetLayer(renderer->m_SceneHandle, renderer->GetLayer());
}
} // namespace

Renderer::Renderer(MemLabel label, uint8_t rendererType)
    : Norvo::Component(label), BaseRenderer(rendererType), m_PendingNode(this)
{
}

Renderer::~Renderer()
{
    // The list node is a member of this object, so it has to leave the global list before the
    // memory goes.
    m_PendingNode.Unlink();
    if (IsInScene())
        GetRendererScene().RemoveRenderer(m_SceneHandle);
    delete m_OwnProperties;
    // Both pointers refer to the one block just deleted, so they are cleared together.
    m_CustomProperties = m_OwnProperties = nullptr;
    if (m_LODGroup)
        m_LODGroup->RemoveRendererFromCache(*this);
}

void Renderer::InitializeClass()
{
    RegisterMessageHandler(ClassID::kRenderer, Messages::kTransformChanged, &OnRendererTransformChanged, 0);
    RegisterMessageHandler(ClassID::kRenderer, Messages::kLayerChanged, &OnRendererLayerChanged, 0);
    RegisterRendererAnimationBindings();
}

void Renderer::CleanupClass()
{
    UnregisterRendererAnimationBindings();
    // Drops the reference; the hidden object itself is not destroyed here.
    s_IdentityTransform = PPtr<Transform>();
    delete s_PendingList;
    // A null list is a valid state: ProcessPendingList returns early, IsPendingListEmpty reports
    // true and PendingList makes a new one.
    s_PendingList = nullptr;
}

template <class TransferFunction> void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", 0x800001);
    // The four floats are serialized as one vector. The copy back matters when reading; when
    // writing it stores the same values again.
    Vector4f tilingOffset(m_LightmapST[0], m_LightmapST[1], m_LightmapST[2], m_LightmapST[3]);
    transfer.Transfer(tilingOffset, "m_LightmapTilingOffset", 0x800001);
    m_LightmapST[0] = tilingOffset.x;
    m_LightmapST[1] = tilingOffset.y;
    m_LightmapST[2] = tilingOffset.z;
    m_LightmapST[3] = tilingOffset.w;
    TRANSFER(m_Materials);
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", kHideInEditorMask);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", kHideInEditorMask);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    transfer.Align();
    TRANSFER(m_LightProbeAnchor);
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kHideInEditorMask);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kHideInEditorMask);
    transfer.Align();
    // Only the layer's unique id is serialized. Its value is looked up again on reading, and
    // AwakeFromLoad then packs it into the sorting key.
    if (transfer.IsReading())
        m_SortingLayer = static_cast<int16_t>(GetSortingLayerValueFromUniqueID(m_SortingLayerID));
}

NORVO_IMPLEMENT_TRANSFER(Renderer)

void Renderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // After any load that is not from disk the renderer may already be registered with an older
    // m_Enabled. SetRenderable with the unchanged flag compares the scene state with the wanted
    // one and removes the renderer at once if it no longer belongs there.
    if (!(mode & kDidLoadFromDisk))
        SetRenderable(IsRenderable());
    Norvo::GameObject* gameObject = GetGameObject();
    // Queues on activity alone, even when the renderer is disabled; the pending pass then asks
    // ShouldBeInScene and keeps a disabled one out.
    UpdateManagerState(gameObject && gameObject->IsActive());
    UpdateSortingKey();
}

void Renderer::CheckConsistency()
{
    Super::CheckConsistency();
    // The materials and the subset indices are loaded as separate arrays, so their lengths can
    // differ until this call.
    SyncSubsetIndices();
}

void Renderer::Reset()
{
    Super::Reset();
    // Starts with one material slot; if there were more, the first one keeps its material.
    SetMaterialCount(1);
}

void Renderer::OnMessageMaskChanged(uint32_t mask)
{
    if (IsInScene())
        GetRendererScene().SetWantsWillRenderMessage(m_SceneHandle, (mask & kWillRenderObjectMessageBit) != 0);
}

void Renderer::Deactivate(int mode)
{
    Super::Deactivate(mode);
    RemoveFromScene();
    // Unlinked after leaving the scene, so an entry queued by a handler of the became-invisible
    // message is dropped too.
    m_PendingNode.Unlink();
}

// --- scene membership ---

bool Renderer::ShouldBeInScene() const
{
    if (!m_Enabled || !m_Renderable)
        return false;
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject && gameObject->IsActive();
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // Passing the current flag back changes nothing in m_Renderable; the call is made for its
    // comparison of ShouldBeInScene, which reads the m_Enabled just written, with the scene state.
    SetRenderable(IsRenderable());
}

void Renderer::SetRenderable(bool renderable)
{
    m_Renderable = renderable;
    const bool should = ShouldBeInScene();
    // A renderer that was queued and then disabled before the pass ends here and stays queued;
    // UpdateSceneHandle later finds that it should not be in the scene and does not add it.
    if (should == IsInScene())
        return;
    if (should)
        LinkPending();
    else
    {
        RemoveFromScene();
        m_PendingNode.Unlink();
        InvokeEvent(kObjectEventBecameInvisible);
    }
}

void Renderer::UpdateManagerState(bool active)
{
    if (active)
        LinkPending();
    else
        m_PendingNode.Unlink();
}

void Renderer::LinkPending()
{
    // SetRenderable, AwakeFromLoad and activation may all ask within one frame; the check keeps a
    // single entry and its place in the queue.
    if (!m_PendingNode.IsLinked())
        PendingList().PushBack(m_PendingNode);
}

void Renderer::RemoveFromScene()
{
    if (!IsInScene())
        return;
    GetRendererScene().RemoveRenderer(m_SceneHandle);
    // Cleared before the notification, so handlers already see IsInScene() as false and a nested
    // RemoveFromScene returns at once.
    m_SceneHandle = -1;
    if (m_IsVisibleInScene)
        RendererBecameInvisible();
}

// Brings the scene in line with the current state, whatever queued the renderer, so several
// changes between two passes collapse into their final result. A renderer that is already
// registered keeps its handle and just has its node refreshed.
void Renderer::UpdateSceneHandle()
{
    if (!ShouldBeInScene())
    {
        RemoveFromScene();
        return;
    }
    if (!IsInScene())
    {
        // -1 while the scene is locked: the next enable or activation queues the renderer again.
        m_SceneHandle = GetRendererScene().AddRenderer(*this);
        if (!IsInScene())
            return;
    }
    UpdateSceneNode();
}

void Renderer::UpdateSceneNode()
{
    RendererScene& scene = GetRendererScene();
    // The scene refreshes a node's box from GetWorldAABB when it is marked dirty.
    scene.SetBoundsDirty(m_SceneHandle);
    // Refreshes the box now instead of leaving the node dirty until a later update.
    scene.UpdateDirtyBounds();
    Norvo::GameObject* gameObject = GetGameObject();
    const uint32_t mask = gameObject ? gameObject->GetSupportedMessages() : 0;
    scene.SetWantsWillRenderMessage(m_SceneHandle, (mask & kWillRenderObjectMessageBit) != 0);
    scene.SetLayer(m_SceneHandle, GetLayer());
    // Without a LOD group, group 0 and an empty mask are written, which also clears what an
    // earlier group left in the node.
    int group = 0;
    uint32_t lodMask = 0;
    if (m_LODGroup)
        m_LODGroup->GetLODInfoForRenderer(*this, group, lodMask);
    scene.SetLOD(m_SceneHandle, group, lodMask);
}

void Renderer::ProcessPendingList()
{
    if (!s_PendingList)
        return;
    // Each renderer is unlinked before it is handled, so one queued while the pass runs lands at the
    // end and is still handled in this pass; one already handled in this pass (a trail keeps itself
    // queued for its per-frame update) waits for the next pass instead of looping.
    static uint32_t s_Pass = 0;
    // Incremented before use: the first pass is number 1, so a new renderer's m_PendingPass of 0
    // does not count as handled.
    const uint32_t pass = ++s_Pass;
    IntrusiveList<Renderer> nextPass;
    while (IntrusiveListNode<Renderer>* node = s_PendingList->First())
    {
        Renderer* renderer = node->owner;
        if (renderer->m_PendingPass == pass)
        {
            nextPass.PushBack(*node);
            continue;
        }
        node->Unlink();
        // Stamped before the update, so if UpdateSceneHandle queues the renderer again, the loop
        // recognises it and moves it to nextPass.
        renderer->m_PendingPass = pass;
        renderer->UpdateSceneHandle();
    }
    // nextPass is a local list, so its nodes go back to the global one before it is destroyed.
    s_PendingList->SpliceBack(nextPass);
}

bool Renderer::IsPendingListEmpty()
{
    return !s_PendingList || s_PendingList->IsEmpty();
}

void Renderer::RendererBecameVisible()
{
    // The base state changes before anyone is told. Here the event precedes the game object's
    // message; RendererBecameInvisible sends the message first and the event last.
    BaseRenderer::RendererBecameVisible();
    InvokeEvent(kObjectEventBecameVisible);
    if (Norvo::GameObject* gameObject = GetGameObject())
    {
        MessagePayload none;
        gameObject->SendMessage(Messages::kBecameVisible, none);
    }
}

void Renderer::RendererBecameInvisible()
{
    BaseRenderer::RendererBecameInvisible();
    if (Norvo::GameObject* gameObject = GetGameObject())
    {
        MessagePayload none;
        gameObject->SendMessage(Messages::kBecameInvisible, none);
    }
    InvokeEvent(kObjectEventBecameInvisible);
}

void Renderer::SendWillRenderObject()
{
    if (Norvo::GameObject* gameObject = GetGameObject())
    {
        MessagePayload none;
        gameObject->SendMessage(Messages::kOnWillRenderObject, none);
    }
}

int Renderer::GetLayer() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject ? static_cast<int>(gameObject->GetLayer()) : 0;
}

// --- transform and bounds ---

void Renderer::BoundsChanged()
{
    m_BoundsDirty = true;
    if (IsInScene())
        GetRendererScene().SetBoundsDirty(m_SceneHandle);
}

void Renderer::SetTransformDirty()
{
    m_TransformDirty = true;
    // The world box is the local box carried by the world matrix, so a moved transform also makes
    // the bounds stale.
    BoundsChanged();
}

Transform* Renderer::GetEffectiveTransform() const
{
    // A non-empty subset array is what marks a statically batched renderer. Such a renderer takes
    // its matrix from the batch root, not from its own game object.
    if (!m_SubsetIndices.empty())
    {
        if (Transform* root = m_StaticBatchRoot.Get())
            return root;
        return GetIdentityTransform();
    }
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

void Renderer::RefreshWorldMatrix(Transform* transform)
{
    TransformInfo& info = m_TransformInfo;
    info.invScale = 1.0f;
    if (transform)
        info.transformType = transform->CalculateLocalToWorldMatrix(info.worldMatrix);
    else
    {
        info.worldMatrix.SetIdentity();
        info.transformType = 0;
    }
}

// Fills m_TransformInfo in dependent steps: world matrix, local box, scale split, then world box.
// Each of the first two runs only when its dirty flag is set, while the split runs for every
// transform type other than 0.
void Renderer::UpdateTransformInfo()
{
    Transform* transform = GetEffectiveTransform();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
        RefreshWorldMatrix(transform);
    if (m_BoundsDirty)
        UpdateLocalAABB();
    if (info.transformType != 0 && transform)
    {
        Matrix4x4f scale;
        float uniformScale = 1.0f;
        const int type = transform->CalculateMatrixWithScaleSplit(info.worldMatrix, scale, uniformScale);
        // A uniform scale of 2 gives 0.5; a scale of 0 falls back to 1 to avoid dividing by zero.
        info.invScale = uniformScale != 0 ? 1.0f / uniformScale : 1.0f;
        if (type & kNonUniformScaleTransformType)
        {
            // The subclass draws in the scaled space: the matrix keeps position and rotation only.
            UpdateLocalAABB();
            AABB scaled;
            TransformAABB(info.localAABB, scale, scaled);
            info.localAABB = scaled;
        }
    }
    // Last: with a non-uniform scale the matrix holds position and rotation only and the local box is
    // already in the scaled space, so their product is the world box whichever flag was set.
    TransformAABB(info.localAABB, info.worldMatrix, info.worldAABB);
}

// --- materials and submeshes ---

int Renderer::GetSubsetIndex(int materialIndex) const
{
    // No range check: in a static batch materialIndex must be below the material count. Otherwise
    // material i draws submesh i.
    return m_SubsetIndices.empty() ? materialIndex : static_cast<int>(m_SubsetIndices[size_t(materialIndex)]);
}

void Renderer::SetMaterialCount(int count)
{
    if (count < 0 || count == GetMaterialCount())
        return;
    m_Materials.resize(size_t(count));
    // The subset array of a static batch must keep one entry per material, so it follows each
    // resize.
    SyncSubsetIndices();
    BoundsChanged();
}

void Renderer::SetMaterial(PPtr<Norvo::Material> material, int index)
{
    if (index >= 0 && index < GetMaterialCount())
        m_Materials[size_t(index)] = material;
}

// An index past the end still yields an instance and grows the array to fit: index 2 with one slot
// gives three slots, slot 1 staying empty. A negative index yields an instance that is stored in
// no slot.
Norvo::Material* Renderer::GetInstantiatedMaterial(int index, bool quiet)
{
    Norvo::Material* shared = index >= 0 && index < GetMaterialCount() ? m_Materials[size_t(index)].Get() : nullptr;
    Norvo::Material* instance = Norvo::Material::GetInstantiated(shared, this, quiet);
    if (instance != shared && index >= 0)
    {
        if (index >= GetMaterialCount())
            SetMaterialCount(index + 1);
        m_Materials[size_t(index)] = instance;
    }
    return instance;
}

// An empty array means "not batched" and stays empty. Otherwise new entries map to their own
// index: {5, 6} grown to four materials becomes {5, 6, 2, 3}. Shrinking to zero materials empties
// the array, and the renderer then no longer counts as part of a static batch.
void Renderer::SyncSubsetIndices()
{
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size())
        return;
    const size_t old = m_SubsetIndices.size();
    m_SubsetIndices.resize(m_Materials.size());
    for (size_t i = old; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = static_cast<uint32_t>(i);
    BoundsChanged();
}

void Renderer::SetSubsetIndex(int materialIndex, int subsetIndex)
{
    // The first call writes out the implicit mapping before changing one entry: with three
    // materials, SetSubsetIndex(1, 7) gives {0, 7, 2}. From then on the renderer counts as
    // statically batched and GetEffectiveTransform uses the batch root.
    if (m_SubsetIndices.empty())
    {
        m_SubsetIndices.resize(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = static_cast<uint32_t>(i);
    }
    if (materialIndex >= 0 && materialIndex < static_cast<int>(m_SubsetIndices.size()))
        m_SubsetIndices[size_t(materialIndex)] = static_cast<uint32_t>(subsetIndex);
    BoundsChanged();
}

void Renderer::ClearSubsetIndices()
{
    // Swapping with an empty vector releases the storage, which clear() would keep.
    std::vector<uint32_t>().swap(m_SubsetIndices);
    BoundsChanged();
}

// --- property block ---

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block)
{
    delete m_OwnProperties;
    m_OwnProperties = block ? new MaterialPropertyBlock(*block) : nullptr;
    // m_CustomProperties is a second pointer to the owned copy and has to be replaced with it, or
    // it would point at the deleted block.
    m_CustomProperties = m_OwnProperties;
    UpdatePropertyBlockHash();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& destination) const
{
    if (m_OwnProperties)
        destination = *m_OwnProperties;
    else
        destination.Clear();
}

MaterialPropertyBlock& Renderer::GetOrCreatePropertyBlock()
{
    if (!m_OwnProperties)
    {
        m_OwnProperties = new MaterialPropertyBlock();
        m_CustomProperties = m_OwnProperties;
    }
    return *m_OwnProperties;
}

// --- sorting ---

void Renderer::UpdateSortingKey()
{
    // Packs the order into the upper and the layer into the lower 16 bits: order 2 and layer 3
    // give 0x00020003. The casts to uint16_t stop a negative layer from sign-extending over the
    // order: order 2 and layer -1 give 0x0002FFFF.
    m_SortingKey = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(m_SortingOrder)) << 16) |
                                        static_cast<uint16_t>(m_SortingLayer));
}

void Renderer::SetSortingLayerUniqueID(uint32_t uniqueID)
{
    if (uniqueID == m_SortingLayerID)
        return;
    m_SortingLayerID = uniqueID;
    // Id 0 is the default layer, whose value is 0, so it needs no lookup.
    m_SortingLayer = static_cast<int16_t>(uniqueID == 0 ? 0 : GetSortingLayerValueFromUniqueID(uniqueID));
    UpdateSortingKey();
}

void Renderer::SetSortingOrder(int16_t order)
{
    if (order == m_SortingOrder)
        return;
    m_SortingOrder = order;
    UpdateSortingKey();
}

void Renderer::SetSortingLayerUserID(uint32_t userID)
{
    SetSortingLayerUniqueID(GetSortingLayerUniqueIDFromUserID(userID));
}

uint32_t Renderer::GetSortingLayerUserID() const
{
    // The :: is needed because the member of the same name hides the global function.
    return m_SortingLayer == 0 ? 0 : ::GetSortingLayerUserID(m_SortingLayer);
}

void Renderer::SetSortingLayerName(const char* name)
{
    const int value = GetSortingLayerValueFromName(name ? name : "");
    // Goes from name to layer value to user id to unique id, so this setter ends in the same place
    // as the others and the sorting key is updated there.
    SetSortingLayerUniqueID(GetSortingLayerUniqueIDFromUserID(::GetSortingLayerUserID(value)));
}

std::string Renderer::GetSortingLayerName() const
{
    return m_SortingLayer == 0 ? std::string() : ::GetSortingLayerName(m_SortingLayer);
}

// --- lightmaps and light probes ---

void Renderer::SetLightmapTilingOffset(const float st[4])
{
    if (std::equal(st, st + 4, m_LightmapST))
        return;
    std::copy(st, st + 4, m_LightmapST);
}

Vector3f Renderer::GetLightProbePosition(const Vector3f& fallback) const
{
    if (Transform* anchor = m_LightProbeAnchor.Get())
        return anchor->GetPosition();
    return fallback;
}
