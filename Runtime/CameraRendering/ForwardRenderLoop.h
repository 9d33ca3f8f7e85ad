#pragma once
// The forward loop: draws one render-object queue, opaque or transparent. Per object it asks the
// lighting for a lights block and picks the subshader and the passes that run; it sorts all passes
// with the fixed opaque or transparent order, then walks them, setting lights and lightmaps per
// pass and handing the draws to the dynamic batcher. Consecutive passes with equal draw state are
// drawn as one batch without a new pass set-up. Main thread only.
#include <cstdint>

#include "Runtime/CameraRendering/RenderObjectData.h"

class ForwardLighting;
class RenderTexture;
class Shader;
struct ForwardLightsBlock;
struct RenderLoop;

// One entry of the pass list.
struct ForwardPassEntry
{
    int32_t objectIndex;
    uint32_t info; // pass index in bits 0-7, light mode in 8-15, first pass bit 24, several passes bit 25
};

enum ForwardPassInfoBits : uint32_t
{
    kForwardPassFirst = 1u << 24,
    kForwardPassSeveral = 1u << 25,
};

// The opaque queue renders the shadow maps its receivers need first; a main-light shadow texture
// passed in is reused when the device collects shadows in screen space (and stays the caller's).
void RenderForwardQueue(RenderLoop& loop, RenderObjectQueue& queue, bool opaque, bool batchingOff,
                        RenderTexture* reusableMainShadow, ForwardLighting& lighting, bool linear, bool clear);

bool IsForwardPassSuitable(uint32_t optionsMask, uint32_t requiredOptions, int lightMode, bool lightmapped, bool rgbm,
                           bool vertexLitFallback, bool hasAdditionalPixelLights);

// The sort orders, total over (object, pass): a before b.
bool ForwardOpaqueLess(const RenderObjectQueue& queue, const ForwardPassEntry& a, const ForwardPassEntry& b);
bool ForwardTransparentLess(const RenderObjectQueue& queue, const ForwardPassEntry& a, const ForwardPassEntry& b);

// What two consecutive passes compare to decide whether the second joins the first's batch.
struct ForwardDrawState
{
    uint8_t rendererType = 0;
    int transformType = 0;
    float invScale = 0;
    float lodFade = 0;
    const void* material = nullptr;
    const Shader* shader = nullptr;
    int subShaderIndex = 0;
    int lightMode = 10; // "none": no pass has it
    int passIndex = 0;
    const ForwardLightsBlock* lights = nullptr;
    bool inShadowRange = false;
    int lightmapIndex = 0;
    float lightmapST[4] = {1, 1, 0, 0};
    uint32_t propertyBlockHash = 0;
};
bool ForwardDrawStatesEqual(const ForwardDrawState& a, const ForwardDrawState& b);
// The state of one pass of a render object; the light mode and the shadow range are left as made.
ForwardDrawState MakeForwardDrawState(const RenderObjectData& object, float invScale, float lodFade, int subShader,
                                      int passIndex, const ForwardLightsBlock* lights);
