/*
 * Turns a mesh asset into a collision shape and rebuilds it when the mesh, the settings or the
 * scale change. Nearly every change ends in Create, which starts with Cleanup, picks a shared or
 * private kit mesh, registers as a user of the mesh and passes a description to the base class.
 * m_KitMesh and m_UsesSharedKitMesh are set together, since the flag decides whether the kit mesh
 * may be released.
 */
#include "Runtime/Physics3D/Colliders/MeshCollider.h"

#include <cmath>

#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Colliders/SharedKitMeshes.h"
#include "Runtime/Physics3D/MeshCooking.h"

NORVO_IMPLEMENT_OBJECT_CLASS(MeshCollider)

namespace
{
void OnMeshColliderMeshDeleted(Object* receiver, int, MessagePayload&)
{
    static_cast<MeshCollider*>(receiver)->Cleanup();
}

bool HasScale(const Vector3f& scale)
{
    const float tolerance = 1e-6f;
    // A mirrored axis counts as scale too: for x = -1 the difference is 2, far above the
    // tolerance.
    return std::fabs(scale.x - 1) > tolerance || std::fabs(scale.y - 1) > tolerance ||
           std::fabs(scale.z - 1) > tolerance;
}
} // namespace

MeshCollider::MeshCollider(MemLabel label)
    : Collider(label), m_SmoothSphereCollisions(false), m_Convex(false), m_UsesSharedKitMesh(false), m_CookedMeshID(0),
      m_KitMesh(nullptr), m_MeshUser(this)
{
}

// Cleanup has to run here, because a virtual call from the base destructor would no longer reach
// this class's override.
MeshCollider::~MeshCollider()
{
    m_MeshUser.RemoveFromList();
    Cleanup();
}

void MeshCollider::InitializeClass()
{
    RegisterMessageHandler(ClassID::kMeshCollider, Messages::kDidModifyMeshDelete, &OnMeshColliderMeshDeleted, 0);
}

template <class TransferFunction> void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(m_SmoothSphereCollisions);
    TRANSFER(m_Convex);
    transfer.Align();
    TRANSFER(m_Mesh);
}

NORVO_IMPLEMENT_TRANSFER(MeshCollider)

void MeshCollider::ResetToDefaults()
{
    Super::ResetToDefaults();
    Norvo::GameObject* gameObject = GetGameObject();
    // Only an empty mesh reference is filled from the object's MeshFilter; one already set is
    // kept.
    if (gameObject && m_Mesh.IsNull())
        if (MeshFilter* filter = gameObject->QueryComponent<MeshFilter>())
            if (!filter->GetSharedMesh().IsNull())
            {
                m_Mesh = filter->GetSharedMesh();
                if (gameObject->IsActive())
                    Create();
            }
    m_SmoothSphereCollisions = false;
    m_Convex = false;
}

void MeshCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (GetShapeIfExists())
        SetSharedMesh(m_Mesh.GetInstanceID());
    Super::AwakeFromLoad(mode);
}

void MeshCollider::SetSharedMesh(int meshInstanceID)
{
    if (meshInstanceID == m_CookedMeshID)
        return;
    m_Mesh.SetInstanceID(meshInstanceID);
    Norvo::GameObject* gameObject = GetGameObject();
    if (gameObject && gameObject->IsActive())
        Create();
}

void MeshCollider::SetConvex(bool convex)
{
    m_Convex = convex;
    if (GetShapeIfExists())
        Create();
}

void MeshCollider::SetSmoothSphereCollisions(bool smooth)
{
    m_SmoothSphereCollisions = smooth;
    if (GetShapeIfExists())
        Create();
}

void MeshCollider::ReleasePrivateKitMesh()
{
    // A shared kit mesh is not this collider's to release, so it is only forgotten.
    if (m_KitMesh && !m_UsesSharedKitMesh)
    {
        if (m_Convex)
            ReleaseConvexMesh(m_KitMesh);
        else
            ReleaseTriangleMesh(m_KitMesh);
    }
    m_KitMesh = nullptr;
    m_UsesSharedKitMesh = false;
}

// The order matters: the base class gives up the shape before the kit mesh it was built from is
// released.
void MeshCollider::Cleanup()
{
    m_MeshUser.RemoveFromList();
    Collider::Cleanup();
    ReleasePrivateKitMesh();
}

// Can end without a shape: no mesh, a mesh without vertices or primitives, CanHaveShape refusing,
// failed cooking, or a base class that makes none. Callers find out through GetShapeIfExists.
void MeshCollider::Create()
{
    Cleanup();
    Mesh* mesh = m_Mesh;
    if (!mesh)
    {
        m_CookedMeshID = 0;
        return;
    }
    m_CookedMeshID = mesh->GetInstanceID();
    if (mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0 || !CanHaveShape())
        return;
    Transform* transform = GetTransform();
    const int kind = m_Convex ? kCookConvexMesh : kCookTriangleMesh;
    const Vector3f scale = transform ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    // The shared kit mesh is cooked without scale, so it fits only at scale 1 and while it still
    // matches the mesh's vertices.
    if (HasScale(scale) || IsSharedKitMeshStale(*mesh, kind))
    {
        Matrix4x4f matrix;
        matrix.SetScale(scale);
        // An odd number of negative axes turns the triangles inside out, so their winding is
        // flipped. Scale (-1, 1, 1) gives -1 and flips; (-1, -1, 1) gives 1 and does not.
        const bool mirrors = scale.x * scale.y * scale.z < 0;
        m_KitMesh = CookAndCreateMesh(*mesh, kind, matrix, mirrors ? kCookFlipWinding | 2u : 2u);
        m_UsesSharedKitMesh = false;
    }
    else
    {
        m_KitMesh = GetSharedKitMesh(*mesh, kind);
        m_UsesSharedKitMesh = true;
    }
    if (!m_KitMesh)
        return;
    mesh->AddObjectUser(m_MeshUser);

    PhysicsKit::ShapeDescription description;
    if (m_Convex)
    {
        description.type = PhysicsKit::kShapeConvex;
        description.convexMesh = static_cast<PhysicsKit::ConvexMesh*>(m_KitMesh);
    }
    else
    {
        description.type = PhysicsKit::kShapeTriangleMesh;
        description.triangleMesh = static_cast<PhysicsKit::TriangleMesh*>(m_KitMesh);
    }
    FinalizeCreate(description, true);
    // If no shape came out, this undoes the registration with the mesh and lets go of the kit
    // mesh, so neither is held for nothing.
    if (!GetShapeIfExists())
        Cleanup();
}

void MeshCollider::TransformChanged(uint32_t mask)
{
    if (!GetShapeIfExists())
    {
        Norvo::GameObject* gameObject = GetGameObject();
        // A missing shape gets another try when the transform changes, but not for kOwnChange,
        // which the collider raises itself.
        if (gameObject && gameObject->IsActive() && GetEnabled() && !(mask & kOwnChange))
            Create();
        return;
    }
    // The scale is baked into the kit mesh: a scale change cooks again.
    if (mask & kScaleChanged)
        Create();
    else
        Collider::TransformChanged(mask);
}
