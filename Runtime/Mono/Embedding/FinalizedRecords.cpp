/*
 * Collects records released off the main thread in one mutex-guarded vector, which the main thread
 * later empties in a single swap.
 */
#include "Runtime/Mono/Embedding/FinalizedRecords.h"

#include <mutex>
#include <utility>
#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"

namespace
{
struct QueuedRecord
{
    void* record;
    void (*free)(void*);
};

struct FinalizedQueue
{
    std::mutex lock;
    std::vector<QueuedRecord> records;
};

// Never destroyed: a finaliser may run while static destructors do.
FinalizedQueue& Queue()
{
    static auto* queue = new FinalizedQueue();
    return *queue;
}
} // namespace

void FreeRecordOnMainThread(void* record, void (*free)(void*))
{
    if (!record || !free)
        return;
    if (IsMainThread())
    {
        // Bypasses the queue, so this record can be freed before ones queued earlier.
        free(record);
        return;
    }
    FinalizedQueue& queue = Queue();
    std::lock_guard<std::mutex> guard(queue.lock);
    queue.records.push_back({record, free});
}

size_t FreeFinalizedRecords()
{
    std::vector<QueuedRecord> records;
    {
        // The lock covers only the swap: a free function that came back to this non-recursive
        // mutex while it was held would deadlock.
        FinalizedQueue& queue = Queue();
        std::lock_guard<std::mutex> guard(queue.lock);
        records.swap(queue.records);
    }
    for (const QueuedRecord& queued : records)
        queued.free(queued.record);
    return records.size();
}

size_t QueuedFinalizedRecordCount()
{
    // A batch already swapped out by FreeFinalizedRecords is not counted, even while its records
    // are still being freed.
    FinalizedQueue& queue = Queue();
    std::lock_guard<std::mutex> guard(queue.lock);
    return queue.records.size();
}
