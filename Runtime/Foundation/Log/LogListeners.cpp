/*
 * Keeps one process-wide list of callbacks and calls them in turn for each record, under one mutex
 * that stays locked while the listeners run.
 */
#include "Runtime/Foundation/Log/LogListeners.h"

#include <vector>

#include "Runtime/Foundation/Threads/Mutex.h"

namespace
{
struct ListenerList
{
    Mutex mutex;
    std::vector<LogListener> listeners;
};

ListenerList& GetListenerList()
{
    // Never destroyed: records may be emitted from static destructors.
    static ListenerList* list = new ListenerList();
    return *list;
}
} // namespace

void RegisterLogListener(LogListener listener)
{
    if (!listener)
        return;
    ListenerList& list = GetListenerList();
    Mutex::AutoLock lock(list.mutex);
    list.listeners.push_back(listener);
}

void NotifyLogListeners(LogType type, const char* format, ...)
{
    ListenerList& list = GetListenerList();
    Mutex::AutoLock lock(list.mutex);
    for (LogListener listener : list.listeners)
    {
        va_list args;
        // A listener may use up the va_list, so the arguments are restarted for each one.
        va_start(args, format);
        listener(type, format, args);
        va_end(args);
    }
}

void CleanupLogListeners()
{
    ListenerList& list = GetListenerList();
    Mutex::AutoLock lock(list.mutex);
    // Swapping with an empty vector releases the storage, which clear() need not do; the list
    // object itself stays usable.
    std::vector<LogListener>().swap(list.listeners);
}
