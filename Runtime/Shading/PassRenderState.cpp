/*
 * Turns a pass's render-state values, constants or material properties, into device state objects
 * and applies them. CollectStateProperties first gathers the property ids that those objects
 * depend on. EnsureDeviceStates then converts the values into blend, depth, raster and stencil
 * descriptors and caches the created objects under a key, and ApplyDeviceStates picks a cached set
 * and binds it. The alpha-test and stencil reference values stay outside the cached objects and
 * are resolved or recorded on each apply.
 */
#include "Runtime/Shading/PassRenderState.h"

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/StateValueHash.h"

#include <algorithm>

#include <climits>
#include <cmath>

namespace ShaderKit
{
// Both ends are inclusive, NaN gives low and fractions are cut off: within 0 to 8, 3.9 becomes 3
// and 12 becomes 8.
int ClampedStateInt(float value, int low, int high)
{
    // Compared as floats first: converting an out-of-range float to int is undefined.
    if (std::isnan(value) || value <= float(low))
        return low;
    // This also holds for INT_MAX, which rounds up to 2147483648 as a float: that value returns
    // here, and the next smaller float fits an int.
    if (value >= float(high))
        return high;
    return int(value);
}

namespace
{
int SaturatedInt(float value)
{
    return ClampedStateInt(value, INT_MIN, INT_MAX);
}

// Writes all four fields of one face; a face that is not filled keeps the descriptor's defaults.
void FillStencilFace(const StencilGroup& group, const PropertySheet* sheet, int32_t& func, int32_t& pass, int32_t& fail,
                     int32_t& zFail)
{
    func = ClampedStateInt(group.comparison.Resolve(sheet), 0, 8);
    pass = ClampedStateInt(group.passOp.Resolve(sheet), 0, 7);
    fail = ClampedStateInt(group.failOp.Resolve(sheet), 0, 7);
    zFail = ClampedStateInt(group.zFailOp.Resolve(sheet), 0, 7);
}

bool IsConstant(const FloatVal& value, float constant)
{
    // A property-backed value never counts as constant, whatever it holds now, because a material
    // can change it.
    return !value.HasProperty() && value.val == constant;
}
} // namespace

bool StencilGroup::IsActive() const
{
    // Inactive means the group does nothing: a constant always-pass comparison and three constant
    // zero operations. One property in any of the four makes it active.
    return !(IsConstant(comparison, float(kFuncAlways)) && IsConstant(passOp, 0.0f) && IsConstant(failOp, 0.0f) &&
             IsConstant(zFailOp, 0.0f));
}

BlendStateDesc PassRenderState::ConvertBlendState(const PropertySheet* sheet) const
{
    BlendStateDesc desc;
    // Properties can hold any number, so each value is forced into its range: a source factor of
    // 12 becomes 10. The on/off values count as on for anything but zero.
    desc.srcBlend = ClampedStateInt(srcBlend.Resolve(sheet), 0, 10);
    desc.dstBlend = ClampedStateInt(dstBlend.Resolve(sheet), 0, 10);
    desc.srcBlendAlpha = ClampedStateInt(srcBlendAlpha.Resolve(sheet), 0, 10);
    desc.dstBlendAlpha = ClampedStateInt(dstBlendAlpha.Resolve(sheet), 0, 10);
    desc.blendOp = ClampedStateInt(blendOp.Resolve(sheet), 0, 20);
    desc.blendOpAlpha = ClampedStateInt(blendOpAlpha.Resolve(sheet), 0, 20);
    desc.renderTargetWriteMask = ClampedStateInt(colorMask.Resolve(sheet), 0, 15);
    desc.alphaTest = ClampedStateInt(alphaTest.Resolve(sheet), 0, 8);
    desc.alphaToMask = alphaToMask.Resolve(sheet) != 0.0f;
    return desc;
}

DepthStateDesc PassRenderState::ConvertDepthState(const PropertySheet* sheet) const
{
    DepthStateDesc desc;
    desc.depthWrite = zWrite.Resolve(sheet) != 0.0f;
    desc.depthFunc = ClampedStateInt(zTest.Resolve(sheet), 0, 8);
    return desc;
}

RasterStateDesc PassRenderState::ConvertRasterState(const PropertySheet* sheet) const
{
    RasterStateDesc desc;
    desc.cullMode = ClampedStateInt(cull.Resolve(sheet), 0, 2);
    // The constant bias is an integer and saturates, while the slope-scaled one stays a float.
    desc.depthBias = SaturatedInt(depthBias.Resolve(sheet));
    desc.slopeScaledDepthBias = slopeDepthBias.Resolve(sheet);
    return desc;
}

StencilStateDesc PassRenderState::ConvertStencilState(const PropertySheet* sheet, int cullMode) const
{
    StencilStateDesc desc;
    // Keeps the low eight bits after saturating: 255 gives 0xFF, 256 gives 0 and -1 gives 0xFF.
    desc.readMask = uint8_t(SaturatedInt(stencilReadMask.Resolve(sheet)) & 0xFF);
    desc.writeMask = uint8_t(SaturatedInt(stencilWriteMask.Resolve(sheet)) & 0xFF);

    const StencilGroup* front = &stencilFront;
    const StencilGroup* back = &stencilBack;
    // The shared group replaces the group of the face that remains visible, or both when nothing
    // is culled. With front faces culled it takes over the back, and the front keeps its own
    // group. An inactive shared group leaves both per-face groups in force.
    if (stencil.IsActive())
    {
        if (cullMode == kCullFront)
            back = &stencil;
        else if (cullMode == kCullBack)
            front = &stencil;
        else
            front = back = &stencil;
    }
    if (front->IsActive())
    {
        FillStencilFace(*front, sheet, desc.stencilFuncFront, desc.stencilPassOpFront, desc.stencilFailOpFront,
                        desc.stencilZFailOpFront);
        // One active face is enough to enable the test for both.
        desc.stencilEnable = 1;
    }
    if (back->IsActive())
    {
        FillStencilFace(*back, sheet, desc.stencilFuncBack, desc.stencilPassOpBack, desc.stencilFailOpBack,
                        desc.stencilZFailOpBack);
        desc.stencilEnable = 1;
    }
    return desc;
}
namespace
{
void AddUnlessPresent(std::vector<int32_t>& ids, int32_t id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}
} // namespace

void PassRenderState::CollectStateProperties(const PropertySheet& defaults, std::vector<int32_t>& shaderProperties)
{
    stateProperties.clear();
    readsGlobalProperties = false;
    // These are the values baked into the device objects. A new one must be added here, or
    // changing its property would not change the key. The two reference values are absent because
    // they are passed at apply time.
    const FloatVal* const values[] = {
        &alphaTest,
        &srcBlend,
        &dstBlend,
        &srcBlendAlpha,
        &dstBlendAlpha,
        &colorMask,
        &alphaToMask,
        &blendOp,
        &blendOpAlpha,
        &zWrite,
        &zTest,
        &cull,
        &depthBias,
        &slopeDepthBias,
        &stencilReadMask,
        &stencilWriteMask,
        &stencil.comparison,
        &stencil.passOp,
        &stencil.failOp,
        &stencil.zFailOp,
        &stencilFront.comparison,
        &stencilFront.passOp,
        &stencilFront.failOp,
        &stencilFront.zFailOp,
        &stencilBack.comparison,
        &stencilBack.passOp,
        &stencilBack.failOp,
        &stencilBack.zFailOp,
    };
    for (const FloatVal* value : values)
    {
        const int32_t id = value->nameID;
        // An id of -1 is a constant; built-in properties are left out of the key as well.
        if (id == -1 || FastPropertyName::IsBuiltin(id))
            continue;
        AddUnlessPresent(stateProperties, id);
        // Without a default in this sheet the value may come from outside the material, so
        // ApplyDeviceStates has to work out the key afresh on each apply.
        if (!defaults.HasFloat(id))
            readsGlobalProperties = true;
    }
    // Merges into the caller's list, which may already hold ids from elsewhere; duplicates are
    // dropped.
    for (int32_t id : stateProperties)
        AddUnlessPresent(shaderProperties, id);
}

namespace
{
bool s_PassStencilEnabled = true;
}

// A process-wide switch. While off, applying a pass leaves the device's stencil state untouched.
void SetPassStencilEnabled(bool enabled)
{
    s_PassStencilEnabled = enabled;
}

bool IsPassStencilEnabled()
{
    return s_PassStencilEnabled;
}

void PassRenderState::EnsureDeviceStates(uint32_t key, const PropertySheet* sheet)
{
    // A known key returns without reading the sheet, so equal keys must stand for equal state
    // values.
    for (const DeviceStateSet& set : deviceStates)
        if (set.key == key)
            return;
    GfxDevice& device = GetGfxDevice();
    // Converted first because the stencil conversion needs the clamped cull mode.
    const RasterStateDesc raster = ConvertRasterState(sheet);
    DeviceStateSet set;
    set.key = key;
    set.blend = device.CreateBlendState(ConvertBlendState(sheet));
    set.depth = device.CreateDepthState(ConvertDepthState(sheet));
    set.raster = device.CreateRasterState(raster);
    set.stencil = device.CreateStencilState(ConvertStencilState(sheet, raster.cullMode));
    deviceStates.push_back(set);
}

void PassRenderState::ApplyDeviceStates(uint32_t key, const PropertySheet* sheet, GfxDevice& device)
{
    if (readsGlobalProperties && sheet)
    {
        // Replaces the caller's key with a hash of the current values and creates the set if it is
        // new, so a changed global value takes effect on this draw. Each distinct combination adds
        // a set to the cache.
        key = HashStateValues(stateProperties, *sheet);
        EnsureDeviceStates(key, sheet);
    }
    if (deviceStates.empty())
        EnsureDeviceStates(key, sheet);
    // Falls back to the first set when the key is unknown, so a caller must have ensured its key
    // beforehand to get its own values. No set is added after this point, which keeps the pointer
    // valid.
    const DeviceStateSet* chosen = &deviceStates.front();
    for (const DeviceStateSet& set : deviceStates)
        if (set.key == key)
        {
            chosen = &set;
            break;
        }
    if (device.IsRecording())
        device.RecordSetBlendState(chosen->blend, alphaTestRef, sheet);
    else
        device.SetBlendState(chosen->blend, alphaTestRef.Resolve(sheet));
    device.SetDepthState(chosen->depth);
    device.SetRasterState(chosen->raster);
    if (s_PassStencilEnabled)
        device.SetStencilState(chosen->stencil, SaturatedInt(stencilRef.Resolve(sheet)));
}

bool IsBlendStateSupported(const BlendStateDesc& blend, const GraphicsCaps& caps)
{
    // Concerns a factor that uses its own side's colour: source colour as the source factor, or
    // destination colour as the destination factor.
    const bool usesColorFactors = blend.srcBlend == kBlendSrcColor || blend.srcBlend == kBlendOneMinusSrcColor ||
                                  blend.dstBlend == kBlendDstColor || blend.dstBlend == kBlendOneMinusDstColor;
    if (usesColorFactors && !caps.hasBlendSrcDstColor)
        return false;
    // Any difference between the colour and alpha settings needs separate alpha blending: source
    // factors of 5 and 1 are enough.
    const bool separateAlpha = blend.srcBlend != blend.srcBlendAlpha || blend.dstBlend != blend.dstBlendAlpha ||
                               blend.blendOp != blend.blendOpAlpha;
    if (separateAlpha && !caps.hasSeparateAlphaBlend)
        return false;
    for (int op : {blend.blendOp, blend.blendOpAlpha})
    {
        if ((op == kBlendOpSub || op == kBlendOpRevSub) && !caps.hasBlendSub)
            return false;
        if ((op == kBlendOpMin || op == kBlendOpMax) && !caps.hasBlendMinMax)
            return false;
    }
    // Operations from kBlendOpLogicalClear upwards are logic operations and need their own
    // capability.
    if (blend.blendOp >= kBlendOpLogicalClear && !caps.hasBlendLogicOps)
        return false;
    return true;
}
} // namespace ShaderKit
