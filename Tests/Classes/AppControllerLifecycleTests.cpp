#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/AppControllerNotifications.h"
#include "Classes/BundleInfo.h"
#include "Classes/NorvoAppController.h"
#include "Classes/RenderingApiChoice.h"
#include "Classes/ShellApplication.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Notifications/PropertyListValue.h"
#include "Platform/UIKit/DisplayLink.h"
#include "Platform/UIKit/HeadlessWindowBackend.h"
#include "Platform/UIKit/NotificationCenter.h"
#include "Platform/UIKit/PixelImage.h"
#include "Platform/UIKit/RunLoop.h"
#include "Runtime/PlatformIOS/Notifications/NotificationServices.h"
#include "Tests/Classes/RecordingEntryPoints.h"
#include "Tests/Platform/UIKit/FakeShellClock.h"
#include "Tests/Support/LogCapture.h"

namespace
{
bool AcceptEveryProbe(int, std::string*)
{
    return true;
}

class AppControllerTest : public ::testing::Test
{
  protected:
    AppControllerTest() : table(RecordedEngine::Table()), window(96, 64)
    {
        RecordedEngine::Get() = RecordedEngine();
        probes.gles = &AcceptEveryProbe;
    }

    PlayerEntryPointTable table;
    RenderingApiProbes probes;
    HeadlessWindowBackend window;
    RunLoop runLoop;
    FakeShellClock clock;
    LogCapture log;
};

std::vector<std::string> Frames(int count)
{
    return std::vector<std::string>(count, "PlayerRunFrame");
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& calls)
{
    to.insert(to.end(), calls.begin(), calls.end());
}
} // namespace

TEST_F(AppControllerTest, LaunchActivateResignActivateTerminateDrivesTheEngineInOrder)
{
    window.ScheduleEvent(3, ApplicationEvent::kResignActive);
    window.ScheduleEvent(5, ApplicationEvent::kBecomeActive);
    window.ScheduleEvent(7, ApplicationEvent::kTerminate);
    NorvoAppController controller(table, runLoop, clock, window, probes);
    RunShellApplication(controller, window, runLoop, clock, "/bundle/Data", -1);

    std::vector<std::string> expected = {"PlayerStartEngine /bundle/Data", "PlayerStartGraphics",
                                         "PlayerLoadStartLevel"};
    Append(expected, Frames(2)); // showing the game: one frame unpresented, one repaint
    expected.push_back("NorvoSetFocus true");
    Append(expected, Frames(3)); // ticks of passes 0 to 2
    Append(expected, {"NorvoSetFocus false", "NorvoSetPaused true", "PlayerRunFrameEvenIfPaused"});
    Append(expected, {"NorvoSetPaused false", "NorvoSetFocus true"});
    Append(expected, Frames(2)); // ticks of passes 5 and 6; those of 3 and 4 ran nothing
    expected.push_back("PlayerShutdown");
    EXPECT_EQ(RecordedEngine::Get().calls, expected);

    EXPECT_EQ(controller.FramesRun(), 8);
    // Neither the first frame of the game nor the frame drawn while resigning reached the window.
    EXPECT_EQ(controller.FramesPresented(), 6u);
    EXPECT_TRUE(controller.Terminated());
    for (const char* line : {"-> applicationDidFinishLaunching()", "-> applicationDidBecomeActive()",
                             "-> applicationWillResignActive()", "-> applicationWillTerminate()"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(AppControllerTest, AnEngineThatRunsInTheBackgroundGoesOnWhileAnotherWindowHasTheFocus)
{
    RecordedEngine::Get().runsInBackground = true;
    window.ScheduleEvent(3, ApplicationEvent::kResignActive);
    window.ScheduleEvent(5, ApplicationEvent::kBecomeActive);
    window.ScheduleEvent(7, ApplicationEvent::kTerminate);
    NorvoAppController controller(table, runLoop, clock, window, probes);
    RunShellApplication(controller, window, runLoop, clock, "/bundle/Data", -1);
    // The ticks of passes 3 and 4 run frames too, and they reach the window; only the first frame of the
    // game and the one drawn while resigning do not.
    EXPECT_EQ(controller.FramesRun(), 10);
    EXPECT_EQ(controller.FramesPresented(), 8u);
}

TEST_F(AppControllerTest, FirstActivationStartsOnTheNextPassAndRepeatedActivationOnlyRefocuses)
{
    NorvoAppController controller(table, runLoop, clock, window, probes);
    controller.DidFinishLaunching("/data");
    RecordedEngine::Get().Take();
    controller.DidBecomeActive();
    controller.DidBecomeActive();
    EXPECT_TRUE(RecordedEngine::Get().Take().empty()) << "graphics wait for the run loop";
    EXPECT_NE(GetSplashScreen(), nullptr) << "the splash shows until the game does";
    EXPECT_EQ(runLoop.RunPass(), 1) << "one start scheduled";
    EXPECT_EQ(GetSplashScreen(), nullptr);
    EXPECT_TRUE(controller.EngineStarted());
    ASSERT_NE(controller.GetDisplayLink(), nullptr);
    RecordedEngine::Get().Take();

    controller.DidBecomeActive();
    EXPECT_EQ(RecordedEngine::Get().Take(), std::vector<std::string>{"NorvoSetFocus true"})
        << "no resign seen: no unpause";
    controller.StartNorvo();
    EXPECT_TRUE(log.Contains("[NorvoAppController startNorvo:] called after Norvo has been initialized"));
    EXPECT_TRUE(RecordedEngine::Get().Take().empty());
}

TEST_F(AppControllerTest, TheSplashShowsTheLoadingIndicatorTheBundleAsksFor)
{
    GetBundleInfo().hasActivityIndicatorStyle = true;
    GetBundleInfo().activityIndicatorStyle = 0;
    NorvoAppController controller(table, runLoop, clock, window, probes);
    controller.DidFinishLaunching("/data");
    PixelImage shown;
    ASSERT_TRUE(window.ReadShownPixels(shown));
    EXPECT_EQ(shown.Pixel(96 / 2 + 18, 64 / 2), 0xffffffffu) << "the indicator's brightest spoke";
    controller.DidBecomeActive();
    runLoop.RunPass();
    EXPECT_FALSE(IsActivityIndicatorShown()) << "the game's view takes over";
    ASSERT_TRUE(window.ReadShownPixels(shown));
    EXPECT_NE(shown.Pixel(96 / 2 + 18, 64 / 2), 0xffffffffu);
    GetBundleInfo() = BundleInfo();
}

TEST_F(AppControllerTest, APausedEngineRunsNoFrameOnTicksButOrientationIsStillChecked)
{
    NorvoAppController controller(table, runLoop, clock, window, probes);
    controller.DidFinishLaunching("/data");
    controller.DidBecomeActive();
    runLoop.RunPass();
    RecordedEngine::Get().paused = true;
    RecordedEngine::Get().Take();
    RecordedEngine::Get().requestedOrientation = 1;
    controller.GetDisplayLink()->WaitAndFire();
    EXPECT_EQ(RecordedEngine::Get().Take(), std::vector<std::string>{"NorvoFinishRendering"})
        << "no frame, only the rendering finished before the turn";
    EXPECT_EQ(controller.MainView().ContentOrientation(), 1) << "the requested orientation was carried out";
}

// The GPU finishes its frames before the views turn, and the status bar follows the forced orientation.
TEST_F(AppControllerTest, AForcedOrientationFinishesRenderingFirstAndTurnsTheStatusBar)
{
    NorvoAppController controller(table, runLoop, clock, window, probes);
    controller.DidFinishLaunching("/data");
    controller.DidBecomeActive();
    runLoop.RunPass();
    RecordedEngine::Get().Take();
    controller.OrientNorvo(4);
    EXPECT_EQ(RecordedEngine::Get().Take(), std::vector<std::string>{"NorvoFinishRendering"});
    EXPECT_EQ(controller.StatusBarOrientation(), ToUIInterfaceOrientation(4));
    EXPECT_EQ(controller.MainView().ContentOrientation(), 4);
}

TEST_F(AppControllerTest, SixHundredHeadlessFramesAtSixtyKeepTheSixtyHertzGrid)
{
    RecordedEngine::Get().targetFrameRate = 60;
    RecordedEngine::Get().clock = &clock;
    NorvoAppController controller(table, runLoop, clock, window, probes);
    RunShellApplication(controller, window, runLoop, clock, "/data", 602);
    std::vector<double>& starts = RecordedEngine::Get().frameStarts;
    // The two frames of showing the game run at once, before the display link exists.
    ASSERT_GE(starts.size(), 602u);
    starts.erase(starts.begin(), starts.begin() + 2);
    starts.resize(600);
    const double period = 1.0 / 60.0;
    const double mean = (starts.back() - starts.front()) / 599.0;
    EXPECT_NEAR(mean * 1000.0, 16.667, 0.2);
    for (size_t i = 0; i < starts.size(); ++i)
        ASSERT_LE(starts[i] - (starts.front() + i * period), period) << "frame " << i;
}

TEST(DisplayLinkInterval, FollowsTheTargetFrameRateAtCreationAndOnChange)
{
    const int atCreation[][2] = {{60, 1}, {45, 1}, {30, 2}, {25, 2}, {20, 3}, {0, 2}, {-1, 2}, {120, 1}};
    for (const auto& c : atCreation)
        EXPECT_EQ(DisplayLinkIntervalAtCreation(c[0]), c[1]) << "target " << c[0];
    const int onChange[][2] = {{60, 1}, {45, 1}, {30, 2}, {25, 2}, {20, 3}, {0, 1}, {-1, 1}, {120, 1}};
    for (const auto& c : onChange)
        EXPECT_EQ(DisplayLinkIntervalOnChange(c[0]), c[1]) << "rate " << c[0];
}

TEST_F(AppControllerTest, AScriptsFrameRateChangeRetimesTheDisplayLink)
{
    NorvoAppController controller(table, runLoop, clock, window, probes);
    controller.CallbackFramerateChange(30); // before the display link exists: nothing to change
    controller.DidFinishLaunching("/data");
    controller.DidBecomeActive();
    runLoop.RunPass();
    ASSERT_NE(controller.GetDisplayLink(), nullptr);
    EXPECT_EQ(controller.GetDisplayLink()->GetFrameInterval(), 2) << "the recorder's target is 30";
    controller.CallbackFramerateChange(-1);
    EXPECT_EQ(controller.GetDisplayLink()->GetFrameInterval(), 1);
    controller.CallbackFramerateChange(20);
    EXPECT_EQ(controller.GetDisplayLink()->GetFrameInterval(), 3);
}

TEST_F(AppControllerTest, OpeningAURLPostsOnlyTheFieldsGiven)
{
    NorvoAppController controller(table, runLoop, clock, window, probes);
    std::map<std::string, std::string> received;
    const int observer = 0;
    NotificationCenter::Default().AddObserver(&observer, "kNorvoOnOpenURL",
                                              [&](const Notification& n) { received = n.userInfo; });
    EXPECT_TRUE(controller.OpenURL("norvo://open", "", "note"));
    NotificationCenter::Default().RemoveObserver(&observer);
    EXPECT_EQ(received, (std::map<std::string, std::string>{{"url", "norvo://open"}, {"annotation", "note"}}));
}

// Plug-ins hear each remote-notification event with its payload, token or error first; the engine's
// notification layer then holds it for scripts.
TEST_F(AppControllerTest, RemoteNotificationEventsArePostedThenReachTheEnginesLayer)
{
    NotificationServices::Reset();
    NorvoAppController controller(table, runLoop, clock, window, probes);
    std::vector<std::string> heard;
    const int observer = 0;
    for (const char* name :
         {"kNorvoDidReceiveRemoteNotification", "kNorvoDidRegisterForRemoteNotificationsWithDeviceToken",
          "kNorvoDidFailToRegisterForRemoteNotificationsWithError"})
        NotificationCenter::Default().AddObserver(
            &observer, name,
            [&heard](const Notification& n)
            {
                // How many payloads the engine holds shows whether
                // it heard of this one yet.
                heard.push_back(n.name + (n.object ? " with object, " : ", ") +
                                std::to_string(NotificationServices::GetRemoteNotificationCount()));
            });

    PropertyListValue aps = PropertyListValue::Dictionary();
    aps.Set("alert", PropertyListValue::String("Your move"));
    PropertyListValue payload = PropertyListValue::Dictionary();
    payload.Set("aps", aps);
    controller.DidReceiveRemoteNotification(payload);
    ASSERT_EQ(NotificationServices::GetRemoteNotificationCount(), 1);
    std::unique_ptr<RemoteNotificationData> received(NotificationServices::CopyRemoteNotification(0));
    EXPECT_EQ(received->alertBody, "Your move");

    controller.DidRegisterForRemoteNotifications({0xCA, 0xFE});
    std::vector<uint8_t> token;
    ASSERT_TRUE(NotificationServices::GetDeviceToken(token));
    EXPECT_EQ(token, (std::vector<uint8_t>{0xCA, 0xFE}));

    controller.DidFailToRegisterForRemoteNotifications("no network");
    EXPECT_EQ(NotificationServices::GetRegistrationError(), "no network");
    NotificationCenter::Default().RemoveObserver(&observer);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"kNorvoDidReceiveRemoteNotification with object, 0",
                                        "kNorvoDidRegisterForRemoteNotificationsWithDeviceToken with object, 1",
                                        "kNorvoDidFailToRegisterForRemoteNotificationsWithError with object, 1"}));
    NotificationServices::Reset();
}

// The shell's services below the controller reach it only through AppControllerNotifications.h: while it
// exists each function answers with the controller's own objects, before and after it the safe defaults.
TEST_F(AppControllerTest, ServicesReachTheControllerOnlyWhileItExists)
{
    EXPECT_EQ(nullptr, GetAppMainView());
    EXPECT_EQ(nullptr, GetAppRootViewController());
    EXPECT_FALSE(AppControllerGraphicsReady());
    EXPECT_EQ(1, NorvoCurrentOrientation());
    EXPECT_EQ(kApiNone, NorvoSelectedRenderingAPI());
    AppControllerOrientFromRootViewController(); // nothing to orient, nothing happens
    {
        NorvoAppController controller(table, runLoop, clock, window, probes);
        controller.DidFinishLaunching("/data");
        EXPECT_EQ(static_cast<ShellView*>(&controller.MainView()), GetAppMainView());
        EXPECT_EQ(&controller.MainView(), GetAppNorvoView());
        EXPECT_EQ(controller.RootViewController(), GetAppRootViewController());
        EXPECT_NE(nullptr, GetAppRootViewController());
        EXPECT_EQ(controller.MainView().ContentOrientation(), NorvoCurrentOrientation());
        EXPECT_EQ(controller.GraphicsInitialized(), AppControllerGraphicsReady());
        EXPECT_EQ(controller.GameUIShown(), AppControllerGameUIShown());
        EXPECT_NE(kApiNone, NorvoSelectedRenderingAPI());
        EXPECT_EQ(controller.RenderingAPI(), NorvoSelectedRenderingAPI());
        AppControllerOrientFromRootViewController();
        controller.WillTerminate();
    }
    EXPECT_EQ(nullptr, GetAppMainView());
    EXPECT_EQ(nullptr, GetAppRootViewController());
    EXPECT_EQ(kApiNone, NorvoSelectedRenderingAPI());
}
