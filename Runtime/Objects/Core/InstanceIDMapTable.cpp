// The instance-id map's table: probing, growth and erasing by backward shift, and the version that
// lets the main thread look up without the lock.
#include <thread>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/InstanceIDMap.h"

namespace
{
InstanceIDMap::value_type* AllocateEmptyBuckets(size_t count)
{
    InstanceIDMap::value_type* buckets = static_cast<InstanceIDMap::value_type*>(
        NORVO_MALLOC_ALIGNED(kMemSTL, count * sizeof(InstanceIDMap::value_type), 64));
    for (size_t i = 0; i < count; ++i)
        new (&buckets[i]) InstanceIDMap::value_type(kInstanceIDMapEmptyKey, nullptr);
    return buckets;
}
} // namespace

InstanceIDMap::InstanceIDMap(size_t buckets)
{
    size_t count = 2;
    while (count < buckets)
        count *= 2;
    m_Buckets.store(AllocateEmptyBuckets(count), std::memory_order_release);
    m_Mask.store(count - 1, std::memory_order_release);
}

InstanceIDMap::~InstanceIDMap()
{
    FreeRetiredBuckets();
    NORVO_FREE(kMemSTL, Buckets());
}

Object* InstanceIDMap::LookupAfterChange(int instanceID) const
{
    for (;;)
    {
        // A change is a few stores, a growth a copy of the table: let its thread run.
        std::this_thread::yield();
        Object* object;
        if (ProbeUnchanged(m_Version.load(std::memory_order_acquire), instanceID, object))
            return object;
    }
}

void InstanceIDMap::FreeRetiredBuckets()
{
    for (value_type* buckets : m_Retired)
        NORVO_FREE(kMemSTL, buckets);
    m_Retired.clear();
}

void InstanceIDMap::BeginChange()
{
    // The main thread changing the map is not probing it: the buckets it might have been probing can go.
    if (!m_Retired.empty() && IsMainThread())
        FreeRetiredBuckets();
    m_Version.store(m_Version.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void InstanceIDMap::EndChange()
{
    m_Version.store(m_Version.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

// Release stores: a lookup that reads one also reads the odd version stored before it.
void InstanceIDMap::StoreEntry(size_t index, const value_type& value)
{
    value_type* buckets = Buckets();
    __atomic_store_n(&buckets[index].first, value.first, __ATOMIC_RELEASE);
    __atomic_store_n(&buckets[index].second, value.second, __ATOMIC_RELEASE);
}

size_t InstanceIDMap::FindIndex(int instanceID) const
{
    if (instanceID == kInstanceIDMapEmptyKey)
        return bucket_count();
    const value_type* buckets = Buckets();
    const size_t mask = Mask();
    for (size_t i = Bucket(instanceID);; i = (i + 1) & mask)
    {
        if (buckets[i].first == instanceID)
            return i;
        if (buckets[i].first == kInstanceIDMapEmptyKey)
            return bucket_count();
    }
}

InstanceIDMap::iterator InstanceIDMap::find(int instanceID)
{
    return iterator(Buckets() + FindIndex(instanceID), Buckets() + bucket_count());
}

InstanceIDMap::const_iterator InstanceIDMap::find(int instanceID) const
{
    return const_iterator(Buckets() + FindIndex(instanceID), Buckets() + bucket_count());
}

std::pair<InstanceIDMap::iterator, bool> InstanceIDMap::insert(const value_type& value)
{
    if (value.first == kInstanceIDMapEmptyKey)
        return std::make_pair(end(), false);
    size_t i = FindIndex(value.first);
    if (i != bucket_count())
        return std::make_pair(iterator(Buckets() + i, Buckets() + bucket_count()), false);
    BeginChange();
    // At most half full, so a probe always meets an empty bucket soon.
    if ((m_Size + 1) * 2 > bucket_count())
        Grow();
    const value_type* buckets = Buckets();
    const size_t mask = Mask();
    for (i = Bucket(value.first); buckets[i].first != kInstanceIDMapEmptyKey; i = (i + 1) & mask)
    {
    }
    StoreEntry(i, value);
    ++m_Size;
    EndChange();
    return std::make_pair(iterator(Buckets() + i, Buckets() + bucket_count()), true);
}

void InstanceIDMap::erase(iterator position)
{
    value_type* buckets = Buckets();
    const size_t mask = Mask();
    size_t hole = static_cast<size_t>(position.Position() - buckets);
    if (hole >= bucket_count() || buckets[hole].first == kInstanceIDMapEmptyKey)
        return;
    BeginChange();
    // Every entry after the hole, up to the next empty bucket, moves back into it unless its own bucket
    // lies after the hole (cyclically), where moving it would put it before the start of its probe.
    for (size_t next = (hole + 1) & mask; buckets[next].first != kInstanceIDMapEmptyKey; next = (next + 1) & mask)
    {
        const size_t home = Bucket(buckets[next].first);
        const bool homeAfterHole = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (homeAfterHole)
            continue;
        StoreEntry(hole, buckets[next]);
        hole = next;
    }
    StoreEntry(hole, value_type(kInstanceIDMapEmptyKey, nullptr));
    --m_Size;
    EndChange();
}

void InstanceIDMap::Grow()
{
    value_type* old = Buckets();
    const size_t oldCount = bucket_count();
    const size_t mask = oldCount * 2 - 1;
    value_type* buckets = AllocateEmptyBuckets(oldCount * 2);
    for (size_t i = 0; i < oldCount; ++i)
    {
        if (old[i].first == kInstanceIDMapEmptyKey)
            continue;
        size_t at = InstanceIDHash()(old[i].first) & mask;
        while (buckets[at].first != kInstanceIDMapEmptyKey)
            at = (at + 1) & mask;
        buckets[at] = old[i];
    }
    // The buckets first, then the larger mask: a lookup reads them the other way round.
    m_Buckets.store(buckets, std::memory_order_release);
    m_Mask.store(mask, std::memory_order_release);
    if (IsMainThread())
        NORVO_FREE(kMemSTL, old);
    else
        m_Retired.push_back(old);
}
