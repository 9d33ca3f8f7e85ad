/*
 * Launches the controller and then repeats one pass until it has terminated: window events,
 * touches and keys, clean-up, queued work, media, and last the wait for the next tick. Input
 * therefore comes before the work of the same pass, and the wait is where the display link fires.
 * Every wait goes through the clock or the link, so the loop keeps no time of its own.
 */
#include "Classes/ShellApplication.h"

#include <vector>

#include "Classes/LifeCycleListener.h"
#include "Classes/Norvo/Video/FullScreenMovie.h"
#include "Classes/NorvoAppController.h"
#include "Classes/ShellMediaInstall.h"
#include "Classes/UI/ShellKeyboard.h"
#include "Classes/UI/ShellPointerKeys.h"
#include "Classes/UI/WindowPoints.h"
#include "Platform/UIKit/DisplayLink.h"
#include "Platform/UIKit/RunLoop.h"
#include "Platform/UIKit/ShellClock.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Runtime/Bindings/KeyboardOnScreen.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Mono/Embedding/FinalizedRecords.h"

namespace
{
const char* ApplicationEventNotificationName(ApplicationEvent event)
{
    // There is no default label, so a compiler can warn about an enumerator without a case.
    switch (event)
    {
    case ApplicationEvent::kBecomeActive:
        return kApplicationDidBecomeActiveNotification;
    case ApplicationEvent::kResignActive:
        return kApplicationWillResignActiveNotification;
    case ApplicationEvent::kEnterBackground:
        return kApplicationDidEnterBackgroundNotification;
    case ApplicationEvent::kEnterForeground:
        return kApplicationWillEnterForegroundNotification;
    case ApplicationEvent::kMemoryWarning:
        return kApplicationDidReceiveMemoryWarningNotification;
    case ApplicationEvent::kTerminate:
        return kApplicationWillTerminateNotification;
    }
    return "";
}

// As the platform does: the delegate hears an event first, then the observers of its notification.
void PostApplicationNotification(const char* name)
{
    NotificationCenter::Default().Post(name, nullptr);
}
} // namespace

int RunShellApplication(NorvoAppController& controller, WindowBackend& window, RunLoop& runLoop, ShellClock& clock,
                        const std::string& dataFolder, long frameLimit)
{
    controller.DidFinishLaunching(dataFolder);
    PostApplicationNotification(kApplicationDidFinishLaunchingNotification);
    std::vector<ApplicationEvent> events;
    std::vector<UITouchBatch> touches;
    while (!controller.Terminated())
    {
        // Both vectors live outside the loop and are only emptied, which lets passes reuse their
        // storage.
        events.clear();
        window.PollEvents(events);
        for (ApplicationEvent event : events)
        {
            // A terminate event does not cut the batch short: events polled after it are still
            // delivered, and the loop looks at the controller once the batch is done.
            controller.HandleEvent(event);
            PostApplicationNotification(ApplicationEventNotificationName(event));
        }
        if (controller.Terminated())
            break;
        // Touches reach the engine only once it runs; before that a script keeps its lines.
        touches.clear();
        window.PollTouches(controller.EngineStarted() ? controller.FramesRun() : -1, touches);
        if (controller.EngineStarted())
            for (UITouchBatch& batch : touches)
            {
                // Converted in place before the movie is asked, so the movie and the view both see
                // view coordinates. A batch the movie takes does not reach the view.
                WindowTouchesToView(batch, window.Width(), window.Height(), controller.MainView());
                if (!FullScreenMovieHandlesTouches(batch))
                    controller.MainView().HandleTouches(batch);
            }
        // Polled every pass, so nothing piles up before the engine runs; dropped while no input manager is loaded.
        DeliverPointerKeys(window, controller.MainView());
        DeliverTypedText(window);
        DestroyPendingKeyboards();
        // Between frames, so no binding is inside a record a finaliser gave up.
        FreeFinalizedRecords();
        runLoop.RunPass();
        ShellMediaTick(clock.NowSeconds());
        // Tested before the wait, so a limit of 3 ends the run as soon as three frames are
        // counted, without a fourth tick.
        if (frameLimit >= 0 && controller.FramesRun() >= frameLimit)
        {
            ConsolePrintf("Ran %ld frames\n", controller.FramesRun());
            controller.WillTerminate();
            PostApplicationNotification(kApplicationWillTerminateNotification);
            break;
        }
        // Without a link, pending work makes the loop go straight to the next pass; it sleeps one
        // refresh period only when nothing is queued.
        if (DisplayLink* link = controller.GetDisplayLink())
            link->WaitAndFire();
        else if (!runLoop.HasPendingWork())
            clock.SleepUntil(clock.NowSeconds() + 1.0 / DisplayLink::kRefreshRate);
    }
    return 0;
}
