#pragma once
// What a canvas keeps for drawing: its element records, its batched meshes and the nested canvases in the
// order of the last collection. Owned by the canvas; private to the canvas library.
#include <vector>

#include "Runtime/Canvas/CanvasBatching.h"
#include "Runtime/Canvas/CanvasElement.h"

class Canvas;

struct CanvasDrawState
{
    CanvasRenderData renderData;
    BatchedMeshMap meshes;
    std::vector<Canvas*> sortedNested;
};
