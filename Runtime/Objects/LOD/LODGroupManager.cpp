/*
 * Keeps two parallel arrays, the entries and the groups they belong to, where each registered
 * group stores its own position. Removal fills the gap with the last element, so indices are not
 * stable and must be read from the group again after a removal.
 */
#include "Runtime/Objects/LOD/LODGroupManager.h"

#include "Runtime/Objects/LOD/LODGroup.h"

void LODGroupManager::AddLODGroup(LODGroup& group)
{
    if (group.GetLODGroupIndex() >= 0)
        return;
    group.SetLODGroupIndex(static_cast<int>(m_Entries.size()));
    m_Entries.push_back(LODGroupEntry());
    m_Groups.push_back(&group);
    UpdateLODGroupParameters(group);
}

void LODGroupManager::RemoveLODGroup(LODGroup& group)
{
    const int index = group.GetLODGroupIndex();
    // The pointer comparison rejects a group whose stored index belongs to another group's entry.
    if (index < 0 || index >= GetEntryCount() || m_Groups[static_cast<size_t>(index)] != &group)
        return;
    const size_t last = m_Entries.size() - 1;
    m_Entries[static_cast<size_t>(index)] = m_Entries[last];
    m_Groups[static_cast<size_t>(index)] = m_Groups[last];
    // When the group is itself the last one, this rewrites its own index; setting -1 has to come
    // afterwards.
    m_Groups[static_cast<size_t>(index)]->SetLODGroupIndex(index);
    m_Entries.pop_back();
    m_Groups.pop_back();
    group.SetLODGroupIndex(-1);
}

void LODGroupManager::UpdateLODGroupParameters(const LODGroup& group)
{
    const int index = group.GetLODGroupIndex();
    if (index < 0 || index >= GetEntryCount())
        return;
    LODGroupEntry& entry = m_Entries[static_cast<size_t>(index)];
    entry.localReferencePoint = group.GetLocalReferencePoint();
    entry.size = group.GetSize();
}

void LODGroupManager::Clear()
{
    for (LODGroup* group : m_Groups)
        group->SetLODGroupIndex(-1);
    m_Entries.clear();
    m_Groups.clear();
}

LODGroupManager& GetLODGroupManager()
{
    static LODGroupManager manager;
    return manager;
}
