#include "Platform/Notifications/PlatformLocalNotification.h"

#include <atomic>
#include <cmath>
#include <ctime>

const char kDefaultNotificationSoundName[] = "NorvoDefaultNotificationSound";

namespace
{
std::atomic<uint64_t> s_NextIdentity{1};

// The dates the platform's calendar represents, 0001-01-01 00:00:00 to 9999-12-31 23:59:59 UTC, in
// seconds since the reference date.
const double kEarliestDate = -63113904000.0;
const double kLatestDate = 252423993599.0;

// The length of a fixed repeat unit in seconds; 0 for the calendar units and those that do not repeat.
double FixedRepeatLength(int32_t repeatInterval)
{
    switch (repeatInterval)
    {
    case kCalendarUnitSecond:
        return 1.0;
    case kCalendarUnitMinute:
        return 60.0;
    case kCalendarUnitHour:
        return 3600.0;
    case kCalendarUnitDay:
        return 86400.0;
    case kCalendarUnitWeek:
        return 7.0 * 86400.0;
    default:
        return 0.0;
    }
}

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
    // Outside the calendar (or not a number) a date has no next one; the conversions below need it.
    if (!(seconds >= kEarliestDate && seconds <= kLatestDate))
        return false;
    const double length = FixedRepeatLength(repeatInterval);
    if (length > 0.0)
    {
        next = seconds + length;
        return true;
    }
    switch (repeatInterval)
    {
    case kCalendarUnitMonth:
        return AddCalendarMonths(seconds, 1, next);
    case kCalendarUnitYear:
        return AddCalendarMonths(seconds, 12, next);
    default:
        return false;
    }
}

bool NextRepeatDateAfter(double seconds, int32_t repeatInterval, double now, double& next)
{
    if (std::isnan(now) || !NextRepeatDate(seconds, repeatInterval, next))
        return false;
    if (next > now)
        return true;
    const double length = FixedRepeatLength(repeatInterval);
    if (length > 0.0)
    {
        // Whole lengths at once: a date years behind would otherwise take billions of steps.
        next = seconds + (std::floor((now - seconds) / length) + 1.0) * length;
        if (next <= now)
            next += length; // rounding
        return next > now && next <= kLatestDate;
    }
    // Calendar units step month by month, which the calendar's range bounds.
    while (next <= now)
        if (!NextRepeatDate(next, repeatInterval, next))
            return false;
    return true;
}
