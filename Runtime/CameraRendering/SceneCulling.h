#pragma once
// Turns the candidate lists of SceneCullParams into visible index lists: the box must not lie wholly
// behind any culling plane, and the node must pass IsNodeVisible (layer mask, live renderer, not
// pending removal, LOD level, layer cull distance). The caller sizes the output lists; main thread.
// With occlusion data the static list comes from the kit's visibility query and the other lists are
// tested against its occlusion buffer.
#include "Runtime/CameraRendering/SceneCullParams.h"

struct OcclusionCamera;

bool IsNodeVisible(const RendererSceneNode& node, const AABB& box, const SceneCullParams& params);
// Keeps, in order, the listed indices whose node passes IsNodeVisible.
void FilterVisibleNodes(VisibleIndexList& list, const RendererSceneNode* nodes, const AABB* bounds,
                        const SceneCullParams& params);
void CullSceneWithFrustum(const SceneCullParams& params, VisibleLists& visible);
// The kit's view description: the world-to-clip matrix, the eye and every culling plane in use.
void SetupOcclusionCamera(const SceneCullParams& params, OcclusionCamera& camera);
// When the kit's query fails, clears params.useOcclusion and culls by frustum instead.
void CullSceneWithOcclusion(SceneCullParams& params, VisibleLists& visible);
// The kit path when params.useOcclusion[0] is set (and data and query are present), else the frustum.
void CullScene(SceneCullParams& params, VisibleLists& visible);
// A directional light's casters, for a camera culled with occlusion: what can throw shadow into the
// camera's visible space. params are the camera's with the light's planes and direction; receivers
// are the camera's culling output (its occlusion result and visible lists 1 to 4).
void CullShadowCastersWithOcclusion(const SceneCullParams& params, const VisibleLists& receivers,
                                    VisibleLists& casters);
