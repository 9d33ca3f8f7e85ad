// The scene's cloths: creation, release and their step.
#include <algorithm>

#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitClothMesh.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"

namespace PhysicsKit
{
// Creation can fail only on the description; past the check, the scene takes ownership of the new
// cloth.
Cloth* Scene::CreateCloth(const ClothDescription& description)
{
    // A mesh with no vertices is refused like a missing one, so a cloth built here starts with at
    // least one vertex.
    if (!description.clothMesh || description.clothMesh->GetVertices().empty())
    {
        m_Sdk.ReportError(kErrorInvalidParameter, "Scene::CreateCloth: the description has no cloth mesh", __FILE__,
                          __LINE__);
        return nullptr;
    }
    // The list holds pointers, so its growth leaves the returned address valid.
    m_Cloths.emplace_back(new Cloth(*this, description));
    return m_Cloths.back().get();
}

void Scene::ReleaseCloth(Cloth& cloth)
{
    auto it = std::find_if(m_Cloths.begin(), m_Cloths.end(),
                           [&](const std::unique_ptr<Cloth>& candidate) { return candidate.get() == &cloth; });
    if (it == m_Cloths.end())
    {
        m_Sdk.ReportError(kErrorInvalidOperation, "Scene::ReleaseCloth: the cloth is not in this scene", __FILE__,
                          __LINE__);
        return;
    }
    // Erasing destroys the cloth, so the caller's reference is dead from here on.
    m_Cloths.erase(it);
}

void Scene::StepCloths(float dt)
{
    // Gravity is read once, so all cloths of this step get the same value.
    const Vector3f gravity = GetGravity();
    for (const std::unique_ptr<Cloth>& cloth : m_Cloths)
        cloth->Step(dt, gravity);
}
} // namespace PhysicsKit
