#pragma once
// The one way to data on disk: numbers every serialized file it hears of (file index), opens a file's
// SerializedFile when something in it is first needed, gives file objects stable positive instance ids,
// converts references between (file id, path id) and instance ids, loads objects on demand and on the
// loading thread, and hands threaded loads over to the main thread.
//
// Locks, always in this order: the manager mutex (every file operation, from any thread), the
// integration mutex (the threaded-loading queue), the object-map lock. Integration releases the
// integration mutex before it calls into objects.
#include <atomic>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Objects/Persistent/FileIdentifier.h"
#include "Runtime/Objects/Persistent/Remapper.h"

class AwakeFromLoadQueue;
class Object;
class SerializedFile;
struct LoadProgress;

// One queued object read on the loading thread, waiting for main-thread integration.
struct ThreadedAwakeData
{
    int instanceID = 0;
    Object* object = nullptr;
    bool completedThreadAwake = false;
};

class PersistentManager
{
  public:
    // Becomes the global instance (GetPersistentManager) and fills the object model's hooks.
    PersistentManager(int options, int cacheCount);
    virtual ~PersistentManager();
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    // File index of a path; -1 for an unknown path without create.
    virtual int InsertPathName(const char* path, bool create) = 0;
    virtual int InsertPathNameInternal(const std::string& path, bool create) = 0;
    virtual std::string PathIDToPathName(int fileIndex) = 0;
    virtual FileIdentifier PathIDToFileIdentifier(int fileIndex) = 0;

    // --- path names and streams ---
    void SetPathRemap(const std::string& pathName, const std::string& absolutePath);
    std::string RemapToAbsolutePath(const std::string& pathName);
    static bool IsBuiltinResourcesFile(const std::string& pathName);
    // Caller holds the manager mutex. Opens the file on first use; null when it cannot be opened.
    SerializedFile* GetStreamFile(int fileIndex);
    SerializedFile* GetSerializedFile(const std::string& path);
    bool LoadExternalStream(const std::string& pathName, const std::string& absolutePath);
    // The blocks are 102400 bytes each and must outlive the stream.
    bool LoadMemoryBlockStream(const std::string& pathName, uint8_t* const* blocks, size_t readOffset,
                               size_t totalLength);
    bool LoadCachedStream(const std::string& pathName, const std::string& absolutePath, uint32_t options,
                          size_t readOffset);
    void UnloadStream(const std::string& pathName);
    void UnloadNonDirtyStreams();
    // Closes every file that has no loaded object any more and prints the counts. A file read from
    // memory or kept resident stays: its data could not be read again.
    void UnloadUnusedSerializedFiles();
    bool IsFileLoaded(const std::string& path);
    bool IsMemoryOrCachePath(const std::string& pathName);

    // --- instance ids ---
    int GetInstanceIDFromPathAndFileID(const std::string& path, int pathID);
    int GetClassIDFromPathAndFileID(const std::string& path, int pathID);
    bool ForgetFileObjects(const std::string& path);
    void GetLoadedInstanceIDsAtPath(const std::string& path, std::set<int>* instanceIDs);
    void ReserveLowInstanceIDs();
    bool InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& identifier);

    // --- reference conversion; caller holds the mutex and has pushed the active file ---
    int LocalSerializedObjectIdentifierToInstanceID(int fileID, int pathID);
    void InstanceIDToLocalSerializedObjectIdentifier(int instanceID, int* fileID, int* pathID);
    void PushActiveNameSpace(int fileIndex) { m_ActiveNameSpace.push_back(fileIndex); }
    void PopActiveNameSpace() { m_ActiveNameSpace.pop_back(); }

    // --- objects (main thread) ---
    Object* ReadObject(int instanceID);
    bool ReloadFromDisk(Object* object);
    void MakeObjectUnpersistent(int instanceID, int mode);
    bool IsObjectAvailable(int instanceID);

    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }

    // --- loading thread: each read holds the manager mutex for its whole length ---
    Object* ReadObjectThreaded(int instanceID);
    void LoadObjectsThreaded(const int* instanceIDs, int count, LoadProgress* progress);
    // A count of -1 loads every object of the file and fills pathIDs; instanceIDs receives the ids.
    // True on failure.
    bool LoadFileCompletelyThreaded(const std::string& path, std::vector<int>& pathIDs, std::vector<int>& instanceIDs,
                                    int count, bool loadingScene, LoadProgress* progress);
    void CheckInstanceIDsLoaded(int* instanceIDs, int count);
    // Lets the main thread integrate and waits until the queue is empty.
    void WaitForIntegration();
    // Hands every read object still waiting for integration to the queue instead (a scene's objects,
    // which the level routines register and wake themselves); entries still being read stay.
    void MoveThreadedObjectsToAwakeQueue(AwakeFromLoadQueue& queue);

    // --- main thread: integration ---
    // Integrates ready objects in queue order until the budget (seconds) is spent; at least one.
    void IntegrateThreadedObjects(float timeBudget);
    void IntegrateAllThreadedObjects();
    Object* ActivateQueuedObject(int instanceID);
    Object* FindQueuedObject(int instanceID);
    bool IsQueuedOrLoading(int instanceID);
    bool HasObjectsToIntegrate();
    // True while the loading thread waits in WaitForIntegration for objects only the main thread can take.
    bool WaitsForIntegration();
    void SetAllowIntegration(bool allow) { m_AllowIntegration.store(allow); }

  protected:
    // Adds the stream slot and the two name spaces of a new file index.
    void AddStreamSlot();

  private:
    // Closes every loaded file that is neither memory-backed nor kept resident (with keepFilesInUse,
    // nor holding a loaded object), and prints the counts.
    void UnloadStreams(bool keepFilesInUse);
    SerializedFile* OpenStream(int fileIndex, const std::string& absolutePath, uint32_t options, size_t readOffset);
    void AddStream(int fileIndex, SerializedFile* file);
    void DestroyStream(int fileIndex);
    void BuildNameSpaces(int fileIndex, SerializedFile& file);
    // Reads one object on the loading thread as a queued entry; the manager mutex is held.
    Object* ReadQueuedObject(int instanceID, const SerializedObjectIdentifier& identifier, SerializedFile& file,
                             bool persistent);
    void CompleteQueuedEntry(int instanceID, Object* object);
    // Main thread; takes the entry, registers the object, releases the integration mutex, wakes it.
    // Returns the object its id names (another one when the entry's was a second copy, now deleted).
    Object* ActivateEntryAndUnlock(std::list<ThreadedAwakeData>::iterator entry);

    std::vector<SerializedFile*> m_Streams;
    std::vector<std::map<int, int>> m_GlobalToLocalNameSpace;
    std::vector<std::map<int, int>> m_LocalToGlobalNameSpace;
    Remapper m_Remapper;
    std::map<std::string, std::string> m_PathRemap;
    int m_CacheCount;
    std::vector<int> m_ActiveNameSpace;
    std::set<std::string> m_MemoryOrCachePaths;
    Mutex m_Mutex;
    Mutex m_IntegrationMutex;
    Mutex m_PathSetMutex;

    std::atomic<bool> m_AllowIntegration{false};
    std::list<ThreadedAwakeData> m_ActivationQueue;
    std::map<int, std::list<ThreadedAwakeData>::iterator> m_ActivationMap;
    std::set<int> m_LoadingSet;
};

// The global instance; null before start-up and after cleanup.
PersistentManager* GetPersistentManagerPtr();
PersistentManager& GetPersistentManager();
void CleanupPersistentManager();
