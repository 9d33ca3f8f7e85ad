#pragma once
// The resources container (class id 147, "ResourceManager", slot 12): the assets a game loads by path
// at run time, keyed by lower-case path (several entries may share one), and for each of them the other
// objects it needs loaded first. Read from "mainData" with the other global managers. Main thread only.
//
//   ResourceManager* resources = GetResourceManagerPtr();
//   std::vector<Object*> found;
//   resources->LoadObjectsAtPath("Textures/Hero", found);
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

struct ResourceManagerDependency
{
    NORVO_DECLARE_SERIALIZE(ResourceManager_Dependency)

    PPtr<Object> m_Object;
    std::vector<PPtr<Object>> m_Dependencies;
};

class ResourceManager : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(ResourceManager, ClassID::kResourceManager, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    // Keys compare byte-wise; equal keys keep their insertion order.
    typedef std::multimap<std::string, PPtr<Object>> Container;
    typedef Container::const_iterator iterator;
    typedef std::pair<iterator, iterator> range;

    explicit ResourceManager(MemLabel label);
    ~ResourceManager() override;
    bool HasClassMarker() const override { return true; }

    range GetAll() const { return range(m_Container.begin(), m_Container.end()); }
    // The entries whose key equals the path lower-cased (A to Z only); a key stored with capitals is
    // never found.
    range GetPathRange(const std::string& path) const;

    // Loads the recorded dependencies of the object, depth first, each id once per call.
    void PreloadDependencies(int instanceID);
    // Adds the id and everything it depends on, recursively, to the set.
    void CollectDependencies(int instanceID, std::set<int>& instanceIDs) const;

    // The live objects stored at the path, in key order, each after its dependencies were loaded.
    void LoadObjectsAtPath(const std::string& path, std::vector<Object*>& objects);
    // The same for every entry at the folder or below it (ASCII case ignored); an empty folder is all.
    void LoadObjectsUnderFolder(const std::string& folder, std::vector<Object*>& objects);

    // For builders and tests: keeps the records sorted as a read does.
    void AddEntry(const std::string& path, const PPtr<Object>& object);
    void SetDependencies(const PPtr<Object>& object, const std::vector<PPtr<Object>>& dependencies);

  private:
    void SortDependencies();
    void LoadEntries(iterator first, iterator last, const std::string* folder, std::vector<Object*>& objects);

    Container m_Container;
    // Sorted by the instance id of m_Object after every read.
    std::vector<ResourceManagerDependency> m_DependentAssets;
};

// The manager of slot 12, or null while it is not loaded.
ResourceManager* GetResourceManagerPtr();
// The same for callers that run only once the global managers are loaded.
ResourceManager& GetResourceManager();
