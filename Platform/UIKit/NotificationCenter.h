#pragma once
// The default notification centre: named notifications posted with a sender and optional user
// information, delivered at once to every observer of that name (in subscription order). An observer
// is named by an opaque key of the subscriber's choosing, so removing it needs no callback identity.
// Observers may be added or removed during a delivery; the delivery goes on with the list it began
// with. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

struct Notification
{
    std::string name;
    const void* object = nullptr;
    std::map<std::string, std::string> userInfo;
};

class NotificationCenter
{
  public:
    typedef std::function<void(const Notification&)> Callback;

    static NotificationCenter& Default();

    void AddObserver(const void* observer, const std::string& name, Callback callback);
    // Every subscription of the observer to that name; to all names when `name` is empty.
    void RemoveObserver(const void* observer, const std::string& name = std::string());
    void Post(const Notification& notification);
    void Post(const std::string& name, const void* object);
    size_t ObserverCount(const std::string& name) const;
    void RemoveAll() { m_Observers.clear(); }

  private:
    struct Observer
    {
        const void* key;
        std::string name;
        Callback callback;
    };
    std::vector<Observer> m_Observers;
};
