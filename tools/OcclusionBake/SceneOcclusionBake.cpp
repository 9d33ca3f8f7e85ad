/*
 * Turns lists of scene components into the kit's bake input, bakes it to bytes, loads those bytes
 * back and stores the result in the scene's settings. Nothing in the settings changes until the
 * load has succeeded, so a failed bake leaves the old data and lists in place. The pointers in the
 * three input lists are dereferenced unchecked and must not be null.
 */
#include "tools/OcclusionBake/SceneOcclusionBake.h"

#include "Platform/OcclusionKit/OcclusionBaker.h"
#include "Platform/OcclusionKit/OcclusionData.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionArea.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionPortal.h"
#include "Runtime/CameraRendering/Occlusion/SceneSettings.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
MinMaxAABB ToMinMax(const AABB& box)
{
    return MinMaxAABB(box.GetMin(), box.GetMax());
}

// A component's local box (centre, size) in world space.
MinMaxAABB WorldBox(const Norvo::Component& component, const Vector3f& center, const Vector3f& size)
{
    // AABB takes a centre and half extents, hence the halving: size (4, 2, 6) reaches 2, 1 and 3
    // units either way.
    const AABB local(center, size * 0.5f);
    const Norvo::GameObject* gameObject = component.GetGameObject();
    Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    if (!transform)
        return ToMinMax(local);
    AABB world;
    TransformAABB(local, transform->GetLocalToWorldMatrix(), world);
    return ToMinMax(world);
}
} // namespace

bool BakeSceneOcclusion(const SceneOcclusionBakeInput& input, SceneSettings& settings)
{
    OcclusionBakeInput bake;
    bake.version = input.version;
    for (OcclusionArea* area : input.areas)
        if (area->IsViewVolume())
            bake.cells.push_back(WorldBox(*area, area->GetCenter(), area->GetSize()));
    const int32_t objectCount = int32_t(input.renderers.size());
    for (size_t i = 0; i < input.renderers.size(); ++i)
        bake.objects.push_back({ToMinMax(input.renderers[i]->GetWorldAABB()), int32_t(i)});
    for (size_t j = 0; j < input.portals.size(); ++j)
    {
        const OcclusionPortal& portal = *input.portals[j];
        // Portal ids continue after the renderers': with 3 renderers, portal 1 gets id 4.
        bake.portals.push_back({WorldBox(portal, portal.GetCenter(), portal.GetSize()), objectCount + int32_t(j)});
    }
    const std::vector<uint8_t> bytes = BakeOcclusionData(bake);
    OcclusionData* data = LoadOcclusionData(bytes.data(), bytes.size());
    if (!data)
        return false;
    settings.SetOcclusionData(data);
    // The object id i given above indexes this list, so it is emptied first and refilled in the
    // same order; a leftover entry would shift the ids.
    settings.GetPVSObjects().clear();
    for (Renderer* renderer : input.renderers)
        settings.GetPVSObjects().push_back(PPtr<RendererClassName>::FromInstanceID(renderer->GetInstanceID()));
    settings.GetPVSPortals().assign(input.portals.begin(), input.portals.end());
    return true;
}
