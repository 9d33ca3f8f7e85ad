#include "Runtime/Objects/Managers/AnimationBindingCache.h"

void AnimationBindingCache::RegisterBinding(int classID, int customBindingType, IAnimationBinding* binding)
{
    std::pair<int, int> key(classID, customBindingType);
    if (binding)
        m_CustomBindings[key] = binding;
    else
        m_CustomBindings.erase(key);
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
