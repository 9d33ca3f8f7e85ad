/*
 * Translates between file places and instance ids through two maps that mirror each other, and
 * through a reserved block whose ids are plain arithmetic. While a block is set it is consulted
 * before the maps. Single ids and blocks draw on one counter, m_HighestInstanceID, which only
 * rises.
 */
#include "Runtime/Objects/Persistent/Remapper.h"

#include <climits>
#include <cstdint>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

int Remapper::GetOrGenerateInstanceID(const SerializedObjectIdentifier& identifier)
{
    if (identifier.serializedFileIndex == -1)
        return 0;
    // Only path ids that the block covers map into it: any other id of that file would land on ids
    // outside the block, which belong to other objects.
    if (identifier.serializedFileIndex == m_PreallocatedFileIndex && identifier.localIdentifierInFile >= 0)
    {
        // With a block starting at 102, path id 3 gives 102 + 2 x 3 = 108. The sum is 64-bit so
        // that a large path id cannot overflow before the comparison.
        const int64_t id = int64_t(m_PreallocatedStart) + 2 * int64_t(identifier.localIdentifierInFile);
        if (id <= m_PreallocatedEnd)
            return static_cast<int>(id);
    }
    auto found = m_SerializedToInstance.find(identifier);
    if (found != m_SerializedToInstance.end())
        return found->second;
    // Tested before adding, as the addition itself would overflow.
    if (m_HighestInstanceID > INT_MAX - 2)
    {
        NORVO_ERROR("No instance id is left for objects of serialized files.");
        return 0;
    }
    m_HighestInstanceID += 2;
    m_SerializedToInstance[identifier] = m_HighestInstanceID;
    m_InstanceToSerialized[m_HighestInstanceID] = identifier;
    return m_HighestInstanceID;
}

bool Remapper::InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& identifier) const
{
    if (IsInPreallocatedBlock(instanceID))
    {
        identifier.serializedFileIndex = m_PreallocatedFileIndex;
        // The inverse of the block arithmetic: (108 - 102) / 2 is path id 3 again.
        identifier.localIdentifierInFile = (instanceID - m_PreallocatedStart) / 2;
        return true;
    }
    auto found = m_InstanceToSerialized.find(instanceID);
    if (found == m_InstanceToSerialized.end())
    {
        identifier = SerializedObjectIdentifier();
        return false;
    }
    identifier = found->second;
    return true;
}

bool Remapper::IsKnown(int instanceID) const
{
    return IsInPreallocatedBlock(instanceID) || m_InstanceToSerialized.count(instanceID) != 0;
}

// Ids of the block have no map entry, so they are left alone here.
void Remapper::Remove(int instanceID)
{
    auto found = m_InstanceToSerialized.find(instanceID);
    if (found == m_InstanceToSerialized.end())
        return;
    m_SerializedToInstance.erase(found->second);
    m_InstanceToSerialized.erase(found);
}

void Remapper::RemoveCompleteFile(int fileIndex, std::vector<int>& removedInstanceIDs)
{
    SerializedObjectIdentifier first;
    first.serializedFileIndex = fileIndex;
    // The lowest possible path id sorts before all others of the file, so lower_bound lands on the
    // file's first entry.
    first.localIdentifierInFile = INT_MIN;
    auto i = m_SerializedToInstance.lower_bound(first);
    while (i != m_SerializedToInstance.end() && i->first.serializedFileIndex == fileIndex)
    {
        removedInstanceIDs.push_back(i->second);
        m_InstanceToSerialized.erase(i->second);
        i = m_SerializedToInstance.erase(i);
    }
}

void Remapper::GetInstanceIDsOfFile(int fileIndex, std::vector<int>& instanceIDs) const
{
    SerializedObjectIdentifier first;
    first.serializedFileIndex = fileIndex;
    first.localIdentifierInFile = INT_MIN;
    for (auto i = m_SerializedToInstance.lower_bound(first);
         i != m_SerializedToInstance.end() && i->first.serializedFileIndex == fileIndex; ++i)
        instanceIDs.push_back(i->second);
}

// With 100 as the highest id, path ids up to 7 reserve 102 to 116. The members change only once
// the block is known to fit; a success replaces any earlier block.
bool Remapper::PreallocateIDs(int fileIndex, int highestPathID, int* start)
{
    if (highestPathID < 0)
        highestPathID = 0;
    const int64_t first = int64_t(m_HighestInstanceID) + 2;
    const int64_t last = first + 2 * int64_t(highestPathID);
    if (last > INT_MAX - 1)
    {
        NORVO_ERROR(
            Format("The path ids of the file (up to %d) do not fit in the instance ids left.", highestPathID).c_str());
        return false;
    }
    m_PreallocatedStart = static_cast<int>(first);
    m_PreallocatedEnd = static_cast<int>(last);
    m_PreallocatedFileIndex = fileIndex;
    // Ids generated from now on lie beyond the block.
    m_HighestInstanceID = m_PreallocatedEnd;
    *start = m_PreallocatedStart;
    return true;
}

// The counter is not set back, so the block's ids are not handed out a second time.
void Remapper::ClearPreallocatedIDs()
{
    m_PreallocatedStart = 0;
    m_PreallocatedEnd = 0;
    m_PreallocatedFileIndex = -1;
}

bool Remapper::IsInPreallocatedBlock(int instanceID) const
{
    // The parity test refuses ids between two slots: from 102 on, 104 belongs to the block and 103
    // does not.
    return m_PreallocatedFileIndex != -1 && instanceID >= m_PreallocatedStart && instanceID <= m_PreallocatedEnd &&
           ((instanceID - m_PreallocatedStart) & 1) == 0;
}

void Remapper::SetHighestInstanceIDAtLeast(int instanceID)
{
    // Lowering the counter would give out ids that are in use.
    if (m_HighestInstanceID < instanceID)
        m_HighestInstanceID = instanceID;
}
