// The collision meshes a Mesh keeps on behalf of the physics module: cooked on the loading thread when
// "m_MeshUsageFlags" asks, made on first request otherwise, and freed with the mesh's resources.
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"

void Mesh::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    IPhysics* physics = GetIPhysics();
    if (!physics)
        return;
    if ((m_MeshUsageFlags & kUsageCookTriangle) && !m_Collision.streams[kCollisionTriangle])
        m_Collision.streams[kCollisionTriangle] = physics->CookCollisionStream(*this, kCollisionTriangle);
    if ((m_MeshUsageFlags & kUsageCookConvex) && !m_Collision.streams[kCollisionConvex])
        m_Collision.streams[kCollisionConvex] = physics->CookCollisionStream(*this, kCollisionConvex);
}

void* Mesh::GetSharedCollisionMesh(int kind)
{
    void*& mesh = m_Collision.meshes[kind];
    if (mesh)
        return mesh;
    IPhysics* physics = GetIPhysics();
    if (!physics)
        return nullptr;
    mesh = physics->CreateCollisionMesh(*this, kind, m_Collision.streams[kind]);
    // The new mesh is of the current data; the mark stays while the other kind keeps an older one.
    if (mesh && !m_Collision.meshes[1 - kind])
        m_CollisionDataDirty = false;
    if (m_Collision.streams[kind])
    {
        physics->ReleaseCollisionStream(m_Collision.streams[kind]);
        m_Collision.streams[kind] = nullptr;
    }
    return mesh;
}

void Mesh::ReleaseCollisionData()
{
    IPhysics* physics = GetIPhysics();
    for (int kind = 0; kind < 2; ++kind)
    {
        if (physics && m_Collision.streams[kind])
            physics->ReleaseCollisionStream(m_Collision.streams[kind]);
        if (physics && m_Collision.meshes[kind])
            physics->ReleaseCollisionMesh(kind, m_Collision.meshes[kind]);
        m_Collision.streams[kind] = nullptr;
        m_Collision.meshes[kind] = nullptr;
    }
}

void Mesh::ForgetCollisionMeshes()
{
    m_Collision.meshes[kCollisionTriangle] = nullptr;
    m_Collision.meshes[kCollisionConvex] = nullptr;
}
