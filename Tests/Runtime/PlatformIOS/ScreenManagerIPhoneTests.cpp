#include <gtest/gtest.h>

#include "Runtime/PlatformIOS/PlatformIOSServices.h"
#include "Runtime/PlatformIOS/PlatformShellHooks.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"
#include "Runtime/PlatformIOS/ScreenStateIPhone.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Settings/QualitySettingsHooks.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class ScreenManagerIPhoneTest : public ::testing::Test
{
  protected:
    void TearDown() override { ResetPlatformIOSServices(); }
    ScreenStateIPhone& State() { return GetScreenStateIPhone(); }
    ScreenManagerIPhone screen;
};

struct ReportCase
{
    int width, height, orientation;
    int expectedOrientation;
};
} // namespace

TEST_F(ScreenManagerIPhoneTest, ReportedOrientationFollowsTheShapeOfTheSize)
{
    const ReportCase cases[] = {
        {1024, 768, 1, 3}, {1024, 768, 2, 4}, {768, 1024, 4, 1}, {768, 1024, 3, 2},
        {768, 1024, 1, 1}, {1024, 768, 3, 3}, {1024, 768, 5, 5}, {1024, 768, 0, 0},
    };
    for (const ReportCase& c : cases)
    {
        SetSystemScreenSizeAndOrientation(c.width, c.height, c.orientation);
        EXPECT_EQ(screen.GetScreenOrientation(), c.expectedOrientation)
            << c.width << "x" << c.height << " reported as " << c.orientation;
        EXPECT_EQ(State().systemWidth, c.width);
        EXPECT_EQ(screen.GetWidth(), c.width) << "no requested size: the screen is the view";
    }
}

TEST_F(ScreenManagerIPhoneTest, ResolutionRequestsTakeTheShapeOfTheOrientation)
{
    screen.RequestOrientation(3);
    screen.RequestResolution(640, 960, true, -1);
    EXPECT_EQ(State().requestedWidth, 960);
    EXPECT_EQ(State().requestedHeight, 640);
    EXPECT_EQ(screen.GetWidth(), 0) << "the screen size follows only once the surface is rebuilt";

    // With automatic rotation the current orientation decides.
    SetSystemScreenSizeAndOrientation(768, 1024, 1);
    screen.RequestOrientation(5);
    screen.RequestResolution(960, 640, true, -1);
    EXPECT_EQ(State().requestedWidth, 640);
    EXPECT_EQ(State().requestedHeight, 960);

    // A portrait request turns a landscape-shaped requested size.
    screen.RequestResolution(960, 640, true, -1);
    screen.RequestOrientation(3);
    screen.RequestOrientation(1);
    EXPECT_EQ(State().requestedWidth, 640);
    EXPECT_EQ(State().requestedHeight, 960);

    int width = 0, height = 0;
    GetRenderingResolution(&width, &height);
    EXPECT_EQ(width, 640);
    screen.RequestResolution(-1, -1, true, -1);
    GetRenderingResolution(&width, &height);
    EXPECT_EQ(width, 768) << "a cleared request falls back to the view's size";
    EXPECT_EQ(height, 1024);

    SetScreenRenderingSize(320, 480);
    EXPECT_EQ(screen.GetCurrentResolution().width, 320);
    EXPECT_EQ(screen.GetCurrentResolution().refreshRate, 60);
}

// A size requested for one orientation turns when a later request asks for the other shape; automatic
// rotation turns nothing.
TEST_F(ScreenManagerIPhoneTest, AnOrientationRequestTurnsTheRequestedSize)
{
    screen.RequestOrientation(1);
    screen.RequestResolution(640, 960, true, -1);
    const int cases[][3] = {{3, 960, 640}, {4, 960, 640}, {5, 960, 640}, {2, 640, 960}, {1, 640, 960}};
    for (const auto& c : cases)
    {
        screen.RequestOrientation(c[0]);
        EXPECT_EQ(State().requestedWidth, c[1]) << "orientation " << c[0];
        EXPECT_EQ(State().requestedHeight, c[2]) << "orientation " << c[0];
    }
}

TEST_F(ScreenManagerIPhoneTest, PendingRequestsApplyOnceAndPermissionsRefreshTheShell)
{
    static int refreshes = 0;
    refreshes = 0;
    GetPlatformShellHooks().requestOrientationRefresh = [] { ++refreshes; };
    screen.RequestResolution(100, 200, false, 30);
    EXPECT_EQ(screen.GetPendingResolution().width, 100);
    EXPECT_TRUE(screen.Update());
    EXPECT_EQ(screen.GetPendingResolution().width, -1);
    EXPECT_FALSE(screen.Update());

    screen.SetIsOrientationEnabled(4, true);
    screen.SetIsOrientationEnabled(1, true);
    screen.SetIsOrientationEnabled(4, false);
    EXPECT_EQ(screen.GetAutorotationMask(), 1);
    EXPECT_EQ(refreshes, 3);
}

TEST_F(ScreenManagerIPhoneTest, SleepTimeoutDisablesTheIdleTimerOnlyForMinusOne)
{
    static bool canDarken = true;
    GetPlatformShellHooks().getScreenCanDarken = [] { return canDarken; };
    GetPlatformShellHooks().setScreenCanDarken = [](bool value) { canDarken = value; };
    const int cases[][2] = {{-1, -1}, {-2, 15}, {30, 15}, {-1, -1}, {0, 15}};
    for (const auto& c : cases)
    {
        screen.SetSleepTimeout(c[0]);
        EXPECT_EQ(screen.GetSleepTimeout(), c[1]) << "set " << c[0];
    }
}

TEST_F(ScreenManagerIPhoneTest, SettingTheOrientationDirectlyOnlySaysSo)
{
    LogCapture log;
    SetSystemScreenSizeAndOrientation(768, 1024, 1);
    screen.SetScreenOrientation(3);
    EXPECT_TRUE(log.Contains("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation"));
    EXPECT_EQ(screen.GetScreenOrientation(), 1);
}

TEST(PlatformIOSServices, QualitySettingsReachTheScreenManagerOnceItExists)
{
    InstallPlatformIOSServices();
    ScreenResolutionState state;
    EXPECT_FALSE(GetScreenResolutionHooks().getResolutionState(state)) << "no screen manager yet";
    GetScreenServices().create();
    SetSystemScreenSizeAndOrientation(1024, 768, 3);
    GetScreenResolutionHooks().requestResolution(800, 600, false, 30);
    ASSERT_TRUE(GetScreenResolutionHooks().getResolutionState(state));
    EXPECT_EQ(state.requestedWidth, 800);
    EXPECT_EQ(state.requestedFullScreen, 0);
    EXPECT_EQ(state.requestedRefreshRate, 30);
    EXPECT_EQ(state.width, 1024);
    EXPECT_EQ(state.refreshRate, 60);
    GetScreenServices().applyPendingRequests();
    ASSERT_TRUE(GetScreenResolutionHooks().getResolutionState(state));
    EXPECT_EQ(state.requestedWidth, -1) << "applied at the end of the frame";
    GetScreenServices().destroy();
    EXPECT_EQ(GetScreenManagerPtr(), nullptr);
    ResetPlatformIOSServices();
    ClearPlayerServiceTables();
    SetScreenResolutionHooks(ScreenResolutionHooks());
}

TEST(PlatformIOSServices, PauseAndInputReachTheCursorStateOfTheScreenManager)
{
    InstallPlatformIOSServices();
    GetScreenServices().setMouseInside(true); // before start-up: ignored
    GetScreenServices().create();
    ScreenManager& screen = GetScreenManager();
    GetScreenServices().setMouseInside(true);
    EXPECT_TRUE(screen.GetCursorInsideWindow());
    GetScreenServices().setCursorLocked(false);
    EXPECT_FALSE(screen.GetAllowCursorLock());
    GetScreenServices().setCursorVisible(true);
    GetScreenServices().destroy();
    ResetPlatformIOSServices();
    ClearPlayerServiceTables();
    SetScreenResolutionHooks(ScreenResolutionHooks());
}
