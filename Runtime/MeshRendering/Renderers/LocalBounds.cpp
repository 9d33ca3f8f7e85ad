/*
 * Finds a box for a game object from the best source at hand, in its own space or in the world. An
 * active, renderable renderer comes first, then the mesh filter's mesh and, for the world box
 * only, the sprite. Both functions write bounds on every path and return false with a zero box
 * when no source is found.
 */
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"

bool CalculateLocalAABB(Norvo::GameObject& gameObject, AABB& bounds)
{
    Renderer* renderer = gameObject.QueryComponent<Renderer>();
    if (renderer && gameObject.IsActive() && renderer->IsRenderable())
    {
        // The result is dropped: the call comes first so that the matrix and local box read below
        // are up to date.
        renderer->GetWorldAABB();
        Transform* transform = static_cast<Transform*>(gameObject.GetTransform());
        const Matrix4x4f worldToLocal = transform ? transform->GetWorldToLocalMatrix() : Matrix4x4f();
        Matrix4x4f toLocal;
        // Goes from the renderer's space to the world and back into the object's. The two spaces
        // can differ: a trail's local box, for one, leaves out the scale.
        MultiplyMatrices4x4(&worldToLocal, &renderer->GetTransformInfo().worldMatrix, &toLocal);
        TransformAABB(renderer->GetLocalAABB(), toLocal, bounds);
        return true;
    }
    if (MeshFilter* filter = gameObject.QueryComponent<MeshFilter>())
    {
        if (Mesh* mesh = filter->GetSharedMesh().Get())
        {
            // Already in the object's space, so no matrix is needed. This path also serves
            // inactive objects.
            bounds = mesh->GetLocalAABB();
            return true;
        }
    }
    bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return false;
}

bool CalculateWorldAABB(Norvo::GameObject& gameObject, AABB& bounds)
{
    // The renderer's enabled switch plays no part: a hidden renderer still has its place in the world.
    Renderer* renderer = gameObject.QueryComponent<Renderer>();
    if (renderer && gameObject.IsActive() && renderer->IsRenderable())
    {
        bounds = renderer->GetWorldAABB();
        return true;
    }
    Transform* transform = static_cast<Transform*>(gameObject.GetTransform());
    const Matrix4x4f localToWorld = transform ? transform->GetLocalToWorldMatrix() : Matrix4x4f();
    if (MeshFilter* filter = gameObject.QueryComponent<MeshFilter>())
    {
        if (Mesh* mesh = filter->GetSharedMesh().Get())
        {
            TransformAABB(mesh->GetLocalAABB(), localToWorld, bounds);
            return true;
        }
    }
    // Exactly a sprite renderer: no class derived from it.
    Norvo::Component* found = gameObject.FindComponentByClassID(ClassID::kSpriteRenderer);
    if (SpriteRenderer* spriteRenderer = static_cast<SpriteRenderer*>(found))
    {
        if (Sprite* sprite = spriteRenderer->GetSprite().Get())
        {
            TransformAABB(sprite->GetBounds(), localToWorld, bounds);
            return true;
        }
    }
    // The box lies at the world origin, not at the object, so callers must look at the result
    // before using it.
    bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return false;
}
