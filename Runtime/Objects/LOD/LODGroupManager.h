#pragma once
// One entry per registered LOD group: what the per-frame level choice reads. The renderer subsystem
// owns the choice itself; this side keeps the entries up to date. Main thread only.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"

class LODGroup;

struct LODGroupEntry
{
    Vector3f localReferencePoint;
    float size = 1.0f;
    // Bit n forces level n; 0 forces nothing.
    uint32_t forceLODMask = 0;
};

class LODGroupManager
{
  public:
    // Registers the group and stores its index in it.
    void AddLODGroup(LODGroup& group);
    // Unregisters the group (its index becomes -1); the last entry moves into its place.
    void RemoveLODGroup(LODGroup& group);
    // Copies the group's reference point and size into its entry.
    void UpdateLODGroupParameters(const LODGroup& group);

    int GetEntryCount() const { return static_cast<int>(m_Entries.size()); }
    LODGroupEntry& GetEntry(int index) { return m_Entries[static_cast<size_t>(index)]; }
    void Clear();

  private:
    std::vector<LODGroupEntry> m_Entries;
    std::vector<LODGroup*> m_Groups;
};

LODGroupManager& GetLODGroupManager();
