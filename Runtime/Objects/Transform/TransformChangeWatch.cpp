/*
 * Keeps a table of watched transforms indexed by watch id, and a queue of the ids whose transform
 * has changed. Watching stores the id in the transform, a change queues that id once until it is
 * taken, and taking empties the queue from the front. Released ids are reused before the table
 * grows, which keeps the ids dense.
 */
#include "Runtime/Objects/Transform/TransformChangeWatch.h"

#include <algorithm>
#include <vector>

#include "Runtime/Objects/Transform/Transform.h"

namespace
{
struct WatchEntry
{
    Transform* transform; // null once destroyed
    int watchers;         // 0: the id is free
    bool pending;
};

std::vector<WatchEntry> s_Entries;
std::vector<int> s_FreeIds;
std::vector<int> s_Pending;

bool IsLiveId(int id)
{
    return id >= 0 && id < static_cast<int>(s_Entries.size()) && s_Entries[id].watchers > 0;
}
} // namespace

int WatchTransformChanges(Transform& transform)
{
    int id = transform.GetChangeWatchId();
    if (IsLiveId(id))
    {
        ++s_Entries[id].watchers;
        return id;
    }
    if (!s_FreeIds.empty())
    {
        id = s_FreeIds.back();
        s_FreeIds.pop_back();
    }
    else
    {
        id = static_cast<int>(s_Entries.size());
        s_Entries.push_back(WatchEntry());
    }
    s_Entries[id] = {&transform, 1, false};
    transform.SetChangeWatchId(id);
    return id;
}

void UnwatchTransformChanges(int id)
{
    if (!IsLiveId(id))
        return;
    WatchEntry& entry = s_Entries[id];
    if (--entry.watchers > 0)
        return;
    if (entry.transform)
        entry.transform->SetChangeWatchId(-1);
    entry.transform = nullptr;
    // The flag is true exactly while the id is in s_Pending, so the search always finds it. Left
    // in the queue, the id could be reported for the next transform that receives it.
    if (entry.pending)
        s_Pending.erase(std::find(s_Pending.begin(), s_Pending.end(), id));
    entry.pending = false;
    s_FreeIds.push_back(id);
}

int TakeTransformChanges(int* ids, int capacity)
{
    const int count = std::min(capacity, static_cast<int>(s_Pending.size()));
    for (int i = 0; i < count; ++i)
    {
        ids[i] = s_Pending[i];
        s_Entries[ids[i]].pending = false;
    }
    // With 5 ids pending and a capacity of 3, the first 3 leave and 2 stay. A negative capacity
    // takes nothing.
    s_Pending.erase(s_Pending.begin(), s_Pending.begin() + std::max(count, 0));
    return std::max(count, 0);
}

void NoteTransformChange(int id)
{
    if (!IsLiveId(id) || s_Entries[id].pending)
        return;
    s_Entries[id].pending = true;
    s_Pending.push_back(id);
}

void ForgetWatchedTransform(int id)
{
    if (IsLiveId(id))
        s_Entries[id].transform = nullptr;
}

void ResetTransformChangeWatch()
{
    // Live transforms are unmarked before the table goes: ids start again at 0, so an old one
    // could match another transform's entry.
    for (WatchEntry& entry : s_Entries)
        if (entry.watchers > 0 && entry.transform)
            entry.transform->SetChangeWatchId(-1);
    s_Entries.clear();
    s_FreeIds.clear();
    s_Pending.clear();
}
