#include <gtest/gtest.h>

#include <string>

#include "Classes/BundleInfo.h"
#include "Classes/EngineAssembly.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/UI/NorvoViewControllers.h"
#include "Platform/UIKit/NotificationCenter.h"
#include "Runtime/PlatformIOS/ScreenStateIPhone.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Startup/PlayerPause.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class PlayerEntryPointsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        InstallEngineServices();
        GetScreenServices().create();
    }
    void TearDown() override
    {
        SetTargetFrameRate(-1);
        ResetEngineServices();
    }
};
} // namespace

TEST_F(PlayerEntryPointsTest, TargetFrameRateIsClampedForTheDisplayLink)
{
    const int cases[][2] = {{-1, 30}, {0, 30}, {1, 1}, {45, 45}, {60, 60}, {120, 60}};
    for (const auto& c : cases)
    {
        SetTargetFrameRate(c[0]);
        EXPECT_EQ(NorvoTargetFrameRate(), c[1]) << c[0];
    }
}

TEST_F(PlayerEntryPointsTest, PausingFlushesThePreferencesEachTime)
{
    static int flushes = 0;
    flushes = 0;
    GetShellServices().syncPlayerPrefs = [] { ++flushes; };
    NorvoSetPaused(true);
    NorvoSetPaused(false);
    EXPECT_EQ(flushes, 2);
    EXPECT_FALSE(NorvoIsPaused()) << "without settings loaded the pause request is ignored";
}

TEST_F(PlayerEntryPointsTest, ScreenEntryPointsGoThroughTheScreenManager)
{
    LogCapture log;
    NorvoReportViewSize(768, 1024, 1);
    NorvoRequestRenderingResolution(480, 320);
    EXPECT_TRUE(log.Contains("Requesting Resolution: 480x320"));
    int width = 0, height = 0;
    NorvoGetRenderingResolution(&width, &height);
    EXPECT_EQ(width, 480) << "no orientation requested yet: the request is kept as given";
    NorvoGetSystemResolution(&width, &height);
    EXPECT_EQ(height, 1024);
    NorvoSetMainDisplayBuffers(480, 320);
    EXPECT_EQ(GetScreenManagerPtr()->GetWidth(), 480);
}

TEST_F(PlayerEntryPointsTest, TheDefaultRootControllerAnswersFromTheEnginesRequest)
{
    ScreenManager& screen = *GetScreenManagerPtr();
    screen.SetIsOrientationEnabled(1, true);
    screen.SetIsOrientationEnabled(8, true);
    screen.RequestOrientation(5);
    NorvoDefaultViewController controller;
    EXPECT_EQ(controller.SupportedInterfaceOrientations(), 2u + 16u);
    EXPECT_TRUE(controller.ShouldAutorotateToInterfaceOrientation(4));
    EXPECT_FALSE(controller.ShouldAutorotateToInterfaceOrientation(3));
    screen.RequestOrientation(3);
    EXPECT_EQ(controller.SupportedInterfaceOrientations(), 8u);
    EXPECT_TRUE(controller.ShouldAutorotateToInterfaceOrientation(3));
    EXPECT_EQ(NorvoLandscapeLeftOnlyViewController().SupportedInterfaceOrientations(), 8u);
    EXPECT_EQ(NorvoLandscapeRightOnlyViewController().SupportedInterfaceOrientations(), 16u);
}

TEST(NorvoViewControllers, StatusBarAnswersComeFromTheBundle)
{
    NorvoPortraitOnlyViewController controller;
    EXPECT_TRUE(controller.PrefersStatusBarHidden()) << "a bundle without the key hides the status bar";
    BundleInfo& bundle = GetBundleInfo();
    bundle.hasStatusBarHidden = true;
    bundle.statusBarHidden = false;
    bundle.statusBarStyle = "UIStatusBarStyleBlackTranslucent";
    EXPECT_FALSE(controller.PrefersStatusBarHidden());
    EXPECT_EQ(controller.PreferredStatusBarStyle(), 1);
    bundle.statusBarStyle = "UIStatusBarStyleDefault";
    EXPECT_EQ(controller.PreferredStatusBarStyle(), 0);
    bundle = BundleInfo();
}

TEST(MainViewControllerListener, SubscribesOnlyWhatItImplementsAndUnsubscribesAll)
{
    int appeared = 0;
    MainViewControllerListener listener;
    listener.viewDidAppear = [&](const Notification&) { ++appeared; };
    AddMainViewControllerListener(&listener);
    EXPECT_EQ(NotificationCenter::Default().ObserverCount("kNorvoMainViewDidAppear"), 1u);
    EXPECT_EQ(NotificationCenter::Default().ObserverCount("kNorvoMainViewWillAppear"), 0u);
    NorvoDefaultViewController controller;
    controller.ViewWillAppear();
    controller.ViewDidAppear();
    EXPECT_EQ(appeared, 1);
    RemoveMainViewControllerListener(&listener);
    RemoveMainViewControllerListener(&listener);
    controller.ViewDidAppear();
    EXPECT_EQ(appeared, 1);
}
