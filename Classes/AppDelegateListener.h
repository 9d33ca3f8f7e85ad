#pragma once
// Objects that hear the application delegate's events: the life-cycle ones, the notifications the
// application controller posts (remote and local notifications, opened URLs) and the platform's
// memory, time and status-bar notifications. Plug-ins register themselves this way when they load.
// Main thread.
#include "Classes/LifeCycleListener.h"

struct AppDelegateListener : LifeCycleListener
{
    NotificationCenter::Callback didRegisterForRemoteNotificationsWithDeviceToken;
    NotificationCenter::Callback didFailToRegisterForRemoteNotificationsWithError;
    NotificationCenter::Callback didReceiveRemoteNotification;
    NotificationCenter::Callback didReceiveLocalNotification;
    NotificationCenter::Callback onOpenURL;
    NotificationCenter::Callback applicationDidReceiveMemoryWarning;
    NotificationCenter::Callback applicationSignificantTimeChange;
    NotificationCenter::Callback applicationWillChangeStatusBarFrame;
    NotificationCenter::Callback applicationWillChangeStatusBarOrientation;
};

// The life-cycle subscriptions first, then each further operation the listener fills, from any sender.
void NorvoRegisterAppDelegateListener(const AppDelegateListener* listener);
void NorvoUnregisterAppDelegateListener(const AppDelegateListener* listener);
