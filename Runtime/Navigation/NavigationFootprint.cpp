/*
 * Derives default cylinder sizes and the scale from a game object, falling back to fixed values
 * when it has no bounds or transform.
 */
#include "Runtime/Navigation/NavigationFootprint.h"

#include <algorithm>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

NavigationFootprint FitNavigationFootprint(Norvo::GameObject* gameObject)
{
    NavigationFootprint footprint;
    AABB bounds;
    if (!gameObject || !CalculateLocalAABB(*gameObject, bounds))
        return footprint;
    // Distances are measured from the object's origin. A box centred there with extent (1, 1, 2)
    // gives radius 2, top 1 and height 2.
    footprint.radius = std::max(bounds.m_Center.x + bounds.m_Extent.x, bounds.m_Center.z + bounds.m_Extent.z);
    footprint.top = bounds.m_Center.y + bounds.m_Extent.y;
    footprint.height = 2.0f * footprint.top;
    return footprint;
}

Vector3f LossyScaleOf(const Norvo::GameObject* gameObject)
{
    const Transform* transform = gameObject ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
    return transform ? transform->GetLossyScale() : Vector3f(1, 1, 1);
}
