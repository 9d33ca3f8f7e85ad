/*
 * Passes work between threads through one mutex-guarded list, which a drain takes whole.
 */
#include "Platform/AVFoundation/MainQueue.h"

#include <mutex>
#include <vector>

namespace
{
std::mutex s_MainQueueMutex;
std::vector<std::function<void()>> s_MainQueue;
} // namespace

void DispatchAsyncMain(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(s_MainQueueMutex);
    s_MainQueue.push_back(std::move(work));
}

int DrainMainQueue()
{
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(s_MainQueueMutex);
        // Swapping lets the items run with the mutex free; an item that posts more work would
        // otherwise block on it.
        work.swap(s_MainQueue);
    }
    for (std::function<void()>& item : work)
        item();
    return static_cast<int>(work.size());
}

void ClearMainQueue()
{
    std::lock_guard<std::mutex> lock(s_MainQueueMutex);
    s_MainQueue.clear();
}
