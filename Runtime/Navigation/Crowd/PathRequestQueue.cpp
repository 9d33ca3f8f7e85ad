/*
 * Works path requests off round-robin in a fixed set of slots, with one shared query object that
 * holds a single open search at a time. RequestPath fills a free slot with status 0; UpdateQueue
 * takes the slot at m_QueueHead through begin, continue and finish; GetPathResult copies the path
 * out and frees the slot. A handle of 0 marks a slot as free, while its path buffer stays
 * allocated for the next request.
 */
#include "Runtime/Navigation/Crowd/PathRequestQueue.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

bool dtPathRequestQueue::InitQueue(int maxPath, int maxNodes, const dtNavMesh* mesh)
{
    // Releases what an earlier InitQueue allocated. m_NextHandle keeps running, so a handle from
    // before is not given out again until the counter wraps.
    DestroyQueue();
    m_Query = createNavMeshQuery(mesh, maxNodes);
    if (!m_Query)
        return false;
    m_Mesh = mesh;
    m_MaxPath = maxPath;
    for (Slot& slot : m_Slots)
    {
        slot = Slot();
        slot.path = static_cast<PolyRef*>(MallocWithLabel(sizeof(PolyRef) * maxPath, 16, kMemNavigation,
                                                          kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
        if (!slot.path)
        {
            DestroyQueue();
            return false;
        }
    }
    m_QueueHead = 0;
    return true;
}

void dtPathRequestQueue::DestroyQueue()
{
    destroyNavMeshQuery(m_Query);
    m_Query = nullptr;
    for (Slot& slot : m_Slots)
    {
        NORVO_FREE(kMemNavigation, slot.path);
        // Clears the freed pointer as well, because the destructor runs this again after an
        // explicit call.
        slot = Slot();
    }
}

void dtPathRequestQueue::setHeightQuery(const dtHeightQuery* heightQuery)
{
    if (m_Query)
        m_Query->setHeightQuery(heightQuery);
}

dtPathRequestQueue::Slot* dtPathRequestQueue::slotOf(uint32_t handle)
{
    // Free slots carry handle 0, so without the handle test a lookup of 0 would return one of
    // them.
    for (Slot& slot : m_Slots)
        if (handle && slot.handle == handle)
            return &slot;
    return nullptr;
}

const dtPathRequestQueue::Slot* dtPathRequestQueue::slotOf(uint32_t handle) const
{
    return const_cast<dtPathRequestQueue*>(this)->slotOf(handle);
}

uint32_t dtPathRequestQueue::RequestPath(PolyRef startRef, PolyRef endRef, const float* startPos, const float* endPos,
                                         const dtQueryFilter* filter)
{
    Slot* free = nullptr;
    // The path test covers a queue that has no buffers: the request is then refused with 0, just
    // as when all slots are busy.
    for (Slot& slot : m_Slots)
        if (slot.handle == 0 && slot.path)
        {
            free = &slot;
            break;
        }
    if (!free)
        return 0;
    free->handle = m_NextHandle;
    m_NextHandle = m_NextHandle == 0xFFFFFFFFu ? 1u : m_NextHandle + 1u;
    navCopy(free->startPos, startPos);
    navCopy(free->endPos, endPos);
    free->startRef = startRef;
    free->endRef = endRef;
    free->filter = *filter;
    free->pathCount = 0;
    free->status = 0;
    free->keepAlive = 0;
    free->changeStamp = 0;
    free->markedStale = false;
    return free->handle;
}

void dtPathRequestQueue::UpdateQueue(int maxIterations)
{
    // With a budget of 100, a search that finishes after 30 iterations leaves 70 for the next
    // slot. If that one uses all 70, the update ends there.
    int left = maxIterations;
    for (int visit = 0; visit < kPathQueueSlots; ++visit)
    {
        Slot& slot = m_Slots[m_QueueHead % kPathQueueSlots];
        if (slot.handle == 0)
        {
            ++m_QueueHead;
            continue;
        }
        if (NavSucceeded(slot.status) || NavFailed(slot.status))
        {
            // An unfetched result disappears on the third update after it finished.
            if (slot.keepAlive++ >= 2)
            {
                slot.handle = 0;
                slot.status = 0;
            }
            ++m_QueueHead;
            continue;
        }
        if (slot.status == 0)
        {
            slot.status =
                m_Query->beginPathSearch(slot.startRef, slot.endRef, slot.startPos, slot.endPos, &slot.filter);
            // A request marked stale while it waited must get 0 here; the current stamp would make
            // its path look up to date.
            slot.changeStamp = slot.markedStale ? 0 : m_Mesh->changeStamp();
        }
        if (NavInProgress(slot.status))
        {
            int used = 0;
            slot.status = m_Query->continuePathSearch(left, &used);
            left -= used;
        }
        if (NavSucceeded(slot.status))
            slot.status = m_Query->finishPathSearch(slot.path, &slot.pathCount, m_MaxPath);
        // The head must not move on: the query holds this slot's unfinished search, and beginning
        // another slot's search would replace it.
        if (left <= 0)
            return; // the same search goes on first next update
        ++m_QueueHead;
    }
}

NavStatus dtPathRequestQueue::GetRequestStatus(uint32_t handle) const
{
    const Slot* slot = slotOf(handle);
    return slot ? slot->status : kNavFailure;
}

// Ends the request whatever its status, so a handle works once and a second call gets kNavFailure.
// Success means only that the handle was found; the state of the search has to be read with
// GetRequestStatus beforehand.
NavStatus dtPathRequestQueue::GetPathResult(uint32_t handle, PolyRef* path, int* count, uint32_t* changeStamp, int max)
{
    Slot* slot = slotOf(handle);
    if (!slot)
        return kNavFailure;
    const int n = std::min(slot->pathCount, max);
    std::memcpy(path, slot->path, sizeof(PolyRef) * std::max(0, n));
    *count = n;
    *changeStamp = slot->changeStamp;
    const NavStatus details = slot->status & kNavStatusDetailMask;
    slot->handle = 0;
    slot->status = 0;
    return kNavSuccess | details;
}

void dtPathRequestQueue::MarkRequestStale(uint32_t handle)
{
    Slot* slot = slotOf(handle);
    // Also a search not yet begun: it runs with the filter copied before the change.
    if (slot && (NavInProgress(slot->status) || slot->status == 0))
    {
        // The zero stamp serves a running search. For a waiting one UpdateQueue still writes the
        // stamp at the start, so the flag carries the mark until then.
        slot->changeStamp = 0;
        slot->markedStale = true;
    }
}
