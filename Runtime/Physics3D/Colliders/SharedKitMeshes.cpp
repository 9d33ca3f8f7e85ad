/*
 * Hands out the kit meshes a Mesh keeps, refuses those older than its vertex data, and makes every
 * Mesh forget them on request.
 */
#include "Runtime/Physics3D/Colliders/SharedKitMeshes.h"

#include <vector>

#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Core/ClassIDs.h"

bool IsSharedKitMeshStale(const Mesh& mesh, int kind)
{
    return mesh.HasSharedCollisionMesh(kind) && mesh.IsCollisionDataDirty();
}

void* GetSharedKitMesh(Mesh& mesh, int kind)
{
    if (IsSharedKitMeshStale(mesh, kind))
        return nullptr;
    // Read before the getter runs, because the getter can create the mesh; only one made just now
    // is known to match the current vertices.
    const bool made = !mesh.HasSharedCollisionMesh(kind);
    void* kitMesh =
        kind == Mesh::kCollisionConvex ? mesh.GetSharedConvexCollisionMesh() : mesh.GetSharedTriangleCollisionMesh();
    if (made)
        mesh.ClearCollisionDataDirty();
    return kitMesh;
}

void ForgetSharedKitMeshes()
{
    std::vector<Object*> meshes;
    Object::FindObjectsOfType(ClassID::kMesh, &meshes, false);
    for (Object* mesh : meshes)
        static_cast<Mesh*>(mesh)->ForgetCollisionMeshes();
}
