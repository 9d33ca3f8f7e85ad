/*
 * Keeps one process-wide manager and, inside it, the cache that downloads currently write to. Two
 * locks divide the work: a global mutex guards making, finding and deleting the manager, and the
 * manager's own mutex guards only the pointer to the current cache. Entry queries turn URL and
 * version into a folder of the current cache and then work from the info file in it. Web streams
 * reach the cache through a table of two factory functions, which InstallCachingServices
 * registers.
 */
#include "Runtime/Player/Caching/CachingManager.h"

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Streams/Cache/Cache.h"
#include "Runtime/Foundation/Streams/Cache/CacheInfoFiles.h"
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"
#include "Runtime/Foundation/Streams/Cache/CompressedFileStreamDiskCache.h"
#include "Runtime/Foundation/Streams/Cache/NoBackupFlag.h"
#include "Runtime/Foundation/Streams/Cache/UncompressedFileStreamDiskCache.h"
#include "Runtime/Foundation/Streams/WebStreamHooks.h"
#include "Runtime/Player/Caching/AsyncCachedNorvoWebStream.h"
#include "Runtime/Player/Caching/CacheList.h"
#include "Runtime/Player/Loading/PreloadManager.h"

#include <vector>

namespace
{
const char kSharedCacheName[] = "Shared";
// The largest value of a signed 64-bit integer, so the shared cache has no practical limit.
const uint64_t kUnlimitedBytes = 0x7FFFFFFFFFFFFFFFull;

Mutex& ManagerMutex()
{
    static Mutex* mutex = new Mutex(); // outlives static destruction
    return *mutex;
}
// Read and written only with ManagerMutex held.
CachingManager* s_Manager = nullptr;

// Downloads go to the disk cache only while a caching manager exists; otherwise they decode in memory.
CompressedFileStream* CreateCompressedDiskCache(const std::string& url, int version)
{
    // Tested first because GetCachingManager would create the manager, and a mere download must
    // not do that.
    if (!CachingManagerExists())
        return nullptr;
    return NORVO_NEW(CompressedFileStreamDiskCache, kMemFile, url, version, GetCachingManager().AcquireCurrentCache());
}

UncompressedFileStream* CreateUncompressedDiskCache(const std::string& url, int version)
{
    if (!CachingManagerExists())
        return nullptr;
    return NORVO_NEW(UncompressedFileStreamDiskCache, kMemFile, url, version,
                     GetCachingManager().AcquireCurrentCache());
}

// Filled by position: the compressed factory comes first, then the uncompressed one.
const WebStreamDiskCacheFactory kDiskCacheFactory = {CreateCompressedDiskCache, CreateUncompressedDiskCache};
} // namespace

CachingManager::CachingManager() = default;
CachingManager::~CachingManager() = default;

// Replaces the current cache in two short locked steps and does the folder work between them
// without the lock. During that time the current cache is null, so other threads must be ready for
// a null from GetCurrentCache and AcquireCurrentCache.
void CachingManager::CreateCache(const std::string& name, uint64_t maximumBytes)
{
    std::shared_ptr<Cache> cache = std::make_shared<Cache>();
    {
        Mutex::AutoLock lock(m_Mutex);
        m_Current.reset();
    }
    if (IsDirectory(GetCachePath(name, false)))
    {
        // An existing folder is attached without a scan just to write its folder info; the scan
        // starts with the second SetFolder below, once the maximum is set.
        cache->SetFolder(name, false);
        cache->WriteFolderInfo(true);
    }
    cache->SetMaximumSpace(maximumBytes);
    cache->SetFolder(name, true);
    Mutex::AutoLock lock(m_Mutex);
    // The cache becomes current while its scan may still be running, so whoever needs the index
    // has to ask IsIndexReady first.
    m_Current = cache;
}

Cache* CachingManager::GetCurrentCache()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Current.get();
}

std::shared_ptr<Cache> CachingManager::AcquireCurrentCache()
{
    Mutex::AutoLock lock(m_Mutex);
    // The copy is made under the lock, so the caller's reference counts before CreateCache can
    // drop the manager's own.
    return m_Current;
}

bool CachingManager::CleanNamedCache(const std::string& name)
{
    bool deleted = DeleteCacheFolderIfUnused(name);
    // The list of cache folders is read again on its next use.
    if (deleted)
        ClearCacheList();
    return deleted;
}

// An empty result means that there is no current cache; the callers test for it before they read
// any entry info.
std::string CachingManager::GetEntryFolder(const std::string& url, int version)
{
    std::shared_ptr<Cache> cache = AcquireCurrentCache();
    if (!cache)
        return std::string();
    return cache->GetFilePath(Cache::GetEntryName(url, version), false);
}

// Answers from the entry's info file alone; no checksum is compared here.
bool CachingManager::IsVersionCached(const std::string& url, int version)
{
    const std::string folder = GetEntryFolder(url, version);
    // Read with the names: an entry that lists no file is not a usable bundle.
    std::vector<std::string> names;
    return !folder.empty() && ReadEntryInfo(folder, nullptr, &names);
}

bool CachingManager::MarkAsUsed(const std::string& url, int version)
{
    std::shared_ptr<Cache> cache = AcquireCurrentCache();
    const std::string folder = GetEntryFolder(url, version);
    // The names are read because WriteEntryInfo writes them back along with the new time.
    std::vector<std::string> names;
    if (!cache || folder.empty() || !ReadEntryInfo(folder, nullptr, &names))
        return false;
    const int now = GetCacheTimeNow();
    WriteEntryInfo(folder, names, now);
    // The same time goes to the info file and to the cache object, so the two agree on the last
    // use.
    cache->TouchEntry(folder, now);
    return true;
}

void CachingManager::ApplyNoBackupFlag(const std::string& url, int version, bool set)
{
    const std::string folder = GetEntryFolder(url, version);
    std::vector<std::string> names;
    if (folder.empty() || !ReadEntryInfo(folder, nullptr, &names))
        return;
    // Names are resolved against their entry folder; ReadEntryInfo has confined them to it.
    for (const std::string& name : names)
    {
        const std::string path = AppendPathName(folder, name);
        // The leading :: is needed: inside the class the plain name finds the member function,
        // which takes a URL and a version instead of a path.
        if (set)
            ::SetNoBackupFlag(path);
        else
            ::ResetNoBackupFlag(path);
    }
}

void CachingManager::SetNoBackupFlag(const std::string& url, int version)
{
    ApplyNoBackupFlag(url, version, true);
}

void CachingManager::ResetNoBackupFlag(const std::string& url, int version)
{
    ApplyNoBackupFlag(url, version, false);
}

AsyncCachedNorvoWebStream* CachingManager::LoadCachedBundleAsync(const std::string& url, int version,
                                                                 uint32_t expectedCrc)
{
    auto* operation = new AsyncCachedNorvoWebStream(url, version, expectedCrc);
    GetPreloadManager().QueueOperation(operation);
    return operation;
}

CachingManager& GetCachingManager()
{
    // Held until the set-up below is complete, so a second thread waits here and cannot receive a
    // manager without its cache. The returned reference is good until DestroyCachingManager.
    Mutex::AutoLock lock(ManagerMutex());
    if (!s_Manager)
    {
        s_Manager = new CachingManager();
        s_Manager->CreateCache(kSharedCacheName, kUnlimitedBytes);
        CleanupTempFolders();
        // A manager starts disabled, so one constructed in any other way stays off until
        // SetEnabled is called.
        s_Manager->SetEnabled(true);
    }
    return *s_Manager;
}

void InstallCachingServices()
{
    SetWebStreamDiskCacheFactory(&kDiskCacheFactory);
}

bool CachingManagerExists()
{
    Mutex::AutoLock lock(ManagerMutex());
    return s_Manager != nullptr;
}

void DestroyCachingManager()
{
    Mutex::AutoLock lock(ManagerMutex());
    if (!s_Manager)
        return;
    // Drops only the manager's reference to the current cache; a cache still shared elsewhere
    // lives on until its last holder lets go.
    delete s_Manager;
    s_Manager = nullptr;
}
