/*
 * Hashes a curve's path and attribute, and numbers distinct ids in a hash table. Insert and Find
 * both go through Probe, which relies on the load limit that Insert restores after each new id.
 * The caller must have filled in the hash, since it picks the first bucket and marks a bucket as
 * used.
 */
#include "Runtime/Animation/Binder/CurveID.h"

#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
uint32_t ElfHash(const char* text)
{
    uint32_t h = 0;
    for (const char* c = text; *c; ++c)
    {
        // Bytes count as signed, as the stored hashes were made that way.
        h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
        // The top four bits are folded back and cleared, so h stays below 2^28 and the next shift
        // loses nothing. "ab" gives 0x61, then 0x610 + 0x62 = 0x672.
        const uint32_t g = h & 0xF0000000u;
        h ^= g >> 24;
        h &= ~g;
    }
    return h;
}
} // namespace

bool CurveID::operator==(const CurveID& other) const
{
    return hash == other.hash && classID == other.classID && scriptInstanceID == other.scriptInstanceID &&
           std::strcmp(path, other.path) == 0 && std::strcmp(attribute, other.attribute) == 0;
}

uint32_t HashCurveID(const char* path, const char* attribute)
{
    const uint32_t pathPart = (path && *path) ? (ElfHash(path) ^ 4u) : 4u;
    const uint32_t hash = pathPart ^ ElfHash(attribute ? attribute : "");
    // 0 and 1 mark empty and deleted buckets.
    return hash <= 1 ? 2 : hash;
}

size_t CurveIDMap::BucketsFor(size_t count)
{
    size_t buckets = 32;
    // Half the buckets must exceed the count: 15 ids get 32 buckets, 16 get 64.
    while (buckets / 2 <= count)
        buckets *= 2;
    return buckets;
}

CurveIDMap::CurveIDMap(int expectedCount)
{
    m_Buckets.resize(BucketsFor(expectedCount > 0 ? static_cast<size_t>(expectedCount) : 0));
}

size_t CurveIDMap::Probe(const CurveID& id) const
{
    const size_t mask = m_Buckets.size() - 1;
    size_t bucket = id.hash & mask;
    // Steps of 1, 2, 3 and so on reach every bucket of a power-of-two table, and the load limit
    // leaves empty ones, so the loop ends.
    for (size_t step = 1;; ++step)
    {
        const Entry& entry = m_Buckets[bucket];
        if (entry.id.hash == 0 || entry.id == id)
            return bucket;
        bucket = (bucket + step) & mask;
    }
}

void CurveIDMap::Rehash(size_t bucketCount)
{
    std::vector<Entry> old;
    old.swap(m_Buckets);
    m_Buckets.resize(bucketCount);
    for (const Entry& entry : old)
        if (entry.id.hash > 1)
            m_Buckets[Probe(entry.id)] = entry;
}

int CurveIDMap::Insert(const CurveID& id)
{
    if (id.hash <= 1)
    {
        NORVO_ERROR("Curve id without its hash: made without HashCurveID");
        return -1;
    }
    const size_t bucket = Probe(id);
    if (m_Buckets[bucket].id.hash != 0)
        return m_Buckets[bucket].index;
    const int index = m_Count++;
    m_Buckets[bucket].id = id;
    m_Buckets[bucket].index = index;
    // The 17th id in 32 buckets grows the table to 64. Entries move with their index, so numbers
    // already handed out still hold.
    if (static_cast<size_t>(m_Count) > m_Buckets.size() / 2)
        Rehash(BucketsFor(static_cast<size_t>(m_Count)));
    return index;
}

int CurveIDMap::Find(const CurveID& id) const
{
    if (id.hash <= 1)
        return -1;
    const Entry& entry = m_Buckets[Probe(id)];
    return entry.id.hash == 0 ? -1 : entry.index;
}
