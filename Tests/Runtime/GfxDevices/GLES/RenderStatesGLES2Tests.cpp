/*
 * Applies blend, depth, stencil and raster states through a cache and compares the result with
 * what GL itself reports. State objects come from one cache and are applied through a second,
 * which remembers what GL was last given and skips calls that would repeat it. Many tests
 * therefore alter GL directly, or change just the alpha reference, to tell a skipped call from an
 * issued one. Clearing goes through the same cache, because it has to override masks and tests and
 * make the next apply set them again. The later tests switch on driver quirks and an alpha test
 * extension through the global capabilities.
 */
#include "Runtime/GfxDevices/GLES/RenderStatesGLES2.h"

#include <vector>

#include "Runtime/GfxDevices/GfxDeviceStateCache.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"

namespace
{
// Its helpers query GL and not the cache, so a cache that disagrees with the driver shows up as a
// failure.
class RenderStates : public GLESTest
{
  protected:
    void SetUp() override
    {
        GLESTest::SetUp();
        if (IsSkipped())
            return;
        // GL state outlasts a single test, so a new cache must not assume what the driver
        // currently holds.
        cache.Invalidate(states);
    }
    void TearDown() override
    {
        // A skipped test may have no context, so GL must not be called. Otherwise the reset has to
        // come before the base class tears down.
        if (!IsSkipped())
        {
            // Leave GL as the other tests expect it.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_STENCIL_TEST);
            glDepthMask(GL_TRUE);
            glBlendEquation(GL_FUNC_ADD);
        }
        GLESTest::TearDown();
    }
    static bool Enabled(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }
    static GLint Integer(GLenum name)
    {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }
    static bool RedWritten()
    {
        GLboolean mask[4] = {};
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        return mask[0] == GL_TRUE;
    }
    // Colour and alpha share the same factors, so a query of either shows the blend. The default
    // mask, 15, has all four channel bits set, and 0 makes a state that writes no colour.
    const DeviceBlendState* AlphaBlend(int writeMask = 15)
    {
        BlendStateDesc desc;
        desc.srcBlend = desc.srcBlendAlpha = kBlendSrcAlpha;
        desc.dstBlend = desc.dstBlendAlpha = kBlendOneMinusSrcAlpha;
        desc.renderTargetWriteMask = writeMask;
        return states.GetBlendState(desc);
    }

    // Declared before the render cache so that it is destroyed after it: the cache's current state
    // pointers refer to objects obtained from here.
    GfxDeviceStateCache states;
    RenderStateCacheGLES2 cache;
};
} // namespace

TEST_F(RenderStates, SameBlendWithNewReferenceRerunsButIssuesOnlyChanges)
{
    const DeviceBlendState* blend = AlphaBlend();
    ApplyBlendStateGLES2(cache, blend, 0.5f, true);
    EXPECT_TRUE(Enabled(GL_BLEND));
    EXPECT_EQ(GL_SRC_ALPHA, Integer(GL_BLEND_SRC_RGB));
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, Integer(GL_BLEND_DST_ALPHA));
    // Changed behind the cache's back: a re-run must not touch what the cache already holds.
    glDisable(GL_BLEND);
    // The new reference gets the call past the check for an unchanged state and reference.
    // Blending stays off because the cache still has it as enabled and sends nothing.
    ApplyBlendStateGLES2(cache, blend, 0.25f, true);
    EXPECT_FALSE(Enabled(GL_BLEND));
    EXPECT_EQ(0.25f, cache.alphaTestRef);

    ApplyBlendStateGLES2(cache, states.GetBlendState(BlendStateDesc()), 0.25f, true);
    // Asks the cache and not GL, since the test has already turned blending off in GL and a query
    // could not show whether the cache followed.
    EXPECT_EQ(0, cache.blendEnabled);
}

TEST_F(RenderStates, MinMaxOpsWithoutTheExtensionKeepTheEquation)
{
    // Without the extension GL has no minimum equation to select. The op is passed over, while the
    // factors and the enable still take effect.
    GetGraphicsCaps().hasBlendMinMax = 0;
    BlendStateDesc desc;
    desc.srcBlend = kBlendSrcAlpha;
    desc.blendOpAlpha = kBlendOpMin;
    ApplyBlendStateGLES2(cache, states.GetBlendState(desc), 0.0f, true);
    EXPECT_EQ(GL_SRC_ALPHA, Integer(GL_BLEND_SRC_RGB));
    EXPECT_EQ(GL_FUNC_ADD, Integer(GL_BLEND_EQUATION_ALPHA));
    EXPECT_TRUE(Enabled(GL_BLEND));
}

TEST_F(RenderStates, DepthOnlyTargetAndClearControlTheColorMask)
{
    const DeviceBlendState* silent = AlphaBlend(0);
    // The last argument tells whether there is a colour target. Without one the mask is closed
    // although the state asks for all channels.
    ApplyBlendStateGLES2(cache, AlphaBlend(), 0.0f, false);
    EXPECT_FALSE(RedWritten()) << "a depth-only target gets no colour writes";

    ApplyBlendStateGLES2(cache, silent, 0.0f, true);
    const float black[4] = {0, 0, 0, 1};
    // glClear obeys the colour mask, so the mask left empty by the silent state has to be opened
    // or the colour clear would do nothing.
    ClearGLES2(cache, states, kGfxClearColor, black, 1.0f, 0, true);
    EXPECT_TRUE(RedWritten());
    EXPECT_EQ(nullptr, cache.currentBlendState);
    // Same state and same reference as before the clear. Had the clear kept the current pointer,
    // this call would be filtered out and the mask would stay open.
    ApplyBlendStateGLES2(cache, silent, 0.0f, true);
    EXPECT_FALSE(RedWritten()) << "the clear dropped the current blend state";
}

TEST_F(RenderStates, DepthTestFollowsTheComparisonAndClearTurnsItOff)
{
    DepthStateDesc less;
    less.depthFunc = kFuncLess;
    const DeviceDepthState* testing = states.GetDepthState(less);
    ApplyDepthStateGLES2(cache, testing);
    EXPECT_TRUE(Enabled(GL_DEPTH_TEST));
    EXPECT_EQ(GL_LESS, Integer(GL_DEPTH_FUNC));
    EXPECT_EQ(GL_TRUE, Integer(GL_DEPTH_WRITEMASK));

    const float black[4] = {0, 0, 0, 1};
    // The clear drops the depth state as well as the stencil state, so applying the same depth
    // object afterwards has to turn the test on again.
    ClearGLES2(cache, states, kGfxClearDepth | kGfxClearStencil, black, 1.0f, 0, true);
    EXPECT_FALSE(Enabled(GL_DEPTH_TEST));
    EXPECT_EQ(nullptr, cache.currentStencilState);
    ApplyDepthStateGLES2(cache, testing);
    EXPECT_TRUE(Enabled(GL_DEPTH_TEST));
    EXPECT_EQ(GL_LESS, Integer(GL_DEPTH_FUNC));
}

TEST_F(RenderStates, StencilTakesTheReferenceAndMasks)
{
    StencilStateDesc desc;
    desc.stencilEnable = 1;
    // The two masks differ, so swapping them would be noticed.
    desc.readMask = 0x0F;
    desc.writeMask = 0x3C;
    desc.stencilFuncFront = desc.stencilFuncBack = kFuncEqual;
    desc.stencilPassOpFront = desc.stencilPassOpBack = kStencilOpReplace;
    ApplyStencilStateGLES2(cache, states.GetStencilState(desc), 3);
    EXPECT_TRUE(Enabled(GL_STENCIL_TEST));
    EXPECT_EQ(3, cache.currentStencilRef); // GL clamps its own copy to the stencil bits of the framebuffer
    EXPECT_EQ(0x0F, Integer(GL_STENCIL_VALUE_MASK));
    EXPECT_EQ(0x3C, Integer(GL_STENCIL_WRITEMASK));
    EXPECT_EQ(GL_EQUAL, Integer(GL_STENCIL_FUNC));
    EXPECT_EQ(GL_REPLACE, Integer(GL_STENCIL_PASS_DEPTH_PASS));
}

TEST_F(RenderStates, TwoSidedStencilGivesEachFaceItsOwnFunctionAndOperations)
{
    // The capability is global and has to be put back. The checks between are EXPECTs, which do
    // not leave the function on failure, so the last line is reached.
    const uint8_t savedTwoSided = GetGraphicsCaps().hasTwoSidedStencil;
    GetGraphicsCaps().hasTwoSidedStencil = 1;
    StencilStateDesc desc;
    desc.stencilEnable = 1;
    desc.readMask = desc.writeMask = 0xFF;
    // No setting is shared between front and back, so a value sent to the wrong face fails. The
    // saturating increment becomes GL_INCR, which stops at the maximum, while the wrapping
    // decrement needs GL_DECR_WRAP.
    desc.stencilFuncFront = kFuncLess;
    desc.stencilFailOpFront = kStencilOpZero;
    desc.stencilZFailOpFront = kStencilOpIncrSat;
    desc.stencilPassOpFront = kStencilOpReplace;
    desc.stencilFuncBack = kFuncGreater;
    desc.stencilFailOpBack = kStencilOpInvert;
    desc.stencilZFailOpBack = kStencilOpDecrWrap;
    desc.stencilPassOpBack = kStencilOpKeep;
    ApplyStencilStateGLES2(cache, states.GetStencilState(desc), 1);
    EXPECT_EQ(GL_LESS, Integer(GL_STENCIL_FUNC));
    EXPECT_EQ(GL_ZERO, Integer(GL_STENCIL_FAIL));
    EXPECT_EQ(GL_INCR, Integer(GL_STENCIL_PASS_DEPTH_FAIL));
    EXPECT_EQ(GL_REPLACE, Integer(GL_STENCIL_PASS_DEPTH_PASS));
    EXPECT_EQ(GL_GREATER, Integer(GL_STENCIL_BACK_FUNC));
    EXPECT_EQ(GL_INVERT, Integer(GL_STENCIL_BACK_FAIL));
    EXPECT_EQ(GL_DECR_WRAP, Integer(GL_STENCIL_BACK_PASS_DEPTH_FAIL));
    EXPECT_EQ(GL_KEEP, Integer(GL_STENCIL_BACK_PASS_DEPTH_PASS));
    GetGraphicsCaps().hasTwoSidedStencil = savedTwoSided;
}

TEST_F(RenderStates, UnknownCullModeIsCachedAndDepthBiasTurnsOffAtZero)
{
    RasterStateDesc desc;
    desc.cullMode = kCullBack;
    desc.depthBias = 2;
    desc.slopeScaledDepthBias = 1.5f;
    ApplyRasterStateGLES2(cache, states.GetRasterState(desc));
    EXPECT_TRUE(Enabled(GL_CULL_FACE));
    EXPECT_EQ(GL_BACK, Integer(GL_CULL_FACE_MODE));
    EXPECT_TRUE(Enabled(GL_POLYGON_OFFSET_FILL));

    // A mode outside the known ones makes no GL call, so culling stays as the previous state left
    // it.
    desc.cullMode = 3;
    ApplyRasterStateGLES2(cache, states.GetRasterState(desc));
    EXPECT_TRUE(Enabled(GL_CULL_FACE)) << "mode 3 issues nothing";
    glDisable(GL_CULL_FACE);
    glEnable(GL_CULL_FACE);
    desc.cullMode = kCullOff;
    // The offset is turned off when both the constant and the slope part are 0.
    desc.depthBias = 0;
    desc.slopeScaledDepthBias = 0.0f;
    ApplyRasterStateGLES2(cache, states.GetRasterState(desc));
    EXPECT_FALSE(Enabled(GL_CULL_FACE));
    EXPECT_FALSE(Enabled(GL_POLYGON_OFFSET_FILL));
    // Starts at a value that GL should not return, so the 0 below must come from the query. The
    // factor itself is reset, not just the enable.
    GLfloat factor = -1.0f;
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
    EXPECT_EQ(0.0f, factor);
}

TEST(RenderStateTables, EngineEnumsTranslate)
{
    const struct
    {
        // The translators have the same signature, which lets one table cover them.
        GLenum (*translate)(int);
        int value;
        GLenum expected;
    } cases[] = {
        {GetGLESCompareFunc, kFuncDisabled, GL_ALWAYS},
        {GetGLESCompareFunc, kFuncLEqual, GL_LEQUAL},
        {GetGLESCompareFunc, kFuncGEqual, GL_GEQUAL},
        {GetGLESStencilOp, kStencilOpIncrSat, GL_INCR},
        {GetGLESStencilOp, kStencilOpDecrWrap, GL_DECR_WRAP},
        {GetGLESBlendFactor, kBlendOneMinusSrcColor, GL_ONE_MINUS_SRC_COLOR},
        {GetGLESBlendFactor, kBlendOneMinusSrcAlpha, GL_ONE_MINUS_SRC_ALPHA},
        {GetGLESBlendOp, kBlendOpRevSub, GL_FUNC_REVERSE_SUBTRACT},
        {GetGLESBlendOp, kBlendOpMax, GL_MAX_EXT},
    };
    // A disabled comparison maps to GL_ALWAYS, since GL has no function meaning off. The
    // translation of the maximum op ignores the capabilities: leaving it out on drivers without it
    // is up to the apply step.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.translate(c.value)) << c.value;
}

namespace
{
// Adds driver quirks to the base fixture. They live in global records that outlast a test, so a
// quirk left on would change how later tests apply their states.
class RenderStateQuirks : public RenderStates
{
  protected:
    void SetUp() override
    {
        RenderStates::SetUp();
        // Runs even when the base set-up skipped, because a skip there merely returns. The restore
        // in TearDown therefore has real values to write back.
        saved = GetGraphicsCapsGLES();
        savedAlphaFunc = GetGlesEntryPoints().glAlphaFuncQCOM;
    }
    void TearDown() override
    {
        GetGraphicsCapsGLES() = saved;
        GetGlesEntryPoints().glAlphaFuncQCOM = savedAlphaFunc;
        RenderStates::TearDown();
    }
    static bool AlphaWritten()
    {
        GLboolean mask[4] = {};
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        return mask[3] == GL_TRUE;
    }
    const DeviceBlendState* AlphaTested(int func)
    {
        BlendStateDesc desc;
        desc.alphaTest = func;
        return states.GetBlendState(desc);
    }

    GraphicsCapsGLES saved;
    void(GL_APIENTRY* savedAlphaFunc)(GLenum, GLclampf) = nullptr;
};

struct AlphaFuncCall
{
    GLenum func;
    float ref;
};
// A GL entry point is a plain function without a context argument, so the recorded calls have to
// live outside the fixture. A test must clear them before use.
std::vector<AlphaFuncCall> s_AlphaFuncCalls;
// The calling convention has to match the entry point's, or the pointer could not stand in for it.
void GL_APIENTRY RecordAlphaFunc(GLenum func, GLclampf ref)
{
    s_AlphaFuncCalls.push_back({func, ref});
}
} // namespace

TEST_F(RenderStateQuirks, AnEmptyMaskOnTheQuirkyDriverWritesEverythingButBlendsToTheTarget)
{
    if (IsSkipped())
        return;
    ApplyBlendStateGLES2(cache, AlphaBlend(0), 0.0f, true);
    EXPECT_FALSE(RedWritten()) << "without the quirk the mask stays empty";

    GetGraphicsCapsGLES().emptyColorMaskWrites = true;
    // The reference changes from 0 to 0.5 because the cache would otherwise filter the same state
    // out and the new quirk would have no effect.
    ApplyBlendStateGLES2(cache, AlphaBlend(0), 0.5f, true);
    EXPECT_TRUE(RedWritten());
    EXPECT_TRUE(AlphaWritten());
    EXPECT_TRUE(Enabled(GL_BLEND));
    // With the mask open, the factors protect the target: 0 * source + 1 * target leaves the
    // colour and the alpha as they were.
    EXPECT_EQ(GL_ZERO, Integer(GL_BLEND_SRC_RGB));
    EXPECT_EQ(GL_ONE, Integer(GL_BLEND_DST_RGB));
    EXPECT_EQ(GL_ZERO, Integer(GL_BLEND_SRC_ALPHA));
    EXPECT_EQ(GL_ONE, Integer(GL_BLEND_DST_ALPHA));

    ApplyBlendStateGLES2(cache, AlphaBlend(0), 0.25f, false);
    EXPECT_FALSE(RedWritten()) << "a depth-only target still gets no colour writes";
}

TEST_F(RenderStateQuirks, APartialMaskIsWidenedOnlyWhenBlendingIntoMultisampledSurfaces)
{
    if (IsSkipped())
        return;
    // The sum is 14, which lacks the 1 bit for alpha. AlphaWritten therefore tells whether the
    // mask was widened.
    const int rgb = 8 | 4 | 2;
    ApplyBlendStateGLES2(cache, AlphaBlend(rgb), 0.0f, true, true);
    EXPECT_FALSE(AlphaWritten()) << "without the quirk";

    GetGraphicsCapsGLES().partialColorMaskBreaksMSAABlend = true;
    // The last argument says whether the surface is multisampled. The reference differs from call
    // to call, so the same blend state is evaluated anew.
    ApplyBlendStateGLES2(cache, AlphaBlend(rgb), 0.5f, true, false);
    EXPECT_FALSE(AlphaWritten()) << "single-sampled surface";
    ApplyBlendStateGLES2(cache, AlphaBlend(rgb), 0.25f, true, true);
    EXPECT_TRUE(AlphaWritten()) << "blending into a multisampled surface";

    // A different state object, so the reference can stay at 0.25. With blending off there is
    // nothing for the quirk to break, and the partial mask is kept.
    BlendStateDesc opaque;
    opaque.renderTargetWriteMask = rgb;
    ApplyBlendStateGLES2(cache, states.GetBlendState(opaque), 0.25f, true, true);
    EXPECT_FALSE(AlphaWritten()) << "no blending";
}

TEST_F(RenderStateQuirks, AGreaterAlphaTestNearZeroIsDroppedOnTheQuirkyDriver)
{
    if (IsSkipped())
        return;
    // The limit is inclusive: 0.01 is dropped and 0.02 is kept. Without the quirk even 0.005
    // leaves the test on.
    const struct
    {
        bool quirk;
        float ref;
        int expected;
    } cases[] = {{false, 0.005f, kFuncGreater},
                 {true, 0.005f, kFuncDisabled},
                 {true, 0.01f, kFuncDisabled},
                 {true, 0.02f, kFuncGreater}};
    for (const auto& c : cases)
    {
        GetGraphicsCapsGLES().alphaTestNearZeroDiscards = c.quirk;
        cache.currentBlendState = nullptr; // the same state and reference would be filtered out
        ApplyBlendStateGLES2(cache, AlphaTested(kFuncGreater), c.ref, true);
        EXPECT_EQ(c.expected, cache.alphaTestFunc) << c.quirk << " " << c.ref;
        // The reference is stored even when the test is dropped, so the filter for repeated calls
        // still compares against what was asked for.
        EXPECT_EQ(c.ref, cache.alphaTestRef);
    }
    GetGraphicsCapsGLES().alphaTestNearZeroDiscards = true;
    // The reference lies within the range that drops a Greater test, so just the function makes
    // the difference.
    ApplyBlendStateGLES2(cache, AlphaTested(kFuncLess), 0.005f, true);
    EXPECT_EQ(kFuncLess, cache.alphaTestFunc) << "only Greater is affected";
}

TEST_F(RenderStateQuirks, TheQCOMAlphaTestIsSetThroughTheExtensionWhenItChanges)
{
    if (IsSkipped())
        return;
    s_AlphaFuncCalls.clear();
    // Installed while the capability is still off, which shows that the flag decides and not the
    // presence of the function pointer.
    GetGlesEntryPoints().glAlphaFuncQCOM = RecordAlphaFunc;
    ApplyBlendStateGLES2(cache, AlphaTested(kFuncGreater), 0.5f, true);
    EXPECT_TRUE(s_AlphaFuncCalls.empty()) << "without the extension";

    GetGraphicsCapsGLES().hasQCOMAlphaTest = true;
    // GEqual gives another state object than Greater, so the call is processed although the
    // reference stays at 0.5.
    ApplyBlendStateGLES2(cache, AlphaTested(kFuncGEqual), 0.5f, true);
    ASSERT_EQ(1u, s_AlphaFuncCalls.size());
    EXPECT_EQ(GLenum(GL_GEQUAL), s_AlphaFuncCalls[0].func);
    EXPECT_EQ(0.5f, s_AlphaFuncCalls[0].ref);

    // The same function and reference through another state object issues nothing.
    BlendStateDesc other;
    other.alphaTest = kFuncGEqual;
    // A different write mask makes this a distinct state object. It gets past the check on the
    // whole state, and the alpha function and reference have to be compared on their own.
    other.renderTargetWriteMask = 7;
    ApplyBlendStateGLES2(cache, states.GetBlendState(other), 0.5f, true);
    EXPECT_EQ(1u, s_AlphaFuncCalls.size());

    // A new reference alone is enough for a call, as function and reference are passed to GL
    // together.
    ApplyBlendStateGLES2(cache, AlphaTested(kFuncGEqual), 0.75f, true);
    ASSERT_EQ(2u, s_AlphaFuncCalls.size());
    EXPECT_EQ(0.75f, s_AlphaFuncCalls[1].ref);

    ApplyBlendStateGLES2(cache, AlphaTested(kFuncDisabled), 0.75f, true);
    EXPECT_EQ(2u, s_AlphaFuncCalls.size()) << "turning the test off does not set a function";
    EXPECT_EQ(kFuncDisabled, cache.alphaTestFunc);
    // Mesa has no GL_ALPHA_TEST_QCOM: the enable and disable are refused there.
    while (glGetError() != GL_NO_ERROR)
    {
    }
}
