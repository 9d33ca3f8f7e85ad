/*
 * Stores custom bindings in a map for exact lookups and repeats them in a vector, because a lookup
 * by type alone must return the earliest registration, which the map's key order cannot tell.
 * RegisterBinding keeps the two in step. Separately, field tables are built per class on demand
 * and owned here.
 */
#include "Runtime/Objects/Managers/AnimationBindingCache.h"

#include <algorithm>

#include "Runtime/Objects/Managers/ClassFieldTable.h"

AnimationBindingCache::AnimationBindingCache() = default;
// Defined here because destroying the table map needs the complete ClassFieldTable, which the
// header only declares.
AnimationBindingCache::~AnimationBindingCache() = default;

void AnimationBindingCache::RegisterBinding(int classID, int customBindingType, IAnimationBinding* binding)
{
    std::pair<int, int> key(classID, customBindingType);
    auto previous = m_CustomBindings.find(key);
    if (previous != m_CustomBindings.end())
    {
        std::pair<int, IAnimationBinding*> entry(customBindingType, previous->second);
        // The entry is there because both containers are filled together. A replacement binding is
        // appended at the end, so it loses its predecessor's place in the order.
        m_RegistrationOrder.erase(std::find(m_RegistrationOrder.begin(), m_RegistrationOrder.end(), entry));
    }
    if (binding)
    {
        m_CustomBindings[key] = binding;
        m_RegistrationOrder.emplace_back(customBindingType, binding);
    }
    else
        m_CustomBindings.erase(key);
}

IAnimationBinding* AnimationBindingCache::FindCustomBinding(int customBindingType) const
{
    for (const std::pair<int, IAnimationBinding*>& entry : m_RegistrationOrder)
        if (entry.first == customBindingType)
            return entry.second;
    return nullptr;
}

const ClassFieldTable* AnimationBindingCache::GetClassFieldTable(int classID, Object& component)
{
    std::unique_ptr<ClassFieldTable>& slot = m_ClassTables[classID];
    if (!slot)
        slot = BuildClassFieldTable(classID, component);
    // The table stays at the same address while other classes are added, until ReleaseClassTables
    // destroys it.
    return slot.get();
}

void AnimationBindingCache::ReleaseClassTables()
{
    m_ClassTables.clear();
}

IAnimationBinding* AnimationBindingCache::FindCustomBinding(int classID, int customBindingType) const
{
    auto found = m_CustomBindings.find(std::make_pair(classID, customBindingType));
    return found == m_CustomBindings.end() ? nullptr : found->second;
}

AnimationBindingCache& GetAnimationBindingCache()
{
    static AnimationBindingCache cache;
    return cache;
}
