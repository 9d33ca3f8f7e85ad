/*
 * Checks the callbacks through which the player drives graphics, with and without a current
 * device. The fixture installs the service table before each test and clears it afterwards, since
 * it is global. Calls made through the table are then compared with what the recording device
 * received.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/Services/GfxDevicesServices.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Tests/Runtime/GfxDevices/GfxDevicesTest.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
class GfxDevicesServicesTest : public GfxDevicesTest
{
  protected:
    void SetUp() override
    {
        GfxDevicesTest::SetUp();
        InstallGfxDevicesServices();
    }
    void TearDown() override
    {
        ClearPlayerServiceTables();
        GfxDevicesTest::TearDown();
    }
};

TEST_F(GfxDevicesServicesTest, WithoutADeviceThePlayerSeesNothingToRender)
{
    GraphicsServices& graphics = GetGraphicsServices();
    // With no device, the state queries still answer true, so exists() is the one that tells the
    // two situations apart.
    EXPECT_FALSE(graphics.exists());
    EXPECT_TRUE(graphics.isValidState());
    EXPECT_TRUE(graphics.handleInvalidState());
    EXPECT_TRUE(graphics.isInsideFrame());
    // These must return quietly when there is no device to pass them to.
    graphics.beginFrame();
    graphics.present();
    graphics.finish();
}

TEST_F(GfxDevicesServicesTest, ThePlayersFrameReachesTheCurrentDevice)
{
    RecordingGfxDevice& device = MakeRecordingGfxDeviceCurrent();
    GraphicsServices& graphics = GetGraphicsServices();
    EXPECT_TRUE(graphics.exists());
    EXPECT_FALSE(graphics.isInsideFrame());
    graphics.beginFrame();
    EXPECT_TRUE(graphics.isInsideFrame());
    device.GetFrameStats().AddDraw(1, 3, 0);
    // The loop's last step: the shown frame's counters start again from zero.
    graphics.beginFrameStats();
    EXPECT_EQ(0u, device.GetFrameStats().drawCalls);
    graphics.endFrame();
    graphics.present();
    graphics.finish();
    // beginFrameStats changes only the counters, so it does not appear among the device's recorded
    // calls.
    const std::vector<std::string> expected = {"BeginFrame()", "EndFrame()", "PresentFrame()", "FinishRendering()"};
    EXPECT_EQ(expected, device.Calls());
    // Timing is still on because beginFrameStats also started it and endFrame does not stop it.
    EXPECT_EQ(1, device.GetFrameStats().timing);
}
} // namespace
