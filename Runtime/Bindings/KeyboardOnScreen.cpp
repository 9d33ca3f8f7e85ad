/*
 * Collects keyboard objects under one mutex and deletes them later in a batch, in the order they
 * were queued.
 */
#include "Runtime/Bindings/KeyboardOnScreen.h"

#include <mutex>
#include <vector>

namespace
{
std::mutex s_PendingMutex;
std::vector<KeyboardOnScreen*> s_Pending;
} // namespace

void QueueKeyboardForDestruction(KeyboardOnScreen* keyboard)
{
    if (!keyboard)
        return;
    std::lock_guard<std::mutex> lock(s_PendingMutex);
    s_Pending.push_back(keyboard);
}

int DestroyPendingKeyboards()
{
    std::vector<KeyboardOnScreen*> pending;
    {
        // The swap empties the shared list while locked, so the deletes below run without holding
        // the mutex and queueing threads do not wait for them.
        std::lock_guard<std::mutex> lock(s_PendingMutex);
        pending.swap(s_Pending);
    }
    for (KeyboardOnScreen* keyboard : pending)
        delete keyboard;
    return static_cast<int>(pending.size());
}
