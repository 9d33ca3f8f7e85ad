#pragma once
// The custom animation bindings, by (class id, custom binding type). Written by class initialisers and
// cleanups on the main thread during start-up and shutdown; the cache does not own the bindings.
#include <map>
#include <memory>
#include <utility>
#include <vector>

class IAnimationBinding;
class Object;
struct ClassFieldTable;

class AnimationBindingCache
{
  public:
    // Replaces any earlier binding of the pair; null forgets it (before the owner deletes it).
    void RegisterBinding(int classID, int customBindingType, IAnimationBinding* binding);
    // Null when none is registered.
    IAnimationBinding* FindCustomBinding(int classID, int customBindingType) const;
    // The first binding registered for the custom type, whatever its class; null when none.
    IAnimationBinding* FindCustomBinding(int customBindingType) const;

    // The animatable fields of an engine class, built from `component`'s type tree on first use and kept
    // until ReleaseClassTables. `component` must be of the class or derived from it.
    const ClassFieldTable* GetClassFieldTable(int classID, Object& component);
    // Class layouts can change between registrations (tests, shutdown): forget every table.
    void ReleaseClassTables();

    AnimationBindingCache();
    ~AnimationBindingCache();

  private:
    std::map<std::pair<int, int>, IAnimationBinding*> m_CustomBindings;
    std::vector<std::pair<int, IAnimationBinding*>> m_RegistrationOrder; // (custom type, binding)
    std::map<int, std::unique_ptr<ClassFieldTable>> m_ClassTables;
};

AnimationBindingCache& GetAnimationBindingCache();
