#pragma once
// What the steps of one pre-pass render share. Private to the pre-pass loop's files.
#include <vector>

#include "Runtime/CameraRendering/PrePass/PrePassStencil.h"
#include "Runtime/CameraRendering/RenderObjectData.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"

class Camera;
class GfxDevice;
class RenderTexture;
struct RenderLoop;

struct PrePassContext
{
    RenderLoop* loop = nullptr;
    Camera* camera = nullptr;
    RenderObjectQueue* queue = nullptr;
    std::vector<int> order;      // the queue in sorted order
    std::vector<int> subShaders; // per queue object: its pre-pass subshader, -1 for none
    LightLayerTable layers;
    MinMaxAABB receiverBounds; // of the objects within the shadow distance that receive shadows
    bool hdr = false;
    bool linear = false;
    bool dualLightmaps = false;
    float lightmapFade[4] = {0, 0, 0, 0}; // the camera's shadow fade for strength 1
    RenderTexture* normals = nullptr;
    RenderTexture* depth = nullptr;
};

// The shader's light pre-pass subshader for the object (the replacement one when set), -1 for none.
int PrePassSubShader(const RenderObjectData& object);

// Draws the visible lights into a light buffer and answers it; mainShadow receives the main light's
// shadow texture (already in the loop's temporary list).
RenderTexture* RenderPrePassLighting(PrePassContext& context, RenderTexture*& mainShadow);

void ResetPrePassLightingGlobals();

// The camera's current target, or the back buffer without one.
void ActivateCameraTarget(Camera& camera);
// A temporary texture of the camera's size, point-filtered and added to the loop's list.
RenderTexture* TakeCameraSizedTexture(PrePassContext& context, int depthFormat, int colorFormat);
