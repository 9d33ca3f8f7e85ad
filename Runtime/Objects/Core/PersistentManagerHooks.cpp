/*
 * Holds the process-wide table of persistent-manager functions and wraps three of its entries, so
 * that an unset one yields a null object or zero ids. Code that fetches the table directly has to
 * test an entry before calling it.
 */
#include "Runtime/Objects/Core/PersistentManagerHooks.h"

#include "Runtime/Objects/Core/ObjectLifetime.h"

static PersistentManagerHooks s_PersistentManagerHooks;

void SetPersistentManagerHooks(const PersistentManagerHooks& hooks)
{
    s_PersistentManagerHooks = hooks;
}

const PersistentManagerHooks& GetPersistentManagerHooks()
{
    return s_PersistentManagerHooks;
}

Object* ReadObjectFromPersistentManager(int instanceID)
{
    if (instanceID <= 0 || !s_PersistentManagerHooks.readObject)
        return nullptr;
    return s_PersistentManagerHooks.readObject(instanceID);
}

void InstanceIDToFileAndPathID(int instanceID, int* fileID, int* pathID)
{
    *fileID = 0;
    *pathID = 0;
    // Both outputs are already zero, so skipping the call still leaves a defined result.
    if (instanceID != 0 && s_PersistentManagerHooks.instanceIDToFileAndPathID)
        s_PersistentManagerHooks.instanceIDToFileAndPathID(instanceID, fileID, pathID);
}

int FileAndPathIDToInstanceID(int fileID, int pathID)
{
    if (pathID == 0 || !s_PersistentManagerHooks.fileAndPathIDToInstanceID)
        return 0;
    return s_PersistentManagerHooks.fileAndPathIDToInstanceID(fileID, pathID);
}
