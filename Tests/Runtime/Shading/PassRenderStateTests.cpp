/*
 * Follows a pass's render state from parsed values to device states. Each FloatVal is a constant
 * or a property read from a sheet; the Convert methods turn them into clamped descriptions.
 * CollectStateProperties lists the properties a state depends on, EnsureDeviceStates prepares a
 * set of device states under a key, and ApplyDeviceStates picks a set and sends it to the device.
 * Properties absent from the shader's defaults count as global, which changes how that set is
 * found.
 */
#include "Runtime/Shading/PassRenderState.h"

#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/StateValueHash.h"
#include "Tests/Runtime/Shading/ShadingTest.h"

#include <cmath>
#include <limits>

using ShaderKit::FloatVal;
using ShaderKit::IsBlendStateSupported;
using ShaderKit::PassRenderState;
using ShaderKit::SetPassStencilEnabled;

using PassRenderStateTest = ShadingTest;

TEST_F(PassRenderStateTest, PropertyValuesAreTruncatedAndClamped)
{
    SheetRef sheet;
    const int32_t id = GetPropertyID("_Blend");
    struct Case
    {
        float value;
        int srcBlend, blendOp, colorMask, zTest, cull;
    };
    // Values are truncated first and then limited to each field's own maximum: 12.7 becomes 12,
    // which fits the blend operation and colour mask but drops to 10, 8 and 2 for the others. NaN
    // and negative values give 0. The 1e30 row shows the maxima and must not go through an
    // overflowing conversion.
    const Case cases[] = {
        {12.7f, 10, 12, 12, 8, 2},
        {-1.0f, 0, 0, 0, 0, 0},
        {5.9f, 5, 5, 5, 5, 2},
        {1.5f, 1, 1, 1, 1, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0, 0},
        {1e30f, 10, 20, 15, 8, 2},
    };
    PassRenderState state;
    // One property feeds all five fields, so a single SetFloat drives a whole row.
    state.srcBlend = state.blendOp = state.colorMask = state.zTest = state.cull = FloatVal(0.0f, id);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        sheet->SetFloat(id, c.value);
        EXPECT_EQ(c.srcBlend, state.ConvertBlendState(&*sheet).srcBlend);
        EXPECT_EQ(c.blendOp, state.ConvertBlendState(&*sheet).blendOp);
        EXPECT_EQ(c.colorMask, state.ConvertBlendState(&*sheet).renderTargetWriteMask);
        EXPECT_EQ(c.zTest, state.ConvertDepthState(&*sheet).depthFunc);
        EXPECT_EQ(c.cull, state.ConvertRasterState(&*sheet).cullMode);
    }
}

TEST_F(PassRenderStateTest, RasterBiasAndMasks)
{
    PassRenderState state;
    state.depthBias = FloatVal(-2.9f);
    state.slopeDepthBias = FloatVal(1.5f);
    // Just the low byte is kept: 0x1F0 becomes 0xF0.
    state.stencilReadMask = FloatVal(0x1F0);
    // The order matters here: 3e9 is a multiple of 256, so taking its low byte without saturating
    // first would give 0 instead of 0xFF.
    state.stencilWriteMask = FloatVal(3e9f); // saturates, then keeps the low byte
    // Constants need no sheet, so null is accepted here.
    RasterStateDesc raster = state.ConvertRasterState(nullptr);
    // Truncation goes toward zero, so -2.9 gives -2 and not -3.
    EXPECT_EQ(-2, raster.depthBias);
    EXPECT_FLOAT_EQ(1.5f, raster.slopeScaledDepthBias);
    StencilStateDesc stencil = state.ConvertStencilState(nullptr, kCullBack);
    EXPECT_EQ(0xF0, stencil.readMask);
    EXPECT_EQ(0xFF, stencil.writeMask);
    // Masks alone do not switch the stencil on; a comparison or operation has to differ from its
    // default.
    EXPECT_EQ(0, stencil.stencilEnable);
    EXPECT_TRUE(state.ConvertDepthState(nullptr).depthWrite == 0);
}

TEST_F(PassRenderStateTest, GeneralStencilGroupTakesTheVisibleFace)
{
    PassRenderState state;
    state.stencil.comparison = FloatVal(float(kFuncEqual));
    state.stencil.passOp = FloatVal(float(kStencilOpReplace));

    // Culling front faces leaves the back ones visible, so the general group goes to the back and
    // the front keeps Always and Keep. Culling back faces is the mirror case, and with culling off
    // both faces get the group.
    StencilStateDesc cullFront = state.ConvertStencilState(nullptr, kCullFront);
    EXPECT_EQ(1, cullFront.stencilEnable);
    EXPECT_EQ(kFuncEqual, cullFront.stencilFuncBack);
    EXPECT_EQ(kStencilOpReplace, cullFront.stencilPassOpBack);
    EXPECT_EQ(kFuncAlways, cullFront.stencilFuncFront);
    EXPECT_EQ(kStencilOpKeep, cullFront.stencilPassOpFront);

    StencilStateDesc cullBack = state.ConvertStencilState(nullptr, kCullBack);
    EXPECT_EQ(kFuncEqual, cullBack.stencilFuncFront);
    EXPECT_EQ(kFuncAlways, cullBack.stencilFuncBack);

    StencilStateDesc cullOff = state.ConvertStencilState(nullptr, kCullOff);
    EXPECT_EQ(kFuncEqual, cullOff.stencilFuncFront);
    EXPECT_EQ(kFuncEqual, cullOff.stencilFuncBack);
}

TEST_F(PassRenderStateTest, FaceGroupsWithoutAGeneralGroup)
{
    PassRenderState state;
    // The general group stays at its defaults and therefore does not override the face groups; the
    // front face, left unset, stays at Always.
    state.stencilBack.comparison = FloatVal(float(kFuncLess));
    state.stencilBack.failOp = FloatVal(99.0f); // clamped to the last operation
    StencilStateDesc desc = state.ConvertStencilState(nullptr, kCullOff);
    EXPECT_EQ(1, desc.stencilEnable);
    EXPECT_EQ(kFuncAlways, desc.stencilFuncFront);
    EXPECT_EQ(kFuncLess, desc.stencilFuncBack);
    EXPECT_EQ(kStencilOpDecrWrap, desc.stencilFailOpBack);
}

TEST_F(PassRenderStateTest, StencilGroupFromAPropertyIsActiveEvenAtItsDefault)
{
    SheetRef sheet;
    const int32_t id = GetPropertyID("_StencilComp");
    sheet->SetFloat(id, float(kFuncAlways));
    PassRenderState state;
    // The same comparison as a plain constant would leave the group inactive. A property can
    // change later, so being bound to one counts as active whatever its current value.
    state.stencil.comparison = FloatVal(float(kFuncAlways), id);
    StencilStateDesc desc = state.ConvertStencilState(&*sheet, kCullBack);
    EXPECT_EQ(1, desc.stencilEnable);
    EXPECT_EQ(kFuncAlways, desc.stencilFuncFront);
    EXPECT_EQ(kFuncAlways, desc.stencilFuncBack);
}

TEST_F(PassRenderStateTest, VectorValuesResolveWholeOrByComponent)
{
    SheetRef sheet;
    const int32_t tint = GetPropertyID("_Tint");
    const int32_t shine = GetPropertyID("_Shine");
    sheet->SetVectorValues(tint, 1, 2, 3, 4);
    sheet->SetFloat(shine, 9.0f);
    ShaderKit::VectorVal byComponent(5, 6, 7, 8);
    // Just this component reads the sheet, so Resolve gives 5, 6, 9, 8.
    byComponent.components[2] = FloatVal(0.0f, shine);
    float out[4];
    byComponent.Resolve(&*sheet, out);
    EXPECT_EQ(5.0f, out[0]);
    EXPECT_EQ(9.0f, out[2]);
    EXPECT_EQ(8.0f, out[3]);
    ShaderKit::VectorVal whole = byComponent;
    // A name for the whole vector takes precedence over its components: the result is 1, 2, 3, 4,
    // and the copied binding of component 2 is ignored.
    whole.nameID = tint;
    whole.Resolve(&*sheet, out);
    EXPECT_EQ(1.0f, out[0]);
    EXPECT_EQ(4.0f, out[3]);
}

TEST_F(PassRenderStateTest, BlendStatesNeedTheirDeviceCapabilities)
{
    GraphicsCaps caps;
    auto blend = [](int src, int dst, int op, int srcAlpha, int dstAlpha, int opAlpha)
    {
        BlendStateDesc desc;
        desc.srcBlend = src;
        desc.dstBlend = dst;
        desc.blendOp = op;
        desc.srcBlendAlpha = srcAlpha;
        desc.dstBlendAlpha = dstAlpha;
        desc.blendOpAlpha = opAlpha;
        return desc;
    };
    struct Case
    {
        BlendStateDesc desc;
        // A pointer to member lets a row name the one flag it depends on, which the loop then sets
        // through caps.
        uint8_t GraphicsCaps::*needed; // null: supported without any capability
    };
    // Each row needing a capability depends on a single one. The separate alpha row differs
    // between colour and alpha just in its destination factor, which is already enough; the other
    // rows use equal halves so that they do not need that flag as well.
    const Case cases[] = {
        {blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha, 0, kBlendSrcAlpha, kBlendOneMinusSrcAlpha, 0), nullptr},
        {blend(kBlendSrcColor, kBlendZero, 0, kBlendSrcColor, kBlendZero, 0), &GraphicsCaps::hasBlendSrcDstColor},
        {blend(kBlendOne, kBlendOneMinusDstColor, 0, kBlendOne, kBlendOneMinusDstColor, 0),
         &GraphicsCaps::hasBlendSrcDstColor},
        {blend(kBlendOne, kBlendOne, 0, kBlendOne, kBlendZero, 0), &GraphicsCaps::hasSeparateAlphaBlend},
        {blend(kBlendOne, kBlendOne, kBlendOpRevSub, kBlendOne, kBlendOne, kBlendOpRevSub), &GraphicsCaps::hasBlendSub},
        {blend(kBlendOne, kBlendOne, kBlendOpMax, kBlendOne, kBlendOne, kBlendOpMax), &GraphicsCaps::hasBlendMinMax},
        {blend(kBlendOne, kBlendOne, kBlendOpLogicalOrInverted, kBlendOne, kBlendOne, kBlendOpLogicalOrInverted),
         &GraphicsCaps::hasBlendLogicOps},
    };
    for (const Case& c : cases)
    {
        // The flags are cleared for each row because caps is shared and would otherwise carry over
        // the flag set by the row before.
        for (uint8_t GraphicsCaps::*flag :
             {&GraphicsCaps::hasBlendSrcDstColor, &GraphicsCaps::hasSeparateAlphaBlend, &GraphicsCaps::hasBlendSub,
              &GraphicsCaps::hasBlendMinMax, &GraphicsCaps::hasBlendLogicOps})
            caps.*flag = 0;
        if (!c.needed)
        {
            EXPECT_TRUE(IsBlendStateSupported(c.desc, caps));
            continue;
        }
        EXPECT_FALSE(IsBlendStateSupported(c.desc, caps));
        // Setting one flag must be enough, so the pair of checks proves both that it is needed and
        // that no other is.
        caps.*c.needed = 1;
        EXPECT_TRUE(IsBlendStateSupported(c.desc, caps));
    }
}

TEST_F(PassRenderStateTest, StateValuesCollectTheirPropertiesOnce)
{
    const int32_t src = GetPropertyID("_SrcBlend");
    const int32_t ref = GetPropertyID("_StencilComp");
    const int32_t other = GetPropertyID("_Other");
    SheetRef defaults;
    defaults->SetFloat(src, 1.0f);
    PassRenderState state;
    // Two fields share one property, which must be listed once.
    state.srcBlend = state.srcBlendAlpha = FloatVal(0.0f, src);
    state.zTest = FloatVal(4.0f); // a constant reads nothing

    // src is already present, so the call must neither add it again nor change the order.
    std::vector<int32_t> shaderProperties = {other, src};
    state.CollectStateProperties(*defaults, shaderProperties);
    EXPECT_EQ(std::vector<int32_t>({src}), state.stateProperties);
    EXPECT_FALSE(state.readsGlobalProperties);
    EXPECT_EQ(std::vector<int32_t>({other, src}), shaderProperties);

    state.stencilBack.comparison = FloatVal(8.0f, ref); // not in the defaults: global
    // This second call runs on the same state: src must not be doubled, and the new property is
    // appended at the end of both lists.
    state.CollectStateProperties(*defaults, shaderProperties);
    EXPECT_EQ(std::vector<int32_t>({src, ref}), state.stateProperties);
    EXPECT_TRUE(state.readsGlobalProperties);
    EXPECT_EQ(std::vector<int32_t>({other, src, ref}), shaderProperties);
}

namespace
{
std::vector<std::string> CallsStartingWith(const RecordingGfxDevice& device, const char* prefix)
{
    std::vector<std::string> found;
    // Giving rfind position 0 allows a match just at the start, so a prefix found later in a call
    // does not count.
    for (const std::string& call : device.Calls())
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    return found;
}
} // namespace

TEST_F(PassRenderStateTest, UnpreparedKeysFallBackToTheFirstStateSet)
{
    PassRenderState state;
    state.alphaTestRef = FloatVal(0.5f);
    state.stencilRef = FloatVal(3.9f);
    state.EnsureDeviceStates(0, &GetGlobalProperties());
    // Repeating a key that is already prepared adds no second set.
    state.EnsureDeviceStates(0, &GetGlobalProperties());
    ASSERT_EQ(1u, state.deviceStates.size());
    m_Device->ClearCalls();

    SheetRef sheet;
    // No set exists for key 1234. This state reads no global properties, so the first set is used
    // and no new one is made, as the unchanged size below confirms.
    state.ApplyDeviceStates(1234, &*sheet, *m_Device);
    const std::vector<std::string>& calls = m_Device->Calls();
    ASSERT_EQ(4u, calls.size());
    EXPECT_EQ(0u, calls[0].find("SetBlendState("));
    // The alpha test reference travels as the last argument of the blend call, and the stencil
    // reference as the last one of the stencil call, truncated from 3.9 to 3.
    EXPECT_NE(std::string::npos, calls[0].find(", 0.5)"));
    EXPECT_EQ(0u, calls[1].find("SetDepthState("));
    EXPECT_EQ(0u, calls[2].find("SetRasterState("));
    EXPECT_EQ(0u, calls[3].find("SetStencilState("));
    EXPECT_NE(std::string::npos, calls[3].find(", 3)"));
    EXPECT_EQ(1u, state.deviceStates.size());

    m_Device->ClearCalls();
    // The switch removes just the stencil call; the raster state is still sent.
    SetPassStencilEnabled(false);
    state.ApplyDeviceStates(0, &*sheet, *m_Device);
    EXPECT_TRUE(CallsStartingWith(*m_Device, "SetStencilState").empty());
    EXPECT_EQ(1u, CallsStartingWith(*m_Device, "SetRasterState").size());
}

TEST_F(PassRenderStateTest, StatesReadingGlobalsPrepareTheirKeyOnTheFly)
{
    const int32_t id = GetPropertyID("_GlobalSrcBlend");
    GetGlobalProperties().SetFloat(id, float(kBlendOne));
    // Left empty on purpose: a property missing from the defaults is what makes the state read
    // globals.
    SheetRef defaults;
    PassRenderState state;
    state.srcBlend = FloatVal(0.0f, id);
    std::vector<int32_t> shaderProperties;
    state.CollectStateProperties(*defaults, shaderProperties);
    ASSERT_TRUE(state.readsGlobalProperties);
    // Prepares key 0 with the global still at One, so that set no longer fits once the value
    // changes below.
    state.EnsureDeviceStates(0, &GetGlobalProperties());

    GetGlobalProperties().SetFloat(id, float(kBlendSrcAlpha));
    m_Device->ClearCalls();
    SheetRef sheet;
    // Key 0 is passed and does exist, yet it must not be used. The key is computed from the
    // current values instead, and a second set is made because none matches.
    state.ApplyDeviceStates(0, &*sheet, *m_Device);
    ASSERT_EQ(2u, state.deviceStates.size());
    EXPECT_EQ(ShaderKit::HashStateValues({id}, *sheet), state.deviceStates[1].key);
    const std::vector<std::string> created = CallsStartingWith(*m_Device, "CreateBlendState");
    // The calls were cleared after the preparation, so this one creation came from
    // ApplyDeviceStates. It starts with 5, the SrcAlpha factor, which shows that the new global
    // value was read.
    ASSERT_EQ(1u, created.size());
    EXPECT_EQ(0u, created[0].find("CreateBlendState(5 "));

    // The same values again find the set made for them.
    state.ApplyDeviceStates(0, &*sheet, *m_Device);
    EXPECT_EQ(2u, state.deviceStates.size());
}
