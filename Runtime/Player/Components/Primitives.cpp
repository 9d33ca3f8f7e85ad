/*
 * Builds a game object from a table row chosen by the primitive type. CreatePrimitive first adds
 * the components by name, then sets the mesh, then adjusts the collider and last gives the
 * renderer its material. The mesh has to be set before the collider step, because some colliders
 * are set up again from it.
 */
#include "Runtime/Player/Components/Primitives.h"

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Services/RenderingServices.h"

namespace Norvo
{
namespace
{
// What is left to do for the collider once the mesh is set: nothing, a fixed height, or a new
// setup.
enum ColliderStep
{
    kColliderAsIs,
    kCapsuleHeight,
    kColliderFromMesh,
};

struct PrimitiveRecipe
{
    const char* name;
    const char* collider;
    const char* mesh;
    ColliderStep step;
};

// The cylinder carries a capsule collider: there is no cylinder collider.
const PrimitiveRecipe kRecipes[] = {
    {"Sphere", "SphereCollider", "New-Sphere.fbx", kColliderAsIs},
    {"Capsule", "CapsuleCollider", "New-Capsule.fbx", kCapsuleHeight},
    {"Cylinder", "CapsuleCollider", "New-Cylinder.fbx", kCapsuleHeight},
    {"Cube", "BoxCollider", "Cube.fbx", kColliderFromMesh},
    {"Plane", "MeshCollider", "New-Plane.fbx", kColliderFromMesh},
    {"Quad", "MeshCollider", "Quad.fbx", kColliderFromMesh},
};

const float kPrimitiveCapsuleHeight = 2.0f;

// Also matches derived classes, which lets CreatePrimitive ask for "Collider" or "Renderer"
// without knowing the concrete class. An unregistered name gives null, and the caller then skips
// that step.
Component* FindByName(const GameObject& gameObject, const char* className)
{
    const int classID = Object::GetClassIDByCName(className);
    return classID < 0 ? nullptr : gameObject.FindComponentDerivedFrom(classID);
}
} // namespace

GameObject* CreatePrimitive(int type)
{
    // The cast turns negative types into large numbers, so one comparison covers both ends: -1
    // becomes the largest unsigned value and is refused. The rows of kRecipes must stay in the
    // order of PrimitiveType, since the type is the index.
    const unsigned index = static_cast<unsigned>(type);
    if (index >= sizeof(kRecipes) / sizeof(kRecipes[0]))
        return nullptr;
    const PrimitiveRecipe& recipe = kRecipes[index];
    // The closing nullptr ends the name list and must stay, since the callee has no other way to
    // know its length.
    GameObject* gameObject = CreateGameObject(recipe.name, "MeshFilter", recipe.collider, "MeshRenderer", nullptr);
    if (!gameObject)
        return nullptr;
    const RenderingServices& rendering = GetRenderingServices();
    if (Component* meshFilter = FindByName(*gameObject, "MeshFilter"))
        if (rendering.setBuiltinSharedMesh)
            rendering.setBuiltinSharedMesh(*meshFilter, recipe.mesh);
    if (recipe.step == kCapsuleHeight)
    {
        Component* capsule = FindByName(*gameObject, "CapsuleCollider");
        if (capsule && GetIPhysics())
            GetIPhysics()->SetCapsuleColliderHeight(*capsule, kPrimitiveCapsuleHeight);
    }
    else if (recipe.step == kColliderFromMesh)
    {
        // Set up again now that the mesh is there, so the collider takes its size or mesh from it.
        if (Component* collider = FindByName(*gameObject, "Collider"))
            ResetAndAwakeFromLoad(*collider);
    }
    if (Component* renderer = FindByName(*gameObject, "Renderer"))
        if (rendering.setDefaultMaterial)
            rendering.setDefaultMaterial(*renderer);
    return gameObject;
}
} // namespace Norvo
