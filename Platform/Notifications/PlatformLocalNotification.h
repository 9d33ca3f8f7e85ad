#pragma once
// One platform local notification: what to show and when. Absent texts and dates are empty
// optionals; the fire date is seconds since 2001-01-01 00:00 UTC. Copies share the identity of the
// notification they were made from, which is how a cancel finds the scheduled copy.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Notifications/PropertyListValue.h"

struct PlatformLocalNotification
{
    PlatformLocalNotification();

    uint64_t identity;
    std::optional<double> fireDate;
    std::optional<std::string> timeZone; // a zone name; none: the date follows the device's zone
    int32_t repeatInterval = 0;          // a CalendarUnit value; 0 fires once
    std::string repeatCalendar;          // a calendar identifier; empty: the current calendar
    std::optional<std::string> alertBody;
    std::optional<std::string> alertAction;
    bool hasAction = true;
    std::optional<std::string> alertLaunchImage;
    int32_t applicationIconBadgeNumber = 0;
    std::optional<std::string> soundName;
    std::shared_ptr<PropertyListValue> userInfo; // a dictionary, or none
};

typedef std::shared_ptr<PlatformLocalNotification> PlatformLocalNotificationRef;

// A copy with its own user info; the identity stays.
PlatformLocalNotificationRef CopyLocalNotification(const PlatformLocalNotification& notification);

// The platform's date reference, 2001-01-01 00:00:00 UTC, in seconds since 1970.
const int64_t kReferenceDateUnixSeconds = 978307200;

// The platform's name of the default notification sound.
extern const char kDefaultNotificationSoundName[];

// Calendar units a notification may repeat by.
enum CalendarUnit : int32_t
{
    kCalendarUnitEra = 2,
    kCalendarUnitYear = 4,
    kCalendarUnitMonth = 8,
    kCalendarUnitDay = 16,
    kCalendarUnitHour = 32,
    kCalendarUnitMinute = 64,
    kCalendarUnitSecond = 128,
    kCalendarUnitWeek = 256,
};

// The next fire date after `seconds` for a repeat interval, in UTC; false when the unit does not
// repeat (0, Era or an unknown unit) or the date lies outside years 1 to 9999.
bool NextRepeatDate(double seconds, int32_t repeatInterval, double& next);
// The first repeat date later than `now`; false when there is none.
bool NextRepeatDateAfter(double seconds, int32_t repeatInterval, double now, double& next);
