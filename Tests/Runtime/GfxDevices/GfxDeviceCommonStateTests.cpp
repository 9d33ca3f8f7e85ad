/*
 * Checks the state and bookkeeping a graphics device keeps for itself, run against a recording
 * device whose Calls() lists what reached it as text. Tests pass in descriptors, matrices, ids or
 * flag bits, then compare returned pointers, built-in shader parameters, recorded calls or
 * captured log messages. Googletest builds a new fixture, and so a new device, for each test.
 * Graphics caps, the service callbacks and the texture id counter live outside the device, so
 * tests that use them depend on their starting values.
 */
#include <gtest/gtest.h>

#include "Tests/Runtime/GfxDevices/GfxDevicesTest.h"

#include <cstring>

#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/GfxDevices/GpuProgram.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Stands in for a value type this library only names; the code under test never reads it.
template <typename T> T& Unread()
{
    // Each T gets its own zero-filled static block, so repeated calls for one T give the same
    // address. No constructor of T runs, so the reference is good only for passing along.
    alignas(16) static char storage[256];
    return *reinterpret_cast<T*>(storage);
}

class GfxDeviceCommonState : public GfxDevicesTest
{
  protected:
    RecordingGfxDevice device;
};

TEST_F(GfxDeviceCommonState, EqualDescriptorsShareOneStateObject)
{
    BlendStateDesc blend;
    blend.srcBlend = kBlendSrcAlpha;
    blend.dstBlend = kBlendOneMinusSrcAlpha;
    // The second request passes the same descriptor and must get the same pointer, so callers can
    // compare states by address.
    const DeviceBlendState* first = device.CreateBlendState(blend);
    EXPECT_EQ(first, device.CreateBlendState(blend));
    // The shared object carries the descriptor it was made from, so the blend factors can be read
    // back from it.
    EXPECT_EQ(kBlendSrcAlpha, first->sourceState.srcBlend);

    DepthStateDesc depth;
    EXPECT_EQ(device.CreateDepthState(depth), device.CreateDepthState(depth));
    StencilStateDesc stencil;
    EXPECT_EQ(device.CreateStencilState(stencil), device.CreateStencilState(stencil));
    RasterStateDesc raster;
    EXPECT_EQ(device.CreateRasterState(raster), device.CreateRasterState(raster));
}

TEST_F(GfxDeviceCommonState, DescriptorDifferingInAnyOneFieldGetsItsOwnObject)
{
    const BlendStateDesc base;
    const DeviceBlendState* baseState = device.CreateBlendState(base);
    // Pointers to members let one loop vary the fields in turn. The array type admits only int32_t
    // members, so a field of another type would need a check of its own.
    int32_t BlendStateDesc::*fields[] = {&BlendStateDesc::srcBlend,
                                         &BlendStateDesc::dstBlend,
                                         &BlendStateDesc::srcBlendAlpha,
                                         &BlendStateDesc::dstBlendAlpha,
                                         &BlendStateDesc::blendOp,
                                         &BlendStateDesc::blendOpAlpha,
                                         &BlendStateDesc::renderTargetWriteMask,
                                         &BlendStateDesc::alphaTest,
                                         &BlendStateDesc::alphaToMask};
    for (auto field : fields)
    {
        BlendStateDesc changed = base;
        // The copy starts from base on each pass, so exactly one field differs, by one. If the
        // lookup ignored that field, it would return baseState.
        changed.*field += 1;
        const DeviceBlendState* state = device.CreateBlendState(changed);
        EXPECT_NE(baseState, state);
        // Asking again must find the new object, which shows that the field is part of the key and
        // that the device isn't simply making a new object per call.
        EXPECT_EQ(state, device.CreateBlendState(changed));
    }

    StencilStateDesc stencil;
    StencilStateDesc backOnly = stencil;
    // Only the back-face operation differs here, so a lookup that compared just the front-face
    // half would wrongly merge the two.
    backOnly.stencilZFailOpBack = kStencilOpIncrWrap;
    EXPECT_NE(device.CreateStencilState(stencil), device.CreateStencilState(backOnly));
    RasterStateDesc raster;
    RasterStateDesc slope = raster;
    slope.slopeScaledDepthBias = 0.5f;
    EXPECT_NE(device.CreateRasterState(raster), device.CreateRasterState(slope));
}

TEST_F(GfxDeviceCommonState, InvertingTheProjectionFlipsItsYRowOnceAndRestores)
{
    // This points into the device's own parameter block, so later sign changes show up through it
    // without fetching it again.
    float* projection = device.GetBuiltinParamValues().matrices[kShaderMatProj];
    for (int i = 0; i < 16; ++i)
        projection[i] = (float)(i + 1);
    device.SetInvertProjectionMatrix(true);
    // The repeated call must do nothing. If it negated again, projection[5] would go 6, -6, 6 and
    // the check below would fail.
    device.SetInvertProjectionMatrix(true);
    EXPECT_TRUE(device.GetInvertProjectionMatrix());
    EXPECT_EQ(-6.0f, projection[5]);
    EXPECT_EQ(-14.0f, projection[13]);
    // Element i was filled with i + 1, so 5 and 13 held 6 and 14 and change sign, while element 1
    // keeps its 2.
    EXPECT_EQ(2.0f, projection[1]);
    // The first projection parameter follows the flip as a sign: -1 while inverted and 1 after it
    // is switched off.
    EXPECT_EQ(-1.0f, device.GetBuiltinParamValues().vectors[kShaderVecProjectionParams][0]);

    device.SetInvertProjectionMatrix(false);
    EXPECT_EQ(6.0f, projection[5]);
    EXPECT_EQ(14.0f, projection[13]);
    EXPECT_EQ(1.0f, device.GetBuiltinParamValues().vectors[kShaderVecProjectionParams][0]);
}

TEST_F(GfxDeviceCommonState, WorldMatrixTypeSplitsIntoNormalizationAndMirroring)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The type packs two values. 5 is 4 + 1 and comes out as normalization 1 with backface 1,
    // while 2 comes out as normalization 2 with backface 0.
    device.SetWorldMatrixAndType(identity, 5);
    device.SetWorldMatrixAndType(identity, 2);
    // The matrix is recorded before the normalization call, and it is recorded again the second
    // time although it did not change.
    const std::vector<std::string> expected = {
        "SetWorldMatrix([(1 0 0 0) (0 1 0 0) (0 0 1 0) (0 0 0 1)])", "SetNormalizationBackface(1, 1)",
        "SetWorldMatrix([(1 0 0 0) (0 1 0 0) (0 0 1 0) (0 0 0 1)])", "SetNormalizationBackface(2, 0)"};
    EXPECT_EQ(expected, device.Calls());
}

TEST_F(GfxDeviceCommonState, IdsCountFromTheProcessStart)
{
    // The first id is 11, so the counter must be at its starting value when this test begins. A
    // second device continues with 12 because the counter is shared between devices.
    EXPECT_EQ(11, device.CreateTextureID());
    RecordingGfxDevice other;
    EXPECT_EQ(12, other.CreateTextureID());
    // Compute buffer ids run on a separate count from 1, unaffected by the texture ids just taken.
    EXPECT_EQ(1, device.CreateComputeBufferID());
    EXPECT_EQ(2, device.CreateComputeBufferID());
}

TEST_F(GfxDeviceCommonState, RenderTargetSizeIsBoundedByTheCapabilityLimit)
{
    GetGraphicsCaps().maxRenderTextureSize = 2048;
    // The limit is inclusive, and width and height are tested separately: 2049 in either one is
    // refused even when the other is 16.
    EXPECT_TRUE(device.IsRenderTargetSizeSupported(2048, 2048));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(2049, 16));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(16, 2049));
}

TEST_F(GfxDeviceCommonState, NativeTextureIdsComeFromTheRegisteredPairs)
{
    // An id with no registered pair gives 0.
    EXPECT_EQ(0u, device.GetNativeTextureID(99));
    device.RegisterNativeTexture(99, 7);
    device.RegisterNativeTexture(99, 8);
    // Registering the same id again replaces its native value, so 8 is found rather than 7.
    EXPECT_EQ(8u, device.GetNativeTextureID(99));
    // Translation returns the id it was given, not the registered native value 8.
    EXPECT_EQ(99, device.TranslateTextureID(99));
}

TEST_F(GfxDeviceCommonState, DeviceProjectionForTheOtherClipSpace)
{
    float source[16];
    for (int i = 0; i < 16; ++i)
        source[i] = (float)(i + 1);

    // With the first flag true the matrix must stay bit for bit the same, whether or not a Y flip
    // is requested.
    for (bool invertY : {false, true})
    {
        float unchanged[16];
        std::memcpy(unchanged, source, sizeof(source));
        GfxDevice::CalculateDeviceProjectionMatrix(unchanged, true, invertY);
        EXPECT_EQ(0, std::memcmp(unchanged, source, sizeof(source)));
    }

    float converted[16];
    std::memcpy(converted, source, sizeof(source));
    // With the first flag false, Y is negated and depth is remapped from -w..w to 0..w. Column 0
    // goes from (1, 2, 3, 4) to (1, -2, 3.5, 4). Unlike the in-place flip above, the sign change
    // covers the Y element of each column, element 1 included.
    GfxDevice::CalculateDeviceProjectionMatrix(converted, false, true);
    for (int column = 0; column < 4; ++column)
    {
        const int c = column * 4;
        EXPECT_EQ(source[c], converted[c]);
        EXPECT_EQ(-source[c + 1], converted[c + 1]);
        // Exact comparison works because the inputs are small integers and their halves have exact
        // float values.
        EXPECT_EQ(0.5f * source[c + 2] + 0.5f * source[c + 3], converted[c + 2]);
        EXPECT_EQ(source[c + 3], converted[c + 3]);
    }
}

TEST_F(GfxDeviceCommonState, RecordingFormsAndMainThreadShadersAreRefused)
{
    LogCapture log;
    const ShaderKit::FloatVal& f = Unread<ShaderKit::FloatVal>();
    const ShaderKit::VectorVal& v = Unread<ShaderKit::VectorVal>();
    // These four calls must log one message each and return without reading their arguments, which
    // is why null pointers and unread values will do.
    device.RecordSetBlendState(nullptr, f, nullptr);
    device.RecordSetColor(v, nullptr);
    device.RecordSetMaterial(v, v, v, v, f, nullptr);
    device.RecordEnableFog(f, f, f, f, v, nullptr);
    EXPECT_EQ(4u, log.CountContaining("GfxDevice does not support recording"));

    const ShaderKit::SubProgram* programs[kShaderTypeCount] = {};
    device.SetShadersMainThread(programs, nullptr);
    EXPECT_TRUE(log.Contains("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead"));
}

TEST_F(GfxDeviceCommonState, ConstructionDefaults)
{
    const BuiltinShaderParamValues& params = device.GetBuiltinParamValues();
    for (int i = 0; i < kShaderVecCount; ++i)
    {
        // The eight light position vectors start with x = 1; the other vectors start with x = 0.
        const bool lightPosition = i >= kShaderVecLightPosition0 && i < kShaderVecLightPosition0 + 8;
        EXPECT_EQ(lightPosition ? 1.0f : 0.0f, params.vectors[i][0]) << "vector " << i;
        EXPECT_EQ(0.0f, params.vectors[i][1]);
    }
    EXPECT_EQ(-1, device.GetBuiltinParamIndices(kShaderVertex).entries[0].gpuIndex);
    EXPECT_EQ(-1, device.GetFogParams().fogMode);
    EXPECT_FALSE(device.IsInsideFrame());
    EXPECT_EQ(nullptr, device.GetBackBufferColorSurface());
    EXPECT_EQ(0, device.GetDefaultRTFormat());
    EXPECT_EQ(2, device.GetDefaultHDRRTFormat());

    // Only component 3 of the instance scale takes the value; component 0 stays at zero. params is
    // a reference, so it sees the change.
    device.SetInverseScale(0.25f);
    EXPECT_EQ(0.25f, params.instanceScale[3]);
    EXPECT_EQ(0.0f, params.instanceScale[0]);
}

// The service lambdas capture nothing, so they report through this global, which must be cleared
// before each reload.
std::vector<std::string> gReloads;

TEST_F(GfxDeviceCommonState, ReloadingResourcesFollowsTheFlagBits)
{
    GfxDeviceServices services;
    services.reloadAllTextures = [] { gReloads.push_back("textures"); };
    services.reloadAllShaders = [] { gReloads.push_back("shaders"); };
    services.releaseAllRenderTextures = [] { gReloads.push_back("render textures"); };
    SetGfxDeviceServices(services);
    gReloads.clear();
    // 7 sets bits 1, 2 and 4, so the three callbacks run, in the order textures, shaders, render
    // textures. 2 alone selects the shaders.
    device.ReloadGraphicsResources(7);
    EXPECT_EQ((std::vector<std::string>{"textures", "shaders", "render textures"}), gReloads);
    gReloads.clear();
    device.ReloadGraphicsResources(2);
    EXPECT_EQ(std::vector<std::string>{"shaders"}, gReloads);
}

TEST_F(GfxDeviceCommonState, ProgramsStillAliveAreReportedWhenTheDeviceEnds)
{
    // Declared outside the inner scope because the message appears while the scoped device is
    // being destroyed, and the capture must still be there.
    LogCapture log;
    {
        RecordingGfxDevice scoped;
        std::string text = "!!GLES";
        CreateGpuProgramOutput& output = Unread<CreateGpuProgramOutput>();
        GpuProgram* kept = scoped.CreateGpuProgram(text, output);
        GpuProgram* released = scoped.CreateGpuProgram(text, output);
        scoped.DestroyGpuProgram(released);
        // Two programs were created and one was given back through the device, which leaves one
        // live handle: the one belonging to kept.
        EXPECT_EQ(1u, scoped.GetResourceHandles(kGfxResourceProgram).GetLiveCount());
        EXPECT_FALSE(scoped.GetProgramHandle(kept).IsNull());
        EXPECT_EQ(0u, log.Count());
        // Freed without telling the device, so its handle stays live.
        delete kept;
    }
    EXPECT_TRUE(log.Contains("1 graphics program resource(s) still alive at device shutdown"));
}
} // namespace
