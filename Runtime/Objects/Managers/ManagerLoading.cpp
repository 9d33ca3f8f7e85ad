#include "Runtime/Objects/Managers/ManagerLoading.h"

#include <algorithm>
#include <map>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"

namespace
{
ManagerLoadingHooks s_LoadingHooks;

// Visiting order of the preload; the position in it is part of the error text.
const int kPreloadSlots[] = {ManagerContext::kPlayerSettings, ManagerContext::kInputManager,
                             ManagerContext::kBuildSettings, ManagerContext::kGraphicsSettings,
                             ManagerContext::kQualitySettings};

Object* CreateManagerFromCode(int classID)
{
    Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (!manager)
        return nullptr;
    manager->ResetToDefaults();
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    manager->SetName(Object::GetClassNameForID(classID).c_str());
    return manager;
}
} // namespace

void SetManagerLoadingHooks(const ManagerLoadingHooks& hooks)
{
    s_LoadingHooks = hooks;
}

const ManagerLoadingHooks& GetManagerLoadingHooks()
{
    return s_LoadingHooks;
}

void CollectGlobalManagersInFile(const char* path, ManagerIDList* managers)
{
    managers->clear();
    ManagerIDList objects;
    if (!s_LoadingHooks.listFileObjects || !s_LoadingHooks.listFileObjects(path, &objects))
        return;
    for (const std::pair<int, int>& entry : objects)
        if (Object::IsDerivedFromClassID(entry.first, GlobalGameManager::kClassID))
            managers->push_back(entry);
    std::stable_sort(managers->begin(), managers->end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
}

Object* FindLoadedManager(const ManagerIDList& managers, int classID)
{
    ManagerIDList::const_iterator it =
        std::lower_bound(managers.begin(), managers.end(), classID,
                         [](const std::pair<int, int>& entry, int id) { return entry.first < id; });
    if (it == managers.end() || it->first != classID)
        return nullptr;
    return PPtr<Object>::FromInstanceID(it->second).Get();
}

std::string PreloadGlobalManagers(const char* path)
{
    ManagerIDList managers;
    CollectGlobalManagersInFile(path, &managers);
    ManagerContext& context = GetManagerContext();
    for (int i = 0; i < 5; ++i)
    {
        const int slot = kPreloadSlots[i];
        const int classID = context.m_ManagerClassIDs[slot];
        Object* manager = FindLoadedManager(managers, classID);
        SetManagerPtrInContext(slot, manager);
        if (!manager || !Object::IsDerivedFromClassID(manager->GetCachedClassID(), classID))
            return Format("Could..... not preload global game manager #%i   i=%i", slot, i);
    }
    return std::string();
}

std::string PlayerLoadGlobalManagers(const char* path)
{
    ManagerIDList managers;
    CollectGlobalManagersInFile(path, &managers);
    ManagerContext& context = GetManagerContext();
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int classID = context.m_ManagerClassIDs[slot];
        if (classID == -1)
        {
            SetManagerPtrInContext(slot, nullptr);
            continue;
        }
        Object* manager = FindLoadedManager(managers, classID);
        if (!manager)
        {
            manager = CreateManagerFromCode(classID);
            ConsolePrintf("Loading manager failed, creating from code %d\n", classID);
        }
        SetManagerPtrInContext(slot, manager);
    }

    std::string error;
    ValidateGlobalManagers(error);
    if (!error.empty())
        return Format("PlayerLoadGlobalManagers: %s\n", error.c_str());

    if (s_LoadingHooks.reserveFileInstanceIDs)
        s_LoadingHooks.reserveFileInstanceIDs(10000);
    Object::BumpRunTimeInstanceIDCounter();
    return std::string();
}

void ValidateGlobalManagers(std::string& error)
{
    std::vector<Object*> live;
    Object::FindObjectsOfType(GameManager::kClassID, &live, false);
    ManagerContext& context = GetManagerContext();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        SetManagerPtrInContext(slot, nullptr);
        const int classID = context.m_ManagerClassIDs[slot];
        if (classID == -1)
            continue;
        Object* found = nullptr;
        int count = 0;
        for (Object* object : live)
        {
            if (Object::IsDerivedFromClassID(object->GetCachedClassID(), classID))
            {
                found = object;
                ++count;
            }
        }
        const bool global = slot < ManagerContext::kGlobalManagerCount;
        if (count == 1)
            SetManagerPtrInContext(slot, found);
        else if (count == 0 && global)
            error += std::string(" Missing ") + Object::GetClassNameForID(classID);
        else if (count > 1 && global)
            error += std::string(" Too many instances of ") + Object::GetClassNameForID(classID);
    }
}

void RebindManagersAfterLoad(std::vector<Object*>* loadedManagers)
{
    if (loadedManagers)
    {
        for (Object* manager : *loadedManagers)
            if (manager)
                AwakeLoadedObject(*manager, kDidLoadThreaded);
        loadedManagers->clear();
    }

    std::vector<Object*> live;
    Object::FindObjectsOfType(GameManager::kClassID, &live, false);
    std::map<int, std::vector<Object*>> byClass;
    for (Object* object : live)
        byClass[object->GetCachedClassID()].push_back(object);
    for (std::pair<const int, std::vector<Object*>>& group : byClass)
        std::sort(group.second.begin(), group.second.end(), std::less<Object*>());

    ManagerContext& context = GetManagerContext();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        SetManagerPtrInContext(slot, nullptr);
        const int classID = context.m_ManagerClassIDs[slot];
        if (classID == -1)
            continue;
        std::map<int, std::vector<Object*>>::iterator group = byClass.find(classID);
        if (group == byClass.end() || group->second.empty())
        {
            SetManagerPtrInContext(slot, CreateManagerFromCode(classID));
            continue;
        }
        if (group->second.size() > 1)
            NORVO_ERROR(std::string("Multiple managers are loaded of type: ") + Object::GetClassNameForID(classID));
        SetManagerPtrInContext(slot, group->second.front());
    }
}

void CollectLevelManagerIDs(std::vector<int>& instanceIDs)
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        Object* manager = GetManagerPtrFromContext(slot);
        if (manager && Object::IsDerivedFromClassID(manager->GetCachedClassID(), LevelGameManager::kClassID))
            instanceIDs.push_back(manager->GetInstanceID());
    }
}

void DestroyLevelManagers()
{
    // Ids first: each destructor clears its slot while we would still be walking them.
    std::vector<int> ids;
    CollectLevelManagerIDs(ids);
    for (int id : ids)
    {
        Object* manager = Object::IDToPointer(id);
        if (!manager)
            continue;
        if (s_LoadingHooks.destroyObjectWithChecks)
            s_LoadingHooks.destroyObjectWithChecks(manager, 0);
        else
            DestroySingleObject(manager);
    }
}
