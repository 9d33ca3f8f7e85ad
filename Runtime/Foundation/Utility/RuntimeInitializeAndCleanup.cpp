/*
 * Collects callback pairs in a fixed array and runs them in order at start and in reverse at
 * shutdown. Constructors of RegisterRuntimeInitializeAndCleanup append to the one static table;
 * ExecuteRuntimeInitializations sorts it, and ExecuteRuntimeCleanups relies on the arrangement
 * this leaves.
 */
#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"

#include "Runtime/Foundation/Log/LogAssert.h"

#include <algorithm>

namespace
{
RuntimeInitializeTable s_RuntimeInitializeTable; // zero-initialised, no constructor
} // namespace

// Appends without sorting or looking for duplicates, so a pair registered twice runs twice. The
// 41st record is refused.
bool RuntimeInitializeTable::Register(RuntimeCallback initialize, RuntimeCallback cleanup, int order)
{
    if (count >= kMaxRecords)
    {
        NORVO_ERROR("Too many runtime initialize and cleanup records");
        return false;
    }
    records[count].order = order;
    records[count].initialize = initialize;
    records[count].cleanup = cleanup;
    ++count;
    return true;
}

void RuntimeInitializeTable::ExecuteInitializations()
{
    if (count == 0)
        return;
    // Orders 5, 0, 10 run as 0, 5, 10. A record added by an initializer goes to the end and runs
    // last, even if its order is lower, because the sort is not repeated.
    std::sort(records, records + count, [](const Record& a, const Record& b) { return a.order < b.order; });
    // The count is read again each time round: an initializer may register further records.
    for (int i = 0; i < count; ++i)
    {
        if (records[i].initialize)
            records[i].initialize();
    }
}

// Walks the table backwards as it stands, so what was initialized last is cleaned up first. The
// records are kept, so a second call would run the cleanups again.
void RuntimeInitializeTable::ExecuteCleanups()
{
    for (int i = count - 1; i >= 0; --i)
    {
        if (records[i].cleanup)
            records[i].cleanup();
    }
}

RuntimeInitializeTable& GetRuntimeInitializeTable()
{
    return s_RuntimeInitializeTable;
}

RegisterRuntimeInitializeAndCleanup::RegisterRuntimeInitializeAndCleanup(RuntimeCallback initialize,
                                                                         RuntimeCallback cleanup, int order)
{
    s_RuntimeInitializeTable.Register(initialize, cleanup, order);
}

void ExecuteRuntimeInitializations()
{
    s_RuntimeInitializeTable.ExecuteInitializations();
}
void ExecuteRuntimeCleanups()
{
    s_RuntimeInitializeTable.ExecuteCleanups();
}

void PlatformInitializeHook(int) {}
