/*
 * Joins the object model's hook tables to the persistent manager and the transform. The small
 * adapters look the manager up on each call and hold no pointer to it, so the tables can be filled
 * before a manager exists. The install functions build tables and hand them to their setters; the
 * reset hands over default-built ones instead. The file listing holds the manager's lock across
 * its calls, while downloads get lock and unlock as separate entries.
 */
#include "Runtime/Objects/Services/ObjectsServices.h"

#include <utility>
#include <vector>

#include "Runtime/Foundation/Streams/WebStreamHooks.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ManagerLoading.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Objects/Persistent/SerializedFile.h"
#include "Runtime/Objects/Scene/SceneHooks.h"
#include "Runtime/Objects/Transform/CloneObject.h"
#include "Runtime/Objects/Transform/RectTransformHooks.h"
#include "Runtime/Objects/Transform/TransformChangeWatch.h"
#include "Runtime/Objects/Transform/TransformClasses.h"

namespace
{
// The object model reads, converts and forgets file objects through whichever persistent manager
// exists; with none, each answers as an empty slot would.
Object* ReadObject(int instanceID)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager ? manager->ReadObject(instanceID) : nullptr;
}

Object* ReadObjectThreaded(int instanceID)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager ? manager->ReadObjectThreaded(instanceID) : nullptr;
}

void MakeObjectUnpersistent(int instanceID, int mode)
{
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->MakeObjectUnpersistent(instanceID, mode);
}

bool IsObjectAvailable(int instanceID)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager && manager->IsObjectAvailable(instanceID);
}

void InstanceIDToFileAndPathIDs(int instanceID, int* fileID, int* pathID)
{
    // Without a manager neither output is written, so the caller has to preset both.
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->InstanceIDToLocalSerializedObjectIdentifier(instanceID, fileID, pathID);
}

int FileAndPathIDsToInstanceID(int fileID, int pathID)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager ? manager->LocalSerializedObjectIdentifierToInstanceID(fileID, pathID) : 0;
}

// The manager loaders list a file's objects through the persistent manager.
bool ListFileObjects(const char* path, ManagerIDList* objects)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    if (!manager)
        return false;
    // The lock covers the lookup and the whole walk, since the file pointer and the ids read from
    // it must stay valid together; each return below has to release it first.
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
        // An object whose class id is negative or has no registered class is left out, yet the
        // listing still succeeds: of three path ids with one unknown class, two pairs are appended
        // and the answer is true.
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

// A download's files become loadable from its decoded blocks; without a persistent manager there is
// nothing to register them with.
void LockPersistentManager()
{
    // Lock and unlock look the manager up separately, so it must neither appear nor go away
    // between the two calls, or they would not balance.
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->Lock();
}

void UnlockPersistentManager()
{
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->Unlock();
}

bool IsStreamFileLoaded(const std::string& pathName)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager && manager->IsFileLoaded(pathName);
}

bool LoadStreamFromBlocks(const std::string& pathName, char** blocks, uint32_t readOffset, uint32_t totalLength)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager &&
           manager->LoadMemoryBlockStream(pathName, reinterpret_cast<uint8_t* const*>(blocks), readOffset, totalLength);
}

// The entries are positional and must follow the member order of the struct. The table has static
// lifetime because its address, not a copy, is handed to the setter.
const WebStreamFileRegistry kWebStreamFileRegistry = {&LockPersistentManager, &UnlockPersistentManager,
                                                      &IsStreamFileLoaded, &LoadStreamFromBlocks};
} // namespace

void InstallObjectsServices()
{
    InstallPersistentManagerServices();
    InstallManagerLoadingServices();
    InstallTransformHierarchyServices();
    // Set only here: a test that calls just one of the three parts above gets no download registry
    // from it.
    SetWebStreamFileRegistry(&kWebStreamFileRegistry);
}

void InstallPersistentManagerServices()
{
    // Built from defaults, so an entry not assigned below carries its default rather than what an
    // earlier table held.
    PersistentManagerHooks persistent;
    persistent.readObject = &ReadObject;
    persistent.readObjectThreaded = &ReadObjectThreaded;
    persistent.makeObjectUnpersistent = &MakeObjectUnpersistent;
    persistent.isObjectAvailable = &IsObjectAvailable;
    persistent.instanceIDToFileAndPathID = &InstanceIDToFileAndPathIDs;
    persistent.fileAndPathIDToInstanceID = &FileAndPathIDsToInstanceID;
    SetPersistentManagerHooks(persistent);
}

void InstallManagerLoadingServices()
{
    ManagerLoadingHooks loading;
    loading.listFileObjects = &ListFileObjects;
    loading.reserveFileInstanceIDs = &ReserveFileInstanceIDs;
    SetManagerLoadingHooks(loading);
}

void ResetObjectsServices()
{
    // CloneHooks shows the effect of a default-built table: its entry is null again, and
    // ProduceClone tests for that before calling. More tables are cleared than
    // InstallObjectsServices fills, so the others need their own owners to fill them again.
    SetPersistentManagerHooks(PersistentManagerHooks());
    SetScriptingRuntimeInterface(ScriptingRuntimeInterface());
    SetClassRegistrationHooks(ClassRegistrationHooks());
    SetManagerLoadingHooks(ManagerLoadingHooks());
    SetTransformHierarchyHooks(TransformHierarchyHooks());
    SetComponentRuleHooks(ComponentRuleHooks());
    SetRectTransformHooks(RectTransformHooks());
    SetCloneHooks(CloneHooks());
    SetDelayedCallTimeSource(DelayedCallTimeSource());
    ResetTransformChangeWatch();
    ResetManagerContext();
}

void InstallTransformHierarchyServices()
{
    SetTransformHierarchyHooks(TransformHierarchyAnswers());
}
