/*
 * Checks the Metal side of the display connection without a GPU: surface building, one whole frame
 * and the guard on the OpenGL ES view. The fixture launches a shell that picks Metal and then
 * installs a device made over an in-memory Metal device. The tests drive the main connection and
 * read back its surface, its rebuild counters and the lines in the Metal call log. That log and
 * the device are global, so setup empties the one and teardown removes the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Norvo/Display/DisplayConnection.h"
#include "Classes/Norvo/Display/DisplayManager.h"
#include "Classes/Norvo/Display/DisplaySurface.h"
#include "Classes/Norvo/Display/MetalHelper.h"
#include "Classes/NorvoAppController.h"
#include "Classes/ShellEnvironment.h"
#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalCompletionThread.h"
#include "Platform/UIKit/HeadlessWindowBackend.h"
#include "Platform/UIKit/RunLoop.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevices/Metal/MetalGlobalsReset.h"
#include "Tests/Classes/RecordingEntryPoints.h"
#include "Tests/Platform/UIKit/FakeShellClock.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A launched shell whose rendering API is Metal (the probe is told it exists), with a Metal device
// over the layer's memory device.
class MetalDisplayConnectionTest : public ::testing::Test
{
  protected:
    MetalDisplayConnectionTest() : table(RecordedEngine::Table()), window(64, 32)
    {
        // The recorded engine is shared by all tests in the process, so each one starts from a
        // fresh record.
        RecordedEngine::Get() = RecordedEngine();
        probes.metal = [](std::string*) { return true; };
        // OpenGL ES is reported as available too, so the Metal check in SetUp shows a real
        // preference and not the last choice left.
        probes.gles = [](int, std::string*) { return true; };
    }
    void SetUp() override
    {
        InitShellEnvironment(); // the system version that offers Metal
        controller.reset(new NorvoAppController(table, runLoop, clock, window, probes));
        controller->DidFinishLaunching("/data");
        ASSERT_EQ(apiMetal, controller->RenderingAPI());
        // Emptied after the launch, so that the lines counted later come from the device and the
        // test alone.
        MetalCallLog::Reset();
        device = CreateGfxDeviceMetalOn(MTLCreateMemoryDevice("test GPU"));
        ASSERT_NE(nullptr, device);
        SetGfxDevice(device);
    }
    // The controller and the display manager go while the device still exists. The completion
    // thread is drained after the device's deletion and before the Metal globals are reset, so
    // that no late completion meets cleared state.
    void TearDown() override
    {
        controller.reset();
        DestroyDisplayManager();
        SetGfxDevice(nullptr);
        NORVO_DELETE(device, kMemGfxDevice);
        MetalCompletionThread::Drain();
        ResetMetalGlobals();
    }
    DisplayConnection& Main() { return *DisplayManager::Instance().MainDisplay(); }

    PlayerEntryPointTable table;
    RenderingApiProbes probes;
    HeadlessWindowBackend window;
    RunLoop runLoop;
    FakeShellClock clock;
    LogCapture log;
    std::unique_ptr<NorvoAppController> controller;
    GfxDeviceMetal* device = nullptr;
};

TEST_F(MetalDisplayConnectionTest, TheConnectionBuildsAMetalSurfaceAndRebuildsOnlyWhatChanged)
{
    RenderingSurfaceParams params;
    Main().RecreateSurface(params);
    NorvoDisplaySurfaceMTL* surface = Main().SurfaceMTL();
    ASSERT_NE(nullptr, surface);
    EXPECT_EQ(apiMetal, surface->api);
    EXPECT_EQ(Main().MetalLayer(), surface->layer);
    EXPECT_EQ(GetMetalRenderContext().device, surface->device);
    EXPECT_NE(nullptr, surface->commandQueue);
    EXPECT_TRUE(Main().HasSystemBuffer());
    EXPECT_EQ(64u, surface->systemW);
    EXPECT_NE(nullptr, surface->engineColorBuffer);

    // Between frames no drawable is held: the same parameters reconfigure the layer and refresh
    // the engine handles, and nothing else.
    const SurfaceRecreations before = Main().Recreations();
    Main().RecreateSurface(params);
    const SurfaceRecreations& after = Main().Recreations();
    // The system group is rebuilt even with equal parameters, unlike the OpenGL ES surface, where
    // such a call rebuilds nothing. The engine handles follow it; target and depth stay.
    EXPECT_EQ(1, after.system - before.system);
    EXPECT_EQ(0, after.target - before.target);
    EXPECT_EQ(0, after.depth - before.depth);
    EXPECT_EQ(1, after.engineHandles - before.engineHandles);
    // Half the 64 x 32 window in each direction, so an off-screen colour target becomes necessary.
    params.renderW = 32;
    params.renderH = 16;
    Main().RecreateSurface(params);
    EXPECT_NE(nullptr, Main().SurfaceMTL()->targetColorRT);
}

TEST_F(MetalDisplayConnectionTest, AFrameTakesADrawablePresentsItAndCommits)
{
    Main().RecreateSurface(RenderingSurfaceParams());
    DisplayManager& displays = DisplayManager::Instance();
    // Takes the drawable that the clear renders towards; it is held until the frame ends and is
    // gone again after TeardownRendering.
    displays.PrepareRendering();
    EXPECT_NE(nullptr, Main().SurfaceMTL()->drawable);
    const float red[4] = {1, 0, 0, 1};
    device->Clear(1, red, 1.0f, 0);
    // The engine ends its frame before the display presents. Both calls take part in the present,
    // yet the log must show a single presentDrawable and a single commit.
    device->PresentFrame();
    displays.Present();
    displays.TeardownRendering();
    EXPECT_EQ(nullptr, Main().SurfaceMTL()->drawable);
    EXPECT_EQ(1u, MetalCallLog::LinesContaining("presentDrawable").size());
    EXPECT_EQ(1u, MetalCallLog::LinesContaining(" commit").size());
}

TEST_F(MetalDisplayConnectionTest, AskingForTheGlesViewOfAMetalSurfaceStopsTheProgram)
{
    Main().RecreateSurface(RenderingSurfaceParams());
    // The surface is built first so that there is one whose api can be checked. The failing call
    // runs in a child process, so this process and its teardown are not affected, and the pattern
    // is the text of the failed condition.
    EXPECT_DEATH(Main().SurfaceGLES(), "_surface->api != apiMetal");
}
} // namespace
