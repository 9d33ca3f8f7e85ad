/*
 * Resolves the mesh reference into m_CachedMesh and joins that mesh's list of users, so its change
 * messages arrive here. The message handlers mostly set flags; the work waits until
 * GetMeshForRendering, which checks the scale and makes, refills or drops the scaled copy, or
 * until UpdateLocalAABB, which works out the box again. Render draws whatever mesh the former
 * returns.
 */
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"

#include <cmath>
#include <cstring>

#include "Runtime/CameraRendering/ImmediateMeshDrawing.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(MeshRenderer)

struct MeshRenderer::ScaledMesh
{
    // The scale the copy was last made with, compared with the current one to decide whether it
    // can be reused.
    Matrix4x4f scale;
    Mesh* mesh = nullptr;
};

namespace
{
const int kHiddenScaledMesh = 13;
const float kScaleMatrixTolerance = 1e-5f;

MeshRenderer& Receiver(Object* receiver)
{
    return *static_cast<MeshRenderer*>(receiver);
}

void OnTransformChangedMessage(Object* receiver, int, MessagePayload& payload)
{
    Receiver(receiver).OnTransformChanged(payload.GetInt());
}
void OnMeshBoundsMessage(Object* receiver, int, MessagePayload&)
{
    Receiver(receiver).OnMeshBoundsChanged();
}
void OnMeshDeleteMessage(Object* receiver, int, MessagePayload&)
{
    Receiver(receiver).OnMeshDeleted();
}
void OnMeshMessage(Object* receiver, int, MessagePayload&)
{
    Receiver(receiver).OnMeshChanged();
}

bool SameScale(const Matrix4x4f& a, const Matrix4x4f& b)
{
    // The negated test makes a NaN count as a difference. The tolerance is absolute and per
    // element: 2 and 2.000001 are the same scale, 2 and 2.001 are not.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m_Data[i] - b.m_Data[i]) < kScaleMatrixTolerance))
            return false;
    return true;
}
} // namespace

MeshRenderer::MeshRenderer(MemLabel label) : Renderer(label, kRendererMesh), m_MeshNode(this) {}

MeshRenderer::~MeshRenderer()
{
    DestroyScaledMesh();
}

void MeshRenderer::InitializeClass()
{
    RegisterMessageHandler(ClassID::kMeshRenderer, Messages::kTransformChanged, &OnTransformChangedMessage, 0);
    RegisterMessageHandler(ClassID::kMeshRenderer, Messages::kDidModifyMeshBounds, &OnMeshBoundsMessage, 0);
    RegisterMessageHandler(ClassID::kMeshRenderer, Messages::kDidModifyMeshDelete, &OnMeshDeleteMessage, 0);
    RegisterMessageHandler(ClassID::kMeshRenderer, Messages::kDidModifyMesh, &OnMeshMessage, 0);
}

template <class TransferFunction> void MeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

NORVO_IMPLEMENT_TRANSFER(MeshRenderer)

void MeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateCachedMesh();
}

void MeshRenderer::Deactivate(int mode)
{
    Super::Deactivate(mode);
    DestroyScaledMesh();
}

void MeshRenderer::SetSubsetIndex(int materialIndex, int subsetIndex)
{
    Super::SetSubsetIndex(materialIndex, subsetIndex);
    // With subset indices GetMeshForRendering skips the scale check and would go on returning a
    // leftover copy, so it has to go now.
    DestroyScaledMesh();
}

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_MeshReference = mesh;
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_MeshReference.Get();
    // Setting the same mesh again keeps the subset indices and the scaled copy.
    if (mesh == m_CachedMesh)
        return;
    // Static-batching subsets belong to the mesh they were made for; a first mesh keeps the loaded ones.
    if (m_CachedMesh)
        ClearSubsetIndices();
    // Both flags are needed: one makes the next draw check the scale, the other keeps a copy of
    // the previous mesh from being reused when the scale is unchanged.
    m_CheckScale = true;
    m_MeshChanged = true;
    m_CachedMesh = mesh;
    m_MeshBoundsKnown = false;
    SetTransformDirty();
    // The node must leave the old mesh's list before it joins another. With a null mesh it stays
    // out of any list.
    m_MeshNode.RemoveFromList();
    if (mesh)
        mesh->AddObjectUser(m_MeshNode);
}

void MeshRenderer::OnTransformChanged(int mask)
{
    // Moving or turning alone never touches the scaled copy.
    if (mask & kScaleChanged)
        m_CheckScale = true;
    SetTransformDirty();
}

void MeshRenderer::OnMeshChanged()
{
    m_MeshChanged = true;
    // Under a uniform scale the changed mesh needs no copy either (a new scale is checked again).
    if (m_ScaledMesh || !m_UniformScaleChecked)
        m_CheckScale = true;
    // A change that kept the mesh's box (new texture coordinates or colours, an animated sprite's
    // frames) leaves the world box valid: it is not worked out again.
    if (!MeshBoundsStillInUse())
        SetTransformDirty();
}

bool MeshRenderer::MeshBoundsStillInUse() const
{
    // With subset indices the local box came from submeshes, so an unchanged mesh box would prove
    // nothing.
    if (!m_MeshBoundsKnown || !m_CachedMesh || !m_SubsetIndices.empty())
        return false;
    const AABB& bounds = m_CachedMesh->GetLocalAABB();
    return std::memcmp(&bounds, &m_MeshBoundsInUse, sizeof(AABB)) == 0;
}

void MeshRenderer::UpdateLocalAABB()
{
    AABB& local = m_TransformInfo.localAABB;
    Mesh* mesh = m_CachedMesh;
    // Cleared first, so that only the path that takes the whole mesh's box sets it again.
    m_MeshBoundsKnown = false;
    if (!mesh)
    {
        local = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        return;
    }
    if (m_SubsetIndices.empty())
    {
        local = mesh->GetLocalAABB();
        m_MeshBoundsInUse = local;
        m_MeshBoundsKnown = true;
        return;
    }
    const int submeshes = mesh->GetSubMeshCount();
    auto submeshBounds = [&](int materialIndex)
    {
        const int index = GetSubsetIndex(materialIndex);
        // An index outside the mesh's submeshes gives a zero box instead of reading past the end.
        return index >= 0 && index < submeshes ? mesh->GetSubMesh(index).localAABB
                                               : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    };
    if (GetMaterialCount() == 1)
    {
        local = submeshBounds(0);
        return;
    }
    // Joins the boxes of all slots: 0 to 2 and 4 to 6 on an axis give 0 to 6, stored as centre 3
    // and extent 3.
    MinMaxAABB box;
    for (int i = 0; i < GetMaterialCount(); ++i)
    {
        const AABB b = submeshBounds(i);
        box.Encapsulate(b.GetMin());
        box.Encapsulate(b.GetMax());
    }
    local = AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}

Mesh* MeshRenderer::GetMeshForRendering()
{
    Mesh* mesh = m_CachedMesh;
    if (!mesh)
        return nullptr;
    // The usual path: nothing has changed since the last check, so the matrix is not split again
    // on each draw. Statically batched renderers never get a scale check.
    if (!m_CheckScale || !m_SubsetIndices.empty())
        return m_ScaledMesh ? m_ScaledMesh->mesh : mesh;
    m_CheckScale = false;

    Transform* transform = GetEffectiveTransform();
    Matrix4x4f matrix, scale;
    float uniformScale = 1;
    const int type = transform ? transform->CalculateMatrixWithScaleSplit(matrix, scale, uniformScale) : 0;
    // OnMeshChanged reads this to skip the check while the scale is known to be uniform. Without a
    // transform the type is 0, which counts as uniform.
    m_UniformScaleChecked = !(type & kNonUniformScaleTransformType);
    if (!(type & kNonUniformScaleTransformType) || mesh->GetVertexCount() == 0)
    {
        DestroyScaledMesh();
        m_MeshChanged = false;
        UpdateTexCoordNotices();
        return mesh;
    }
    // Must follow the update of m_UniformScaleChecked, which it reads.
    UpdateTexCoordNotices();
    // A scale message need not mean a new scale, so the copy is kept if neither the mesh nor the
    // matrix really changed.
    if (m_ScaledMesh && !m_MeshChanged && SameScale(m_ScaledMesh->scale, scale))
        return m_ScaledMesh->mesh;

    // The copy is created once and refilled afterwards, so later scale changes make no new object.
    if (!m_ScaledMesh)
    {
        Mesh* copy = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        if (!copy)
            return mesh;
        copy->ResetToDefaults();
        copy->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        copy->SetHideFlags(kHiddenScaledMesh);
        m_ScaledMesh = new ScaledMesh();
        m_ScaledMesh->mesh = copy;
    }
    m_MeshChanged = false;
    m_ScaledMesh->scale = scale;
    // Only the scale is worked into the vertices; the source mesh, which other renderers may
    // share, stays as it is.
    m_ScaledMesh->mesh->CopyTransformed(*mesh, scale);
    return m_ScaledMesh->mesh;
}

void MeshRenderer::DestroyScaledMesh()
{
    if (!m_ScaledMesh)
        return;
    // The mesh is an engine object and goes through the object system, before the plain struct
    // that holds its pointer is deleted.
    DestroySingleObject(m_ScaledMesh->mesh);
    delete m_ScaledMesh;
    m_ScaledMesh = nullptr;
    m_CheckScale = false;
    UpdateTexCoordNotices();
}

void MeshRenderer::UpdateTexCoordNotices()
{
    m_MeshNode.SetWantsTexCoordNotices(m_ScaledMesh != nullptr || !m_UniformScaleChecked);
}

void MeshRenderer::Render(int subsetIndex, const VertexChannelBindings& channels)
{
    Mesh* mesh = GetMeshForRendering();
    if (!mesh)
        return;
    // Set ahead of the draw, so that the overrides are in place for it.
    if (m_CustomProperties)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    DrawMeshRaw(channels, *mesh, subsetIndex);
}

int MeshRenderer::GetStaticBatchIndex() const
{
    // Zero means not statically batched. Otherwise renderers sharing a combined mesh return the
    // same id, which RenderMultiple uses to group them into one run.
    return !m_SubsetIndices.empty() && m_CachedMesh ? m_CachedMesh->GetInstanceID() : 0;
}

uint32_t MeshRenderer::GetMeshDataId() const
{
    return m_CachedMesh ? static_cast<uint32_t>(m_CachedMesh->GetInternalMeshID()) : 0;
}

bool MeshRenderer::CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount)
{
    // Batching reads the mesh's own arrays on the CPU, so compressed streams and meshes without
    // indices are refused.
    if (mesh.GetStreamCompression() != 0 || mesh.GetIndexBuffer().empty() || vertexCount > kMaxBatchedSubmeshVertices)
        return false;
    // Each requested channel counts once per vertex, so more channels allow fewer vertices: with 3
    // channels 300 vertices make 900 and pass, with 4 channels 225 pass and 226 make 904 and fail.
    return vertexCount * static_cast<uint32_t>(__builtin_popcount(channelMask)) <= kMaxBatchedVertexAttributes;
}
