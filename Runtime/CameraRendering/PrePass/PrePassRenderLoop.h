#pragma once
// The light pre-pass (deferred lighting) path for the opaque queue. The base pass draws the normals
// of every object whose shader has a pre-pass subshader and tags its pixels in the stencil buffer;
// the lighting pass accumulates every visible light into a light buffer, masked by the tags; the
// final pass draws the objects again, reading the light buffer. Objects without a pre-pass subshader
// are handed back for the forward loop. Temporary textures taken here go to the render loop's list
// and are released with it. Main thread only.
//
//     PrePassOutputs out;
//     RenderObjectQueue forward;
//     RenderPrePassQueue(loop, loop.renderQueues[0], forward, out, linear);
#include "Runtime/CameraRendering/RenderObjectData.h"

class RenderTexture;
struct RenderLoop;

struct PrePassOutputs
{
    RenderTexture* depth = nullptr;        // the camera depth texture (the normals texture on some devices)
    RenderTexture* depthNormals = nullptr; // only when the camera asks for it
    RenderTexture* mainShadow = nullptr;   // the main directional light's screen-space shadow; in the loop's list
    bool separateDepth = false;            // depth is a depth-format texture of its own
};

// Sorts queue in place; forwardObjects receives the objects it could not light.
void RenderPrePassQueue(RenderLoop& loop, RenderObjectQueue& queue, RenderObjectQueue& forwardObjects,
                        PrePassOutputs& out, bool linear);

// The order of the opaque queue in this path: a before b.
bool ComparePrePassObjects(const RenderObjectData& a, const RenderObjectData& b);

// The light buffer of a view that no light reaches: 16 x 16, white (black with HDR, where the buffer
// holds light rather than its exponential encoding). Made active; null without render textures.
RenderTexture* CreateEmptyLightBuffer(bool hdr);

// Forgets the shared lighting and combine materials and the light meshes (engine reset).
void ResetPrePassGlobals();

// The light buffer's colour when nothing has lit it.
inline float EmptyLightBufferValue(bool hdr)
{
    return hdr ? 0.0f : 1.0f;
}
