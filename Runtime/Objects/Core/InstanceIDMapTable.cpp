// The instance-id map's table: probing, growth and erasing by backward shift.
#include "Runtime/Foundation/Memory/MemoryMacros.h"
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
    m_Buckets = AllocateEmptyBuckets(count);
    m_Mask = count - 1;
}

InstanceIDMap::~InstanceIDMap()
{
    NORVO_FREE(kMemSTL, m_Buckets);
}

size_t InstanceIDMap::FindIndex(int instanceID) const
{
    if (instanceID == kInstanceIDMapEmptyKey)
        return bucket_count();
    for (size_t i = Bucket(instanceID);; i = (i + 1) & m_Mask)
    {
        if (m_Buckets[i].first == instanceID)
            return i;
        if (m_Buckets[i].first == kInstanceIDMapEmptyKey)
            return bucket_count();
    }
}

InstanceIDMap::iterator InstanceIDMap::find(int instanceID)
{
    return iterator(m_Buckets + FindIndex(instanceID), m_Buckets + bucket_count());
}

InstanceIDMap::const_iterator InstanceIDMap::find(int instanceID) const
{
    return const_iterator(m_Buckets + FindIndex(instanceID), m_Buckets + bucket_count());
}

std::pair<InstanceIDMap::iterator, bool> InstanceIDMap::insert(const value_type& value)
{
    if (value.first == kInstanceIDMapEmptyKey)
        return std::make_pair(end(), false);
    // At most half full, so a probe always meets an empty bucket soon.
    if ((m_Size + 1) * 2 > bucket_count())
        Grow();
    size_t i = Bucket(value.first);
    for (; m_Buckets[i].first != kInstanceIDMapEmptyKey; i = (i + 1) & m_Mask)
        if (m_Buckets[i].first == value.first)
            return std::make_pair(iterator(m_Buckets + i, m_Buckets + bucket_count()), false);
    m_Buckets[i] = value;
    ++m_Size;
    return std::make_pair(iterator(m_Buckets + i, m_Buckets + bucket_count()), true);
}

void InstanceIDMap::erase(iterator position)
{
    size_t hole = static_cast<size_t>(position.Position() - m_Buckets);
    if (hole >= bucket_count() || m_Buckets[hole].first == kInstanceIDMapEmptyKey)
        return;
    // Every entry after the hole, up to the next empty bucket, moves back into it unless its own bucket
    // lies after the hole (cyclically), where moving it would put it before the start of its probe.
    for (size_t next = (hole + 1) & m_Mask; m_Buckets[next].first != kInstanceIDMapEmptyKey; next = (next + 1) & m_Mask)
    {
        const size_t home = Bucket(m_Buckets[next].first);
        const bool homeAfterHole = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (homeAfterHole)
            continue;
        m_Buckets[hole] = m_Buckets[next];
        hole = next;
    }
    m_Buckets[hole] = value_type(kInstanceIDMapEmptyKey, nullptr);
    --m_Size;
}

void InstanceIDMap::Grow()
{
    value_type* old = m_Buckets;
    const size_t oldCount = bucket_count();
    m_Buckets = AllocateEmptyBuckets(oldCount * 2);
    m_Mask = oldCount * 2 - 1;
    for (size_t i = 0; i < oldCount; ++i)
    {
        if (old[i].first == kInstanceIDMapEmptyKey)
            continue;
        size_t at = Bucket(old[i].first);
        while (m_Buckets[at].first != kInstanceIDMapEmptyKey)
            at = (at + 1) & m_Mask;
        m_Buckets[at] = old[i];
    }
    NORVO_FREE(kMemSTL, old);
}
