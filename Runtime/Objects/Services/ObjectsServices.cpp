#include "Runtime/Objects/Services/ObjectsServices.h"

#include <utility>
#include <vector>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ManagerLoading.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Objects/Persistent/SerializedFile.h"

namespace
{
// The manager loaders list a file's objects through the persistent manager.
bool ListFileObjects(const char* path, ManagerIDList* objects)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    if (!manager)
        return false;
    manager->Lock();
    SerializedFile* file = manager->GetSerializedFile(path);
    if (!file)
    {
        manager->Unlock();
        return false;
    }
    std::vector<int> pathIDs;
    file->GetAllFileIDs(pathIDs);
    for (int pathID : pathIDs)
    {
        const int classID = manager->GetClassIDFromPathAndFileID(path, pathID);
        if (classID < 0 || !Object::GetClassInfo(classID))
            continue;
        objects->push_back(std::make_pair(classID, manager->GetInstanceIDFromPathAndFileID(path, pathID)));
    }
    manager->Unlock();
    return true;
}

void ReserveFileInstanceIDs(int /*atLeast*/)
{
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->ReserveLowInstanceIDs();
}
} // namespace

void InstallObjectsServices()
{
    ManagerLoadingHooks loading;
    loading.listFileObjects = &ListFileObjects;
    loading.reserveFileInstanceIDs = &ReserveFileInstanceIDs;
    SetManagerLoadingHooks(loading);
}

void ResetObjectsServices()
{
    SetPersistentManagerHooks(PersistentManagerHooks());
    SetScriptingRuntimeInterface(ScriptingRuntimeInterface());
    SetClassRegistrationHooks(ClassRegistrationHooks());
    SetManagerLoadingHooks(ManagerLoadingHooks());
    ResetManagerContext();
}
