#pragma once
// The application's side of notifications: the local notification scheduler, the user notification
// settings and the remote-notification registration. Scheduling keeps a copy; due copies are
// delivered, earliest first, when the shell calls DeliverDue from its frame (main thread only, as are
// all calls). A repeating notification is scheduled again for its next date after each delivery.
//
//     GetLocalNotificationCenter().SetDeliveryCallback(&OnLocalNotification, nullptr);
//     GetLocalNotificationCenter().Schedule(notification);
//     ... every frame: GetLocalNotificationCenter().DeliverDue(CurrentReferenceDateSeconds());
//
// There is no push service here: the device token or the registration error of a remote
// registration are fed in by the shell's delegate (or a test).
#include <cstdint>
#include <vector>

#include "Platform/Notifications/PlatformLocalNotification.h"

class LocalNotificationCenter
{
  public:
    // Called for each delivered notification, with no lock held; it may schedule or cancel.
    typedef void (*DeliveryCallback)(const PlatformLocalNotification& notification, void* userData);
    void SetDeliveryCallback(DeliveryCallback callback, void* userData);

    // A notification without a fire date is due at once.
    void Schedule(const PlatformLocalNotification& notification);
    void PresentNow(const PlatformLocalNotification& notification);
    // Removes the scheduled copies of the notification.
    void Cancel(const PlatformLocalNotification& notification);
    void CancelAll();
    // Copies of the scheduled notifications in the order they will fire.
    std::vector<PlatformLocalNotificationRef> Scheduled() const;
    // `now`: seconds since 2001-01-01 00:00 UTC.
    void DeliverDue(double now);

    void RegisterUserNotificationSettings(int32_t types);
    // The types of the settings registered last; 0 before any.
    int32_t CurrentSettingsTypes() const { return m_SettingsTypes; }
    void RegisterForRemoteNotifications() { m_RegisteredForRemote = true; }
    void UnregisterForRemoteNotifications() { m_RegisteredForRemote = false; }
    bool IsRegisteredForRemoteNotifications() const { return m_RegisteredForRemote; }

    // Forgets everything, the callback included.
    void Reset();

  private:
    void Deliver(const PlatformLocalNotification& notification);

    std::vector<PlatformLocalNotificationRef> m_Scheduled; // sorted by fire date, ties in schedule order
    DeliveryCallback m_Callback = nullptr;
    void* m_CallbackData = nullptr;
    int32_t m_SettingsTypes = 0;
    bool m_RegisteredForRemote = false;
};

LocalNotificationCenter& GetLocalNotificationCenter();

// The wall clock as seconds since 2001-01-01 00:00 UTC.
double CurrentReferenceDateSeconds();
