#pragma once
// The renderers that throw shadows into a camera's view for one light: culled against planes built
// from the view and the light, filtered by the caster flags, layers and the light's own volume,
// broken into one part per material slot that has a shadow-caster pass, and drawn sorted by
// material, renderer and depth through the dynamic batcher. Main thread only; the lists live for one
// shadow map render.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/MinMaxAABB.h"
#include "Runtime/Foundation/Math/Plane.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class AABB;
class Light;
class Shader;
struct RendererSceneNode;
struct SceneCullParams;
struct ShadowCullData;
struct VisibleLists;
namespace Norvo
{
class Material;
}

struct ShadowCasterPart
{
    int subMeshIndex = 0;
    Shader* shader = nullptr;
    int subShaderIndex = 0;
    Norvo::Material* material = nullptr;
};

struct ShadowCaster
{
    const RendererSceneNode* node = nullptr;
    const AABB* box = nullptr;
    int firstPart = 0;
    int endPart = 0;
    uint32_t cascadeMask = 0xFFFFFFFFu; // bit i: visible in split i
};

struct ShadowCasterList
{
    std::vector<ShadowCaster> casters;
    std::vector<ShadowCasterPart> parts;
    MinMaxAABB visibleCasterBounds; // casters inside the camera frustum (directional lights)
};

// The frustum planes the light stays in front of, then the planes through the frustum edges between
// such a plane and one it does not, each holding the light: casters outside them cannot shade what
// the camera sees. At most 10 planes; returns how many were written.
int CalculateShadowCasterPlanes(const ShadowCullData& data, const Light& light, Plane out[10]);

// The scene's candidate casters of light, before the caster filters: params become the camera's with
// the light's planes and layer mask. A directional light of a camera culled with occlusion data goes
// through the kit, else the lists are culled against the planes. data must be valid.
void CullShadowCasterCandidates(const ShadowCullData& data, const Light& light, SceneCullParams& params,
                                VisibleLists& visible);

// Clears split bit `split` of the casters that cannot reach it. With the stable fit the split is the
// sphere (centre, squared radius): a caster whose bounding sphere misses it across the light's
// direction (depth along the light does not count) is out. Without the stable fit nothing changes.
void CullCascadeCasters(ShadowCasterList& list, int split, const Vector3f& splitCenter, float splitSqrRadius,
                        const Vector3f& lightForward, bool stableFit);

// Culls, filters and splits the casters of light into list; false when none is left.
bool CullShadowCasters(const ShadowCullData& data, const Light& light, bool excludeLightmapped, ShadowCasterList& list);

// The 64-bit draw order of one part: material sort value high, batching value, transform type and
// quantised light-space depth low.
uint64_t ShadowCasterSortKey(uint32_t materialSortValue, uint32_t batchValue, int transformType, float clipDepth);

// Draws the parts of every caster whose mask has bit splitBit with the current view and projection.
void DrawShadowCasters(ShadowCasterList& list, int splitBit);
