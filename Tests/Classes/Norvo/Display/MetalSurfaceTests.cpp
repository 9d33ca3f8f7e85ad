#include <gtest/gtest.h>

#include <cstring>

#include "Classes/Norvo/Display/MetalHelper.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPointsMTL.h"
#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalCompletionThread.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevices/Metal/MetalBufferFunctions.h"
#include "Runtime/GfxDevices/Metal/MetalProgram.h"
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"

namespace
{
class MetalSurfaceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        MetalCallLog::Reset();
        device = CreateGfxDeviceMetalOn(MTLCreateMemoryDevice("test GPU"));
        ASSERT_NE(nullptr, device);
        SetGfxDevice(device);
    }
    void TearDown() override
    {
        DestroyRenderBuffersMTL(&surface);
        SetGfxDevice(nullptr);
        NORVO_DELETE(device, kMemGfxDevice);
        MetalCompletionThread::Drain();
        ClearFFPrograms();
        ReleaseScratchIndices();
        ResetMetalRenderContext();
    }
    // Builds every group for a display of 64x32 rendering at targetW x targetH.
    void Build(uint32_t targetW, uint32_t targetH, int samples)
    {
        surface.systemW = 64;
        surface.systemH = 32;
        surface.targetW = targetW;
        surface.targetH = targetH;
        surface.msaaSamples = samples;
        surface.api = apiMetal;
        surface.device = GetMetalRenderContext().device;
        surface.layer = std::make_shared<CAMetalLayer>(64, 32);
        CreateSystemSurfaceMTL(&surface);
        CreateTargetSurfaceMTL(&surface);
        CreateDepthSurfaceMTL(&surface);
        CreateRenderBuffersMTL(&surface);
    }
    // One frame; answers the engine colour surface's texture during it.
    MTLTextureRef RunFrame()
    {
        StartFrameMTL(&surface);
        PrepareRenderingMTL(&surface);
        const float red[4] = {1, 0, 0, 1};
        device->Clear(kMetalClearColor, red, 1.0f, 0);
        MTLTextureRef rendered = static_cast<RenderSurfaceMetal*>(surface.engineColorBuffer)->texture;
        PreparePresentMTL(&surface);
        device->PresentFrame();
        PresentMTL(&surface);
        EndFrameMTL(&surface);
        TeardownRenderingMTL();
        return rendered;
    }
    RenderSurfaceMetal* Engine() { return static_cast<RenderSurfaceMetal*>(surface.engineColorBuffer); }
    GfxDeviceMetal* device = nullptr;
    NorvoDisplaySurfaceMTL surface = {};
};

TEST_F(MetalSurfaceTest, AtScreenSizeTheEngineDrawsStraightIntoEachDrawable)
{
    Build(64, 32, 1);
    EXPECT_EQ(nullptr, surface.targetColorRT);
    EXPECT_EQ(nullptr, surface.targetAAColorRT);
    EXPECT_EQ(80u, surface.colorFormat);
    const MTLTextureRef first = RunFrame();
    const MTLTextureRef second = RunFrame();
    ASSERT_NE(nullptr, first);
    EXPECT_NE(first, second); // a new drawable every frame
    EXPECT_EQ(nullptr, surface.systemColorBuffer);
    EXPECT_EQ(nullptr, surface.systemDepthBuffer);
    EXPECT_TRUE(MetalCallLog::LinesContaining("blit").empty());
    EXPECT_EQ(2u, MetalCallLog::LinesContaining("presentDrawable").size());
    EXPECT_EQ(nullptr, surface.drawable); // none held between frames
}

TEST_F(MetalSurfaceTest, MultisamplingAtScreenSizeResolvesIntoTheDrawable)
{
    Build(64, 32, 4);
    EXPECT_EQ(nullptr, surface.targetColorRT);
    ASSERT_NE(nullptr, surface.targetAAColorRT);
    StartFrameMTL(&surface);
    EXPECT_EQ(surface.targetAAColorRT, Engine()->texture);
    EXPECT_EQ(surface.systemColorRT, Engine()->secondTexture);
    PrepareRenderingMTL(&surface);
    MetalEnsurePass();
    EXPECT_EQ(
        1u,
        MetalCallLog::LinesContaining("store=2 level=0 slice=0 resolve=" + surface.systemColorRT->logName()).size());
    EndFrameMTL(&surface);
    TeardownRenderingMTL();
}

TEST_F(MetalSurfaceTest, ALowerRenderingSizeIsScaledOverTheDrawableAtPresent)
{
    Build(32, 16, 1);
    ASSERT_NE(nullptr, surface.targetColorRT);
    StartFrameMTL(&surface);
    PrepareRenderingMTL(&surface);
    EXPECT_EQ(surface.targetColorRT, Engine()->texture);
    // The engine's frame: one red texel in the corner of the target.
    const uint32_t red = 0xff0000ffu;
    surface.targetColorRT->replaceRegion({0, 0, 0, 1, 1, 1}, 0, 0, &red, 4, 0);
    PreparePresentMTL(&surface);
    const MTLTextureRef drawable = surface.systemColorRT;
    EXPECT_EQ(1u, MetalCallLog::LinesContaining("scale " + surface.targetColorRT->logName() + " 32x16 to " +
                                                drawable->logName() + " 64x32")
                      .size());
    uint32_t texels[2] = {};
    drawable->getBytes(texels, 8, {0, 0, 0, 2, 1, 1});
    EXPECT_EQ(red, texels[0]);
    EXPECT_EQ(red, texels[1]); // one target texel covers two drawable texels
    EndFrameMTL(&surface);
    TeardownRenderingMTL();
}

TEST_F(MetalSurfaceTest, TheFrameStartedIsTheFrameReportedComplete)
{
    Build(64, 32, 1);
    RunFrame();
    MetalCompletionThread::Drain();
    const int frame = GetFrameCounterMTL();
    EXPECT_EQ((uint32_t)frame, device->GetConstantRing().GetCompletedFrame());
    EXPECT_EQ(1u, MetalCallLog::LinesContaining("setLabel \"ConstBuffer_" + std::to_string(frame) + "\"").size());
}
// The completion thread looks the device up while the main thread sets it: the thread-checking build
// reports any unsynchronised access to the device pointer.
TEST_F(MetalSurfaceTest, AFrameCompletesWhileTheMainThreadSetsTheDevice)
{
    const int kFrame = 7;
    MTLCommandBufferRef commands = GetMetalRenderContext().device->newCommandQueue()->commandBuffer();
    commands->addCompletedHandler([](MTLCommandBuffer&) { NorvoFrameCompletedMTL(kFrame); });
    commands->commit();
    do
        SetGfxDevice(device); // once at least, whether the frame completes before or after
    while (device->GetConstantRing().GetCompletedFrame() != uint32_t(kFrame));
    MetalCompletionThread::Drain();
}
} // namespace
