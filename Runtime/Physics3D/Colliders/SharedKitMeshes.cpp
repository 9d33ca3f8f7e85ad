#include "Runtime/Physics3D/Colliders/SharedKitMeshes.h"

#include <map>
#include <utility>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Physics3D/MeshCooking.h"

namespace
{
typedef std::map<std::pair<int, int>, void*> SharedKitMeshMap; // (mesh instance id, kind) -> kit mesh

SharedKitMeshMap& SharedMeshes()
{
    static SharedKitMeshMap s_Meshes;
    return s_Meshes;
}
} // namespace

bool IsSharedKitMeshStale(const Mesh& mesh, int kind)
{
    const SharedKitMeshMap& meshes = SharedMeshes();
    return meshes.count(std::make_pair(mesh.GetInstanceID(), kind)) != 0 && mesh.IsCollisionDataDirty();
}

void* GetSharedKitMesh(Mesh& mesh, int kind)
{
    if (IsSharedKitMeshStale(mesh, kind))
        return nullptr;
    void*& entry = SharedMeshes()[std::make_pair(mesh.GetInstanceID(), kind)];
    if (!entry)
    {
        entry = CookAndCreateMesh(mesh, kind, Matrix4x4f(), 0);
        mesh.ClearCollisionDataDirty();
    }
    return entry;
}

void ReleaseSharedKitMeshes()
{
    for (const SharedKitMeshMap::value_type& entry : SharedMeshes())
    {
        if (!entry.second)
            continue;
        if (entry.first.second == kCookConvexMesh)
            ReleaseConvexMesh(entry.second);
        else
            ReleaseTriangleMesh(entry.second);
    }
    SharedMeshes().clear();
}
