/*
 * Resolves an instance id to a file index and path id through the remapper, opens that file if its
 * slot is empty, and reads and wakes the object. While a file is read, its index sits on top of
 * the active name space stack, and references in the data are converted through that file's two
 * maps. Opening a file fills these maps and closing it clears them, but the ids in the remapper
 * survive, so a closed file can be opened again for the same ids. Public calls take the manager
 * mutex and then call one another, so that mutex must be re-entrant.
 */
#include "Runtime/Objects/Persistent/PersistentManager.h"

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/StringUtility.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Persistent/SerializedFile.h"

namespace
{
PersistentManager* s_PersistentManager = nullptr;

// A path named inside a data file may only name a file of the player's own data: no absolute path and
// no way out of the data folder.
bool IsAllowedExternalPath(const std::string& path)
{
    // An empty path is refused too, so an external without a name never gets a file index.
    if (path.empty() || path[0] == '/')
        return false;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        // Only a whole segment equal to ".." is refused: "a/../b" and "a/.." fail, while "a..b"
        // passes. The loop bound includes path.size() so that an empty last segment ends the scan
        // normally.
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}
} // namespace

PersistentManager* GetPersistentManagerPtr()
{
    return s_PersistentManager;
}

// Dereferences without a check, so a manager must exist; callers that may run before start-up or
// after cleanup need GetPersistentManagerPtr.
PersistentManager& GetPersistentManager()
{
    return *s_PersistentManager;
}

void CleanupPersistentManager()
{
    delete s_PersistentManager;
}

PersistentManager::PersistentManager(int /*options*/, int cacheCount) : m_CacheCount(cacheCount)
{
    s_PersistentManager = this;
}

PersistentManager::~PersistentManager()
{
    // A manager created later may have taken over the global pointer; then it must stay as it is.
    if (s_PersistentManager == this)
        s_PersistentManager = nullptr;
    for (SerializedFile* file : m_Streams)
        if (file)
            NORVO_DELETE(file, kMemSerialization);
}

// The three vectors share the file index and must keep equal lengths. Growing them can move their
// elements, so no reference into them may be held across a call that can add a path.
void PersistentManager::AddStreamSlot()
{
    m_Streams.push_back(nullptr);
    m_GlobalToLocalNameSpace.emplace_back();
    m_LocalToGlobalNameSpace.emplace_back();
}

void PersistentManager::SetPathRemap(const std::string& pathName, const std::string& absolutePath)
{
    Mutex::AutoLock lock(m_Mutex);
    // An empty target removes the remap, after which the path name itself is used as the location
    // again.
    if (absolutePath.empty())
        m_PathRemap.erase(pathName);
    else
        m_PathRemap[pathName] = absolutePath;
}

std::string PersistentManager::RemapToAbsolutePath(const std::string& pathName)
{
    Mutex::AutoLock lock(m_Mutex);
    // Path names ignore ASCII case everywhere else in the manager; a remap made under the lower-case
    // name also serves a path first given with capitals.
    auto found = m_PathRemap.find(pathName);
    if (found == m_PathRemap.end())
        found = m_PathRemap.find(ToLowerAscii(pathName));
    return found != m_PathRemap.end() ? found->second : pathName;
}

bool PersistentManager::IsBuiltinResourcesFile(const std::string& pathName)
{
    return pathName == "library/norvo default resources" || pathName == "library/norvo_web_old" ||
           pathName == "library/norvo editor resources";
}

SerializedFile* PersistentManager::OpenStream(int /*fileIndex*/, const std::string& absolutePath, uint32_t options,
                                              size_t readOffset)
{
    ResourceImageGroup images;
    LoadResourceImageGroup(absolutePath, images);
    SerializedFile* file = NORVO_NEW(SerializedFile, kMemSerialization);
    if (!file->InitializeRead(absolutePath, images, 7168, static_cast<size_t>(m_CacheCount), options, readOffset))
    {
        // The half-opened file is deleted here, so callers get either a usable file or null and
        // have nothing to release.
        NORVO_DELETE(file, kMemSerialization);
        return nullptr;
    }
    return file;
}

void PersistentManager::AddStream(int fileIndex, SerializedFile* file)
{
    m_Streams[static_cast<size_t>(fileIndex)] = file;
    BuildNameSpaces(fileIndex, *file);
}

// Leaves the remapper alone: instance ids of the file's objects stay valid names and lead back to
// the same path ids once the file is opened again. The maps must go, because BuildNameSpaces fills
// them anew from the file's own external list.
void PersistentManager::DestroyStream(int fileIndex)
{
    SerializedFile*& file = m_Streams[static_cast<size_t>(fileIndex)];
    if (file)
        NORVO_DELETE(file, kMemSerialization);
    file = nullptr;
    m_GlobalToLocalNameSpace[static_cast<size_t>(fileIndex)].clear();
    m_LocalToGlobalNameSpace[static_cast<size_t>(fileIndex)].clear();
}

void PersistentManager::BuildNameSpaces(int fileIndex, SerializedFile& file)
{
    const std::vector<FileIdentifier>& externals = file.GetExternalRefs();
    for (size_t i = 0; i < externals.size(); ++i)
    {
        const std::string& path = externals[i].pathName;
        if (!IsAllowedExternalPath(path))
        {
            NORVO_ERROR(Format("The file '%s' refers to '%s', which is not a file of the player's data; references "
                               "to it read as null.",
                               PathIDToPathName(fileIndex).c_str(), path.c_str())
                            .c_str());
            // The local id of a refused external is skipped, not reused: if the first of two
            // externals is refused, the second still has local id 2, as the file's data expects.
            // Looking up id 1 then finds nothing and gives a null reference.
            continue;
        }
        // May add stream slots and so move the maps, which is why they are indexed afresh below
        // and not held by reference.
        int globalIndex = InsertPathName(path.c_str(), true);
        // Local id 0 means the file itself, so externals count from 1: externals[0] is local id 1.
        const int localID = static_cast<int>(i) + 1;
        m_GlobalToLocalNameSpace[static_cast<size_t>(fileIndex)][globalIndex] = localID;
        m_LocalToGlobalNameSpace[static_cast<size_t>(fileIndex)][localID] = globalIndex;
    }
    // Written last so that a file listing itself as an external still converts its own index to
    // local id 0.
    m_GlobalToLocalNameSpace[static_cast<size_t>(fileIndex)][fileIndex] = 0;
    m_LocalToGlobalNameSpace[static_cast<size_t>(fileIndex)][0] = fileIndex;
}

// Returns the open file or tries to open it from its remapped path. A failure leaves the slot
// empty, so a later call tries again, for instance after a remap has been set.
SerializedFile* PersistentManager::GetStreamFile(int fileIndex)
{
    if (fileIndex < 0 || static_cast<size_t>(fileIndex) >= m_Streams.size())
        return nullptr;
    if (SerializedFile* file = m_Streams[static_cast<size_t>(fileIndex)])
        return file;
    const std::string pathName = PathIDToPathName(fileIndex);
    if (pathName.empty())
        return nullptr;
    const std::string absolutePath = PathToAbsolutePath(RemapToAbsolutePath(pathName));
    if (!IsRegularFile(absolutePath))
        return nullptr;
    // The built-in names are compared in lower case, while the stored name keeps the spelling
    // first given.
    const bool builtin = IsBuiltinResourcesFile(ToLowerAscii(pathName));
    SerializedFile* file =
        OpenStream(fileIndex, absolutePath, builtin ? uint32_t(kSerializedFileBuiltinResources) : 0u, 0);
    if (file)
        AddStream(fileIndex, file);
    return file;
}

SerializedFile* PersistentManager::GetSerializedFile(const std::string& path)
{
    return GetStreamFile(InsertPathName(path.c_str(), true));
}

bool PersistentManager::LoadExternalStream(const std::string& pathName, const std::string& absolutePath)
{
    Mutex::AutoLock lock(m_Mutex);
    int fileIndex = InsertPathName(pathName.c_str(), true);
    if (m_Streams[static_cast<size_t>(fileIndex)])
    {
        // The loaded file stays; its objects may be in use.
        NORVO_ERROR("Tryng to load a stream which is already loaded.");
        return false;
    }
    SerializedFile* file = OpenStream(fileIndex, absolutePath, 0, 0);
    if (!file)
        return false;
    // The absolute path is not recorded as a remap, so GetStreamFile could not find this location
    // again; the mark keeps UnloadStreams from closing the file.
    file->SetKeptResident(true);
    AddStream(fileIndex, file);
    // Taken inside the manager mutex, as in the other stream calls; taking the two in the opposite
    // order elsewhere could deadlock.
    Mutex::AutoLock pathLock(m_PathSetMutex);
    m_MemoryOrCachePaths.insert(pathName);
    return true;
}

bool PersistentManager::LoadMemoryBlockStream(const std::string& pathName, uint8_t* const* blocks, size_t readOffset,
                                              size_t totalLength)
{
    Mutex::AutoLock lock(m_Mutex);
    int fileIndex = InsertPathName(pathName.c_str(), true);
    if (m_Streams[static_cast<size_t>(fileIndex)])
    {
        NORVO_ERROR("Tryng to load a stream which is already loaded.");
        return false;
    }
    SerializedFile* file = NORVO_NEW(SerializedFile, kMemSerialization);
    const uint32_t options = IsBuiltinResourcesFile(pathName) ? uint32_t(kSerializedFileBuiltinResources) : 0u;
    // The blocks are used in place of a file on disk. No resident mark is needed, since
    // UnloadStreams also keeps files that report themselves as memory-backed.
    if (!file->InitializeMemoryBlocks(pathName, blocks, totalLength, readOffset, options))
    {
        NORVO_DELETE(file, kMemSerialization);
        return false;
    }
    AddStream(fileIndex, file);
    Mutex::AutoLock pathLock(m_PathSetMutex);
    m_MemoryOrCachePaths.insert(pathName);
    return true;
}

bool PersistentManager::LoadCachedStream(const std::string& pathName, const std::string& absolutePath, uint32_t options,
                                         size_t readOffset)
{
    Mutex::AutoLock lock(m_Mutex);
    int fileIndex = InsertPathName(pathName.c_str(), true);
    // Unlike the two loads above, an already loaded stream is refused without an error message.
    if (m_Streams[static_cast<size_t>(fileIndex)] || !IsRegularFile(absolutePath))
        return false;
    SerializedFile* file = OpenStream(fileIndex, absolutePath, options, readOffset);
    if (!file)
        return false;
    file->SetKeptResident(true);
    AddStream(fileIndex, file);
    Mutex::AutoLock pathLock(m_PathSetMutex);
    m_MemoryOrCachePaths.insert(pathName);
    return true;
}

// An explicit unload closes the file even if it is kept resident, memory-backed or still has
// loaded objects. An unknown path is ignored and gets no index.
void PersistentManager::UnloadStream(const std::string& pathName)
{
    Mutex::AutoLock lock(m_Mutex);
    int fileIndex = InsertPathName(pathName.c_str(), false);
    if (fileIndex == -1 || !m_Streams[static_cast<size_t>(fileIndex)])
        return;
    DestroyStream(fileIndex);
    Mutex::AutoLock pathLock(m_PathSetMutex);
    m_MemoryOrCachePaths.erase(pathName);
}

void PersistentManager::UnloadStreams(bool keepFilesInUse)
{
    Mutex::AutoLock lock(m_Mutex);
    int unloaded = 0, kept = 0;
    std::vector<int> ids;
    for (size_t i = 0; i < m_Streams.size(); ++i)
    {
        SerializedFile* file = m_Streams[i];
        if (!file)
            continue;
        bool keep = file->IsMemoryBacked() || file->IsKeptResident();
        // The ids are gathered only when the file could still be closed. One id that resolves to a
        // living object is enough to keep it, and the inner loop stops there.
        if (keepFilesInUse && !keep)
        {
            ids.clear();
            m_Remapper.GetInstanceIDsOfFile(static_cast<int>(i), ids);
            for (size_t k = 0; k < ids.size() && !keep; ++k)
                keep = Object::IDToPointerThreadSafe(ids[k]) != nullptr;
        }
        if (keep)
        {
            ++kept;
            continue;
        }
        DestroyStream(static_cast<int>(i));
        ++unloaded;
    }
    ConsolePrintfDebug(
        "Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: %d)\n",
        unloaded, kept, 0);
}

void PersistentManager::UnloadNonDirtyStreams()
{
    UnloadStreams(false);
}

void PersistentManager::UnloadUnusedSerializedFiles()
{
    UnloadStreams(true);
}

bool PersistentManager::IsFileLoaded(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    int fileIndex = InsertPathName(path.c_str(), false);
    return fileIndex != -1 && m_Streams[static_cast<size_t>(fileIndex)] != nullptr;
}

bool PersistentManager::IsMemoryOrCachePath(const std::string& pathName)
{
    // Uses only the path set's own mutex, so the question need not wait for a file operation that
    // holds the manager mutex.
    Mutex::AutoLock lock(m_PathSetMutex);
    return m_MemoryOrCachePaths.count(pathName) != 0;
}

// Does not open the file or check that the object exists: an id can be handed out for a path and
// path id before the data is available, and the same pair gives the same id later.
int PersistentManager::GetInstanceIDFromPathAndFileID(const std::string& path, int pathID)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    identifier.serializedFileIndex = InsertPathName(path.c_str(), true);
    identifier.localIdentifierInFile = pathID;
    return m_Remapper.GetOrGenerateInstanceID(identifier);
}

int PersistentManager::GetClassIDFromPathAndFileID(const std::string& path, int pathID)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedFile* file = GetSerializedFile(path);
    // -1 stands for both a file that cannot be opened and a path id the file does not have.
    if (!file || !file->IsAvailable(pathID))
        return -1;
    return file->GetClassID(pathID);
}

// Drops the id mappings of the whole file but leaves its stream open and its loaded objects alone.
// True means the path was known, even if no mapping existed.
bool PersistentManager::ForgetFileObjects(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    int fileIndex = InsertPathName(path.c_str(), false);
    if (fileIndex == -1)
        return false;
    std::vector<int> removed;
    m_Remapper.RemoveCompleteFile(fileIndex, removed);
    return true;
}

void PersistentManager::GetLoadedInstanceIDsAtPath(const std::string& path, std::set<int>* instanceIDs)
{
    Mutex::AutoLock lock(m_Mutex);
    int fileIndex = InsertPathName(path.c_str(), false);
    if (fileIndex == -1)
        return;
    std::vector<int> ids;
    m_Remapper.GetInstanceIDsOfFile(fileIndex, ids);
    // Adds to the caller's set without clearing it, so results for several paths can be collected
    // in one.
    for (int id : ids)
        if (Object::IDToPointerThreadSafe(id))
            instanceIDs->insert(id);
}

void PersistentManager::ReserveLowInstanceIDs()
{
    Mutex::AutoLock lock(m_Mutex);
    m_Remapper.SetHighestInstanceIDAtLeast(10000);
    Object::BumpRunTimeInstanceIDCounter();
}

bool PersistentManager::InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& identifier)
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier);
}

// Turns a reference as stored in the active file into an instance id. With file 5 active, file id
// 0 means file 5, and file id 2 means its second external. Path id 0, an unlisted file id or no
// active file gives 0, the null reference. The target need not be loaded or even opened.
int PersistentManager::LocalSerializedObjectIdentifierToInstanceID(int fileID, int pathID)
{
    if (pathID == 0 || m_ActiveNameSpace.empty())
        return 0;
    const int activeFile = m_ActiveNameSpace.back();
    SerializedObjectIdentifier identifier;
    identifier.localIdentifierInFile = pathID;
    if (fileID == 0)
        identifier.serializedFileIndex = activeFile;
    else
    {
        const std::map<int, int>& localToGlobal = m_LocalToGlobalNameSpace[static_cast<size_t>(activeFile)];
        auto found = localToGlobal.find(fileID);
        if (found == localToGlobal.end())
            return 0;
        identifier.serializedFileIndex = found->second;
    }
    return m_Remapper.GetOrGenerateInstanceID(identifier);
}

// The reverse conversion, for the active file. Both outputs start at 0, so an id that is null or
// has no place in a file comes out as a null reference.
void PersistentManager::InstanceIDToLocalSerializedObjectIdentifier(int instanceID, int* fileID, int* pathID)
{
    *fileID = 0;
    *pathID = 0;
    SerializedObjectIdentifier identifier;
    if (instanceID == 0 || m_ActiveNameSpace.empty() ||
        !m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return;
    const int activeFile = m_ActiveNameSpace.back();
    std::map<int, int>& globalToLocal = m_GlobalToLocalNameSpace[static_cast<size_t>(activeFile)];
    auto found = globalToLocal.find(identifier.serializedFileIndex);
    if (found != globalToLocal.end())
    {
        *fileID = found->second;
        *pathID = identifier.localIdentifierInFile;
        return;
    }
    SerializedFile* active = m_Streams[static_cast<size_t>(activeFile)];
    if (!active)
        return;
    // The active file does not list the target yet, so it is added as an external. Both maps must
    // learn the new local id, or the reference just produced could not be converted back.
    const int localID = active->AddExternalRef(PathIDToFileIdentifier(identifier.serializedFileIndex));
    globalToLocal[identifier.serializedFileIndex] = localID;
    m_LocalToGlobalNameSpace[static_cast<size_t>(activeFile)][localID] = identifier.serializedFileIndex;
    *fileID = localID;
    *pathID = identifier.localIdentifierInFile;
}

Object* PersistentManager::ReadObject(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    // An object already read on the loading thread is taken from the queue first; reading it again
    // would make a second copy under the same id.
    if (Object* queued = ActivateQueuedObject(instanceID))
        return queued;

    SerializedObjectIdentifier identifier;
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return nullptr;
    SerializedFile* file = GetStreamFile(identifier.serializedFileIndex);
    if (!file)
        return nullptr;
    Object* object = nullptr;
    // The read converts references relative to this file, so its index must be on top of the stack
    // during the read and removed right after, before waking the object can start other reads.
    PushActiveNameSpace(identifier.serializedFileIndex);
    file->ReadObject(identifier.localIdentifierInFile, instanceID, false, true, object);
    PopActiveNameSpace();
    if (object)
        AwakeLoadedObject(*object, kDidLoadFromDisk);
    return object;
}

bool PersistentManager::ReloadFromDisk(Object* object)
{
    if (!object)
        return false;
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(object->GetInstanceID(), identifier))
    {
        NORVO_ERROR("Trying to reload asset from disk that is not stored on disk");
        return false;
    }
    SerializedFile* file = GetStreamFile(identifier.serializedFileIndex);
    if (!file || !file->IsAvailable(identifier.localIdentifierInFile))
    {
        NORVO_ERROR("Trying to reload asset but can't find object on disk");
        return false;
    }
    PushActiveNameSpace(identifier.serializedFileIndex);
    // Passes the existing object in, where ReadObject above starts from null, so the data is read
    // into the instance others already point to.
    file->ReadObject(identifier.localIdentifierInFile, object->GetInstanceID(), false, true, object);
    PopActiveNameSpace();
    AwakeLoadedObject(*object, kDidLoadFromDisk);
    return true;
}

void PersistentManager::MakeObjectUnpersistent(int instanceID, int mode)
{
    Object* object = Object::IDToPointerThreadSafe(instanceID);
    // A loaded object that is not persistent has nothing to undo. An id without a loaded object
    // goes on, because its mapping may still need removing.
    if (object && !object->IsPersistent())
        return;
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
    {
        // Mode 1 also removes the object from its file, opening the file if necessary; other modes
        // drop only the mapping. This uses the identifier fetched before the mapping is removed.
        if (mode == 1)
            if (SerializedFile* file = GetStreamFile(identifier.serializedFileIndex))
                file->DestroyObject(identifier.localIdentifierInFile);
        m_Remapper.Remove(instanceID);
    }
    if (object)
        object->SetIsPersistent(false);
}

// Tells whether ReadObject has something to create, without reading the object, though the file
// may be opened. Queued objects and those being read count as available.
bool PersistentManager::IsObjectAvailable(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    if (IsQueuedOrLoading(instanceID))
        return true;
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return false;
    SerializedFile* file = GetStreamFile(identifier.serializedFileIndex);
    if (!file || !file->IsAvailable(identifier.localIdentifierInFile))
        return false;
    const ClassInfo* info = Object::GetClassInfo(file->GetClassID(identifier.localIdentifierInFile));
    // Data alone is not enough: the class must be registered, concrete and have a factory.
    return info && !info->isAbstract && info->factory;
}
