#pragma once
// The custom animation bindings, by (class id, custom binding type). Written by class initialisers and
// cleanups on the main thread during start-up and shutdown; the cache does not own the bindings.
#include <map>
#include <utility>

class IAnimationBinding;

class AnimationBindingCache
{
  public:
    // Replaces any earlier binding of the pair; null forgets it (before the owner deletes it).
    void RegisterBinding(int classID, int customBindingType, IAnimationBinding* binding);
    // Null when none is registered.
    IAnimationBinding* FindCustomBinding(int classID, int customBindingType) const;

  private:
    std::map<std::pair<int, int>, IAnimationBinding*> m_CustomBindings;
};

AnimationBindingCache& GetAnimationBindingCache();
