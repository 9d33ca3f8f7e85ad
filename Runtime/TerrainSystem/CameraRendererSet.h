#pragma once
// What one terrain keeps for one camera: its quad tree, tree renderer and detail renderer, and the
// frame it was last used. Keyed by the camera's instance id, so a new camera that happens to reuse a
// destroyed camera's memory never takes over its set. The three renderers are owned (TerrainCore
// destroys them); main thread only.
class DetailRenderer;
class TerrainQuadTree;
class TreeRenderer;

struct CameraRendererSet
{
    int cameraInstanceID = 0;
    TerrainQuadTree* quadTree = nullptr;
    TreeRenderer* treeRenderer = nullptr;
    DetailRenderer* detailRenderer = nullptr;
    int lastUsedFrame = 0;
};
