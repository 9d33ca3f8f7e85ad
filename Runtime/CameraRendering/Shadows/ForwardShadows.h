#pragma once
// The shadows of one forward queue: a light's map rendered for the receivers the queue gathered,
// turned into a screen-space texture for a directional light when the device collects shadows, and
// published to the receiving passes. Main thread only.
#include <vector>

#include "Runtime/CameraRendering/RenderObjectData.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"

class Light;
class RenderTexture;
struct ActiveLight;
struct RenderLoop;
struct ShadowCullData;

struct ShadowedLight
{
    const ActiveLight* light = nullptr;
    RenderTexture* texture = nullptr; // the map, or the collected screen-space texture
    Matrix4x4f matrix;
    MinMaxAABB receiverBounds;
    bool screenSpace = false;
};

// The objects of a forward queue the shadow collector draws again: their indices, and per object
// the subshader the forward loop chose.
struct ForwardShadowReceivers
{
    const RenderObjectQueue* queue = nullptr;
    const std::vector<int>* inShadowRange = nullptr;
    const std::vector<int>* subShaders = nullptr; // per queue object
};

// The light casts shadows into this view.
bool LightCastsShadows(const ActiveLight& light);

// Renders the light's map (and its screen-space texture when collected) into shadowed.
void RenderShadowsForLight(RenderLoop& loop, ShadowedLight& shadowed, ShadowCullData& data,
                           const ForwardShadowReceivers& receivers, bool softShadows, bool dualLightmapsInForward,
                           bool clear);

// "_World2Shadow", "_ShadowMapTexture", the fade values and the sample offsets of one shadow.
void SetupShadowReceiverParams(const ShadowCullData& data, const Light& light, RenderTexture* texture,
                               const Matrix4x4f& matrix, bool fadeOnly);
