/*
 * Keeps m_Mesh as the source and the mesh renderer's reference as a copy of it. Loading and the
 * add-component message go through AssignMeshToRenderers, while a direct set pushes at once.
 */
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"

#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(MeshFilter)

namespace
{
void OnMeshFilterDidAddComponent(Object* receiver, int, MessagePayload&)
{
    static_cast<MeshFilter*>(receiver)->AssignMeshToRenderers();
}

MeshRenderer* FindMeshRenderer(const Norvo::Component& filter)
{
    Norvo::GameObject* gameObject = filter.GetGameObject();
    // Null without a game object or a mesh renderer; callers test for it.
    return gameObject ? static_cast<MeshRenderer*>(gameObject->FindComponentByClassID(ClassID::kMeshRenderer))
                      : nullptr;
}
} // namespace

void MeshFilter::InitializeClass()
{
    // Data saved under m_LodMesh is read into m_Mesh, so the second name must match the one used
    // in Transfer.
    RegisterFieldRename("MeshFilter", "m_LodMesh", "m_Mesh");
    RegisterMessageHandler(ClassID::kMeshFilter, Messages::kDidAddComponent, &OnMeshFilterDidAddComponent, 0);
}

template <class TransferFunction> void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", kSimpleEditorMask);
}

NORVO_IMPLEMENT_TRANSFER(MeshFilter)

void MeshFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Transfer fills m_Mesh without going through SetSharedMesh, so the renderer has to be told
    // here.
    AssignMeshToRenderers();
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    if (MeshRenderer* renderer = FindMeshRenderer(*this))
        renderer->SetSharedMesh(mesh);
}

void MeshFilter::AssignMeshToRenderers()
{
    MeshRenderer* renderer = FindMeshRenderer(*this);
    if (renderer && renderer->GetSharedMesh() != m_Mesh)
        renderer->SetSharedMesh(m_Mesh);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* copy = Mesh::GetInstantiatedMesh(m_Mesh.Get(), *this);
    // A fresh copy is adopted by filter and renderer alike, so edits to it show on screen. Null or
    // the mesh already held changes nothing.
    if (copy && PPtr<Mesh>(copy) != m_Mesh)
        SetSharedMesh(copy);
    return copy;
}
