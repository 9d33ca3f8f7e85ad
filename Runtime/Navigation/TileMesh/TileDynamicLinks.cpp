/*
 * Hands out links and connections of one tile slot by index from two growable pools, each with a
 * free list threaded through the entries' own next fields. An empty list has head -1, but the
 * chain inside the link pool ends with kNullLink and the one inside the connection pool with -1.
 * The takes only detach an entry from the free list; putting it on a polygon chain or the used
 * list is left to the caller.
 */
#include "Runtime/Navigation/TileMesh/TileDynamicLinks.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"

namespace
{
// Doubles a pool (4 when empty); false leaves it as it was.
template <class T> bool GrowPool(T*& pool, int32_t& size)
{
    const int32_t grown = size ? size * 2 : 4;
    const size_t bytes = static_cast<size_t>(grown) * sizeof(T);
    void* moved =
        pool ? ReallocWithLabel(pool, bytes, 16, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                                __LINE__)
             : MallocWithLabel(bytes, 16, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (!moved)
        return false;
    pool = static_cast<T*>(moved);
    size = grown;
    return true;
}

// Overwrites the free head, so it is called when the free list is empty or being rebuilt whole.
// Growing from 4 to 8 passes from = 4 and chains 4, 5, 6 and 7.
void ChainFreeLinks(TileDynamicLinks& store, int32_t from)
{
    for (int32_t i = from; i < store.linkPoolSize; ++i)
        store.links[i].next = i + 1 < store.linkPoolSize ? static_cast<uint32_t>(i + 1) : kNullLink;
    store.linkFreeHead = from < store.linkPoolSize ? from : -1;
}

void ChainFreeConnections(TileDynamicLinks& store, int32_t from)
{
    for (int32_t i = from; i < store.connPoolSize; ++i)
        store.connections[i].next = i + 1 < store.connPoolSize ? i + 1 : -1;
    store.connFreeHead = from < store.connPoolSize ? from : -1;
}
} // namespace

int32_t takeDynamicLink(TileDynamicLinks& store)
{
    if (store.linkFreeHead < 0)
    {
        const int32_t old = store.linkPoolSize;
        if (!GrowPool(store.links, store.linkPoolSize))
            return -1;
        ChainFreeLinks(store, old);
    }
    // In an entry fresh from growth only next has been written, so the caller has to fill in the
    // rest.
    const int32_t index = store.linkFreeHead;
    const uint32_t next = store.links[index].next;
    store.linkFreeHead = next == kNullLink ? -1 : static_cast<int32_t>(next);
    return index;
}

// Pushes the entry on the front, so it is the next one taken. Its next is overwritten, so a caller
// walking a chain must read next and unlink the entry beforehand; releasing an entry twice would
// make the free list loop.
void releaseDynamicLink(TileDynamicLinks& store, int32_t index)
{
    store.links[index].ref = 0;
    store.links[index].next = store.linkFreeHead < 0 ? kNullLink : static_cast<uint32_t>(store.linkFreeHead);
    store.linkFreeHead = index;
}

int32_t takeDynamicConnection(TileDynamicLinks& store)
{
    if (store.connFreeHead < 0)
    {
        const int32_t old = store.connPoolSize;
        if (!GrowPool(store.connections, store.connPoolSize))
            return -1;
        ChainFreeConnections(store, old);
    }
    const int32_t index = store.connFreeHead;
    store.connFreeHead = store.connections[index].next;
    return index;
}

void resetDynamicLinks(TileDynamicLinks& store)
{
    ChainFreeLinks(store, 0);
    ChainFreeConnections(store, 0);
    store.connUsedHead = -1;
    for (int32_t i = 0; i < store.polyCount; ++i)
        store.polyFirstLink[i] = kNullLink;
}

bool prepareDynamicLinks(TileDynamicLinks& store, int polyCount)
{
    NORVO_FREE(kMemNavigation, store.polyFirstLink);
    store.polyFirstLink = nullptr;
    store.polyCount = 0;
    if (polyCount > 0)
    {
        store.polyFirstLink = static_cast<uint32_t*>(NORVO_MALLOC_NULL(kMemNavigation, sizeof(uint32_t) * polyCount));
        if (!store.polyFirstLink)
            return false;
    }
    // Set before the reset, which loops over polyCount to empty the chains.
    store.polyCount = polyCount;
    resetDynamicLinks(store);
    return true;
}

// Entries still in use return to the free lists at the next successful prepareDynamicLinks, which
// rechains both pools.
void clearDynamicLinks(TileDynamicLinks& store)
{
    NORVO_FREE(kMemNavigation, store.polyFirstLink);
    store.polyFirstLink = nullptr;
    store.polyCount = 0;
    store.connUsedHead = -1;
}

void destroyDynamicLinks(TileDynamicLinks& store)
{
    NORVO_FREE(kMemNavigation, store.polyFirstLink);
    NORVO_FREE(kMemNavigation, store.links);
    NORVO_FREE(kMemNavigation, store.connections);
    store = TileDynamicLinks();
}
