/*
 * Keeps one flat list of subscriptions in the order they were added and walks it to match names,
 * both to deliver and to count. Posting by name and sender builds a notification with empty user
 * information and goes through the same delivery as a full one.
 */
#include "Platform/UIKit/NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::Default()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::AddObserver(const void* observer, const std::string& name, Callback callback)
{
    m_Observers.push_back(Observer{observer, name, std::move(callback)});
}

void NotificationCenter::RemoveObserver(const void* observer, const std::string& name)
{
    m_Observers.erase(std::remove_if(m_Observers.begin(), m_Observers.end(),
                                     [&](const Observer& o)
                                     { return o.key == observer && (name.empty() || o.name == name); }),
                      m_Observers.end());
}

void NotificationCenter::Post(const Notification& notification)
{
    // The copy keeps the loop's iterators valid when a callback adds or removes observers, which
    // may reallocate or shift m_Observers.
    const std::vector<Observer> observers = m_Observers;
    for (const Observer& observer : observers)
        if (observer.name == notification.name)
            observer.callback(notification);
}

void NotificationCenter::Post(const std::string& name, const void* object)
{
    Notification notification;
    notification.name = name;
    notification.object = object;
    Post(notification);
}

size_t NotificationCenter::ObserverCount(const std::string& name) const
{
    return static_cast<size_t>(
        std::count_if(m_Observers.begin(), m_Observers.end(), [&](const Observer& o) { return o.name == name; }));
}
