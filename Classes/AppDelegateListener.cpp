/*
 * Subscribes a listener to application events through one object full of optional callbacks.
 * Registration hands over the life-cycle part first, then walks a table that pairs each further
 * callback with its notification name. Removal passes the listener to RemoveLifeCycleListener.
 */
#include "Classes/AppDelegateListener.h"

void NorvoRegisterAppDelegateListener(const AppDelegateListener* listener)
{
    if (!listener)
        return;
    AddLifeCycleListener(listener);
    NotificationCenter& center = NotificationCenter::Default();
    const struct
    {
        // A reference, so building the table copies no callback; the rows live only within this
        // call, while the listener is still there.
        const NotificationCenter::Callback& operation;
        const char* name;
    } rows[] = {
        {listener->didRegisterForRemoteNotificationsWithDeviceToken,
         "kNorvoDidRegisterForRemoteNotificationsWithDeviceToken"},
        {listener->didFailToRegisterForRemoteNotificationsWithError,
         "kNorvoDidFailToRegisterForRemoteNotificationsWithError"},
        {listener->didReceiveRemoteNotification, "kNorvoDidReceiveRemoteNotification"},
        {listener->didReceiveLocalNotification, "kNorvoDidReceiveLocalNotification"},
        {listener->onOpenURL, "kNorvoOnOpenURL"},
        {listener->applicationDidReceiveMemoryWarning, kApplicationDidReceiveMemoryWarningNotification},
        {listener->applicationSignificantTimeChange, kApplicationSignificantTimeChangeNotification},
        {listener->applicationWillChangeStatusBarFrame, kApplicationWillChangeStatusBarFrameNotification},
        {listener->applicationWillChangeStatusBarOrientation, kApplicationWillChangeStatusBarOrientationNotification},
    };
    // Empty callbacks are skipped. The observer is the LifeCycleListener base pointer, the same
    // one the life-cycle calls receive.
    for (const auto& row : rows)
        if (row.operation)
            center.AddObserver(static_cast<const LifeCycleListener*>(listener), row.name, row.operation);
}

void NorvoUnregisterAppDelegateListener(const AppDelegateListener* listener)
{
    RemoveLifeCycleListener(listener);
}
