#pragma once
// The blend, depth, raster and stencil values of a pass, each a constant or a property, and their
// conversion into device state descriptors. Out-of-range values are clamped, never rejected.
//
//     ShaderKit::PassRenderState state;
//     state.srcBlend = ShaderKit::FloatVal(0.0f, blendPropertyID);
//     BlendStateDesc blend = state.ConvertBlendState(sheet);
#include "Runtime/GfxDevices/GfxDeviceStates.h"
#include "Runtime/Shading/ShaderValues.h"

#include <vector>

class GfxDevice;
struct GraphicsCaps;

namespace ShaderKit
{
class PropertySheet;

// Comparison, then the pass, fail and depth-fail operations.
struct StencilGroup
{
    FloatVal comparison{float(kFuncAlways)};
    FloatVal passOp{float(kStencilOpKeep)};
    FloatVal failOp{float(kStencilOpKeep)};
    FloatVal zFailOp{float(kStencilOpKeep)};

    // Left at its constant defaults (no property ids): the group says nothing.
    bool IsActive() const;
};

// The device's state objects for one state key (a hash of the property values feeding them). The
// device owns and shares the objects.
struct DeviceStateSet
{
    uint32_t key = 0;
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depth = nullptr;
    const DeviceRasterState* raster = nullptr;
    const DeviceStencilState* stencil = nullptr;
};

class PassRenderState
{
  public:
    // Converts and creates the device objects for a key not seen yet; the first key made is the
    // fallback of ApplyDeviceStates.
    void EnsureDeviceStates(uint32_t key, const PropertySheet* sheet);
    // Blend, depth and raster state (and stencil while the stencil switch is on) of the key's set,
    // or of the first set when the key was never prepared. A state reading global properties
    // hashes them first and prepares that key on the fly.
    void ApplyDeviceStates(uint32_t key, const PropertySheet* sheet, GfxDevice& device);
    BlendStateDesc ConvertBlendState(const PropertySheet* sheet) const;
    DepthStateDesc ConvertDepthState(const PropertySheet* sheet) const;
    RasterStateDesc ConvertRasterState(const PropertySheet* sheet) const;
    // cullMode: the converted raster cull mode; the general group takes the face it leaves visible
    // (or both faces when culling is off).
    StencilStateDesc ConvertStencilState(const PropertySheet* sheet, int cullMode) const;

    // Gathers the ordinary property ids these values read into stateProperties (each once) and adds
    // them to shaderProperties unless present. A value the shader's defaults lack can only come from
    // the global sheet: readsGlobalProperties is then set.
    void CollectStateProperties(const PropertySheet& defaults, std::vector<int32_t>& shaderProperties);

    FloatVal srcBlend, dstBlend, srcBlendAlpha, dstBlendAlpha, blendOp, blendOpAlpha, colorMask, alphaTest, alphaToMask;
    FloatVal zWrite, zTest;
    FloatVal cull, depthBias, slopeDepthBias; // depthBias: units; slopeDepthBias: factor
    FloatVal stencilReadMask{255.0f}, stencilWriteMask{255.0f};
    StencilGroup stencil, stencilFront, stencilBack;

    FloatVal alphaTestRef, stencilRef;

    std::vector<DeviceStateSet> deviceStates;
    std::vector<int32_t> stateProperties;
    bool readsGlobalProperties = false;
};

// Whether the device's blend capabilities allow the descriptor: colour factors, blending alpha
// apart from colour, subtract, min/max and logical operations each need their capability.
bool IsBlendStateSupported(const BlendStateDesc& blend, const GraphicsCaps& caps);

// On by default; render loops turn it off while they use the stencil buffer themselves. Main thread.
void SetPassStencilEnabled(bool enabled);
bool IsPassStencilEnabled();

// Truncates toward zero and clamps into [low, high]; NaN gives low.
int ClampedStateInt(float value, int low, int high);
} // namespace ShaderKit
