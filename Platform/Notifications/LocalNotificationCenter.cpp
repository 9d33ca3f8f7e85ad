/*
 * Keeps notifications in a list sorted by fire date and hands the due ones to a single callback.
 * Schedule inserts a private copy in order, which lets DeliverDue take everything due as one run
 * from the front. Repeating notifications pass through Schedule again with a new date just before
 * their callback runs. State is held without locking, so calls must stay on one thread.
 */
#include "Platform/Notifications/LocalNotificationCenter.h"

#include <algorithm>
#include <chrono>

namespace
{
double FireDateOf(const PlatformLocalNotificationRef& notification)
{
    // A missing date sorts ahead of any real one and is not later than any real `now`, so the
    // notification goes out on the next DeliverDue.
    return notification->fireDate ? *notification->fireDate : -1.0e300;
}
} // namespace

void LocalNotificationCenter::SetDeliveryCallback(DeliveryCallback callback, void* userData)
{
    m_Callback = callback;
    m_CallbackData = userData;
}

void LocalNotificationCenter::Schedule(const PlatformLocalNotification& notification)
{
    PlatformLocalNotificationRef copy = CopyLocalNotification(notification);
    const double fireDate = FireDateOf(copy);
    // upper_bound finds the place after entries with an equal date, so ties keep the order in
    // which they were scheduled.
    auto position = std::upper_bound(m_Scheduled.begin(), m_Scheduled.end(), fireDate,
                                     [](double date, const PlatformLocalNotificationRef& scheduled)
                                     { return date < FireDateOf(scheduled); });
    m_Scheduled.insert(position, copy);
}

void LocalNotificationCenter::PresentNow(const PlatformLocalNotification& notification)
{
    // Goes straight to the callback: the schedule is not touched, and the fire date and repeat
    // interval play no part.
    Deliver(*CopyLocalNotification(notification));
}

void LocalNotificationCenter::Cancel(const PlatformLocalNotification& notification)
{
    // Copies keep the identity, so this removes each scheduled copy, including one rescheduled as
    // a repeat.
    const uint64_t identity = notification.identity;
    m_Scheduled.erase(std::remove_if(m_Scheduled.begin(), m_Scheduled.end(),
                                     [identity](const PlatformLocalNotificationRef& scheduled)
                                     { return scheduled->identity == identity; }),
                      m_Scheduled.end());
}

void LocalNotificationCenter::CancelAll()
{
    m_Scheduled.clear();
}

std::vector<PlatformLocalNotificationRef> LocalNotificationCenter::Scheduled() const
{
    std::vector<PlatformLocalNotificationRef> copies;
    copies.reserve(m_Scheduled.size());
    for (const PlatformLocalNotificationRef& notification : m_Scheduled)
        copies.push_back(CopyLocalNotification(*notification));
    return copies;
}

void LocalNotificationCenter::DeliverDue(double now)
{
    // The due ones leave the schedule before any callback runs, so a callback that schedules or
    // cancels changes only what later frames deliver.
    auto firstLater =
        std::find_if(m_Scheduled.begin(), m_Scheduled.end(),
                     [now](const PlatformLocalNotificationRef& scheduled) { return FireDateOf(scheduled) > now; });
    std::vector<PlatformLocalNotificationRef> due(m_Scheduled.begin(), firstLater);
    // `due` shares ownership of the notifications, so they stay alive after leaving the schedule.
    // A fire date equal to `now` counts as due.
    m_Scheduled.erase(m_Scheduled.begin(), firstLater);
    for (const PlatformLocalNotificationRef& notification : due)
    {
        double next = 0.0;
        // Missed repetitions are not made up for: the next one is the first still to come.
        if (notification->fireDate &&
            NextRepeatDateAfter(*notification->fireDate, notification->repeatInterval, now, next))
        {
            PlatformLocalNotification repeat = *notification;
            repeat.fireDate = next;
            // Scheduled before delivery, so the callback can already cancel the repeat. With a
            // fire date of 100, a minute interval and `now` at 250, the next date is 280; 160 and
            // 220 are skipped.
            Schedule(repeat);
        }
        Deliver(*notification);
    }
}

void LocalNotificationCenter::RegisterUserNotificationSettings(int32_t types)
{
    m_SettingsTypes = types;
}

void LocalNotificationCenter::Reset()
{
    *this = LocalNotificationCenter();
}

void LocalNotificationCenter::Deliver(const PlatformLocalNotification& notification)
{
    // Without a callback the notification is dropped, not kept for later.
    if (m_Callback)
        m_Callback(notification, m_CallbackData);
}

LocalNotificationCenter& GetLocalNotificationCenter()
{
    static LocalNotificationCenter s_Center;
    return s_Center;
}

double CurrentReferenceDateSeconds()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The system clock counts from 1970, so a Unix time of 978307260 becomes 60. It follows
    // changes to the device's clock.
    return std::chrono::duration<double>(sinceEpoch).count() - static_cast<double>(kReferenceDateUnixSeconds);
}
