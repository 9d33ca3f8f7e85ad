#pragma once
// Bakes a scene's occlusion data into its SceneSettings: every view-volume area becomes a cell, every
// portal a gate, and every listed renderer an object, all in world space as they stand now. The
// settings' lists then name those renderers and portals in the order given, which the kit's user ids
// follow (renderer i is object user id i, portal j gate user id renderers + j).
#include <cstdint>
#include <vector>

class OcclusionArea;
class OcclusionPortal;
class Renderer;
class SceneSettings;

struct SceneOcclusionBakeInput
{
    std::vector<OcclusionArea*> areas;
    std::vector<OcclusionPortal*> portals;
    std::vector<Renderer*> renderers; // the static ones
    uint32_t version = 0;             // 0: the kit's current layout
};

// False (settings untouched) when the bake cannot be loaded back, which would be a fault of the bake.
bool BakeSceneOcclusion(const SceneOcclusionBakeInput& input, SceneSettings& settings);
