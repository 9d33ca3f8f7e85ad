#include "Runtime/Player/Resources/CollectUnusedAssets.h"

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/Timebase.h"
#include "Runtime/Objects/Core/InstanceIDMap.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Player/Resources/GenericSlowGarbageCollector.h"

namespace
{
int LiveObjectCount()
{
    InstanceIDMap* map = GetInstanceIDMap();
    return map ? static_cast<int>(map->size()) : 0;
}

// Milliseconds as the summary prints them: seconds rounded to single precision, then times 1000.
double Milliseconds(uint64_t startTicks, uint64_t endTicks)
{
    const float seconds = static_cast<float>(static_cast<double>(TicksToNanoseconds(endTicks - startTicks)) * 1e-9);
    return static_cast<double>(seconds * 1000.0f);
}
} // namespace

void CollectUnusedAssets(bool walkManagedHeap)
{
    const uint64_t t0 = GetAbsoluteTimeTicks();
    const int startCount = LiveObjectCount();
    uint64_t t[9];
    {
        GenericSlowGarbageCollector collector(walkManagedHeap);
        t[1] = GetAbsoluteTimeTicks();
        collector.FindLiveObjects();
        t[2] = GetAbsoluteTimeTicks();

        t[3] = GetAbsoluteTimeTicks();
        collector.CreateObjectMapping();
        t[4] = GetAbsoluteTimeTicks();

        t[5] = GetAbsoluteTimeTicks();
        collector.MarkObjects();
        t[6] = GetAbsoluteTimeTicks();
        if (LiveObjectCount() != startCount)
            NORVO_ERROR("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or "
                        "crashes.");

        t[7] = GetAbsoluteTimeTicks();
        collector.DeleteObjects();
        t[8] = GetAbsoluteTimeTicks();
    }
    const int afterDelete = LiveObjectCount();
    if (PersistentManager* persistent = GetPersistentManagerPtr())
        persistent->UnloadUnusedSerializedFiles();
    const uint64_t t9 = GetAbsoluteTimeTicks();
    ConsolePrintfDebug("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                       startCount - afterDelete, LiveObjectCount());
    ConsolePrintfDebug(
        "Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: "
        "%f ms)\n\n",
        Milliseconds(t0, t9), Milliseconds(t[1], t[2]), Milliseconds(t[3], t[4]), Milliseconds(t[5], t[6]),
        Milliseconds(t[7], t[8]));
}
