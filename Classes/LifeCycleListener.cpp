/*
 * Turns the filled callbacks of a listener into observers on the default notification centre, and
 * takes them away again by the listener's address. A table built for each call pairs the callbacks
 * with their notification names.
 */
#include "Classes/LifeCycleListener.h"

// These are UIKit's own notification names, so the spelling must stay exactly as it is.
const char kApplicationDidFinishLaunchingNotification[] = "UIApplicationDidFinishLaunchingNotification";
const char kApplicationDidBecomeActiveNotification[] = "UIApplicationDidBecomeActiveNotification";
const char kApplicationWillResignActiveNotification[] = "UIApplicationWillResignActiveNotification";
const char kApplicationDidEnterBackgroundNotification[] = "UIApplicationDidEnterBackgroundNotification";
const char kApplicationWillEnterForegroundNotification[] = "UIApplicationWillEnterForegroundNotification";
const char kApplicationWillTerminateNotification[] = "UIApplicationWillTerminateNotification";
// This name and the three after it have no callback in LifeCycleListener; code that wants them
// adds its own observer.
const char kApplicationDidReceiveMemoryWarningNotification[] = "UIApplicationDidReceiveMemoryWarningNotification";
const char kApplicationSignificantTimeChangeNotification[] = "UIApplicationSignificantTimeChangeNotification";
const char kApplicationWillChangeStatusBarFrameNotification[] = "UIApplicationWillChangeStatusBarFrameNotification";
const char kApplicationWillChangeStatusBarOrientationNotification[] =
    "UIApplicationWillChangeStatusBarOrientationNotification";

void AddLifeCycleListener(const LifeCycleListener* listener)
{
    if (!listener)
        return;
    NotificationCenter& center = NotificationCenter::Default();
    const struct
    {
        // Refers to the listener's own field, so building the table copies no callback.
        const NotificationCenter::Callback& operation;
        const char* name;
    } rows[] = {
        {listener->didFinishLaunching, kApplicationDidFinishLaunchingNotification},
        {listener->didBecomeActive, kApplicationDidBecomeActiveNotification},
        {listener->willResignActive, kApplicationWillResignActiveNotification},
        {listener->didEnterBackground, kApplicationDidEnterBackgroundNotification},
        {listener->willEnterForeground, kApplicationWillEnterForegroundNotification},
        {listener->willTerminate, kApplicationWillTerminateNotification},
    };
    // Emptiness is tested once, here: a listener with only didBecomeActive and willTerminate
    // filled gets two observers, and a callback filled in later is not subscribed.
    for (const auto& row : rows)
        if (row.operation)
            center.AddObserver(listener, row.name, row.operation);
}

void RemoveLifeCycleListener(const LifeCycleListener* listener)
{
    NotificationCenter::Default().RemoveObserver(listener);
}
