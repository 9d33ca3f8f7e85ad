#include "Runtime/PlatformIOS/Notifications/LocalNotificationHandle.h"

namespace
{
const char* const kCalendarIdentifiers[] = {
    "gregorian", "buddhist", "chinese", "hebrew", "islamic", "islamic-civil",
    "japanese",  "roc",      "persian", "indian", "iso8601",
};
const int32_t kCalendarCount = sizeof(kCalendarIdentifiers) / sizeof(kCalendarIdentifiers[0]);

std::optional<std::string> PlatformLocalNotification::*TextField(LocalNotificationHandle::Text which)
{
    switch (which)
    {
    case LocalNotificationHandle::kAlertBody:
        return &PlatformLocalNotification::alertBody;
    case LocalNotificationHandle::kAlertAction:
        return &PlatformLocalNotification::alertAction;
    case LocalNotificationHandle::kAlertLaunchImage:
        return &PlatformLocalNotification::alertLaunchImage;
    case LocalNotificationHandle::kSoundName:
    default:
        return &PlatformLocalNotification::soundName;
    }
}
} // namespace

const char* CalendarIdentifierForNumber(int32_t number)
{
    return number >= 0 && number < kCalendarCount ? kCalendarIdentifiers[number] : nullptr;
}

int32_t CalendarNumberForIdentifier(const std::string& identifier)
{
    for (int32_t number = 0; number < kCalendarCount; ++number)
        if (identifier == kCalendarIdentifiers[number])
            return number;
    return 0;
}

const char* CurrentCalendarIdentifier()
{
    return kCalendarIdentifiers[0];
}

LocalNotificationHandle* LocalNotificationHandle::Create()
{
    return new LocalNotificationHandle(std::make_shared<PlatformLocalNotification>());
}

LocalNotificationHandle* LocalNotificationHandle::Wrap(PlatformLocalNotificationRef notification)
{
    return new LocalNotificationHandle(std::move(notification));
}

double LocalNotificationHandle::GetFireDate() const
{
    return m_Notification && m_Notification->fireDate ? *m_Notification->fireDate : 0.0;
}

void LocalNotificationHandle::SetFireDate(double seconds)
{
    if (m_Notification)
        m_Notification->fireDate = seconds;
}

std::optional<std::string> LocalNotificationHandle::GetTimeZone() const
{
    return m_Notification ? m_Notification->timeZone : std::nullopt;
}

void LocalNotificationHandle::SetTimeZone(const std::optional<std::string>& zone)
{
    if (m_Notification)
        m_Notification->timeZone = zone;
}

int32_t LocalNotificationHandle::GetRepeatInterval() const
{
    return m_Notification ? m_Notification->repeatInterval : 0;
}

void LocalNotificationHandle::SetRepeatInterval(int32_t unit)
{
    if (m_Notification)
        m_Notification->repeatInterval = unit;
}

int32_t LocalNotificationHandle::GetRepeatCalendar() const
{
    if (!m_Notification)
        return 0;
    const std::string& identifier = m_Notification->repeatCalendar;
    return CalendarNumberForIdentifier(identifier.empty() ? CurrentCalendarIdentifier() : identifier);
}

void LocalNotificationHandle::SetRepeatCalendar(int32_t number)
{
    const char* identifier = CalendarIdentifierForNumber(number);
    if (m_Notification && identifier)
        m_Notification->repeatCalendar = identifier;
}

bool LocalNotificationHandle::GetHasAction() const
{
    return m_Notification && m_Notification->hasAction;
}

void LocalNotificationHandle::SetHasAction(bool hasAction)
{
    if (m_Notification)
        m_Notification->hasAction = hasAction;
}

int32_t LocalNotificationHandle::GetApplicationIconBadgeNumber() const
{
    return m_Notification ? m_Notification->applicationIconBadgeNumber : 0;
}

void LocalNotificationHandle::SetApplicationIconBadgeNumber(int32_t number)
{
    if (m_Notification)
        m_Notification->applicationIconBadgeNumber = number;
}

std::optional<std::string> LocalNotificationHandle::GetText(Text which) const
{
    return m_Notification ? (*m_Notification).*TextField(which) : std::nullopt;
}

void LocalNotificationHandle::SetText(Text which, const std::optional<std::string>& text)
{
    if (m_Notification)
        (*m_Notification).*TextField(which) = text;
}
