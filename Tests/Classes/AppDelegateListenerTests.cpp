#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/AppDelegateListener.h"
#include "Classes/NorvoAppController.h"
#include "Classes/ShellApplication.h"
#include "Platform/UIKit/HeadlessWindowBackend.h"
#include "Platform/UIKit/NotificationCenter.h"
#include "Platform/UIKit/RunLoop.h"
#include "Tests/Classes/RecordingEntryPoints.h"
#include "Tests/Platform/UIKit/FakeShellClock.h"
#include "Tests/Support/LogCapture.h"

namespace
{
std::vector<std::string> s_Heard;

NotificationCenter::Callback Hear(const char* what)
{
    return [what](const Notification&) { s_Heard.push_back(what); };
}

bool AcceptEveryProbeForListeners(int, std::string*)
{
    return true;
}

class AppDelegateListenerTest : public ::testing::Test
{
  protected:
    void SetUp() override { s_Heard.clear(); }
};
} // namespace

TEST_F(AppDelegateListenerTest, OnlyTheOperationsAListenerFillsAreSubscribed)
{
    AppDelegateListener listener;
    listener.didBecomeActive = Hear("active");
    listener.onOpenURL = Hear("url");
    NorvoRegisterAppDelegateListener(&listener);

    NotificationCenter& center = NotificationCenter::Default();
    EXPECT_EQ(center.ObserverCount("UIApplicationDidBecomeActiveNotification"), 1u);
    EXPECT_EQ(center.ObserverCount("kNorvoOnOpenURL"), 1u);
    for (const char* name : {"UIApplicationWillResignActiveNotification", "UIApplicationWillTerminateNotification",
                             "kNorvoDidReceiveLocalNotification", "UIApplicationDidReceiveMemoryWarningNotification"})
        EXPECT_EQ(center.ObserverCount(name), 0u) << name;

    center.Post("kNorvoOnOpenURL", nullptr);
    center.Post("UIApplicationDidBecomeActiveNotification", nullptr);
    center.Post("kNorvoDidReceiveLocalNotification", nullptr);
    EXPECT_EQ(s_Heard, (std::vector<std::string>{"url", "active"}));

    NorvoUnregisterAppDelegateListener(&listener);
    EXPECT_EQ(center.ObserverCount("kNorvoOnOpenURL"), 0u);
    EXPECT_EQ(center.ObserverCount("UIApplicationDidBecomeActiveNotification"), 0u);
}

TEST_F(AppDelegateListenerTest, TheShellPostsTheLifeCycleAfterTheDelegateHeardIt)
{
    RecordedEngine::Get() = RecordedEngine();
    PlayerEntryPointTable table = RecordedEngine::Table();
    RenderingApiProbes probes;
    probes.gles = &AcceptEveryProbeForListeners;
    HeadlessWindowBackend window(96, 64);
    RunLoop runLoop;
    FakeShellClock clock;
    LogCapture log;
    window.ScheduleEvent(2, ApplicationEvent::kResignActive);
    window.ScheduleEvent(3, ApplicationEvent::kBecomeActive);
    window.ScheduleEvent(4, ApplicationEvent::kTerminate);

    LifeCycleListener listener;
    listener.didFinishLaunching = Hear("launched");
    listener.didBecomeActive = Hear("active");
    listener.willResignActive = Hear("resigning");
    listener.willTerminate = Hear("terminating");
    AddLifeCycleListener(&listener);
    NorvoAppController controller(table, runLoop, clock, window, probes);
    RunShellApplication(controller, window, runLoop, clock, "/bundle/Data", -1);

    EXPECT_EQ(s_Heard, (std::vector<std::string>{"launched", "active", "resigning", "active", "terminating"}));
    RemoveLifeCycleListener(&listener);
}
