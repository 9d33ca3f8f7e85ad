#pragma once
// What the object model needs of the persistent manager, filled by InstallPersistentManagerServices. Every entry may be
// null: then nothing loads, nothing is available beyond the loaded objects, and ids convert to 0.
class Object;

struct PersistentManagerHooks
{
    // Loads the object of a positive id from its file; null when it cannot. Main thread.
    Object* (*readObject)(int instanceID) = nullptr;
    // The same read on the calling (non-main) thread.
    Object* (*readObjectThreaded)(int instanceID) = nullptr;
    // mode 1: also mark the object's entry in its file destroyed.
    void (*makeObjectUnpersistent)(int instanceID, int mode) = nullptr;
    bool (*isObjectAvailable)(int instanceID) = nullptr;
    // Reference conversions used while writing and reading files.
    void (*instanceIDToFileAndPathID)(int instanceID, int* fileID, int* pathID) = nullptr;
    int (*fileAndPathIDToInstanceID)(int fileID, int pathID) = nullptr;
};

// Copies the table; pass a default-constructed one to clear it.
void SetPersistentManagerHooks(const PersistentManagerHooks& hooks);
const PersistentManagerHooks& GetPersistentManagerHooks();

// (file id, path id) of an instance id for the file being written; (0, 0) for 0 or an unknown id.
void InstanceIDToFileAndPathID(int instanceID, int* fileID, int* pathID);
// Instance id of a reference read from a file; 0 for path id 0 or an unknown file.
int FileAndPathIDToInstanceID(int fileID, int pathID);
