/*
 * Keeps id pairs sorted by source id so that lookups can use binary search, and swaps ids for a
 * reference transfer.
 */
#include "Runtime/Objects/Transform/TempRemapTable.h"

#include <algorithm>

namespace
{
bool SourceLess(const TempRemapTable::Pair& pair, int32_t sourceID)
{
    return pair.first < sourceID;
}
} // namespace

void TempRemapTable::Insert(int32_t sourceID, int32_t cloneID)
{
    Container::iterator slot = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), sourceID, &SourceLess);
    // The first clone wins: with 10 -> 50 present, inserting 10 -> 60 changes nothing.
    if (slot != m_Pairs.end() && slot->first == sourceID)
        return;
    m_Pairs.insert(slot, Pair(sourceID, cloneID));
}

void TempRemapTable::Sort()
{
    std::sort(m_Pairs.begin(), m_Pairs.end(), [](const Pair& a, const Pair& b) { return a.first < b.first; });
}

TempRemapTable::const_iterator TempRemapTable::Find(int32_t sourceID) const
{
    const_iterator slot = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), sourceID, &SourceLess);
    return slot != m_Pairs.end() && slot->first == sourceID ? slot : m_Pairs.end();
}

int RemapFunctorTempRemapTable::GenerateInstanceID(int instanceID, TransferMetaFlags)
{
    TempRemapTable::const_iterator found = m_Table->Find(instanceID);
    // An id without a pair comes back as it is, so references outside the copied set survive.
    return found != m_Table->end() ? found->second : instanceID;
}
