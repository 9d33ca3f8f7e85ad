#pragma once
// The bookkeeping between instance ids of file objects and their place (file index, path id). Ids are
// positive and even and never reused; a block of ids can be reserved for one file loaded whole (a scene),
// whose objects then need no map entries. No lock: the persistent manager's mutex guards it.
#include <map>
#include <vector>

struct SerializedObjectIdentifier
{
    int serializedFileIndex = -1;
    int localIdentifierInFile = 0;

    bool operator<(const SerializedObjectIdentifier& other) const
    {
        if (serializedFileIndex != other.serializedFileIndex)
            return serializedFileIndex < other.serializedFileIndex;
        return localIdentifierInFile < other.localIdentifierInFile;
    }
};

class Remapper
{
  public:
    // File index -1 gives 0; 0 also when the id space is exhausted (reported).
    int GetOrGenerateInstanceID(const SerializedObjectIdentifier& identifier);
    // False (and (-1, 0)) for an id it does not know.
    bool InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& identifier) const;
    bool IsKnown(int instanceID) const;
    void Remove(int instanceID);
    void RemoveCompleteFile(int fileIndex, std::vector<int>& removedInstanceIDs);
    void GetInstanceIDsOfFile(int fileIndex, std::vector<int>& instanceIDs) const;

    // Reserves [start, start + 2 x highestPathID] for the file; false (reported) when the block does not
    // fit in the positive id range.
    bool PreallocateIDs(int fileIndex, int highestPathID, int* start);
    void ClearPreallocatedIDs();
    bool IsInPreallocatedBlock(int instanceID) const;

    int GetHighestInstanceID() const { return m_HighestInstanceID; }
    void SetHighestInstanceIDAtLeast(int instanceID);

  private:
    std::map<SerializedObjectIdentifier, int> m_SerializedToInstance;
    std::map<int, SerializedObjectIdentifier> m_InstanceToSerialized;
    int m_HighestInstanceID = 0;
    int m_PreallocatedStart = 0;
    int m_PreallocatedEnd = 0;
    int m_PreallocatedFileIndex = -1;
};
