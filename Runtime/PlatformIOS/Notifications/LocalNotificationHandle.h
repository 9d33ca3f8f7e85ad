#pragma once
// The native object behind one managed LocalNotification: a reference to a platform notification,
// or none. Every getter of an empty handle answers 0, false or none and every setter does nothing.
// Owned by the managed object from its InitWrapper (or the service call that made it) to its
// Destroy. Main thread, except Release, which the managed finaliser may call.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Notifications/PlatformLocalNotification.h"

class LocalNotificationHandle
{
  public:
    // A handle with a new, empty platform notification.
    static LocalNotificationHandle* Create();
    // A handle holding `notification` (a copy the caller made).
    static LocalNotificationHandle* Wrap(PlatformLocalNotificationRef notification);
    void Release() { m_Notification.reset(); }

    const PlatformLocalNotification* Get() const { return m_Notification.get(); }
    PlatformLocalNotification* Get() { return m_Notification.get(); }

    // Seconds since 2001-01-01 00:00 UTC; 0 without a date.
    double GetFireDate() const;
    void SetFireDate(double seconds);
    std::optional<std::string> GetTimeZone() const;
    void SetTimeZone(const std::optional<std::string>& zone);
    int32_t GetRepeatInterval() const;
    void SetRepeatInterval(int32_t unit);
    // A calendar number of the table (the current calendar's without one); numbers outside 0..10
    // are ignored when set.
    int32_t GetRepeatCalendar() const;
    void SetRepeatCalendar(int32_t number);
    bool GetHasAction() const;
    void SetHasAction(bool hasAction);
    int32_t GetApplicationIconBadgeNumber() const;
    void SetApplicationIconBadgeNumber(int32_t number);

    enum Text
    {
        kAlertBody,
        kAlertAction,
        kAlertLaunchImage,
        kSoundName,
    };
    std::optional<std::string> GetText(Text which) const;
    void SetText(Text which, const std::optional<std::string>& text);

  private:
    explicit LocalNotificationHandle(PlatformLocalNotificationRef notification)
        : m_Notification(std::move(notification))
    {
    }

    PlatformLocalNotificationRef m_Notification;
};

// The calendar numbers scripts use and the platform's calendar identifiers.
const char* CalendarIdentifierForNumber(int32_t number);            // null outside the table
int32_t CalendarNumberForIdentifier(const std::string& identifier); // 0 when not in the table
// The device's calendar.
const char* CurrentCalendarIdentifier();
