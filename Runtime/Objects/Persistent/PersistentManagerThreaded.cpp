// The loading-thread reads of the persistent manager and their integration on the main thread.
#include <algorithm>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/Foundation/Utility/Timebase.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Persistent/AwakeFromLoadQueue.h"
#include "Runtime/Objects/Persistent/LoadProgress.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Objects/Persistent/SerializedFile.h"

namespace
{
// The progress is optional, so callers can step without testing for null themselves.
void StepProgress(LoadProgress* progress)
{
    if (progress)
        progress->Step();
}
} // namespace

// Queues the entry, makes the object, reads it and only then marks the entry complete. Both
// callers' chains hold m_Mutex throughout, while m_IntegrationMutex is taken just for the short
// queue accesses, so the main thread can integrate other entries during a long read.
Object* PersistentManager::ReadQueuedObject(int instanceID, const SerializedObjectIdentifier& identifier,
                                            SerializedFile& file, bool persistent)
{
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        ThreadedAwakeData data;
        data.instanceID = instanceID;
        m_ActivationQueue.push_back(data);
        // List iterators stay valid while other entries are added or erased, which is what lets
        // the map keep one for each id.
        m_ActivationMap[instanceID] = std::prev(m_ActivationQueue.end());
    }
    // The entry holds the object from before its read: a read that leads back to it (two script behaviours
    // whose fields name each other) finds it here, made and under way, where it would otherwise find null.
    Object* object = file.ProduceObject(identifier.localIdentifierInFile, instanceID, true);
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        auto found = m_ActivationMap.find(instanceID);
        if (found != m_ActivationMap.end())
            found->second->object = object;
    }
    // A null object still gets its entry completed below. Otherwise the entry would stay in the
    // queue for good and WaitForIntegration would never see it empty.
    if (object)
    {
        PushActiveNameSpace(identifier.serializedFileIndex);
        file.ReadObject(identifier.localIdentifierInFile, instanceID, true, persistent, object);
        PopActiveNameSpace();
        // This has to finish before the entry is marked complete, because from that mark on the
        // main thread may take the object and awake it.
        object->AwakeFromLoadThreaded();
    }
    CompleteQueuedEntry(instanceID, object);
    return object;
}

void PersistentManager::CompleteQueuedEntry(int instanceID, Object* /*object*/)
{
    // Found again by id: the entry is only ever reached through the map.
    Mutex::AutoLock lock(m_IntegrationMutex);
    auto found = m_ActivationMap.find(instanceID);
    if (found != m_ActivationMap.end())
        found->second->completedThreadAwake = true;
}

// An id that is already queued gives the entry's object as it stands, perhaps still being read.
// Any other id is resolved to its file and read at once, on the calling thread.
Object* PersistentManager::ReadObjectThreaded(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    {
        Mutex::AutoLock integrationLock(m_IntegrationMutex);
        auto found = m_ActivationMap.find(instanceID);
        if (found != m_ActivationMap.end())
            return found->second->object;
    }
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return nullptr;
    SerializedFile* file = GetStreamFile(identifier.serializedFileIndex);
    if (!file)
        return nullptr;
    {
        // The id stays in this set after its entry has left the queue. If reading 10 pulls in 12
        // and the main thread integrates 12 at once, the loop that later reaches 12 still skips
        // it.
        Mutex::AutoLock integrationLock(m_IntegrationMutex);
        m_LoadingSet.insert(instanceID);
    }
    // Ids of the preallocated block belong to a scene being loaded, whose objects are read as not
    // persistent.
    return ReadQueuedObject(instanceID, identifier, *file, !m_Remapper.IsInPreallocatedBlock(instanceID));
}

// Sets the ids that need no load to 0, in place. The queue is looked at before the object map:
// ActivateEntryAndUnlock registers an object before it releases m_IntegrationMutex, so an id that
// has just left the queue that way is found in the map.
void PersistentManager::CheckInstanceIDsLoaded(int* instanceIDs, int count)
{
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        for (int i = 0; i < count; ++i)
            if (m_ActivationMap.count(instanceIDs[i]))
                instanceIDs[i] = 0;
    }
    ObjectMapAutoLock lock;
    Object::ClearLoadedInstanceIDs(instanceIDs, count);
}

void PersistentManager::LoadObjectsThreaded(const int* instanceIDs, int count, LoadProgress* progress)
{
    Mutex::AutoLock lock(m_Mutex);
    // Works on a copy because the check overwrites ids with 0. A negative count gives an empty
    // list.
    std::vector<int> ids(instanceIDs, instanceIDs + std::max(count, 0));
    CheckInstanceIDsLoaded(ids.data(), static_cast<int>(ids.size()));
    for (int id : ids)
    {
        bool skip = id == 0;
        if (!skip)
        {
            // Tested again for each id, since an earlier read of this loop may have pulled in a
            // later one.
            Mutex::AutoLock integrationLock(m_IntegrationMutex);
            skip = m_LoadingSet.count(id) != 0 || m_ActivationMap.count(id) != 0;
        }
        SerializedObjectIdentifier identifier;
        SerializedFile* file = nullptr;
        if (!skip && m_Remapper.InstanceIDToSerializedObjectIdentifier(id, identifier))
            file = GetStreamFile(identifier.serializedFileIndex);
        if (file)
            ReadQueuedObject(id, identifier, *file, true);
        StepProgress(progress);
    }
    Mutex::AutoLock integrationLock(m_IntegrationMutex);
    m_LoadingSet.clear();
}

// Returns true on failure (no file, or no room for the scene's ids) and false once the objects are
// read. On success instanceIDs runs parallel to pathIDs, with 0 where nothing had to be read.
bool PersistentManager::LoadFileCompletelyThreaded(const std::string& path, std::vector<int>& pathIDs,
                                                   std::vector<int>& instanceIDs, int count, bool loadingScene,
                                                   LoadProgress* progress)
{
    Mutex::AutoLock lock(m_Mutex);
    const int fileIndex = InsertPathName(path.c_str(), true);
    SerializedFile* file = GetStreamFile(fileIndex);
    if (!file)
        return true;

    // A count of -1 takes the whole file. Any other count can only shorten the given list: of 5
    // path ids, count 3 keeps the first 3, count 8 keeps all 5 and count -2 keeps none.
    if (count == -1)
    {
        pathIDs.clear();
        file->GetAllFileIDs(pathIDs);
        if (progress)
            progress->totalSteps += static_cast<float>(pathIDs.size());
    }
    else
        pathIDs.resize(std::min(pathIDs.size(), static_cast<size_t>(std::max(count, 0))));
    instanceIDs.assign(pathIDs.size(), 0);

    // The block must be reserved before the ids are asked for below, because
    // GetOrGenerateInstanceID computes them from it.
    if (loadingScene)
    {
        int highest = 0;
        for (int pathID : pathIDs)
            highest = std::max(highest, pathID);
        int start = 0;
        if (!m_Remapper.PreallocateIDs(fileIndex, highest, &start))
            return true;
    }
    SerializedObjectIdentifier identifier;
    identifier.serializedFileIndex = fileIndex;
    for (size_t i = 0; i < pathIDs.size(); ++i)
    {
        identifier.localIdentifierInFile = pathIDs[i];
        instanceIDs[i] = m_Remapper.GetOrGenerateInstanceID(identifier);
    }
    // A scene's block lies above the highest id given out so far, so this test is left to the
    // other loads.
    if (!loadingScene)
        CheckInstanceIDsLoaded(instanceIDs.data(), static_cast<int>(instanceIDs.size()));

    PushActiveNameSpace(fileIndex);
    for (size_t i = 0; i < pathIDs.size(); ++i)
    {
        const int id = instanceIDs[i];
        bool skip = id == 0;
        if (!skip)
        {
            Mutex::AutoLock integrationLock(m_IntegrationMutex);
            // A repeated path id would queue the same id twice.
            skip = m_LoadingSet.count(id) != 0 || m_ActivationMap.count(id) != 0;
        }
        if (!skip)
        {
            identifier.localIdentifierInFile = pathIDs[i];
            ReadQueuedObject(id, identifier, *file, !loadingScene);
        }
        StepProgress(progress);
    }
    PopActiveNameSpace();
    {
        Mutex::AutoLock integrationLock(m_IntegrationMutex);
        m_LoadingSet.clear();
    }
    // The block has to last through all the reads, as ReadObjectThreaded resolves references
    // between scene objects through it.
    if (loadingScene)
        m_Remapper.ClearPreallocatedIDs();
    return false;
}

// Opens the gate for IntegrateThreadedObjects and polls until the queue is empty, so another
// thread has to do the integrating. The sleep is outside the lock; otherwise the TryLock over
// there would keep failing.
void PersistentManager::WaitForIntegration()
{
    m_AllowIntegration.store(true);
    for (;;)
    {
        {
            Mutex::AutoLock lock(m_IntegrationMutex);
            if (m_ActivationQueue.empty())
                break;
        }
        Thread::Sleep(0.1);
    }
    m_AllowIntegration.store(false);
}

void PersistentManager::MoveThreadedObjectsToAwakeQueue(AwakeFromLoadQueue& queue)
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    queue.Reserve(static_cast<int>(m_ActivationQueue.size()));
    for (auto entry = m_ActivationQueue.begin(); entry != m_ActivationQueue.end();)
    {
        // An entry still being read belongs to the loading thread until it completes.
        if (!entry->completedThreadAwake)
        {
            ++entry;
            continue;
        }
        if (entry->object)
            queue.Add(*entry->object);
        // The map entry goes first, as its key is read from the list entry that the next line
        // destroys.
        m_ActivationMap.erase(entry->instanceID);
        entry = m_ActivationQueue.erase(entry);
    }
}

// The caller must hold m_IntegrationMutex, and it is released on return. Registration happens
// under that lock, but the awake runs after it, so the loading thread can go on queueing
// meanwhile. When registration yields a different object, this one is not awoken or touched again.
Object* PersistentManager::ActivateEntryAndUnlock(std::list<ThreadedAwakeData>::iterator entry)
{
    Object* object = entry->object;
    m_ActivationMap.erase(entry->instanceID);
    m_ActivationQueue.erase(entry);
    Object* registered = nullptr;
    if (object)
    {
        ObjectMapAutoLock lock;
        registered = RegisterLoadedObjectOrDropCopy(object);
    }
    m_IntegrationMutex.Unlock();
    if (object && registered == object)
        AwakeLoadedObject(*object, kDidLoadThreaded);
    return registered;
}

// Activates entries in queue order until the budget, in seconds, is used up: 0.002 becomes 2000000
// ns. TryLock keeps the main thread from waiting for the loading thread; a missed turn is left to
// a later call.
void PersistentManager::IntegrateThreadedObjects(float timeBudget)
{
    if (!m_AllowIntegration.load() || !m_IntegrationMutex.TryLock())
        return;
    const uint64_t start = GetAbsoluteTimeTicks();
    const uint64_t budget = timeBudget > 0 ? static_cast<uint64_t>(double(timeBudget) * 1e9) : 0;
    while (!m_ActivationQueue.empty())
    {
        auto entry = m_ActivationQueue.begin();
        if (!entry->completedThreadAwake)
        {
            NORVO_ERROR("Stalling Integration because ThreadAwake for object is not completed");
            break;
        }
        ActivateEntryAndUnlock(entry);
        // The activation gave up the lock, so it must be taken again. When that fails, returning
        // directly is right, because the unlock after the loop needs the lock held.
        if (!m_AllowIntegration.load() || !m_IntegrationMutex.TryLock())
            return;
        // Tested after an activation, so even a budget of 0 gets one completed entry through, and
        // a slow awake can overrun.
        if (TicksToNanoseconds(GetAbsoluteTimeTicks() - start) > budget)
            break;
    }
    m_IntegrationMutex.Unlock();
}

void PersistentManager::IntegrateAllThreadedObjects()
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    MoveThreadedObjectsToAwakeQueue(queue);
    // All ids are registered before the first awake, so that objects can find each other while
    // awaking.
    queue.RegisterObjectInstanceIDs();
    queue.AwakeAll(kDidLoadThreaded);
    queue.Clear();
}

// Takes one object out of turn, wherever it stands in the queue. Null means not queued, still
// being read, or no object made.
Object* PersistentManager::ActivateQueuedObject(int instanceID)
{
    m_IntegrationMutex.Lock();
    auto found = m_ActivationMap.find(instanceID);
    if (found == m_ActivationMap.end())
    {
        m_IntegrationMutex.Unlock();
        return nullptr;
    }
    if (!found->second->completedThreadAwake)
    {
        m_IntegrationMutex.Unlock();
        NORVO_ERROR("Internal thread activation error. Activating object that has not been fully thread loaded.");
        return nullptr;
    }
    return ActivateEntryAndUnlock(found->second);
}

// Also gives objects whose read is still under way; null can mean that the entry has no object
// yet.
Object* PersistentManager::FindQueuedObject(int instanceID)
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    auto found = m_ActivationMap.find(instanceID);
    return found != m_ActivationMap.end() ? found->second->object : nullptr;
}

bool PersistentManager::IsQueuedOrLoading(int instanceID)
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    return m_ActivationMap.count(instanceID) != 0 || m_LoadingSet.count(instanceID) != 0;
}

bool PersistentManager::HasObjectsToIntegrate()
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    return !m_ActivationQueue.empty();
}

// The flag is tested first, so no lock is taken while the gate is closed.
bool PersistentManager::WaitsForIntegration()
{
    return m_AllowIntegration.load() && HasObjectsToIntegrate();
}
