#pragma once
// Where a canvas shows its UI: over the screen after every camera, on a plane in front of one camera, or
// as an object in the scene drawn by every camera.
enum CanvasRenderMode : int
{
    kCanvasOverlayMode = 0,
    kCanvasCameraMode = 1,
    kCanvasWorldMode = 2,
};
