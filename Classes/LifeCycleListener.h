#pragma once
// Objects that hear the application's life-cycle notifications. A listener fills the operations it
// implements; each filled one is subscribed on the default notification centre to its notification,
// the empty ones are not. The listener's address names the subscription: it must outlive it or be
// removed first. Main thread.
#include "Platform/UIKit/NotificationCenter.h"

// The notifications the platform posts after it has told the application delegate.
extern const char kApplicationDidFinishLaunchingNotification[];
extern const char kApplicationDidBecomeActiveNotification[];
extern const char kApplicationWillResignActiveNotification[];
extern const char kApplicationDidEnterBackgroundNotification[];
extern const char kApplicationWillEnterForegroundNotification[];
extern const char kApplicationWillTerminateNotification[];
extern const char kApplicationDidReceiveMemoryWarningNotification[];
extern const char kApplicationSignificantTimeChangeNotification[];
extern const char kApplicationWillChangeStatusBarFrameNotification[];
extern const char kApplicationWillChangeStatusBarOrientationNotification[];

struct LifeCycleListener
{
    NotificationCenter::Callback didFinishLaunching;
    NotificationCenter::Callback didBecomeActive;
    NotificationCenter::Callback willResignActive;
    NotificationCenter::Callback didEnterBackground;
    NotificationCenter::Callback willEnterForeground;
    NotificationCenter::Callback willTerminate;
};

void AddLifeCycleListener(const LifeCycleListener* listener);
// Every subscription the listener holds, of any kind.
void RemoveLifeCycleListener(const LifeCycleListener* listener);
