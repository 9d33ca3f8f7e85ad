#pragma once
// Turns the candidate lists of SceneCullParams into visible index lists: the box must not lie wholly
// behind any culling plane, and the node must pass IsNodeVisible (layer mask, live renderer, not
// pending removal, LOD level, layer cull distance). The caller sizes the output lists; main thread.
#include "Runtime/CameraRendering/SceneCullParams.h"

bool IsNodeVisible(const RendererSceneNode& node, const AABB& box, const SceneCullParams& params);
// Keeps, in order, the listed indices whose node passes IsNodeVisible.
void FilterVisibleNodes(VisibleIndexList& list, const RendererSceneNode* nodes, const AABB* bounds,
                        const SceneCullParams& params);
void CullSceneWithFrustum(const SceneCullParams& params, VisibleLists& visible);
void CullScene(const SceneCullParams& params, VisibleLists& visible);
