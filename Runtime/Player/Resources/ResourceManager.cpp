#include "Runtime/Player/Resources/ResourceManager.h"

#include <algorithm>

#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Utility/StringUtility.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(ResourceManager)

namespace
{
struct ResourcesContainerPair
{
    NORVO_DECLARE_SERIALIZE(pair)

    std::string first;
    PPtr<Object> second;
};

template <class TransferFunction> void ResourcesContainerPair::Transfer(TransferFunction& transfer)
{
    TRANSFER(first);
    TRANSFER(second);
}

// The container travels as an array of pairs; reading keeps duplicate keys in file order.
struct ResourcesContainerArray
{
    std::vector<ResourcesContainerPair> entries;
};

bool ResourcesRecordIDLess(const ResourceManagerDependency& record, int instanceID)
{
    return record.m_Object.GetInstanceID() < instanceID;
}

// One level of the depth-first walks over the records: the record and the next dependency to take.
struct ResourcesDependencyFrame
{
    const ResourceManagerDependency* record;
    size_t next;
};
// Null when the object has no record; the records are sorted by the id of m_Object.
const ResourceManagerDependency* FindResourcesRecord(const std::vector<ResourceManagerDependency>& records,
                                                     int instanceID)
{
    std::vector<ResourceManagerDependency>::const_iterator found =
        std::lower_bound(records.begin(), records.end(), instanceID, ResourcesRecordIDLess);
    if (found == records.end() || found->m_Object.GetInstanceID() != instanceID)
        return nullptr;
    return &*found;
}

// Depth first from one id, each id once (the set holds the ids met so far). Every dependency of a
// followed record is handed to onDependency, in order, before it is followed. An explicit stack: a
// file's records may chain deeper than the thread's stack.
template <class OnDependency>
void WalkDependencies(const std::vector<ResourceManagerDependency>& records, int instanceID, std::set<int>& visited,
                      OnDependency onDependency)
{
    if (!visited.insert(instanceID).second)
        return;
    std::vector<ResourcesDependencyFrame> stack;
    if (const ResourceManagerDependency* record = FindResourcesRecord(records, instanceID))
        stack.push_back(ResourcesDependencyFrame{record, 0});
    while (!stack.empty())
    {
        ResourcesDependencyFrame& frame = stack.back();
        if (frame.next == frame.record->m_Dependencies.size())
        {
            stack.pop_back();
            continue;
        }
        const PPtr<Object>& dependency = frame.record->m_Dependencies[frame.next++];
        onDependency(dependency);
        if (!visited.insert(dependency.GetInstanceID()).second)
            continue;
        if (const ResourceManagerDependency* next = FindResourcesRecord(records, dependency.GetInstanceID()))
            stack.push_back(ResourcesDependencyFrame{next, 0});
    }
}
} // namespace

template <> struct SerializeTraits<ResourcesContainerArray>
{
    static const char* GetTypeString() { return "map"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(ResourcesContainerArray& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.entries, kNoTransferMetaFlags);
    }
};

template <class TransferFunction> void ResourceManagerDependency::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Object);
    TRANSFER(m_Dependencies);
}

ResourceManager::ResourceManager(MemLabel label) : GlobalGameManager(label) {}

ResourceManager::~ResourceManager() {}

template <class TransferFunction> void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);

    ResourcesContainerArray container;
    container.entries.reserve(m_Container.size());
    for (const Container::value_type& entry : m_Container)
        container.entries.push_back(ResourcesContainerPair{entry.first, entry.second});
    transfer.Transfer(container, "m_Container");
    // Rebuilt after every visitor: reading fills it, remapping may have changed the references.
    m_Container.clear();
    for (const ResourcesContainerPair& pair : container.entries)
        m_Container.insert(std::make_pair(pair.first, pair.second));

    TRANSFER(m_DependentAssets);
    if (transfer.IsReading())
        SortDependencies();
}

NORVO_IMPLEMENT_TRANSFER(ResourceManager)

ResourceManager::range ResourceManager::GetPathRange(const std::string& path) const
{
    return m_Container.equal_range(ToLowerAscii(path));
}

void ResourceManager::SortDependencies()
{
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(),
                     [](const ResourceManagerDependency& a, const ResourceManagerDependency& b)
                     { return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID(); });
}

void ResourceManager::PreloadDependencies(int instanceID)
{
    std::set<int> visited;
    WalkDependencies(m_DependentAssets, instanceID, visited, [](const PPtr<Object>& dependency) { dependency.Get(); });
}

void ResourceManager::CollectDependencies(int instanceID, std::set<int>& instanceIDs) const
{
    WalkDependencies(m_DependentAssets, instanceID, instanceIDs, [](const PPtr<Object>&) {});
}

void ResourceManager::LoadEntries(iterator first, iterator last, const std::string* folder,
                                  std::vector<Object*>& objects)
{
    for (iterator it = first; it != last; ++it)
    {
        if (folder && !IsPathUnderFolder(it->first, *folder))
            continue;
        Object* object = it->second.Get();
        if (!object)
            continue;
        PreloadDependencies(it->second.GetInstanceID());
        objects.push_back(object);
    }
}

void ResourceManager::LoadObjectsAtPath(const std::string& path, std::vector<Object*>& objects)
{
    range found = GetPathRange(path);
    LoadEntries(found.first, found.second, nullptr, objects);
}

void ResourceManager::LoadObjectsUnderFolder(const std::string& folder, std::vector<Object*>& objects)
{
    LoadEntries(m_Container.begin(), m_Container.end(), &folder, objects);
}

void ResourceManager::AddEntry(const std::string& path, const PPtr<Object>& object)
{
    m_Container.insert(std::make_pair(path, object));
}

void ResourceManager::SetDependencies(const PPtr<Object>& object, const std::vector<PPtr<Object>>& dependencies)
{
    ResourceManagerDependency record;
    record.m_Object = object;
    record.m_Dependencies = dependencies;
    m_DependentAssets.push_back(record);
    SortDependencies();
}

ResourceManager* GetResourceManagerPtr()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kResourceManager);
    if (!manager || !Object::IsDerivedFromClassID(manager->GetCachedClassID(), ResourceManager::kClassID))
        return nullptr;
    return static_cast<ResourceManager*>(manager);
}

ResourceManager& GetResourceManager()
{
    return *static_cast<ResourceManager*>(GetManagerPtrFromContext(ManagerContext::kResourceManager));
}
