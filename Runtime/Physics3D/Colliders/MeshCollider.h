#pragma once
// A collider made from a Mesh asset (class id 64): its convex hull or its triangles. Unscaled
// colliders borrow the mesh's shared kit mesh; scaled ones, and any whose mesh changed its vertices
// after the shared one was cooked, cook a private kit mesh with the scale baked in and release it
// with their shape. A deleted mesh ("OnDidModifyMeshDelete") takes the shape away.
#include "Runtime/MeshRendering/MeshUsers.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Physics3D/Colliders/Collider.h"

class Mesh;

class MeshCollider : public Collider
{
    NORVO_DECLARE_OBJECT_CLASS(MeshCollider, ClassID::kMeshCollider, Collider)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit MeshCollider(MemLabel label);
    ~MeshCollider() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;

    int GetSharedMeshInstanceID() const { return m_Mesh.GetInstanceID(); }
    void SetSharedMesh(int meshInstanceID);
    bool GetConvex() const { return m_Convex; }
    void SetConvex(bool convex);
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    void SetSmoothSphereCollisions(bool smooth);

    bool UsesSharedKitMesh() const { return m_UsesSharedKitMesh; }
    void* GetKitMesh() const { return m_KitMesh; }

    void Create() override;
    void Cleanup() override;
    void TransformChanged(uint32_t mask) override;

  private:
    void ReleasePrivateKitMesh();

    bool m_SmoothSphereCollisions;
    bool m_Convex;
    bool m_UsesSharedKitMesh;
    PPtr<Mesh> m_Mesh;
    int m_CookedMeshID;
    void* m_KitMesh; // owned unless shared
    MeshObjectUserNode m_MeshUser;
};
