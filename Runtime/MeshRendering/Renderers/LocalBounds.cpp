#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

bool CalculateLocalAABB(Norvo::GameObject& gameObject, AABB& bounds)
{
    Renderer* renderer = gameObject.QueryComponent<Renderer>();
    if (renderer && gameObject.IsActive() && renderer->IsRenderable())
    {
        renderer->GetWorldAABB();
        Transform* transform = static_cast<Transform*>(gameObject.GetTransform());
        const Matrix4x4f worldToLocal = transform ? transform->GetWorldToLocalMatrix() : Matrix4x4f();
        Matrix4x4f toLocal;
        MultiplyMatrices4x4(&worldToLocal, &renderer->GetTransformInfo().worldMatrix, &toLocal);
        TransformAABB(renderer->GetLocalAABB(), toLocal, bounds);
        return true;
    }
    if (MeshFilter* filter = gameObject.QueryComponent<MeshFilter>())
    {
        if (Mesh* mesh = filter->GetSharedMesh().Get())
        {
            bounds = mesh->GetLocalAABB();
            return true;
        }
    }
    bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return false;
}
