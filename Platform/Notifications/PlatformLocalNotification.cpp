#include "Platform/Notifications/PlatformLocalNotification.h"

#include <atomic>
#include <ctime>

const char kDefaultNotificationSoundName[] = "NorvoDefaultNotificationSound";

namespace
{
std::atomic<uint64_t> s_NextIdentity{1};

bool AddCalendarMonths(double seconds, int months, double& next)
{
    const int64_t unixSeconds = static_cast<int64_t>(seconds) + kReferenceDateUnixSeconds;
    const double fraction = seconds - static_cast<double>(static_cast<int64_t>(seconds));
    time_t time = static_cast<time_t>(unixSeconds);
    tm parts;
    if (!gmtime_r(&time, &parts))
        return false;
    parts.tm_mon += months;
    const time_t moved = timegm(&parts);
    if (moved == static_cast<time_t>(-1))
        return false;
    next = static_cast<double>(static_cast<int64_t>(moved) - kReferenceDateUnixSeconds) + fraction;
    return true;
}
} // namespace

PlatformLocalNotification::PlatformLocalNotification() : identity(s_NextIdentity.fetch_add(1)) {}

PlatformLocalNotificationRef CopyLocalNotification(const PlatformLocalNotification& notification)
{
    PlatformLocalNotificationRef copy = std::make_shared<PlatformLocalNotification>(notification);
    if (notification.userInfo)
        copy->userInfo = std::make_shared<PropertyListValue>(*notification.userInfo);
    return copy;
}

bool NextRepeatDate(double seconds, int32_t repeatInterval, double& next)
{
    switch (repeatInterval)
    {
    case kCalendarUnitSecond:
        next = seconds + 1.0;
        return true;
    case kCalendarUnitMinute:
        next = seconds + 60.0;
        return true;
    case kCalendarUnitHour:
        next = seconds + 3600.0;
        return true;
    case kCalendarUnitDay:
        next = seconds + 86400.0;
        return true;
    case kCalendarUnitWeek:
        next = seconds + 7.0 * 86400.0;
        return true;
    case kCalendarUnitMonth:
        return AddCalendarMonths(seconds, 1, next);
    case kCalendarUnitYear:
        return AddCalendarMonths(seconds, 12, next);
    default:
        return false;
    }
}
