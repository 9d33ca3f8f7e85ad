#pragma once
// What the cameras ask of components that live above this library: the LOD groups' level choice
// for a view, the GUI layer drawn after the scene and the canvases of a camera rendered on request.
// Filled at the assembly point, cleared by the reset; an empty slot means the feature is absent (no LOD
// control, no GUI layer, no canvases).
#include <cstdint>
#include <vector>

class Camera;

struct CameraComponentHooks
{
    // One mask byte and one cross-fade per LOD group index (index 0: no group) for this camera.
    void (*calculateLODMasks)(const Camera& camera, std::vector<uint8_t>& masks, std::vector<float>& fades) = nullptr;
    // Draws the enabled GUI layer of the camera's game object, if it has one.
    void (*renderGUILayer)(Camera& camera) = nullptr;
    // A camera rendering on request hands the world canvases and its own camera canvases to itself.
    void (*emitCanvasesForCamera)(Camera& camera) = nullptr;
};
CameraComponentHooks& GetCameraComponentHooks();
