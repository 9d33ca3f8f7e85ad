/*
 * Runs short call sequences on a device that writes each call down as text, and compares that list
 * and the state the device keeps. The list is compared whole and in order, so a call that is
 * added, dropped or moved anywhere in the sequence fails the test. State such as matrices, scissor
 * and render targets is read back through the getters. The last test uses a device set up as
 * Metal, where the projection handed to the device differs from the one given.
 */
#include <gtest/gtest.h>

#include "Tests/Runtime/GfxDevices/GfxDevicesTest.h"

#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
class RecordingDevice : public GfxDevicesTest
{
  protected:
    RecordingGfxDevice device;
};

TEST_F(RecordingDevice, SmallDrawSequenceMatchesTheGoldenList)
{
    const float black[4] = {0, 0, 0, 1};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The translation 2, 3, 4 is in elements 12 to 14, so the matrices are stored column by
    // column.
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 3, 4, 1};
    BlendStateDesc alphaBlend;
    alphaBlend.srcBlend = alphaBlend.srcBlendAlpha = kBlendSrcAlpha;
    // The factors appear in the log as the numbers 5 and 10, once for colour and once for alpha.
    alphaBlend.dstBlend = alphaBlend.dstBlendAlpha = kBlendOneMinusSrcAlpha;

    device.BeginFrame();
    device.SetViewport(0, 0, 320, 240);
    device.Clear(kGfxClearColor | kGfxClearDepth, black, 1.0f, 0);
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    // The argument is evaluated first, so the creation is logged before the set. Objects share one
    // counter, which is why the depth state below is number 2.
    device.SetBlendState(device.CreateBlendState(alphaBlend), 0.0f);
    device.SetDepthState(device.CreateDepthState(DepthStateDesc()));
    // One call, two lines in the list: the world matrix and then SetNormalizationBackface.
    device.SetWorldMatrixAndType(moved, 0);
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateColor(1, 0, 0, 1);
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateVertex(1, 0, 0);
    device.ImmediateVertex(0, 1, 0);
    // The draw happens here, not at the vertices. BeforeDrawCall(1) is therefore logged after the
    // last vertex and just before ImmediateEnd itself.
    device.ImmediateEnd();
    device.EndFrame();
    device.PresentFrame();

    const std::vector<std::string> golden = {
        "BeginFrame()",
        "SetViewport(0, 0, 320, 240)",
        "Clear(3, (0 0 0 1), 1, 0)",
        "SetProjectionMatrix([(1 0 0 0) (0 1 0 0) (0 0 1 0) (0 0 0 1)])",
        "SetViewMatrix([(1 0 0 0) (0 1 0 0) (0 0 1 0) (0 0 0 1)])",
        "CreateBlendState(5 10 5 10 0 0 15 0 0) -> blend#1",
        "SetBlendState(blend#1, 0)",
        "CreateDepthState(1 4) -> depth#2",
        "SetDepthState(depth#2)",
        "SetWorldMatrix([(1 0 0 0) (0 1 0 0) (0 0 1 0) (2 3 4 1)])",
        "SetNormalizationBackface(0, 0)",
        "ImmediateBegin(0)",
        "ImmediateColor(1, 0, 0, 1)",
        "ImmediateVertex(0, 0, 0)",
        "ImmediateVertex(1, 0, 0)",
        "ImmediateVertex(0, 1, 0)",
        "BeforeDrawCall(1)",
        "ImmediateEnd()",
        "EndFrame()",
        "PresentFrame()",
    };
    EXPECT_EQ(golden, device.Calls());
    EXPECT_EQ(1u, device.GetFrameStats().drawCalls);
    // Three vertices of a triangle list make one primitive.
    EXPECT_EQ(1u, device.GetFrameStats().primitives);
    EXPECT_EQ(3u, device.GetFrameStats().vertices);
}

TEST_F(RecordingDevice, KeepsTheStateItWasGiven)
{
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 3, 4, 1};
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1};
    device.SetViewMatrix(view);
    device.SetWorldMatrix(moved);
    float worldView[16];
    device.GetWorldViewMatrix(worldView);
    EXPECT_EQ(2.0f, worldView[12]);
    EXPECT_EQ(3.0f, worldView[13]);
    // World z 4 plus the view's -10 gives -6; x and y pass through unchanged.
    EXPECT_EQ(-6.0f, worldView[14]);
    // Setting the view, even to the same matrix, resets the world matrix, so x goes from 2 back to
    // 0. Callers must set the view before the world.
    device.SetViewMatrix(view);
    EXPECT_EQ(0.0f, device.GetWorldMatrix()[12]);

    device.SetScissorRect(1, 2, 3, 4);
    int scissor[4];
    device.GetScissorRect(scissor);
    EXPECT_TRUE(device.IsScissorEnabled());
    EXPECT_EQ(4, scissor[3]);
    device.DisableScissor();
    EXPECT_FALSE(device.IsScissorEnabled());

    RenderSurfaceHandle color = device.CreateRenderColorSurface(11, 64, 32, 1, 0, 2, 0, 0);
    // The handle is passed by address, and the same pointer comes back from the getter.
    device.SetRenderTargets(1, &color, nullptr, 0, 0);
    EXPECT_EQ(color, device.GetActiveRenderColorSurface(0));
    EXPECT_EQ(64u, color->width);
    device.DestroyRenderSurface(color);
    EXPECT_EQ(nullptr, color);
}

TEST_F(RecordingDevice, MetalStandInUsesTheOtherClipSpace)
{
    RecordingGfxDevice metal(kGfxRendererMetal);
    // Metal's depth runs from 0 to 1, not from -1 to 1, so the z row becomes (z + w) / 2. Element
    // 10 is (-1 - 1) / 2 = -1 and element 14 is (-2 + 0) / 2 = -1.
    const float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, -1, 0, 0, -2, 0};
    metal.SetProjectionMatrix(projection);
    EXPECT_EQ(-1.0f, metal.GetDeviceProjectionMatrix()[10]);
    EXPECT_EQ(-1.0f, metal.GetDeviceProjectionMatrix()[14]);
    // The plain getter still returns the matrix as the caller gave it.
    EXPECT_EQ(-1.0f, metal.GetProjectionMatrix()[10]);
}
} // namespace
